// The help control's keys and mouse: scrolling, moving between links and following
// them, selecting with the mouse, and Copy.
#include <algorithm>
#include <cstdlib>

#include "kw-text/controls/control-util.h"
#include "kw-text/core/frames/frames.h"
#include "kw-text/core/input/input.h"
#include "kw-text/core/painting/painting.h"
#include "kw-text/core/queue/queue.h"
#include "kw-text/dialogs/help-internal.h"
#include "kw-text/support/le-bytes.h"

namespace {

// The source a key's command carries.
constexpr uint16_t kSourceKey = 0;

void Beep() { WinAlarm(WA_ERROR); }

// No field records the current link: a link is current when the selection's two ends equal its
// first and last cells exactly. A mouse selection that happens to cover just those cells therefore
// counts as well.
const HelpLink *CurrentLink(const HelpState &st)
{
    if (!st.fSel)
        return nullptr;
    for (const HelpLink &link : st.lay.links)
        if (st.selStart == HelpPos{link.iLineFirst, link.xFirst} && st.selEnd == HelpPos{link.iLineLast, link.xLast})
            return &link;
    return nullptr;
}

void SelectLink(HWND hwnd, const HelpLink &link)
{
    HelpState &st = *HlGet(hwnd);
    st.fSel = true;
    // The anchor moves along with the selection, because HlButtonDblClk and ExtendTo measure from
    // it.
    st.selAnchor = st.selStart = {link.iLineFirst, link.xFirst};
    st.selEnd = {link.iLineLast, link.xLast};
    int32_t iTop = st.iTop;
    if (link.iLineFirst < iTop)
        iTop = link.iLineFirst;
    else if (link.iLineLast >= iTop + st.Rows())
        iTop = link.iLineLast - st.Rows() + 1;
    int xLeft = st.xLeft;
    if (link.xFirst < xLeft)
        xLeft = link.xFirst;
    else if (link.xLast >= xLeft + st.Columns())
        xLeft = link.xLast - st.Columns() + 1;
    HlScrollTo(hwnd, iTop, xLeft);
    WinInvalidateWindow(hwnd, FALSE);
}

// The next (or previous) link on the screen after the current one, wrapping.
void StepLink(HWND hwnd, bool fForward)
{
    const HelpState &st = *HlGet(hwnd);
    const std::vector<const HelpLink *> links = HlVisibleLinks(st);
    if (links.empty()) {
        Beep();
        return;
    }
    // The current link may be null or scrolled out of view; find then returns the end, and
    // stepping starts from the first visible link going forward or the last going back.
    const HelpLink *pcur = CurrentLink(st);
    const auto it = std::find(links.begin(), links.end(), pcur);
    // Going back adds the size before subtracting 1, so the unsigned index can't drop below zero:
    // from link 0 of 3, (0 + 3 - 1) % 3 = 2.
    size_t i = 0;
    if (it == links.end())
        i = fForward ? 0 : links.size() - 1;
    else if (fForward)
        i = static_cast<size_t>(it - links.begin() + 1) % links.size();
    else
        i = (static_cast<size_t>(it - links.begin()) + links.size() - 1) % links.size();
    SelectLink(hwnd, *links[i]);
}

const HelpLink *LinkAt(const HelpState &st, HelpPos pos)
{
    for (const HelpLink &link : st.lay.links)
        if (!(pos < HelpPos{link.iLineFirst, link.xFirst}) && !(HelpPos{link.iLineLast, link.xLast} < pos))
            return &link;
    return nullptr;
}

HelpPos PosAt(const HelpState &st, POINTL ptl)
{
    const int x = std::clamp<int>(ptl.x, st.rclText.xLeft, st.rclText.xRight) - st.rclText.xLeft;
    const int y = std::clamp<int>(ptl.y, st.rclText.yTop, st.rclText.yBottom) - st.rclText.yTop;
    return {st.iTop + y, st.xLeft + x};
}

void ExtendTo(HWND hwnd, HelpPos pos)
{
    HelpState &st = *HlGet(hwnd);
    st.fSel = true;
    st.selStart = std::min(st.selAnchor, pos);
    st.selEnd = std::max(st.selAnchor, pos);
    WinInvalidateWindow(hwnd, FALSE);
}

void Scroll(HWND hwnd, int dy, int dx)
{
    const HelpState &st = *HlGet(hwnd);
    HlScrollTo(hwnd, st.iTop + dy, st.xLeft + dx);
}

// False means there was no current link, and Key then beeps. A link whose target is bad still
// gives true, since HlFollow beeps for it itself.
bool FollowCurrent(HWND hwnd)
{
    const HelpLink *plink = CurrentLink(*HlGet(hwnd));
    if (!plink)
        return false;
    HlFollow(hwnd, plink->offRun);
    return true;
}

// Returns whether the key was used; on false HlChar hands the key to the default procedure.
bool Key(HWND hwnd, uint16_t vk, bool fCtrl, bool fShift)
{
    const HelpState &st = *HlGet(hwnd);
    const uint32_t fl = CtlStyle(hwnd);
    // At least 1, so that paging still moves when the text rectangle has no rows.
    const int cPage = std::max(st.Rows(), 1);
    switch (vk) {
    case VK_ESC:
        // With HLS_DLGTAB, Esc is left to the default handling unless this control is a frame's
        // client window, which closes itself.
        if ((fl & HLS_DLGTAB) && WinQueryWindowUShort(hwnd, QWS_ID) != FID_CLIENT)
            return false;
        // The close may destroy the window before the send returns, so st must not be used after
        // it.
        WinSendMsg(hwnd, WM_CLOSE, 0, 0);
        return true;
    case VK_TAB:
    case VK_BACKTAB:
        if (fl & HLS_DLGTAB)
            return false;
        // Tab goes forward; Shift+Tab and the separate back-tab key both go back.
        StepLink(hwnd, vk == VK_TAB && !fShift);
        return true;
    case VK_ENTER:
    case VK_NEWLINE:
    case VK_SPACE:
        if (!FollowCurrent(hwnd))
            Beep();
        return true;
    case VK_BACKSPACE:
        HlCommand(hwnd, HCMD_BACK, kSourceKey);
        return true;
    case VK_UP:
    case VK_DOWN:
        if (fCtrl)
            HlCommand(hwnd, vk == VK_UP ? HCMD_PREVTOPIC : HCMD_NEXTTOPIC, kSourceKey);
        else
            Scroll(hwnd, vk == VK_UP ? -1 : 1, 0);
        return true;
    case VK_LEFT:
    case VK_RIGHT:
        // This steps through links even with HLS_DLGTAB, where Tab is given up.
        if (fCtrl)
            StepLink(hwnd, vk == VK_RIGHT);
        else
            Scroll(hwnd, 0, vk == VK_LEFT ? -1 : 1);
        return true;
    case VK_PAGEUP:
    case VK_PAGEDOWN:
        if (fCtrl)
            HlCommand(hwnd, vk == VK_PAGEUP ? HCMD_PREVTOPIC : HCMD_NEXTTOPIC, kSourceKey);
        else
            Scroll(hwnd, vk == VK_PAGEUP ? -cPage : cPage, 0);
        return true;
    case VK_HOME:
        if (fCtrl)
            HlCommand(hwnd, HCMD_CONTENTS, kSourceKey);
        else
            HlScrollTo(hwnd, 0, 0);
        return true;
    case VK_END:
        if (fCtrl)
            return false;
        // Lines() is one more than the last line's index; settling the final top line is left to
        // HlScrollTo.
        HlScrollTo(hwnd, st.Lines(), 0);
        return true;
    case VK_INSERT:
        if (!fCtrl)
            return false;
        HlCopy(hwnd);
        return true;
    }
    return false;
}

}  // namespace

