// Reading, safe saving and the saved copy of the text window's files.
#include "tools/text-file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "kw-text/support/fd-io.h"
#include "kw-text/support/offset-file.h"

namespace {

constexpr const char *kReasonNotRegular = "Not a regular file";
constexpr const char *kReasonChanged = "Another program changed it; save under another name to keep both.";
constexpr const char *kSavedCopySuffix = ".orx-saved";
constexpr int kMaxSavedCopies = 100;

FileOutcome Failure(const char *pszMessage, int iErrno) { return FileOutcome{pszMessage, std::strerror(iErrno)}; }

FileStamp StampOf(const struct stat &st) { return FileStamp{true, st.st_dev, st.st_ino, st.st_size, st.st_mtim}; }

// A file being written that is removed again unless it is kept: a save that fails at
// any step leaves no temporary behind.
class PendingFile {
public:
    PendingFile(UniqueFd fd, std::string szPath) : fd_(std::move(fd)), szPath_(std::move(szPath)) {}
    ~PendingFile()
    {
        fd_.Reset();
        if (!fKept_)
            unlink(szPath_.c_str());
    }
    PendingFile(const PendingFile &) = delete;
    PendingFile &operator=(const PendingFile &) = delete;

    int Fd() const { return fd_.Get(); }
    const std::string &Path() const { return szPath_; }
    void Keep() { fKept_ = true; }

