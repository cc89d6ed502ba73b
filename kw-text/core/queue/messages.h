// The toolkit's shared vocabulary: special handles, the packing helpers, the message
// number ranges of the classes and the application, and every general message with
// its parameter layout.
#pragma once

#include <algorithm>
#include <cstdint>

#include "kw-text/support/kw-types.h"

// ---------------------------------------------------------------------------------
// Special handles. HWND_TOP and HWND_BOTTOM are insert-behind positions; HWND_INPUT
// marks device input that has not been routed to a window yet.

inline HWND HandleFromValue(std::intptr_t lValue) { return reinterpret_cast<HWND>(lValue); }
inline const HWND HWND_TOP = HandleFromValue(2);
inline const HWND HWND_BOTTOM = HandleFromValue(3);
inline const HWND HWND_INPUT = HandleFromValue(-1);

// ---------------------------------------------------------------------------------
// Packing. Two 16-bit values travel low word first; pointers and handles fill the
// whole parameter.

constexpr uint16_t SHORT1FROMMP(MPARAM mp) { return static_cast<uint16_t>(mp & 0xFFFF); }
constexpr uint16_t SHORT2FROMMP(MPARAM mp) { return static_cast<uint16_t>((mp >> 16) & 0xFFFF); }
constexpr uint32_t LONGFROMMP(MPARAM mp) { return static_cast<uint32_t>(mp); }
constexpr MPARAM MPFROMSHORT(uint16_t us) { return us; }
constexpr MPARAM MPFROM2SHORT(uint16_t us1, uint16_t us2)
{
    return static_cast<MPARAM>(us1) | (static_cast<MPARAM>(us2) << 16);
}
constexpr MPARAM MPFROMLONG(uint32_t ul) { return ul; }
inline MPARAM MPFROMP(const void *pv) { return reinterpret_cast<MPARAM>(pv); }
inline MPARAM MPFROMHWND(HWND hwnd) { return reinterpret_cast<MPARAM>(hwnd); }
inline HWND HWNDFROMMP(MPARAM mp) { return reinterpret_cast<HWND>(mp); }
template <typename T = void>
inline T *PVOIDFROMMP(MPARAM mp)
{
    return reinterpret_cast<T *>(mp);
}

// A point as the mouse messages carry it: x in the low word, y in the high, signed.
constexpr POINTL PointFromMP(MPARAM mp)
{
    return POINTL{static_cast<int16_t>(SHORT1FROMMP(mp)), static_cast<int16_t>(SHORT2FROMMP(mp))};
}

// A wider value pulled into the signed 16-bit range of coordinates and counts.
constexpr int16_t Clamp16(std::int64_t l)
{
    return static_cast<int16_t>(std::clamp<std::int64_t>(l, INT16_MIN, INT16_MAX));
}

constexpr MRESULT MRFROMSHORT(int16_t s) { return s; }
constexpr MRESULT MRFROM2SHORT(uint16_t us1, uint16_t us2)
{
    return static_cast<MRESULT>(static_cast<uint32_t>(us1) | (static_cast<uint32_t>(us2) << 16));
}
constexpr MRESULT MRFROMLONG(int32_t l) { return l; }
inline MRESULT MRFROMP(const void *pv) { return reinterpret_cast<MRESULT>(pv); }
constexpr uint16_t SHORT1FROMMR(MRESULT mr) { return static_cast<uint16_t>(mr & 0xFFFF); }
constexpr uint16_t SHORT2FROMMR(MRESULT mr) { return static_cast<uint16_t>((mr >> 16) & 0xFFFF); }

// ---------------------------------------------------------------------------------
// Message number ranges.

enum : uint16_t {
    WM_GENERAL_FIRST = 0x0001,
    WM_GENERAL_LAST = 0x00FF,
    SM_FIRST = 0x0100,
    SM_LAST = 0x0101,  // static control
    BM_FIRST = 0x0120,
    BM_LAST = 0x0126,  // button
    TBM_FIRST = 0x0130,
    TBM_LAST = 0x0131,  // title bar
    EM_FIRST = 0x0140,
    EM_LAST = 0x014D,  // entry field
    LM_FIRST = 0x0160,
    LM_LAST = 0x0170,  // list box
    MM_FIRST = 0x0180,
    MM_LAST = 0x0192,  // menu
    SBM_FIRST = 0x01A0,
    SBM_LAST = 0x01AB,  // scroll bar
    CBM_FIRST = 0x01B0,
    CBM_LAST = 0x01B4,  // combo box
    MLM_FIRST = 0x01C0,
    MLM_LAST = 0x01EF,  // multi-line entry field
    TM_FIRST = 0x0200,
    TM_LAST = 0x0218,  // tree
    HDM_FIRST = 0x0220,
    HDM_LAST = 0x022A,  // hex dump
    WM_USER = 0x1000,   // the application's own; a frame passes them to its client
};

// The title bar's two messages are defined here with the range they own.
enum : uint16_t {
    TBM_SETHILITE = 0x0130,  // mp1 lo = TRUE to highlight
    TBM_QUERYHILITE = 0x0131,
};

