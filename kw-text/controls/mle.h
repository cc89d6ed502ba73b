// The multi-line entry field class "#MLEF": a text of up to 2^31 characters kept in
// blocks, shown with optional border, title and scroll bars, browsed or edited with
// the keys and the mouse; its styles, messages, notifications, creation data and the
// records of import/export and search.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "kw-text/core/queue/messages.h"

// A position in the text: a character index from 0 to the text length.
using IPT = uint32_t;

// Styles (low word of the window style).
inline constexpr uint32_t MLS_WORDWRAP = 0x0001;  // soft line breaks keep lines within the format width
inline constexpr uint32_t MLS_BORDER = 0x0002;    // border with the title on its top line
inline constexpr uint32_t MLS_VSCROLL = 0x0004;
inline constexpr uint32_t MLS_HSCROLL = 0x0008;
inline constexpr uint32_t MLS_READONLY = 0x0010;      // no typing, deletion, cut, paste or clear
inline constexpr uint32_t MLS_ALWAYSSEL = 0x0020;     // selection shown even when not selected
inline constexpr uint32_t MLS_DLGTAB = 0x0040;        // Tab and Backtab go to the default procedure
inline constexpr uint32_t MLS_SHOWCONTROLS = 0x0080;  // tabs and line ends drawn visibly
inline constexpr uint32_t MLS_VTRACK = 0x0100;        // the view follows the vertical thumb while dragged
inline constexpr uint32_t MLS_HTRACK = 0x0200;
inline constexpr uint32_t MLS_VTHUMB = 0x0400;  // proportional vertical thumb
inline constexpr uint32_t MLS_HTHUMB = 0x0800;
inline constexpr uint32_t MLS_BROWSE = 0x1000;  // movement keys scroll the view unless Shift is held