std::vector<const HelpLink *> HlVisibleLinks(const HelpState &st)
{
    std::vector<const HelpLink *> links;
    for (const HelpLink &link : st.lay.links)
        if (link.iLineFirst >= st.iTop && link.iLineLast < st.iTop + st.Rows() && link.xLast >= st.xLeft &&
            link.xFirst < st.xLeft + st.Columns())
            links.push_back(&link);
    return links;
}

// A run is a flag byte, a length byte and that many bytes of text; the link's target is the run
// right after it. With offRun 100 and a length of 5, the target starts at 100 + 2 + 5 = 107.
void HlFollow(HWND hwnd, uint32_t offRun)
{
    const HelpState &st = *HlGet(hwnd);
    const std::span<const uint8_t> ab = st.abBody;
    if (!FitsIn(ab, offRun, 2)) {
        Beep();
        return;
    }
    const size_t offTarget = offRun + 2 + ab[offRun + 1];
    // The order matters: the target's two header bytes must be known to fit before its flags and
    // length are read. A target that is not hidden, is empty or runs past the body gets a beep.
    if (!FitsIn(ab, offTarget, 2) || !(ab[offTarget] & HRF_HIDDEN) || ab[offTarget + 1] == 0 ||
        !FitsIn(ab, offTarget + 2, ab[offTarget + 1])) {
        Beep();
        return;
    }
    const uint8_t fsTarget = ab[offTarget];
    const size_t cch = ab[offTarget + 1];
    // A text target names a context, with an optional file before the first '!': "a.hlp!intro"
    // gives file "a.hlp" and context "intro", while "intro" alone gives an empty file name. The
    // strings are copies, so they hold even if the display replaces abBody, and the send returns
    // before they are destroyed.
    if (fsTarget & HRF_TEXTLINK) {
        const std::string sz(reinterpret_cast<const char *>(ab.data() + offTarget + 2), cch);
        const size_t iBang = sz.find('!');
        const std::string szFile = iBang == std::string::npos ? std::string() : sz.substr(0, iBang);
        const std::string szContext = iBang == std::string::npos ? sz : sz.substr(iBang + 1);
        WinSendMsg(hwnd, WM_HELPDISPLAY, MPFROMP(szContext.c_str()), MPFROMP(szFile.c_str()));
        return;
    }
    if (cch < 2) {
        Beep();
        return;
    }
    // The topic number is stored low byte first: bytes 34 12 (hex) give 0x1234.
    const uint16_t iTopic = LoadU16(ab, offTarget + 2);
    // The push comes first, while the state still describes the topic being left.
    HlPush(hwnd);
    HlShowTopic(hwnd, iTopic);
}

