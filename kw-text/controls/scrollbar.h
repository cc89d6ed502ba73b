// The scroll bar class "#SBAR": its styles, messages, the commands it sends its owner
// in WM_VSCROLL and WM_HSCROLL, its creation data, its window procedure, and the call
// that hands it to the window manager before WinInitialize registers the toolkit's
// classes.
#pragma once

#include <cstdint>

#include "kw-text/core/queue/messages.h"

// Scroll bar styles (low word of the window style). Plain constants, so that they
// combine with the WS_* styles. SBS_HORZ and SBS_VERT are in messages.h, with the
// commands of WM_VSCROLL and WM_HSCROLL.
inline constexpr uint32_t SBS_POINTERFOCUS = 0x0008;  // a press gives it the focus (else it only activates)

// Scroll bar messages. Without "32" positions travel as 16-bit signed words.
enum : uint16_t {
    SBM_SETSCROLLBAR = 0x01A0,    // lo = position; lo = minimum, hi = maximum
    SBM_SETPOS = 0x01A1,          // lo = position; 0
    SBM_QUERYPOS = 0x01A2,        // 0; 0; low word of the position
    SBM_QUERYRANGE = 0x01A3,      // 0; 0; lo = minimum, hi = maximum (low words)
    SBM_SETTHUMBSIZE = 0x01A6,    // lo = visible, hi = total; 0
    SBM_SETRANGE32 = 0x01A7,      // minimum; maximum
    SBM_SETPOS32 = 0x01A8,        // position; 0
    SBM_QUERYPOS32 = 0x01A9,      // 0; 0; the position
    SBM_QUERYRANGE32 = 0x01AA,    // TRUE for the minimum, FALSE for the maximum; 0
    SBM_SETTHUMBSIZE32 = 0x01AB,  // visible; total
};

// The scroll bar's creation data: the first min(cb, 12) bytes replace the defaults.
struct SBCDATA {
    int16_t cb = 12;
    int16_t posFirst = 0;
    int16_t posLast = 100;
    int16_t posThumb = 0;
    int16_t cVisible = 0;  // visible and total give the thumb's share of the track
    int16_t cTotal = 0;
};

MRESULT WinScrollBarWndProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2);
void WinProvideScrollBarClass();
