// The tree control "#TREE": an outline of text items, each with a nesting level, drawn
// indented with connecting lines and expand marks; its styles, item flags, messages,
// notifications, the item and owner-draw records, and the window words a subclass uses.
#pragma once

#include <cstdint>

#include "kw-text/controls/item-index.h"
#include "kw-text/core/queue/messages.h"

struct PS;

// Styles (low word of the window style).
inline constexpr uint32_t TS_BORDER = 0x0001;  // border with the title; the text area inset by one cell
inline constexpr uint32_t TS_VSCROLL = 0x0002;
inline constexpr uint32_t TS_HSCROLL = 0x0004;
inline constexpr uint32_t TS_MULTIPLESEL = 0x0008;  // Space toggles, drags extend
inline constexpr uint32_t TS_BUTTONS = 0x0010;      // "[+] "/"[-] " marks, four columns a level
inline constexpr uint32_t TS_NOLINES = 0x0020;      // no connecting lines: one column a level
inline constexpr uint32_t TS_ALWAYSSEL = 0x0040;    // the selection shows even when the tree is not selected
inline constexpr uint32_t TS_OWNERDRAW = 0x0080;    // each row's text part is drawn through WM_DRAWITEM
inline constexpr uint32_t TS_VTRACK = 0x0100;       // the view follows the dragged vertical thumb
inline constexpr uint32_t TS_HTRACK = 0x0200;
inline constexpr uint32_t TS_VTHUMB = 0x0400;  // proportional thumbs
inline constexpr uint32_t TS_HTHUMB = 0x0800;
inline constexpr uint32_t TS_OWNERFREE = 0x1000;  // an item's user value is a malloc'd block the tree frees

// Item flags.
enum : uint16_t {
    TIS_COLLAPSED = 0x0001,  // descendants are not shown
    TIS_SELECTED = 0x0002,
    TIS_GREY = 0x0004,     // grey colours; Enter and double-click do not activate it
    TIS_CURRENT = 0x0008,  // the current-item marker
    TIS_HIDDEN = 0x0010,   // the item and its descendants are not shown
};

// Item indexes and counts are 32-bit. A parameter that carries an index beside a flag,
// a level or the search flags holds the index whole in its low 32 bits and the other
// value in the 16 bits above (MPFROMITEM, kw-text/controls/item-index.h); results are
// whole indexes.

// Messages: mp1; mp2; result. "item" is MPFROMITEM(index, the value named after it);
// an item pointer (from TM_QUERYITEMTEXT with TRUE) stays good until the outline changes.
enum : uint16_t {
    TM_QUERYCOUNT = 0x0200,           // index; FALSE all / TRUE descendants; the count
    TM_INSERTITEM = 0x0201,           // item(index or -1 for the end, level); TREEITEM *; the index, TIT_*
    TM_DELETEITEM = 0x0202,           // item(index, TRUE with descendants); -; the number deleted
    TM_DELETEALL = 0x0203,            // -; -; TRUE
    TM_SETITEMSTATE = 0x0204,         // index; lo = mask, hi = values; FALSE for a bad index
    TM_QUERYITEMSTATE = 0x0205,       // index; mask; the flags under the mask
    TM_SETITEMLEVEL = 0x0206,         // item(index, TRUE to move the descendants); level; FALSE if refused
    TM_QUERYITEMLEVEL = 0x0207,       // index; item pointer or null; the level
    TM_SELECTITEM = 0x0208,           // item(index, TRUE select / FALSE deselect); item pointer or null; TRUE
    TM_QUERYSELECTION = 0x0209,       // start (-1: from 0); -; the first selected at or after it, or -1
    TM_SETTOPINDEX = 0x020A,          // index; -; TRUE
    TM_QUERYTOPINDEX = 0x020B,        // -; -; the top item
    TM_SETHSCROLL = 0x020C,           // column; -; TRUE
    TM_QUERYHSCROLL = 0x020D,         // -; -; the column
    TM_SETITEMTEXT = 0x020E,          // index; text or null; FALSE for a bad index or no memory
    TM_QUERYITEMTEXT = 0x020F,        // index; FALSE text / TRUE item pointer; the pointer or 0
    TM_QUERYITEMTEXTLENGTH = 0x0210,  // index; item pointer or null; the length
    TM_QUERYITEMINDENT = 0x0211,      // index; item pointer or null; the column the text starts at
    TM_SETITEMHANDLE = 0x0212,        // index; the value; TRUE
    TM_QUERYITEMHANDLE = 0x0213,      // index; item pointer or null; the value
    TM_SEARCHSTRING = 0x0214,         // item(start or -1, TSS_* flags); text; the index or -1
    TM_ISITEMVISIBLE = 0x0215,        // index; item pointer or null; TRUE when shown
    TM_SHOWITEM = 0x0216,             // index; -; FALSE for a bad index
    TM_ENABLEREFRESH = 0x0217,        // -; -; TRUE if refresh was disabled
    TM_DISABLEREFRESH = 0x0218,       // -; -; FALSE if it already was
};