void HlCopy(HWND hwnd)
{
    const HelpState &st = *HlGet(hwnd);
    if (!st.fSel) {
        Beep();
        return;
    }
    const std::string sz =
        HelpLinesText(st.abBody, st.lay, st.selStart.iLine, st.selStart.x, st.selEnd.iLine, st.selEnd.x);
    // The buffer is made before the clipboard is opened, so a failed allocation leaves the old
    // contents alone. It belongs to this function until WinSetClipbrdData takes it with
    // CFI_CLIPBRDFREE; hence the free when opening fails and none afterwards.
    char *psz = WinAllocClipbrdText(sz.data(), sz.size());
    if (!psz)
        return;
    if (!WinOpenClipbrd()) {
        std::free(psz);
        return;
    }
    WinEmptyClipbrd();
    WinSetClipbrdData(psz, CF_TEXT, CFI_CLIPBRDFREE);
    WinCloseClipbrd();
}

MRESULT HlChar(HWND hwnd, MPARAM mp1, MPARAM mp2)
{
    const uint16_t fs = KeyFlagsFromMp(mp1);
    // Releases mean nothing to the text; they go on, so a lone Alt reaches the menus.
    if (fs & KC_KEYUP)
        return WinDefWindowProc(hwnd, WM_CHAR, mp1, mp2);
    uint16_t vk = (fs & KC_VIRTUALKEY) ? VirtualKeyFromMp(mp2) : 0;
    const char ch = static_cast<char>(CharFromMp(mp2) & 0xFF);
    // A space that comes as a plain character is treated as the Space key, so it follows the
    // current link.
    if (!vk && (fs & KC_CHAR) && ch == ' ')
        vk = VK_SPACE;
    // Alt combinations skip Key and go to the default procedure, as do keys that Key declines.
    if (vk && !(fs & KC_ALT) && Key(hwnd, vk, (fs & KC_CTRL) != 0, (fs & KC_SHIFT) != 0))
        return TRUE;
    return WinDefWindowProc(hwnd, WM_CHAR, mp1, mp2);
}

MRESULT HlButtonDown(HWND hwnd, POINTL ptl)
{
    HelpState &st = *HlGet(hwnd);
    if (!WinPtInRect(&st.rclText, &ptl) || WinQueryCapture())
        return WinDefWindowProc(hwnd, WM_BUTTON1DOWN,
                                CtlPointMp(static_cast<int16_t>(ptl.x), static_cast<int16_t>(ptl.y)), 0);
    WinSetFocus(hwnd);
    // Changing the focus sends messages whose handlers may destroy this window, and st would then
    // dangle.
    if (!WinIsWindow(hwnd))
        return TRUE;
    const HelpPos pos = PosAt(st, ptl);
    if (const HelpLink *plink = LinkAt(st, pos)) {
        SelectLink(hwnd, *plink);
        // Following may replace the layout that plink points into, so neither plink nor st is used
        // afterwards.
        HlFollow(hwnd, plink->offRun);
        return TRUE;
    }
    if (!WinSetCapture(hwnd))
        return TRUE;
    // A press on plain text drops the old selection and sets the anchor; fSel stays false until
    // the first move calls ExtendTo, so a simple click selects nothing.
    st.fs |= HLF_TRACKING;
    st.selAnchor = pos;
    st.fSel = false;
    WinInvalidateWindow(hwnd, FALSE);
    WinStartTimer(hwnd, TID_AUTOREPEAT, static_cast<uint16_t>(WinQuerySysValue(SV_FIRSTSCROLLRATE)));
    return TRUE;
}

