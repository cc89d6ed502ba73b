// The handlers every document window shares: close box, accelerators, activation,
// minimise/maximise/restore, icons and the default procedure with icon dragging and
// the movement limits.
#include "desk/doc-window.h"

#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <string_view>
#include <vector>

#include "desk/boxes.h"
#include "desk/desk-state.h"
#include "kw-text/device/input/keys-layout.h"
#include "kw-text/device/input/keys.h"

namespace {

// The letter rows of the PC keyboard with the scan code of each row's first key.
struct KeyRow {
    std::string_view svKeys;
    uint16_t usFirstScan;
};
// Scan codes run on without a gap within a row, so a key's code is the row's first code plus its
// index: D is at index 2 of the second row, 0x1E + 2 = 0x20. The letters are listed as capitals
// only, so a lower-case letter finds no match.
constexpr std::array<KeyRow, 3> kKeyRows = {{
    {"QWERTYUIOP[]", 0x10},
    {"ASDFGHJKL;'", 0x1E},
    {"ZXCVBNM,./", 0x2C},
}};

// Icon borders: double lines while the document is active, single lines otherwise.
constexpr const char *kActiveIconBox = "\xC9\xBB\xC8\xBC\xCD\xCD\xBA\xBA";
constexpr const char *kInactiveIconBox = "\xDA\xBF\xC0\xD9\xC4\xC4\xB3\xB3";

// Non-zero while DocMinMax or DlgMinMax runs: an activation they cause leaves the other
// documents' maximised state alone.
uint16_t usMinMaxCount = 0;
// Where button 1 went down on an icon, in the icon's coordinates.
POINTL ptlDragOrigin{0, 0};

uint32_t Style(HWND hwnd) { return WinQueryWindowULong(hwnd, QWL_STYLE); }
bool HasStyle(HWND hwnd, uint32_t fl) { return (Style(hwnd) & fl) != 0; }
bool IsFrameActive(HWND hwndFrame) { return (WinQueryWindowUShort(hwndFrame, QWS_FRAMEFLAGS) & FF_ACTIVE) != 0; }
MRESULT SysCommand(HWND hwnd, uint16_t usCommand) { return WinSendMsg(hwnd, WM_SYSCOMMAND, MPFROMSHORT(usCommand), 0); }

// The border that marks the active document, and a repaint of the frame.
void SetActiveBorder(HWND hwndFrame, BOOL fActive)
{
    // The mask covers both border bits, so setting one clears the other.
    WinSetWindowBits(hwndFrame, QWL_STYLE, fActive ? FS_BORDER : FS_DLGBORDER, FS_DLGBORDER | FS_BORDER);
    WinInvalidateWindow(hwndFrame, FALSE);
}

// Restores every other maximised document (only counts them while a minimise or
// maximise runs); whether there was one.
bool RestoreOtherMaximized(HWND hwndFrame)
{
    bool fFound = false;
    HWND hwnd = DeskWorkArea() ? WinQueryWindow(DeskWorkArea(), QW_TOP) : nullptr;
    while (hwnd) {
        // The next window is read before the restore, which may change the order of the windows.
        HWND hwndNext = WinQueryWindow(hwnd, QW_NEXT);
        if (hwnd != hwndFrame && HasStyle(hwnd, WS_MAXIMIZED)) {
            fFound = true;
            if (usMinMaxCount == 0)
                SysCommand(hwnd, SC_RESTORE);
        }
        hwnd = hwndNext;
    }
    return fFound;
}

// A frame's state, or the one it is about to take while a minimise, maximise or
// restore of it runs.
enum class FrameState { Normal, Minimized, Maximized };

FrameState StateOf(HWND hwnd, HWND hwndChanging, FrameState stateComing)
{
    // The style bits of the window being changed may still show its old state, so the caller's
    // word counts instead.
    if (hwnd == hwndChanging)
        return stateComing;
    // The minimised bit is tested first, so a window carrying both bits counts as an icon.
    return HasStyle(hwnd, WS_MINIMIZED)   ? FrameState::Minimized
           : HasStyle(hwnd, WS_MAXIMIZED) ? FrameState::Maximized
                                          : FrameState::Normal;
}

// No icon lies hidden under a window: the icons of the work area lie above every
// window in it, in their own order, except a maximised window that is the topmost
// window, whose bottom rows they would hide: they lie right under it. Only icons below
// a window are moved.
void KeepIconsOnTop(HWND hwndChanging = nullptr, FrameState stateComing = FrameState::Normal)
{
    if (!DeskWorkArea())
        return;
    const HWND hwndTop = WinQueryWindow(DeskWorkArea(), QW_TOP);
    auto isShown = [&](HWND hwnd, FrameState state) {
        return HasStyle(hwnd, WS_VISIBLE) && StateOf(hwnd, hwndChanging, stateComing) == state;
    };
    HWND hwndBehind = HWND_TOP;
    HWND hwndWindow = hwndTop;
    // Passes over hidden windows and icons to find the topmost window proper, which decides
    // whether the icons go to the very top or under a maximised window.
    while (hwndWindow && (!HasStyle(hwndWindow, WS_VISIBLE) || isShown(hwndWindow, FrameState::Minimized)))
        hwndWindow = WinQueryWindow(hwndWindow, QW_NEXT);
    if (hwndWindow && isShown(hwndWindow, FrameState::Maximized)) {
        // Icons or hidden windows lie above the maximised window, so it is raised first; the icons
        // are then lined up behind it.
        if (hwndWindow != hwndTop)
            WinSetWindowPos(hwndWindow, HWND_TOP, 0, 0, 0, 0, SWP_ZORDER);
        hwndBehind = hwndWindow;
    }
    bool fBelowAWindow = false;
    // Starts again from the top, as the raise above may have changed the order. With A and B
    // normal windows and i and j icons, the order A, i, B, j becomes i, j, A, B; if A is
    // maximised, it becomes A, i, j, B.
    for (HWND hwnd = WinQueryWindow(DeskWorkArea(), QW_TOP); hwnd;) {
        HWND hwndNext = WinQueryWindow(hwnd, QW_NEXT);
        // The maximised window that the icons belong under is not counted as covering them;
        // otherwise icons already in place would be moved on each call.
        if (hwnd != hwndBehind && HasStyle(hwnd, WS_VISIBLE)) {
            if (!isShown(hwnd, FrameState::Minimized)) {
                fBelowAWindow = true;
            } else {
                if (fBelowAWindow)
                    WinSetWindowPos(hwnd, hwndBehind, 0, 0, 0, 0, SWP_ZORDER);
                // The next icon goes behind this one, which keeps the icons in their own order.
                hwndBehind = hwnd;
            }
        }
        hwnd = hwndNext;
    }
}

// When each document was last activated. The next-window command goes to the one
// activated longest ago (never: first), as the z-order would tell if the icons did not
// stay on top.
std::map<HWND, uint32_t> &Activations()
{
    static std::map<HWND, uint32_t> activations;
    return activations;
}
uint32_t ulActivationCount = 0;

// Counting starts at 1, which leaves 0 to mean never activated in ActivateNextDocument.
void NoteActivation(HWND hwndFrame) { Activations()[hwndFrame] = ++ulActivationCount; }

// Either answer can refuse: the frame information must carry FI_ACTIVATEOK, and SC_CANACTIVATE
// must return non-zero.
bool CanActivate(HWND hwnd)
{
    return (SHORT1FROMMP(WinSendMsg(hwnd, WM_QUERYFRAMEINFO, 0, 0)) & FI_ACTIVATEOK) &&
           WinSendMsg(hwnd, WM_SYSCOMMAND, MPFROMSHORT(SC_CANACTIVATE), 0);
}

MRESULT ActivateNextDocument(HWND hwndFrame)
{
    // While a window holds the mouse, as during the drag of an icon, the activation stays where it
    // is.
    if (WinQueryCapture())
        return 0;
    HWND hwndOldest = nullptr;
    uint32_t ulOldest = std::numeric_limits<uint32_t>::max();
    // Goes from the bottom sibling up and replaces the choice only for a smaller number, so of
    // several documents never activated the lowest wins. With A at 5, B at 2 and C never
    // activated, C comes first; once C has its number, B is next.
    for (HWND hwnd = WinQueryWindow(hwndFrame, QW_LASTSIBLING); hwnd; hwnd = WinQueryWindow(hwnd, QW_PREV)) {
        if (!CanActivate(hwnd))
            continue;
        const auto it = Activations().find(hwnd);
        const uint32_t ul = it == Activations().end() ? 0 : it->second;
        if (ul < ulOldest) {
            hwndOldest = hwnd;
            ulOldest = ul;
        }
    }
    if (hwndOldest)
        WinSetActiveWindow(hwndOldest);
    return 0;
}

bool MaxFollowsActivation(BOOL fActive, bool fSysModal)
{
    return (DeskAppOptions() & kAppOptionMaxFollows) && fActive && !fSysModal;
}

// Hands the activation on when a document becomes an icon while it holds the focus:
// to the next document (which gets back the window that had the focus when it is
// restored), or to the icon itself.
void PassFocusOn(HWND hwndFrame, HWND hwndFocusSave)
{
    // The focus window is saved after the other document has been activated, so that nothing
    // stored while this frame loses the activation replaces it.
    if (HWND hwndNext = NextDocWindow(hwndFrame)) {
        WinSetActiveWindow(hwndNext);
        WinSetWindowPtr(hwndFrame, QWP_FOCUSSAVE, hwndFocusSave);
    } else {
        WinSetFocus(hwndFrame);
    }
}

enum class MinMax { None, Minimize, Maximize, Restore };

// When several bits are set, minimise goes before maximise and maximise before restore; a null
// record or one with none of them gives None, on which the callers do nothing.
MinMax MinMaxOf(const SWP *pswp)
{
    if (!pswp)
        return MinMax::None;
    if (pswp->fl & SWP_MINIMIZE)
        return MinMax::Minimize;
    if (pswp->fl & SWP_MAXIMIZE)
        return MinMax::Maximize;
    if (pswp->fl & SWP_RESTORE)
        return MinMax::Restore;
    return MinMax::None;
}

// Relies on the ids of the frame's controls forming one unbroken range from FID_SYSMENU to
// FID_CLIENT.
bool IsFrameControlId(uint16_t id) { return id >= FID_SYSMENU && id <= FID_CLIENT; }

void DragIcon(HWND hwnd, int16_t dx, int16_t dy)
{
    HWND hwndParent = WinQueryWindow(hwnd, QW_PARENT);
    RECTL rcl;
    WinQueryWindowRect(hwnd, &rcl);
    // The rectangle is mapped as two points into the parent's coordinates, in which the new
    // position is given.
    WinMapWindowPoints(hwnd, hwndParent, &rcl, 2);
    RECTL rclArea;
    WinQueryWindowRect(DeskWorkArea() ? DeskWorkArea() : hwndParent, &rclArea);
    const POINTL ptl = IconDragPosition(rcl, dx, dy, rclArea);
    WinSetWindowPos(hwnd, nullptr, ptl.x, ptl.y, 0, 0, SWP_MOVE | SWP_NOADJUST | SWP_NOPOINTERCHECK);
}

MRESULT IconMouse(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    const POINTL ptl = PointFromMP(mp1);
    switch (msg) {
    case WM_BUTTON1DOWN:
        WinSetActiveWindow(hwnd);
        WinSetCapture(hwnd);
        // The origin stays fixed for the whole drag. Mouse positions are relative to the icon,
        // which moves along, so the difference from the origin is just the step still to be made:
        // pressed at column 2 and now at 5, the icon moves 3, and the pointer is at its column 2
        // again.
        ptlDragOrigin = ptl;
        return 1;
    case WM_MOUSEMOVE:
        // A move without the capture is no drag and goes to the frame procedure.
        if (WinQueryCapture() != hwnd)
            break;
        DragIcon(hwnd, static_cast<int16_t>(ptl.x - ptlDragOrigin.x), static_cast<int16_t>(ptl.y - ptlDragOrigin.y));
        return 1;
    case WM_BUTTON1UP:
        // Only the icon's own capture is released, never one that another window holds.
        if (WinQueryCapture() == hwnd)
            WinSetCapture(nullptr);
        return 1;
    case WM_BUTTON1DBLCLK:
        SysCommand(hwnd, SC_RESTORE);
        if (WinQueryCapture() == hwnd)
            WinSetCapture(nullptr);
        return 1;
    }
    return WinFrameWndProc(hwnd, msg, mp1, mp2);
}

// How much of a document's title bar a move leaves in the work area, at least: a window
// pushed wholly out of view could not be reached again.
constexpr int16_t kKeptInView = 8;

// A maximised document stays put; the others may be pushed out of the work area to the
// left, the right and the bottom, but keep their title bar's row and kKeptInView of its
// columns in it; an icon stays in it whole.
MRESULT QueryTrackInfo(HWND hwnd, MPARAM mp1, MPARAM mp2)
{
    // A result of 0 refuses the tracking, so neither a move nor a resize begins.
    if (HasStyle(hwnd, WS_MAXIMIZED))
        return 0;
    // The frame procedure fills the record first; only its boundary and boundary flags are changed
    // afterwards.
    const MRESULT mr = WinFrameWndProc(hwnd, WM_QUERYTRACKINFO, mp1, mp2);
    auto *pti = PVOIDFROMMP<TRACKINFO>(mp2);
    if (!mr || !pti)
        return 0;
    if (DeskWorkArea())
        WinQueryWindowRect(DeskWorkArea(), &pti->rcBoundary);
    // The rule becomes that the whole window stays in the boundary; for a window that is no icon,
    // the boundary is then widened by the part that may go out of view.
    pti->fs = static_cast<uint16_t>((pti->fs & ~TF_PARTINBOUNDARY) | TF_ALLINBOUNDARY);
    if (!HasStyle(hwnd, WS_MINIMIZED)) {
        RECTL rcl;
        WinQueryWindowRect(hwnd, &rcl);
        const int16_t cx = static_cast<int16_t>(rcl.xRight - rcl.xLeft + 1);
        const int16_t cy = static_cast<int16_t>(rcl.yBottom - rcl.yTop + 1);
        // In an area of columns 0 to 79 and rows 0 to 24, a window 40 wide and 10 high gets cxOut
        // = 32, so the boundary runs from column -32 to 111 and down to row 33. At the far left it
        // covers -32 to 7, which leaves 8 columns, and at the lowest its top row is row 24. The
        // upper limit is unchanged, so the title bar cannot leave at the top. A window of 8
        // columns or fewer has cxOut = 0 and stays whole in width.
        const int16_t cxOut = static_cast<int16_t>(cx - std::min(cx, kKeptInView));
        pti->rcBoundary.xLeft = Clamp16(pti->rcBoundary.xLeft - cxOut);
        pti->rcBoundary.xRight = Clamp16(pti->rcBoundary.xRight + cxOut);
        pti->rcBoundary.yBottom = Clamp16(pti->rcBoundary.yBottom + cy - 1);
    }
    return mr;
}

}  // namespace

