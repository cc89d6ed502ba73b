// Composition: the dirty cells of the visible windows are copied onto the screen buffer
// in z-order, after the clipping styles have cleared the bits of what another window
// covers; then the screen goes to the display.
#include <cstring>

#include "kw-text/core/painting/paint-hooks.h"
#include "kw-text/core/painting/paint-internal.h"
#include "kw-text/core/windows/wnd.h"
#include "kw-text/device/display/display.h"

namespace {

PFNOUTLINE pfnOutlineRemove = nullptr;
PFNOUTLINE pfnOutlineRestore = nullptr;

// Another window's area in this window's coordinates.
CellRect RectIn(HWND hwndOf, HWND hwndIn)
{
    return PaintWindowRect(hwndOf).Offset(static_cast<int>(hwndOf->lxOrigin - hwndIn->lxOrigin),
                                          static_cast<int>(hwndOf->lyOrigin - hwndIn->lyOrigin));
}

// Clears every dirty bit outside rcKeep: the bands above and below it, and the pieces
// left and right of it.
void ClearOutside(PS &ps, const CellRect &rcKeep)
{
    const int cx = ps.cx;
    const int cy = ps.cy;
    PsClearDirty(ps, {0, 0, cx - 1, rcKeep.yTop - 1});
    PsClearDirty(ps, {0, rcKeep.yBottom + 1, cx - 1, cy - 1});
    PsClearDirty(ps, {0, rcKeep.yTop, rcKeep.xLeft - 1, rcKeep.yBottom});
    PsClearDirty(ps, {rcKeep.xRight + 1, rcKeep.yTop, cx - 1, rcKeep.yBottom});
}

// Clears the bits under every visible sibling above hwndSibling (in hwnd's coordinates).
void ClearUnderSiblingsAbove(PS &ps, HWND hwnd, HWND hwndSibling)
{
    if (!hwndSibling->hwndParent)
        return;
    for (HWND hwndAbove = hwndSibling->hwndParent->hwndChild; hwndAbove && hwndAbove != hwndSibling;
         hwndAbove = hwndAbove->hwndNext)
        if (WndHasStyle(hwndAbove, WS_VISIBLE))
            PsClearDirty(ps, RectIn(hwndAbove, hwnd));
}

// Steps 3 to 5 of composing one window: what its ancestors do not show and what other
// windows cover is not copied. FALSE when the window lies wholly outside an ancestor,
// so that nothing of it or below it can show.
bool Clip(HWND hwnd, PS &ps)
{
    const CellRect rcOwn = PaintWindowRect(hwnd);
    if (WndHasStyle(hwnd, WS_PARENTCLIP)) {
        // Checked first for every ancestor, so that a window that cannot show keeps all
        // of its dirty bits.
        for (HWND hwndAncestor = hwnd->hwndParent; hwndAncestor; hwndAncestor = hwndAncestor->hwndParent)
            if (!rcOwn.Overlaps(RectIn(hwndAncestor, hwnd)))
                return false;
        for (HWND hwndAncestor = hwnd->hwndParent; hwndAncestor; hwndAncestor = hwndAncestor->hwndParent) {
            ClearOutside(ps, RectIn(hwndAncestor, hwnd));
            ClearUnderSiblingsAbove(ps, hwnd, hwndAncestor);
        }
    }
    if (WndHasStyle(hwnd, WS_CLIPCHILDREN))
        for (HWND hwndChild = hwnd->hwndChild; hwndChild; hwndChild = hwndChild->hwndNext)
            if (WndHasStyle(hwndChild, WS_VISIBLE))
                PsClearDirty(ps, CellRect::From(hwndChild->rcl));
    if (WndHasStyle(hwnd, WS_CLIPSIBLINGS))
        ClearUnderSiblingsAbove(ps, hwnd, hwnd);
    return true;
}

// Step 6: copies the dirty cells to the screen at the window's position. Sixteen clean
// cells are passed over per bitmap word; a wholly dirty buffer goes row by row.
bool CopyDirtyCells(HWND hwnd, const PS &ps, PS &screen)
{
    const int ox = static_cast<int>(hwnd->lxOrigin);
    const int oy = static_cast<int>(hwnd->lyOrigin);
    const CellRect rcShown =
        CellRect{0, 0, std::min<int>(ps.cx, WndWidth(hwnd)) - 1, std::min<int>(ps.cy, WndHeight(hwnd)) - 1}.Intersect(
            CellRect{0, 0, screen.cx - 1, screen.cy - 1}.Offset(-ox, -oy));
    if (rcShown.IsEmpty())
        return false;
    const bool fRetrace = (screen.fs & PSF_RETRACE) != 0;
    bool fWrote = false;
    if ((ps.fs & PSF_ALLDIRTY) && !fRetrace) {
        const size_t ccells = static_cast<size_t>(rcShown.Width());
        for (int y = rcShown.yTop; y <= rcShown.yBottom; ++y)
            std::memcpy(&screen.At(ox + rcShown.xLeft, oy + y), &ps.cells[ps.Index(rcShown.xLeft, y)],
                        ccells * sizeof(uint16_t));
        return true;
    }
    const int iwFirst = rcShown.xLeft / 16;
    const int iwLast = rcShown.xRight / 16;
    for (int y = rcShown.yTop; y <= rcShown.yBottom; ++y) {
        const uint16_t *pwRow = ps.dirty.data() + static_cast<size_t>(y) * static_cast<size_t>(ps.cwDirtyRow);
        for (int iw = iwFirst; iw <= iwLast; ++iw) {
            unsigned w = pwRow[iw];
            if (w == 0)
                continue;
            const int xFirst = std::max(iw * 16, rcShown.xLeft);
            const int xLast = std::min(iw * 16 + 15, rcShown.xRight);
            for (int x = xFirst; x <= xLast; ++x) {
                if (!(w & (0x8000u >> (x - iw * 16))))
                    continue;
                if (fRetrace)
                    VioWaitRetrace();
                screen.At(ox + x, oy + y) = ps.At(x, y);
                fWrote = true;
            }
        }
    }
    return fWrote;
}

// Composes one window and, with fIncludeChildren, its visible descendants. TRUE when a
// cell reached the screen buffer.
bool Compose(HWND hwnd, bool fIncludeChildren, PS &screen)
{
    bool fWrote = false;
    PS *pps = hwnd->pps;
    if (pps && !(pps->fs & PSF_ALLCLEAN)) {
        if (!Clip(hwnd, *pps)) {
            // Nothing of it shows: its bits wait for the day it is moved back into view,
            // but it has nothing pending on the screen.
            hwnd->rclUpdate = RECTL{};
            return false;
        }
        fWrote = CopyDirtyCells(hwnd, *pps, screen);
    }
    if (pps)
        PsClearAllDirty(*pps);
    hwnd->rclUpdate = RECTL{};
    if (fIncludeChildren)
        for (HWND hwndChild = hwnd->hwndChild; hwndChild; hwndChild = hwndChild->hwndNext)
            if (WndHasStyle(hwndChild, WS_VISIBLE))
                fWrote = Compose(hwndChild, true, screen) || fWrote;
    return fWrote;
}

}  // namespace

void PaintSetOutlineCallbacks(PFNOUTLINE pfnRemove, PFNOUTLINE pfnRestore)
{
    pfnOutlineRemove = pfnRemove;
    pfnOutlineRestore = pfnRestore;
}

BOOL WinUpdateScreen(HWND hwnd, BOOL fIncludeChildren)
{
    if (!WinIsWindow(hwnd))
        return FALSE;
    PS *ppsScreen = PaintScreen();
    if (!ppsScreen || !PaintIsShown(hwnd))
        return TRUE;
    // The mouse pointer needs no hiding: the terminal draws it, not the screen buffer.
    if (pfnOutlineRemove)
        pfnOutlineRemove();
    const bool fWrote = Compose(hwnd, fIncludeChildren != FALSE, *ppsScreen);
    if (pfnOutlineRestore)
        pfnOutlineRestore();
    if (fWrote || pfnOutlineRemove)
        PaintShowScreenNow();
    return TRUE;
}

void PaintBlankScreen() { PaintFillScreen(0x0700); }
