// The mouse wheel: the selection of an open menu moves, anything else scrolls as its
// scroll bar's arrows would.
#include "kw-text/core/dialogs/dialogs.h"
#include "kw-text/core/input/route.h"
#include "kw-text/core/menus/menu.h"
#include "kw-text/core/queue/msgq-internal.h"
#include "kw-text/core/windows/wnd.h"

namespace {

// Lines a notch scrolls: as many arrow presses.
constexpr int kLinesPerNotch = 3;

bool IsScrollBar(HWND hwnd, bool fVertical)
{
    if ((WinSendMsg(hwnd, WM_QUERYDLGCODE, 0, 0) & DLGC_SCROLLBAR) == 0)
        return false;
    return ((WinQueryWindowULong(hwnd, QWL_STYLE) & SBS_VERT) != 0) == fVertical;
}

// From hwnd up: the first window that is a scroll bar of the direction, or has one as
// a child (the topmost such child).
HWND ScrollBarFor(HWND hwnd, bool fVertical)
{
    for (; WinIsWindow(hwnd); hwnd = hwnd->hwndParent) {
        if (IsScrollBar(hwnd, fVertical))
            return hwnd;
        for (HWND hwndChild = hwnd->hwndChild; hwndChild; hwndChild = hwndChild->hwndNext)
            if (IsScrollBar(hwndChild, fVertical))
                return hwndChild;
    }
    return nullptr;
}

// The window the wheel acts on: the capture window while there is one, else the
// visible window under the pointer; none outside the system-modal window.
HWND WheelWindow(POINTL ptl)
{
    const WindowSystemState &state = WinSystemState();
    HWND hwnd = WinIsWindow(state.hwndCapture) ? state.hwndCapture : WinWindowFromPoint(state.hwndDesktop, &ptl, TRUE);
    if (!hwnd)
        return nullptr;
    if (HWND hwndModal = WinQuerySysModalWindow(); hwndModal && hwnd != hwndModal && !WinIsChild(hwnd, hwndModal))
        return nullptr;
    return hwnd;
}

void MoveMenuSelection(HWND hwndMenu, int cNotches)
{
    const bool fBackward = cNotches < 0;
    const bool fOpen = (WinQueryWindowULong(hwndMenu, QWL_STYLE) & MS_AUTOOPEN) != 0;
    for (int i = 0; i < (fBackward ? -cNotches : cNotches) && MenuCurrent() == hwndMenu; ++i)
        MenuMoveSelection(hwndMenu, fBackward, fOpen);
}

void Scroll(HWND hwndBar, bool fVertical, int cNotches)
{
    const uint16_t usCmd = cNotches < 0 ? SB_LINEUP : SB_LINEDOWN;
    const int cLines = (cNotches < 0 ? -cNotches : cNotches) * kLinesPerNotch;
    for (int i = 0; i < cLines && WinIsWindowEnabled(hwndBar); ++i) {
        const HWND hwndOwner = WinQueryWindow(hwndBar, QW_OWNER);
        if (!WinIsWindow(hwndOwner))
            return;
        WinSendMsg(hwndOwner, fVertical ? WM_VSCROLL : WM_HSCROLL,
                   MPFROM2SHORT(WinQueryWindowUShort(hwndBar, QWS_ID), 0), MPFROM2SHORT(0, usCmd));
    }
}

}  // namespace

BOOL RouteWheelInput(QMSG *pqmsg, uint16_t fs)
{
    if (fs != PM_REMOVE || !WinIsWindow(WinSystemState().hwndDesktop))
        return FALSE;
    const auto cNotches = static_cast<int16_t>(SHORT1FROMMP(pqmsg->mp1));
    const bool fVertical = SHORT2FROMMP(pqmsg->mp1) == 0;
    if (cNotches == 0)
        return FALSE;
    if (MenuMode().hwndRoot) {
        if (HWND hwndMenu = MenuCurrent())
            MoveMenuSelection(hwndMenu, cNotches);
        return FALSE;
    }
    const HWND hwnd = WheelWindow(pqmsg->ptl);
    if (const HWND hwndBar = hwnd ? ScrollBarFor(hwnd, fVertical) : nullptr)
        Scroll(hwndBar, fVertical, cNotches);
    return FALSE;
}
