// The cell primitives: fills, text, text fields, boxes and rectangle copies. Each one
// works in coordinates relative to the buffer's bounds and silently clips to them.
#include <cstring>

#include "kw-text/core/painting/paint-internal.h"
#include "kw-text/device/display/display.h"

namespace {

// Writes single cells as the options ask: whole cells, characters only or attributes
// only, waiting for the retrace first on a buffer that needs it.
class CellWriter {
public:
    CellWriter(const PS &ps, uint16_t fs)
        : usKeep_(fs & PSO_CHARONLY   ? 0xFF00
                  : fs & PSO_ATTRONLY ? 0x00FF
                                      : 0x0000),
          fRetrace_((ps.fs & PSF_RETRACE) != 0)
    {
    }
    void operator()(uint16_t &usDst, uint16_t usCell) const
    {
        if (fRetrace_)
            VioWaitRetrace();
        usDst = static_cast<uint16_t>((usDst & usKeep_) | (usCell & ~usKeep_));
    }

private:
    uint16_t usKeep_;
    bool fRetrace_;
};

// The bounds in their own coordinates: (0, 0, width - 1, height - 1).
CellRect BoundsArea(const PS &ps)
{
    return {0, 0, ps.rclBounds.xRight - ps.rclBounds.xLeft, ps.rclBounds.yBottom - ps.rclBounds.yTop};
}

// The cell at (x, y) relative to the bounds; the caller has clipped.
uint16_t &CellAt(PS &ps, int x, int y) { return ps.At(ps.rclBounds.xLeft + x, ps.rclBounds.yTop + y); }

size_t TextLength(const char *pszText, int16_t cch)
{
    if (!pszText)
        return 0;
    return cch < 0 ? std::strlen(pszText) : static_cast<size_t>(cch);
}

// Calls fn(i, cell) for each of the c positions that run from (x, y) to the right (or
// downward) and lie inside the bounds.
template <typename F>
void ForEachPosition(PS &ps, int x, int y, long c, uint16_t fs, F fn)
{
    const CellRect rc = BoundsArea(ps);
    const bool fVertical = (fs & PSO_VERTICAL) != 0;
    const int iFirst = static_cast<int>(std::max<long>(0, fVertical ? rc.yTop - y : rc.xLeft - x));
    const long iEnd = std::min<long>(c, fVertical ? rc.yBottom - y + 1 : rc.xRight - x + 1);
    if (fVertical ? (x < rc.xLeft || x > rc.xRight) : (y < rc.yTop || y > rc.yBottom))
        return;
    for (long i = iFirst; i < iEnd; ++i)
        fn(i, CellAt(ps, fVertical ? x : x + static_cast<int>(i), fVertical ? y + static_cast<int>(i) : y));
}

uint16_t CellWithChar(uint16_t usCell, char ch)
{
    return static_cast<uint16_t>((usCell & 0xFF00) | static_cast<uint8_t>(ch));
}

}  // namespace

void PsFillCells(PS *pps, int16_t x, int16_t y, int16_t ccells, uint16_t usCell, uint16_t fs)
{
    if (!pps || ccells <= 0)
        return;
    const CellWriter write(*pps, fs);
    ForEachPosition(*pps, x, y, ccells, fs, [&](long, uint16_t &usDst) { write(usDst, usCell); });
}

void PsWriteText(PS *pps, int16_t x, int16_t y, const char *pszText, int16_t cch, uint16_t usCell, uint16_t fs)
{
    if (!pps || !pszText)
        return;
    const CellWriter write(*pps, fs);
    const size_t cchText = TextLength(pszText, cch);
    ForEachPosition(*pps, x, y, static_cast<long>(cchText), fs,
                    [&](long i, uint16_t &usDst) { write(usDst, CellWithChar(usCell, pszText[i])); });
}

void PsWriteTextField(PS *pps, int16_t x, int16_t y, const char *pszText, int16_t cch, int16_t cxField, uint16_t usCell,
                      uint16_t fs)
{
    if (!pps || cxField <= 0)
        return;
    const CellWriter write(*pps, fs);
    const long cchText = std::min<long>(static_cast<long>(TextLength(pszText, cch)), cxField);
    ForEachPosition(*pps, x, y, cxField, fs, [&](long i, uint16_t &usDst) {
        write(usDst, i < cchText ? CellWithChar(usCell, pszText[i]) : usCell);
    });
}

