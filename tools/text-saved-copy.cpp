// The saved copies of changed texts written when the program must end at once, and the
// state directory they go to when their file's folder takes none (text-file.h).
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string_view>

#include "tools/text-file-internal.h"
#include "tools/text-file-names.h"
#include "tools/text-file.h"

namespace {

constexpr int kMaxSavedCopies = 100;

// Writes the next free copy name in the folder; EEXIST names are passed over.
FileOutcome WriteCopyIn(const std::string &szDir, const std::string &szLeaf, const std::string &szTag,
                        const ChunkSource &source, std::string &szCopy)
{
    const UniqueFd fdDir = OpenFolder(szDir);
    if (!fdDir.Valid())
        return Failure(kMsgAccessDenied, errno);
    for (int i = 1; i <= kMaxSavedCopies; ++i) {
        const std::string szName = SavedCopyLeaf(szLeaf, szTag, i);
        // Only its owner may read it: it holds whatever the text held.
        UniqueFd fd(openat(fdDir.Get(), szName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
        if (!fd.Valid() && errno == EEXIST)
            continue;
        if (!fd.Valid())
            return Failure(kMsgAccessDenied, errno);
        bool fWritten = true;
        for (std::span<const char> chunk = source(); fWritten && !chunk.empty(); chunk = source()) {
            errno = EIO;
            fWritten = WriteAll(fd.Get(), chunk.data(), chunk.size());
        }
        fWritten = fWritten && fsync(fd.Get()) == 0 && close(fd.Release()) == 0;
        if (!fWritten) {
            const int iErrno = errno;
            unlinkat(fdDir.Get(), szName.c_str(), 0);
            return Failure(kMsgWriteError, iErrno);
        }
        SyncFolder(fdDir.Get());
        szCopy = (szDir == "." ? "" : szDir + "/") + szName;
        return {};
    }
    return Failure(kMsgAccessDenied, EEXIST);
}

// Gives the whole text once, then the end.
ChunkSource SourceOfText(const std::string &szText)
{
    return [&szText, fDone = false]() mutable {
        const std::span<const char> all = fDone ? std::span<const char>() : std::span<const char>(szText);
        fDone = true;
        return all;
    };
}

}  // namespace

std::string StateDirectory()
{
    if (const char *psz = std::getenv("XDG_STATE_HOME"); psz && *psz == '/')
        return std::string(psz) + "/orx";
    if (const char *psz = std::getenv("HOME"); psz && *psz == '/')
        return std::string(psz) + "/.local/state/orx";
    return {};
}

FileOutcome WriteSavedCopy(const char *pszPath, const ChunkSource &source, std::string &szCopy)
{
    const PathParts parts = SplitPath(pszPath);
    // The source is read once: what the first attempt took is kept for the second.
    std::string szText;
    for (std::span<const char> chunk = source(); !chunk.empty(); chunk = source())
        szText.append(chunk.data(), chunk.size());
    FileOutcome outcome = WriteCopyIn(parts.szDir, parts.szLeaf, "", SourceOfText(szText), szCopy);
    if (outcome)
        return outcome;
    const std::string szState = StateDirectory();
    if (szState.empty() || !MakeFolders(szState))
        return outcome;
    const FileOutcome outcomeState =
        WriteCopyIn(szState, parts.szLeaf, FolderTag(AbsoluteFolder(parts.szDir)), SourceOfText(szText), szCopy);
    return outcomeState ? outcomeState : outcome;
}

std::vector<std::string> SavedCopiesOf(const std::string &szPath)
{
    std::vector<std::string> aszCopies;
    const PathParts parts = SplitPath(szPath);
    auto scan = [&](const std::string &szDir, const std::string &szTag) {
        const UniqueFd fdDir = OpenFolder(szDir);
        if (!fdDir.Valid())
            return;
        for (int i = 1; i <= kMaxSavedCopies; ++i) {
            const std::string szName = SavedCopyLeaf(parts.szLeaf, szTag, i);
            if (faccessat(fdDir.Get(), szName.c_str(), F_OK, AT_SYMLINK_NOFOLLOW) == 0)
                aszCopies.push_back((szDir == "." ? "" : szDir + "/") + szName);
        }
    };
    scan(parts.szDir, "");
    if (const std::string szState = StateDirectory(); !szState.empty())
        scan(szState, FolderTag(AbsoluteFolder(parts.szDir)));
    return aszCopies;
}

std::vector<std::string> CopiesInStateDirectory()
{
    std::vector<std::string> aszCopies;
    const std::string szState = StateDirectory();
    DIR *pdir = szState.empty() ? nullptr : opendir(szState.c_str());
    if (!pdir)
        return aszCopies;
    while (const dirent *pent = readdir(pdir))
        if (std::string_view(pent->d_name).find(kSavedCopyMark) != std::string_view::npos)
            aszCopies.push_back(szState + "/" + pent->d_name);
    closedir(pdir);
    std::sort(aszCopies.begin(), aszCopies.end());
    return aszCopies;
}
