// The window record that a handle points to, and the window system's few global
// windows. The window manager owns both; the message queue reads the signature and
// the procedure (to check a handle before a send) and walks the child links (to
// broadcast).
#pragma once

#include <cstdint>

#include "kw-text/core/win.h"

inline constexpr uint16_t kWndSignatureLive = 0x5748;
inline constexpr uint16_t kWndSignatureDead = static_cast<uint16_t>(~kWndSignatureLive);  // 0xA8B7

// The class style bit that makes a window a frame for WinBroadcastMsg.
inline constexpr uint32_t CS_FRAME = 0x0020;

struct WND {
    uint16_t usSignature = kWndSignatureDead;
    PFNWP pfnwp = nullptr;
    HWND hwndParent = nullptr;
    HWND hwndChild = nullptr;   // first child: the top of its z-order
    HWND hwndNext = nullptr;    // next sibling, lower in the z-order
    uint32_t flClassStyle = 0;
};

// The windows the whole system knows about.
struct WindowSystemState {
    HWND hwndDesktop = nullptr;
    HWND hwndFocus = nullptr;
    HWND hwndActive = nullptr;
    HWND hwndCapture = nullptr;
};
WindowSystemState &WinSystemState();
