// Menu mode: while a menu hierarchy is in use, the menu the user works in holds the
// mouse capture and the focus (and the system-modal state, when there is one). This
// file starts the mode, passes the capture from menu to menu, and ends the mode.
#include "kw-text/core/input/input.h"
#include "kw-text/core/menus/menu.h"
#include "kw-text/core/windows/wnd.h"

namespace {

// When the focus goes straight from the menus of a mode that just ended to another
// root menu (WM_NEXTMENU, a pop-up opened meanwhile), the new mode returns the focus
// where the old one would have, not to a menu.
HWND FocusToRemember(HWND hwndLost)
{
    const MenuModeState &state = MenuMode();
    if (MenuDataOf(hwndLost) && MenuRootOf(hwndLost) == state.hwndLastRoot)
        return state.hwndLastFocusSave;
    return hwndLost;
}

HWND CaptureWindow() { return WinQueryCapture(); }

bool InVisibleChain(HWND hwnd)
{
    for (; hwnd; hwnd = WinQueryWindow(hwnd, QW_PARENT))
        if (!(WinQueryWindowULong(hwnd, QWL_STYLE) & WS_VISIBLE))
            return false;
    return true;
}

// The capture step: the menu keeps the system-modal window aside and takes its place
// (so that input reaches it), then takes the capture and the focus.
void TakeCapture(HWND hwnd)
{
    MenuData *pmd = MenuDataOf(hwnd);
    if (!pmd)
        return;
    HWND hwndModal = WinQuerySysModalWindow();
    pmd->hwndSavedModal = hwndModal;
    pmd->fModalTaken = hwndModal != nullptr;
    if (hwndModal)
        WinSetSysModalWindow(hwnd);
    // Taken outright: a menu enters the mode only when no other window holds it, and
    // between menus it is released before the next one takes it.
    WinSetCapture(hwnd);
    WinFocusChange(hwnd, kMenuFocusFlags);
    // Holding the capture shows the mnemonics.
    WinInvalidateWindow(hwnd, FALSE);
}

// The reverse: the system-modal window is put back and the capture released.
void ReleaseCapture(HWND hwnd)
{
    if (MenuData *pmd = MenuDataOf(hwnd); pmd && pmd->fModalTaken) {
        pmd->fModalTaken = false;
        if (WinQuerySysModalWindow() == hwnd)
            WinSetSysModalWindow(WinIsWindow(pmd->hwndSavedModal) ? pmd->hwndSavedModal : nullptr);
        pmd->hwndSavedModal = nullptr;
    }
    if (CaptureWindow() == hwnd)
        WinSetCapture(nullptr);
    WinInvalidateWindow(hwnd, FALSE);
}

}  // namespace

MenuModeState &MenuMode()
{
    static MenuModeState state;
    return state;
}

bool MenuInMode(HWND hwnd)
{
    HWND hwndRoot = MenuMode().hwndRoot;
    return hwndRoot && MenuDataOf(hwnd) && MenuRootOf(hwnd) == hwndRoot;
}

HWND MenuCurrent()
{
    HWND hwnd = CaptureWindow();
    return hwnd && MenuInMode(hwnd) ? hwnd : nullptr;
}

void MenuStartMode(HWND hwnd, HWND hwndLost)
{
    MenuModeState &state = MenuMode();
    if (state.hwndRoot || state.cEnding || !MenuDataOf(hwnd) || MenuOwnerMenu(hwnd))
        return;
    if (!InVisibleChain(hwnd) || !WinIsWindow(WinQueryWindow(hwnd, QW_OWNER)))
        return;
    // A capture held elsewhere (a tracking loop) would keep the mouse from the menu.
    if (CaptureWindow() && CaptureWindow() != hwnd)
        return;
    state.hwndRoot = hwnd;
    state.hwndFocusSave = FocusToRemember(hwndLost);
    TakeCapture(hwnd);
    if (MenuSelectedIndex(hwnd) < 0)
        MenuSelect(hwnd, MenuNextSelectable(hwnd, -1, false), false);
    WinShowWindow(hwnd, TRUE);
}