// ---------------------------------------------------------------------------------
// General window messages. The comment on each gives mp1; mp2; the meaning.

enum : uint16_t {
    WM_NULL = 0x00,
    WM_CREATE = 0x01,             // control data; CREATESTRUCT *; non-zero result refuses
    WM_DESTROY = 0x02,            // 0; 0; non-zero result vetoes
    WM_IDLE = 0x03,               // lo = host-environment code; 0; 0 gives the time slice away
    WM_ENABLE = 0x04,             // lo = TRUE when now enabled; 0
    WM_SHOW = 0x05,               // lo = TRUE when now visible; 0
    WM_MOVE = 0x06,               // 0; 0; only to CS_MOVENOTIFY classes
    WM_SIZE = 0x07,               // old size (lo cx, hi cy); new size (lo cx, hi cy)
    WM_ADJUSTWINDOWPOS = 0x08,    // SWP * about to be applied; 0
    WM_SETWINDOWPARAMS = 0x0A,    // WNDPARAMS *; 0
    WM_QUERYWINDOWPARAMS = 0x0B,  // WNDPARAMS *; 0
    WM_HITTEST = 0x0C,            // point (lo x, hi y); 0; HT_* result
    WM_ACTIVATE = 0x0D,           // lo = TRUE activated; the frame concerned
    WM_SETFOCUS = 0x0F,           // the other window; lo = TRUE gaining
    WM_SETSELECTION = 0x10,       // lo = TRUE selected; 0
    WM_SETCOLORS = 0x11,          // lo = TRUE to repaint, hi = colour-set code; colour cells or 0 for defaults
    WM_QUERYCOLORS = 0x12,        // lo = window id, hi = colour-set code; colour cells
    WM_COMMAND = 0x20,            // lo = command id; lo = source (CMDSRC_*), hi = TRUE with the mouse
    WM_SYSCOMMAND = 0x21,         // lo = SC_*; as WM_COMMAND
    WM_HELP = 0x22,               // lo = help id; as WM_COMMAND
    WM_PAINT = 0x23,              // the window's cell buffer; size (lo cx, hi cy)
    WM_TIMER = 0x24,              // lo = timer id; clock in ms when it fired
    WM_CLOSE = 0x29,              // 0 (1 from the desktop's close-all); 0
    WM_QUIT = 0x2A,               // 0; 0; ends the message loop
    WM_SYSCOLORCHANGE = 0x2B,     // 0; 0
    WM_SCREENCHANGED = 0x2E,      // new size (lo columns, hi rows); 0
    WM_CONTROL = 0x30,            // lo = control id, hi = notification; control-specific
    WM_VSCROLL = 0x31,            // lo = scroll bar id; lo = slider position, hi = SB_* command
    WM_HSCROLL = 0x32,            // as WM_VSCROLL
    WM_INITMENU = 0x33,           // lo = menu id; menu window
    WM_MENUSELECT = 0x34,         // lo = item id (-1 none), hi = TRUE when chosen; menu window
    WM_MENUEND = 0x35,            // lo = menu id; menu window
    WM_DRAWITEM = 0x36,           // lo = control id; owner-draw item record
    WM_CONTROLPOINTER = 0x38,     // lo = control id; default value
    WM_QUERYDLGCODE = 0x3A,       // QMSG * or 0; 0; DLGC_* result
    WM_INITDLG = 0x3B,            // proposed focus window; creation parameters
    WM_MATCHMNEMONIC =
        0x3D,               // lo = character, hi = its key's scan code (0: none); 0; TRUE when the "~" mnemonic matches
    WM_FLASHWINDOW = 0x40,  // lo = TRUE start, FALSE stop; 0
    WM_FORMATFRAME = 0x41,  // SWP array; client rectangle
    WM_UPDATEFRAME = 0x42,  // frame-control flags; 0
    WM_FOCUSCHANGE = 0x43,  // the other window; lo = FC_* flags, hi = TRUE gaining
    WM_SETBORDERSIZE = 0x44,       // border width; border height
    WM_TRACKFRAME = 0x45,          // lo = TF_* flags; 0
    WM_MINMAXFRAME = 0x46,         // SWP *; 0
    WM_SETACCELTABLE = 0x49,       // accelerator table; 0
    WM_QUERYACCELTABLE = 0x4A,     // 0; 0; the frame's accelerator table
    WM_TRANSLATEACCEL = 0x4B,      // QMSG *; 0
    WM_QUERYTRACKINFO = 0x4C,      // lo = tracking flags; TRACKINFO *
    WM_QUERYBORDERSIZE = 0x4D,     // point that receives width and height; 0
    WM_NEXTMENU = 0x4E,            // menu window; lo = TRUE for the previous one
    WM_QUERYFRAMEINFO = 0x50,      // 0; 0; the frame's FI_* flags
    WM_QUERYFOCUSCHAIN = 0x51,     // lo = QFC_*; the window whose chain is queried
    WM_QUERYARRANGERECT = 0x52,    // arranging rectangle (may be changed); lo = arrangement kind
    WM_QUERYFRAMECTLCOUNT = 0x59,  // 0; 0; number of frame controls
    WM_RENDERFMT = 0x60,           // lo = clipboard format; 0
    WM_DESTROYCLIPBOARD = 0x62,    // 0; 0
    WM_DRAWCLIPBOARD = 0x67,       // 0; 0
    WM_MOUSEMOVE = 0x70,           // point in window coordinates (lo x, hi y); lo = hit-test result, hi = key flags
    WM_BUTTON1DOWN = 0x71,         // the mouse messages all carry the WM_MOUSEMOVE parameters
    WM_BUTTON1UP = 0x72,
    WM_BUTTON1DBLCLK = 0x73,
    WM_BUTTON2DOWN = 0x74,
    WM_BUTTON2UP = 0x75,
    WM_BUTTON2DBLCLK = 0x76,
    WM_BUTTON3DOWN = 0x77,
    WM_BUTTON3UP = 0x78,
    WM_BUTTON3DBLCLK = 0x79,
    WM_CHAR = 0x7A,          // lo = KC_* flags, hi = repeat count and scan code; lo = character, hi = VK_*
    WM_MOUSEWHEEL = 0x7B,    // lo = notches (negative: up or left), hi = TRUE horizontal; 0 (input only:
                             // routing turns it into scrolling, no window receives it)
    WM_HELPREQUEST = 0x80,   // ids of the focus window's parent and the focus window, or menu and item; lo = 0xFFFF
                             // frame, 0xFFFD menu
    WM_HELPDISPLAY = 0x88,   // context string; help file name
    WM_HELPNOTIFY = 0x89,    // help control window; lo = command id, hi = source
    WM_HELPERROR = 0x8A,     // name buffer; usable length
    WM_HELPQUERY = 0x8B,     // 0; 0; number of message boxes the help control has open
    WM_HELPACTIVATE = 0x8C,  // topic title; help-file title

