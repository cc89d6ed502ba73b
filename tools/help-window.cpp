// The help window: its client "=Help" on the help control, opening and finding it
// again, the help hook, the status text and the frame's colours.
#include "tools/help-window.h"

#include <unistd.h>

#include <cstdio>

#include "desk/desk.h"
#include "kw-text/dialogs/help.h"
#include "res/orx-ids.h"

namespace {

// The titles the control reported last.
struct HelpData final : DocData {
    // An empty title means the control has reported none, and HelpStatusText skips it.
    std::string szFileTitle;
    std::string szTopicTitle;
};

// Declared ahead because kHelpKind names this procedure, and the procedure in turn passes
// kHelpKind to DocClientProc.
MRESULT HelpClientProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2);

// Text, the three run colours, the selection and the border take the attributes of
// the help colours of the colour map.
constexpr DocColour kHelpColours[] = {{HLC_TEXT, 21},   {HLC_COLOR1, 24},   {HLC_COLOR2, 25},
                                      {HLC_COLOR3, 26}, {HLC_SELECTED, 27}, {HLC_BORDER, 21}};

constexpr uint32_t kHelpClientStyle = WS_VISIBLE | HLS_VTRACK | HLS_HTRACK;

// pfnNewData makes a HelpData for each window of this kind; DataOf casts the record back to that
// type, so the two must change together.
const DocKind kHelpKind{
    .fsKind = kKindHelp,
    .pszBaseClass = "#HELP",
    .pszClass = kHelpClass,
    .pszIconTitle = kHelpIconTitle,
    .idAccel = IDR_HELP,
    .idPopup = IDM_HELP_POPUP,
    .usColorSet = CSC_HELP,
    .colours = kHelpColours,
    .fsCommands = kDocCanCopy,
    .pfnClientProc = HelpClientProc,
    .pfnStatusText = HelpStatusText,
    .pfnHasSelection = [](HWND hwnd) { return WinSendMsg(hwnd, HLM_QUERYSELECTED, 0, 0) != 0; },
    .pfnNotify = nullptr,
    .pfnNewData = []() -> std::unique_ptr<DocData> { return std::make_unique<HelpData>(); },
};

// Null while the window has no record, as during part of WM_CREATE; callers must test the result.
HelpData *DataOf(HWND hwnd) { return static_cast<HelpData *>(DocQueryData(kHelpKind, hwnd)); }

// The control shows its first topic while it is being made, before the window has its
// record: the titles wait here until it has.
HelpData &EarlyTitles()
{
    static HelpData data;
    return data;
}

// Takes the topic title from mp1 and the file title from mp2. Both are copied, so the sender's
// strings need not outlive the message, and a null pointer becomes an empty title.
void StoreTitles(HelpData &data, MPARAM mp1, MPARAM mp2)
{
    const char *pszTopic = PVOIDFROMMP<const char>(mp1);
    const char *pszFile = PVOIDFROMMP<const char>(mp2);
    data.szTopicTitle = pszTopic ? pszTopic : "";
    data.szFileTitle = pszFile ? pszFile : "";
}

// A busy control may be neither closed nor given another topic: WM_CLOSE and OpenHelp both ask
// here first and beep instead.
bool Busy(HWND hwndHelp) { return WinSendMsg(hwndHelp, WM_HELPQUERY, 0, 0) != 0; }

MRESULT HelpClientProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_CLOSE:
        if (Busy(hwnd)) {
            ErrorBeep();
            return 0;
        }
        break;
    case WM_CREATE: {
        // The static record outlives a window, so it is emptied first; otherwise titles left by an
        // earlier help window could turn up in this one.
        EarlyTitles() = HelpData{};
        // WM_HELPACTIVATE can arrive inside this call, when DataOf still gives null; its titles
        // then land in EarlyTitles and are moved to the record below.
        const MRESULT mr = DocClientProc(kHelpKind, hwnd, msg, mp1, mp2);
        if (HelpData *pdata = DataOf(hwnd)) {
            pdata->szTopicTitle = EarlyTitles().szTopicTitle;
            pdata->szFileTitle = EarlyTitles().szFileTitle;
        }
        return mr;
    }
    case WM_COMMAND:
        // The Edit menu's Copy (the desktop passes it on); Select all has nothing to
        // select in a help text, which is not one text but lines of runs.
        if (SHORT1FROMMP(mp1) == IDM_COPY) {
            WinSendMsg(hwnd, HLM_COPY, 0, 0);
            return 1;
        }
        if (SHORT1FROMMP(mp1) == IDM_SELECT_ALL)
            return 1;
        break;
    case WM_HELPACTIVATE:
        StoreTitles(DataOf(hwnd) ? *DataOf(hwnd) : EarlyTitles(), mp1, mp2);
        // Comes after the titles are stored, because HelpStatusText builds its line from them.
        DocRefreshStatus(hwnd);
        return 0;
    }
    return DocClientProc(kHelpKind, hwnd, msg, mp1, mp2);
}

