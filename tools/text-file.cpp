// Reading the text window's files, their stamps and checksums (text-file.h).
#include "tools/text-file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "kw-text/core/painting/painting.h"
#include "kw-text/support/fd-io.h"
#include "kw-text/support/offset-file.h"
#include "tools/text-file-internal.h"

namespace {

constexpr const char *kReasonNotRegular = "Not a regular file";
constexpr const char *kReasonTooBig = "The file is larger than the memory available";
constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
constexpr size_t kCheckChunk = 256 * 1024;

// The memory the system can give without swapping (MemAvailable), 0 when unknown.
uint64_t AvailableMemory()
{
    const UniqueFd fd(open("/proc/meminfo", O_RDONLY | O_CLOEXEC));
    if (!fd.Valid())
        return 0;
    char ach[4096];
    const ssize_t cb = read(fd.Get(), ach, sizeof ach - 1);
    if (cb <= 0)
        return 0;
    ach[cb] = '\0';
    const char *psz = std::strstr(ach, "MemAvailable:");
    unsigned long long ullKb = 0;
    return psz && std::sscanf(psz, "MemAvailable: %llu kB", &ullKb) == 1 ? ullKb * 1024 : 0;
}

// A file the text cannot fit into memory is refused before a byte is read: reading it
// would fill the memory first. The text takes about its own size, and some room stays.
bool FitsInMemory(off_t cb)
{
    const uint64_t cbAvailable = AvailableMemory();
    return cbAvailable == 0 || static_cast<uint64_t>(cb) + static_cast<uint64_t>(cb) / 8 < cbAvailable;
}

}  // namespace

FileOutcome Failure(const char *pszMessage, int iErrno) { return FileOutcome{pszMessage, std::strerror(iErrno)}; }
FileOutcome NotRegular() { return FileOutcome{kMsgAccessDenied, kReasonNotRegular}; }

