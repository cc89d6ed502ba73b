// The binary file window's file: opening with the reasons shown when it is refused,
// and its blocks served with the length it has now.
#include "tools/binary-file.h"

#include <cerrno>
#include <cstring>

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

bool ServeBinaryBlock(DiskFile &file, HDB &hdb)
{
    hdb.pData = nullptr;
    if (!file.Refresh())
        return false;
    return ServeDumpBlock(hdb, file, 0, static_cast<int64_t>(file.Size()));
}
