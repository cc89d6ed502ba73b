// The clock, the pointer and the key state as the queue reports them to windows, and
// the mapping of points between a window's coordinates and the desktop's.
#include "kw-text/core/msgq-internal.h"
#include "kw-text/core/win.h"
#include "kw-text/core/wnd.h"
#include "kw-text/device/input-device.h"

POINTL MsgqMapDesktopToWindow(HWND, POINTL ptl) { return ptl; }

POINTL MsgqMapWindowToDesktop(HWND, POINTL ptl) { return ptl; }

POINTL MsgqClampToDesktop(POINTL ptl)
{
    if (ptl.x < 0)
        ptl.x = 0;
    if (ptl.y < 0)
        ptl.y = 0;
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

uint16_t WinGetKeyState(HWND, uint16_t vk) { return InpDevice().QueryKeyState(vk); }

uint16_t WinGetPhysKeyState(HWND, uint16_t usScan) { return InpDevice().QueryPhysKeyState(usScan); }