// While a system-modal window is up the help frame moves to the desktop, at the same
// place on the screen, so that it shows and works above the modal dialog.
void ReAttach(HWND hwndFrame)
{
    const HWND hwndDesktop = WinQueryDesktopWindow();
    // Nothing to do without a system-modal window, or when an earlier call has already moved the
    // frame to the desktop.
    if (!WinQuerySysModalWindow() || WinQueryWindow(hwndFrame, QW_PARENT) == hwndDesktop)
        return;
    RECTL rcl;
    WinQueryWindowRect(hwndFrame, &rcl);
    // The rectangle counts as two points. It is mapped while the frame still has its old parent,
    // since the new position must be worked out from where the frame stands now.
    WinMapWindowPoints(hwndFrame, hwndDesktop, &rcl, 2);
    WinSetParent(hwndFrame, hwndDesktop, FALSE);
    WinSetWindowPos(hwndFrame, HWND_TOP, static_cast<int16_t>(rcl.xLeft), static_cast<int16_t>(rcl.yTop), 0, 0,
                    SWP_MOVE | SWP_ZORDER);
}

// Tests for read permission, so a file that is there but can't be read counts as missing.
bool Exists(const std::string &sz) { return access(sz.c_str(), R_OK) == 0; }

// Adds a slash only where one is needed: "/opt" and "a" give "/opt/a", "/" and "a" give "/a", and
// an empty directory gives just "a".
std::string JoinDir(const std::string &szDir, const std::string &szName)
{
    if (szDir.empty())
        return szName;
    return szDir.back() == '/' ? szDir + szName : szDir + "/" + szName;
}

}  // namespace

std::string HelpFilePath(const char *pszFile)
{
    const std::string szName = pszFile ? pszFile : "";
    if (szName.find('/') != std::string::npos)
        return szName;
    const std::string szBeside = JoinDir(DeskStartDir(), szName);
    // From a start directory "/opt/orx/bin" this is "/opt/orx/bin/../share/orx/" and the name.
    const std::string szShared =
        JoinDir(JoinDir(DeskStartDir().empty() ? "." : DeskStartDir(), "../share/orx"), szName);
    // The file beside the program wins when both exist. When neither does, its path is returned
    // all the same, so a result is no proof that the file exists.
    if (!Exists(szBeside) && Exists(szShared))
        return szShared;
    return szBeside;
}

std::string HelpStatusText(HWND hwndClient)
{
    const HelpData *pdata = DataOf(hwndClient);
    // Titles are cut to 200 bytes, so the longest line, 15 bytes before the title, a closing quote
    // and the terminator, takes 217 of the 260.
    char sz[260];
    if (pdata && !pdata->szTopicTitle.empty())
        std::snprintf(sz, sizeof sz, "Viewing topic \"%.200s\"", pdata->szTopicTitle.c_str());
    else if (pdata && !pdata->szFileTitle.empty())
        std::snprintf(sz, sizeof sz, "Viewing help \"%.200s\"", pdata->szFileTitle.c_str());
    else
        std::snprintf(sz, sizeof sz, "Viewing context sensitive help");
    return sz;
}

