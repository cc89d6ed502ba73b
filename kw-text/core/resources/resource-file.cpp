// Finding the resource file (as named, beside the program, or the program itself) and
// WinLoadResource: open, scan from the start, hand back the first matching record.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "kw-text/core/resources/resource-scan.h"
#include "kw-text/support/fd-io.h"
#include "kw-text/support/file-find.h"
#include "kw-text/support/path.h"

namespace {

// The function-local static is built on first use, so a call made during another file's static
// initialisation still finds it constructed.
std::optional<std::string> &ProgramPathOverride()
{
    static std::optional<std::string> szPath;
    return szPath;
}

std::optional<std::string> ProgramPath()
{
    if (ProgramPathOverride())
        return ProgramPathOverride();
    std::string szPath;
    if (!QueryProgramPath(szPath))
        return std::nullopt;
    return szPath;
}

// An empty directory gives the bare name, because a leading "/" would turn it into a path from the
// root.
std::string JoinDir(const std::string &szDir, const std::string &szName)
{
    if (szDir.empty())
        return szName;
    return IsPathSeparator(szDir.back()) ? szDir + szName : szDir + "/" + szName;
}

// A resource file read through its own descriptor.
class FileResourceStream final : public ResourceStream {
public:
    explicit FileResourceStream(const std::string &szPath) : fd_(::open(szPath.c_str(), O_RDONLY | O_CLOEXEC)) {}

    bool IsOpen() const { return fd_.Valid(); }

    bool Read(uint8_t *pb, size_t cb) override
    {
        // One read may deliver fewer bytes than asked, so the loop advances until cb reaches 0.
        // End of file before that is a failure, and pb may then be partly filled.
        while (cb > 0) {
            const ssize_t cbRead = ::read(fd_.Get(), pb, cb);
            if (cbRead < 0 && errno == EINTR)
                continue;
            if (cbRead <= 0)
                return false;
            pb += cbRead;
            cb -= static_cast<size_t>(cbRead);
        }
        return true;
    }

    // On a regular file lseek may move past the end and still succeed, unlike
    // MemoryResourceStream::Skip. A record cut short is then noticed by the next Read.
    bool Skip(size_t cb) override { return ::lseek(fd_.Get(), static_cast<off_t>(cb), SEEK_CUR) >= 0; }

private:
    UniqueFd fd_;
};

}  // namespace

void ResSetProgramPath(const char *pszPath)
{
    // Only null clears the override; an empty string is stored and counts as one.
    if (pszPath)
        ProgramPathOverride() = pszPath;
    else
        ProgramPathOverride().reset();
}

std::optional<std::string> FindResourceFile(const char *pszFile)
{
    if (pszFile && *pszFile) {
        const std::string szPath = PosixPath(pszFile);
        std::string szDrive, szDir, szName, szExt;
        SplitPath(szPath.c_str(), &szDrive, &szDir, &szName, &szExt);
        if (auto szFound = FindFileNoCase(szDrive + szDir, szName + szExt))
            return szFound;
        // A name with a drive or directory is not looked for beside the program.
        if (szDrive.empty() && szDir.empty()) {
            const auto szProgram = ProgramPath();
            if (szProgram) {
                std::string szProgDrive, szProgDir;
                SplitPath(szProgram->c_str(), &szProgDrive, &szProgDir, nullptr, nullptr);
                const std::string szHome = szProgDrive + szProgDir;
                if (auto szFound = FindFileNoCase(szHome, szName + szExt))
                    return szFound;
                // With the program in /opt/kw/bin this looks in /opt/kw/bin/../share/orx; an empty
                // home becomes ".", keeping the path relative.
                if (auto szFound =
                        FindFileNoCase(JoinDir(szHome.empty() ? "." : szHome, "../share/orx"), szName + szExt))
                    return szFound;
            }
        }
    }
    // Also reached when a named file was not found, so the load then searches the program's own
    // records.
    return ProgramPath();
}

std::vector<uint8_t> WinLoadResource(const char *pszFile, uint16_t usType, uint16_t id)
{
    const auto szPath = FindResourceFile(pszFile);
    if (!szPath)
        return {};
    FileResourceStream file(*szPath);
    if (!file.IsOpen())
        return {};
    // The suffix is tested on the path found, not on pszFile, since the search may have settled on
    // the program instead.
    return ScanResourceRecords(file, IsExecutableName(*szPath), usType, id);
}
