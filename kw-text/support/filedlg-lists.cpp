// The contents of the dialog's two lists for a directory and a wildcard.
#include "kw-text/support/filedlg.h"

#include <algorithm>
#include <cerrno>

#include "kw-text/support/chartab.h"

namespace {

// Read-only, hidden and system are the attributes that the mask can keep out.
constexpr uint16_t kMaskedAttrs = FILE_READONLY | FILE_HIDDEN | FILE_SYSTEM;

void SortNatural(std::vector<std::string>::iterator itFirst, std::vector<std::string>::iterator itLast)
{
    std::sort(itFirst, itLast, [](const std::string &a, const std::string &b) { return CompareNatural(a, b) < 0; });
}

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

// A run of digits at i: its value's digits without leading zeros, and where it ends.
std::string_view DigitRun(std::string_view sv, size_t &i)
{
    const size_t iStart = i;
    while (i < sv.size() && IsDigit(sv[i]))
        ++i;
    std::string_view svRun = sv.substr(iStart, i - iStart);
    while (svRun.size() > 1 && svRun[0] == '0')
        svRun.remove_prefix(1);
    return svRun;
}

// The errno of a search whose directory could not be opened or read to its end.
int SearchError(const FileFind &find) { return find.IsOpen() && errno == ENOENT ? 0 : errno; }

}  // namespace

int CompareNatural(std::string_view sv1, std::string_view sv2)
{
    size_t i1 = 0, i2 = 0;
    while (i1 < sv1.size() && i2 < sv2.size()) {
        if (IsDigit(sv1[i1]) && IsDigit(sv2[i2])) {
            const std::string_view svRun1 = DigitRun(sv1, i1), svRun2 = DigitRun(sv2, i2);
            if (svRun1.size() != svRun2.size())
                return svRun1.size() < svRun2.size() ? -1 : 1;
            if (const int i = svRun1.compare(svRun2))
                return i < 0 ? -1 : 1;
            continue;
        }
        const auto b1 = static_cast<uint8_t>(LowerChar(sv1[i1])), b2 = static_cast<uint8_t>(LowerChar(sv2[i2]));
        if (b1 != b2)
            return b1 < b2 ? -1 : 1;
        ++i1;
        ++i2;
    }
    if (i1 < sv1.size() || i2 < sv2.size())
        return i1 < sv1.size() ? 1 : -1;
    // Equal but for case or leading zeros: the bytes decide, so the order is total.
    return CompareCollate(sv1, sv2);
}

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
    SortNatural(lists.aFiles.begin(), lists.aFiles.end());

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
    SortNatural(lists.aDirs.begin(), lists.aDirs.end());
    if (fParent)
        lists.aDirs.insert(lists.aDirs.begin(), "../");
    for (const MOUNTENTRY &mnt : aMounts)
        lists.aDirs.push_back(DriveEntryText(mnt.szMountPoint));
    return lists;
}

std::vector<std::string> CompletionCandidates(const std::string &szDir, std::string_view svPrefix)
{
    std::vector<std::string> aNames;
    const uint16_t fsAttr =
        FILE_DIRECTORY | FILE_READONLY | FILE_SYSTEM | (svPrefix.starts_with('.') ? FILE_HIDDEN : 0);
    FileFind find;
    FINDREC rec;
    for (BOOL fFound = find.First(szDir.c_str(), "*", fsAttr, rec, false); fFound; fFound = find.Next(rec)) {
        if (rec.szName == ".." || !rec.szName.starts_with(svPrefix))
            continue;
        aNames.push_back((rec.fsAttr & FILE_DIRECTORY) ? rec.szName + "/" : rec.szName);
    }
    SortNatural(aNames.begin(), aNames.end());
    return aNames;
}

std::string CommonPrefix(const std::vector<std::string> &aNames)
{
    if (aNames.empty())
        return {};
    std::string_view sv = aNames.front();
    for (const std::string &sz : aNames) {
        size_t i = 0;
        while (i < sv.size() && i < sz.size() && sv[i] == sz[i])
            ++i;
        sv = sv.substr(0, i);
    }
    return std::string(sv);
}
