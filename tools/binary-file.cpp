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
    std::unique_ptr<BinaryFile> pfile(new (std::nothrow) BinaryFile(std::move(fd)));
    if (pfile && st.st_size == 0) {
        pfile->ReadToEnd();
        pfile->fReadWhole_ = !pfile->whole_.empty();
    }
    return pfile;
}

void BinaryFile::ReadToEnd()
{
    std::vector<uint8_t> ab;
    fReadWholeCut_ = false;
    try {
        ab.resize(kReadWholeMax + 1);
    } catch (const std::bad_alloc &) {
        return;
    }
    size_t cbDone = 0;
    // Such files are read from the start in one pass: their content is made as it is
    // read, and offsets other than the next may not work.
    while (cbDone < ab.size()) {
        const ssize_t n = ::pread(fd_.Get(), ab.data() + cbDone, ab.size() - cbDone, static_cast<off_t>(cbDone));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        cbDone += static_cast<size_t>(n);
    }
    fReadWholeCut_ = cbDone > kReadWholeMax;
    ab.resize(std::min(cbDone, kReadWholeMax));
    ab.shrink_to_fit();
    whole_ = std::move(ab);
}

void BinaryFile::Reload()
{
    if (fReadWhole_)
        ReadToEnd();
}

int64_t BinaryFile::Length() const
{
    if (fReadWhole_)
        return static_cast<int64_t>(whole_.size());
    struct stat st {};
    if (::fstat(fd_.Get(), &st) != 0)
        return -1;
    return static_cast<int64_t>(st.st_size);
}

int64_t BinaryFile::Read(int64_t lOff, uint8_t *pb, size_t cb) const
{
    if (fReadWhole_) {
        if (lOff < 0 || static_cast<uint64_t>(lOff) >= whole_.size())
            return 0;
        const size_t n = std::min(cb, whole_.size() - static_cast<size_t>(lOff));
        std::copy_n(whole_.data() + lOff, n, pb);
        return static_cast<int64_t>(n);
    }
    size_t cbDone = 0;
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
    hdb.pData = nullptr;
    const int64_t lLength = Length();
    if (lLength < 0)
        return false;
    hdb.lMin = 0;
    hdb.lMax = lLength;
    if (hdb.lOff < 0 || hdb.lOff >= lLength)
        return false;
    int64_t cb = lLength <= kHexDumpMaxBlock ? lLength : std::clamp<int64_t>(hdb.cbData, 1, kHexDumpMaxBlock);
    cb = std::min(cb, lLength - hdb.lOff);
    auto *pb = new (std::nothrow) uint8_t[static_cast<size_t>(cb)];
    if (!pb)
        return false;
    const int64_t cbRead = Read(hdb.lOff, pb, static_cast<size_t>(cb));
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
    delete[] hdb.pData;
    hdb.pData = nullptr;
    hdb.cbData = 0;
}
