// The frame's system commands: minimize, maximize and restore with the buttons that
// follow the state, the next frame, keyboard access to the menus, cascade and tile of
// the sibling frames, the system menu's item states and the wrap between its menus.
#include <vector>

#include "kw-text/core/dialogs/dialogs.h"
#include "kw-text/core/frames/frame-arrange.h"
#include "kw-text/core/frames/frame-internal.h"
#include "kw-text/core/painting/paint-internal.h"
#include "kw-text/core/queue/queue.h"
#include "kw-text/core/resources/resource.h"
#include "kw-text/core/tracking/tracking.h"
#include "kw-text/core/windows/wnd.h"

namespace {

// No activation or selection changes, no raise.
constexpr uint16_t kMenuFocusFlags =
    FC_NOSETACTIVE | FC_NOLOSEACTIVE | FC_NOSETSELECTION | FC_NOLOSESELECTION | FC_NOBRINGTOTOP;

enum class MinMax { normal, minimized, maximized };

// Minimized is tested first and wins if both style bits are set.
MinMax StateOf(HWND hwnd)
{
    if (WndHasStyle(hwnd, WS_MINIMIZED))
        return MinMax::minimized;
    if (WndHasStyle(hwnd, WS_MAXIMIZED))
        return MinMax::maximized;
    return MinMax::normal;
}

// The window is asked what it is, so a control of another class that answers as a menu is accepted
// as well.
bool IsMenu(HWND hwnd) { return (WinSendMsg(hwnd, WM_QUERYDLGCODE, 0, 0) & DLGC_MENU) != 0; }

// The frame control when it exists, is shown and is a menu.
HWND UsableMenu(HWND hwndFrame, uint16_t id)
{
    HWND hwnd = WinWindowFromID(hwndFrame, id);
    return hwnd && PaintIsShown(hwnd) && IsMenu(hwnd) ? hwnd : nullptr;
}

void ReplaceButton(HWND hwndButtons, uint16_t idOld, uint16_t idNew, const char *pszText)
{
    // The position is read before the delete, which would lose it; the new button then takes the
    // same place. A negative position means the frame has no such button, and nothing is put in.
    const auto iPos =
        static_cast<int16_t>(WinSendMsg(hwndButtons, MM_ITEMPOSITIONFROMID, MPFROM2SHORT(idOld, FALSE), 0));
    if (iPos < 0)
        return;
    WinSendMsg(hwndButtons, MM_DELETEITEM, MPFROM2SHORT(idOld, FALSE), 0);
    MENUITEM mi;
    mi.iPosition = iPos;
    mi.afStyle = MIS_TEXT | MIS_SYSCOMMAND;
    mi.id = idNew;
    WinSendMsg(hwndButtons, MM_INSERTITEM, MPFROMP(&mi), MPFROMP(pszText));
}

// The button of the old state comes back; the one of the new state becomes restore.
void UpdateButtons(HWND hwndFrame, MinMax stateOld, MinMax stateNew)
{
    // The old state's button is put back before the new one is changed. From minimized to
    // maximized, restore first becomes minimize again and then maximize becomes restore. In the
    // other order there would be two items with the id SC_RESTORE, and the lookup could find the
    // wrong one.
    HWND hwndButtons = WinWindowFromID(hwndFrame, FID_MINMAX);
    if (!hwndButtons || stateOld == stateNew)
        return;
    if (stateOld == MinMax::minimized)
        ReplaceButton(hwndButtons, SC_RESTORE, SC_MINIMIZE, "\x19");
    else if (stateOld == MinMax::maximized)
        ReplaceButton(hwndButtons, SC_RESTORE, SC_MAXIMIZE, "\x18");
    if (stateNew == MinMax::minimized)
        ReplaceButton(hwndButtons, SC_MINIMIZE, SC_RESTORE, "\x12");
    else if (stateNew == MinMax::maximized)
        ReplaceButton(hwndButtons, SC_MAXIMIZE, SC_RESTORE, "\x12");
    WinInvalidateWindow(hwndButtons, FALSE);
}

MRESULT ChangeState(HWND hwndFrame, uint16_t fl)
{
    // The state is read before and after the change, so the buttons follow what was really
    // reached: if the call fails or changes nothing, both are equal and UpdateButtons leaves them
    // alone.
    const MinMax stateOld = StateOf(hwndFrame);
    const BOOL fOk = WinSetWindowPos(hwndFrame, nullptr, 0, 0, 0, 0, fl);
    if (WinIsWindow(hwndFrame))
        UpdateButtons(hwndFrame, stateOld, StateOf(hwndFrame));
    return fOk;
}

// Returns the menu that took the focus, so Char can send the key on to it. 0 means there is no
// usable menu and the focus has not moved.
MRESULT FocusMenu(HWND hwndFrame, uint16_t id)
{
    HWND hwndMenu = UsableMenu(hwndFrame, id);
    if (!hwndMenu)
        return 0;
    WinFocusChange(hwndMenu, kMenuFocusFlags);
    return MRFROMP(hwndMenu);
}

uint16_t FrameInfo(HWND hwnd) { return static_cast<uint16_t>(WinSendMsg(hwnd, WM_QUERYFRAMEINFO, 0, 0)); }

// Asks twice: the frame's information bits, then SC_CANACTIVATE, which FrameSysCommand grants and
// a window's own procedure may refuse. The first send may destroy the window, hence the test
// between them.
bool CanActivate(HWND hwnd)
{
    return (FrameInfo(hwnd) & FI_ACTIVATEOK) && WinIsWindow(hwnd) &&
           WinSendMsg(hwnd, WM_SYSCOMMAND, MPFROMSHORT(SC_CANACTIVATE), 0) != 0;
}

void Arrange(HWND hwndFrame, uint16_t usKind)
{
    HWND hwndParent = hwndFrame->hwndParent;
    if (!hwndParent || !PaintIsShown(hwndParent))
        return;
    RECTL rcl;
    WinQueryWindowRect(hwndParent, &rcl);
    // Leaves two columns free at each side and a row above and below: {0, 0, 79, 24} becomes {2,
    // 1, 77, 23}. The parent can then change the rectangle, or answer 0 to stop the arranging.
    WinInflateRect(&rcl, -2, -1);
    if (WinSendMsg(hwndParent, WM_QUERYARRANGERECT, MPFROMP(&rcl), MPFROMSHORT(usKind)) == 0)
        return;
    std::vector<HWND> ahwnd;
    // The messages sent in the loop may destroy the current window; the walk then ends, as its
    // next link can no longer be read.
    for (HWND hwnd = hwndParent->hwndChild; hwnd; hwnd = WinIsWindow(hwnd) ? hwnd->hwndNext : nullptr) {
        if (!WndHasStyle(hwnd, WS_VISIBLE) || !(FrameStyle(hwnd) & FS_SIZEBORDER) || !(FrameInfo(hwnd) & FI_FRAME))
            continue;
        // A maximized frame is restored first so that it takes part. Minimized ones fail the test
        // below and stay where they are.
        if (WndHasStyle(hwnd, WS_MAXIMIZED))
            WinSendMsg(hwnd, WM_SYSCOMMAND, MPFROMSHORT(SC_RESTORE), 0);
        if (WinIsWindow(hwnd) && StateOf(hwnd) == MinMax::normal &&
            WinSendMsg(hwnd, WM_SYSCOMMAND, MPFROMSHORT(SC_CANARRANGE), 0) != 0)
            ahwnd.push_back(hwnd);
    }
    const int n = static_cast<int>(ahwnd.size());
    const std::vector<RECTL> arcl = usKind == ARRANGE_TILE ? FrameTileRects(rcl, n) : FrameCascadeRects(rcl, n);
    // With no rectangles nothing is moved, though frames restored above stay restored.
    if (arcl.empty())
        return;
    std::vector<SWP> aswp;
    for (int i = 0; i < n; ++i) {
        const RECTL &r = arcl[static_cast<size_t>(i)];
        aswp.push_back(SWP{SWP_SIZE | SWP_MOVE, static_cast<int16_t>(r.yBottom - r.yTop + 1),
                           static_cast<int16_t>(r.xRight - r.xLeft + 1), r.yTop, r.xLeft, nullptr,
                           ahwnd[static_cast<size_t>(i)]});
    }
    // Drawing is held back while the frames move, so they appear in their new places together.
    WinEnableWindowUpdate(hwndParent, FALSE);
    WinSetMultWindowPos(aswp.data(), static_cast<uint16_t>(aswp.size()));
    WinEnableWindowUpdate(hwndParent, TRUE);
}

void SetItemEnabled(HWND hwndMenu, uint16_t id, bool fEnabled)
{
    // TRUE has the search go into the pull-downs, where these items lie, although the message goes
    // to the bar. The second parameter is the mask and then the new value, so only the disabled
    // bit changes.
    WinSendMsg(hwndMenu, MM_SETITEMATTR, MPFROM2SHORT(id, TRUE),
               MPFROM2SHORT(MIA_DISABLED, fEnabled ? 0 : MIA_DISABLED));
}

// The window itself or one of the menus that owns it (pull-downs belong to their bar).
bool IsOwnedBy(HWND hwnd, HWND hwndMenu)
{
    // The step limit ends the walk even if the owners form a loop.
    for (int cStep = 0; hwnd && cStep <= kWndMaxDepth; ++cStep) {
        if (hwnd == hwndMenu)
            return true;
        hwnd = WinQueryWindow(hwnd, QW_OWNER);
    }
    return false;
}

}  // namespace