// Selects whole lines, from the anchor's line to the clicked one in either order.
MRESULT HlButtonDblClk(HWND hwnd, POINTL ptl)
{
    HelpState &st = *HlGet(hwnd);
    if (!WinPtInRect(&st.rclText, &ptl))
        return TRUE;
    const HelpPos pos = PosAt(st, ptl);
    if (LinkAt(st, pos))
        return TRUE;
    const int32_t iFrom = std::min(st.selAnchor.iLine, pos.iLine);
    const int32_t iTo = std::max(st.selAnchor.iLine, pos.iLine);
    st.fSel = true;
    st.selStart = {iFrom, 0};
    // A line past the end of the text counts as width 0. The end column is inclusive: a width of
    // 12 ends at column 11, and an empty line at column 0.
    const int cxTo = iTo < st.Lines() ? st.lay.lines[static_cast<size_t>(iTo)].cx : 0;
    st.selEnd = {iTo, std::max(cxTo - 1, 0)};
    WinInvalidateWindow(hwnd, FALSE);
    return TRUE;
}

MRESULT HlMouseMove(HWND hwnd, POINTL ptl)
{
    HelpState &st = *HlGet(hwnd);
    // Without a drag of its own the move just picks the pointer shape, which the owner can replace
    // in its answer to WM_CONTROLPOINTER.
    if (WinQueryCapture() != hwnd || !(st.fs & HLF_TRACKING)) {
        const bool fLink = WinPtInRect(&st.rclText, &ptl) && LinkAt(st, PosAt(st, ptl));
        MRESULT mrPointer = fLink ? MRESULT{SPTR_LINK} : MRESULT{SPTR_DEFAULT};
        if (const HWND hwndOwner = WinQueryWindow(hwnd, QW_OWNER))
            mrPointer =
                WinSendMsg(hwndOwner, WM_CONTROLPOINTER, MPFROMSHORT(WinQueryWindowUShort(hwnd, QWS_ID)), mrPointer);
        WinSetPointer(static_cast<uint16_t>(mrPointer));
        return TRUE;
    }
    const RECTL &a = st.rclText;
    // The direction bits are worked out afresh on each move, so coming back inside the text stops
    // the scrolling. Beyond a corner, one bit is set for each axis. HlTimer reads them.
    st.fs = static_cast<uint16_t>((st.fs & ~HLF_DIRECTIONS) | (ptl.y < a.yTop ? HLF_UP : 0) |
                                  (ptl.y > a.yBottom ? HLF_DOWN : 0) | (ptl.x < a.xLeft ? HLF_LEFT : 0) |
                                  (ptl.x > a.xRight ? HLF_RIGHT : 0));
    ExtendTo(hwnd, PosAt(st, ptl));
    return TRUE;
}

MRESULT HlButtonUp(HWND hwnd)
{
    if (!CtlEndDrag(hwnd, TID_AUTOREPEAT))
        return FALSE;
    HlGet(hwnd)->fs &= static_cast<uint16_t>(~(HLF_TRACKING | HLF_DIRECTIONS));
    return TRUE;
}

MRESULT HlTimer(HWND hwnd)
{
    // Restarting the timer here replaces the first delay set by HlButtonDown with the repeat rate.
    WinStartTimer(hwnd, TID_AUTOREPEAT, static_cast<uint16_t>(WinQuerySysValue(SV_SCROLLRATE)));
    HelpState &st = *HlGet(hwnd);
    const uint16_t fs = st.fs;
    // The pointer is inside the text; the timer keeps running in case it leaves again.
    if (!(fs & HLF_DIRECTIONS))
        return TRUE;
    const int dy = (fs & HLF_UP) ? -1 : (fs & HLF_DOWN) ? 1 : 0;
    const int dx = (fs & HLF_LEFT) ? -1 : (fs & HLF_RIGHT) ? 1 : 0;
    Scroll(hwnd, dy, dx);
    HelpState &st2 = *HlGet(hwnd);
    const HelpPos pos{dy < 0   ? st2.iTop
                      : dy > 0 ? st2.iTop + st2.Rows() - 1
                               : st2.selEnd.iLine,
                      dx < 0   ? st2.xLeft
                      : dx > 0 ? st2.xLeft + st2.Columns() - 1
                               : st2.selEnd.x};
    ExtendTo(hwnd, pos);
    return TRUE;
}