// Works in two passes: first the windows are told of the new size, then those that lie too far out
// are moved back. dyBottom is the distance the bottom edge has moved, and only icons follow it.
void DocKeepInView(HWND hwndArea, int16_t dyBottom)
{
    // Each window hears of the new size first, so that one laid out for the area (an
    // inspector) can lay itself out again; the list is taken first, as that may change
    // the order.
    std::vector<HWND> ahwnd;
    for (HWND hwnd = WinQueryWindow(hwndArea, QW_TOP); hwnd; hwnd = WinQueryWindow(hwnd, QW_NEXT))
        ahwnd.push_back(hwnd);
    const MPARAM mpSize = MPFROM2SHORT(static_cast<uint16_t>(WinQuerySysValue(SV_CXSCREEN)),
                                       static_cast<uint16_t>(WinQuerySysValue(SV_CYSCREEN)));
    // A window's answer may destroy or move others in the list, so each handle is checked again
    // before it is used.
    for (const HWND hwnd : ahwnd)
        if (WinIsWindow(hwnd) && WinQueryWindow(hwnd, QW_PARENT) == hwndArea)
            WinSendMsg(hwnd, WM_SCREENCHANGED, mpSize, 0);
    // The area itself may have gone while the messages were handled.
    if (!WinIsWindow(hwndArea))
        return;
    RECTL rclArea;
    WinQueryWindowRect(hwndArea, &rclArea);
    for (HWND hwnd = WinQueryWindow(hwndArea, QW_TOP); hwnd; hwnd = WinQueryWindow(hwnd, QW_NEXT)) {
        if (HasStyle(hwnd, WS_MAXIMIZED)) {
            // A maximised window is fitted to the area anew instead of being pushed back into it.
            WinRefitMaximized(hwnd);
            continue;
        }
        RECTL rcl;
        WinQueryWindowRect(hwnd, &rcl);
        WinMapWindowPoints(hwnd, hwndArea, &rcl, 2);
        // Taken before an icon's rectangle is shifted, so that the comparison below sees the
        // shift: an icon at row 20 with dyBottom 5 comes out at 25 and is moved.
        const int16_t yWas = rcl.yTop;
        const int32_t cx = rcl.xRight - rcl.xLeft + 1;
        const int32_t cxKept = std::min<int32_t>(cx, kKeptInView);
        // An icon keeps its distance from the bottom edge and stays whole in the area, a
        // window keeps its title bar there.
        const bool fIcon = HasStyle(hwnd, WS_MINIMIZED);
        if (fIcon)
            WinOffsetRect(&rcl, 0, dyBottom);
        // For columns 0 to 79, a window 40 wide may have its left edge from -32 to 72, which keeps
        // 8 columns in view on either side; an icon 10 wide may lie from 0 to 70 and stays whole.
        const int32_t xMax = fIcon ? rclArea.xRight - cx + 1 : rclArea.xRight - cxKept + 1;
        const int32_t xMin = fIcon ? rclArea.xLeft : rclArea.xLeft - cx + cxKept;
        const int32_t yMax = fIcon ? rclArea.yBottom - (rcl.yBottom - rcl.yTop) : rclArea.yBottom;
        // An icon wider than the area has a right limit below its left one; the lower bound then
        // gives way, and the icon ends at the right edge.
        const int32_t x = std::max(std::min<int32_t>(rcl.xLeft, xMax), std::min(xMin, xMax));
        // The top edge is applied last and so wins when the area is too low to hold an icon.
        const int32_t y = std::max<int32_t>(std::min<int32_t>(rcl.yTop, yMax), rclArea.yTop);
        if (x != rcl.xLeft || y != yWas)
            WinSetWindowPos(hwnd, nullptr, Clamp16(x), Clamp16(y), 0, 0, SWP_MOVE);
    }
}

