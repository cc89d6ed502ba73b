// What move/size tracking's files share: the rules that turn a pointer position into
// the tracked rectangle (sizes, boundary) as pure functions of the record, and the
// outline that shows the rectangle on the screen.
#pragma once

#include <cstdint>

#include "kw-text/core/tracking/tracking.h"

// ---------------------------------------------------------------------------------
// The rules (win-track-rules.cpp).

// Zero minimum sizes become 1, zero maximum sizes 0x7FFF, the keyboard sizes come from
// the sizing-border system values, and rcTrack (a 1 x 1 rectangle at 0, 0 when empty)
// is put through the size and boundary rules once per corner.
void TrackNormalise(TRACKINFO &ti);

// The rectangle once the pointer stands at ptl (tracking-window coordinates) with the
// active sides fsSides (TF_LEFT ... TF_BOTTOM). With all four the rectangle moves and
// keeps the pointer at ptlGrab from its top-left corner; otherwise each active side
// goes to the pointer and is held back by the minimum and maximum size. Then the
// boundary rules of ti.fs apply.
RECTL TrackFollowPointer(const TRACKINFO &ti, uint16_t fsSides, POINTL ptl, POINTL ptlGrab);

// The pointer shape for the active sides: 0x04 for a corner, 0x1D for the left or
// right side, 0x12 for the top or bottom, 0 (the default pointer) for none.
uint16_t TrackPointerShape(uint16_t fsSides);

// Where TF_SETPOINTERPOS puts the pointer: the centre, moved onto each active side
// that has no active opposite.
POINTL TrackStartPointer(const RECTL &rcl, uint16_t fsSides);

// ---------------------------------------------------------------------------------
// The outline (win-track-outline.cpp): the border of a rectangle of hwnd drawn onto
// the screen buffer with 0xB1, the screen cells under it kept aside. Show and hide
// nest (system value 48 counts them, -1 when hidden); composition takes the outline
// off and puts it back around every write while it is shown.
void TrackOutlineShow(HWND hwnd, const RECTL &rcl);
void TrackOutlineHide();
