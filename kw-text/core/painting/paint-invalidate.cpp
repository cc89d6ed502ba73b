// Repainting and the update region: WM_PAINT on request, marking and clearing the
// cells a window changed (its dirty bits and update rectangle), and the default paint.
#include <optional>

#include "kw-text/core/painting/paint-hooks.h"
#include "kw-text/core/painting/paint-internal.h"
#include "kw-text/core/painting/paint-refresh.h"
#include "kw-text/core/queue/queue.h"
#include "kw-text/core/windows/wnd.h"

namespace {

using OptRect = std::optional<CellRect>;  // nullopt: the whole window

// The smallest rectangle holding both.
CellRect Union(const CellRect &a, const CellRect &b)
{
    if (a.IsEmpty())
        return b;
    if (b.IsEmpty())
        return a;
    return {std::min(a.xLeft, b.xLeft), std::min(a.yTop, b.yTop), std::max(a.xRight, b.xRight),
            std::max(a.yBottom, b.yBottom)};
}

// The update rectangle less the cleared one, where what remains is still a rectangle:
// a band cleared across its whole width or height at one of its edges.
CellRect Shrink(CellRect rcUpdate, const CellRect &rcClear)
{
    if (rcUpdate.IsEmpty() || !rcUpdate.Overlaps(rcClear))
        return rcUpdate;
    const bool fFullWidth = rcClear.xLeft <= rcUpdate.xLeft && rcClear.xRight >= rcUpdate.xRight;
    const bool fFullHeight = rcClear.yTop <= rcUpdate.yTop && rcClear.yBottom >= rcUpdate.yBottom;
    if (fFullWidth && fFullHeight)
        return {};
    if (fFullWidth) {
        if (rcClear.yTop <= rcUpdate.yTop)
            rcUpdate.yTop = rcClear.yBottom + 1;
        else if (rcClear.yBottom >= rcUpdate.yBottom)
            rcUpdate.yBottom = rcClear.yTop - 1;
    } else if (fFullHeight) {
        if (rcClear.xLeft <= rcUpdate.xLeft)
            rcUpdate.xLeft = rcClear.xRight + 1;
        else if (rcClear.xRight >= rcUpdate.xRight)
            rcUpdate.xRight = rcClear.xLeft - 1;
    }
    return rcUpdate.IsEmpty() ? CellRect{} : rcUpdate;
}

// Calls fn(child, part) for every visible child, from the top of the z-order, with the
// part of the rectangle that falls on it in the child's coordinates (nullopt stays
// nullopt); children the rectangle misses are skipped.
template <typename F>
void ForEachChildPart(HWND hwnd, const OptRect &rc, F fn)
{
    for (HWND hwndChild = hwnd->hwndChild; hwndChild; hwndChild = hwndChild->hwndNext) {
        if (!WndHasStyle(hwndChild, WS_VISIBLE))
            continue;
        if (!rc) {
            fn(hwndChild, OptRect{});
            continue;
        }
        const CellRect rcChild = CellRect::From(hwndChild->rcl);
        const CellRect rcPart = rc->Intersect(rcChild);
        if (!rcPart.IsEmpty())
            fn(hwndChild, OptRect{rcPart.Offset(-rcChild.xLeft, -rcChild.yTop)});
    }
}

void Invalidate(HWND hwnd, const OptRect &rc, bool fIncludeChildren)
{
    if (!WndHasStyle(hwnd, WS_VISIBLE))
        return;
    if (rc && rc->IsEmpty())
        return;
    const CellRect rcOwn = rc ? rc->Intersect(PaintWindowRect(hwnd)) : PaintWindowRect(hwnd);
    CellRect rcScreen;
    if (!rcOwn.IsEmpty()) {
        if (PS *pps = hwnd->pps) {
            if (rc)
                PsMarkDirty(*pps, *rc);
            else
                PsMarkAllDirty(*pps);
        }
        const CellRect rcUpdate = Union(CellRect::From(hwnd->rclUpdate), rcOwn);
        hwnd->rclUpdate = rcUpdate.ToRectl();
        rcScreen = rcUpdate.Offset(static_cast<int>(hwnd->lxOrigin), static_cast<int>(hwnd->lyOrigin));
        PaintSetRefreshPending();
    }
    if (fIncludeChildren)
        ForEachChildPart(hwnd, rc, [](HWND hwndChild, const OptRect &rcPart) { Invalidate(hwndChild, rcPart, true); });
    // Whether the window shows takes a walk up its ancestors, so it is asked only when
    // there is something to do when it does.
    const bool fSyncPaint = WndHasStyle(hwnd, WS_SYNCPAINT);
    if (rcScreen.IsEmpty() || !(fSyncPaint || PaintAnySaved()) || !PaintIsShown(hwnd))
        return;
    if (fSyncPaint)
        WinUpdateScreen(hwnd, FALSE);
    PaintDiscardSavedOverlapping(hwnd, rcScreen);
}

void Validate(HWND hwnd, const OptRect &rc, bool fIncludeChildren)
{
    if (PS *pps = hwnd->pps) {
        if (rc)
            PsClearDirty(*pps, *rc);
        else
            PsClearAllDirty(*pps);
    }
    hwnd->rclUpdate = rc ? Shrink(CellRect::From(hwnd->rclUpdate), *rc).ToRectl() : RECTL{};
    if (fIncludeChildren)
        ForEachChildPart(hwnd, rc, [](HWND hwndChild, const OptRect &rcPart) { Validate(hwndChild, rcPart, true); });
}

OptRect RectArgument(const RECTL *prcl) { return prcl ? OptRect{CellRect::From(*prcl)} : OptRect{}; }

}  // namespace

