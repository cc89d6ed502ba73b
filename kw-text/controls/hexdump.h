// The hex dump control "#HEXD": address, hex and character columns over a range of
// bytes that its owner hands it block by block; its styles, messages, notifications,
// the data-block record and the mark list.
#pragma once

#include <cstdint>

#include "kw-text/core/queue/messages.h"

// Styles (low word of the window style).
inline constexpr uint32_t HDS_BORDER = 0x0001;
inline constexpr uint32_t HDS_VSCROLL = 0x0002;
inline constexpr uint32_t HDS_HSCROLL = 0x0004;
inline constexpr uint32_t HDS_BROWSE = 0x0008;     // the movement keys scroll the view unless Shift is held
inline constexpr uint32_t HDS_DLGTAB = 0x0020;     // Tab and Backtab are left to the dialog
inline constexpr uint32_t HDS_ALWAYSSEL = 0x0040;  // the selection shows even when not selected
inline constexpr uint32_t HDS_SHORTADDR = 0x0080;  // "%04X:" of the low 16 bits
inline constexpr uint32_t HDS_FARADDR = 0x0100;    // "%04X:%04X " segment and offset parts
inline constexpr uint32_t HDS_NOADDR = 0x0200;
inline constexpr uint32_t HDS_NOHEX = 0x0400;
inline constexpr uint32_t HDS_NOCHAR = 0x0800;
inline constexpr uint32_t HDS_VTRACK = 0x1000;  // the view follows the dragged vertical thumb
inline constexpr uint32_t HDS_HTRACK = 0x2000;
inline constexpr uint32_t HDS_VTHUMB = 0x4000;  // proportional thumbs
inline constexpr uint32_t HDS_HTHUMB = 0x8000;

// Offsets are 64-bit and travel whole in a message parameter.
enum : uint16_t {
    HDM_REFRESH = 0x0220,      // -; -; starts afresh at offset 0. TRUE
    HDM_SETCURSOR = 0x0221,    // offset; -; TRUE
    HDM_QUERYCURSOR = 0x0222,  // -; -; the cursor offset
    HDM_SETSEL = 0x0223,       // start; end (-1, -1 clears; one -1 means the cursor); TRUE
    HDM_QUERYSEL = 0x0224,     // FALSE start, TRUE end; -; that offset or -1
    HDM_SETUSERDATA = 0x0225,  // value; -; the value
    HDM_QUERYUSERDATA = 0x0226,
    HDM_QUERYCOLUMN = 0x0227,  // POINTL *; -; HDC_* column under it
    HDM_SETMARKS = 0x0228,     // const HDMARKS * or null; -; FALSE when memory is short
    HDM_QUERYMARKS = 0x0229,   // HDMARK * to fill or null; capacity; the number of marks
    HDM_ADDMARK = 0x022A,      // start; end; FALSE when start > end or memory is short
    HDM_RELOAD = 0x022B,       // -; -; asks anew for the page shown (the owner's range and bytes
                               // may have changed); cursor, selection and marks stay. TRUE
};

// HDM_QUERYCOLUMN's answers.
enum : uint16_t { HDC_NONE = 0, HDC_ADDRESS = 1, HDC_HEX = 2, HDC_CHAR = 3 };

// Notification codes (WM_CONTROL, high word of mp1; mp2 the control, or the HDB).
enum : uint16_t {
    HDN_SETFOCUS = 1,
    HDN_KILLFOCUS = 2,
    HDN_SCROLL = 3,
    HDN_HSCROLL = 4,
    HDN_SELCHANGE = 5,
    HDN_CURSORMOVE = 6,
    HDN_QUERYDATA = 10,  // HDB *: a zero answer gives no block
    HDN_FREEDATA = 11,   // HDB * of a block given back; null once at destruction
};

// The most bytes one block may hold.
inline constexpr uint16_t kHexDumpMaxBlock = 0x4000;

// The data-block record of HDN_QUERYDATA and HDN_FREEDATA. In a request lOff is the
// wanted offset (0: starting afresh, the owner sets lOff and lMin to the range's start
// and lMax to its end) and cbData the bytes wanted; the answer keeps
// lMin <= lOff and lOff + cbData <= lMax.
struct HDB {
    int64_t lOff = 0;
    int64_t lMin = 0;
    int64_t lMax = 0;
    const uint8_t *pData = nullptr;
    uint16_t cbData = 0;
    uintptr_t lUser = 0;
};

// A marked range, inclusive at both ends.
struct HDMARK {
    int64_t lStart = 0;
    int64_t lEnd = 0;
};

// The list HDM_SETMARKS copies: the count and the entries the caller keeps.
struct HDMARKS {
    uint16_t cMarks = 0;
    const HDMARK *pamark = nullptr;
};

// The ids of the control's scroll bars, and its colour cells in their order.
inline constexpr uint16_t kHexDumpVertId = 0x8006;
inline constexpr uint16_t kHexDumpHorzId = 0x8007;
enum : int {
    HCC_NORMAL = 0,
    HCC_MARK = 1,
    HCC_SELECTED = 2,
    HCC_BORDER = 3,
    HCC_MNEMONIC = 4,
    HCC_DISABLED = 5,
    HCC_COUNT = 6
};

// The window words a subclass may use: the scroll bar handles the control sends its
// positions to (a frame's own bars may be put here in place of the control's), and the
// size of the control's data, after which a subclass's own data begins.
enum : int16_t { QWP_HDVSCROLL = 0, QWP_HDHSCROLL = 8 };
inline constexpr uint16_t kHexDumpWindowData = 24 + 2 * HCC_COUNT;

MRESULT WinHexDumpWndProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2);
// Hands "#HEXD" to the window manager; call before WinInitialize.
void WinProvideHexDumpClass();
