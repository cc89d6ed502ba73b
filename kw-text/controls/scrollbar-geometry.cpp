// The scroll bar's arithmetic: range corrections, track, thumb length and offset,
// position under a dragged thumb, zones and hit test. Products and differences of
// 32-bit values are taken in 64 bits: a range from INT32_MIN to INT32_MAX, or a
// visible share near 2^31 times a track length, does not fit 32 bits.
#include "kw-text/controls/scrollbar-geometry.h"

#include <algorithm>

namespace {

// A rectangle that runs from lLead to lTrail along the axis and keeps the extent of
// rclAcross across it. Coordinates are 16-bit window cells, so the edges fit.
RECTL AlongAxis(const RECTL &rclAcross, bool fVert, int32_t lLead, int32_t lTrail)
{
    RECTL rcl = rclAcross;
    if (fVert) {
        rcl.yTop = static_cast<int16_t>(lLead);
        rcl.yBottom = static_cast<int16_t>(lTrail);
    } else {
        rcl.xLeft = static_cast<int16_t>(lLead);
        rcl.xRight = static_cast<int16_t>(lTrail);
    }
    return rcl;
}

bool Contains(const RECTL &rcl, POINTL ptl) { return WinPtInRect(&rcl, &ptl) != FALSE; }

}  // namespace

int32_t SbClampPosition(int32_t lPos, int32_t lMin, int32_t lMax)
{
    if (lPos < lMin)
        lPos = lMin;
    if (lPos > lMax)
        lPos = lMax;
    return lPos;
}

void SbSetRange(SbRange &range, int32_t lMin, int32_t lMax)
{
    range.lMin = lMin;
    range.lMax = std::max(lMin, lMax);
    range.lPos = SbClampPosition(range.lPos, range.lMin, range.lMax);
}

void SbSetThumbSize(SbRange &range, int32_t lVisible, int32_t lTotal)
{
    range.lTotal = std::max<int32_t>(lTotal, 0);
    range.lVisible = std::min(std::max<int32_t>(lVisible, 0), range.lTotal);
}

RECTL SbTrackRect(const RECTL &rclWindow, bool fVert, int16_t cArrow)
{
    return AlongAxis(rclWindow, fVert, SbLead(rclWindow, fVert) + cArrow, SbTrail(rclWindow, fVert) - cArrow);
}

int32_t SbTrackLength(const RECTL &rclTrack, bool fVert)
{
    return std::max<int32_t>(SbTrail(rclTrack, fVert) - SbLead(rclTrack, fVert) + 1, 0);
}

int32_t SbThumbLength(int32_t lTrack, const SbRange &range, int16_t cMinThumb)
{
    if (lTrack <= 0)
        return 0;
    int64_t llThumb = cMinThumb;
    if (range.lVisible != 0 && range.lTotal != 0)
        llThumb = std::max<int64_t>(int64_t{range.lVisible} * lTrack / range.lTotal, cMinThumb);
    // A minimum longer than the track would paint the thumb over the second arrow.
    return static_cast<int32_t>(std::clamp<int64_t>(llThumb, 0, lTrack));
}

int32_t SbThumbOffset(const SbRange &range, int32_t lTrack, int32_t lThumb)
{
    const int64_t llRange = int64_t{range.lMax} - range.lMin;
    const int64_t llRoom = int64_t{lTrack} - lThumb;
    if (llRange <= 0 || llRoom < 1)
        return 0;
    const int64_t llProduct = (int64_t{range.lPos} - range.lMin) * llRoom;
    return static_cast<int32_t>(llProduct / llRange + (llProduct % llRange != 0 ? 1 : 0));
}

int32_t SbPositionForOffset(int32_t lOffset, const SbRange &range, int32_t lTrack, int32_t lThumb)
{
    const int64_t llRange = int64_t{range.lMax} - range.lMin;
    const int64_t llRoom = int64_t{lTrack} - lThumb;
    if (lThumb <= 0 || llRange <= 0 || llRoom <= 0)
        return range.lMin;
    const int64_t llPos = llRange * lOffset / llRoom + range.lMin;
    return static_cast<int32_t>(std::clamp<int64_t>(llPos, range.lMin, range.lMax));
}

RECTL SbThumbRect(const RECTL &rclTrack, bool fVert, int32_t lOffset, int32_t lThumb)
{
    const int32_t lLead = SbLead(rclTrack, fVert) + lOffset;
    return AlongAxis(rclTrack, fVert, lLead, lLead + lThumb - 1);
}

uint16_t SbHitTest(const RECTL &rclWindow, const RECTL &rclTrack, const RECTL *prclThumb, bool fVert, POINTL ptl)
{
    const RECTL rclSecondArrow = AlongAxis(rclWindow, fVert, SbTrail(rclTrack, fVert) + 1, SbTrail(rclWindow, fVert));
    if (Contains(rclSecondArrow, ptl))
        return SB_LINEDOWN;
    const RECTL rclFirstArrow = AlongAxis(rclWindow, fVert, SbLead(rclWindow, fVert), SbLead(rclTrack, fVert) - 1);
    if (Contains(rclFirstArrow, ptl))
        return SB_LINEUP;
    if (!prclThumb)
        return 0;
    if (Contains(*prclThumb, ptl))
        return SB_SLIDERTRACK;
    if (Contains(AlongAxis(rclTrack, fVert, SbTrail(*prclThumb, fVert) + 1, SbTrail(rclTrack, fVert)), ptl))
        return SB_PAGEDOWN;
    if (Contains(AlongAxis(rclTrack, fVert, SbLead(rclTrack, fVert), SbLead(*prclThumb, fVert) - 1), ptl))
        return SB_PAGEUP;
    return 0;
}