BOOL WinInvalidateRect(HWND hwnd, const RECTL *prcl, BOOL fIncludeChildren)
{
    if (!WinIsWindow(hwnd))
        return FALSE;
    Invalidate(hwnd, RectArgument(prcl), fIncludeChildren != FALSE);
    return TRUE;
}

BOOL WinValidateRect(HWND hwnd, const RECTL *prcl, BOOL fIncludeChildren)
{
    if (!WinIsWindow(hwnd))
        return FALSE;
    Validate(hwnd, RectArgument(prcl), fIncludeChildren != FALSE);
    return TRUE;
}

void PaintInvalidateWindow(HWND hwnd, BOOL fIncludeChildren)
{
    if (!WinIsWindow(hwnd))
        return;
    if (hwnd->pps && !WinIsRectEmpty(&hwnd->rcl))
        WinSendMsg(hwnd, WM_PAINT, MPFROMP(hwnd->pps),
                   MPFROM2SHORT(static_cast<uint16_t>(WndWidth(hwnd)), static_cast<uint16_t>(WndHeight(hwnd))));
    if (!fIncludeChildren)
        return;
    // A WM_PAINT handler may destroy the next sibling, so each step checks again.
    for (HWND hwndChild = WinIsWindow(hwnd) ? hwnd->hwndChild : nullptr; hwndChild;) {
        PaintInvalidateWindow(hwndChild, TRUE);
        hwndChild = WinIsWindow(hwndChild) ? hwndChild->hwndNext : nullptr;
    }
}

BOOL WinInvalidateWindow(HWND hwnd, BOOL fIncludeChildren)
{
    if (!WinIsWindow(hwnd))
        return FALSE;
    PaintInvalidateWindow(hwnd, fIncludeChildren);
    return TRUE;
}

void PaintDefaultPaint(HWND hwnd, PS *pps)
{
    if (pps) {
        const uint16_t usBlank = static_cast<uint16_t>((WinQuerySysColor(SYSCLR_WINDOW) & 0xFF00) | ' ');
        std::fill(pps->cells.begin(), pps->cells.end(), usBlank);
    }
    WinInvalidateRect(hwnd, nullptr, FALSE);
}

void PaintRecompose(HWND hwnd) { WinInvalidateRect(hwnd, nullptr, TRUE); }

PS *WinQueryWindowPS(HWND hwnd) { return WinIsWindow(hwnd) ? hwnd->pps : nullptr; }

PS *WinSetWindowPS(HWND hwnd, PS *pps)
{
    if (!WinIsWindow(hwnd))
        return nullptr;
    PS *ppsOld = hwnd->pps;
    hwnd->pps = pps;
    return ppsOld;
}
