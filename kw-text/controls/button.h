// The button class "#BTTN": push buttons, check boxes, three-state boxes, radio
// buttons and the plain user button; its styles, messages, notifications, dialog codes
// and creation data.
#pragma once

#include "kw-text/core/windows/window-manager.h"

// Kinds (the style's low four bits) and style bits. Plain constants, so that they
// combine with the WS_* styles.
inline constexpr uint32_t BS_PUSHBUTTON = 0;
inline constexpr uint32_t BS_CHECKBOX = 1;
inline constexpr uint32_t BS_AUTOCHECKBOX = 2;
inline constexpr uint32_t BS_RADIOBUTTON = 3;
inline constexpr uint32_t BS_AUTORADIOBUTTON = 4;
inline constexpr uint32_t BS_3STATE = 5;
inline constexpr uint32_t BS_AUTO3STATE = 6;
inline constexpr uint32_t BS_USERBUTTON = 7;
inline constexpr uint32_t BS_KINDMASK = 0x000F;
inline constexpr uint32_t BS_NOFRAME = 0x0010;
inline constexpr uint32_t BS_BRACKETS = 0x0020;
inline constexpr uint32_t BS_FRAME = 0x0040;
inline constexpr uint32_t BS_FRAMEMASK = 0x0070;
inline constexpr uint32_t BS_HELP = 0x0100;
inline constexpr uint32_t BS_SYSCOMMAND = 0x0200;
inline constexpr uint32_t BS_DEFAULT = 0x1000;
inline constexpr uint32_t BS_NOPOINTERFOCUS = 0x2000;
inline constexpr uint32_t BS_NOCURSOR = 0x4000;
inline constexpr uint32_t BS_DBLCLK = 0x8000;

// BM_CLICK (0x0120) is the dialog manager's: it clicks a button whose mnemonic is typed.
enum : uint16_t {
    BM_QUERYCHECKINDEX = 0x0121,  // -; -; index of the checked radio button of the group, or -1
    BM_QUERYHILITE = 0x0122,      // -; -; TRUE when highlighted
    BM_SETHILITE = 0x0123,        // TRUE/FALSE; -; the previous state
    BM_QUERYCHECK = 0x0124,       // -; -; 0, 1 or 2
    BM_SETCHECK = 0x0125,         // new state; -; the previous state
    BM_SETDEFAULT = 0x0126,       // TRUE/FALSE; -; TRUE (push buttons), else FALSE
};

// Notification codes (WM_CONTROL, high word of mp1).
enum : uint16_t {
    BN_SETFOCUS = 1,
    BN_KILLFOCUS = 2,
    BN_CHECKCHANGED = 3,
    BN_PRESSED = 4,
    BN_DBLCLICKED = 5,
};

// The creation data: cb (at most 6 bytes are read), then the states; missing fields
// count as 0.
struct BTNCDATA {
    uint16_t cb = 6;
    uint16_t fsCheckState = 0;
    uint16_t fsHiliteState = 0;
};

// The five colour cells, in their order.
enum : int { BCC_NORMAL = 0, BCC_HILITE = 1, BCC_DEFAULT = 2, BCC_DISABLED = 3, BCC_MNEMONIC = 4, BCC_COUNT = 5 };

MRESULT WinButtonWndProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2);
// Hands "#BTTN" to the window manager; call before WinInitialize.
void WinProvideButtonClass();
