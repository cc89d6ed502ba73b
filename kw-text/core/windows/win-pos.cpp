// The position pipeline: one SWP is checked, pruned of changes that would change
// nothing, shown to the window (WM_ADJUSTWINDOWPOS), and applied in a fixed order:
// z-order, move, size, show, hide, activate, deactivate, minimize, maximize, restore.
#include <vector>

#include "kw-text/core/painting/paint-hooks.h"
#include "kw-text/core/queue/msgq-internal.h"
#include "kw-text/core/windows/wnd.h"
#include "kw-text/device/input/input-device.h"

namespace {

// The flags that ask for a change; the others only say how to make it.
constexpr uint16_t kOperationFlags = SWP_SIZE | SWP_MOVE | SWP_ZORDER | SWP_SHOW | SWP_HIDE | SWP_ACTIVATE |
                                     SWP_DEACTIVATE | SWP_MINIMIZE | SWP_MAXIMIZE | SWP_RESTORE;
// These changes alter what the parent shows: they discard saved bits and put the window on the
// list for recomposition.
constexpr uint16_t kGeometryFlags = SWP_SIZE | SWP_MOVE | SWP_ZORDER;

bool IsValidInsertBehind(HWND hwnd, HWND hwndInsertBehind)
{
    // The two special values are tested first, so they are never followed as pointers. The window
    // itself passes as its own sibling; PruneFlags then drops the z-order change.
    return hwndInsertBehind == HWND_TOP || hwndInsertBehind == HWND_BOTTOM ||
           (WinIsWindow(hwndInsertBehind) && hwndInsertBehind->hwndParent == hwnd->hwndParent);
}

// Drops the flags whose change is already in place.
uint16_t PruneFlags(HWND hwnd, const SWP &swp, uint16_t fl)
{
    const bool fFrame = (hwnd->flClassStyle & CS_FRAME) != 0;
    const bool fMinimized = WndHasStyle(hwnd, WS_MINIMIZED);
    const bool fMaximized = WndHasStyle(hwnd, WS_MAXIMIZED);
    const bool fVisible = WndHasStyle(hwnd, WS_VISIBLE);
    const bool fActive = WinSystemState().hwndActive == hwnd;
    // Inserting a window behind itself leaves it where it is.
    if (!hwnd->hwndParent || swp.hwndInsertBehind == hwnd)
        fl &= ~SWP_ZORDER;
    // Clearing a flag that was not set does nothing, so position fields without their flag may
    // hold any value.
    if (swp.cx == WndWidth(hwnd) && swp.cy == WndHeight(hwnd))
        fl &= ~SWP_SIZE;
    if (swp.x == hwnd->rcl.xLeft && swp.y == hwnd->rcl.yTop)
        fl &= ~SWP_MOVE;
    // One of the two flags is dropped in either state, so a request carrying both toggles
    // visibility.
    if (fVisible)
        fl &= ~SWP_SHOW;
    else
        fl &= ~SWP_HIDE;
    fl &= ~(fActive ? SWP_ACTIVATE : SWP_DEACTIVATE);
    if (!fFrame || fMinimized)
        fl &= ~SWP_MINIMIZE;
    if (!fFrame || fMaximized)
        fl &= ~SWP_MAXIMIZE;
    // A minimized frame can still be maximized directly, and the reverse; restoring needs one of
    // the two states.
    if (!fFrame || !(fMinimized || fMaximized))
        fl &= ~SWP_RESTORE;
    return fl;
}

// The negative answers to WM_ADJUSTWINDOWPOS, each withdrawing one operation.
uint16_t FlagWithdrawnBy(MRESULT mr)
{
    switch (mr) {
    case -1:
        return SWP_MINIMIZE;
    case -2:
        return SWP_MAXIMIZE;
    case -3:
        return SWP_RESTORE;
    case -4:
        return SWP_ACTIVATE;
    case -5:
        return SWP_DEACTIVATE;
    }
    return 0;
}

bool FitsInt16(int l) { return l >= INT16_MIN && l <= INT16_MAX; }

bool MoveWindow(HWND hwnd, int16_t x, int16_t y)
{
    // The sum is formed in int and checked before narrowing. A window 10 wide moved to x = 32760
    // would end at 32769, so the move is refused and the old rectangle stays.
    const int xRight = x + (hwnd->rcl.xRight - hwnd->rcl.xLeft);
    const int yBottom = y + (hwnd->rcl.yBottom - hwnd->rcl.yTop);
    if (!FitsInt16(xRight) || !FitsInt16(yBottom))
        return false;
    // The rectangle has to be in place first, because WndRefreshSubtree derives the origins of the
    // window and its descendants from it.
    hwnd->rcl = RECTL{x, y, static_cast<int16_t>(xRight), static_cast<int16_t>(yBottom)};
    WndRefreshSubtree(hwnd);
    // The procedure may destroy the window here, so nothing touches hwnd afterwards and the caller
    // checks it again.
    if (hwnd->flClassStyle & CS_MOVENOTIFY)
        WinSendMsg(hwnd, WM_MOVE, 0, 0);
    return true;
}

// A new size brings a new cell buffer (none for an empty size) and WM_SIZE; unless the
// window answers that it paints itself, it is repainted at once.
bool SizeWindow(HWND hwnd, int16_t cx, int16_t cy)
{
    const int16_t cxOld = WndWidth(hwnd);
    const int16_t cyOld = WndHeight(hwnd);
    if (cx == cxOld && cy == cyOld)
        return true;
    // A width of 0 puts the right edge one left of the left edge, which is the empty form.
    const int xRight = hwnd->rcl.xLeft + cx - 1;
    const int yBottom = hwnd->rcl.yTop + cy - 1;
    if (!FitsInt16(xRight) || !FitsInt16(yBottom))
        return false;
    // The new buffer is obtained before the old one is destroyed, so a failed creation leaves the
    // window with its former buffer and size.
    PS *ppsNew = nullptr;
    if (cx > 0 && cy > 0) {
        ppsNew = PaintCreateWindowPS(cx, cy);
        if (!ppsNew)
            return false;
    }
    PaintDestroyWindowPS(hwnd->pps);
    hwnd->pps = ppsNew;
    hwnd->rcl.xRight = static_cast<int16_t>(xRight);
    hwnd->rcl.yBottom = static_cast<int16_t>(yBottom);
    // Buffer and rectangle are already the new ones when WM_SIZE arrives; the old size survives
    // only in the first parameter.
    const MRESULT mr =
        WinSendMsg(hwnd, WM_SIZE, MPFROM2SHORT(static_cast<uint16_t>(cxOld), static_cast<uint16_t>(cyOld)),
                   MPFROM2SHORT(static_cast<uint16_t>(cx), static_cast<uint16_t>(cy)));
    if (mr == 0 && WinIsWindow(hwnd))
        PaintInvalidateWindow(hwnd, FALSE);
    return true;
}

// Applies what is left of the SWP, in the fixed order. Stops early only when a window
// procedure destroyed the window on the way.
BOOL ApplyOperations(HWND hwnd, const SWP &swp, uint16_t fl)
{
    // A failed step is remembered but does not hold back the later ones.
    BOOL fOk = TRUE;
    if (fl & SWP_ZORDER) {
        // The check is repeated because a WM_ADJUSTWINDOWPOS handler may have changed the
        // insert-behind window or destroyed it.
        if (!hwnd->hwndParent || !IsValidInsertBehind(hwnd, swp.hwndInsertBehind)) {
            fOk = FALSE;
        } else if (swp.hwndInsertBehind != hwnd) {
            // Linking a window behind itself would make its sibling pointers refer to itself and
            // turn every walk along the siblings into an endless loop.
            HWND hwndParent = hwnd->hwndParent;
            WndUnlink(hwnd);
            WndLink(hwnd, hwndParent, swp.hwndInsertBehind);
        }
    }
    if (fl & SWP_MOVE) {
        if (!MoveWindow(hwnd, swp.x, swp.y))
            fOk = FALSE;
        if (!WinIsWindow(hwnd))
            return FALSE;
    }
    // Sizing follows moving because SizeWindow measures the new right and bottom edges from the
    // current left and top.
    if (fl & SWP_SIZE) {
        if (!SizeWindow(hwnd, swp.cx, swp.cy))
            fOk = FALSE;
        if (!WinIsWindow(hwnd))
            return FALSE;
    }
    struct Step {
        uint16_t fl;
        BOOL (*pfn)(HWND);
    };
    // The table order is the order of execution. The lambdas capture nothing, so they convert to
    // plain function pointers.
    static constexpr Step kSteps[] = {
        {SWP_SHOW, [](HWND h) { return WinShowWindow(h, TRUE); }},
        {SWP_HIDE, [](HWND h) { return WinShowWindow(h, FALSE); }},
        {SWP_ACTIVATE, [](HWND h) { return WinSetActiveWindow(h); }},
        {SWP_DEACTIVATE, [](HWND) { return WinSetActiveWindow(nullptr); }},
        {SWP_MINIMIZE, [](HWND h) { return WndMinMax(h, SWP_MINIMIZE); }},
        {SWP_MAXIMIZE, [](HWND h) { return WndMinMax(h, SWP_MAXIMIZE); }},
        {SWP_RESTORE, [](HWND h) { return WndMinMax(h, SWP_RESTORE); }},
    };
    for (const Step &step : kSteps) {
        if (!(fl & step.fl))
            continue;
        if (!step.pfn(hwnd))
            fOk = FALSE;
        if (!WinIsWindow(hwnd))
            return FALSE;
    }
    return fOk;
}

bool PointerOnDesktop(HWND hwndDesktop)
{
    RECTL rcl;
    WinQueryWindowRect(hwndDesktop, &rcl);
    const POINTL ptl = InpDevice().QueryPointer();
    return WinPtInRect(&rcl, &ptl);
}

// A run that moved, sized or restacked a window that was visible: what showed around it
// may have changed, so its parent is recomposed. A window that was hidden changed
// nothing on the screen before it showed, and showing it recomposes it.
bool UncoversWhatShows(const SWPDONE &done) { return done.fWasVisible && (done.fl & kGeometryFlags) != 0; }

// What follows one or more pipeline runs: the cursor, one recomposition for each parent
// whose children moved, and the pointer check.
void FinishPositionChanges(const std::vector<HWND> &hwndsMoved, uint16_t flUnion)
{
    if (!(flUnion & kOperationFlags))
        return;
    PaintReplaceCursor();
    HWND hwndDesktop = WinSystemState().hwndDesktop;
    if (!hwndDesktop)
        return;
    // The flags are the union of the whole batch, so SWP_NOREDRAW on one applied entry holds back
    // recomposition for all of them.
    if (WndHasStyle(hwndDesktop, WS_VISIBLE) && !(flUnion & SWP_NOREDRAW)) {
        // Only neighbours in the list are compared. Windows whose parents run A, A, B, A cause
        // three recompositions, so siblings are best listed together.
        HWND hwndLast = nullptr;
        for (HWND hwnd : hwndsMoved) {
            if (!WinIsWindow(hwnd))
                continue;
            HWND hwndRecompose = hwnd->hwndParent ? hwnd->hwndParent : hwnd;
            if (hwndRecompose != hwndLast)
                PaintRecompose(hwndRecompose);
            hwndLast = hwndRecompose;
        }
    }
    // Showing and hiding are left out because WinShowWindow makes its own pointer check.
    if (!(flUnion & (SWP_NOPOINTERCHECK | SWP_SHOW | SWP_HIDE)) && PointerOnDesktop(hwndDesktop))
        MsgqSetPointerMovePending();
}

}  // namespace