// The starting window is itself a candidate. The walk ends at the first one that accepts, or with
// false when no sibling is left.
bool FrameActivateSibling(HWND hwndStart, int16_t cmdWalk)
{
    for (HWND hwnd = hwndStart; WinIsWindow(hwnd); hwnd = WinQueryWindow(hwnd, cmdWalk)) {
        if (CanActivate(hwnd)) {
            WinSetActiveWindow(hwnd);
            return true;
        }
    }
    return false;
}

MRESULT FrameSysCommand(HWND hwndFrame, uint16_t usCommand)
{
    // Answered before the capture test, so a frame can still be asked while the mouse is captured.
    if (usCommand == SC_CANACTIVATE || usCommand == SC_CANARRANGE)
        return TRUE;
    // While a window holds the mouse, as during a drag, no command may move, close or rearrange
    // the frames beneath it.
    if (WinSystemState().hwndCapture)
        return 0;
    switch (usCommand) {
    case SC_SIZE:
        return WinSendMsg(hwndFrame, WM_TRACKFRAME, MPFROMSHORT(TF_SETPOINTERPOS), 0);
    case SC_MOVE:
        return WinSendMsg(hwndFrame, WM_TRACKFRAME, MPFROMSHORT(TF_MOVE | TF_SETPOINTERPOS), 0);
    case SC_MINIMIZE:
        return ChangeState(hwndFrame, SWP_MINIMIZE);
    case SC_MAXIMIZE:
        return ChangeState(hwndFrame, SWP_MAXIMIZE);
    case SC_RESTORE:
        return ChangeState(hwndFrame, SWP_RESTORE);
    case SC_CLOSE:
        // WinFrameWndProc forwards WM_CLOSE to the client, so that is where closing is decided.
        return WinSendMsg(hwndFrame, WM_CLOSE, 0, 0);
    case SC_NEXT:
        // Starts at the last sibling and goes forward: with A, B and C from front to back, C is
        // tried first, then B, then A.
        FrameActivateSibling(WinQueryWindow(hwndFrame, QW_LASTSIBLING), QW_PREV);
        return 0;
    case SC_APPMENU:
        return FocusMenu(hwndFrame, FID_MENU);
    case SC_SYSMENU:
        return FocusMenu(hwndFrame, FID_SYSMENU);
    case SC_CASCADE:
        Arrange(hwndFrame, ARRANGE_CASCADE);
        return 0;
    case SC_TILE:
        Arrange(hwndFrame, ARRANGE_TILE);
        return 0;
    }
    return 0;
}

