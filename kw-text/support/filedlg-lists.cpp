// The contents of the dialog's two lists for a directory and a wildcard.
#include "kw-text/support/filedlg.h"

#include <algorithm>
#include <cerrno>

#include "kw-text/support/chartab.h"

namespace {

// Read-only, hidden and system are the attributes that the mask can keep out.
constexpr uint16_t kMaskedAttrs = FILE_READONLY | FILE_HIDDEN | FILE_SYSTEM;

void SortCollated(std::vector<std::string>::iterator itFirst, std::vector<std::string>::iterator itLast)
{
    std::sort(itFirst, itLast, [](const std::string &a, const std::string &b) { return CompareCollate(a, b) < 0; });
}

// The errno of a search whose directory could not be opened or read to its end.
int SearchError(const FileFind &find) { return find.IsOpen() && errno == ENOENT ? 0 : errno; }

}  // namespace

FILEDLGLISTS CollectFileDlgLists(const FILEDLGSTATE &state, const std::vector<MOUNTENTRY> &aMounts)
{
    FILEDLGLISTS lists;
    const uint16_t fsAllowed = state.fsAttrMask & kMaskedAttrs;
    FileFind find;
    FINDREC rec;

    // Asking for the allowed attributes finds the entries that have them; the read-only
    // bit is only looked up when it must keep a file out.
    BOOL fFound = find.First(state.szDirectory.c_str(), state.szFileSpec, fsAllowed, rec, false);
    for (; fFound; fFound = find.Next(rec))
        if (!(rec.fsAttr & kMaskedAttrs & ~fsAllowed))
            lists.aFiles.push_back(rec.szName);
    lists.iError = SearchError(find);
    SortCollated(lists.aFiles.begin(), lists.aFiles.end());

    // The way up is listed wherever there is one, also in a folder that cannot be read.
    const bool fParent = FoldPath(state.szDirectory, false) != "/";
    fFound = find.First(state.szDirectory.c_str(), "*", FILE_DIRECTORY | (fsAllowed & FILE_HIDDEN) | FILE_READONLY, rec,
                        false);
    for (; fFound; fFound = find.Next(rec)) {
        if (!(rec.fsAttr & FILE_DIRECTORY))
            continue;
        if (rec.szName != "..")
            lists.aDirs.push_back(rec.szName + "/");
    }
    if (!lists.iError)
        lists.iError = SearchError(find);
    SortCollated(lists.aDirs.begin(), lists.aDirs.end());
    if (fParent)
        lists.aDirs.insert(lists.aDirs.begin(), "../");
    for (const MOUNTENTRY &mnt : aMounts)
        lists.aDirs.push_back(DriveEntryText(mnt.szMountPoint));
    return lists;
}
