// The file open dialog's procedure: the entry field, the files and directories lists,
// the information and directory lines, OK, Cancel and Search.
#include <algorithm>
#include <cstddef>
#include <cstring>

#include "kw-text/controls/button.h"
#include "kw-text/controls/entryfield.h"
#include "kw-text/controls/listbox.h"
#include "kw-text/controls/static.h"
#include "kw-text/core/input/input.h"
#include "kw-text/device/display/host-text.h"
#include "kw-text/dialogs/filedlg.h"
#include "kw-text/dialogs/msgbox.h"
#include "kw-text/support/path.h"

namespace {

constexpr const char *kInvalidText = "Invalid drive or directory";
constexpr const char *kSearchText = "File search is not implemented yet...";

// What the name field holds after an entry was chosen from a list: a name taken from
// the disk, which OK uses as it stands (a backslash, an asterisk or a question mark in
// it is part of the name). Typing over the field makes it a typed text again. One
// file dialog runs at a time (it is modal), so one record serves.
struct ListPick {
    std::string szField;  // the field's text as the choice left it
    std::string szName;   // the file or directory name
    std::string szRest;   // after a directory: the pattern the field shows behind it
    bool fDirectory = false;
};
ListPick pick;

// The entries of the two lists as they are on disk, in list order: the lists show them
// through the screen's code page, and a choice is read back from here.
std::vector<std::string> aFileEntries, aDirEntries;

std::string WithSlash(std::string sz)
{
    if (sz.empty() || sz.back() != '/')
        sz += '/';
    return sz;
}

// Dot files are left out of the lists until Ctrl+H shows them (for the rest of the
// session); the caller's attribute mask still decides whether they may show at all.
bool fShowDotFiles = false;
// The caller's way of telling what a file is (null: it cannot).
PFNFILEKIND pfnFileKind = nullptr;
uint16_t fsCallerMask = FILE_READONLY | FILE_HIDDEN | FILE_SYSTEM | FILE_ARCHIVED;

// The letter key of the dot-file toggle, by its place on the keyboard.
constexpr uint8_t kScanKeyH = 0x23;

void ApplyDotFileChoice()
{
    FILEDLGSTATE &state = FileDlgState();
    state.fsAttrMask = fShowDotFiles ? fsCallerMask : static_cast<uint16_t>(fsCallerMask & ~FILE_HIDDEN);
}

std::vector<std::string> &EntriesOf(uint16_t idList)
{
    return idList == DID_FILEDLG_FILES ? aFileEntries : aDirEntries;
}

MRESULT SendItem(HWND hwnd, uint16_t id, uint16_t msg, MPARAM mp1 = 0, MPARAM mp2 = 0)
{
    return WinSendDlgItemMsg(hwnd, id, msg, mp1, mp2);
}

void SelectAllOfName(HWND hwnd) { SendItem(hwnd, DID_FILEDLG_NAME, EM_SETSEL, MPFROM2SHORT(0, kFileDlgNameLimit)); }

// The information and directory lines are drawn with DT_ESCAPED: the control bytes of
// a name on them show as glyphs and never end the line.
void SetInfo(HWND hwnd, const std::string &str)
{
    WinSetDlgItemText(hwnd, DID_FILEDLG_INFO, EscapeGlyphs(str).c_str());
}

int32_t Selection(HWND hwnd, uint16_t idList)
{
    return static_cast<int32_t>(SendItem(hwnd, idList, LM_QUERYSELECTION, MPFROMITEM(LIT_FIRST)));
}

std::string ItemText(HWND hwnd, uint16_t idList, int32_t i)
{
    const auto psz = reinterpret_cast<const char *>(SendItem(hwnd, idList, LM_QUERYITEMTEXT, MPFROMITEM(i)));
    return psz ? psz : "";
}

size_t ItemWidth(HWND hwnd, uint16_t id)
{
    RECTL rcl;
    if (!WinQueryWindowRect(WinWindowFromID(hwnd, id), &rcl) || rcl.xRight < rcl.xLeft)
        return 0;
    return size_t(rcl.xRight - rcl.xLeft + 1);
}

// Fills a list; the number of entries it took (fewer than given only when it is full
// or out of memory).
size_t FillList(HWND hwnd, uint16_t idList, const std::vector<std::string> &aItems)
{
    const HWND hwndList = WinWindowFromID(hwnd, idList);
    WinEnableWindowUpdate(hwndList, FALSE);
    WinSendMsg(hwndList, LM_DELETEALL, 0, 0);
    std::vector<std::string> &aEntries = EntriesOf(idList);
    aEntries.clear();
    for (const std::string &str : aItems) {
        if (WinSendMsg(hwndList, LM_INSERTITEM, MPFROMITEM(LIT_END), MPFROMP(HostToScreen(str).c_str())) < 0)
            break;
        aEntries.push_back(str);
    }
    WinEnableWindowUpdate(hwndList, TRUE);
    return aEntries.size();
}

// A list entry as it is on disk (its text when the list was filled some other way).
std::string EntryOf(HWND hwnd, uint16_t idList, int32_t i)
{
    const std::vector<std::string> &aEntries = EntriesOf(idList);
    return i >= 0 && size_t(i) < aEntries.size() ? aEntries[size_t(i)] : ItemText(hwnd, idList, i);
}

// The folder the program started in (the current one when the first dialog opened).
const std::string &StartFolder()
{
    static const std::string szStart = [] {
        std::string sz;
        return QueryCurrentDir(0, sz) ? WithSlash(sz) : std::string();
    }();
    return szStart;
}

// The places offered at the top of the directories list, after "../": the home folder
// as "~/" and the start-up folder by its path, each unless it is the folder listed.
std::vector<std::string> Places(const std::string &szListed)
{
    std::vector<std::string> aPlaces;
    const std::string szHome = WithSlash(ExpandHome("~"));
    if (szHome != "~/" && FoldPath(szHome, false) != FoldPath(szListed, false))
        aPlaces.push_back("~/");
    const std::string &szStart = StartFolder();
    if (!szStart.empty() && FoldPath(szStart, false) != FoldPath(szListed, false) &&
        FoldPath(szStart, false) != FoldPath(szHome, false))
        aPlaces.push_back(szStart);
    return aPlaces;
}

void FillLists(HWND hwnd)
{
    const FILEDLGSTATE &state = FileDlgState();
    SetInfo(hwnd, "");
    const std::string szListed = state.szDirectory + state.szFileSpec;
    WinSetDlgItemText(
        hwnd, DID_FILEDLG_DIRECTORY,
        EscapeGlyphs(ShortenPath(HostToScreen(szListed), ItemWidth(hwnd, DID_FILEDLG_DIRECTORY))).c_str());
    FILEDLGLISTS lists = CollectFileDlgLists(state, QueryMounts());
    auto itPlace = lists.aDirs.begin() + (!lists.aDirs.empty() && lists.aDirs.front() == "../" ? 1 : 0);
    for (const std::string &szPlace : Places(state.szDirectory))
        itPlace = lists.aDirs.insert(itPlace, szPlace) + 1;
    const size_t cFiles = FillList(hwnd, DID_FILEDLG_FILES, lists.aFiles);
    const size_t cDirs = FillList(hwnd, DID_FILEDLG_DIRS, lists.aDirs);
    // Nothing is left out without a word.
    if (cFiles < lists.aFiles.size() || cDirs < lists.aDirs.size())
        SetInfo(hwnd, "Only " + std::to_string(cFiles) + " of " + std::to_string(lists.aFiles.size()) + " files and " +
                          std::to_string(cDirs) + " of " + std::to_string(lists.aDirs.size()) + " folders are shown");
    else if (lists.iError)
        SetInfo(hwnd, std::string("Cannot read the directory: ") + std::strerror(lists.iError));
}

void ShowSpec(HWND hwnd)
{
    WinSetDlgItemText(hwnd, DID_FILEDLG_NAME, HostToScreen(FileDlgState().szFileSpec).c_str());
    SelectAllOfName(hwnd);
}

// The dialog's height as its template gives it (one dialog runs at a time).
int16_t cyTemplate = 0;

// On a tall screen the lists grow: the dialog takes three quarters of the rows (never
// less than its template), the lists take the rows it gains, and what stands below
// them moves down. After the screen changed size the dialog fits it again, shrinking
// back as far as its template.
void FitToScreen(HWND hwnd)
{
    SWP swp;
    if (!WinQueryWindowPos(hwnd, &swp))
        return;
    const int cyScreen = WinQuerySysValue(SV_CYSCREEN);
    const int cyExtra = std::max<int>(cyScreen * 3 / 4, cyTemplate) - swp.cy;
    if (cyExtra == 0)
        return;
    for (const uint16_t id : {DID_FILEDLG_FILES, DID_FILEDLG_DIRS}) {
        SWP swpList;
        const HWND hwndList = WinWindowFromID(hwnd, id);
        if (WinQueryWindowPos(hwndList, &swpList))
            WinSetWindowPos(hwndList, nullptr, 0, 0, swpList.cx, static_cast<int16_t>(swpList.cy + cyExtra), SWP_SIZE);
    }
    for (const uint16_t id :
         {uint16_t(DID_FILEDLG_INFO), uint16_t(DID_OK), uint16_t(DID_CANCEL), uint16_t(DID_FILEDLG_SEARCH)}) {
        SWP swpItem;
        const HWND hwndItem = WinWindowFromID(hwnd, id);
        if (WinQueryWindowPos(hwndItem, &swpItem))
            WinSetWindowPos(hwndItem, nullptr, swpItem.x, static_cast<int16_t>(swpItem.y + cyExtra), 0, 0, SWP_MOVE);
    }
    const int cy = swp.cy + cyExtra;
    WinSetWindowPos(hwnd, nullptr, swp.x, static_cast<int16_t>(std::max(0, (cyScreen - cy) / 2)), swp.cx,
                    static_cast<int16_t>(cy), SWP_MOVE | SWP_SIZE);
}

void InitDialog(HWND hwnd, const FILEDLGINFO *pfdi)
{
    SWP swp;
    cyTemplate = WinQueryWindowPos(hwnd, &swp) ? swp.cy : 0;
    FitToScreen(hwnd);
    for (const uint16_t id : {uint16_t(DID_FILEDLG_INFO), uint16_t(DID_FILEDLG_DIRECTORY)})
        WinSetWindowBits(WinWindowFromID(hwnd, id), QWL_STYLE, DT_ESCAPED, DT_ESCAPED);
    FILEDLGSTATE &state = FileDlgState();
    if (pfdi && pfdi->cb >= offsetof(FILEDLGINFO, fsAttrMask) + sizeof(pfdi->fsAttrMask))
        state.fsAttrMask = pfdi->fsAttrMask;
    fsCallerMask = state.fsAttrMask;
    pfnFileKind = pfdi && pfdi->cb >= offsetof(FILEDLGINFO, pfnFileKind) + sizeof(pfdi->pfnFileKind) ? pfdi->pfnFileKind
                                                                                                     : nullptr;
    ApplyDotFileChoice();
    if (pfdi && pfdi->cb >= offsetof(FILEDLGINFO, pszTitle) + sizeof(pfdi->pszTitle) && pfdi->pszTitle)
        WinSetWindowText(hwnd, pfdi->pszTitle);
    SendItem(hwnd, DID_FILEDLG_NAME, EM_SETTEXTLIMIT, MPFROMSHORT(kFileDlgNameLimit));

    const bool fWildcard = state.szFileSpec.find_first_of("*?") != std::string::npos;
    if (ApplyFileSpec(state, fWildcard ? state.szFileSpec : FileSpecOfMasks(state)) == FileSpecKind::Invalid) {
        state.szDirectory.clear();
        state.szFileSpec.clear();
        // The current directory may be gone too; the root is always there.
        if (ApplyFileSpec(state, "*.*") == FileSpecKind::Invalid)
            ApplyFileSpec(state, "/*.*");
    }
    ShowSpec(hwnd);
    FillLists(hwnd);
    if (pfdi && pfdi->cb >= offsetof(FILEDLGINFO, pszName) + sizeof(pfdi->pszName) && pfdi->pszName && *pfdi->pszName) {
        WinSetDlgItemText(hwnd, DID_FILEDLG_NAME, HostToScreen(pfdi->pszName).c_str());
        SelectAllOfName(hwnd);
    }
}

// The field's text applied: a listed name as it stands on disk, anything else as a
// typed name or pattern.
FileSpecKind ApplyField(HWND hwnd, int &iError)
{
    FILEDLGSTATE &state = FileDlgState();
    const char *pszText = WinQueryDlgItemTextPtr(hwnd, DID_FILEDLG_NAME);
    const std::string szText = pszText ? pszText : "";
    if (pick.szName.empty() || szText != pick.szField)
        return ApplyFileSpec(state, ScreenToHost(szText), &iError);
    const ListPick picked = pick;
    FileSpecKind kind = ApplyListedName(state, picked.szName, picked.fDirectory, &iError);
    if (kind != FileSpecKind::Invalid && picked.fDirectory && !picked.szRest.empty())
        kind = ApplyFileSpec(state, picked.szRest, &iError);
    return kind;
}

void Ok(HWND hwnd)
{
    int iError = 0;
    const FileSpecKind kind = ApplyField(hwnd, iError);
    pick = ListPick{};
    switch (kind) {
    case FileSpecKind::PlainFile:
        WinDismissDlg(hwnd, DID_OK);
        break;
    case FileSpecKind::Invalid: {
        std::string szText = kInvalidText;
        if (iError)
            szText += std::string("\n\n") + std::strerror(iError);
        WinMessageBox(WinQueryDesktopWindow(), hwnd, szText.c_str(), nullptr, 0, MB_OK);
        WinSetFocus(WinWindowFromID(hwnd, DID_FILEDLG_NAME));
        SelectAllOfName(hwnd);
        break;
    }
    case FileSpecKind::Wildcard:
        ShowSpec(hwnd);
        FillLists(hwnd);
        break;
    }
}

// A list's highlighted entry goes into the entry field and is described on the
// information line; the other list gives up its selection.
void Select(HWND hwnd, uint16_t idList)
{
    const uint16_t idOther = idList == DID_FILEDLG_FILES ? DID_FILEDLG_DIRS : DID_FILEDLG_FILES;
    const int32_t i = Selection(hwnd, idList);
    if (i == LIT_NONE) {
        SetInfo(hwnd, "");
        return;
    }
    const int32_t iOther = Selection(hwnd, idOther);
    if (iOther != LIT_NONE)
        SendItem(hwnd, idOther, LM_SELECTITEM, MPFROMITEM(iOther), FALSE);

    const FILEDLGSTATE &state = FileDlgState();
    // The entry as it is on disk; the field and the information line show it through
    // the screen's code page.
    const std::string szEntry = EntryOf(hwnd, idList, i);
    std::string szField, szInfo;
    FINDREC rec;
    pick = ListPick{};
    if (idList == DID_FILEDLG_FILES) {
        szField = HostToScreen(szEntry);
        pick = ListPick{szField, szEntry, "", false};
        const std::string szPath = state.szDirectory + szEntry;
        const bool fPresent = QueryFileInfo(szPath.c_str(), rec);
        const std::string szKind = fPresent && pfnFileKind ? pfnFileKind(szPath.c_str()) : std::string();
        szInfo = FileInfoLine(HostToScreen(szEntry), fPresent ? &rec : nullptr, szKind);
    } else if (const std::string szMount = MountPointOfEntry(szEntry); !szMount.empty()) {
        szField = HostToScreen(szMount + (szMount.back() == '/' ? "" : "/") + state.szFileSpec);
        std::string szLabel, szNet;
        const uint16_t usType = QueryDriveType(szMount.c_str(), szLabel, szNet);
        szInfo = HostToScreen(DriveInfoLine(szMount, usType, szLabel, szNet));
    } else {
        szField = HostToScreen(szEntry + state.szFileSpec);
        const std::string szName = szEntry.substr(0, szEntry.size() - 1);
        pick = ListPick{szField, szName, state.szFileSpec, true};
        // The parent of a first-level directory is the root, which has no entry of its own.
        const bool fRootParent = szName == ".." && FoldPath(state.szDirectory + "..", false) == "/";
        // A place ("~", the start-up folder) is found where it is, not in the folder listed.
        const bool fPlace = szName.starts_with('/') || szName == "~";
        const std::string szPath = fPlace ? ExpandHome(szName) : state.szDirectory + szName;
        const bool fFound = !fRootParent && QueryFileInfo(szPath.c_str(), rec);
        szInfo = DirInfoLine(HostToScreen(szName), fFound ? &rec : nullptr);
    }
    WinSetDlgItemText(hwnd, DID_FILEDLG_NAME, szField.c_str());
    SetInfo(hwnd, szInfo);
}

void Control(HWND hwnd, uint16_t id, uint16_t usCode)
{
    // Enter in the name field or a list means OK, whichever button had the focus last.
    if ((id == DID_FILEDLG_NAME && usCode == EN_SETFOCUS) ||
        ((id == DID_FILEDLG_FILES || id == DID_FILEDLG_DIRS) && usCode == LN_SETFOCUS))
        SendItem(hwnd, DID_OK, BM_SETDEFAULT, TRUE);
    if (id == DID_FILEDLG_NAME && usCode == EN_SETFOCUS)
        SelectAllOfName(hwnd);
    if (id != DID_FILEDLG_FILES && id != DID_FILEDLG_DIRS)
        return;
    if (usCode == LN_SELECT)
        Select(hwnd, id);
    else if (usCode == LN_ENTER) {
        // Enter on a list (or a double click) takes the list's item, whatever was typed
        // into the name field since it was picked: the item is picked again.
        Select(hwnd, id);
        if (Selection(hwnd, id) != LIT_NONE)
            Ok(hwnd);
    }
}

// Tab in the name field completes what was typed: a name only one entry begins with
// is completed (a directory with its '/'); with several, the field gets what they all
// begin with and the information line lists them. FALSE when there is nothing to
// complete (a pattern, or a name nothing continues), so that Tab moves on.
bool Complete(HWND hwnd)
{
    const char *pszText = WinQueryDlgItemTextPtr(hwnd, DID_FILEDLG_NAME);
    const std::string szTyped = ExpandHome(ScreenToHost(pszText ? pszText : ""));
    if (szTyped.empty() || szTyped.find_first_of("*?") != std::string::npos)
        return false;
    const std::string szPosix = PosixPath(szTyped);
    const size_t ichSep = szPosix.rfind('/');
    const std::string szDirPart = ichSep == std::string::npos ? "" : szPosix.substr(0, ichSep + 1);
    const std::string szPrefix = szPosix.substr(szDirPart.size());
    const std::string szDir = szDirPart.starts_with('/') ? szDirPart : FileDlgState().szDirectory + szDirPart;
    const std::vector<std::string> aNames = CompletionCandidates(szDir, szPrefix);
    const std::string szCommon = CommonPrefix(aNames);
    if (aNames.empty() || (szCommon.size() <= szPrefix.size() && aNames.size() == 1))
        return false;
    const std::string szField = HostToScreen(szDirPart + szCommon);
    WinSetDlgItemText(hwnd, DID_FILEDLG_NAME, szField.c_str());
    const auto cch = static_cast<uint16_t>(std::min<size_t>(szField.size(), kFileDlgNameLimit));
    SendItem(hwnd, DID_FILEDLG_NAME, WM_CHAR, CharMsgMp1(KC_VIRTUALKEY, 1, 0), CharMsgMp2(0, VK_END));
    SendItem(hwnd, DID_FILEDLG_NAME, EM_SETSEL, MPFROM2SHORT(cch, cch));
    pick = ListPick{};
    if (aNames.size() > 1) {
        std::string szInfo = std::to_string(aNames.size()) + " begin so:";
        for (const std::string &sz : aNames)
            szInfo.append(" ").append(HostToScreen(sz));
        SetInfo(hwnd, szInfo);
    }
    return true;
}

}  // namespace

