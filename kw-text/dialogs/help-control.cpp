// The help control "#HELP": creation, the help files it opens, showing topics, the
// history, the help commands, the menu state and the window title. Painting is in
// help-paint.cpp, keys and the mouse in help-input.cpp, the dialogs in help-dialogs.cpp.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <unistd.h>

#include "kw-text/controls/control-util.h"
#include "kw-text/controls/framed-control.h"
#include "kw-text/controls/scrollbar.h"
#include "kw-text/core/frames/frames.h"
#include "kw-text/core/menus/menus.h"
#include "kw-text/core/painting/painting.h"
#include "kw-text/core/queue/queue.h"
#include "kw-text/core/resources/resource.h"
#include "kw-text/core/windows/wnd.h"
#include "kw-text/dialogs/help-internal.h"
#include "kw-text/dialogs/msgbox.h"

namespace {

// Runs the help window: WinHelpWndProc routes messages to the functions here, which share one
// HelpState held in the window's QWP_HLSTATE pointer. A request goes through HlDisplay, which
// saves the current topic with HlPush, opens a file with HlOpenFile if one is named, looks up the
// context and gives HlShowTopic a topic number. From there HlRelayout, HlScrollTo and HlUpdateBars
// bring layout, position and scroll bars into line. The window can be destroyed during a message
// box or a message to the desktop, so the state may be touched after one only once WinIsWindow has
// confirmed the window.
HWND hwndHelpControl = nullptr;

constexpr size_t kNameMax = 79;

// A dot counts only after the last slash: "docs.v2/guide" has no extension and HlOpenFile will add
// ".hlp", while "docs/guide.hlp" stays as it is.
bool HasExtension(const std::string &sz)
{
    const size_t iSlash = sz.rfind('/');
    const size_t iDot = sz.rfind('.');
    return iDot != std::string::npos && (iSlash == std::string::npos || iDot > iSlash) && iDot + 1 < sz.size() + 1;
}

// R_OK asks for read permission as well as presence, so an unreadable file is treated like a
// missing one.
bool FileExists(const std::string &sz) { return !sz.empty() && access(sz.c_str(), R_OK) == 0; }

// The menu items follow the file, the topic and the history.
void UpdateMenu(HWND hwnd)
{
    const HWND hwndParent = WinQueryWindow(hwnd, QW_PARENT);
    const HWND hwndMenu = hwndParent ? WinWindowFromID(hwndParent, FID_MENU) : nullptr;
    if (!hwndMenu)
        return;
    const HelpState &st = *HlGet(hwnd);
    const bool fTopics = st.pfile && st.pfile->TopicCount() > 0;
    const bool fHistory = st.pfile && !st.history.empty();
    // Element i sets menu item HCMD_CONTENTS + i, so the order here must match the run of command
    // ids. With five topics, topic 4 disables the last item because 4 + 1 is not below 5. With no
    // topic shown iTopic is -1, which disables the item before it.
    const bool afEnable[6] = {fTopics,
                              fTopics,
                              fHistory,
                              fHistory,
                              fTopics && st.iTopic > 0,
                              fTopics && st.iTopic + 1 < st.pfile->TopicCount()};
    for (uint16_t i = 0; i < 6; ++i)
        WinSendMsg(hwndMenu, MM_SETITEMATTR, MPFROM2SHORT(HCMD_CONTENTS + i, TRUE),
                   MPFROM2SHORT(MIA_DISABLED, afEnable[i] ? 0 : MIA_DISABLED));
}

std::string TopicTitle(const HelpState &st) { return st.HasTopic() ? HelpBodyTitle(st.abBody) : std::string(); }

void UpdateTitle(HWND hwnd)
{
    // The title belongs to the parent, so it is written only when the control is the client of a
    // frame; under another id the parent's text is left alone.
    if (WinQueryWindowUShort(hwnd, QWS_ID) != FID_CLIENT)
        return;
    const HelpState &st = *HlGet(hwnd);
    const uint16_t fs = st.pfile ? st.pfile->Flags() : 0;
    const std::string szFile = st.pfile ? st.pfile->Title() : std::string();
    const std::string szTopic = TopicTitle(st);
    const bool fFile = (fs & HLF_FILETITLE) && !szFile.empty();
    const bool fTopic = (fs & HLF_TOPICTITLE) && !szTopic.empty();
    char sz[260];
    // Both names at their 120-byte limit make 246 characters with the spaces and " in ", which
    // fits sz together with the terminator.
    if (fFile && fTopic)
        std::snprintf(sz, sizeof sz, " %.120s in %.120s ", szTopic.c_str(), szFile.c_str());
    else if (fFile || fTopic)
        std::snprintf(sz, sizeof sz, " %.120s ", fFile ? szFile.c_str() : szTopic.c_str());
    else
        std::snprintf(sz, sizeof sz, " Help ");
    WinSetWindowText(WinQueryWindow(hwnd, QW_PARENT), sz);
}

MRESULT SetColors(HWND hwnd, MPARAM mp1, MPARAM mp2)
{
    static constexpr CtlDefaultColor kDefaults[HLC_COUNT] = {{21}, {24}, {25}, {26}, {27}, {22}, {30}, {22}};
    if (!CtlLoadColors(hwnd, mp1, mp2, CSC_HELP, QWS_HLCOLORS, kDefaults))
        return FALSE;
    // The bars are windows of their own and must be sent the message as well. A style bit alone is
    // not enough, because HlBar returns null while a bar does not exist.
    const uint32_t fl = CtlStyle(hwnd);
    for (const bool fVert : {true, false})
        if (fl & (fVert ? HLS_VSCROLL : HLS_HSCROLL))
            if (HWND hwndBar = HlBar(hwnd, fVert))
                WinSendMsg(hwndBar, WM_SETCOLORS, MPFROM2SHORT(SHORT1FROMMP(mp1), CSC_SCROLLBAR), 0);
    if (SHORT1FROMMP(mp1))
        WinInvalidateWindow(hwnd, FALSE);
    return TRUE;
}

void Layout(HWND hwnd)
{
    HelpState &st = *HlGet(hwnd);
    const uint32_t fl = CtlStyle(hwnd);
    // When no room is left inside the border and bars, the right and bottom edges lie before the
    // left and top ones, marking an empty text area. The area has to be settled before the bars
    // are placed along it and the text is laid out to its width.
    if (!CtlInnerArea(hwnd, (fl & HLS_BORDER) != 0, (fl & HLS_VSCROLL) != 0, (fl & HLS_HSCROLL) != 0, &st.rclText))
        st.rclText = RECTL{0, 0, -1, -1};
    CtlPlaceBars(hwnd, (fl & HLS_VSCROLL) ? HlBar(hwnd, true) : nullptr,
                 (fl & HLS_HSCROLL) ? HlBar(hwnd, false) : nullptr, st.rclText);
    HlRelayout(hwnd);
}

MRESULT Scroll(HWND hwnd, bool fVert, MPARAM mp2)
{
    HelpState &st = *HlGet(hwnd);
    const uint16_t usCmd = SHORT2FROMMP(mp2);
    const auto sPos = static_cast<int16_t>(SHORT1FROMMP(mp2));
    const bool fTrack = (CtlStyle(hwnd) & (fVert ? HLS_VTRACK : HLS_HTRACK)) != 0;
    // A page is one less than what is visible, so one line or column stays in view: 20 rows move
    // by 19. The lower bound of 1 keeps paging moving in a very small window.
    const int cPage = fVert ? std::max(st.Rows() - 1, 1) : std::max(st.Columns() - 1, 1);
    int n = fVert ? st.iTop : st.xLeft;
    switch (usCmd) {
    case SB_LINEUP:
        --n;
        break;
    case SB_LINEDOWN:
        ++n;
        break;
    case SB_PAGEUP:
        n -= cPage;
        break;
    case SB_PAGEDOWN:
        n += cPage;
        break;
    case SB_SLIDERTRACK:
        // Without the tracking style the text stays still during the drag and moves when
        // SB_SLIDERPOSITION reports the final place.
        if (!fTrack)
            return 0;
        n = sPos;
        break;
    case SB_SLIDERPOSITION:
        n = sPos;
        break;
    default:
        return 0;
    }
    // The target may lie outside the text, such as -1 after a line up at the top; HlScrollTo
    // clamps it.
    if (fVert)
        HlScrollTo(hwnd, n, st.xLeft);
    else
        HlScrollTo(hwnd, st.iTop, n);
    return 0;
}

MRESULT Create(HWND hwnd, MPARAM mp2)
{
    auto *pst = new (std::nothrow) HelpState;
    if (!pst)
        return 1;
    // The state must be attached before the messages below are sent, because WinHelpWndProc hands
    // everything but WM_CREATE to the default procedure while the pointer is null.
    WinSetWindowPtr(hwnd, QWP_HLSTATE, pst);
    const auto *pcs = PVOIDFROMMP<const CREATESTRUCT>(mp2);
    HELPCTLDATA hcd;
    if (pcs && pcs->pCtlData) {
        const auto *p = static_cast<const HELPCTLDATA *>(pcs->pCtlData);
        // Copies as many bytes as the caller's cb declares, at least cb itself and at most the
        // whole structure. A shorter structure therefore leaves the later fields of hcd as they
        // started, and a longer one cannot overrun it.
        std::memcpy(&hcd, p, std::min<size_t>(sizeof hcd, std::max<size_t>(p->cb, sizeof(uint16_t))));
    }
    WinSendMsg(hwnd, WM_SETCOLORS, MPFROM2SHORT(FALSE, CSC_HELP), 0);
    const uint32_t fl = CtlStyle(hwnd);
    if (!CtlCreateBars(hwnd, fl & HLS_VSCROLL, fl & HLS_HSCROLL, QWP_HLVSCROLL, QWP_HLHSCROLL))
        return 1;
    if (hcd.pszResFile)
        pst->szResFile = hcd.pszResFile;
    if (pcs && pcs->pszText)
        pst->szTitle = pcs->pszText;
    if (fl & HLS_ALWAYSSEL)
        pst->fs |= HLF_SHOWSEL;
    hwndHelpControl = hwnd;
    UpdateTitle(hwnd);
    UpdateMenu(hwnd);
    // The result is ignored: the control is created even if the first file or topic cannot be
    // shown.
    WinSendMsg(hwnd, WM_HELPDISPLAY, MPFROMP(hcd.pszContext), MPFROMP(hcd.pszHelpFile));
    return 0;
}

void SetTitle(HWND hwnd, const char *pszText)
{
    HlGet(hwnd)->szTitle = pszText ? pszText : "";
    WinInvalidateWindow(hwnd, FALSE);
}

void Destroy(HWND hwnd, HelpState *pst)
{
    WinStopTimer(hwnd, TID_AUTOREPEAT);
    // The pointer is cleared before the delete so that a message arriving later finds no state and
    // goes to the default procedure.
    WinSetWindowPtr(hwnd, QWP_HLSTATE, nullptr);
    delete pst;
    // A newer help control may have taken over the variable, and its handle must survive the end
    // of this one.
    if (hwndHelpControl == hwnd)
        hwndHelpControl = nullptr;
}

}  // namespace

