// Rectangle helpers. Edges are inclusive; a rectangle is empty when its right edge
// lies left of its left edge or its bottom above its top.
#include <algorithm>

#include "kw-text/core/windows/window-manager.h"

namespace {

// Narrows edge arithmetic, done in int, back to 16 bits; nothing is clamped, so callers must keep
// sums within range.
int16_t Int16(int l) { return static_cast<int16_t>(l); }

}  // namespace

BOOL WinSetRect(RECTL *prcl, int16_t xLeft, int16_t yTop, int16_t xRight, int16_t yBottom)
{
    if (!prcl)
        return FALSE;
    *prcl = RECTL{xLeft, yTop, xRight, yBottom};
    return TRUE;
}

BOOL WinSetRectFromPosSize(RECTL *prcl, int16_t x, int16_t y, int16_t cx, int16_t cy)
{
    // Inclusive edges need the - 1: x = 5 with cx = 3 covers columns 5 to 7, while cx = 0 gives a
    // right edge of 4, hence an empty rectangle.
    return WinSetRect(prcl, x, y, Int16(x + cx - 1), Int16(y + cy - 1));
}

BOOL WinSetRectEmpty(RECTL *prcl) { return WinSetRect(prcl, 0, 0, -1, -1); }

// Null counts as empty; equal edges do not, since they still hold one cell.
BOOL WinIsRectEmpty(const RECTL *prcl) { return !prcl || prcl->xRight < prcl->xLeft || prcl->yBottom < prcl->yTop; }

BOOL WinCopyRect(RECTL *prclDst, const RECTL *prclSrc)
{
    if (!prclDst || !prclSrc)
        return FALSE;
    *prclDst = *prclSrc;
    return TRUE;
}

BOOL WinPtInRect(const RECTL *prcl, const POINTL *pptl)
{
    // An empty rectangle holds no point, because no coordinate can satisfy both of its crossed
    // edges.
    return prcl && pptl && prcl->xLeft <= pptl->x && pptl->x <= prcl->xRight && prcl->yTop <= pptl->y &&
           pptl->y <= prcl->yBottom;
}

// TRUE when the two overlap; otherwise the destination becomes the empty rectangle.
BOOL WinIntersectRect(RECTL *prclDst, const RECTL *prcl1, const RECTL *prcl2)
{
    if (!prclDst || !prcl1 || !prcl2)
        return FALSE;
    // Built in a local, so the destination may also be one of the sources. Columns 0 to 9 and 5 to
    // 14 give 5 to 9.
    const RECTL rcl{std::max(prcl1->xLeft, prcl2->xLeft), std::max(prcl1->yTop, prcl2->yTop),
                    std::min(prcl1->xRight, prcl2->xRight), std::min(prcl1->yBottom, prcl2->yBottom)};
    if (WinIsRectEmpty(&rcl) || WinIsRectEmpty(prcl1) || WinIsRectEmpty(prcl2)) {
        WinSetRectEmpty(prclDst);
        return FALSE;
    }
    *prclDst = rcl;
    return TRUE;
}

// Two null pointers do not compare equal.
BOOL WinEqualRect(const RECTL *prcl1, const RECTL *prcl2) { return prcl1 && prcl2 && *prcl1 == *prcl2; }

BOOL WinOffsetRect(RECTL *prcl, int16_t dx, int16_t dy)
{
    if (!prcl)
        return FALSE;
    *prcl = RECTL{Int16(prcl->xLeft + dx), Int16(prcl->yTop + dy), Int16(prcl->xRight + dx), Int16(prcl->yBottom + dy)};
    return TRUE;
}

// Each side moves, so the width changes by twice dx. Negative values shrink: columns 2 to 5 with
// dx = -2 become 4 to 3, which is empty.
BOOL WinInflateRect(RECTL *prcl, int16_t dx, int16_t dy)
{
    if (!prcl)
        return FALSE;
    *prcl = RECTL{Int16(prcl->xLeft - dx), Int16(prcl->yTop - dy), Int16(prcl->xRight + dx), Int16(prcl->yBottom + dy)};
    return TRUE;
}
