// Minimizing, maximizing and restoring frame windows. The frame's window words keep
// the position to restore; a minimized frame takes the first free cell of a grid along
// its parent's bottom edge.
#include "kw-text/core/queue/queue.h"
#include "kw-text/core/windows/wnd.h"

namespace {

// Each request becomes one SWP whose target comes from FindMinimizedPos, FindMaximizedPos or
// LoadRestorePos before any style bit changes, so a failed search leaves the window as it was. The
// window may then take the request over by answering WM_MINMAXFRAME; otherwise WndMinMax sets the
// style bits and passes the SWP to WndApplySwp. The current rectangle has to be saved before that
// call, which overwrites it. The provider pointer is shared by all windows, and while it is null a
// maximized window fills its parent.
PFNMAXIMIZEDRECT pfnMaximizedRect = nullptr;

bool OverlapsMinimizedSibling(HWND hwnd, const RECTL &rclCell)
{
    for (HWND hwndSib = hwnd->hwndParent->hwndChild; hwndSib; hwndSib = hwndSib->hwndNext) {
        if (hwndSib == hwnd || !WndHasStyle(hwndSib, WS_VISIBLE) || !WndHasStyle(hwndSib, WS_MINIMIZED))
            continue;
        RECTL rclOverlap;
        if (WinIntersectRect(&rclOverlap, &rclCell, &hwndSib->rcl))
            return true;
    }
    return false;
}

// Cells are tried from the bottom row upward, left to right; a row ends with the first
// cell that reaches the parent's right edge.
bool FindMinimizedPos(HWND hwnd, SWP &swp)
{
    const int cx = WinQuerySysValue(SV_CXMINIMIZED);
    const int cy = WinQuerySysValue(SV_CYMINIMIZED);
    if (!hwnd->hwndParent || cx <= 0 || cy <= 0)
        return false;
    RECTL rclParent;
    WinQueryWindowRect(hwnd->hwndParent, &rclParent);
    for (int r = 0;; ++r) {
        const int yBottom = rclParent.yBottom - 1 - r * (cy + 1);
        const int yTop = yBottom - cy + 1;
        // This also ends the search when the parent is too narrow for even one cell, since each
        // row then breaks at its first column.
        if (yTop < rclParent.yTop)
            return false;
        for (int c = 0;; ++c) {
            const int x = rclParent.xLeft + 2 + c * (cx + 1);
            if (x + cx - 1 >= rclParent.xRight)
                break;
            const RECTL rclCell{static_cast<int16_t>(x), static_cast<int16_t>(yTop), static_cast<int16_t>(x + cx - 1),
                                static_cast<int16_t>(yBottom)};
            if (!OverlapsMinimizedSibling(hwnd, rclCell)) {
                swp.x = rclCell.xLeft;
                swp.y = rclCell.yTop;
                swp.cx = static_cast<int16_t>(cx);
                swp.cy = static_cast<int16_t>(cy);
                return true;
            }
        }
    }
}

bool FindMaximizedPos(HWND hwnd, SWP &swp)
{
    if (!hwnd->hwndParent)
        return false;
    RECTL rcl;
    // A provider that returns false is treated like no provider.
    if (!(pfnMaximizedRect && pfnMaximizedRect(hwnd, &rcl)))
        WinQueryWindowRect(hwnd->hwndParent, &rcl);
    swp.x = rcl.xLeft;
    swp.y = rcl.yTop;
    swp.cx = static_cast<int16_t>(rcl.xRight - rcl.xLeft + 1);
    swp.cy = static_cast<int16_t>(rcl.yBottom - rcl.yTop + 1);
    return true;
}

void SaveRestorePos(HWND hwnd)
{
    // The casts keep the bit pattern, so a left edge of -3 is stored as 65533 and LoadRestorePos
    // turns it back into -3.
    WinSetWindowUShort(hwnd, QWS_XRESTORE, static_cast<uint16_t>(hwnd->rcl.xLeft));
    WinSetWindowUShort(hwnd, QWS_YRESTORE, static_cast<uint16_t>(hwnd->rcl.yTop));
    WinSetWindowUShort(hwnd, QWS_CXRESTORE, static_cast<uint16_t>(WndWidth(hwnd)));
    WinSetWindowUShort(hwnd, QWS_CYRESTORE, static_cast<uint16_t>(WndHeight(hwnd)));
}

void LoadRestorePos(HWND hwnd, SWP &swp)
{
    swp.x = static_cast<int16_t>(WinQueryWindowUShort(hwnd, QWS_XRESTORE));
    swp.y = static_cast<int16_t>(WinQueryWindowUShort(hwnd, QWS_YRESTORE));
    swp.cx = static_cast<int16_t>(WinQueryWindowUShort(hwnd, QWS_CXRESTORE));
    swp.cy = static_cast<int16_t>(WinQueryWindowUShort(hwnd, QWS_CYRESTORE));
}

}  // namespace

void WinSetMaximizedRectProvider(PFNMAXIMIZEDRECT pfn) { pfnMaximizedRect = pfn; }

BOOL WinRefitMaximized(HWND hwnd)
{
    SWP swp;
    if (!WinIsWindow(hwnd) || !WndHasStyle(hwnd, WS_MAXIMIZED) || !FindMaximizedPos(hwnd, swp))
        return FALSE;
    return WinSetWindowPos(hwnd, nullptr, swp.x, swp.y, swp.cx, swp.cy, SWP_MOVE | SWP_SIZE);
}

BOOL WndMinMax(HWND hwnd, uint16_t fl)
{
    SWP swp;
    swp.hwnd = hwnd;
    switch (fl) {
    case SWP_MINIMIZE:
        if (!FindMinimizedPos(hwnd, swp))
            return FALSE;
        swp.fl = SWP_SIZE | SWP_MOVE | SWP_MINIMIZE;
        break;
    case SWP_MAXIMIZE:
        if (!FindMaximizedPos(hwnd, swp))
            return FALSE;
        swp.fl = SWP_SIZE | SWP_MOVE | SWP_MAXIMIZE;
        break;
    case SWP_RESTORE:
        LoadRestorePos(hwnd, swp);
        swp.fl = SWP_RESTORE | SWP_MOVE | SWP_SIZE;
        break;
    default:
        return FALSE;
    }
    if (WinSendMsg(hwnd, WM_MINMAXFRAME, MPFROMP(&swp), 0) != 0)
        return TRUE;
    if (!WinIsWindow(hwnd))
        return FALSE;

    const bool fMinimized = WndHasStyle(hwnd, WS_MINIMIZED);
    const bool fMaximized = WndHasStyle(hwnd, WS_MAXIMIZED);
    switch (fl) {
    case SWP_MINIMIZE:
        if (fMaximized)
            hwnd->flStyle &= ~WS_MAXIMIZED;
        else
            SaveRestorePos(hwnd);
        hwnd->flStyle |= WS_MINIMIZED;
        break;
    case SWP_MAXIMIZE:
        if (fMinimized)
            hwnd->flStyle &= ~WS_MINIMIZED;
        else
            SaveRestorePos(hwnd);
        hwnd->flStyle |= WS_MAXIMIZED;
        break;
    case SWP_RESTORE:
        hwnd->flStyle &= ~(WS_MINIMIZED | WS_MAXIMIZED);
        break;
    }
    swp.fl &= ~(SWP_MINIMIZE | SWP_MAXIMIZE | SWP_RESTORE);
    swp.hwnd = hwnd;
    SWPDONE done;
    const BOOL fOk = WndApplySwp(swp, &done);
    if (WinIsWindow(hwnd))
        WndAfterPositionChange(hwnd, done);
    return fOk;
}
