// The default window procedure: what a window does with every message its own
// procedure leaves alone.
#include "kw-text/core/painting/paint-hooks.h"
#include "kw-text/core/queue/queue.h"
#include "kw-text/core/windows/wnd.h"

namespace {

// A parent that also leaves the message to the default procedure sends it one level further up, so
// it climbs until some procedure answers it itself.
MRESULT PassToParent(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    return WndSendIfAlive(hwnd->hwndParent, msg, mp1, mp2);
}

// Unprocessed clicks and keys go on to the owner, but not past a system-modal window.
MRESULT PassToOwner(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    HWND hwndOwner = hwnd->hwndOwner;
    // WndCreateWindow stores the owner unchecked, and it may have been destroyed since.
    if (!WinIsWindow(hwndOwner))
        return 0;
    HWND hwndModal = WinQuerySysModalWindow();
    // The owner still hears the message when it is the modal window itself or lies inside it.
    if (hwndModal && hwndOwner != hwndModal && !WinIsChild(hwndOwner, hwndModal))
        return 0;
    return WinSendMsg(hwndOwner, msg, mp1, mp2);
}

}  // namespace

MRESULT WinDefWindowProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    if (!WinIsWindow(hwnd))
        return 0;
    switch (msg) {
    case WM_QUERYWINDOWPARAMS:
        if (auto *pwprm = PVOIDFROMMP<WNDPARAMS>(mp1))
            *pwprm = WNDPARAMS{};
        return 0;
    case WM_HITTEST:
        return WinIsWindowEnabled(hwnd) ? HT_NORMAL : HT_ERROR;
    case WM_SETCOLORS:
        // A nonzero first short asks for the repaint; WM_SYSCOLORCHANGE below sends 1, so a system
        // colour change repaints through the window's own procedure.
        if (SHORT1FROMMP(mp1))
            PaintInvalidateWindow(hwnd, FALSE);
        return TRUE;
    case WM_QUERYCOLORS:
    case WM_SYSCOMMAND:
    case WM_HELP:
    case WM_FLASHWINDOW:
    case WM_FOCUSCHANGE:
    case WM_TRANSLATEACCEL:
    case WM_QUERYFRAMECTLCOUNT:
        return PassToParent(hwnd, msg, mp1, mp2);
    case WM_PAINT:
        PaintDefaultPaint(hwnd, PVOIDFROMMP<PS>(mp1));
        return TRUE;
    case WM_TIMER:
        return TRUE;
    case WM_CLOSE:
        // The window is not destroyed here: WM_QUIT is queued for the desktop window.
        WinPostMsg(WinSystemState().hwndDesktop, WM_QUIT, 0, 0);
        return TRUE;
    case WM_SYSCOLORCHANGE:
        return WinSendMsg(hwnd, WM_SETCOLORS, MPFROMSHORT(1), 0);
    case WM_MENUSELECT:
        return TRUE;
    case WM_CONTROLPOINTER:
        return static_cast<MRESULT>(mp2);
    case WM_QUERYFOCUSCHAIN:
        switch (SHORT1FROMMP(mp1)) {
        case QFC_NEXTINCHAIN:
            // WalkOwningFrames steps out of a frame with this answer, then asks that parent for
            // QFC_ACTIVE, which climbs on.
            return MRFROMP(hwnd->hwndParent);
        case QFC_ACTIVE:
        case QFC_FRAME:
            return PassToParent(hwnd, msg, mp1, mp2);
        }
        return 0;
    case WM_QUERYARRANGERECT:
        return !WinIsRectEmpty(PVOIDFROMMP<RECTL>(mp1));
    case WM_MOUSEMOVE:
        // During a capture the pointer's shape is left as it is.
        if (!WinSystemState().hwndCapture)
            PaintSetDefaultPointer();
        return TRUE;
    case WM_BUTTON1DOWN:
    case WM_BUTTON2DOWN:
    case WM_BUTTON3DOWN:
        // A press activates and stops here, while releases and double clicks go on to the owner.
        WinSetActiveWindow(hwnd);
        return TRUE;
    case WM_BUTTON1UP:
    case WM_BUTTON1DBLCLK:
    case WM_BUTTON2UP:
    case WM_BUTTON2DBLCLK:
    case WM_BUTTON3UP:
    case WM_BUTTON3DBLCLK:
    case WM_CHAR:
        return PassToOwner(hwnd, msg, mp1, mp2);
    }
    // For WM_CREATE and WM_DESTROY zero means consent: creation goes on and destruction is not
    // vetoed.
    return 0;
}
