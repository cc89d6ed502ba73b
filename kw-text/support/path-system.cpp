// The path helpers that ask the system: canonical names, the program's own file, the
// current directory, and the one drive of the one tree.
#include "kw-text/support/path.h"

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

struct FreeDeleter {
    void operator()(char *p) const { std::free(p); }
};

// realpath with a buffer of its own; empty when it fails, with its errno in iError.
std::string RealPath(const std::string &szPath, int &iError)
{
    std::unique_ptr<char, FreeDeleter> psz(realpath(szPath.c_str(), nullptr));
    iError = psz ? 0 : errno;
    return psz ? std::string(psz.get()) : std::string();
}

std::string CurrentDir()
{
    std::vector<char> buf(256);
    for (;;) {
        if (getcwd(buf.data(), buf.size()))
            return buf.data();
        if (errno != ERANGE)
            return {};
        buf.resize(buf.size() * 2);
    }
}

}  // namespace

BOOL QueryTrueName(const char *pszPath, std::string &szTrueName)
{
    if (!pszPath || !*pszPath)
        return FALSE;
    std::string szPath = PosixPath(pszPath);
    if (szPath[0] != '/') {
        const std::string szCwd = CurrentDir();
        if (szCwd.empty())
            return FALSE;
        szPath = szCwd + "/" + szPath;
    }
    int iError = 0;
    std::string szReal = RealPath(szPath, iError);
    if (!szReal.empty()) {
        szTrueName = szReal;
        return TRUE;
    }
    if (iError != ENOENT)
        return FALSE;
    // A last part that does not exist yet is kept as it is, under its resolved directory.
    const size_t ichSep = szPath.rfind('/');
    const std::string szName = szPath.substr(ichSep + 1);
    if (szName.empty() || szName == "." || szName == "..")
        return FALSE;
    szReal = RealPath(ichSep == 0 ? std::string("/") : szPath.substr(0, ichSep), iError);
    if (szReal.empty())
        return FALSE;
    szTrueName = szReal + (szReal == "/" ? "" : "/") + szName;
    return TRUE;
}

BOOL QueryProgramPath(std::string &szPath)
{
    std::vector<char> buf(256);
    for (;;) {
        const ssize_t cb = readlink("/proc/self/exe", buf.data(), buf.size());
        if (cb < 0)
            return FALSE;
        if (size_t(cb) < buf.size()) {
            szPath.assign(buf.data(), size_t(cb));
            return TRUE;
        }
        buf.resize(buf.size() * 2);  // the link may have been cut: try again with more room
    }
}

BOOL SetCurrentDir(const char *pszPath)
{
    if (!pszPath || !*pszPath)
        return FALSE;
    return chdir(PosixPath(pszPath).c_str()) == 0 ? TRUE : FALSE;
}

BOOL QueryCurrentDir(uint16_t usDrive, std::string &szDir)
{
    if (usDrive != 0 && usDrive != kTheDrive)
        return FALSE;
    std::string szCwd = CurrentDir();
    if (szCwd.empty())
        return FALSE;
    szDir = std::move(szCwd);
    return TRUE;
}

BOOL SetCurrentDrive(uint16_t usDrive) { return usDrive == kTheDrive ? TRUE : FALSE; }

uint16_t QueryCurrentDrive() { return kTheDrive; }

uint16_t QueryDriveCount() { return 1; }

uint32_t QueryDriveMap() { return 1u << (kTheDrive - 1); }
