// Input routing as far as the window records allow it today: mouse input goes to the
// capture window, else the desktop; keyboard input to the focus, active or desktop
// window. Hit testing, enabled checks and accelerators join here with the window
// manager; the system-modal check and the journal already work.
#include "kw-text/core/route.h"

#include "kw-text/core/msgq-internal.h"
#include "kw-text/core/win.h"
#include "kw-text/core/wnd.h"

namespace {

bool IsSelfOrDescendant(HWND hwnd, HWND hwndAncestor)
{
    for (; hwnd; hwnd = hwnd->hwndParent)
        if (hwnd == hwndAncestor)
            return true;
    return false;
}

// While a system-modal window is set, input reaches only it and its descendants.
bool PassesSysModal(HWND hwndTarget)
{
    HWND hwndModal = WinQuerySysModalWindow();
    return !hwndModal || IsSelfOrDescendant(hwndTarget, hwndModal);
}

HWND KeyboardTarget()
{
    const WindowSystemState &state = WinSystemState();
    if (state.hwndFocus)
        return state.hwndFocus;
    if (state.hwndActive)
        return state.hwndActive;
    return state.hwndDesktop;
}

// The window under a desktop point. Until windows have rectangles the desktop is the
// only window known to cover the point.
HWND WindowUnderPointer(POINTL) { return WinSystemState().hwndDesktop; }

}  // namespace

BOOL RouteMouseInput(QMSG *pqmsg, uint16_t fs)
{
    const WindowSystemState &state = WinSystemState();
    if (!state.hwndDesktop)
        return FALSE;
    HWND hwndTarget = state.hwndCapture ? state.hwndCapture : WindowUnderPointer(pqmsg->ptl);
    if (!hwndTarget || !PassesSysModal(hwndTarget))
        return FALSE;
    const POINTL ptl = MsgqMapDesktopToWindow(hwndTarget, pqmsg->ptl);
    pqmsg->hwnd = hwndTarget;
    pqmsg->mp1 = MPFROM2SHORT(static_cast<uint16_t>(ptl.x), static_cast<uint16_t>(ptl.y));
    pqmsg->mp2 = MPFROMSHORT(static_cast<uint16_t>(HT_NORMAL));
    if (pqmsg->msg != WM_MOUSEMOVE && fs == PM_REMOVE)
        MsgqCallJournalRecordHooks(pqmsg);
    return TRUE;
}

BOOL RouteKeyboardInput(QMSG *pqmsg, uint16_t fs)
{
    HWND hwndTarget = KeyboardTarget();
    if (!hwndTarget || !PassesSysModal(hwndTarget))
        return FALSE;
    pqmsg->hwnd = hwndTarget;
    if (fs == PM_REMOVE)
        MsgqCallJournalRecordHooks(pqmsg);
    return TRUE;
}

BOOL RouteOtherInput(QMSG *pqmsg)
{
    pqmsg->hwnd = KeyboardTarget();
    return TRUE;
}