void MenuEndMode(bool fRestoreFocus)
{
    MenuModeState &state = MenuMode();
    if (!state.hwndRoot || state.cEnding)
        return;
    ++state.cEnding;
    HWND hwndRoot = state.hwndRoot;
    state.hwndLastRoot = hwndRoot;
    state.hwndLastFocusSave = state.hwndFocusSave;
    if (HWND hwndCurrent = MenuCurrent())
        ReleaseCapture(hwndCurrent);
    // Clearing the root's selection closes every open pull-down.
    MenuSelect(hwndRoot, -1, false);
    if (fRestoreFocus) {
        // A menu given the focus back would start a menu mode of its own: the focus
        // goes to the window that owns its menus instead.
        HWND hwndFocus = state.hwndFocusSave;
        if (MenuDataOf(hwndFocus))
            hwndFocus = WinQueryWindow(MenuRootOf(hwndFocus), QW_OWNER);
        if (!WinIsWindow(hwndFocus) || MenuDataOf(hwndFocus))
            hwndFocus = WinQueryWindow(hwndRoot, QW_OWNER);
        if (WinIsWindow(hwndFocus))
            WinFocusChange(hwndFocus, kMenuFocusFlags);
    }
    state.hwndRoot = nullptr;
    state.hwndFocusSave = nullptr;
    state.fMouse = false;
    if (WinIsWindow(hwndRoot) && (WinQueryWindowULong(hwndRoot, QWL_STYLE) & MS_POPUP))
        WinDestroyWindow(hwndRoot);
    // The closed menus leave the screen before the command runs, in one frame with what
    // the focus coming back changed.
    WinUpdateScreen(WinQueryDesktopWindow(), TRUE);
    --state.cEnding;
}

void MenuMoveCapture(HWND hwndTo, bool fHideFrom)
{
    HWND hwndFrom = CaptureWindow();
    if (hwndFrom == hwndTo || !MenuDataOf(hwndTo))
        return;
    if (hwndFrom && MenuInMode(hwndFrom)) {
        ReleaseCapture(hwndFrom);
        if (fHideFrom && MenuOwnerMenu(hwndFrom))
            WinShowWindow(hwndFrom, FALSE);
    }
    TakeCapture(hwndTo);
}

void MenuEnterSubMenu(HWND hwnd, int i)
{
    MenuShowSubMenu(hwnd, i, true);
    MenuData *pmd = MenuDataOf(hwnd);
    if (!pmd || i < 0 || static_cast<size_t>(i) >= pmd->aItems.size())
        return;
    HWND hwndSub = pmd->aItems[static_cast<size_t>(i)].hwndSubMenu;
    if (!MenuInMode(hwnd) || !MenuDataOf(hwndSub) || !(WinQueryWindowULong(hwndSub, QWL_STYLE) & WS_VISIBLE))
        return;
    MenuMoveCapture(hwndSub, false);
    MenuSelect(hwndSub, MenuNextSelectable(hwndSub, -1, false), false);
}

void MenuSwitchMode(HWND hwndOther)
{
    HWND hwndFocusSave = MenuMode().hwndFocusSave;
    MenuEndMode(false);
    WinFocusChange(hwndOther, kMenuFocusFlags);
    // The other menu could not start its mode: the focus goes back where it was.
    if (MenuMode().hwndRoot != hwndOther && WinIsWindow(hwndFocusSave))
        WinFocusChange(hwndFocusSave, kMenuFocusFlags);
}

void MenuForgetWindow(HWND hwnd)
{
    MenuModeState &state = MenuMode();
    if (state.hwndLastRoot == hwnd)
        state.hwndLastRoot = state.hwndLastFocusSave = nullptr;
    if (!state.hwndRoot)
        return;
    if (!state.cEnding && MenuInMode(hwnd)) {
        MenuEndMode(true);
        return;
    }
    if (CaptureWindow() == hwnd)
        ReleaseCapture(hwnd);
}