MRESULT FileDlgProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_INITDLG:
        pick = ListPick{};
        InitDialog(hwnd, reinterpret_cast<const FILEDLGINFO *>(mp2));
        return FALSE;
    case WM_COMMAND:
        switch (SHORT1FROMMP(mp1)) {
        case DID_OK:
            Ok(hwnd);
            return 0;
        case DID_CANCEL:
            WinDismissDlg(hwnd, DID_CANCEL);
            return 0;
        case DID_FILEDLG_SEARCH:
            WinMessageBox(WinQueryDesktopWindow(), hwnd, kSearchText, kMsgBoxNoteCaption, 0, MB_OK);
            return 0;
        }
        return 0;
    case WM_CONTROL:
        Control(hwnd, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1));
        return 0;
    case WM_SCREENCHANGED:
        FitToScreen(hwnd);
        return 0;
    case WM_CHAR:
        if ((SHORT1FROMMP(mp1) & (KC_VIRTUALKEY | KC_KEYUP | KC_SHIFT | KC_CTRL | KC_ALT)) == KC_VIRTUALKEY &&
            SHORT2FROMMP(mp2) == VK_TAB && !KeyIsPasted(mp1) &&
            WinQueryFocus() == WinWindowFromID(hwnd, DID_FILEDLG_NAME) && Complete(hwnd))
            return TRUE;
        // Ctrl+H shows or hides the dot files.
        if ((SHORT1FROMMP(mp1) & (KC_CTRL | KC_ALT | KC_SHIFT | KC_KEYUP)) == KC_CTRL && ScanFromMp(mp1) == kScanKeyH &&
            !KeyIsPasted(mp1)) {
            fShowDotFiles = !fShowDotFiles;
            ApplyDotFileChoice();
            FillLists(hwnd);
            return TRUE;
        }
        // Arrows that no item took move the focus as Tab and Shift+Tab do.
        if ((SHORT1FROMMP(mp1) & KC_VIRTUALKEY) && !(SHORT1FROMMP(mp1) & KC_KEYUP)) {
            switch (SHORT2FROMMP(mp2)) {
            case VK_RIGHT:
            case VK_DOWN:
                return WinDefDlgProc(hwnd, msg, mp1, MPFROM2SHORT(0, VK_TAB));
            case VK_LEFT:
            case VK_UP:
                return WinDefDlgProc(hwnd, msg, mp1, MPFROM2SHORT(0, VK_BACKTAB));
            }
        }
        break;
    }
    return WinDefDlgProc(hwnd, msg, mp1, mp2);
}