// Reuses the help window there is, or else makes one. A null context is allowed: the document
// opener passes one.
BOOL OpenHelp(const char *pszFile, const char *pszContext)
{
    const std::string szPath = HelpFilePath(pszFile);
    if (const HWND hwndHelp = WinQueryHelpControl()) {
        if (Busy(hwndHelp)) {
            ErrorBeep();
            return FALSE;
        }
        const HWND hwndFrame = WinQueryWindow(hwndHelp, QW_PARENT);
        // Moved before it is raised, so that the frame already has its final parent when it comes
        // to the front.
        ReAttach(hwndFrame);
        DocRaise(hwndHelp, TRUE);
        WinSendMsg(hwndHelp, WM_HELPDISPLAY, MPFROMP(pszContext), MPFROMP(szPath.c_str()));
        return TRUE;
    }
    // The structure and the path it points to are locals of this call, so its pointers hold only
    // until OpenHelp returns.
    HELPCTLDATA hcd;
    hcd.cb = sizeof hcd;
    hcd.pszResFile = DeskResFile();
    hcd.pszHelpFile = szPath.c_str();
    hcd.pszContext = pszContext;
    const HWND hwnd = DocCreateWindow(kHelpKind, kHelpClientStyle, &hcd, FCF_MENU);
    if (!hwnd)
        return FALSE;
    const HWND hwndFrame = WinQueryWindow(hwnd, QW_PARENT);
    // The scroll bars are children of the frame, not of the client, so the control has to be told
    // which windows they are.
    WinSetWindowPtr(hwnd, QWP_HLVSCROLL, WinWindowFromID(hwndFrame, FID_VERTSCROLL));
    WinSetWindowPtr(hwnd, QWP_HLHSCROLL, WinWindowFromID(hwndFrame, FID_HORZSCROLL));
    DocPlaceFrame(hwndFrame);
    // Follows DocPlaceFrame because ReAttach keeps whatever place the frame has. The frame is
    // shown last, once parent and position are settled.
    ReAttach(hwndFrame);
    WinSetFocus(hwnd);
    WinShowWindow(hwndFrame, TRUE);
    return TRUE;
}

// Modes -1 and -2 look up idTopic in the window table; other modes take idTopic as the table and
// idSubtopic as the entry. Topic 40 with subtopic 7 reads table 1, entry 40 in mode -1, but table
// 40, entry 7 in mode -3.
std::string HelpContextFor(int16_t sMode, uint16_t idTopic, uint16_t idSubtopic)
{
    const bool fWindow = sMode == -1 || sMode == -2;
    const uint16_t idTable = fWindow ? kWindowHelpTable : idTopic;
    const uint16_t idEntry = fWindow ? idTopic : idSubtopic;
    HELPTABLE *pht = WinLoadHelpTable(DeskResFile(), idTable);
    if (!pht)
        return {};
    char sz[256] = {};
    const uint16_t cch = WinQueryHelpContext(pht, idEntry, sizeof sz, sz);
    // The text is in sz by now, so the table can go before the result is looked at, whether or not
    // an entry was found.
    WinDestroyHelpTable(pht);
    return cch ? std::string(sz) : std::string();
}

// Climbs from the focus window through its parents. A window with the right id but no document
// kind on its client does not end the search; with no match at all the id comes back unchanged.
uint16_t HelpWindowEntry(uint16_t idFrame)
{
    for (HWND hwnd = WinQueryFocus(); hwnd; hwnd = WinQueryWindow(hwnd, QW_PARENT)) {
        if (WinQueryWindowUShort(hwnd, QWS_ID) != idFrame)
            continue;
        const DocKind *pkind = DocKindOf(WinWindowFromID(hwnd, FID_CLIENT));
        if (pkind)
            return pkind->idHelp ? pkind->idHelp : idFrame;
    }
    return idFrame;
}

BOOL HelpHook(uint16_t usMode, uint16_t idTopic, uint16_t idSubtopic, uint16_t, uint16_t)
{
    // The mode arrives unsigned: 0xFFFF is -1, 0xFFFE is -2 and 0xFFFD is -3.
    const auto sMode = static_cast<int16_t>(usMode);
    if (sMode == -1 || sMode == -2)
        idTopic = HelpWindowEntry(idTopic);
    const std::string szContext = HelpContextFor(sMode, idTopic, idSubtopic);
    if (szContext.empty())
        return FALSE;
    if (sMode == -3 && DeskWorkArea())
        WinSetActiveWindow(DeskWorkArea());
    // The result is not passed on: TRUE says that a context was found, even if a busy help window
    // refused to show it.
    OpenHelp(kHelpFileName, szContext.c_str());
    return TRUE;
}

// Installing and removing must name the same procedure and hook type, or the hook would stay in
// place.
void HelpInstallHook() { WinSetHook(HookProc(HelpHook), HK_HELP); }
void HelpRemoveHook() { WinReleaseHook(HookProc(HelpHook), HK_HELP); }

bool RegisterHelpWindow()
{
    // The opener is registered only once the kind exists, since OpenHelp makes its window from
    // that kind.
    if (!DocRegisterKind(kHelpKind))
        return false;
    RegisterDocOpener(DocOpener::Help, [](const char *pszPath) { return OpenHelp(pszPath, nullptr) != FALSE; });
    return true;
}