HelpState *HlGet(HWND hwnd) { return static_cast<HelpState *>(WinQueryWindowPtr(hwnd, QWP_HLSTATE)); }

HWND HlBar(HWND hwnd, bool fVert)
{
    HWND hwndBar = static_cast<HWND>(WinQueryWindowPtr(hwnd, fVert ? QWP_HLVSCROLL : QWP_HLHSCROLL));
    return hwndBar && WinIsWindow(hwndBar) ? hwndBar : nullptr;
}

HWND WinQueryHelpControl() { return hwndHelpControl && WinIsWindow(hwndHelpControl) ? hwndHelpControl : nullptr; }

// Shows a modal box and counts it in cBoxes while it is up; WM_CLOSE, WM_HELP and WM_HELPQUERY
// consult that count. The box runs its own message loop, so the window and its state are looked up
// afresh before the count goes down.
void HlError(HWND hwnd, const char *pszText, const std::string &szName)
{
    std::string sz = std::string(pszText) + "\n\n" + EscapedHostName(szName);
    HelpState *pst = HlGet(hwnd);
    if (pst)
        ++pst->cBoxes;
    const HWND hwndDesktop = WinQueryDesktopWindow();
    WinMessageBox(hwndDesktop, hwndDesktop, sz.c_str(), nullptr, 0, MB_OK | MB_MOVEABLE);
    if (WinIsWindow(hwnd) && (pst = HlGet(hwnd)) != nullptr)
        --pst->cBoxes;
}