// Messages: mp1, mp2 and the result are given with each in the class's documentation;
// -1 as a position means the cursor unless said otherwise.
enum : uint16_t {
    MLM_SETTEXTLIMIT = 0x01C0,  // limit; 0; 0, or text length - limit when refused
    MLM_QUERYTEXTLIMIT = 0x01C1,
    MLM_SETFORMATRECT = 0x01C2,    // pointer to (cx, cy); MLFFMTRECT_* flags; TRUE
    MLM_QUERYFORMATRECT = 0x01C3,  // pointer receiving (cx, cy); pointer receiving the flags
    MLM_SETWRAP = 0x01C4,          // TRUE to wrap; TRUE to re-wrap even if unchanged
    MLM_QUERYWRAP = 0x01C5,
    MLM_SETTABSTOP = 0x01C6,  // distance (at most 32); 0; the new distance
    MLM_QUERYTABSTOP = 0x01C7,
    MLM_SETREADONLY = 0x01C8,  // TRUE/FALSE; 0; the old state
    MLM_QUERYREADONLY = 0x01C9,
    MLM_QUERYCHANGED = 0x01CA,
    MLM_SETCHANGED = 0x01CB,       // TRUE/FALSE; 0; the old state
    MLM_QUERYLINECOUNT = 0x01CC,   // 1 + line feeds and carriage returns
    MLM_CHARFROMLINE = 0x01CD,     // line (or delta); start position (0, or signed: see the class)
    MLM_LINEFROMCHAR = 0x01CE,     // position; 0; line ends before it
    MLM_QUERYLINELENGTH = 0x01CF,  // position; 0; characters up to and including the next line end
    MLM_QUERYTEXTLENGTH = 0x01D0,
    MLM_FORMAT = 0x01D1,                 // MLFIE_*; 0; TRUE
    MLM_SETIMPORTEXPORT = 0x01D2,        // buffer; size; TRUE
    MLM_IMPORT = 0x01D3,                 // IPT * (advanced); byte count; bytes consumed
    MLM_EXPORT = 0x01D4,                 // IPT * (advanced); uint32_t * (wanted in, bytes beyond out); bytes written
    MLM_DELETE = 0x01D6,                 // start (-1: the selection); count; characters deleted
    MLM_QUERYFORMATLINELENGTH = 0x01D7,  // position; 0; bytes up to and including the next line feed, exported
    MLM_QUERYFORMATTEXTLENGTH = 0x01D8,  // start; count; bytes of the range, exported
    MLM_INSERT = 0x01D9,                 // NUL-terminated string; 0; growth of the text
    MLM_SETSEL = 0x01DA,                 // anchor; cursor; TRUE
    MLM_QUERYSEL = 0x01DB,               // MLFQS_*; 0; the position(s)
    MLM_QUERYSELTEXT = 0x01DC,           // buffer; 0; characters copied (no terminator)
    MLM_QUERYUNDO = 0x01DD,              // 0; 0; lo = steps that can be undone, hi = redone
    MLM_UNDO = 0x01DE,                   // 0; 0; TRUE when a step was undone
    MLM_RESETUNDO = 0x01DF,              // 0; 0; TRUE: the history is forgotten
    MLM_QUERYFONT = 0x01E0,              // MLM_QUERYFONT, MLM_SETFONT: accepted, 0
    MLM_SETFONT = 0x01E1,
    MLM_SETTEXTCOLOR = 0x01E2,  // lo = text colour index, hi = selected; 0; the old pair
    MLM_QUERYTEXTCOLOR = 0x01E3,
    MLM_SETBACKCOLOR = 0x01E4,  // lo = text background index, hi = selected; 0; the old pair
    MLM_QUERYBACKCOLOR = 0x01E5,
    MLM_QUERYFIRSTCHAR = 0x01E6,  // TRUE: start of the top line; FALSE: first shown at the top left
    MLM_SETFIRSTCHAR = 0x01E7,    // position; 0; TRUE
    MLM_CUT = 0x01E8,
    MLM_COPY = 0x01E9,
    MLM_PASTE = 0x01EA,
    MLM_CLEAR = 0x01EB,
    MLM_ENABLEREFRESH = 0x01EC,
    MLM_DISABLEREFRESH = 0x01ED,     // FALSE when already disabled
    MLM_SEARCH = 0x01EE,             // MLFSEARCH_*; MLE_SEARCHDATA *; number of matches
    MLM_QUERYIMPORTEXPORT = 0x01EF,  // void ** (or null); uint32_t * (or null); TRUE
    MLM_REDO = 0x01F0,               // 0; 0; TRUE when an undone step was done again
};

// MLM_QUERYSEL's choices.
enum : uint16_t {
    MLFQS_MINMAXSEL = 0,  // minimum in the low word, maximum in the high word
    MLFQS_MINSEL = 1,
    MLFQS_MAXSEL = 2,
    MLFQS_ANCHORSEL = 3,
    MLFQS_CURSORSEL = 4,
};

// Notification codes (WM_CONTROL, high word of mp1).
enum : uint16_t {
    MLN_OVERFLOW = 1,         // mp2: characters over the limit
    MLN_HFORMATOVERFLOW = 2,  // mp2: columns over
    MLN_VFORMATOVERFLOW = 3,  // mp2: lines over
    MLN_VSCROLL = 5,
    MLN_HSCROLL = 6,
    MLN_CHANGE = 7,
    MLN_SETFOCUS = 8,
    MLN_KILLFOCUS = 9,
    MLN_MEMERROR = 12,
    MLN_CLPBDFAIL = 15,  // mp2: MLCLPBD_*
};

// Why a clipboard transfer failed (MLN_CLPBDFAIL's mp2).
enum : uint16_t {
    MLCLPBD_TOOMUCHTEXT = 1,  // a selection of 64 KB or more
    MLCLPBD_ERROR = 2,        // the clipboard could not be opened, or memory ran out
    MLCLPBD_NULBYTE = 3,      // the selection holds a NUL byte, which the clipboard's text would end at
};

// Import/export formats.
enum : uint16_t {
    MLFIE_CFTEXT = 0,   // lines end in CR LF; soft breaks are not exported
    MLFIE_NOTRANS = 1,  // bytes as they are
    MLFIE_WINFMT = 2,   // CR LF hard, CR CR LF soft line ends
};

