// The scroll bar's arithmetic along its axis: the track between the arrows, the thumb's
// length and offset for a position, the position under a dragged thumb, the zones and
// the hit test. Pure functions of rectangles and numbers, so tests feed them both.
#pragma once

#include <cstdint>

#include "kw-text/core/windows/window-manager.h"

// The range and thumb share as the control keeps them: lMin <= lPos <= lMax and
// 0 <= lVisible <= lTotal always hold.
struct SbRange {
    int32_t lMin = 0;
    int32_t lMax = 100;
    int32_t lPos = 0;
    int32_t lVisible = 0;
    int32_t lTotal = 0;
};

// Range and thumb corrections of the setting messages: the position is held inside the
// range, the maximum is at least the minimum, negative shares become 0 and the visible
// share is at most the total.
int32_t SbClampPosition(int32_t lPos, int32_t lMin, int32_t lMax);
void SbSetRange(SbRange &range, int32_t lMin, int32_t lMax);
void SbSetThumbSize(SbRange &range, int32_t lVisible, int32_t lTotal);

// Where a rectangle starts and ends along the bar's axis (rows of a vertical bar,
// columns of a horizontal one).
inline int32_t SbLead(const RECTL &rcl, bool fVert) { return fVert ? rcl.yTop : rcl.xLeft; }
inline int32_t SbTrail(const RECTL &rcl, bool fVert) { return fVert ? rcl.yBottom : rcl.xRight; }

// The window rectangle with an arrow of cArrow cells taken off each end.
RECTL SbTrackRect(const RECTL &rclWindow, bool fVert, int16_t cArrow);
// The track's length; 0 when the arrows leave no room.
int32_t SbTrackLength(const RECTL &rclTrack, bool fVert);
// The thumb's length on a track of length lTrack: the visible share of the track, at
// least cMinThumb, and never longer than the track.
int32_t SbThumbLength(int32_t lTrack, const SbRange &range, int16_t cMinThumb);
// The thumb's distance from the track's leading edge for the range's position, rounded
// up so that any position past the minimum moves the thumb.
int32_t SbThumbOffset(const SbRange &range, int32_t lTrack, int32_t lThumb);
// The position under a thumb at this offset (truncated); the minimum when the thumb
// cannot move.
int32_t SbPositionForOffset(int32_t lOffset, const SbRange &range, int32_t lTrack, int32_t lThumb);
// The thumb's rectangle: the track from offset to offset + length - 1 along the axis
// (empty for a length of 0).
RECTL SbThumbRect(const RECTL &rclTrack, bool fVert, int32_t lOffset, int32_t lThumb);

// What a point hits: SB_LINEDOWN (second arrow), SB_LINEUP (first arrow),
// SB_SLIDERTRACK (the thumb), SB_PAGEDOWN, SB_PAGEUP (the track after or before the
// thumb), or 0. prclThumb is the thumb as last drawn, null when none was drawn yet.
uint16_t SbHitTest(const RECTL &rclWindow, const RECTL &rclTrack, const RECTL *prclThumb, bool fVert, POINTL ptl);