// The close box is a menu with the id FID_SYSMENU, so the frame treats it as its system menu;
// MIS_SYSCOMMAND makes its single item arrive as a WM_SYSCOMMAND with SC_CLOSE.
BOOL DocAddCloseBox(HWND hwndFrame)
{
    HWND hwndMenu = WinCreateWindow(hwndFrame, "#MENU", nullptr, uint32_t{WS_VISIBLE} | MS_ACTIONBAR | MS_NOSAVEBITS, 0,
                                    0, 0, 0, hwndFrame, HWND_BOTTOM, FID_SYSMENU, nullptr);
    if (!hwndMenu)
        return FALSE;
    MENUITEM mi{MIT_END, MIS_TEXT | MIS_SYSCOMMAND, 0, SC_CLOSE, nullptr, 0};
    // The result is narrowed to a signed 16-bit value before it is compared with MIT_MEMERROR. On
    // failure the empty menu is destroyed again, and the frame is left to the caller.
    if (static_cast<int16_t>(WinSendMsg(hwndMenu, MM_INSERTITEM, MPFROMP(&mi), MPFROMP(kCloseBoxText))) ==
        MIT_MEMERROR) {
        WinDestroyWindow(hwndMenu);
        return FALSE;
    }
    return TRUE;
}

BOOL DocSetCloseBox(HWND hwndClient, BOOL fChanged)
{
    HWND hwndMenu = WinWindowFromID(WinQueryWindow(hwndClient, QW_PARENT), FID_SYSMENU);
    WinSendMsg(hwndMenu, MM_SETITEMTEXT, MPFROM2SHORT(SC_CLOSE, FALSE),
               MPFROMP(fChanged ? kCloseBoxChangedText : kCloseBoxText));
    WinInvalidateWindow(hwndMenu, FALSE);
    return TRUE;
}