void HlRelayout(HWND hwnd)
{
    HelpState &st = *HlGet(hwnd);
    const int cx = std::max(st.Columns(), 0);
    // The topic is laid out again only for a new width; HlShowTopic sets cxLaid to -1 to force it,
    // since cx is never negative. The selection is dropped along with the old layout.
    if (st.HasTopic() && cx != st.cxLaid) {
        st.lay = HelpLayOut(st.abBody, cx);
        st.cxLaid = cx;
        st.fSel = false;
    }
    // A new layout can be shorter or narrower, so the old position is clamped again. HlScrollTo
    // returns early when the position stays the same, which is why the bars and the window are
    // refreshed here in any case.
    HlScrollTo(hwnd, st.iTop, st.xLeft);
    HlUpdateBars(hwnd);
    WinInvalidateWindow(hwnd, FALSE);
}

void HlUpdateBars(HWND hwnd)
{
    const HelpState &st = *HlGet(hwnd);
    const uint32_t fl = CtlStyle(hwnd);
    if (HWND hwndBar = HlBar(hwnd, true)) {
        // The range ends at the last top line that still fills the window: 100 lines in 20 rows
        // give 0 to 80. Values are capped at 0x7FFF because they travel in 16-bit halves and
        // Scroll reads the position back as a signed one.
        const int cMax = std::max<int32_t>(st.Lines() - st.Rows(), 0);
        WinSendMsg(hwndBar, SBM_SETSCROLLBAR, static_cast<uint16_t>(std::min(st.iTop, 0x7FFF)),
                   MPFROM2SHORT(0, static_cast<uint16_t>(std::min(cMax, 0x7FFF))));
        if (fl & HLS_VTHUMB)
            WinSendMsg(
                hwndBar, SBM_SETTHUMBSIZE,
                MPFROM2SHORT(static_cast<uint16_t>(st.Rows()), static_cast<uint16_t>(std::min(st.Lines(), 0x7FFF))), 0);
    }
    if (HWND hwndBar = HlBar(hwnd, false)) {
        const int cMax = std::max(st.lay.cxWidest - st.Columns(), 0);
        WinSendMsg(hwndBar, SBM_SETSCROLLBAR, static_cast<uint16_t>(st.xLeft),
                   MPFROM2SHORT(0, static_cast<uint16_t>(std::min(cMax, 0x7FFF))));
        if (fl & HLS_HTHUMB)
            WinSendMsg(hwndBar, SBM_SETTHUMBSIZE,
                       MPFROM2SHORT(static_cast<uint16_t>(st.Columns()), static_cast<uint16_t>(st.lay.cxWidest)), 0);
    }
}