    WM_MOUSEFIRST = WM_MOUSEMOVE,
    WM_MOUSELAST = WM_BUTTON3DBLCLK,
};

// The application's messages.
enum : uint16_t {
    WM_VIEWNOTIFY = 4106,
    WM_VIEWTEXTRANGE = 4107,
    WM_VIEWCLOSED = 4108,
    WM_VIEWOPTIONS = 4109,
    WM_DUMPREQUEST = 4116,
    WM_DUMPRANGE = 4117,
    WM_DUMPCLOSED = 4118,
    WM_DUMPOPTIONS = 4119,
    WM_INDXSELECT = 4126,
    WM_INDXSIZE = 4127,
    WM_INDXCLOSED = 4128,
};

// Where a WM_COMMAND, WM_SYSCOMMAND or WM_HELP came from (mp2 lo).
enum : uint16_t {
    CMDSRC_PUSHBUTTON = 1,
    CMDSRC_MENU = 2,
    CMDSRC_ACCELERATOR = 3,
};

// WM_HITTEST answers.
enum : int16_t {
    HT_NORMAL = 0,
    HT_TRANSPARENT = -1,
    HT_DISCARD = -2,
    HT_ERROR = -3,
};

// WM_QUERYFOCUSCHAIN queries.
enum : uint16_t {
    QFC_NEXTINCHAIN = 1,
    QFC_ACTIVE = 2,
    QFC_FRAME = 3,
};

// Colour-set codes exchanged with WM_SETCOLORS and WM_QUERYCOLORS.
enum : uint16_t {
    CSC_FRAME = 0x8001,
    CSC_DLGFRAME = 0x8002,
    CSC_TITLEBAR = 0x8003,
    CSC_HELP = 0x8004,
    CSC_PULLDOWN = 0x8005,
    CSC_MENUBAR = 0x8006,
    CSC_SCROLLBAR = 0x8007,
    CSC_LISTBOX = 0x8008,
    CSC_ENTRYFIELD = 0x8009,
    CSC_BUTTON1 = 0x800A,
    CSC_BUTTON2 = 0x800B,
    CSC_BUTTON3 = 0x800C,
    CSC_STATIC = 0x800D,
    CSC_MLE = 0x800E,
    CSC_TREE = 0x800F,
    CSC_HEXDUMP = 0x8010,
};

// A scroll bar's direction, the low bit of its style (the mouse wheel looks for one of
// each direction).
inline constexpr uint32_t SBS_HORZ = 0x0000;  // arrows at the left and right
inline constexpr uint32_t SBS_VERT = 0x0001;  // arrows at the top and bottom

// What a scroll bar tells its owner: the high word of WM_VSCROLL's or WM_HSCROLL's mp2.
enum : uint16_t {
    SB_LINEUP = 1,
    SB_LINEDOWN = 2,
    SB_PAGEUP = 3,
    SB_PAGEDOWN = 4,
    SB_SLIDERTRACK = 5,     // the dragged thumb stands over a new position
    SB_SLIDERPOSITION = 6,  // a drag ended there (or Home, End)
    SB_ENDSCROLL = 7,       // the button came up; the position is TRUE inside the bar
};