// Turns character accelerators into key positions in the table itself. FALSE means the option is
// off or there is no table; TRUE does not say that an entry was changed. A second run changes
// nothing, as converted entries have lost AF_CHAR.
BOOL AccelByScanCode(ACCELTABLE *pacct)
{
    if (!(DeskAppOptions() & kAppOptionScanCodes) || !pacct)
        return FALSE;
    for (ACCEL &accel : pacct->aaccel) {
        // Keys above 0xFF are left out because the cast below would drop their high byte: 0x0151
        // would pass for Q, 0x51.
        if (!(accel.fs & AF_CHAR) || accel.key > 0xFF)
            continue;
        const char ch = static_cast<char>(accel.key);
        for (const KeyRow &row : kKeyRows) {
            const size_t i = row.svKeys.find(ch);
            if (i == std::string_view::npos)
                continue;
            accel.key = static_cast<uint16_t>(row.usFirstScan + i);
            accel.fs = static_cast<uint16_t>((accel.fs & ~AF_CHAR) | AF_SCANCODE);
            break;
        }
    }
    return TRUE;
}

BOOL DocAdaptAccel(HWND hwndFrame)
{
    // Nothing is sent back to the frame, unlike in DlgLoadAccel, so this relies on the answer
    // being the frame's own table and not a copy.
    auto *pacct = PVOIDFROMMP<ACCELTABLE>(WinSendMsg(hwndFrame, WM_QUERYACCELTABLE, 0, 0));
    if (!pacct)
        return FALSE;
    AccelByScanCode(pacct);
    return TRUE;
}