void HlScrollTo(HWND hwnd, int32_t iTop, int xLeft)
{
    HelpState &st = *HlGet(hwnd);
    iTop = std::clamp<int32_t>(iTop, 0, std::max<int32_t>(st.Lines() - st.Rows(), 0));
    xLeft = std::clamp(xLeft, 0, std::max(st.lay.cxWidest - st.Columns(), 0));
    if (iTop == st.iTop && xLeft == st.xLeft)
        return;
    st.iTop = iTop;
    st.xLeft = xLeft;
    HlUpdateBars(hwnd);
    WinInvalidateWindow(hwnd, FALSE);
}

bool HlOpenFile(HWND hwnd, const char *pszName)
{
    std::string szName = std::string(pszName).substr(0, kNameMax);
    if (!HasExtension(szName))
        szName += ".hlp";
    // A bare name in a link means a file beside the current one, where help files are
    // installed together, before one in the working folder.
    if (const HelpState &st = *HlGet(hwnd); szName.find('/') == std::string::npos && st.pfile) {
        // With "/help/a.hlp" open, a link to "b" has become "b.hlp" and is tried as "/help/b.hlp"
        // first; if that cannot be read, the bare name stands.
        const size_t iSlash = st.szFile.rfind('/');
        const std::string szBeside = iSlash == std::string::npos ? szName : st.szFile.substr(0, iSlash + 1) + szName;
        if (FileExists(szBeside))
            szName = szBeside;
    }
    // Each round offers the unreadable name to the desktop, which may write another into the
    // buffer. A nonzero answer has the new name tried exactly as written, with no extension added
    // and no look beside the current file; zero reports the error and gives up.
    for (;;) {
        if (FileExists(szName))
            break;
        char achName[kNameMax + 1] = {};
        // The buffer is zeroed and one byte longer than the copy, so the name stays terminated
        // even when cut at kNameMax.
        std::strncpy(achName, szName.c_str(), kNameMax);
        if (!WinSendMsg(WinQueryDesktopWindow(), WM_HELPERROR, MPFROMP(achName), kNameMax)) {
            HlError(hwnd, "Invalid help file name:", szName);
            return false;
        }
        szName = achName;
        if (!WinIsWindow(hwnd))
            return false;
    }
    HelpState &st = *HlGet(hwnd);
    // Each name is kept once, and history entries refer to it by index, so entries must not be
    // removed or reordered while the history lives.
    if (std::find(st.aszFiles.begin(), st.aszFiles.end(), szName) == st.aszFiles.end()) {
        try {
            st.aszFiles.push_back(szName);
        } catch (const std::bad_alloc &) {
            HlError(hwnd, "Not enough memory for file:", szName);
            return false;
        }
    }
    HelpError err = HelpError::None;
    // The new file is opened into a local first; if that fails, the file and topic already on
    // display remain untouched.
    std::unique_ptr<HelpFile> pfile = HelpFile::Open(szName, err);
    if (!pfile) {
        HlError(hwnd, HelpErrorText(err), szName);
        return false;
    }
    HelpState &st2 = *HlGet(hwnd);
    st2.pfile = std::move(pfile);
    st2.szFile = szName;
    // The new file has no topic yet, so everything derived from the old one is reset and the
    // caller has to follow with HlShowTopic.
    st2.iTopic = -1;
    st2.abBody.clear();
    st2.lay = {};
    st2.cxLaid = -1;
    st2.fSel = false;
    return true;
}

