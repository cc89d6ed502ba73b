// The plain types every layer of the toolkit shares: BOOL, window handles, message
// parameters, points, rectangles and the queue message record.
#pragma once

#include <cstdint>

using BOOL = int16_t;
inline constexpr BOOL FALSE = 0;
inline constexpr BOOL TRUE = 1;

// A window handle is the address of the window manager's window record.
struct WND;
using HWND = WND *;

// Message parameters and results carry pointers and handles, so they are pointer-sized.
using MPARAM = std::uintptr_t;
using MRESULT = std::intptr_t;

using PFNWP = MRESULT (*)(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2);

// Character cells; y grows downward. Window rectangles are relative to the parent,
// their edges inclusive; the empty rectangle is (0, 0, -1, -1).
struct POINTL {
    int16_t x = 0;
    int16_t y = 0;
    friend bool operator==(const POINTL &, const POINTL &) = default;
};

struct RECTL {
    int16_t xLeft = 0;
    int16_t yTop = 0;
    int16_t xRight = -1;
    int16_t yBottom = -1;
    friend bool operator==(const RECTL &, const RECTL &) = default;
};

// One queued message: target, number, parameters, and when and where (desktop
// coordinates of the pointer) it was created.
struct QMSG {
    HWND hwnd = nullptr;
    uint16_t msg = 0;
    MPARAM mp1 = 0;
    MPARAM mp2 = 0;
    uint32_t time = 0;
    POINTL ptl;
};
