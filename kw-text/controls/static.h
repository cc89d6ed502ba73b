// The static control "#STAT": a text, optionally framed, that hands the focus on to
// the control after it. Its styles (the DT_* flags share the style word), messages,
// creation data and colour cells; the status line registers its class with its
// procedure.
#pragma once

#include <cstdint>

#include "kw-text/core/painting/painting.h"
#include "kw-text/core/queue/messages.h"

enum : uint32_t {
    SS_TEXT = 0x0000,
    SS_GROUPBOX = 0x0001,
    SS_FRAME = 0x0005,
    SS_DOUBLEFRAME = 0x0006,
    SS_HORZLINE = 0x0007,
    SS_KINDMASK = 0x0007,
    SS_HALFTONE = 0x0010,
};

enum : uint16_t {
    SM_SETHANDLE = 0x0100,    // the handle; 0; the handle
    SM_QUERYHANDLE = 0x0101,  // 0; 0; the stored handle
};

// cb counts the record's file layout (cb 2, handle 4).
struct STATICCDATA {
    uint16_t cb = 6;
    uintptr_t hHandle = 0;
};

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
