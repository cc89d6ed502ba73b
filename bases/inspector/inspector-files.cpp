// The inspectors' folders, paths and file stamps.
#include "bases/inspector/inspector-files.h"

#include <sys/stat.h>

#include <cctype>

#include "desk/desk.h"

namespace {

// Resolves an inspector's folder and file names and stamps its files. Folder lookups go through
// one replaceable maker shared by the whole program; while it is set, no stamps are given, since
// those come from the disk.
BaseDirMaker pfnMakeDir = nullptr;

}  // namespace

void SetInspectorBaseDirMaker(BaseDirMaker pfnMake) { pfnMakeDir = pfnMake; }

std::unique_ptr<BaseDir> InspectorBaseDir(const std::string &szDir)
{
    if (pfnMakeDir)
        return pfnMakeDir(szDir);
    return std::make_unique<DiskBaseDir>(szDir);
}

bool InspectorFilesOnDisk() { return pfnMakeDir == nullptr; }

void SplitBasePath(const std::string &szPath, std::string &szDir, std::string &szName)
{
    const size_t iSlash = szPath.rfind('/');
    szDir = iSlash == std::string::npos ? std::string() : szPath.substr(0, iSlash + 1);
    szName = szPath.substr(szDir.size());
}

std::string WithExtension(const std::string &szName, const char *pszLower)
{
    const size_t iDot = szName.rfind('.');
    // A leading dot starts no extension: ".MSG" stays whole as the stem.
    const std::string szStem = iDot == std::string::npos || iDot == 0 ? szName : szName.substr(0, iDot);
    // Only the first letter after the dot decides: "base.mSG" with ".idx" gives "base.idx",
    // "BASE.Msg" gives "BASE.IDX", and a name without an extension gets upper case.
    const bool fLower =
        iDot != std::string::npos && iDot + 1 < szName.size() && std::islower(uint8_t(szName[iDot + 1]));
    std::string szExt = pszLower;
    if (!fLower)
        for (char &ch : szExt)
            ch = char(std::toupper(uint8_t(ch)));
    return szStem + szExt;
}

std::string FindInFolder(const std::string &szDir, const std::string &szName)
{
    if (const auto found = InspectorBaseDir(szDir)->Find(szName))
        return *found;
    return szDir + szName;
}

std::optional<IndexStamp> StampOf(const std::string &szPath)
{
    struct stat st {};
    if (!InspectorFilesOnDisk() || ::stat(szPath.c_str(), &st) != 0)
        return std::nullopt;
    return IndexStamp{uint64_t(st.st_size), int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

bool InspectorAskPath(const char *pszTitle, FILEDLGSTATE &memory, std::string &szPath)
{
    // The dialog state is global, so the caller's copy is swapped in and the previous one put
    // back, on Cancel too.
    const FILEDLGSTATE saved = FileDlgState();
    FileDlgState() = memory;
    const BOOL fChosen = FileDialog(pszTitle, szPath);
    memory = FileDlgState();
    FileDlgState() = saved;
    return fChosen != FALSE;
}
