// Move/size tracking: WinTrackRect with its record and flags.
#pragma once

#include <cstdint>

#include "kw-text/core/windows/window-manager.h"

// Tracking flags (TRACKINFO.fs, WM_TRACKFRAME, WM_QUERYTRACKINFO).
enum : uint16_t {
    TF_LEFT = 0x0001,  // the edges that follow the pointer
    TF_TOP = 0x0002,
    TF_RIGHT = 0x0004,
    TF_BOTTOM = 0x0008,
    TF_MOVE = 0x000F,            // all four: the rectangle moves
    TF_SETPOINTERPOS = 0x0010,   // the pointer is put on the rectangle at the start
    TF_VALIDATE = 0x0080,        // only correct the record; no tracking
    TF_ALLINBOUNDARY = 0x0100,   // the rectangle stays inside rcBoundary
    TF_PARTINBOUNDARY = 0x0200,  // the keep-visible amounts stay inside rcBoundary
};

// What WinTrackRect moves or sizes, in the tracking window's coordinates.
struct TRACKINFO {
    uint16_t fs = 0;  // TF_*
    RECTL rcTrack;
    RECTL rcBoundary;
    int16_t cxMinTrack = 0;  // 0 counts as 1
    int16_t cyMinTrack = 0;
    int16_t cxMaxTrack = 0;  // 0 counts as 0x7FFF
    int16_t cyMaxTrack = 0;
    int16_t cxGrid = 0;      // not read
    int16_t cyGrid = 0;      // the step of an arrow key, in both directions
    int16_t cxKeyboard = 0;  // set from the sizing-border system values
    int16_t cyKeyboard = 0;
    int16_t cxKeepRight = 0;   // with TF_PARTINBOUNDARY: columns kept left of the right edge,
    int16_t cyKeepBottom = 0;  // rows above the bottom edge,
    int16_t cxKeepLeft = 0;    // columns right of the left edge,
    int16_t cyKeepTop = 0;     // rows below the top edge
};

// Lets the user move or size pti->rcTrack with the mouse or the keys while an outline
// shows it. pvReserved is always null. TRUE when the user accepted (rcTrack holds the
// result); FALSE when cancelled or when tracking cannot start.
BOOL WinTrackRect(HWND hwnd, const void *pvReserved, TRACKINFO *pti);