BOOL DlgLoadAccel(HWND hwndDlg)
{
    // The accelerator table has the same resource id as the dialog's window, so a dialog without
    // such a table gets FALSE here.
    ACCELTABLE *pacct = WinLoadAccelTable(DeskResFile(), WinQueryWindowUShort(hwndDlg, QWS_ID));
    if (!pacct)
        return FALSE;
    AccelByScanCode(pacct);
    WinSendMsg(hwndDlg, WM_SETACCELTABLE, MPFROMP(pacct), 0);
    return TRUE;
}

// Only a control that exists and is disabled blocks its accelerator; an id without a control in
// the dialog, such as a plain command, passes.
BOOL DlgAccelFilter(HWND hwndDlg, uint16_t id)
{
    HWND hwnd = WinWindowFromID(hwndDlg, id);
    return hwnd && !WinIsWindowEnabled(hwnd) ? FALSE : TRUE;
}

// TRUE only when the focus was really set, so a caller can try another control when this one is
// absent or disabled.
BOOL DlgFocusItem(HWND hwndDlg, uint16_t id)
{
    HWND hwnd = WinWindowFromID(hwndDlg, id);
    if (!hwnd || !WinIsWindowEnabled(hwnd))
        return FALSE;
    WinSetFocus(hwnd);
    return TRUE;
}

void DlgEnableItem(HWND hwndDlg, uint16_t id, BOOL fEnable)
{
    if (HWND hwnd = WinWindowFromID(hwndDlg, id))
        WinEnableWindow(hwnd, fEnable);
}

void ShowFrameControl(HWND hwndFrame, uint16_t id, BOOL fShow)
{
    if (HWND hwnd = WinWindowFromID(hwndFrame, id))
        WinShowWindow(hwnd, fShow);
}

void DlgShowControls(HWND hwndDlg, BOOL fShow)
{
    for (HWND hwnd = WinQueryWindow(hwndDlg, QW_TOP); hwnd; hwnd = WinQueryWindow(hwnd, QW_NEXT)) {
        // The frame's own controls are left alone; DlgMinMax shows or hides the title bar itself.
        if (IsFrameControlId(WinQueryWindowUShort(hwnd, QWS_ID)))
            continue;
        WinShowWindow(hwnd, fShow);
        WinEnableWindow(hwnd, fShow);
    }
}

// Searches from the top of the z-order for a visible window that is no icon, leaving out the frame
// given; null when there is no work area or no such window.
HWND NextDocWindow(HWND hwndFrame)
{
    for (HWND hwnd = DeskWorkArea() ? WinQueryWindow(DeskWorkArea(), QW_TOP) : nullptr; hwnd;
         hwnd = WinQueryWindow(hwnd, QW_NEXT))
        if (hwnd != hwndFrame && HasStyle(hwnd, WS_VISIBLE) && !HasStyle(hwnd, WS_MINIMIZED))
            return hwnd;
    return nullptr;
}

