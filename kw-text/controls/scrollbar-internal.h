// What the scroll bar's files share: the geometry of one bar as its record and window
// describe it, notifications to the owner, and the handlers the procedure calls.
#pragma once

#include <cstdint>

#include "kw-text/controls/scrollbar-record.h"
#include "kw-text/controls/scrollbar.h"

bool SbIsVertical(HWND hwnd);

// The bar's track and thumb lengths, worked out from its record.
struct SbMetrics {
    int32_t lTrack = 0;
    int32_t lThumb = 0;
};
SbMetrics SbMeasure(HWND hwnd, const SbRecord &rec);
// The thumb's rectangle for the record's position.
RECTL SbThumbForPosition(HWND hwnd, const SbRecord &rec);

// Sends WM_VSCROLL or WM_HSCROLL to the owner, if it has one that is alive. The bar
// itself may be gone afterwards: callers check with WinIsWindow before going on.
void SbNotify(HWND hwnd, uint16_t usCmd, int32_t lPosArg);

// Painting and the text cursor (scrollbar-paint.cpp).
void SbPaint(HWND hwnd, PS *pps);
// When the bar owns the text cursor, it is made again on the drawn thumb.
void SbPlaceCursor(HWND hwnd, const RECTL &rclThumb);

// Mouse, timer, keys and focus (scrollbar-input.cpp).
MRESULT SbButtonDown(HWND hwnd, POINTL ptl);
MRESULT SbButtonUp(HWND hwnd, POINTL ptl);
MRESULT SbMouseMove(HWND hwnd, POINTL ptl);
MRESULT SbRepeatTick(HWND hwnd);
MRESULT SbChar(HWND hwnd, MPARAM mp1, MPARAM mp2);
void SbFocus(HWND hwnd, bool fGaining);