// The item states are set just before the pull-down shows, so they need no upkeep when the frame's
// state changes. Only the system menu's own pull-down is treated so; the message then goes on to
// the client for every menu.
MRESULT FrameInitMenu(HWND hwndFrame, MPARAM mp1, MPARAM mp2)
{
    if (HWND hwndSysMenu = WinWindowFromID(hwndFrame, FID_SYSMENU)) {
        const auto idFirst = static_cast<uint16_t>(WinSendMsg(hwndSysMenu, MM_ITEMIDFROMPOSITION, 0, 0));
        MENUITEM mi;
        if (WinSendMsg(hwndSysMenu, MM_QUERYITEM, MPFROM2SHORT(idFirst, FALSE), MPFROMP(&mi)) && mi.hwndSubMenu &&
            mi.hwndSubMenu == HWNDFROMMP(mp2)) {
            // In a maximized frame restore and minimize are enabled and maximize is not; in a
            // normal one only restore is disabled of the three.
            const MinMax state = StateOf(hwndFrame);
            SetItemEnabled(hwndSysMenu, SC_RESTORE, state != MinMax::normal);
            SetItemEnabled(hwndSysMenu, SC_MINIMIZE, state != MinMax::minimized);
            SetItemEnabled(hwndSysMenu, SC_MAXIMIZE, state != MinMax::maximized);
            SetItemEnabled(hwndSysMenu, SC_SIZE, (FrameStyle(hwndFrame) & FS_SIZEBORDER) != 0);
            SetItemEnabled(hwndSysMenu, SC_NEXT, WinQuerySysModalWindow() == nullptr);
        }
    }
    // The menu messages above may have destroyed the frame.
    if (!WinIsWindow(hwndFrame))
        return 0;
    if (HWND hwndClient = WinWindowFromID(hwndFrame, FID_CLIENT))
        return WinSendMsg(hwndClient, WM_INITMENU, mp1, mp2);
    return WinDefWindowProc(hwndFrame, WM_INITMENU, mp1, mp2);
}

// Moves from the system menu to the menu bar and back. The menu passed in may be an open
// pull-down, so it is matched through its owners. The result is null when the other menu is not
// usable or the menu belongs to neither.
MRESULT FrameNextMenu(HWND hwndFrame, HWND hwndMenu)
{
    HWND hwndSysMenu = WinWindowFromID(hwndFrame, FID_SYSMENU);
    HWND hwndBar = WinWindowFromID(hwndFrame, FID_MENU);
    if (hwndSysMenu && IsOwnedBy(hwndMenu, hwndSysMenu))
        return MRFROMP(UsableMenu(hwndFrame, FID_MENU));
    if (hwndBar && IsOwnedBy(hwndMenu, hwndBar))
        return MRFROMP(UsableMenu(hwndFrame, FID_SYSMENU));
    return 0;
}