void DocRaise(HWND hwnd, BOOL fClient)
{
    HWND hwndFrame = fClient ? WinQueryWindow(hwnd, QW_PARENT) : hwnd;
    HWND hwndTarget = fClient ? hwnd : WinWindowFromID(hwnd, FID_CLIENT);
    // Restoring comes first, because DocMinMax hides and disables the client of an icon, which
    // could not take the focus before it is shown again.
    if (HasStyle(hwndFrame, WS_MINIMIZED))
        SysCommand(hwndFrame, SC_RESTORE);
    WinShowWindow(hwndFrame, TRUE);
    WinSetFocus(hwndTarget ? hwndTarget : hwndFrame);
}

BOOL DocActivate(HWND hwndClient, BOOL fActive)
{
    HWND hwndFrame = WinQueryWindow(hwndClient, QW_PARENT);
    const bool fSysModal = WinQuerySysModalWindow() != nullptr;
    SetActiveBorder(hwndFrame, fActive);
    // Only the active document shows its scroll bars.
    if (!HasStyle(hwndFrame, WS_MINIMIZED | WS_MAXIMIZED)) {
        ShowFrameControl(hwndFrame, FID_VERTSCROLL, fActive);
        ShowFrameControl(hwndFrame, FID_HORZSCROLL, fActive);
        // The scroll bars have just come or gone, so the frame lays out its controls again.
        WinSendMsg(hwndFrame, WM_UPDATEFRAME, 0, 0);
    }
    // The maximised state moves over: with A maximised, activating B restores A and maximises B.
    // While a minimise or maximise runs, the other window is only found and not restored, yet this
    // frame is still maximised.
    if (MaxFollowsActivation(fActive, fSysModal) && RestoreOtherMaximized(hwndFrame))
        SysCommand(hwndFrame, SC_MAXIMIZE);
    if (fActive) {
        // The number recorded here is what ActivateNextDocument compares; a document just
        // activated is thereby the last in turn.
        NoteActivation(hwndFrame);
        KeepIconsOnTop();
    }
    return TRUE;
}

BOOL DlgActivate(HWND hwndDlg, BOOL fActive)
{
    const bool fSysModal = WinQuerySysModalWindow() != nullptr;
    SetActiveBorder(hwndDlg, fActive);
    if (MaxFollowsActivation(fActive, fSysModal))
        RestoreOtherMaximized(hwndDlg);  // a dialog is never maximised itself
    if (fActive) {
        NoteActivation(hwndDlg);
        KeepIconsOnTop();
    }
    return TRUE;
}

BOOL DocMinMax(HWND hwndClient, const SWP *pswp)
{
    const MinMax mm = MinMaxOf(pswp);
    if (mm == MinMax::None)
        return FALSE;
    HWND hwndFrame = WinQueryWindow(hwndClient, QW_PARENT);
    // True only when this very frame is the system-modal window, whereas DocActivate asks whether
    // there is one at all.
    const bool fSysModal = WinQuerySysModalWindow() == hwndFrame;
    const bool fIcon = mm == MinMax::Minimize;
    // Raised while the frame changes, so that an activation caused by PassFocusOn does not restore
    // other documents. There must be no return before the matching decrement.
    ++usMinMaxCount;

    // A restored frame gets its sizing border back and a maximised one loses it; an icon has one
    // only when it is system modal.
    const bool fSizeBorder = fIcon ? fSysModal : mm == MinMax::Restore;
    WinSetWindowBits(hwndFrame, QWL_STYLE, fSizeBorder ? uint32_t{FS_SIZEBORDER} : 0, FS_SIZEBORDER);
    ShowFrameControl(hwndFrame, FID_MENU, !fIcon);
    ShowFrameControl(hwndFrame, FID_TITLEBAR, !fIcon);
    const bool fActive = IsFrameActive(hwndFrame);
    // A maximised frame follows the options: those set at start-up include kAppOptionMaxNoHorz but
    // not kAppOptionMaxNoVert, so only the vertical bar shows. A restored frame shows its bars
    // only while active, the rule DocActivate keeps; an icon has none.
    auto scrollBarShown = [&](uint16_t fsHiddenWhenMaximized) {
        switch (mm) {
        case MinMax::Maximize:
            return (DeskAppOptions() & fsHiddenWhenMaximized) == 0;
        case MinMax::Restore:
            return fActive;
        default:
            return false;
        }
    };
    ShowFrameControl(hwndFrame, FID_VERTSCROLL, scrollBarShown(kAppOptionMaxNoVert));
    ShowFrameControl(hwndFrame, FID_HORZSCROLL, scrollBarShown(kAppOptionMaxNoHorz));

    const bool fClientVisible = HasStyle(hwndClient, WS_VISIBLE);
    if (!fIcon && !fClientVisible) {
        WinShowWindow(hwndClient, TRUE);
        WinEnableWindow(hwndClient, TRUE);
        // The client takes the focus only from its own frame, so restoring a document in the
        // background does not pull the focus away from another.
        if (WinQueryFocus() == hwndFrame)
            WinSetFocus(hwndClient);
    } else if (fIcon && fClientVisible) {
        // Read before the client is hidden, since hiding it may move the focus.
        const bool fHadFocus = WinQueryFocus() == hwndClient;
        WinShowWindow(hwndClient, FALSE);
        // The frame itself is saved as the window to get the focus back, because the client is
        // disabled while the document is an icon. When the focus is on the frame at the restore,
        // the branch above hands it to the client.
        if (fHadFocus && !fSysModal)
            PassFocusOn(hwndFrame, hwndFrame);
        WinEnableWindow(hwndClient, FALSE);
    }
    // The coming state is passed along because the frame's style bits may not show it yet.
    KeepIconsOnTop(hwndFrame, fIcon                    ? FrameState::Minimized
                              : mm == MinMax::Maximize ? FrameState::Maximized
                                                       : FrameState::Normal);
    --usMinMaxCount;
    return TRUE;
}

