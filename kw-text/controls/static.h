// The static control "#STAT": a text, optionally framed, that hands the focus on to
// the control after it. The status line registers its class with this procedure.
#pragma once

#include "kw-text/core/win.h"

inline constexpr uint16_t kStaticWindowData = 32;

// The four colour cells of a static, in their order.
enum : uint16_t {
    SCC_NORMAL = 0,
    SCC_HALFTONE = 1,
    SCC_DISABLED = 2,
    SCC_MNEMONIC = 3,
    SCC_COUNT = 4,
};

MRESULT WinStaticWndProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2);
// Hands "#STAT" to the window manager; call before WinInitialize.
void WinProvideStaticClass();
