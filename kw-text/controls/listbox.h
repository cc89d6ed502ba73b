// The list box class "#LBOX": a scrollable list of text items with single or multiple
// selection, sorted insertion, search, item handles and sideways scrolling; its
// styles, messages, index values and notifications.
#pragma once

#include "kw-text/controls/item-index.h"
#include "kw-text/core/frames/frames.h"

inline constexpr uint32_t LS_MULTIPLESEL = 0x0001;
inline constexpr uint32_t LS_HORZSCROLL = 0x0002;
inline constexpr uint32_t LS_NOVSCROLL = 0x0010;
inline constexpr uint32_t LS_THUMBSIZE = 0x0020;
inline constexpr uint32_t LS_NOBORDER = 0x0040;
inline constexpr uint32_t LS_BORDER = 0x0080;
inline constexpr uint32_t LS_FREEHANDLE = 0x0100;

// Item indexes and counts are 32-bit: an index (or a LIT_* value) travels whole as
// MPFROMITEM(index); LM_SEARCHSTRING's start goes so, with its LSS_* flags above it
// (MPFROMITEM(start, flags)). Results are whole indexes.
enum : uint16_t {
    LM_QUERYITEMCOUNT = 0x0160,
    LM_INSERTITEM = 0x0161,  // index or LIT_*; text; the new index or LIT_ERROR/LIT_MEMERROR
    LM_SETTOPINDEX = 0x0162,
    LM_DELETEITEM = 0x0163,      // index; -; the remaining count
    LM_SELECTITEM = 0x0164,      // index; TRUE/FALSE; FALSE for no such item
    LM_QUERYSELECTION = 0x0165,  // start or LIT_FIRST; -; index or LIT_NONE
    LM_SETITEMTEXT = 0x0166,
    LM_QUERYITEMTEXTLENGTH = 0x0167,
    LM_QUERYITEMTEXT = 0x0168,  // index; -; the item's text or null
    LM_SETITEMHANDLE = 0x0169,
    LM_QUERYITEMHANDLE = 0x016A,
    LM_SEARCHSTRING = 0x016B,  // MPFROMITEM(start or LIT_FIRST, LSS_* flags); text; index or LIT_NONE
    LM_SETITEMHEIGHT = 0x016C,
    LM_QUERYTOPINDEX = 0x016D,
    LM_DELETEALL = 0x016E,
    LM_QUERYHSCROLL = 0x016F,
    LM_SETHSCROLL = 0x0170,
};

// Index values and answers.
enum : int32_t {
    LIT_END = -1,
    LIT_SORTASCENDING = -2,
    LIT_SORTDESCENDING = -3,
    LIT_FIRST = -1,
    LIT_ERROR = -1,
    LIT_MEMERROR = -2,
    LIT_NONE = -3,
};

// LM_SEARCHSTRING flags.
enum : uint16_t {
    LSS_SUBSTRING = 1,
    LSS_PREFIX = 2,
    LSS_CASESENSITIVE = 4,
};

// Notification codes (WM_CONTROL, high word of mp1).
enum : uint16_t {
    LN_SELECT = 1,
    LN_SETFOCUS = 2,
    LN_KILLFOCUS = 3,
    LN_SCROLL = 4,
    LN_ENTER = 5,
    LN_HSCROLL = 6,
};

// The ids of the list box's own scroll bars.
inline constexpr uint16_t kListBoxVertId = FID_VERTSCROLL;
inline constexpr uint16_t kListBoxHorzId = FID_HORZSCROLL;

// The five colour cells, in their order.
enum : int { LCC_ITEM = 0, LCC_SELECTED = 1, LCC_FRAME = 2, LCC_MNEMONIC = 3, LCC_DISABLED = 4, LCC_COUNT = 5 };

MRESULT WinListBoxWndProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2);
// Hands "#LBOX" to the window manager; call before WinInitialize.
void WinProvideListBoxClass();
