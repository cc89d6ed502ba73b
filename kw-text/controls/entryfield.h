// The entry field class "#EFLD": one line of text in a buffer of fixed size, with
// insert and overtype modes, selection, the clipboard and sideways scrolling; its
// styles, messages, notifications and creation data.
#pragma once

#include "kw-text/core/windows/window-manager.h"

// Style bits (the low word of the window style).
inline constexpr uint32_t ES_AUTOSCROLL = 0x0010;
inline constexpr uint32_t ES_NOFRAME = 0x0020;
inline constexpr uint32_t ES_BRACKETS = 0x0040;
inline constexpr uint32_t ES_BORDER = 0x0080;
inline constexpr uint32_t ES_FRAMEMASK = 0x00E0;
inline constexpr uint32_t ES_SCROLLMARKS = 0x0100;
inline constexpr uint32_t ES_ALWAYSSEL = 0x0800;
inline constexpr uint32_t ES_READONLY = 0x1000;
inline constexpr uint32_t ES_UNREADABLE = 0x2000;

enum : uint16_t {
    EM_QUERYCHANGED = 0x0140,  // -; -; TRUE if changed since the last query (clears it)
    EM_QUERYSEL = 0x0141,      // -; -; lo = start, hi = end
    EM_SETSEL = 0x0142,        // lo = start, hi = end; -; FALSE when start > end
    EM_SETTEXTLIMIT = 0x0143,  // limit; -; FALSE when memory is short
    EM_CUT = 0x0144,
    EM_COPY = 0x0145,
    EM_CLEAR = 0x0146,
    EM_PASTE = 0x0147,
    EM_QUERYFIRSTCHAR = 0x0148,
    EM_SETFIRSTCHAR = 0x0149,  // index; -; FALSE without ES_AUTOSCROLL or past the end
    EM_QUERYREADONLY = 0x014A,
    EM_SETREADONLY = 0x014B,    // TRUE/FALSE; -; the previous state
    EM_SETINSERTMODE = 0x014C,  // TRUE/FALSE; -; the previous mode
    EM_SETCHANGED = 0x014D,     // TRUE/FALSE; -; the previous state
};

// Notification codes (WM_CONTROL, high word of mp1).
enum : uint16_t {
    EN_SETFOCUS = 1,
    EN_KILLFOCUS = 2,
    EN_CHANGE = 3,
    EN_SCROLL = 4,
    EN_MEMERROR = 5,
    EN_INSERTMODETOGGLE = 6,
    EN_OVERFLOW = 7,
    EN_NOROOM = 8,
};

// The creation data: cb (at most 8 bytes are read), the text limit and the selection.
struct ENTRYFDATA {
    uint16_t cb = 8;
    uint16_t cchEditLimit = 80;
    uint16_t ichMinSel = 0;
    uint16_t ichMaxSel = 0;
};

// The four colour cells, in their order.
enum : int { ECC_BACKGROUND = 0, ECC_TEXT = 1, ECC_SELECTION = 2, ECC_DISABLED = 3, ECC_COUNT = 4 };

// The entry field's window words; the combo box keeps its own after them.
inline constexpr uint16_t kEntryFieldWindowData = 40;

MRESULT WinEntryFieldWndProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2);
// Hands "#EFLD" to the window manager; call before WinInitialize.
void WinProvideEntryFieldClass();
