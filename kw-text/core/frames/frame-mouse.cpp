// The frame and the mouse: hit codes on the border, activation and tracking on a
// click, the sizing pointer; and flashing, which inverts the title bar and sounds.
#include <algorithm>

#include "kw-text/core/frames/frame-internal.h"
#include "kw-text/core/input/input.h"
#include "kw-text/core/painting/paint-hooks.h"
#include "kw-text/core/painting/ps.h"
#include "kw-text/core/tracking/win-track.h"
#include "kw-text/core/windows/wnd.h"

namespace {

// Ticks 0 to 4 sound; from tick 5 on a frame with a title bar only blinks.
constexpr int kAudibleFlashes = 5;

// The pointer over the border: the sizing shapes of the sides and corners the hit code
// names (the terminal is told of them where it takes pointer shapes), else the default.
void SetPointerForCode(uint16_t usCode)
{
    if (usCode == 0)
        PaintSetDefaultPointer();
    else
        WinSetPointer(TrackPointerShape(usCode));
}

}  // namespace

// Adds up the sides the point touches: left 1, top 2, right 4, bottom 8. The top-left corner gives
// 3, the bottom-right 12, and a point inside 0. The point is relative to the frame, and only the
// outermost cells count, however wide the border is.
MRESULT FrameHitTest(HWND hwndFrame, POINTL ptl)
{
    if (!WinIsWindowEnabled(hwndFrame))
        return HT_ERROR;
    const RECTL &rcl = hwndFrame->rcl;
    const int xRight = rcl.xRight - rcl.xLeft;
    const int yBottom = rcl.yBottom - rcl.yTop;
    MRESULT mr = 0;
    if (ptl.x == 0)
        mr += 1;
    if (ptl.x == xRight)
        mr += 4;
    if (ptl.y == 0)
        mr += 2;
    if (ptl.y == yBottom)
        mr += 8;
    return mr;
}

MRESULT FrameButton1Down(HWND hwndFrame, MPARAM mp2)
{
    // Activation runs other handlers that may destroy the frame, hence the test before tracking.
    // Code 0 (inside) and codes that are negative as a signed word start no tracking.
    WinSetActiveWindow(hwndFrame);
    const uint16_t usCode = SHORT1FROMMP(mp2);
    if (usCode != 0 && WinIsWindow(hwndFrame) && static_cast<int16_t>(usCode) > 0)
        WinSendMsg(hwndFrame, WM_TRACKFRAME, MPFROMSHORT(usCode), 0);
    return TRUE;
}

MRESULT FrameMouseMove(HWND hwndFrame, MPARAM mp2)
{
    HWND hwndCapture = WinSystemState().hwndCapture;
    // While another window holds the mouse, the pointer shape is left alone.
    if (hwndCapture && hwndCapture != hwndFrame)
        return FALSE;
    uint16_t usCode = SHORT1FROMMP(mp2);
    // A side the frame gives no tracking information for is treated like the inside, so no sizing
    // shape shows where sizing would not start.
    if (static_cast<int16_t>(usCode) <= 0 || WinSendMsg(hwndFrame, WM_QUERYTRACKINFO, MPFROMSHORT(usCode), 0) == 0)
        usCode = 0;
    SetPointerForCode(usCode);
    return TRUE;
}

MRESULT FrameFlash(HWND hwndFrame, bool fStart)
{
    const uint16_t fs = WinQueryWindowUShort(hwndFrame, QWS_FRAMEFLAGS);
    if (fStart) {
        if (fs & FF_FLASHING)
            return TRUE;
        // The flag is set only once the timer runs; a failed start leaves the frame not flashing,
        // so a later call can try again.
        if (!WinStartTimer(hwndFrame, kFlashTimerId, kFlashInterval))
            return FALSE;
        WinSetWindowUShort(hwndFrame, QWS_FRAMEFLAGS, static_cast<uint16_t>(fs | FF_FLASHING));
        WinSetWindowUShort(hwndFrame, QWS_FLASHCOUNT, 0);
        return TRUE;
    }
    if (!(fs & FF_FLASHING))
        return FALSE;
    WinStopTimer(hwndFrame, kFlashTimerId);
    // Both flags go together, and the title bar is painted anew, because an odd number of steps
    // would leave it inverted.
    WinSetWindowUShort(hwndFrame, QWS_FRAMEFLAGS, static_cast<uint16_t>(fs & ~(FF_FLASHING | FF_FLASHINVERTED)));
    if (HWND hwndTitle = WinWindowFromID(hwndFrame, FID_TITLEBAR))
        WinInvalidateWindow(hwndTitle, FALSE);
    return TRUE;
}

void FrameFlashStep(HWND hwndFrame)
{
    const uint16_t cTicks = WinQueryWindowUShort(hwndFrame, QWS_FLASHCOUNT);
    HWND hwndTitle = WinWindowFromID(hwndFrame, FID_TITLEBAR);
    if (PS *pps = hwndTitle ? WinQueryWindowPS(hwndTitle) : nullptr) {
        // Flips the attribute byte and keeps the character byte; the next step flips it back.
        for (uint16_t &usCell : pps->cells)
            usCell ^= 0xFF00;
        WinInvalidateRect(hwndTitle, nullptr, FALSE);
        WinUpdateScreen(hwndTitle, FALSE);
    }
    if (!hwndTitle || cTicks < kAudibleFlashes)
        WinAlarm(WA_NOTE);
    // Stops at 65535: a wrap to 0 would make the alarm sound again.
    WinSetWindowUShort(hwndFrame, QWS_FLASHCOUNT, static_cast<uint16_t>(std::min<int>(cTicks + 1, 0xFFFF)));
    const uint16_t fs = WinQueryWindowUShort(hwndFrame, QWS_FRAMEFLAGS);
    WinSetWindowUShort(hwndFrame, QWS_FRAMEFLAGS, static_cast<uint16_t>(fs ^ FF_FLASHINVERTED));
}