bool HlShowTopic(HWND hwnd, int32_t iTopic)
{
    HelpState &st = *HlGet(hwnd);
    if (!st.pfile) {
        UpdateTitle(hwnd);
        return false;
    }
    // The body is read into a local, so a bad topic number or a failed read leaves the current
    // topic in place.
    std::vector<uint8_t> abBody;
    const HelpError err = iTopic < 0 ? HelpError::BadTopic : st.pfile->ReadTopic(static_cast<unsigned>(iTopic), abBody);
    if (err != HelpError::None) {
        HlError(hwnd, HelpErrorText(err), st.szFile);
        return false;
    }
    HelpState &st2 = *HlGet(hwnd);
    st2.abBody = std::move(abBody);
    st2.iTopic = iTopic;
    st2.cxLaid = -1;
    st2.iTop = 0;
    st2.xLeft = 0;
    st2.fSel = false;
    HlRelayout(hwnd);
    UpdateTitle(hwnd);
    // Copies of both titles keep the pointers in the message valid even if its receiver switches
    // topics or destroys the window, which is why the window is tested before the menu is updated.
    const std::string szTopic = TopicTitle(st2);
    const std::string szFile = st2.pfile->Title();
    WinSendMsg(WinQueryDesktopWindow(), WM_HELPACTIVATE, MPFROMP(szTopic.c_str()), MPFROMP(szFile.c_str()));
    if (WinIsWindow(hwnd))
        UpdateMenu(hwnd);
    return true;
}

void HlPush(HWND hwnd)
{
    HelpState &st = *HlGet(hwnd);
    // A topic whose header is not shorter than its body has no title to keep.
    if (!st.HasTopic() || st.abBody.empty() || st.abBody[0] >= st.abBody.size())
        return;
    const auto it = std::find(st.aszFiles.begin(), st.aszFiles.end(), st.szFile);
    const auto iFile = static_cast<size_t>(it - st.aszFiles.begin());
    // Asking twice from the same topic would otherwise make a step back that goes nowhere.
    if (!st.history.empty() && st.history.back().iFile == iFile && st.history.back().iTopic == st.iTopic)
        return;
    try {
        st.history.push_back({iFile, static_cast<uint16_t>(st.iTopic), TopicTitle(st)});
    } catch (const std::bad_alloc &) {
    }
}

