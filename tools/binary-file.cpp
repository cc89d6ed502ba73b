// The binary file window's file: a regular file opened read-only, its length and its
// blocks read with pread.
#include "tools/binary-file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

// Opens a path once and answers block requests from the descriptor it keeps, so a later rename or
// replacement of the path does not change which file is read. ServeBlock takes a fresh length,
// sizes the block by it and fills a heap buffer through Read. That buffer then belongs to the
// request until FreeBlock deletes it.
std::unique_ptr<BinaryFile> BinaryFile::Open(const std::string &sPath, std::string &sErrorOut)
{
    UniqueFd fd(::open(sPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!fd.Valid()) {
        sErrorOut = std::strerror(errno);
        return nullptr;
    }
    struct stat st {};
    if (::fstat(fd.Get(), &st) != 0) {
        sErrorOut = std::strerror(errno);
        return nullptr;
    }
    if (!S_ISREG(st.st_mode)) {
        sErrorOut = S_ISDIR(st.st_mode) ? "It is a directory." : "It is not a regular file (a device or a pipe).";
        return nullptr;
    }
    // Reads of a regular file never wait; the flag only kept the open from hanging.
    const int fl = ::fcntl(fd.Get(), F_GETFL);
    if (fl >= 0)
        ::fcntl(fd.Get(), F_SETFL, fl & ~O_NONBLOCK);
    return std::unique_ptr<BinaryFile>(new (std::nothrow) BinaryFile(std::move(fd)));
}

int64_t BinaryFile::Length() const
{
    struct stat st {};
    if (::fstat(fd_.Get(), &st) != 0)
        return -1;
    return static_cast<int64_t>(st.st_size);
}

int64_t BinaryFile::Read(int64_t lOff, uint8_t *pb, size_t cb) const
{
    size_t cbDone = 0;
    // pread may return fewer bytes than asked, so the loop continues from cbDone until cb bytes or
    // the end of the file. An error after some bytes returns those bytes.
    while (cbDone < cb) {
        ++cReads_;
        const ssize_t n =
            ::pread(fd_.Get(), pb + cbDone, cb - cbDone, static_cast<off_t>(lOff) + static_cast<off_t>(cbDone));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return cbDone ? static_cast<int64_t>(cbDone) : -1;
        if (n == 0)
            break;
        cbDone += static_cast<size_t>(n);
    }
    return static_cast<int64_t>(cbDone);
}

bool BinaryFile::ServeBlock(HDB &hdb) const
{
    // Cleared first, so each failing return leaves no block to free.
    hdb.pData = nullptr;
    const int64_t lLength = Length();
    if (lLength < 0)
        return false;
    hdb.lMin = 0;
    hdb.lMax = lLength;
    if (hdb.lOff < 0 || hdb.lOff >= lLength)
        return false;
    int64_t cb = lLength <= kHexDumpMaxBlock ? lLength : std::clamp<int64_t>(hdb.cbData, 1, kHexDumpMaxBlock);
    // With a 100-byte file that fits in a block and lOff 40, cb goes from 100 to 60. The offset
    // check above keeps it at least 1.
    cb = std::min(cb, lLength - hdb.lOff);
    auto *pb = new (std::nothrow) uint8_t[static_cast<size_t>(cb)];
    if (!pb)
        return false;
    const int64_t cbRead = Read(hdb.lOff, pb, static_cast<size_t>(cb));
    // Zero means the file now ends at or before lOff.
    if (cbRead <= 0) {
        delete[] pb;
        return false;
    }
    // A file cut short since its length was taken shows what is still there.
    if (cbRead < cb)
        hdb.lMax = hdb.lOff + cbRead;
    hdb.pData = pb;
    hdb.cbData = static_cast<uint16_t>(cbRead);
    return true;
}

void BinaryFile::FreeBlock(HDB &hdb)
{
    // Deleting null does nothing, so a second call on the same request is harmless.
    delete[] hdb.pData;
    hdb.pData = nullptr;
    hdb.cbData = 0;
}
