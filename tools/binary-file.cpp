// The binary file window's file: opening with the reasons shown when it is refused, a
// file without a length read whole, and its blocks served with the length it has now.
#include "tools/binary-file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

#include "desk/dump-blocks.h"

std::unique_ptr<DiskFile> OpenBinaryFile(const std::string &sPath, std::string &sErrorOut)
{
    int iError = 0;
    std::unique_ptr<DiskFile> pfile = DiskFile::Open(sPath, iError);
    if (pfile)
        return pfile;
    if (iError == EISDIR)
        sErrorOut = "It is a directory.";
    else if (iError == DiskFile::kNotRegularFile)
        sErrorOut = "It is not a regular file (a device or a pipe).";
    else
        sErrorOut = std::strerror(iError);
    return nullptr;
}

std::unique_ptr<HeldFile> HeldFile::Read(const std::string &szPath)
{
    std::unique_ptr<HeldFile> pfile(new (std::nothrow) HeldFile(szPath));
    if (!pfile || !pfile->Reload() || pfile->ab_.empty())
        return nullptr;
    return pfile;
}

bool HeldFile::Reload()
{
    UniqueFd fd(::open(szPath_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!fd.Valid())
        return false;
    std::vector<uint8_t> ab;
    try {
        ab.resize(kMost);
    } catch (const std::bad_alloc &) {
        return false;
    }
    // Such files are read from the start in one pass: their content is made as it is
    // read.
    size_t cbDone = 0;
    while (cbDone < ab.size()) {
        const ssize_t n = ::read(fd.Get(), ab.data() + cbDone, ab.size() - cbDone);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        cbDone += static_cast<size_t>(n);
    }
    ab.resize(cbDone);
    ab.shrink_to_fit();
    ab_ = std::move(ab);
    return true;
}

size_t HeldFile::ReadAt(uint64_t off, std::span<uint8_t> ab)
{
    if (off >= ab_.size())
        return 0;
    const size_t n = std::min<size_t>(ab.size(), ab_.size() - static_cast<size_t>(off));
    std::copy_n(ab_.data() + off, n, ab.data());
    return n;
}

std::unique_ptr<OffsetFile> OpenBinaryDocument(const std::string &sPath, std::string &sErrorOut)
{
    std::unique_ptr<DiskFile> pdisk = OpenBinaryFile(sPath, sErrorOut);
    if (pdisk && pdisk->Size() == 0)
        if (std::unique_ptr<HeldFile> pheld = HeldFile::Read(sPath))
            return pheld;
    return pdisk;
}

bool RefreshBinaryFile(OffsetFile &file)
{
    if (auto *pdisk = dynamic_cast<DiskFile *>(&file))
        return pdisk->Refresh();
    if (auto *pheld = dynamic_cast<HeldFile *>(&file))
        return pheld->Reload();
    return true;
}

bool ServeBinaryBlock(OffsetFile &file, HDB &hdb)
{
    hdb.pData = nullptr;
    // A held file keeps its bytes between requests: only Refresh reads it again.
    if (dynamic_cast<DiskFile *>(&file) && !RefreshBinaryFile(file))
        return false;
    return ServeDumpBlock(hdb, file, 0, static_cast<int64_t>(file.Size()));
}