BOOL WndApplySwp(SWP &swp, SWPDONE *pdone)
{
    *pdone = SWPDONE{};
    HWND hwnd = swp.hwnd;
    if (!WinIsWindow(hwnd))
        return FALSE;
    pdone->fWasVisible = WndHasStyle(hwnd, WS_VISIBLE);
    if ((swp.fl & SWP_ZORDER) && !IsValidInsertBehind(hwnd, swp.hwndInsertBehind))
        return FALSE;
    uint16_t fl = PruneFlags(hwnd, swp, swp.fl);
    if (!(fl & kOperationFlags))
        return TRUE;
    swp.fl = fl;
    if (!(fl & SWP_NOADJUST)) {
        const MRESULT mr = WinSendMsg(hwnd, WM_ADJUSTWINDOWPOS, MPFROMP(&swp), 0);
        if (!WinIsWindow(hwnd))
            return FALSE;
        swp.hwnd = hwnd;  // the answer concerns this window only
        fl = swp.fl;
        if (mr != 0) {
            fl = PruneFlags(hwnd, swp, fl) & ~FlagWithdrawnBy(mr);
            if (!(fl & kOperationFlags))
                return TRUE;
        }
    }
    if (WndHasStyle(hwnd, WS_SAVEBITS) && (fl & kGeometryFlags))
        PaintDiscardBits(hwnd);
    pdone->fl = fl;
    return ApplyOperations(hwnd, swp, fl);
}

