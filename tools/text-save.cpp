// Saving a text file (text-file.h): by a temporary renamed over the file where that
// keeps everything the file is, else in place behind a backup.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "tools/text-file-internal.h"
#include "tools/text-file-names.h"
#include "tools/text-file.h"

namespace {

constexpr const char *kReasonChanged = "Another program changed it; save under another name to keep both.";
constexpr const char *kReasonNoBackup = "No backup of the file could be written: ";
constexpr const char *kReasonBackupKept = "The file as it was is kept in: ";
constexpr size_t kCopyChunk = 256 * 1024;

// A file being written that is removed again unless it is kept: a save that fails at
// any step leaves no temporary or backup behind.
class PendingFile {
public:
    PendingFile() = default;
    PendingFile(UniqueFd fd, int fdDir, std::string szName, std::string szShown)
        : fd_(std::move(fd)), fdDir_(fdDir), szName_(std::move(szName)), szShown_(std::move(szShown))
    {
    }
    ~PendingFile() { Remove(); }
    PendingFile(const PendingFile &) = delete;
    PendingFile &operator=(const PendingFile &) = delete;
    PendingFile(PendingFile &&other) noexcept { *this = std::move(other); }
    PendingFile &operator=(PendingFile &&other) noexcept
    {
        Remove();
        fd_ = std::move(other.fd_);
        fdDir_ = other.fdDir_;
        szName_ = std::move(other.szName_);
        szShown_ = std::move(other.szShown_);
        fKept_ = other.fKept_;
        other.fKept_ = true;
        return *this;
    }

