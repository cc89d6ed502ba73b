// Coordinates between windows: a window's own rectangle, mapping points from one
// window to another, and the window under a point.
#include "kw-text/core/windows/wnd.h"

namespace {

HWND DesktopIfNull(HWND hwnd) { return hwnd ? hwnd : WinSystemState().hwndDesktop; }

}  // namespace

BOOL WinQueryWindowRect(HWND hwnd, RECTL *prcl)
{
    hwnd = DesktopIfNull(hwnd);
    if (!prcl || !WinIsWindow(hwnd))
        return FALSE;
    *prcl = RECTL{0, 0, static_cast<int16_t>(WndWidth(hwnd) - 1), static_cast<int16_t>(WndHeight(hwnd) - 1)};
    return TRUE;
}

BOOL WinMapWindowPoints(HWND hwndFrom, HWND hwndTo, POINTL *pptl, int16_t cptl)
{
    hwndFrom = DesktopIfNull(hwndFrom);
    hwndTo = DesktopIfNull(hwndTo);
    if (!WinIsWindow(hwndFrom) || !WinIsWindow(hwndTo) || (cptl > 0 && !pptl))
        return FALSE;
    if (hwndFrom == hwndTo)
        return TRUE;
    // Each window keeps its origin on the desktop, so the difference of the two is the
    // sum of the origins from hwndFrom up to the nearest common ancestor less those
    // from hwndTo up to it: the part above the common ancestor cancels out.
    const int dx = hwndFrom->lxOrigin - hwndTo->lxOrigin;
    const int dy = hwndFrom->lyOrigin - hwndTo->lyOrigin;
    for (int16_t i = 0; i < cptl; ++i) {
        pptl[i].x = static_cast<int16_t>(pptl[i].x + dx);
        pptl[i].y = static_cast<int16_t>(pptl[i].y + dy);
    }
    return TRUE;
}

BOOL WinMapWindowPoints(HWND hwndFrom, HWND hwndTo, RECTL *prcl, int16_t cptl)
{
    // The two corners of each rectangle, as the point form would see them.
    if (cptl > 0 && !prcl)
        return FALSE;
    POINTL aptl[2];
    for (int16_t i = 0; i < cptl; i += 2) {
        RECTL &rcl = prcl[i / 2];
        aptl[0] = POINTL{rcl.xLeft, rcl.yTop};
        aptl[1] = POINTL{rcl.xRight, rcl.yBottom};
        const int16_t cHere = cptl - i >= 2 ? 2 : 1;
        if (!WinMapWindowPoints(hwndFrom, hwndTo, aptl, cHere))
            return FALSE;
        rcl.xLeft = aptl[0].x;
        rcl.yTop = aptl[0].y;
        if (cHere == 2) {
            rcl.xRight = aptl[1].x;
            rcl.yBottom = aptl[1].y;
        }
    }
    return TRUE;
}

HWND WinWindowFromPoint(HWND hwndParent, POINTL *pptl, BOOL fChildren)
{
    hwndParent = DesktopIfNull(hwndParent);
    if (!pptl || !WinIsWindow(hwndParent) || !WndHasStyle(hwndParent, WS_VISIBLE))
        return nullptr;
    RECTL rcl;
    WinQueryWindowRect(hwndParent, &rcl);
    POINTL ptl = *pptl;
    if (!WinPtInRect(&rcl, &ptl))
        return nullptr;
    HWND hwndFound = hwndParent;
    do {
        HWND hwndHit = nullptr;
        for (HWND hwndChild = hwndFound->hwndChild; hwndChild; hwndChild = hwndChild->hwndNext) {
            if (WndHasStyle(hwndChild, WS_VISIBLE) && WinPtInRect(&hwndChild->rcl, &ptl)) {
                hwndHit = hwndChild;
                break;
            }
        }
        if (!hwndHit)
            break;
        ptl.x = static_cast<int16_t>(ptl.x - hwndHit->rcl.xLeft);
        ptl.y = static_cast<int16_t>(ptl.y - hwndHit->rcl.yTop);
        hwndFound = hwndHit;
    } while (fChildren);
    *pptl = ptl;
    return hwndFound;
}