// Takes the latest entry off the history and shows it, without saving the topic being left, so
// repeated steps keep going further back. If the entry's file cannot be opened, the entry is still
// gone and the menu has to follow.
void HlBack(HWND hwnd)
{
    HelpState &st = *HlGet(hwnd);
    if (st.history.empty())
        return;
    const HelpHistoryEntry entry = st.history.back();
    st.history.pop_back();
    const std::string szFile = entry.iFile < st.aszFiles.size() ? st.aszFiles[entry.iFile] : std::string();
    if (szFile != st.szFile && (szFile.empty() || !HlOpenFile(hwnd, szFile.c_str()))) {
        UpdateMenu(hwnd);
        return;
    }
    // If the remembered topic can no longer be shown, the file's first topic takes its place.
    if (!HlShowTopic(hwnd, entry.iTopic) && WinIsWindow(hwnd))
        HlShowTopic(hwnd, 0);
}

bool HlDisplay(HWND hwnd, const char *pszContext, const char *pszFile)
{
    // This must come before HlOpenFile, which resets the topic and the file name that the history
    // entry is made from.
    HlPush(hwnd);
    if (pszFile && *pszFile && !HlOpenFile(hwnd, pszFile))
        return false;
    HelpState &st = *HlGet(hwnd);
    if (!st.pfile)
        return false;
    uint16_t iTopic = 0;
    const std::string szContext = pszContext ? pszContext : "";
    switch (st.pfile->FindContext(szContext, iTopic)) {
    case HelpFile::Lookup::Found:
        return HlShowTopic(hwnd, iTopic);
    case HelpFile::Lookup::ReadError:
        HlError(hwnd, HelpErrorText(HelpError::CantRead), st.szFile);
        return WinIsWindow(hwnd) && HlShowTopic(hwnd, 0);
    case HelpFile::Lookup::NotFound:
        break;
    }
    char sz[160];
    std::snprintf(sz, sizeof sz, "Can't locate context string:\n\n\"%.80s\"\n\nin help file:", szContext.c_str());
    HlError(hwnd, sz, st.szFile);
    if (!WinIsWindow(hwnd))
        return false;
    HelpState &st2 = *HlGet(hwnd);
    // A newly opened file has iTopic -1 and would leave the window blank, so its first topic is
    // shown. A later topic stays on display, and the menu is updated because HlPush may have added
    // to the history.
    if (st2.iTopic <= 0)
        return HlShowTopic(hwnd, 0);
    UpdateMenu(hwnd);
    return false;
}

void HlCommand(HWND hwnd, uint16_t usCmd, uint16_t usSource)
{
    // The desktop sees the command first, and a nonzero answer means that nothing more is done
    // here.
    if (WinSendMsg(WinQueryDesktopWindow(), WM_HELPNOTIFY, MPFROMHWND(hwnd), MPFROM2SHORT(usCmd, usSource)))
        return;
    if (!WinIsWindow(hwnd))
        return;
    HelpState &st = *HlGet(hwnd);
    if (!st.pfile || st.pfile->TopicCount() == 0)
        return;
    const int32_t cTopics = st.pfile->TopicCount();
    // The targets are already limited by the callers, so at either end the target equals the
    // current topic and nothing is pushed: in a file of five, next from topic 4 gives min(5, 4) =
    // 4.
    auto moveTo = [&](int32_t iTarget) {
        if (iTarget == st.iTopic)
            return;
        HlPush(hwnd);
        HlShowTopic(hwnd, iTarget);
    };
    switch (usCmd) {
    case HCMD_CONTENTS:
        moveTo(0);
        break;
    case HCMD_TOPICLIST:
        HlTopicList(hwnd);
        break;
    case HCMD_HISTORY:
        HlHistoryDialog(hwnd);
        break;
    case HCMD_BACK:
        HlBack(hwnd);
        break;
    case HCMD_PREVTOPIC:
        moveTo(std::max(st.iTopic - 1, 0));
        break;
    case HCMD_NEXTTOPIC:
        moveTo(std::min(st.iTopic + 1, cTopics - 1));
        break;
    }
}

