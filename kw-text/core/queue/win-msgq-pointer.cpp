// The clock and the pointer as the queue reports them to windows, and the mapping of
// points between a window's coordinates and the desktop's.
#include <algorithm>

#include "kw-text/core/queue/msgq-internal.h"
#include "kw-text/core/windows/wnd.h"
#include "kw-text/device/input/input-device.h"

POINTL MsgqMapDesktopToWindow(HWND hwnd, POINTL ptl)
{
    WinMapWindowPoints(nullptr, hwnd, &ptl, 1);
    return ptl;
}

POINTL MsgqMapWindowToDesktop(HWND hwnd, POINTL ptl)
{
    WinMapWindowPoints(hwnd, nullptr, &ptl, 1);
    return ptl;
}

// The desktop window's rectangle, or the screen's size while there is no desktop.
POINTL MsgqClampToDesktop(POINTL ptl)
{
    RECTL rcl;
    const HWND hwndDesktop = WinSystemState().hwndDesktop;
    if (!hwndDesktop || !WinQueryWindowRect(hwndDesktop, &rcl))
        WinSetRect(&rcl, 0, 0, static_cast<int16_t>(WinQuerySysValue(SV_CXSCREEN) - 1),
                   static_cast<int16_t>(WinQuerySysValue(SV_CYSCREEN) - 1));
    ptl.x = std::clamp(ptl.x, rcl.xLeft, std::max(rcl.xLeft, rcl.xRight));
    ptl.y = std::clamp(ptl.y, rcl.yTop, std::max(rcl.yTop, rcl.yBottom));
    return ptl;
}

uint32_t WinGetCurrentTime() { return InpDevice().QueryTime(); }

BOOL WinQueryPointerPos(HWND hwnd, POINTL *pptl)
{
    if (!pptl)
        return FALSE;
    const POINTL ptl = InpDevice().QueryPointer();
    *pptl = !hwnd || hwnd == WinSystemState().hwndDesktop ? ptl : MsgqMapDesktopToWindow(hwnd, ptl);
    return TRUE;
}

BOOL WinSetPointerPos(HWND hwnd, const POINTL *pptl)
{
    if (!pptl)
        return FALSE;
    POINTL ptl = *pptl;
    if (hwnd && hwnd != WinSystemState().hwndDesktop)
        ptl = MsgqMapWindowToDesktop(hwnd, ptl);
    InpDevice().SetPointer(MsgqClampToDesktop(ptl));
    return TRUE;
}
