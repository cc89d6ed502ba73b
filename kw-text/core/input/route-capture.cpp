// The mouse capture: one window at a time receives every mouse message.
#include "kw-text/core/queue/msgq-internal.h"
#include "kw-text/core/windows/wnd.h"

BOOL WinSetCapture(HWND hwnd)
{
    WindowSystemState &state = WinSystemState();
    if (!hwnd) {
        // Whatever lies under the pointer now hears of it again.
        state.hwndCapture = nullptr;
        MsgqSetPointerMovePending();
        return TRUE;
    }
    if (!WinIsWindow(hwnd))
        return FALSE;
    if (state.hwndCapture && state.hwndCapture != hwnd && WinIsWindow(state.hwndCapture))
        return FALSE;
    state.hwndCapture = hwnd;
    return TRUE;
}

HWND WinQueryCapture() { return WinIsWindow(WinSystemState().hwndCapture) ? WinSystemState().hwndCapture : nullptr; }
