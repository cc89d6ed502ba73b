// The rules of move/size tracking: following the pointer, the minimum and maximum
// size, the boundary (all inside, or the keep-visible amounts inside), and the record's
// normalisation. Edges are worked out in int and held inside 16 bits at the end.
#include <algorithm>

#include "kw-text/core/tracking/win-track.h"

namespace {

constexpr int kMaxTrackSize = 0x7FFF;

// A rectangle in int arithmetic while the rules move its edges.
struct Edges {
    int xLeft;
    int yTop;
    int xRight;
    int yBottom;

    int Width() const { return xRight - xLeft + 1; }
    int Height() const { return yBottom - yTop + 1; }
    void Shift(int dx, int dy)
    {
        xLeft += dx;
        xRight += dx;
        yTop += dy;
        yBottom += dy;
    }
};

Edges FromRectl(const RECTL &rcl) { return {rcl.xLeft, rcl.yTop, rcl.xRight, rcl.yBottom}; }

RECTL ToRectl(const Edges &e)
{
    return RECTL{Clamp16(e.xLeft), Clamp16(e.yTop), Clamp16(e.xRight), Clamp16(e.yBottom)};
}

bool IsMove(uint16_t fsSides) { return (fsSides & TF_MOVE) == TF_MOVE; }

// A dragged side is held back so that the size stays between the minimum and the
// maximum; when the two disagree the minimum wins.
void HoldSize(Edges &e, uint16_t fsSides, const TRACKINFO &ti)
{
    auto hold = [](int &iMoving, int iFixed, int iDir, int cCurrent, int cMin, int cMax) {
        const int c = std::max(std::min(cCurrent, cMax), cMin);
        iMoving = iFixed + iDir * (c - 1);
    };
    if (fsSides & TF_LEFT)
        hold(e.xLeft, e.xRight, -1, e.Width(), ti.cxMinTrack, ti.cxMaxTrack);
    else if (fsSides & TF_RIGHT)
        hold(e.xRight, e.xLeft, 1, e.Width(), ti.cxMinTrack, ti.cxMaxTrack);
    if (fsSides & TF_TOP)
        hold(e.yTop, e.yBottom, -1, e.Height(), ti.cyMinTrack, ti.cyMaxTrack);
    else if (fsSides & TF_BOTTOM)
        hold(e.yBottom, e.yTop, 1, e.Height(), ti.cyMinTrack, ti.cyMaxTrack);
}

// TF_ALLINBOUNDARY: a moving rectangle is shifted inside (the left and top edges win
// when it is larger); a dragged side stops at the boundary.
void KeepInside(Edges &e, uint16_t fsSides, const Edges &b)
{
    if (IsMove(fsSides)) {
        if (e.xRight > b.xRight)
            e.Shift(b.xRight - e.xRight, 0);
        if (e.xLeft < b.xLeft)
            e.Shift(b.xLeft - e.xLeft, 0);
        if (e.yBottom > b.yBottom)
            e.Shift(0, b.yBottom - e.yBottom);
        if (e.yTop < b.yTop)
            e.Shift(0, b.yTop - e.yTop);
        return;
    }
    if (fsSides & TF_LEFT)
        e.xLeft = std::max(e.xLeft, b.xLeft);
    if (fsSides & TF_RIGHT)
        e.xRight = std::min(e.xRight, b.xRight);
    if (fsSides & TF_TOP)
        e.yTop = std::max(e.yTop, b.yTop);
    if (fsSides & TF_BOTTOM)
        e.yBottom = std::min(e.yBottom, b.yBottom);
}

// TF_PARTINBOUNDARY: the keep-visible amounts stay inside. The right-edge amount keeps
// the left edge that many columns left of the boundary's right edge, the left-edge
// amount keeps the right edge that far right of its left edge, and likewise rows. A
// rule holds only for a rectangle at least as large as its amount.
void KeepPartInside(Edges &e, uint16_t fsSides, const Edges &b, const TRACKINFO &ti)
{
    const bool fMove = IsMove(fsSides);
    auto atMost = [&](int &iEdge, int iLimit, uint16_t fsSide, bool fHorizontal) {
        if (iEdge <= iLimit)
            return;
        if (fMove)
            fHorizontal ? e.Shift(iLimit - iEdge, 0) : e.Shift(0, iLimit - iEdge);
        else if (fsSides & fsSide)
            iEdge = iLimit;
    };
    auto atLeast = [&](int &iEdge, int iLimit, uint16_t fsSide, bool fHorizontal) {
        if (iEdge >= iLimit)
            return;
        if (fMove)
            fHorizontal ? e.Shift(iLimit - iEdge, 0) : e.Shift(0, iLimit - iEdge);
        else if (fsSides & fsSide)
            iEdge = iLimit;
    };
    if (e.Width() >= ti.cxKeepRight)
        atMost(e.xLeft, b.xRight - ti.cxKeepRight + 1, TF_LEFT, true);
    if (e.Width() >= ti.cxKeepLeft)
        atLeast(e.xRight, b.xLeft + ti.cxKeepLeft - 1, TF_RIGHT, true);
    if (e.Height() >= ti.cyKeepBottom)
        atMost(e.yTop, b.yBottom - ti.cyKeepBottom + 1, TF_TOP, false);
    if (e.Height() >= ti.cyKeepTop)
        atLeast(e.yBottom, b.yTop + ti.cyKeepTop - 1, TF_BOTTOM, false);
}

}  // namespace

