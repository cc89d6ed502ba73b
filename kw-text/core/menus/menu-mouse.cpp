// The mouse in menu mode: a press starts the mode or follows the pointer across the
// open menus, a release chooses the item under it, a click outside ends the mode and
// goes on to the window that was clicked.
#include "kw-text/core/frames/frames.h"
#include "kw-text/core/menus/menu.h"
#include "kw-text/core/painting/paint-hooks.h"
#include "kw-text/core/queue/msgq-internal.h"
#include "kw-text/core/queue/queue.h"
#include "kw-text/core/windows/wnd.h"

namespace {

// A menu and a point in its coordinates.
struct MenuPoint {
    HWND hwnd = nullptr;
    POINTL ptl;
};

bool AutoOpens(HWND hwnd) { return (WinQueryWindowULong(hwnd, QWL_STYLE) & MS_AUTOOPEN) != 0; }
bool IsShown(HWND hwnd) { return (WinQueryWindowULong(hwnd, QWL_STYLE) & WS_VISIBLE) != 0; }

// The deepest visible window under a point of hwnd; the point comes back in its
// coordinates.
MenuPoint WindowUnder(HWND hwnd, POINTL ptl)
{
    MenuPoint at{nullptr, ptl};
    WinMapWindowPoints(hwnd, nullptr, &at.ptl, 1);
    at.hwnd = WinWindowFromPoint(WinQueryDesktopWindow(), &at.ptl, TRUE);
    return at;
}

void SelectUnder(const MenuPoint &at)
{
    const int i = MenuItemFromPoint(at.hwnd, at.ptl);
    MenuSelect(at.hwnd, i, i >= 0 && AutoOpens(at.hwnd));
}

// Follows the pointer from the menu holding the capture: over one of its items it is
// selected; over another open menu of the hierarchy the capture goes there first.
// The menu and point found, or no menu when the pointer is outside the hierarchy.
MenuPoint Follow(HWND hwnd, POINTL ptl)
{
    const MenuPoint at = WindowUnder(hwnd, ptl);
    if (at.hwnd == hwnd) {
        SelectUnder(at);
        return at;
    }
    if (at.hwnd && MenuInMode(at.hwnd) && IsShown(at.hwnd)) {
        MenuMoveCapture(at.hwnd, false);
        SelectUnder(at);
        return at;
    }
    MenuSelect(hwnd, -1, false);
    return MenuPoint{};
}

// The click goes on to whatever the pointer is over once the menus are closed: it is
// posted as device input, so it is routed (and hit-tested) afresh, ahead of the input
// behind it (its release may be waiting already).
void PassClickOn(uint16_t msg) { MsgqPostInputAhead(msg, 0, 0); }

bool IsSystemMenu(HWND hwndRoot)
{
    return WinQueryWindowUShort(hwndRoot, QWS_ID) == FID_SYSMENU &&
           WinIsFrameWindow(WinQueryWindow(hwndRoot, QW_OWNER));
}

MRESULT Button1Down(HWND hwnd, uint16_t msg, POINTL ptl)
{
    MenuModeState &state = MenuMode();
    // Another hierarchy's mode gives way to the menu that was clicked.
    if (state.hwndRoot && !MenuInMode(hwnd))
        MenuEndMode(true);
    if (!state.hwndRoot) {
        if (MenuOwnerMenu(hwnd))
            return TRUE;
        WinSetActiveWindow(hwnd);
        state.fMouse = true;
        WinFocusChange(hwnd, kMenuFocusFlags);
        if (!MenuInMode(hwnd)) {
            state.fMouse = false;
            return TRUE;
        }
    }
    state.fMouse = true;
    const MenuPoint at = Follow(hwnd, ptl);
    if (!at.hwnd) {
        MenuEndMode(true);
        PassClickOn(msg);
        return TRUE;
    }
    // A double click on a frame's system menu closes the frame.
    HWND hwndRoot = state.hwndRoot;
    if (msg == WM_BUTTON1DBLCLK && at.hwnd == hwndRoot && IsSystemMenu(hwndRoot))
        WinSendMsg(hwndRoot, MM_SELECTITEM, MPFROM2SHORT(SC_CLOSE, TRUE), MPFROMSHORT(TRUE));
    return TRUE;
}

MRESULT Button1Up(HWND hwnd, POINTL ptl)
{
    MenuModeState &state = MenuMode();
    if (state.fMouse && MenuCurrent() == hwnd) {
        const MenuPoint at = Follow(hwnd, ptl);
        if (at.hwnd) {
            const int i = MenuItemFromPoint(at.hwnd, at.ptl);
            if (i >= 0 && i == MenuSelectedIndex(at.hwnd))
                MenuChoose(at.hwnd, i);
        }
        // A bar let go of with nothing selected shows no sign of the mode (a bar drawn
        // with its mnemonics looks the same either way), yet it would keep every key:
        // the mode ends as if the click had been outside.
        HWND hwndRoot = state.hwndRoot;
        if (hwndRoot && !state.cEnding && MenuIsBar(hwndRoot) && MenuSelectedIndex(hwndRoot) < 0)
            MenuEndMode(true);
    }
    state.fMouse = false;
    return TRUE;
}

// Button 2 or 3 ends the mode; the click goes on unless it was on this menu.
MRESULT OtherButtonDown(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    if (!MenuMode().hwndRoot || !MenuInMode(hwnd))
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    const MenuPoint at = WindowUnder(hwnd, PointFromMP(mp1));
    MenuEndMode(true);
    if (at.hwnd != hwnd)
        PassClickOn(msg);
    return TRUE;
}

}  // namespace

MRESULT MenuMouse(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    const POINTL ptl = PointFromMP(mp1);
    switch (msg) {
    case WM_MOUSEMOVE: {
        HWND hwndCapture = WinSystemState().hwndCapture;
        if (!hwndCapture || hwndCapture == hwnd)
            PaintSetDefaultPointer();
        if (MenuMode().fMouse && MenuCurrent() == hwnd)
            Follow(hwnd, ptl);
        return TRUE;
    }
    case WM_BUTTON1DOWN:
    case WM_BUTTON1DBLCLK:
        return Button1Down(hwnd, msg, ptl);
    case WM_BUTTON1UP:
        return Button1Up(hwnd, ptl);
    case WM_BUTTON2DOWN:
    case WM_BUTTON3DOWN:
        return OtherButtonDown(hwnd, msg, mp1, mp2);
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}