// TM_INSERTITEM's refusals.
enum : int32_t { TIT_BADPLACE = -2, TIT_NOMEMORY = -3 };

// TM_SEARCHSTRING's flags.
enum : uint16_t { TSS_EQUAL = 0, TSS_PREFIX = 1, TSS_SUBSTRING = 2 };

// Notification codes (WM_CONTROL, high word of mp1). mp2 is MPFROMITEM(the item's
// index, the value below), except for the focus codes, whose mp2 is the tree.
enum : uint16_t {
    TN_ENTER = 1,    // 0 from Enter, 1 from a double click
    TN_SELECT = 2,   // TRUE selected, FALSE deselected
    TN_EXPAND = 3,   // TRUE expanded, FALSE collapsed (by the user)
    TN_SCROLL = 4,   // the new top item
    TN_HSCROLL = 5,  // the new column in the index's place
    TN_SETFOCUS = 6,
    TN_KILLFOCUS = 7,
};

// The creation record of an item, for TM_INSERTITEM. The user value is pointer-sized,
// so that with TS_OWNERFREE it can hold the block the tree frees.
struct TREEITEM {
    uint16_t fs = 0;
    const char *pszText = nullptr;
    uintptr_t ulUser = 0;
};

// The colour cells, in their order.
enum : int {
    TCC_ITEM = 0,
    TCC_SELECTED = 1,
    TCC_GREY = 2,
    TCC_GREYSELECTED = 3,
    TCC_BORDER = 4,
    TCC_MNEMONIC = 5,
    TCC_DISABLED = 6,
    TCC_COUNT = 7
};

// WM_DRAWITEM's record with TS_OWNERDRAW: the tree has drawn the marker, the
// indentation and the button and filled the row; the answer is the columns drawn.
struct TREEDRAWITEM {
    HWND hwnd = nullptr;
    PS *pps = nullptr;
    int16_t xText = 0;  // the column the text starts at
    uint16_t fsItem = 0;
    RECTL rclItem;  // the row, shifted by the horizontal scroll
    int32_t iItem = 0;
    uintptr_t ulUser = 0;
    const char *pszText = nullptr;
    const uint16_t *pausColors = nullptr;  // the seven colour cells
};

// The window words a subclass may use: the scroll bar handles the tree sends its
// positions to (a frame's own bars may be put here in place of the tree's), and the
// size of the tree's data, after which a subclass's own data begins.
enum : int16_t { QWP_TRVSCROLL = 0, QWP_TRHSCROLL = 8 };
inline constexpr uint16_t kTreeWindowData = 24 + 2 * TCC_COUNT;

MRESULT WinTreeWndProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2);
// Hands "#TREE" to the window manager; call before WinInitialize.
void WinProvideTreeClass();