RECTL TrackFollowPointer(const TRACKINFO &ti, uint16_t fsSides, POINTL ptl, POINTL ptlGrab)
{
    Edges e = FromRectl(ti.rcTrack);
    if (IsMove(fsSides)) {
        e.Shift(ptl.x - ptlGrab.x - e.xLeft, ptl.y - ptlGrab.y - e.yTop);
    } else {
        if (fsSides & TF_LEFT)
            e.xLeft = ptl.x;
        if (fsSides & TF_RIGHT)
            e.xRight = ptl.x;
        if (fsSides & TF_TOP)
            e.yTop = ptl.y;
        if (fsSides & TF_BOTTOM)
            e.yBottom = ptl.y;
        HoldSize(e, fsSides, ti);
    }
    const Edges b = FromRectl(ti.rcBoundary);
    if (ti.fs & TF_ALLINBOUNDARY)
        KeepInside(e, fsSides, b);
    else if (ti.fs & TF_PARTINBOUNDARY)
        KeepPartInside(e, fsSides, b, ti);
    return ToRectl(e);
}

void TrackNormalise(TRACKINFO &ti)
{
    if (ti.cxMinTrack <= 0)
        ti.cxMinTrack = 1;
    if (ti.cyMinTrack <= 0)
        ti.cyMinTrack = 1;
    if (ti.cxMaxTrack <= 0)
        ti.cxMaxTrack = kMaxTrackSize;
    if (ti.cyMaxTrack <= 0)
        ti.cyMaxTrack = kMaxTrackSize;
    ti.cxKeyboard = WinQuerySysValue(SV_CXSIZEBORDER);
    ti.cyKeyboard = WinQuerySysValue(SV_CYSIZEBORDER);
    if (WinIsRectEmpty(&ti.rcTrack))
        ti.rcTrack = RECTL{0, 0, 0, 0};
    // Each corner dragged onto itself brings the size and the boundary into line.
    constexpr uint16_t kCorners[] = {TF_LEFT | TF_TOP, TF_RIGHT | TF_TOP, TF_LEFT | TF_BOTTOM, TF_RIGHT | TF_BOTTOM};
    for (uint16_t fsCorner : kCorners) {
        const RECTL &rcl = ti.rcTrack;
        const POINTL ptlCorner{(fsCorner & TF_LEFT) ? rcl.xLeft : rcl.xRight,
                               (fsCorner & TF_TOP) ? rcl.yTop : rcl.yBottom};
        ti.rcTrack = TrackFollowPointer(ti, fsCorner, ptlCorner, POINTL{});
    }
}

uint16_t TrackPointerShape(uint16_t fsSides)
{
    const bool fHorizontal = (fsSides & (TF_LEFT | TF_RIGHT)) != 0;
    const bool fVertical = (fsSides & (TF_TOP | TF_BOTTOM)) != 0;
    if (fHorizontal && fVertical)
        return 0x04;
    if (fHorizontal)
        return 0x1D;
    if (fVertical)
        return 0x12;
    return 0;
}

POINTL TrackStartPointer(const RECTL &rcl, uint16_t fsSides)
{
    int x = (rcl.xLeft + rcl.xRight) / 2;
    int y = (rcl.yTop + rcl.yBottom) / 2;
    if ((fsSides & (TF_LEFT | TF_RIGHT)) == TF_LEFT)
        x = rcl.xLeft;
    else if ((fsSides & (TF_LEFT | TF_RIGHT)) == TF_RIGHT)
        x = rcl.xRight;
    if ((fsSides & (TF_TOP | TF_BOTTOM)) == TF_TOP)
        y = rcl.yTop;
    else if ((fsSides & (TF_TOP | TF_BOTTOM)) == TF_BOTTOM)
        y = rcl.yBottom;
    return POINTL{static_cast<int16_t>(x), static_cast<int16_t>(y)};
}