// Format rectangle flags.
enum : uint16_t {
    MLFFMTRECT_LIMITHORZ = 0x0001,
    MLFFMTRECT_LIMITVERT = 0x0002,
    MLFFMTRECT_MATCHWINDOW = 0x0004,
};

// Search flags.
enum : uint16_t {
    MLFSEARCH_CASESENSITIVE = 0x0001,
    MLFSEARCH_SELECTMATCH = 0x0002,
    MLFSEARCH_CHANGEALL = 0x0004,
};

// Ids of the scroll bar children and the drag timer.
inline constexpr uint16_t FID_MLEVSCROLL = 0x8006;
inline constexpr uint16_t FID_MLEHSCROLL = 0x8007;

// The creation data (24 bytes; the first cb of them count, missing fields keep their
// defaults). As template bytes the fields follow each other little-endian in this order.
struct MLECTLDATA {
    uint16_t cb = 24;
    uint16_t afIEFormat = MLFIE_CFTEXT;
    uint32_t cchText = 0xFFFFFFFF;  // the text limit
    IPT iptAnchor = 0;
    IPT iptCursor = 0;
    int16_t cxFormat = -1;  // -1: the text area's size
    int16_t cyFormat = -1;
    uint16_t afFormatFlags = MLFFMTRECT_LIMITHORZ | MLFFMTRECT_LIMITVERT | MLFFMTRECT_MATCHWINDOW;
    uint16_t cbBlock = 4096;  // capacity of new blocks
};
inline constexpr uint16_t kMleCtlDataSize = 24;

// MLM_SEARCH's record.
struct MLE_SEARCHDATA {
    uint16_t cb = sizeof(MLE_SEARCHDATA);
    const char *pchFind = nullptr;     // NUL-terminated
    const char *pchReplace = nullptr;  // null: find only
    uint16_t cchFind = 0;              // characters replaced at each match
    uint16_t cchReplace = 0;           // characters of pchReplace put in their place
    IPT iptStart = 0;                  // -1: the cursor; out: the last match
    IPT iptStop = 0;                   // -1: the text end
    uint16_t cchFound = 0;             // out: the find string's length, 0 when nothing matched
};

MRESULT WinMleWndProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2);
// Hands "#MLEF" to the window manager; call before WinInitialize.
void WinProvideMleClass();

// Lends the control scroll bars it does not own (its frame's, frame controls 0x8006 and
// 0x8007): it keeps their range, position and thumb up to date and answers their
// WM_VSCROLL/WM_HSCROLL (which the frame passes to its client), but never moves or sizes
// them. A null handle leaves that direction without a bar.
void WinMleUseScrollBars(HWND hwndMle, HWND hwndVert, HWND hwndHorz);

// Loads a whole text the way a file is loaded, into memory of its own beside the
// control's text, which stays as it is, shown and edited as before: a load that fails
// part way, or that its caller finds wrong once it ended, costs the control nothing.
// fill is given room in that memory and returns how many characters it wrote there (0
// ends the loading), so that nothing is copied on the way. The characters are taken as
// they are (a line feed ends a line, a carriage return is a soft break) and the text
// limit holds; cbHint is how many characters are likely to come. What an earlier call
// put aside is dropped first. FALSE when memory ran out or the text limit was reached
// (MLN_MEMERROR or MLN_OVERFLOW is sent; what was loaded stays aside until it is taken
// or dropped).
BOOL WinMleLoadAside(HWND hwndMle, const std::function<size_t(std::span<char>)> &fill, uint64_t cbHint);
// With fTake, the text put aside replaces the control's at once, with no copy: cursor,
// selection and view go to its start, no undo step is kept and the history is cleared,
// the text is wrapped and shown; the changed flag is the caller's to set. Without
// fTake the text put aside is dropped. TRUE when a text replaced the control's.
BOOL WinMleTakeAside(HWND hwndMle, BOOL fTake);