    bool Valid() const { return fd_.Valid(); }
    int Fd() const { return fd_.Get(); }
    const std::string &Name() const { return szName_; }
    const std::string &Shown() const { return szShown_; }
    void Keep() { fKept_ = true; }
    bool Close() { return close(fd_.Release()) == 0; }  // a remote file system may report here
    void Remove()
    {
        fd_.Reset();
        if (!fKept_ && !szName_.empty())
            unlinkat(fdDir_, szName_.c_str(), 0);
        fKept_ = true;
    }

private:
    UniqueFd fd_;
    int fdDir_ = -1;
    std::string szName_;
    std::string szShown_;  // the full path, for messages
    bool fKept_ = false;
};

// Every chunk of the source written at fd's current offset; false with errno set.
bool WriteSource(int fd, const ChunkSource &source, ByteChecksum &sum, off_t &cbTotal)
{
    cbTotal = 0;
    for (std::span<const char> chunk = source(); !chunk.empty(); chunk = source()) {
        errno = EIO;  // a write that takes nothing sets no errno
        if (!WriteAll(fd, chunk.data(), chunk.size()))
            return false;
        sum.Add(chunk);
        cbTotal += static_cast<off_t>(chunk.size());
    }
    return true;
}

// Copies the whole of fdFrom (from its start) to fdTo at its start; false with errno set.
bool CopyWhole(int fdFrom, int fdTo)
{
    if (lseek(fdFrom, 0, SEEK_SET) != 0 || lseek(fdTo, 0, SEEK_SET) != 0)
        return false;
    std::vector<char> ach(kCopyChunk);
    for (;;) {
        const ssize_t cb = read(fdFrom, ach.data(), ach.size());
        if (cb < 0 && errno == EINTR)
            continue;
        if (cb < 0)
            return false;
        if (cb == 0)
            return true;
        errno = EIO;
        if (!WriteAll(fdTo, ach.data(), size_t(cb)))
            return false;
    }
}

// The file a save writes: a link is followed, as it is now, to the file it names.
bool ResolveTarget(const char *pszPath, std::string &szTarget)
{
    struct stat st {};
    szTarget = pszPath;
    if (lstat(pszPath, &st) != 0 || !S_ISLNK(st.st_mode))
        return true;
    char szResolved[PATH_MAX];
    if (!realpath(pszPath, szResolved))
        return false;
    szTarget = szResolved;
    return true;
}

mode_t CreationMode()
{
    const mode_t umaskNow = umask(0);
    umask(umaskNow);
    return 0666 & ~umaskNow;
}

// Whether the folder's file system lacks the room for a second copy of a file of cb
// bytes beside the first, as a temporary would need (unknown room: it has it).
bool NoRoomForCopy(int fdDir, off_t cb)
{
    struct statvfs sv {};
    if (fstatvfs(fdDir, &sv) != 0)
        return false;
    return static_cast<uint64_t>(sv.f_bavail) * sv.f_frsize < static_cast<uint64_t>(cb);
}

bool HasExtendedAttributes(int fd)
{
    return flistxattr(fd, nullptr, 0) > 0;  // a file system without them answers -1
}

// Temporaries of this file that an earlier save left (it was killed before the rename):
// only regular files of ours whose names are exactly a temporary's.
void RemoveStaleTemps(int fdDir, const std::string &szLeaf)
{
    const std::string szPrefix = TempPrefix(szLeaf);
    const int fdScan = dup(fdDir);
    if (fdScan < 0)
        return;
    DIR *pdir = fdopendir(fdScan);
    if (!pdir) {
        close(fdScan);
        return;
    }
    rewinddir(pdir);
    while (const dirent *pent = readdir(pdir)) {
        const std::string szName = pent->d_name;
        struct stat st {};
        if (IsUniqueName(szName, szPrefix) && fstatat(fdDir, szName.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(st.st_mode) && st.st_uid == geteuid())
            unlinkat(fdDir, szName.c_str(), 0);
    }
    closedir(pdir);
}

// What the name of a backup in the state directory starts with: the folder's tag tells
// files of one name in different folders apart.
std::string StateBackupPrefix(const PathParts &parts)
{
    return BackupPrefix(parts.szLeaf + "." + FolderTag(AbsoluteFolder(parts.szDir)));
}

// The names in the folder that are the prefix and six unique characters, as paths.
void CollectUniqueNames(const std::string &szDir, const std::string &szPrefix, std::vector<std::string> &aszFound)
{
    DIR *pdir = opendir(szDir.c_str());
    if (!pdir)
        return;
    std::vector<std::string> aszHere;
    while (const dirent *pent = readdir(pdir))
        if (IsUniqueName(pent->d_name, szPrefix))
            aszHere.push_back((szDir == "." ? std::string() : szDir + "/") + pent->d_name);
    closedir(pdir);
    std::sort(aszHere.begin(), aszHere.end());
    aszFound.insert(aszFound.end(), aszHere.begin(), aszHere.end());
}

// A backup of the file beside it, else in the state directory.
class Backup {
public:
    // Copies the original (open at fdFile) and flushes the copy; false with the reason.
    bool Make(int fdDir, const PathParts &parts, int fdFile, std::string &szReason)
    {
        int iErrno = 0;
        if (TryIn(fdDir, parts.szDir, BackupPrefix(parts.szLeaf), fdFile, iErrno))
            return true;
        if (const std::string szState = StateDirectory(); !szState.empty() && MakeFolders(szState)) {
            fdState_ = OpenFolder(szState);
            if (fdState_.Valid() && TryIn(fdState_.Get(), szState, StateBackupPrefix(parts), fdFile, iErrno))
                return true;
        }
        szReason = std::string(kReasonNoBackup) + std::strerror(iErrno);
        return false;
    }
    // Writes the backup back over the file (cbOld bytes) and flushes it.
    bool Restore(int fdFile, off_t cbOld) const
    {
        return CopyWhole(file_.Fd(), fdFile) && ftruncate(fdFile, cbOld) == 0 && fsync(fdFile) == 0;
    }
    void Remove() { file_.Remove(); }
    void Keep() { file_.Keep(); }
    const std::string &Shown() const { return file_.Shown(); }

private:
    bool TryIn(int fdDir, const std::string &szDir, const std::string &szPrefix, int fdFile, int &iErrno)
    {
        std::string szName;
        UniqueFd fd = CreateUnique(fdDir, szPrefix, 0600, szName);  // it holds what the file held
        if (!fd.Valid()) {
            iErrno = errno;
            return false;
        }
        PendingFile file(std::move(fd), fdDir, szName, szDir + "/" + szName);
        if (!CopyWhole(fdFile, file.Fd()) || fsync(file.Fd()) != 0) {
            iErrno = errno;
            return false;
        }
        SyncFolder(fdDir);
        file_ = std::move(file);
        return true;
    }

    UniqueFd fdState_;
    PendingFile file_;
};

// The rename way: false in fUseInPlace when it would lose what the file is (the caller
// then writes in place); any other failure is the outcome.
FileOutcome SaveByRename(int fdDir, const std::string &szLeaf, const struct stat *pstOld, const FileStamp &stampRead,
                         const ChunkSource &source, FileStamp &stamp, bool &fUseInPlace)
{
    fUseInPlace = false;
    std::string szName;
    UniqueFd fd = CreateUnique(fdDir, TempPrefix(szLeaf), 0600, szName);
    if (!fd.Valid()) {
        // A folder we may not write: the file itself may still be writable.
        fUseInPlace = pstOld && (errno == EACCES || errno == EPERM);
        return Failure(kMsgAccessDenied, errno);
    }
    PendingFile temp(std::move(fd), fdDir, szName, szName);
    if (pstOld) {
        // The owner first: changing it may clear the set-id bits that the mode then
        // puts back. Whoever may not give the file its owner and group writes in place.
        if (fchown(temp.Fd(), pstOld->st_uid, pstOld->st_gid) != 0) {
            fUseInPlace = true;
            return Failure(kMsgAccessDenied, errno);
        }
        if (fchmod(temp.Fd(), pstOld->st_mode & 07777) != 0)
            return Failure(kMsgAccessDenied, errno);
    } else if (fchmod(temp.Fd(), CreationMode()) != 0) {
        return Failure(kMsgAccessDenied, errno);
    }
    ByteChecksum sum;
    off_t cb = 0;
    if (!WriteSource(temp.Fd(), source, sum, cb) || fsync(temp.Fd()) != 0 || !temp.Close())
        return Failure(kMsgWriteError, errno);
    // Looked at again right before the rename: writing a big text takes a while.
    struct stat stNow {};
    if (stampRead.fKnown && fstatat(fdDir, szLeaf.c_str(), &stNow, 0) == 0 && !(StampOf(stNow) == stampRead))
        return FileOutcome{kMsgChangedOnDisk, kReasonChanged};
    if (renameat(fdDir, szName.c_str(), fdDir, szLeaf.c_str()) != 0)
        return Failure(kMsgWriteError, errno);
    temp.Keep();
    SyncFolder(fdDir);
    struct stat stNew {};
    stamp = fstatat(fdDir, szLeaf.c_str(), &stNew, 0) == 0 ? StampOf(stNew) : FileStamp{};
    stamp.fChecksum = stamp.fKnown;
    stamp.ullChecksum = sum.Value();
    return {};
}

FileOutcome SaveInPlace(int fdDir, const PathParts &parts, const FileStamp &stampRead, const ChunkSource &source,
                        FileStamp &stamp)
{
    const UniqueFd fd(openat(fdDir, parts.szLeaf.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!fd.Valid())
        return Failure(kMsgAccessDenied, errno);
    struct stat stOld {};
    if (fstat(fd.Get(), &stOld) != 0)
        return Failure(kMsgAccessDenied, errno);
    if (!S_ISREG(stOld.st_mode))
        return NotRegular();
    if (stampRead.fKnown && !(StampOf(stOld) == stampRead))
        return FileOutcome{kMsgChangedOnDisk, kReasonChanged};
    Backup backup;
    std::string szReason;
    if (!backup.Make(fdDir, parts, fd.Get(), szReason))
        return FileOutcome{kMsgWriteError, szReason};

    ByteChecksum sum;
    off_t cb = 0;
    if (lseek(fd.Get(), 0, SEEK_SET) == 0 && WriteSource(fd.Get(), source, sum, cb) && ftruncate(fd.Get(), cb) == 0 &&
        fsync(fd.Get()) == 0) {
        backup.Remove();
        struct stat stNew {};
        stamp = fstat(fd.Get(), &stNew) == 0 ? StampOf(stNew) : FileStamp{};
        stamp.fChecksum = stamp.fKnown;
        stamp.ullChecksum = sum.Value();
        return {};
    }
    FileOutcome outcome = Failure(kMsgWriteError, errno);
    if (backup.Restore(fd.Get(), stOld.st_size)) {
        backup.Remove();
    } else {
        backup.Keep();
        outcome.szReason += "\n" + std::string(kReasonBackupKept) + backup.Shown();
    }
    return outcome;
}

}  // namespace

FileOutcome SaveTextFile(const char *pszPath, const FileStamp &stampRead, const ChunkSource &source, FileStamp &stamp)
{
    std::string szTarget;
    if (!ResolveTarget(pszPath, szTarget))
        return Failure(kMsgAccessDenied, errno);
    const PathParts parts = SplitPath(szTarget);
    const UniqueFd fdDir = OpenFolder(parts.szDir);
    if (!fdDir.Valid())
        return Failure(kMsgAccessDenied, errno);
    struct stat stOld {};
    const bool fExists = fstatat(fdDir.Get(), parts.szLeaf.c_str(), &stOld, 0) == 0;
    if (!fExists && errno != ENOENT)
        return Failure(kMsgAccessDenied, errno);
    if (fExists && !S_ISREG(stOld.st_mode))
        return NotRegular();
    if (FileChangedSince(szTarget.c_str(), stampRead))
        return FileOutcome{kMsgChangedOnDisk, kReasonChanged};
    RemoveStaleTemps(fdDir.Get(), parts.szLeaf);

    // A rename would split hard links and drop extended attributes (ACLs among them). A
    // disk without room for a temporary copy may still take the text in place, behind a
    // backup that can go to the state directory.
    bool fInPlace = false;
    if (fExists) {
        const UniqueFd fd(openat(fdDir.Get(), parts.szLeaf.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
        fInPlace = stOld.st_nlink > 1 || (fd.Valid() && HasExtendedAttributes(fd.Get())) ||
                   NoRoomForCopy(fdDir.Get(), stOld.st_size);
    }
    if (!fInPlace) {
        const FileOutcome outcome =
            SaveByRename(fdDir.Get(), parts.szLeaf, fExists ? &stOld : nullptr, stampRead, source, stamp, fInPlace);
        if (!fInPlace)
            return outcome;
    }
    return SaveInPlace(fdDir.Get(), parts, stampRead, source, stamp);
}

std::vector<std::string> BackupsOf(const std::string &szPath)
{
    std::vector<std::string> aszBackups;
    std::string szTarget;
    if (!ResolveTarget(szPath.c_str(), szTarget))
        return aszBackups;
    const PathParts parts = SplitPath(szTarget);
    CollectUniqueNames(parts.szDir, BackupPrefix(parts.szLeaf), aszBackups);
    if (const std::string szState = StateDirectory(); !szState.empty())
        CollectUniqueNames(szState, StateBackupPrefix(parts), aszBackups);
    return aszBackups;
}
