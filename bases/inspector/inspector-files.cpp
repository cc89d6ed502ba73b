// The inspectors' folders, open errors and file stamps.
#include "bases/inspector/inspector-files.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace {

BaseDirMaker &DirMaker()
{
    static BaseDirMaker pfn = nullptr;
    return pfn;
}

}  // namespace

void SetInspectorBaseDirMaker(BaseDirMaker pfnMake) { DirMaker() = pfnMake; }

std::unique_ptr<BaseDir> InspectorBaseDir(const std::string &szDir)
{
    if (DirMaker())
        return DirMaker()(szDir);
    return std::make_unique<DiskBaseDir>(szDir);
}

bool InspectorFilesOnDisk() { return DirMaker() == nullptr; }

std::string OpenErrorText(int iErrno) { return std::strerror(iErrno ? iErrno : ENOENT); }

std::optional<IndexStamp> FileStampOf(const std::string &szPath)
{
    struct stat st {};
    if (::stat(szPath.c_str(), &st) != 0)
        return std::nullopt;
    return IndexStamp{uint64_t(st.st_size), int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}
