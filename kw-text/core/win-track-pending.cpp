// The mouse capture for tracking and the scroll bar, on the window system's state (see
// win-track-pending.h).
#include "kw-text/core/win-track-pending.h"

#include "kw-text/core/wnd.h"

BOOL CaptureSet(HWND hwnd)
{
    WindowSystemState &state = WinSystemState();
    if (!hwnd) {
        if (state.hwndCapture)
            WndReleaseCapture();
        return TRUE;
    }
    if (!WinIsWindow(hwnd) || (state.hwndCapture && state.hwndCapture != hwnd))
        return FALSE;
    state.hwndCapture = hwnd;
    return TRUE;
}

HWND CaptureQuery() { return WinSystemState().hwndCapture; }

uint16_t PointerSetShape(uint16_t usShape)
{
    static uint16_t usCurrent = 0;
    const uint16_t usPrevious = usCurrent;
    usCurrent = usShape;
    return usPrevious;
}