BOOL DlgMinMax(HWND hwndDlg, const SWP *pswp)
{
    const MinMax mm = MinMaxOf(pswp);
    // Dialogs are only minimised and restored; a maximise changes nothing and returns FALSE.
    if (mm == MinMax::None || mm == MinMax::Maximize)
        return FALSE;
    const BOOL fShow = mm == MinMax::Restore;
    ++usMinMaxCount;
    ShowFrameControl(hwndDlg, FID_TITLEBAR, fShow);
    if (fShow) {
        WinSetActiveWindow(hwndDlg);
    } else {
        HWND hwndFocus = WinQueryFocus();
        // The focus moves on only when it lies in this dialog. The control that had it is saved,
        // so the restored dialog can go on where it was; this must come before DlgShowControls
        // disables that control.
        if ((hwndFocus == hwndDlg || WinIsChild(hwndFocus, hwndDlg)) && WinQuerySysModalWindow() != hwndDlg)
            PassFocusOn(hwndDlg, hwndFocus);
    }
    DlgShowControls(hwndDlg, fShow);
    KeepIconsOnTop(hwndDlg, fShow ? FrameState::Normal : FrameState::Minimized);
    --usMinMaxCount;
    return TRUE;
}

void DocPaintIcon(HWND hwndFrame, PS *pps, const char *pszTitle)
{
    // The frame procedure paints first, so that the box and the title lie over what it drew.
    WinFrameWndProc(hwndFrame, WM_PAINT, MPFROMP(pps), 0);
    const char *pszBox = IsFrameActive(hwndFrame) ? kActiveIconBox : kInactiveIconBox;
    PsDrawBox(pps, nullptr, pszBox, 0, PSO_FILL | PSO_BORDER | PSO_CHARONLY);
    if (pszTitle)
        PsWriteText(pps, 1, 1, pszTitle, -1, 0, PSO_CHARONLY);
    WinInvalidateRect(hwndFrame, nullptr, FALSE);
}

bool DocIsCtrlZ(MPARAM mp1)
{
    const uint16_t fsKey = KeyFlagsFromMp(mp1);
    // The masked flags must equal KC_CTRL exactly, so a release, or Shift or Alt held as well,
    // does not count. The key is compared by its position, so the character that Ctrl turns it
    // into does not matter.
    return (fsKey & (KC_KEYUP | KC_SHIFT | KC_CTRL | KC_ALT)) == KC_CTRL && (fsKey & KC_SCANCODE) &&
           ScanFromMp(mp1) == KeyPositionForChar('z').bScan;
}

bool DocIsLoneAlt(MPARAM mp1, MPARAM mp2)
{
    const uint16_t fsKey = SHORT1FROMMP(mp1);
    // The release counts, not the press: only then is it known that no other key was used with
    // Alt.
    return SHORT2FROMMP(mp2) == VK_ALT && (fsKey & KC_KEYUP) && (fsKey & KC_LONEKEY);
}

// TRUE means that the desktop has been given the key and the caller must not handle it again;
// other keys are left untouched.
bool DocPassKeyToDesktop(MPARAM mp1, MPARAM mp2)
{
    if (!DocIsLoneAlt(mp1, mp2) && !DocIsCtrlZ(mp1))
        return false;
    WinSendMsg(WinQueryDesktopWindow(), WM_CHAR, mp1, mp2);
    return true;
}

MRESULT DocDefProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_CHAR:
        if (DocPassKeyToDesktop(mp1, mp2))
            return TRUE;
        break;
    case WM_QUERYTRACKINFO:
        return QueryTrackInfo(hwnd, mp1, mp2);
    case WM_SYSCOMMAND:
        // Replaces the frame's own choice by z-order, which would be misled by the icons that
        // KeepIconsOnTop raises.
        if (SHORT1FROMMP(mp1) == SC_NEXT)
            return ActivateNextDocument(hwnd);
        break;
    case WM_DESTROY:
        // The entry must go with the frame, or a later window given the same handle would inherit
        // its number. The frame procedure still gets the message.
        Activations().erase(hwnd);
        break;
    case WM_BUTTON1DOWN:
    case WM_MOUSEMOVE:
    case WM_BUTTON1UP:
    case WM_BUTTON1DBLCLK:
        // Only an icon is dragged and restored here; the mouse on any other frame goes to the
        // frame procedure.
        if (HasStyle(hwnd, WS_MINIMIZED))
            return IconMouse(hwnd, msg, mp1, mp2);
        break;
    }
    return WinFrameWndProc(hwnd, msg, mp1, mp2);
}