void PsDrawBox(PS *pps, const RECTL *prcl, const char *pszBox, uint16_t usCell, uint16_t fs)
{
    if (!pps)
        return;
    const CellRect rcBox = prcl ? CellRect::From(*prcl) : BoundsArea(*pps);
    if (rcBox.IsEmpty())
        return;
    const CellRect rcDraw = rcBox.Intersect(BoundsArea(*pps));
    const CellWriter write(*pps, fs);
    auto put = [&](int x, int y, uint16_t usValue) {
        if (x >= rcDraw.xLeft && x <= rcDraw.xRight && y >= rcDraw.yTop && y <= rcDraw.yBottom)
            write(CellAt(*pps, x, y), usValue);
    };
    if ((fs & PSO_FILL) && !rcDraw.IsEmpty())
        for (int y = rcDraw.yTop; y <= rcDraw.yBottom; ++y)
            for (int x = rcDraw.xLeft; x <= rcDraw.xRight; ++x)
                write(CellAt(*pps, x, y), usCell);
    if (!(fs & PSO_BORDER) || !pszBox || rcDraw.IsEmpty())
        return;
    enum { kTopLeft, kTopRight, kBottomLeft, kBottomRight, kTop, kBottom, kLeft, kRight };
    auto box = [&](int i) { return CellWithChar(usCell, pszBox[i]); };
    for (int x = std::max(rcBox.xLeft, rcDraw.xLeft); x <= std::min(rcBox.xRight, rcDraw.xRight); ++x) {
        put(x, rcBox.yTop, box(kTop));
        put(x, rcBox.yBottom, box(kBottom));
    }
    for (int y = std::max(rcBox.yTop, rcDraw.yTop); y <= std::min(rcBox.yBottom, rcDraw.yBottom); ++y) {
        put(rcBox.xLeft, y, box(kLeft));
        put(rcBox.xRight, y, box(kRight));
    }
    put(rcBox.xLeft, rcBox.yTop, box(kTopLeft));
    put(rcBox.xRight, rcBox.yTop, box(kTopRight));
    put(rcBox.xLeft, rcBox.yBottom, box(kBottomLeft));
    put(rcBox.xRight, rcBox.yBottom, box(kBottomRight));
}

void PsCopyRect(PS *ppsDst, const PS *ppsSrc, const POINTL *pptlDst, const RECTL *prclSrc, uint16_t fs)
{
    if (!ppsDst || !ppsSrc)
        return;
    PS &dst = *ppsDst;
    const PS &src = *ppsSrc;
    const CellRect rcSrcArea{0, 0, src.rclBounds.xRight - src.rclBounds.xLeft,
                             src.rclBounds.yBottom - src.rclBounds.yTop};
    CellRect rcSrc = (prclSrc ? CellRect::From(*prclSrc) : rcSrcArea).Intersect(rcSrcArea);
    // Where the source rectangle's (possibly clipped) corner lands in the destination.
    const int dx = (pptlDst ? pptlDst->x : 0) - (prclSrc ? prclSrc->xLeft : 0);
    const int dy = (pptlDst ? pptlDst->y : 0) - (prclSrc ? prclSrc->yTop : 0);
    const CellRect rcDst = rcSrc.Offset(dx, dy).Intersect(BoundsArea(dst));
    if (rcSrc.IsEmpty() || rcDst.IsEmpty())
        return;
    rcSrc = rcDst.Offset(-dx, -dy);
    const CellWriter write(dst, fs);
    // Within one buffer, rows and cells are walked away from the side they move to, so
    // nothing is overwritten before it is read.
    const bool fUp = dy <= 0 || &dst != &src;
    const bool fLeft = dx <= 0 || &dst != &src;
    for (int i = 0; i < rcDst.Height(); ++i) {
        const int yd = fUp ? rcDst.yTop + i : rcDst.yBottom - i;
        const int ys = yd - dy;
        for (int j = 0; j < rcDst.Width(); ++j) {
            const int xd = fLeft ? rcDst.xLeft + j : rcDst.xRight - j;
            const uint16_t usCell = src.At(src.rclBounds.xLeft + xd - dx, src.rclBounds.yTop + ys);
            write(CellAt(dst, xd, yd), usCell);
        }
    }
}
