// Showing, hiding and enabling windows.
#include "kw-text/core/painting/paint-hooks.h"
#include "kw-text/core/queue/msgq-internal.h"
#include "kw-text/core/windows/wnd.h"

namespace {

// The pointer of the last retrieved message lies on the window, so the window under
// the pointer may have changed.
bool LastMessageOnWindow(HWND hwnd)
{
    POINTL ptl;
    WinQueryMsgPos(&ptl);
    // The rectangle below is in the window's own coordinates, so the point is mapped there first.
    WinMapWindowPoints(nullptr, hwnd, &ptl, 1);
    RECTL rcl;
    WinQueryWindowRect(hwnd, &rcl);
    return WinPtInRect(&rcl, &ptl);
}

}  // namespace

BOOL WinShowWindow(HWND hwnd, BOOL fShow)
{
    if (!WinIsWindow(hwnd))
        return FALSE;
    const bool fVisible = WndHasStyle(hwnd, WS_VISIBLE);
    if (fVisible == (fShow != FALSE))
        return TRUE;
    // Flipping is right only because the states are known to differ. The bit changes before
    // WM_SHOW, so the handler already sees the new state.
    hwnd->flStyle ^= WS_VISIBLE;
    WinSendMsg(hwnd, WM_SHOW, MPFROMSHORT(fShow ? TRUE : FALSE), 0);
    if (!WinIsWindow(hwnd))
        return TRUE;
    if (fShow) {
        // The bits must be saved before PaintRecompose draws the window over them.
        if (WndHasStyle(hwnd, WS_SAVEBITS))
            PaintSaveBits(hwnd);
        PaintRecompose(hwnd);
    } else if (!(WndHasStyle(hwnd, WS_SAVEBITS) && PaintRestoreBits(hwnd))) {
        // With no saved bits put back, the parent has to redraw the area the window covered.
        if (hwnd->hwndParent)
            PaintRecompose(hwnd->hwndParent);
        else
            PaintBlankScreen();
    }
    PaintReplaceCursor();
    if (LastMessageOnWindow(hwnd))
        MsgqSetPointerMovePending();
    return TRUE;
}

BOOL WinEnableWindowUpdate(HWND hwnd, BOOL fEnable)
{
    if (!WinIsWindow(hwnd))
        return FALSE;
    if (fEnable)
        return WinShowWindow(hwnd, TRUE);
    // Hidden without any redrawing: the caller shows it again after a batch of changes.
    hwnd->flStyle &= ~WS_VISIBLE;
    // Unlike WinShowWindow, this sends WM_SHOW even when the window was already hidden.
    WinSendMsg(hwnd, WM_SHOW, MPFROMSHORT(FALSE), 0);
    return TRUE;
}

BOOL WinEnableWindow(HWND hwnd, BOOL fEnable)
{
    if (!WinIsWindow(hwnd))
        return FALSE;
    const bool fEnabled = !WndHasStyle(hwnd, WS_DISABLED);
    if (fEnabled == (fEnable != FALSE))
        return TRUE;
    hwnd->flStyle ^= WS_DISABLED;
    WinSendMsg(hwnd, WM_ENABLE, MPFROMSHORT(fEnable ? TRUE : FALSE), 0);
    // The focus is read after WM_ENABLE, whose handler may have moved it. Focus on a descendant is
    // given up too.
    HWND hwndFocus = WinSystemState().hwndFocus;
    if (!fEnable && WinIsWindow(hwnd) && (hwndFocus == hwnd || WinIsChild(hwndFocus, hwnd)))
        WinFocusChange(nullptr, 0);
    return TRUE;
}

BOOL WinIsWindowEnabled(HWND hwnd)
{
    if (!WinIsWindow(hwnd))
        return FALSE;
    // A disabled ancestor disables the whole branch, though the descendants' own style bits stay
    // clear.
    for (; hwnd; hwnd = hwnd->hwndParent)
        if (WndHasStyle(hwnd, WS_DISABLED))
            return FALSE;
    return TRUE;
}