POINTL IconDragPosition(const RECTL &rcl, int16_t dx, int16_t dy, const RECTL &rclArea)
{
    // The sums are made in int, so a large step cannot overflow before the result is brought back
    // to 16 bits.
    const int xLeft = rcl.xLeft + dx, xRight = rcl.xRight + dx;
    const int yTop = rcl.yTop + dy, yBottom = rcl.yBottom + dy;
    // Each side is corrected by what sticks out: an icon in columns 10 to 19 moved by 65 would lie
    // at 75 to 84; with the area ending at 79, x goes back by 5 to 70, and the icon covers 70 to
    // 79.
    int x = std::max(xLeft, static_cast<int>(rclArea.xLeft));
    int y = std::max(yTop, static_cast<int>(rclArea.yTop));
    if (xRight > rclArea.xRight)
        x -= xRight - rclArea.xRight;
    if (yBottom > rclArea.yBottom)
        y -= yBottom - rclArea.yBottom;
    return POINTL{Clamp16(x), Clamp16(y)};
}

void DocSetActive(HWND hwndClient, BOOL fActive, uint16_t fsKind)
{
    if (fActive)
        DeskSetActiveDoc(hwndClient, fsKind);
    else
        DocForgetActive(hwndClient);
}

void DocForgetActive(HWND hwndClient)
{
    // Only the client recorded now is cleared, so a late deactivation of the old document does not
    // wipe out one that has been activated in the meantime.
    if (DeskActiveDoc() == hwndClient)
        DeskSetActiveDoc(nullptr, 0);
}

void DocPopupMenu(HWND hwndClient, MPARAM mpPoint, uint16_t idMenu)
{
    POINTL ptl = PointFromMP(mpPoint);
    const HWND hwndDesktop = WinQueryDesktopWindow();
    // The menu belongs to the desktop window, so the point is changed from the client's
    // coordinates to the desktop's.
    WinMapWindowPoints(hwndClient, hwndDesktop, &ptl, 1);
    WinPopupMenu(hwndDesktop, DeskResFile(), idMenu, &ptl);
}

// The result is FALSE in every case, so a failing caller can return it directly.
BOOL DocAbandon(HWND hwndFrame)
{
    WinDestroyWindow(hwndFrame);
    ErrorBeep();
    return FALSE;
}

bool DocAskForPath(const char *pszTitle, std::string &szMemory, std::string &szPath, const std::string &szStartPath)
{
    // The kind remembers the last path chosen; its dialog starts in that folder (an
    // empty memory: the current folder) with the masks of a fresh dialog.
    FILEDLGSTATE memory;
    const std::string &szFrom = szStartPath.empty() ? szMemory : szStartPath;
    // The folder keeps its slash: "docs/a.txt" gives "docs/" and "a.txt". Without a slash the
    // directory stays empty, and ichSep + 1 wraps round to 0, so the whole string is the name.
    const size_t ichSep = szFrom.rfind('/');
    if (ichSep != std::string::npos)
        memory.szDirectory = szFrom.substr(0, ichSep + 1);
    // Only a start path given by the caller fills the name field; a remembered path supplies just
    // its folder.
    const std::string szName = szStartPath.empty() ? std::string() : szFrom.substr(ichSep + 1);
    std::string sz;
    // A cancelled dialog leaves both the kind's memory and the caller's path as they were.
    if (!FileDialogFrom(pszTitle, memory, sz, szName.c_str()))
        return false;
    szMemory = sz;
    szPath = sz;
    return true;
}

HWND DocCreateFrame(uint16_t idAccel, PFNWP pfnFrame, uint32_t flExtra)
{
    uint32_t flCreate = flExtra | FCF_TITLEBAR | FCF_SIZEBORDER | FCF_MINBUTTON | FCF_MAXBUTTON | FCF_VERTSCROLL |
                        FCF_HORZSCROLL | FCF_BORDER | FCF_SHELLPOSITION | FCF_NOFOCUS | FCF_ACCELTABLE;
    const HWND hwndFrame =
        WinCreateStdWindow(DeskWorkArea(), 0, &flCreate, nullptr, nullptr, 0, DeskResFile(), idAccel, nullptr);
    if (!hwndFrame) {
        ErrorBeep();
        return nullptr;
    }
    // A document cannot do without its close box, so the whole frame is given up when it cannot be
    // made.
    if (!DocAddCloseBox(hwndFrame)) {
        DocAbandon(hwndFrame);
        return nullptr;
    }
    DocAdaptAccel(hwndFrame);
    // The subclass comes last, so messages sent while the frame is being built go to the standard
    // frame procedure and not to pfnFrame, which may look for a client that does not exist yet.
    WinSubclassWindow(hwndFrame, pfnFrame);
    return hwndFrame;
}

// Meant for a frame that already has its client, which DocCreateWindow makes with no size:
// maximising or updating the frame lays out its controls and gives the client its place.
void DocPlaceFrame(HWND hwndFrame)
{
    if (DeskAppOptions() & kAppOptionOpenMaximized)
        WinSendMsg(hwndFrame, WM_SYSCOMMAND, MPFROMSHORT(SC_MAXIMIZE), 0);
    else
        WinSendMsg(hwndFrame, WM_UPDATEFRAME, 0, 0);
}