FileStamp StampOf(const struct stat &st)
{
    return FileStamp{true, st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}

bool FileStamp::operator==(const FileStamp &other) const
{
    return fKnown == other.fKnown && dev == other.dev && ino == other.ino && cb == other.cb &&
           tsModified.tv_sec == other.tsModified.tv_sec && tsModified.tv_nsec == other.tsModified.tv_nsec;
}

void ByteChecksum::Block(const char *pch)
{
    // Four lanes, one word each: their multiplies do not wait on one another.
    for (size_t k = 0; k < kLanes; ++k) {
        uint64_t ull;
        std::memcpy(&ull, pch + 8 * k, sizeof ull);
        aullLane_[k] = (aullLane_[k] ^ ull) * kMultiplier;
        aullLane_[k] ^= aullLane_[k] >> 29;
    }
}

void ByteChecksum::Add(std::span<const char> bytes)
{
    const char *pch = bytes.data();
    size_t cb = bytes.size();
    cb_ += cb;
    if (cbTail_) {
        const size_t k = std::min(cb, sizeof abTail_ - cbTail_);
        std::memcpy(abTail_ + cbTail_, pch, k);
        cbTail_ += k;
        pch += k;
        cb -= k;
        if (cbTail_ < sizeof abTail_)
            return;  // the piece did not fill the tail
        Block(reinterpret_cast<const char *>(abTail_));
        cbTail_ = 0;
    }
    // The lanes are held in locals meanwhile: a store through the bytes could be a store
    // to a member as far as the compiler knows, and would be read back every time.
    uint64_t a0 = aullLane_[0], a1 = aullLane_[1], a2 = aullLane_[2], a3 = aullLane_[3];
    auto mix = [](uint64_t &ullLane, const char *pchWord) {
        uint64_t ull;
        std::memcpy(&ull, pchWord, sizeof ull);
        ullLane = (ullLane ^ ull) * kMultiplier;
        ullLane ^= ullLane >> 29;
    };
    for (; cb >= sizeof abTail_; pch += sizeof abTail_, cb -= sizeof abTail_) {
        mix(a0, pch);
        mix(a1, pch + 8);
        mix(a2, pch + 16);
        mix(a3, pch + 24);
    }
    aullLane_[0] = a0;
    aullLane_[1] = a1;
    aullLane_[2] = a2;
    aullLane_[3] = a3;
    std::memcpy(abTail_, pch, cb);
    cbTail_ = cb;
}

uint64_t ByteChecksum::Value() const
{
    uint64_t ull = cb_ * kMultiplier;
    for (const uint64_t ullLane : aullLane_)
        ull = (ull ^ ullLane) * kMultiplier;
    for (size_t i = 0; i < cbTail_; ++i)
        ull = (ull ^ abTail_[i]) * kMultiplier;
    return ull ^ std::rotr(ull, 31);
}

std::string FileOutcome::Detail(const std::string &szPath) const
{
    const std::string szName = EscapedHostName(szPath);
    return szReason.empty() ? szName : szName + "\n\n" + szReason;
}

TextFileReader::TextFileReader() = default;
TextFileReader::~TextFileReader() = default;

FileOutcome TextFileReader::Open(const char *pszPath, FileStamp &stamp)
{
    // Opened without waiting: a FIFO would wait for a writer.
    int iError = 0;
    pfile_ = DiskFile::Open(pszPath, iError);
    if (!pfile_ && iError == DiskFile::kNotRegularFile)
        return NotRegular();
    if (!pfile_)
        return Failure(iError == ENOENT || iError == ENOTDIR ? kMsgFileNotFound : kMsgAccessDenied, iError);
    struct stat st {};
    if (!pfile_->Stat(st))
        return Failure(kMsgReadError, errno);
    if (!FitsInMemory(st.st_size))
        return FileOutcome{kMsgNoMemory, kReasonTooBig};
    stamp = StampOf(st);
    cbFile_ = static_cast<uint64_t>(st.st_size);
    return {};
}

size_t TextFileReader::Read(std::span<char> room)
{
    if (!pfile_ || room.empty())
        return 0;
    const size_t cb = pfile_->ReadAt(off_, std::span<uint8_t>(reinterpret_cast<uint8_t *>(room.data()), room.size()));
    sum_.Add(room.first(cb));
    off_ += cb;
    return cb;
}

FileOutcome TextFileReader::Finish(FileStamp &stamp) const
{
    if (pfile_ && pfile_->LastError())
        return Failure(kMsgReadError, pfile_->LastError());
    stamp.fChecksum = true;
    stamp.ullChecksum = sum_.Value();
    return {};
}

FileOutcome ReadTextFile(const char *pszPath, size_t cbChunk, const ChunkSink &sink, FileStamp &stamp)
{
    TextFileReader reader;
    if (FileOutcome outcome = reader.Open(pszPath, stamp); !outcome)
        return outcome;
    std::vector<char> ach(cbChunk ? cbChunk : 1);
    while (const size_t cb = reader.Read(ach))
        if (!sink(std::span<const char>(ach.data(), cb)))
            return FileOutcome{kMsgNoMemory, {}};
    return reader.Finish(stamp);
}

bool ChecksumOfFd(int fd, uint64_t &ullSum)
{
    std::vector<char> ach(kCheckChunk);
    ByteChecksum sum;
    if (lseek(fd, 0, SEEK_SET) != 0)
        return false;
    for (;;) {
        const ssize_t cb = read(fd, ach.data(), ach.size());
        if (cb < 0 && errno == EINTR)
            continue;
        if (cb < 0)
            return false;
        if (cb == 0)
            break;
        sum.Add(std::span<const char>(ach.data(), size_t(cb)));
    }
    ullSum = sum.Value();
    return true;
}

bool FileChangedSince(const char *pszPath, const FileStamp &stampRead, ByteCheck check)
{
    if (!stampRead.fKnown)
        return false;
    const UniqueFd fd(open(pszPath, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!fd.Valid())
        return errno != ENOENT;  // there, but not to be read: not known to be the same
    struct stat st {};
    if (fstat(fd.Get(), &st) != 0 || !(StampOf(st) == stampRead))
        return true;
    // The same file, size and time: a rewrite that put the time back shows in the bytes.
    if (!stampRead.fChecksum || !S_ISREG(st.st_mode))
        return false;
    if (check == ByteCheck::StatusChanged && st.st_ctim.tv_sec == stampRead.tsStatusChanged.tv_sec &&
        st.st_ctim.tv_nsec == stampRead.tsStatusChanged.tv_nsec)
        return false;
    uint64_t ullSum = 0;
    return !ChecksumOfFd(fd.Get(), ullSum) || ullSum != stampRead.ullChecksum;
}