MRESULT WinHelpWndProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    if (msg == WM_CREATE)
        return Create(hwnd, mp2);
    HelpState *pst = HlGet(hwnd);
    if (!pst)
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    if (const auto mr =
            CtlTitleMessage(hwnd, msg, mp1, pst->szTitle.c_str(), static_cast<uint16_t>(pst->szTitle.size()), SetTitle))
        return *mr;
    switch (msg) {
    case WM_DESTROY:
        Destroy(hwnd, pst);
        return 0;
    case WM_SIZE:
        Layout(hwnd);
        return 0;
    case WM_HITTEST:
        return WinIsWindowEnabled(hwnd) ? HT_NORMAL : HT_TRANSPARENT;
    case WM_PAINT:
        // The cells painted are composed onto the screen.
        HlPaint(hwnd, PVOIDFROMMP<PS>(mp1));
        if (WinIsWindow(hwnd))
            WinInvalidateRect(hwnd, nullptr, FALSE);
        return TRUE;
    case WM_SETFOCUS:
        pst->fs = static_cast<uint16_t>(SHORT1FROMMP(mp2) ? pst->fs | HLF_FOCUS : pst->fs & ~HLF_FOCUS);
        // Losing the focus ends a drag and its repeat timer, as the button may be released
        // elsewhere.
        if (!SHORT1FROMMP(mp2))
            CtlEndDrag(hwnd, TID_AUTOREPEAT);
        return TRUE;
    case WM_SETSELECTION:
        // HLS_ALWAYSSEL keeps the selection visible even when the message asks to hide it.
        pst->fs = static_cast<uint16_t>((pst->fs & ~HLF_SHOWSEL) |
                                        ((SHORT1FROMMP(mp1) || (CtlStyle(hwnd) & HLS_ALWAYSSEL)) ? HLF_SHOWSEL : 0));
        WinInvalidateWindow(hwnd, FALSE);
        return TRUE;
    case WM_SETCOLORS:
        return SetColors(hwnd, mp1, mp2);
    case WM_QUERYCOLORS:
        if (CtlAnswerBarColors(mp1, mp2, CtlColor(hwnd, QWS_HLCOLORS, HLC_BORDER),
                               CtlColor(hwnd, QWS_HLCOLORS, HLC_DISABLED)))
            return TRUE;
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    case WM_VSCROLL:
    case WM_HSCROLL:
        return Scroll(hwnd, msg == WM_VSCROLL, mp2);
    case WM_TIMER:
        if (SHORT1FROMMP(mp1) == TID_AUTOREPEAT)
            return HlTimer(hwnd);
        break;
    case WM_QUERYDLGCODE:
        return DLGC_HELP;
    case WM_MOUSEMOVE:
        return HlMouseMove(hwnd, PointFromMP(mp1));
    case WM_BUTTON1DOWN:
        return HlButtonDown(hwnd, PointFromMP(mp1));
    case WM_BUTTON1DBLCLK:
        return HlButtonDblClk(hwnd, PointFromMP(mp1));
    case WM_BUTTON1UP:
        return HlButtonUp(hwnd);
    case WM_CHAR:
        return HlChar(hwnd, mp1, mp2);
    case WM_HELPDISPLAY:
        return HlDisplay(hwnd, PVOIDFROMMP<const char>(mp1), PVOIDFROMMP<const char>(mp2)) ? 1 : 0;
    case HLM_COPY:
        if (!pst->fSel)
            return FALSE;
        HlCopy(hwnd);
        return TRUE;
    case HLM_QUERYSELECTED:
        return pst->fSel ? TRUE : FALSE;
    case WM_HELPQUERY:
        return static_cast<MRESULT>(pst->cBoxes);
    case WM_COMMAND:
        HlCommand(hwnd, SHORT1FROMMP(mp1), SHORT1FROMMP(mp2));
        return 0;
    case WM_HELP:
        if (pst->cBoxes)
            return 1;
        break;
    case WM_CLOSE:
        // While a box is up, HlError still has to return to this window, so closing is refused
        // with an alarm. Otherwise a client takes its whole frame down with it, and a control
        // under another id stays.
        if (pst->cBoxes) {
            WinAlarm(WA_ERROR);
            return 0;
        }
        if (WinQueryWindowUShort(hwnd, QWS_ID) == FID_CLIENT)
            WinDestroyWindow(WinQueryWindow(hwnd, QW_PARENT));
        return 1;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

void WinProvideHelpClass() { WinProvideToolkitClass("#HELP", WinHelpWndProc, kHelpWindowData); }