    // Every chunk of the source, flushed to the disk and closed; false with errno set.
    bool WriteAndClose(const ChunkSource &source)
    {
        for (std::span<const char> chunk = source(); !chunk.empty(); chunk = source()) {
            errno = EIO;  // a write that takes nothing sets no errno
            if (!WriteAll(fd_.Get(), chunk.data(), chunk.size()))
                return false;
        }
        if (fsync(fd_.Get()) != 0)
            return false;
        return close(fd_.Release()) == 0;  // a remote file system may report here
    }

private:
    UniqueFd fd_;
    std::string szPath_;
    bool fKept_ = false;
};

// The directory part of a path, with its separator ("" for a bare name).
std::string DirectoryOf(const std::string &szPath)
{
    const size_t ich = szPath.rfind('/');
    return ich == std::string::npos ? std::string() : szPath.substr(0, ich + 1);
}

// The file a save writes: a link is followed to the file it names.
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

void SyncDirectory(const std::string &szDir)
{
    const UniqueFd fd(open(szDir.empty() ? "." : szDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Valid())
        fsync(fd.Get());  // the rename is durable once this is through; nothing to undo when it fails
}

mode_t CreationMode()
{
    const mode_t umaskNow = umask(0);
    umask(umaskNow);
    return 0666 & ~umaskNow;
}

}  // namespace

bool FileStamp::operator==(const FileStamp &other) const
{
    return fKnown == other.fKnown && dev == other.dev && ino == other.ino && cb == other.cb &&
           tsModified.tv_sec == other.tsModified.tv_sec && tsModified.tv_nsec == other.tsModified.tv_nsec;
}

std::string FileOutcome::Detail(const std::string &szPath) const
{
    return szReason.empty() ? szPath : szPath + "\n\n" + szReason;
}

FileOutcome ReadTextFile(const char *pszPath, size_t cbChunk, const ChunkSink &sink, FileStamp &stamp)
{
    // Opened without waiting: a FIFO would wait for a writer.
    int iError = 0;
    const std::unique_ptr<DiskFile> pfile = DiskFile::Open(pszPath, iError);
    if (!pfile && iError == DiskFile::kNotRegularFile)
        return FileOutcome{kMsgAccessDenied, kReasonNotRegular};
    if (!pfile)
        return Failure(iError == ENOENT || iError == ENOTDIR ? kMsgFileNotFound : kMsgAccessDenied, iError);
    struct stat st {};
    if (!pfile->Stat(st))
        return Failure(kMsgReadError, errno);
    stamp = StampOf(st);

    std::vector<uint8_t> ab(cbChunk ? cbChunk : 1);
    for (uint64_t off = 0;;) {
        const size_t cb = pfile->ReadAt(off, ab);
        if (cb == 0 && pfile->LastError())
            return Failure(kMsgReadError, pfile->LastError());
        if (cb == 0)
            return {};
        if (!sink(std::span<const char>(reinterpret_cast<const char *>(ab.data()), cb)))
            return FileOutcome{kMsgNoMemory, {}};
        off += cb;
    }
}

FileOutcome SaveTextFile(const char *pszPath, const FileStamp &stampRead, const ChunkSource &source, FileStamp &stamp)
{
    std::string szTarget;
    if (!ResolveTarget(pszPath, szTarget))
        return Failure(kMsgAccessDenied, errno);
    struct stat stOld {};
    const bool fExists = stat(szTarget.c_str(), &stOld) == 0;
    if (!fExists && errno != ENOENT)
        return Failure(kMsgAccessDenied, errno);
    if (fExists && !S_ISREG(stOld.st_mode))
        return FileOutcome{kMsgAccessDenied, kReasonNotRegular};
    // A file removed behind the window is simply written again: nothing on disk is lost.
    const auto fChangedBehind = [&] {
        struct stat stNow {};
        return stampRead.fKnown && stat(szTarget.c_str(), &stNow) == 0 && !(StampOf(stNow) == stampRead);
    };
    if (fChangedBehind())
        return FileOutcome{kMsgChangedOnDisk, kReasonChanged};

    const std::string szDir = DirectoryOf(szTarget);
    std::string szTemp = szDir + "." + szTarget.substr(szDir.size()) + ".XXXXXX";
    UniqueFd fd(mkostemp(szTemp.data(), O_CLOEXEC));
    if (!fd.Valid())
        return Failure(kMsgAccessDenied, errno);
    PendingFile temp(std::move(fd), szTemp);
    if (fExists) {
        // The owner first: changing it may clear the set-id bits that the mode then puts back.
        [[maybe_unused]] const int iOwner = fchown(temp.Fd(), stOld.st_uid, stOld.st_gid);
        if (fchmod(temp.Fd(), stOld.st_mode & 07777) != 0)
            return Failure(kMsgAccessDenied, errno);
    } else if (fchmod(temp.Fd(), CreationMode()) != 0) {
        return Failure(kMsgAccessDenied, errno);
    }
    if (!temp.WriteAndClose(source))
        return Failure(kMsgWriteError, errno);
    // Looked at again right before the rename: writing a big text takes a while.
    if (fChangedBehind())
        return FileOutcome{kMsgChangedOnDisk, kReasonChanged};
    if (rename(temp.Path().c_str(), szTarget.c_str()) != 0)
        return Failure(kMsgWriteError, errno);
    temp.Keep();
    SyncDirectory(szDir);

    struct stat stNew {};
    stamp = stat(szTarget.c_str(), &stNew) == 0 ? StampOf(stNew) : FileStamp{};
    return {};
}

std::string SavedCopyName(const std::string &szPath) { return szPath + kSavedCopySuffix; }

FileOutcome WriteSavedCopy(const char *pszPath, const ChunkSource &source, std::string &szCopy)
{
    const std::string szFirst = SavedCopyName(pszPath);
    for (int i = 1; i <= kMaxSavedCopies; ++i) {
        szCopy = i == 1 ? szFirst : szFirst + "-" + std::to_string(i);
        // Only its owner may read it: it holds whatever the text held.
        UniqueFd fd(open(szCopy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
        if (!fd.Valid() && errno == EEXIST)
            continue;
        if (!fd.Valid())
            return Failure(kMsgAccessDenied, errno);
        PendingFile copy(std::move(fd), szCopy);
        if (!copy.WriteAndClose(source))
            return Failure(kMsgWriteError, errno);
        copy.Keep();
        SyncDirectory(DirectoryOf(szCopy));
        return {};
    }
    return Failure(kMsgAccessDenied, EEXIST);
}
