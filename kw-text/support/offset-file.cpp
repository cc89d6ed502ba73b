// Files read at offsets: on disk through one cached block, and in memory.
#include "kw-text/support/offset-file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {

// Serves reads at any offset from a disk file or a vector, cutting each to the known length. A
// disk file is checked once when opened; small reads are then copied from a cached block, large
// ones bypass it, and both kinds end in the same pread loop. Refresh must be called before bytes
// added after opening can be read.
constexpr size_t kBlock = 64 * 1024;
constexpr size_t kAlign = 4096;

bool SameTime(const timespec &ts1, const timespec &ts2)
{
    return ts1.tv_sec == ts2.tv_sec && ts1.tv_nsec == ts2.tv_nsec;
}

}  // namespace

std::unique_ptr<DiskFile> DiskFile::Open(const std::string &szPath, int &iError)
{
    UniqueFd fd(::open(szPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!fd.Valid()) {
        iError = errno;
        return nullptr;
    }
    struct stat st {};
    // The open descriptor is asked rather than the path, so the answer is about the very file that
    // will be read.
    if (::fstat(fd.Get(), &st) != 0) {
        iError = errno;
        return nullptr;
    }
    if (!S_ISREG(st.st_mode)) {
        iError = S_ISDIR(st.st_mode) ? EISDIR : kNotRegularFile;
        return nullptr;
    }
    // Reads of a regular file never wait; the flag only kept the open from hanging.
    if (const int fl = ::fcntl(fd.Get(), F_GETFL); fl >= 0)
        ::fcntl(fd.Get(), F_SETFL, fl & ~O_NONBLOCK);
    iError = 0;
    return std::make_unique<DiskFile>(Key(), std::move(fd), szPath, st);
}

DiskFile::DiskFile(Key, UniqueFd fd, std::string szPath, const struct stat &st)
    : fd_(std::move(fd)), szPath_(std::move(szPath)), cb_(static_cast<uint64_t>(st.st_size)), tsModified_(st.st_mtim)
{
}

uint64_t DiskFile::SizeNow() const
{
    struct stat st {};
    return Stat(st) ? static_cast<uint64_t>(st.st_size) : 0;
}

bool DiskFile::Stat(struct stat &st) const { return ::fstat(fd_.Get(), &st) == 0; }

bool DiskFile::Refresh()
{
    struct stat st {};
    if (!Stat(st))
        return false;
    const auto cbNow = static_cast<uint64_t>(st.st_size);
    // Dropping the block makes the next small read load it anew; old bytes would otherwise be
    // served for a changed file.
    if (cbNow != cb_ || !SameTime(st.st_mtim, tsModified_))
        block_.clear();
    cb_ = cbNow;
    tsModified_ = st.st_mtim;
    return true;
}

size_t DiskFile::ReadAt(uint64_t off, std::span<uint8_t> ab)
{
    if (off >= cb_)
        return 0;
    const auto cbWant = static_cast<size_t>(std::min<uint64_t>(ab.size(), cb_ - off));
    if (cbWant >= kBlock)
        return ReadFile(off, ab.first(cbWant));
    if (block_.empty() || off < offBlock_ || off + cbWant > offBlock_ + block_.size()) {
        // Rounding down by mask needs kAlign to be a power of two: offset 5000 loads from 4096.
        // The extra kAlign in the buffer covers the bytes before off, so a request below kBlock
        // fits whole: at most 4095 + 65535 = 69630 of 69632 bytes.
        offBlock_ = off & ~uint64_t{kAlign - 1};
        block_.resize(kBlock + kAlign);
        block_.resize(ReadFile(offBlock_, block_));
    }
    // The block starts at or before off; it ends short only where the file did.
    const uint64_t offBlockEnd = offBlock_ + block_.size();
    // If the file shrank, the block may end before off; the test keeps the unsigned subtraction
    // from wrapping.
    const size_t cbHave = off < offBlockEnd ? static_cast<size_t>(std::min<uint64_t>(cbWant, offBlockEnd - off)) : 0;
    std::copy_n(block_.begin() + static_cast<ptrdiff_t>(off - offBlock_), cbHave, ab.begin());
    return cbHave;
}

size_t DiskFile::ReadFile(uint64_t off, std::span<uint8_t> ab)
{
    size_t cbDone = 0;
    // One pread may return less than asked, so the loop goes on until the span is full, the file
    // ends or an error occurs. Bytes read before an error still count.
    while (cbDone < ab.size()) {
        ++cReads_;
        const ssize_t cb = ::pread(fd_.Get(), ab.data() + cbDone, ab.size() - cbDone, static_cast<off_t>(off + cbDone));
        if (cb < 0 && errno == EINTR)
            continue;
        if (cb < 0)
            iLastError_ = errno;
        if (cb <= 0)
            break;
        cbDone += static_cast<size_t>(cb);
    }
    return cbDone;
}

size_t MemoryFile::ReadAt(uint64_t off, std::span<uint8_t> ab)
{
    if (off >= ab_.size())
        return 0;
    // With 10 bytes held, asking for 4 at offset 8 copies 2.
    const auto cb = static_cast<size_t>(std::min<uint64_t>(ab.size(), ab_.size() - off));
    std::copy_n(ab_.begin() + static_cast<ptrdiff_t>(off), cb, ab.begin());
    return cb;
}