void WndAfterPositionChange(HWND hwnd, const SWPDONE &done)
{
    FinishPositionChanges(UncoversWhatShows(done) ? std::vector<HWND>{hwnd} : std::vector<HWND>{}, done.fl);
}

BOOL WinSetWindowPos(HWND hwnd, HWND hwndInsertBehind, int16_t x, int16_t y, int16_t cx, int16_t cy, uint16_t fl)
{
    SWP swp{fl, cy, cx, y, x, hwndInsertBehind, hwnd};
    SWPDONE done;
    const BOOL fOk = WndApplySwp(swp, &done);
    WndAfterPositionChange(hwnd, done);
    return fOk;
}

BOOL WinSetMultWindowPos(SWP *pswp, uint16_t cswp)
{
    if (!pswp && cswp)
        return FALSE;
    BOOL fOk = TRUE;
    uint16_t flUnion = 0;
    std::vector<HWND> hwndsMoved;
    for (uint16_t i = 0; i < cswp; ++i) {
        HWND hwnd = pswp[i].hwnd;
        SWPDONE done;
        if (!WndApplySwp(pswp[i], &done))
            fOk = FALSE;
        flUnion |= done.fl;
        if (UncoversWhatShows(done))
            hwndsMoved.push_back(hwnd);
    }
    FinishPositionChanges(hwndsMoved, flUnion);
    return fOk;
}

BOOL WinQueryWindowPos(HWND hwnd, SWP *pswp)
{
    if (!WinIsWindow(hwnd) || !pswp)
        return FALSE;
    uint16_t fl = 0;
    if (WndHasStyle(hwnd, WS_MINIMIZED))
        fl |= SWP_MINIMIZE;
    if (WndHasStyle(hwnd, WS_MAXIMIZED))
        fl |= SWP_MAXIMIZE;
    *pswp = SWP{fl,
                WndHeight(hwnd),
                WndWidth(hwnd),
                hwnd->rcl.yTop,
                hwnd->rcl.xLeft,
                hwnd->hwndPrev ? hwnd->hwndPrev : HWND_TOP,
                hwnd};
    return TRUE;
}
