// Frames kept on the screen when their parent changes size (a terminal resized): a
// centred frame is centred again, any other one is pulled back so its title row can
// be reached.
#include <algorithm>
#include <vector>

#include "kw-text/core/frames/frames.h"
#include "kw-text/core/queue/queue.h"
#include "kw-text/core/resources/resource.h"

namespace {

bool IsFrameControlId(uint16_t id) { return (id >= FID_SYSMENU && id <= FID_CLIENT) || id == FID_MENU; }

// A frame child the parent's new size may have put out of reach: visible, neither
// minimised nor maximised (those follow their own rules), and no frame control.
bool NeedsKeeping(HWND hwnd)
{
    const uint32_t fl = WinQueryWindowULong(hwnd, QWL_STYLE);
    return WinIsFrameWindow(hwnd) && (fl & WS_VISIBLE) && !(fl & (WS_MINIMIZED | WS_MAXIMIZED)) &&
           !IsFrameControlId(WinQueryWindowUShort(hwnd, QWS_ID));
}

void Keep(HWND hwnd, int cxParent, int cyParent)
{
    SWP swp;
    if (!WinQueryWindowPos(hwnd, &swp))
        return;
    const bool fCentre = (WinQueryWindowULong(hwnd, QWL_STYLE) & FS_AUTOCENTER) != 0;
    const POINTL ptl = FrameKeptPosition(POINTL{swp.x, swp.y}, swp.cx, swp.cy, cxParent, cyParent, fCentre);
    if (ptl.x != swp.x || ptl.y != swp.y)
        WinSetWindowPos(hwnd, nullptr, ptl.x, ptl.y, 0, 0, SWP_MOVE);
}

}  // namespace

POINTL FrameKeptPosition(POINTL ptl, int cx, int cy, int cxParent, int cyParent, bool fCentre)
{
    int x = ptl.x, y = ptl.y;
    if (fCentre) {
        x = (cxParent - cx) / 2;
        y = (cyParent - cy) / 2;
    }
    // The title row lies inside, and the whole of it wherever the frame is narrow
    // enough; a frame wider or taller than the parent keeps its top-left corner in.
    x = std::clamp(x, 0, std::max(0, cxParent - cx));
    y = std::clamp(y, 0, std::max(0, std::min(cyParent - cy, cyParent - 1)));
    return POINTL{static_cast<int16_t>(x), static_cast<int16_t>(y)};
}

void WinKeepFramesInParent(HWND hwndParent)
{
    RECTL rcl;
    if (!WinQueryWindowRect(hwndParent, &rcl))
        return;
    const int cx = rcl.xRight - rcl.xLeft + 1, cy = rcl.yBottom - rcl.yTop + 1;
    // The system-modal window first: it holds all input, so it must be reachable
    // whatever happens to the others.
    std::vector<HWND> ahwnd;
    const HWND hwndModal = WinQuerySysModalWindow();
    if (WinIsWindow(hwndModal) && WinQueryWindow(hwndModal, QW_PARENT) == hwndParent)
        ahwnd.push_back(hwndModal);
    for (HWND hwnd = WinQueryWindow(hwndParent, QW_TOP); hwnd; hwnd = WinQueryWindow(hwnd, QW_NEXT))
        if (hwnd != hwndModal)
            ahwnd.push_back(hwnd);
    for (const HWND hwnd : ahwnd)
        if (WinIsWindow(hwnd) && NeedsKeeping(hwnd))
            Keep(hwnd, cx, cy);
}
