// KW-TEXT's public header: the shared types, the packing helpers, every general
// message number with its parameter layout, the number ranges of the control classes
// and the application, and the calls of the message queue.
#pragma once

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
inline T *PVOIDFROMMP(MPARAM mp) { return reinterpret_cast<T *>(mp); }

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
    WM_GENERAL_FIRST = 0x0001, WM_GENERAL_LAST = 0x00FF,
    SM_FIRST = 0x0100, SM_LAST = 0x0101,        // static control
    BM_FIRST = 0x0120, BM_LAST = 0x0126,        // button
    TBM_FIRST = 0x0130, TBM_LAST = 0x0131,      // title bar
    EM_FIRST = 0x0140, EM_LAST = 0x014D,        // entry field
    LM_FIRST = 0x0160, LM_LAST = 0x0170,        // list box
    MM_FIRST = 0x0180, MM_LAST = 0x0192,        // menu
    SBM_FIRST = 0x01A0, SBM_LAST = 0x01AB,      // scroll bar
    CBM_FIRST = 0x01B0, CBM_LAST = 0x01B4,      // combo box
    MLM_FIRST = 0x01C0, MLM_LAST = 0x01EF,      // multi-line entry field
    TM_FIRST = 0x0200, TM_LAST = 0x0218,        // tree
    HDM_FIRST = 0x0220, HDM_LAST = 0x022A,      // hex dump
    WM_USER = 0x1000,                           // the application's own; a frame passes them to its client
};

// The title bar's two messages are defined here with the range they own.
enum : uint16_t {
    TBM_SETHILITE = 0x0130,                     // mp1 lo = TRUE to highlight
    TBM_QUERYHILITE = 0x0131,
};

// ---------------------------------------------------------------------------------
// General window messages. The comment on each gives mp1; mp2; the meaning.

enum : uint16_t {
    WM_NULL = 0x00,
    WM_CREATE = 0x01,              // control data; CREATESTRUCT *; non-zero result refuses
    WM_DESTROY = 0x02,             // 0; 0; non-zero result vetoes
    WM_IDLE = 0x03,                // lo = host-environment code; 0; 0 gives the time slice away
    WM_ENABLE = 0x04,              // lo = TRUE when now enabled; 0
    WM_SHOW = 0x05,                // lo = TRUE when now visible; 0
    WM_MOVE = 0x06,                // 0; 0; only to CS_MOVENOTIFY classes
    WM_SIZE = 0x07,                // old size (lo cx, hi cy); new size (lo cx, hi cy)
    WM_ADJUSTWINDOWPOS = 0x08,     // SWP * about to be applied; 0
    WM_SETWINDOWPARAMS = 0x0A,     // WNDPARAMS *; 0
    WM_QUERYWINDOWPARAMS = 0x0B,   // WNDPARAMS *; 0
    WM_HITTEST = 0x0C,             // point (lo x, hi y); 0; HT_* result
    WM_ACTIVATE = 0x0D,            // lo = TRUE activated; the frame concerned
    WM_SETFOCUS = 0x0F,            // the other window; lo = TRUE gaining
    WM_SETSELECTION = 0x10,        // lo = TRUE selected; 0
    WM_SETCOLORS = 0x11,           // lo = TRUE to repaint, hi = colour-set code; colour cells or 0 for defaults
    WM_QUERYCOLORS = 0x12,         // lo = window id, hi = colour-set code; colour cells
    WM_COMMAND = 0x20,             // lo = command id; lo = source (CMDSRC_*), hi = TRUE with the mouse
    WM_SYSCOMMAND = 0x21,          // lo = SC_*; as WM_COMMAND
    WM_HELP = 0x22,                // lo = help id; as WM_COMMAND
    WM_PAINT = 0x23,               // the window's cell buffer; size (lo cx, hi cy)
    WM_TIMER = 0x24,               // lo = timer id; clock in ms when it fired
    WM_CLOSE = 0x29,               // 0 (1 from the desktop's close-all); 0
    WM_QUIT = 0x2A,                // 0; 0; ends the message loop
    WM_SYSCOLORCHANGE = 0x2B,      // 0; 0
    WM_SCREENCHANGED = 0x2E,       // new size (lo columns, hi rows); 0
    WM_CONTROL = 0x30,             // lo = control id, hi = notification; control-specific
    WM_VSCROLL = 0x31,             // lo = scroll bar id; lo = slider position, hi = SB_* command
    WM_HSCROLL = 0x32,             // as WM_VSCROLL
    WM_INITMENU = 0x33,            // lo = menu id; menu window
    WM_MENUSELECT = 0x34,          // lo = item id (-1 none), hi = TRUE when chosen; menu window
    WM_MENUEND = 0x35,             // lo = menu id; menu window
    WM_DRAWITEM = 0x36,            // lo = control id; owner-draw item record
    WM_CONTROLPOINTER = 0x38,      // lo = control id; default value
    WM_QUERYDLGCODE = 0x3A,        // QMSG * or 0; 0; DLGC_* result
    WM_INITDLG = 0x3B,             // proposed focus window; creation parameters
    WM_MATCHMNEMONIC = 0x3D,       // lo = character; 0; TRUE when the "~" mnemonic matches
    WM_FLASHWINDOW = 0x40,         // lo = TRUE start, FALSE stop; 0
    WM_FORMATFRAME = 0x41,         // SWP array; client rectangle
    WM_UPDATEFRAME = 0x42,         // frame-control flags; 0
    WM_FOCUSCHANGE = 0x43,         // the other window; lo = FC_* flags, hi = TRUE gaining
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
    WM_CHAR = 0x7A,                // lo = KC_* flags, hi = repeat count and scan code; lo = character, hi = VK_*
    WM_HELPREQUEST = 0x80,         // ids of the focus window's parent and the focus window, or menu and item; lo = 0xFFFF frame, 0xFFFD menu
    WM_HELPDISPLAY = 0x88,         // context string; help file name
    WM_HELPNOTIFY = 0x89,          // help control window; lo = command id, hi = source
    WM_HELPERROR = 0x8A,           // name buffer; usable length
    WM_HELPQUERY = 0x8B,           // 0; 0; number of message boxes the help control has open
    WM_HELPACTIVATE = 0x8C,        // topic title; help-file title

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
    CSC_FRAME = 0x8001, CSC_DLGFRAME = 0x8002, CSC_TITLEBAR = 0x8003, CSC_HELP = 0x8004,
    CSC_PULLDOWN = 0x8005, CSC_MENUBAR = 0x8006, CSC_SCROLLBAR = 0x8007, CSC_LISTBOX = 0x8008,
    CSC_ENTRYFIELD = 0x8009, CSC_BUTTON1 = 0x800A, CSC_BUTTON2 = 0x800B, CSC_BUTTON3 = 0x800C,
    CSC_STATIC = 0x800D, CSC_MLE = 0x800E, CSC_TREE = 0x800F, CSC_HEXDUMP = 0x8010,
};

// ---------------------------------------------------------------------------------
// The message queue.

enum : uint16_t {
    PM_NOREMOVE = 0,
    PM_REMOVE = 1,
};

enum : uint16_t {
    BMSG_SEND = 0x1,
    BMSG_DESCENDANTS = 0x4,
    BMSG_FRAMEONLY = 0x8,
};

// Hook types. New hooks run before older ones of the same type.
enum : uint16_t {
    HK_SENDMSG = 0,
    HK_INPUT = 1,
    HK_MSGFILTER = 2,
    HK_JOURNALRECORD = 3,
    HK_JOURNALPLAYBACK = 4,
    HK_HELP = 5,
};

// The four WinSendMsg arguments as a send hook sees them, in their memory order.
struct SMHSTRUCT {
    MPARAM mp2;
    MPARAM mp1;
    uint16_t msg;
    HWND hwnd;
};

// One function type per hook kind; WinSetHook takes any of them as a PFNHOOK.
using PFNSENDMSGHOOK = void (*)(const SMHSTRUCT *psmh);
using PFNINPUTHOOK = BOOL (*)(QMSG *pqmsg, uint16_t fs);
using PFNMSGFILTERHOOK = BOOL (*)(QMSG *pqmsg, uint16_t usCode);
using PFNJOURNALRECORDHOOK = void (*)(const QMSG *pqmsg);
using PFNJOURNALPLAYBACKHOOK = uint32_t (*)(BOOL fSkip, QMSG *pqmsg);
using PFNHELPHOOK = BOOL (*)(uint16_t us1, uint16_t us2, uint16_t us3, uint16_t us4, uint16_t us5);
using PFNHOOK = void (*)();

template <typename F>
inline PFNHOOK HookProc(F pfn) { return reinterpret_cast<PFNHOOK>(pfn); }

// The first window-less timer id.
inline constexpr uint16_t TID_FIRSTFREE = 0x8000;
inline constexpr int kTimerSlots = 16;

BOOL WinCreateMsgQueue(QMSG *pqmsgBuffer, uint16_t cmsg);
BOOL WinDestroyMsgQueue();
MRESULT WinSendMsg(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2);
BOOL WinPostMsg(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2);
BOOL WinPeekMsg(QMSG *pqmsg, HWND hwndFilter, uint16_t msgFirst, uint16_t msgLast, uint16_t fs);
BOOL WinGetMsg(QMSG *pqmsg, HWND hwndFilter, uint16_t msgFirst, uint16_t msgLast);
MRESULT WinDispatchMsg(const QMSG *pqmsg);
BOOL WinBroadcastMsg(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2, uint16_t fs);
uint16_t WinStartTimer(HWND hwnd, uint16_t idTimer, uint16_t usTimeout);
BOOL WinStopTimer(HWND hwnd, uint16_t idTimer);
BOOL WinSetHook(PFNHOOK pfnHook, uint16_t usType);
BOOL WinReleaseHook(PFNHOOK pfnHook, uint16_t usType);
BOOL WinCallMsgFilter(QMSG *pqmsg, uint16_t usCode);
BOOL WinCallHelpHook(uint16_t us1, uint16_t us2, uint16_t us3, uint16_t us4, uint16_t us5);
uint32_t WinGetCurrentTime();
uint32_t WinQueryMsgTime();
BOOL WinQueryMsgPos(POINTL *pptl);
BOOL WinSetSysModalWindow(HWND hwnd);
HWND WinQuerySysModalWindow();
BOOL WinQueryPointerPos(HWND hwnd, POINTL *pptl);
BOOL WinSetPointerPos(HWND hwnd, const POINTL *pptl);
uint16_t WinGetKeyState(HWND hwnd, uint16_t vk);
uint16_t WinGetPhysKeyState(HWND hwnd, uint16_t usScan);

// =================================================================================
// Input: the keyboard's vocabulary (KC_* flags, VK_* keys, the WM_CHAR packing), the
// mouse capture, accelerator tables at work, input on and off, the mouse pointer, the
// speaker and idle services of the device, the window system's option word and the
// clipboard. Key state: WinGetKeyState and WinGetPhysKeyState above.

#include <cstddef>

#include "kw-text/device/keys.h"

// The mouse capture: while a window holds it, every mouse message goes to it (positions
// may lie outside it), double clicks stay double clicks and keys are not translated
// through accelerators. Null releases it; another window's request fails meanwhile.
BOOL WinSetCapture(HWND hwnd);
HWND WinQueryCapture();

// Accelerator tables (the table itself and its creation, copying, loading and
// destruction are in kw-text/core/resources/resource.h). A null frame stands for the system
// table, which WinSetAccelTable replaces (destroying the old one). WinTranslateAccel
// rewrites a matching WM_CHAR into WM_COMMAND, WM_SYSCOMMAND or WM_HELP for hwnd.
struct ACCELTABLE;
BOOL WinSetAccelTable(HWND hwndFrame, ACCELTABLE *pacct);
ACCELTABLE *WinQueryAccelTable(HWND hwndFrame);
BOOL WinTranslateAccel(HWND hwnd, ACCELTABLE *pacct, QMSG *pqmsg);

// While input is disabled, key and button records are not queued (the key state is
// still kept). The window argument is not used: input is the whole system's.
BOOL WinEnableInput(HWND hwnd, BOOL fEnable);
BOOL WinQueryInputEnabled(HWND hwnd);

// Pointer shapes: 0 is the default pointer, 1..255 a character shown in the cell
// under the pointer. Routing shows SPTR_MODALBLOCK while a system-modal window refuses
// a click.
enum : uint16_t {
    SPTR_DEFAULT = 0,
    SPTR_MODALBLOCK = 0x58,
};
// The show counter (system value 46, -1 at start): the pointer is visible while >= 0.
BOOL WinShowPointer(BOOL fShow);
BOOL WinIsPointerVisible();
// Makes the shape current; the previous one is returned.
uint16_t WinSetPointer(uint16_t usShape);
uint16_t WinQueryPointer();
// The cell that shows the pointer of this shape over usCell: the default pointer
// inverts the colours, a character shape also replaces the character.
uint16_t WinPointerCell(uint16_t usCell, uint16_t usShape);

// The input device's services: the pointer's position and range in screen cells, the
// speaker (a frequency of 0 turns it off; 1 to 18 do nothing), a pause, a click, the
// host-environment code, and one idle slice (until input or a clock tick).
void InpSetPointerPos(const POINTL *pptl);
void InpSetPointerRange(const RECTL *prcl);       // null: the whole screen
void InpSound(uint16_t usFrequency);
void InpDelay(uint16_t ms);
void InpClick();
uint16_t InpQueryHost();
void InpIdle(uint16_t usHost);

// The window system's option word.
enum : uint16_t {
    WSO_HOSTCLIPBOARD = 0x0020,     // clipboard text is also given to the host's clipboard
};
uint16_t WinQuerySystemOptions();
BOOL WinSetSystemOptions(uint16_t fsValues, uint16_t fsMask);

// The clipboard: one entry per format, while open. Data of the cell-buffer formats is
// destroyed with PsDestroy, other data with CFI_CLIPBRDFREE is freed by the clipboard
// (allocate it with WinAllocClipbrdText); with CFI_OWNERFREE nothing is freed.
enum : uint16_t {
    CF_TEXT = 1,        // zero-terminated text, lines ended by line feeds
    CF_PS = 2,          // a cell buffer
    CF_DSPTEXT = 3,     // text for display
    CF_DSPPS = 4,       // a cell buffer for display
};
enum : uint16_t {
    CFI_OWNERFREE = 0x0001,
    CFI_CLIPBRDFREE = 0x0100,
    CFI_HOSTTEXT = 0x8000,      // the text is also on the host's clipboard
};
// A copy of cch characters with a zero after them, for CFI_CLIPBRDFREE text; null when
// memory is short.
char *WinAllocClipbrdText(const char *pchText, std::size_t cch);
BOOL WinOpenClipbrd();
BOOL WinCloseClipbrd();
BOOL WinEmptyClipbrd();
// Null data is rendered on demand: WM_RENDERFMT asks the owner for it.
BOOL WinSetClipbrdData(void *pvData, uint16_t usFormat, uint16_t fsInfo);
void *WinQueryClipbrdData(uint16_t usFormat);
BOOL WinQueryClipbrdFmtInfo(uint16_t usFormat, uint16_t *pfsInfo);
// The next format available after usFormat (0 starts), 0 after the last.
uint16_t WinEnumClipbrdFmts(uint16_t usFormat);
BOOL WinSetClipbrdOwner(HWND hwnd);
HWND WinQueryClipbrdOwner();
BOOL WinSetClipbrdViewer(HWND hwnd);
HWND WinQueryClipbrdViewer();

// =================================================================================
// The window manager: window records and classes, creation and destruction, the
// position pipeline, visibility, enabling, minimize/maximize, the focus and the
// active frame, window words and text, coordinates, system values and rectangles.

struct PS;        // a window's cell buffer (kw-text/core/painting/ps.h)
struct WINCLASS;  // a registered window class (kw-text/core/windows/wnd.h)

// Common window styles (high 16 bits); the low 16 bits belong to each class.
enum : uint32_t {
    WS_VISIBLE = 0x80000000,
    WS_DISABLED = 0x40000000,
    WS_CLIPCHILDREN = 0x20000000,
    WS_CLIPSIBLINGS = 0x10000000,
    WS_PARENTCLIP = 0x08000000,
    WS_SAVEBITS = 0x04000000,
    WS_SYNCPAINT = 0x02000000,
    WS_MINIMIZED = 0x01000000,
    WS_MAXIMIZED = 0x00800000,
    WS_TABSTOP = 0x00020000,
    WS_GROUP = 0x00010000,
};

// Class styles. Every class-style bit inside CS_STYLEMERGEMASK is also given to each
// new window of the class.
enum : uint32_t {
    CS_MOVENOTIFY = 0x0001,     // the window gets WM_MOVE
    CS_HITTEST = 0x0008,        // mouse routing asks WM_HITTEST
    CS_FRAME = 0x0020,          // a frame: can be minimized, maximized, restored
    CS_STYLEMERGEMASK = 0x3E40FF00,
};

// Position flags of SWP.fl and WinSetWindowPos.
enum : uint16_t {
    SWP_SIZE = 0x0001,
    SWP_MOVE = 0x0002,
    SWP_ZORDER = 0x0004,
    SWP_SHOW = 0x0008,
    SWP_HIDE = 0x0010,
    SWP_NOREDRAW = 0x0020,
    SWP_NOADJUST = 0x0040,
    SWP_ACTIVATE = 0x0080,
    SWP_DEACTIVATE = 0x0100,
    SWP_MINIMIZE = 0x0400,
    SWP_MAXIMIZE = 0x0800,
    SWP_RESTORE = 0x1000,
    SWP_FOCUSACTIVATE = 0x2000,
    SWP_FOCUSDEACTIVATE = 0x4000,
    SWP_NOPOINTERCHECK = 0x8000,
};

// One window's position request, as WinSetMultWindowPos and WM_ADJUSTWINDOWPOS see it.
struct SWP {
    uint16_t fl = 0;
    int16_t cy = 0;
    int16_t cx = 0;
    int16_t y = 0;
    int16_t x = 0;
    HWND hwndInsertBehind = nullptr;
    HWND hwnd = nullptr;
};

// The arguments of WinCreateWindow as WM_CREATE (mp2) shows them. A window procedure
// may change x, y, cx and cy; the window is placed where they stand afterwards.
struct CREATESTRUCT {
    void *pCtlData = nullptr;
    uint16_t id = 0;
    HWND hwndInsertBehind = nullptr;
    HWND hwndOwner = nullptr;
    int16_t cy = 0;
    int16_t cx = 0;
    int16_t y = 0;
    int16_t x = 0;
    uint32_t flStyle = 0;
    const char *pszText = nullptr;
    const char *pszClass = nullptr;
    HWND hwndParent = nullptr;
};

// WM_SETWINDOWPARAMS and WM_QUERYWINDOWPARAMS.
enum : uint16_t {
    WPM_TEXT = 0x0001,
    WPM_CCHTEXT = 0x0002,
};

struct WNDPARAMS {
    uint16_t fsStatus = 0;
    uint16_t cchText = 0;
    const char *pszText = nullptr;
    uint16_t cbCtlData = 0;      // the last two belong to the control classes
    void *pCtlData = nullptr;
};

// What WinQueryClassInfo tells about a class.
struct CLASSINFO {
    uint32_t flClassStyle = 0;
    PFNWP pfnWindowProc = nullptr;
    uint16_t cbWindowData = 0;
};

// WinQueryWindow commands.
enum : int16_t {
    QW_TOP = 0,             // first child: the top of its z-order
    QW_PARENT = 1,
    QW_OWNER = 2,
    QW_NEXT = 3,            // the sibling below
    QW_PREV = 4,            // the sibling above
    QW_FIRSTSIBLING = 5,    // the topmost sibling, possibly the window itself
    QW_LASTSIBLING = 6,     // the bottom-most sibling, possibly the window itself
};

// Negative window-word indexes. A handle does not fit 32 bits on this host, so the
// cell buffer is reached through the pointer accessors (QWP_PS), not the 32-bit ones.
enum : int16_t {
    QWL_STYLE = -1,         // WinQueryWindowULong, WinSetWindowULong, WinSetWindowBits
    QWS_ID = -1,            // WinQueryWindowUShort, WinSetWindowUShort
    QWS_DEPTH = -2,         // WinQueryWindowUShort: nesting level, the desktop is 0
    QWP_PFNWP = -1,         // WinQueryWindowPtr, WinSetWindowPtr
    QWP_PS = -2,
};

// The frame window words the window manager itself uses: the saved focus window, the
// restore position of a minimized or maximized frame, and the frame flags with the
// active bit that the frame keeps from WM_ACTIVATE. A pointer takes 8 bytes here, so
// the flags live in the 4 bytes after the restore position.
enum : int16_t {
    QWP_FOCUSSAVE = 0,
    QWS_XRESTORE = 8,
    QWS_YRESTORE = 10,
    QWS_CXRESTORE = 12,
    QWS_CYRESTORE = 14,
    QWS_FRAMEFLAGS = 16,
};
enum : uint16_t {
    FF_ACTIVE = 0x0002,
};

// WinFocusChange flags; WM_FOCUSCHANGE carries them in the low word of mp2.
enum : uint16_t {
    FC_NOSETFOCUS = 0x0001,
    FC_NOLOSEFOCUS = 0x0002,
    FC_NOSETACTIVE = 0x0004,
    FC_NOLOSEACTIVE = 0x0008,
    FC_NOSETSELECTION = 0x0010,
    FC_NOLOSESELECTION = 0x0020,
    FC_NOBRINGTOTOP = 0x0040,
};

// WinAlarm types.
enum : uint16_t {
    WA_WARNING = 0,
    WA_NOTE = 1,
    WA_ERROR = 2,
};

// System values, WinQuerySysValue and WinSetSysValue; the comment gives the default.
enum : int16_t {
    SV_SWAPBUTTON = 0,          // 0
    SV_DBLCLKTIME = 1,          // 385 ms
    SV_CXDBLCLK = 2,            // 0 columns
    SV_CYDBLCLK = 3,            // 0 rows
    SV_CXSIZEBORDER = 4,        // 1
    SV_CYSIZEBORDER = 5,        // 1
    SV_ALARM = 6,               // 1: alarms are audible
    SV_CXSYSMENU = 7,           // 1
    SV_CYSYSMENU = 8,           // 1
    SV_CURSORRATE = 9,          // 550 ms
    SV_FIRSTSCROLLRATE = 10,    // 550 ms
    SV_SCROLLRATE = 11,         // 55 ms
    SV_WARNINGFREQ = 13,        // 880 Hz
    SV_NOTEFREQ = 14,           // 1760 Hz
    SV_ERRORFREQ = 15,          // 440 Hz
    SV_WARNINGDURATION = 16,    // 55 ms
    SV_NOTEDURATION = 17,       // 110 ms
    SV_ERRORDURATION = 18,      // 110 ms
    SV_INSERTMODE = 19,         // 1
    SV_CXSCREEN = 20,           // screen columns
    SV_CYSCREEN = 21,           // screen rows
    SV_CXVSCROLL = 22,          // 1
    SV_CYHSCROLL = 23,          // 1
    SV_CYVSCROLLARROW = 24,     // 1
    SV_CXHSCROLLARROW = 25,     // 1
    SV_CXBORDER = 26,           // 1 (26 to 35: frame and menu metrics)
    SV_CYBORDER = 27,
    SV_CXDLGFRAME = 28,
    SV_CYDLGFRAME = 29,
    SV_CYTITLEBAR = 30,
    SV_CYVSLIDER = 31,          // minimum thumb lengths of the scroll bars
    SV_CXHSLIDER = 32,
    SV_CXMINMAXBUTTON = 33,
    SV_CYMINMAXBUTTON = 34,
    SV_CYMENU = 35,
    SV_CXFULLSCREEN = 36,       // screen columns
    SV_CYFULLSCREEN = 37,       // screen rows
    SV_CXMINIMIZED = 38,        // 8
    SV_CYMINIMIZED = 39,        // 3
    SV_CXFRAMEMETRIC = 40,      // 1
    SV_CYFRAMEMETRIC = 41,      // 1
    SV_CXPOINTERUNITS = 42,     // 8 pointer units per cell
    SV_CYPOINTERUNITS = 43,     // 8
    SV_INPUTOPTIONS = 44,       // 0
    SV_CMOUSEBUTTONS = 45,      // 0
    SV_POINTERLEVEL = 46,       // -1
    SV_CURSORLEVEL = 47,        // -1
    SV_POINTERSTATE48 = 48,     // -1
    SV_POINTERSTATE49 = 49,     // 16
    SV_MOUSEPRESENT = 50,       // 0
    SV_CURSORFULL = 52,         // cursor shapes: first scan line in the high byte
    SV_CURSORHALF = 53,
    SV_CURSORUNDERLINE = 54,
    SV_CURSORHIDDEN = 55,
    SV_MSGBOXTIMEOUT = 56,      // 5000 ms
    SV_CSYSVALUES = 70,
};

// Window classes.
WINCLASS *WinRegisterClass(const char *pszClass, PFNWP pfnwp, uint32_t flClassStyle,
                           uint16_t cbWindowData);
WINCLASS *WinQueryClassInfo(const char *pszClass, CLASSINFO *pci);

// Creation and destruction.
HWND WinCreateWindow(HWND hwndParent, const char *pszClass, const char *pszText, uint32_t flStyle,
                     int16_t x, int16_t y, int16_t cx, int16_t cy, HWND hwndOwner,
                     HWND hwndInsertBehind, uint16_t id, void *pCtlData);
BOOL WinDestroyWindow(HWND hwnd);

// Position, size, z-order, visibility and state.
BOOL WinSetWindowPos(HWND hwnd, HWND hwndInsertBehind, int16_t x, int16_t y, int16_t cx,
                     int16_t cy, uint16_t fl);
BOOL WinSetMultWindowPos(SWP *pswp, uint16_t cswp);
BOOL WinQueryWindowPos(HWND hwnd, SWP *pswp);
BOOL WinShowWindow(HWND hwnd, BOOL fShow);
BOOL WinEnableWindowUpdate(HWND hwnd, BOOL fEnable);
BOOL WinEnableWindow(HWND hwnd, BOOL fEnable);
BOOL WinIsWindowEnabled(HWND hwnd);
BOOL WinSetParent(HWND hwnd, HWND hwndNewParent, BOOL fRedraw);

// The tree.
BOOL WinIsWindow(HWND hwnd);
BOOL WinIsChild(HWND hwnd, HWND hwndAncestor);
BOOL WinIsFrameWindow(HWND hwnd);
HWND WinQueryDesktopWindow();
HWND WinQueryWindow(HWND hwnd, int16_t cmd);
HWND WinWindowFromID(HWND hwndParent, uint16_t id);

// Window words (byte offsets, or the negative indexes above) and subclassing.
uint32_t WinQueryWindowULong(HWND hwnd, int16_t index);
uint16_t WinQueryWindowUShort(HWND hwnd, int16_t index);
void *WinQueryWindowPtr(HWND hwnd, int16_t index);
BOOL WinSetWindowULong(HWND hwnd, int16_t index, uint32_t ul);
BOOL WinSetWindowUShort(HWND hwnd, int16_t index, uint16_t us);
BOOL WinSetWindowPtr(HWND hwnd, int16_t index, void *p);
BOOL WinSetWindowBits(HWND hwnd, int16_t index, uint32_t flData, uint32_t flMask);
PFNWP WinSubclassWindow(HWND hwnd, PFNWP pfnwpNew);

// Window text, through WM_SETWINDOWPARAMS and WM_QUERYWINDOWPARAMS.
BOOL WinSetWindowText(HWND hwnd, const char *pszText);
const char *WinQueryWindowTextPtr(HWND hwnd);
uint16_t WinQueryWindowTextLength(HWND hwnd);

// Coordinates. A null window stands for the desktop. A rectangle maps as two points:
// its count is the number of points, 2 per rectangle.
BOOL WinQueryWindowRect(HWND hwnd, RECTL *prcl);
BOOL WinMapWindowPoints(HWND hwndFrom, HWND hwndTo, POINTL *pptl, int16_t cptl);
BOOL WinMapWindowPoints(HWND hwndFrom, HWND hwndTo, RECTL *prcl, int16_t cptl);
HWND WinWindowFromPoint(HWND hwndParent, POINTL *pptl, BOOL fChildren);

// Focus and activation.
BOOL WinSetFocus(HWND hwnd);
BOOL WinFocusChange(HWND hwndNew, uint16_t fl);
BOOL WinSetActiveWindow(HWND hwnd);
HWND WinQueryFocus();
HWND WinQueryActiveWindow();

MRESULT WinDefWindowProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2);

// System values and the alarm.
int16_t WinQuerySysValue(int16_t index);
BOOL WinSetSysValue(int16_t index, int16_t value);
BOOL WinAlarm(uint16_t usType);

// Start and end of the window system. Option bits: 0x01 no screen buffer, 0x02 keep
// blinking, 0x04 (end) do not clear the screen, 0x08 no system accelerator table,
// 0x10 monochrome colours, 0x20 palette, 0x40 cursor position, 0x80 video mode.
BOOL WinInitialize(uint16_t fsOptions);
BOOL WinTerminate(uint16_t fsOptions);

// Rectangles, edges inclusive; the empty rectangle is (0, 0, -1, -1).
BOOL WinSetRect(RECTL *prcl, int16_t xLeft, int16_t yTop, int16_t xRight, int16_t yBottom);
BOOL WinSetRectFromPosSize(RECTL *prcl, int16_t x, int16_t y, int16_t cx, int16_t cy);
BOOL WinSetRectEmpty(RECTL *prcl);
BOOL WinIsRectEmpty(const RECTL *prcl);
BOOL WinCopyRect(RECTL *prclDst, const RECTL *prclSrc);
BOOL WinPtInRect(const RECTL *prcl, const POINTL *pptl);
BOOL WinIntersectRect(RECTL *prclDst, const RECTL *prcl1, const RECTL *prcl2);
BOOL WinEqualRect(const RECTL *prcl1, const RECTL *prcl2);
BOOL WinOffsetRect(RECTL *prcl, int16_t dx, int16_t dy);
BOOL WinInflateRect(RECTL *prcl, int16_t dx, int16_t dy);

// =================================================================================
// Painting: cell buffers (PS) and their primitives, WinDrawText, the system colours,
// invalidation and composition onto the screen, the screen buffer and the text cursor.
// A cell is a 16-bit word: the character in the low byte, the attribute in the high
// byte (background * 16 + foreground).

struct SIZEL {
    int16_t cx = 0;
    int16_t cy = 0;
};

// PS flags. Callers ask for PSF_DIRTYMAP, with PSF_ALLCLEAN or PSF_ALLDIRTY for the
// bitmap's first state; a buffer made without cells owns the ones it allocates.
enum : uint16_t {
    PSF_OWNCELLS = 0x0004,      // the cells are freed with the PS
    PSF_DIRTYMAP = 0x0008,      // one bit per cell records what changed
    PSF_ALLCLEAN = 0x0020,      // no cell is dirty
    PSF_ALLDIRTY = 0x0040,      // every cell is dirty
    PSF_RETRACE = 0x0080,       // writes wait for the display's retrace
};

// Options of the PS primitives.
enum : uint16_t {
    PSO_VERTICAL = 0x0001,      // downward instead of to the right
    PSO_CHARONLY = 0x0002,      // character bytes only, attributes stay
    PSO_ATTRONLY = 0x0004,      // attribute bytes only, characters stay
    PSO_FILL = 0x0010,          // PsDrawBox fills the rectangle
    PSO_BORDER = 0x0020,        // PsDrawBox draws the edges and corners
};

// WinDrawText options.
enum : uint16_t {
    DT_QUERYEXTENT = 0x0020,    // measure only
    DT_TEXTATTRS = 0x0040,      // write attributes too (else characters only)
    DT_MNEMONIC = 0x0200,       // the first "~" is not drawn and marks the next character
    DT_WORDBREAK = 0x0400,
    DT_ERASERECT = 0x0800,      // fill the rectangle first
    DT_CENTER = 0x1000,
    DT_RIGHT = 0x2000,
    DT_VCENTER = 0x4000,
    DT_BOTTOM = 0x8000,
};

// System colour indexes (WinQuerySysColor, WinSetSysColor). The frame, the menus and
// the controls use ranges that start at the *FIRST indexes.
enum : int16_t {
    SYSCLR_BACKGROUND = 0,      // the desktop's background cell, character included
    SYSCLR_WINDOW = 1,          // the default WM_PAINT's background
    SYSCLR_FRAMEFIRST = 1,      // 1 to 10: an ordinary frame's ten cells
    SYSCLR_TITLEBARHILITE = 8,
    SYSCLR_TITLEBAR = 9,
    SYSCLR_DLGFRAMEFIRST = 11,  // 11 to 20: a dialog frame's ten cells
    SYSCLR_CONTROLFIRST = 14,   // 14 to 17 and 20: the controls' default colours
    SYSCLR_HELPFIRST = 21,      // 21 to 30: the help control and help window
    SYSCLR_PULLDOWNFIRST = 31,  // 31 to 37: a pull-down menu
    SYSCLR_MENUBARFIRST = 41,   // 41 to 47: a menu bar; 42 and 43 also the status line
    SYSCLR_CSYSCOLORS = 60,
};

// Text cursor options of WinCreateCursor.
enum : uint16_t {
    CURSOR_FLASH = 0x0004,
    CURSOR_SETPOS = 0x8000,     // move the cursor this window owns
};

// The text cursor as WinQueryCursorInfo reports it; cx and cy are the first and last
// scan line of its shape.
struct CURSORINFO {
    HWND hwnd = nullptr;
    int16_t x = 0;
    int16_t y = 0;
    int16_t cx = 0;
    int16_t cy = 0;
    uint16_t fs = 0;
    RECTL rclClip;
};

// Cell buffers. Coordinates are relative to the bounds' top-left corner; every
// primitive clips to the bounds and marks nothing dirty (the caller invalidates).
PS *PsCreate(uint16_t *pcells, const SIZEL *psizl, const RECTL *prclBounds, uint16_t fs);
void PsDestroy(PS *pps);
PS *PsChangeFlags(const PS *pps, uint16_t fsValues, uint16_t fsMask);
void PsFillCells(PS *pps, int16_t x, int16_t y, int16_t ccells, uint16_t usCell, uint16_t fs);
void PsWriteText(PS *pps, int16_t x, int16_t y, const char *pszText, int16_t cch, uint16_t usCell,
                 uint16_t fs);
void PsWriteTextField(PS *pps, int16_t x, int16_t y, const char *pszText, int16_t cch, int16_t cxField,
                      uint16_t usCell, uint16_t fs);
// The box characters in order: top-left, top-right, bottom-left, bottom-right corner,
// top, bottom, left, right edge.
void PsDrawBox(PS *pps, const RECTL *prcl, const char *pszBox, uint16_t usCell, uint16_t fs);
void PsCopyRect(PS *ppsDst, const PS *ppsSrc, const POINTL *pptlDst, const RECTL *prclSrc, uint16_t fs);

// Draws one line of the text in the rectangle; returns the characters consumed, so the
// caller continues with the next line there.
int16_t WinDrawText(PS *pps, int16_t cchText, const char *pszText, const RECTL *prcl, uint16_t clrFore,
                    uint16_t clrBack, uint16_t fs);

// System colours: 60 cells; other indexes read 0 and refuse to be set.
uint16_t WinQuerySysColor(int16_t index);
BOOL WinSetSysColor(int16_t index, uint16_t usCell);

// Window buffers, invalidation and composition.
PS *WinQueryWindowPS(HWND hwnd);
PS *WinSetWindowPS(HWND hwnd, PS *pps);        // the old buffer, not freed
BOOL WinInvalidateWindow(HWND hwnd, BOOL fIncludeChildren);     // WM_PAINT now
BOOL WinInvalidateRect(HWND hwnd, const RECTL *prcl, BOOL fIncludeChildren);
BOOL WinValidateRect(HWND hwnd, const RECTL *prcl, BOOL fIncludeChildren);
BOOL WinUpdateScreen(HWND hwnd, BOOL fIncludeChildren);

// The screen buffer. Setting it also sets the screen size system values.
PS *WinQueryScreenPS();
BOOL WinSetScreenPS(PS *pps);
// A new screen buffer over the display memory at the display's size now, installed in
// place of the old one (which is freed); the whole desktop is composed again. FALSE
// when it cannot be made (the old one stays).
BOOL WinRenewScreenPS();
// Asks the display for its size; when it differs from the screen buffer's, sends
// WM_SCREENCHANGED (columns, rows) to the desktop and returns TRUE.
BOOL WinCheckScreenSize();

// The text cursor, one for the whole system.
BOOL WinCreateCursor(HWND hwnd, int16_t x, int16_t y, int16_t cx, int16_t cy, uint16_t fs, const RECTL *prclClip);
BOOL WinDestroyCursor(HWND hwnd);
BOOL WinShowCursor(HWND hwnd, BOOL fShow);
HWND WinQueryCursorInfo(CURSORINFO *pcsri);

// =================================================================================
// Menus: the "#MENU" class's styles and messages, its colour cells and pop-up menus.
// The item record MENUITEM, the MIS_* styles, the MIA_* attributes, MS_ACTIONBAR and
// MM_INSERTITEM stand with the menu templates in resource.h.

// Menu styles (the low word of a menu window's style) beside MS_ACTIONBAR. Plain
// constants, so they combine with the enumerated flags of other families.
inline constexpr uint32_t MS_NOSAVEBITS = 0x0002;    // WS_SAVEBITS is removed at creation (frame controls)
inline constexpr uint32_t MS_POPUP = 0x0004;         // shown on the desktop, destroyed when its menu mode ends
inline constexpr uint32_t MS_SHOWMNEMONIC = 0x0010;  // mnemonic characters are always highlighted
inline constexpr uint32_t MS_AUTOOPEN = 0x0020;      // selecting by mouse or arrow key opens the submenu

// Item style bits beside the MIS_* of resource.h.
inline constexpr uint16_t MIS_NODRAW = 0x0008;        // nothing is drawn for the item; it keeps its place
inline constexpr uint16_t MIS_BARSEPARATOR = 0x0800;  // set by a bar on every separator after its first

// The item messages. (id, include) means mp1 = the item id in the low word and, in
// the high word, TRUE to search the submenus too (depth first).
enum : uint16_t {
    MM_DELETEITEM = 0x0181,             // (id, include); -; TRUE if found, its submenu is destroyed
    MM_QUERYITEM = 0x0182,              // (id, include); MENUITEM * to fill; TRUE if found
    MM_SETITEM = 0x0183,                // (-, include); MENUITEM *; TRUE if found
    MM_QUERYITEMCOUNT = 0x0184,         // -; -; number of items
    MM_STARTMENUMODE = 0x0185,          // -; -; a root menu enters menu mode (as if it gained the focus)
    MM_ENDMENUMODE = 0x0186,            // -; -; the menu mode of this menu's hierarchy ends
    MM_PARKMENU = 0x0188,               // posted by a hidden pull-down to itself: back under its owner
    MM_SELECTITEM = 0x0189,             // (id, include); lo = TRUE to choose it too; TRUE if found
    MM_QUERYSELITEMID = 0x018A,         // -; -; id of the selected item or -1
    MM_QUERYITEMTEXT = 0x018B,          // (id, include); -; the menu's copy of the text or null
    MM_QUERYITEMTEXTLENGTH = 0x018C,    // (id, include); -; length of the text, 0 if none
    MM_SETITEMHANDLE = 0x018D,          // (id, include); handle; TRUE if found
    MM_SETITEMTEXT = 0x018E,            // (id, include); text or null; TRUE if found and copied
    MM_ITEMPOSITIONFROMID = 0x018F,     // (id, include); -; position in its own menu or -1
    MM_ITEMIDFROMPOSITION = 0x0190,     // position; -; id or -1
    MM_QUERYITEMATTR = 0x0191,          // (id, include); mask; attribute AND mask, 0 if not found
    MM_SETITEMATTR = 0x0192,            // (id, include); (mask, value); TRUE if found
};

// Positions and MM_INSERTITEM's answers.
enum : int16_t {
    MIT_END = -1,           // MENUITEM.iPosition: append
    MIT_NONE = -1,          // no item (MM_QUERYSELITEMID, MM_ITEMIDFROMPOSITION, ...)
    MIT_ERROR = -1,         // MM_INSERTITEM: no such position
    MIT_MEMERROR = -2,      // MM_INSERTITEM: no memory
};

// A menu's WM_QUERYDLGCODE answer; it is how a window is recognised as a menu.
inline constexpr uint16_t DLGC_MENU = 0x0400;

// The seven cells of a menu's colour set (WM_SETCOLORS with CSC_MENUBAR for a bar,
// CSC_PULLDOWN for a pull-down or pop-up), in their order.
enum : uint16_t {
    MCC_BACKGROUND = 0,     // background and border
    MCC_TEXT = 1,
    MCC_SELTEXT = 2,        // text of the selected item
    MCC_DISABLED = 3,
    MCC_SELDISABLED = 4,    // a disabled item that is selected
    MCC_MNEMONIC = 5,
    MCC_SELMNEMONIC = 6,    // the mnemonic character of the selected item
    MCC_COUNT = 7,
};

// Loads menu idMenu of the resource file as a pop-up owned by hwndOwner, at the point
// (in hwndOwner's coordinates, kept on the screen), and starts its menu mode. The menu
// destroys itself when the mode ends; null when it cannot be loaded or opened.
HWND WinPopupMenu(HWND hwndOwner, const char *pszResFile, uint16_t idMenu, const POINTL *pptl);

// Hands "#MENU" to the window manager; call before WinInitialize.
void WinProvideMenuClass();
MRESULT WinMenuWndProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2);

// The resource file: records, strings, accelerator tables, menus, help tables and
// dialog templates (kw-text/core/resources/resource.h).
#include "kw-text/core/resources/resource.h"

// =================================================================================
// Frame windows ("#FWIN") and their title bar ("#TBAR"): creation flags, the frame
// style bits they set, the frame controls' ids, system commands, the creation record,
// the frame's window words, and the calls that build and measure frames.

// Creation flags (FRAMECDATA.flCreateFlags, WinCreateStdWindow).
enum : uint32_t {
    FCF_TITLEBAR = 0x00000001,
    FCF_SYSMENU = 0x00000002,
    FCF_MENU = 0x00000004,          // the menu bar: resource type 4, id idResources
    FCF_SIZEBORDER = 0x00000008,
    FCF_MINBUTTON = 0x00000010,
    FCF_MAXBUTTON = 0x00000020,
    FCF_VERTSCROLL = 0x00000040,
    FCF_HORZSCROLL = 0x00000080,
    FCF_DLGBORDER = 0x00000100,
    FCF_BORDER = 0x00000200,
    FCF_SHELLPOSITION = 0x00000400,
    FCF_NOFOCUS = 0x00000800,       // WinCreateStdWindow gives no focus
    FCF_ACCELTABLE = 0x00008000,
    FCF_SYSMODAL = 0x00010000,
    FCF_SCREENALIGN = 0x00020000,
    FCF_MOUSEALIGN = 0x00040000,
    FCF_AUTOCENTER = 0x00080000,
};

// Frame styles: the low word of a frame's window style.
enum : uint32_t {
    FS_ACCELTABLE = 0x0002,
    FS_SHELLPOSITION = 0x0004,
    FS_SYSMODAL = 0x0040,
    FS_DLGBORDER = 0x0080,
    FS_BORDER = 0x0100,
    FS_SCREENALIGN = 0x0200,
    FS_MOUSEALIGN = 0x0400,
    FS_SIZEBORDER = 0x0800,
    FS_AUTOCENTER = 0x1000,
    FS_TITLESPAN = 0x2000,          // no creation flag: the title runs between the controls
};

// Frame control ids (FID_MENU comes with the menu calls above).
inline constexpr uint16_t FID_SYSMENU = 0x8002;
inline constexpr uint16_t FID_TITLEBAR = 0x8003;
inline constexpr uint16_t FID_MINMAX = 0x8004;
inline constexpr uint16_t FID_VERTSCROLL = 0x8006;
inline constexpr uint16_t FID_HORZSCROLL = 0x8007;
inline constexpr uint16_t FID_CLIENT = 0x8008;

// System commands, WM_SYSCOMMAND's mp1 low word.
enum : uint16_t {
    SC_SIZE = 0x8000,
    SC_MOVE = 0x8001,
    SC_MINIMIZE = 0x8002,
    SC_MAXIMIZE = 0x8003,
    SC_CLOSE = 0x8004,
    SC_NEXT = 0x8005,
    SC_APPMENU = 0x8006,            // the answer is the menu bar that got the focus
    SC_SYSMENU = 0x8007,            // the answer is the system menu that got the focus
    SC_RESTORE = 0x8008,
    SC_CANACTIVATE = 0x8009,
    SC_CANARRANGE = 0x8010,
    SC_CASCADE = 0x8012,
    SC_TILE = 0x8013,
};

// WM_QUERYFRAMEINFO answers.
enum : uint16_t {
    FI_FRAME = 0x0001,
    FI_OWNERHIDE = 0x0002,
    FI_ACTIVATEOK = 0x0004,
};

// The arrangements that WM_QUERYARRANGERECT names in mp2.
enum : uint16_t {
    ARRANGE_TILE = 1,
    ARRANGE_CASCADE = 2,
};

// The frame's creation data. cb counts the bytes of the record's file layout (cb 2,
// flags 4, id 2, file name 4): flags are read from cb 4 on, the id from 8, the file
// name from 12.
struct FRAMECDATA {
    uint16_t cb = 12;
    uint32_t flCreateFlags = 0;
    uint16_t idResources = 0;
    const char *pszResFile = nullptr;
};
inline constexpr uint16_t kFrameCDataSize = 12;

// The frame's window words after the ones the window manager uses (above): the flash
// counter, the border size, its own copy of the title and its length, the accelerator
// table, and the ten colour cells C0 to C9.
enum : int16_t {
    QWS_FLASHCOUNT = 18,
    QWS_CXBORDER = 20,
    QWS_CYBORDER = 22,
    QWP_TITLE = 24,
    QWS_CCHTITLE = 32,
    QWP_ACCELTABLE = 40,
    QWS_FRAMECOLORS = 48,
};
inline constexpr uint16_t kFrameColorCount = 10;
inline constexpr uint16_t kFrameWindowData = QWS_FRAMECOLORS + 2 * kFrameColorCount;
enum : uint16_t {
    FF_FLASHING = 0x0001,           // (FF_ACTIVE 0x0002 above)
    FF_FLASHINVERTED = 0x0004,      // the title bar shows the flash's inverted phase
    FF_DIALOG = 0x0010,             // belongs to the dialog manager
};

// The title bar's window words: the highlight flag and its two cells.
inline constexpr uint16_t kTitleBarWindowData = 6;

// Hands "#FWIN" and "#TBAR" to the window manager; call before WinInitialize.
void WinProvideFrameClasses();
MRESULT WinFrameWndProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2);

HWND WinCreateStdWindow(HWND hwndParent, uint32_t flStyle, const uint32_t *pflCreateFlags,
                        const char *pszClientClass, const char *pszTitle, uint32_t flClientStyle,
                        const char *pszResFile, uint16_t idResources, HWND *phwndClient);
// With fClient the frame rectangle becomes the client rectangle; without, the reverse.
BOOL WinCalcFrameRect(HWND hwndFrame, RECTL *prcl, BOOL fClient);

// =================================================================================
// The static control ("#STAT"): its styles (the DT_* flags share the style word), its
// messages and its creation data.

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
    SM_SETHANDLE = 0x0100,          // the handle; 0; the handle
    SM_QUERYHANDLE = 0x0101,        // 0; 0; the stored handle
};

// cb counts the record's file layout (cb 2, handle 4).
struct STATICCDATA {
    uint16_t cb = 6;
    uintptr_t hHandle = 0;
};

// =================================================================================
// The scroll bar ("#SBAR"): its styles, messages, the commands it sends its owner in
// WM_VSCROLL and WM_HSCROLL, and its creation data. And move/size tracking:
// WinTrackRect with its record and flags.

// Scroll bar styles (low word of the window style). Plain constants, so that they
// combine with the WS_* styles.
inline constexpr uint32_t SBS_HORZ = 0x0000;            // arrows at the left and right
inline constexpr uint32_t SBS_VERT = 0x0001;            // arrows at the top and bottom
inline constexpr uint32_t SBS_POINTERFOCUS = 0x0008;    // a press gives it the focus (else it only activates)

// Scroll bar messages. Without "32" positions travel as 16-bit signed words.
enum : uint16_t {
    SBM_SETSCROLLBAR = 0x01A0,      // lo = position; lo = minimum, hi = maximum
    SBM_SETPOS = 0x01A1,            // lo = position; 0
    SBM_QUERYPOS = 0x01A2,          // 0; 0; low word of the position
    SBM_QUERYRANGE = 0x01A3,        // 0; 0; lo = minimum, hi = maximum (low words)
    SBM_SETTHUMBSIZE = 0x01A6,      // lo = visible, hi = total; 0
    SBM_SETRANGE32 = 0x01A7,        // minimum; maximum
    SBM_SETPOS32 = 0x01A8,          // position; 0
    SBM_QUERYPOS32 = 0x01A9,        // 0; 0; the position
    SBM_QUERYRANGE32 = 0x01AA,      // TRUE for the minimum, FALSE for the maximum; 0
    SBM_SETTHUMBSIZE32 = 0x01AB,    // visible; total
};

// What a scroll bar tells its owner: the high word of WM_VSCROLL's or WM_HSCROLL's mp2.
enum : uint16_t {
    SB_LINEUP = 1,
    SB_LINEDOWN = 2,
    SB_PAGEUP = 3,
    SB_PAGEDOWN = 4,
    SB_SLIDERTRACK = 5,             // the dragged thumb stands over a new position
    SB_SLIDERPOSITION = 6,          // a drag ended there (or Home, End)
    SB_ENDSCROLL = 7,               // the button came up; the position is TRUE inside the bar
};

// The scroll bar's answer to WM_QUERYDLGCODE.
inline constexpr MRESULT DLGC_SCROLLBAR = 0x0080;

// The scroll bar's creation data: the first min(cb, 12) bytes replace the defaults.
struct SBCDATA {
    int16_t cb = 12;
    int16_t posFirst = 0;
    int16_t posLast = 100;
    int16_t posThumb = 0;
    int16_t cVisible = 0;           // visible and total give the thumb's share of the track
    int16_t cTotal = 0;
};

// Tracking flags (TRACKINFO.fs, WM_TRACKFRAME, WM_QUERYTRACKINFO).
enum : uint16_t {
    TF_LEFT = 0x0001,               // the edges that follow the pointer
    TF_TOP = 0x0002,
    TF_RIGHT = 0x0004,
    TF_BOTTOM = 0x0008,
    TF_MOVE = 0x000F,               // all four: the rectangle moves
    TF_SETPOINTERPOS = 0x0010,      // the pointer is put on the rectangle at the start
    TF_VALIDATE = 0x0080,           // only correct the record; no tracking
    TF_ALLINBOUNDARY = 0x0100,      // the rectangle stays inside rcBoundary
    TF_PARTINBOUNDARY = 0x0200,     // the keep-visible amounts stay inside rcBoundary
};

// What WinTrackRect moves or sizes, in the tracking window's coordinates.
struct TRACKINFO {
    uint16_t fs = 0;                // TF_*
    RECTL rcTrack;
    RECTL rcBoundary;
    int16_t cxMinTrack = 0;         // 0 counts as 1
    int16_t cyMinTrack = 0;
    int16_t cxMaxTrack = 0;         // 0 counts as 0x7FFF
    int16_t cyMaxTrack = 0;
    int16_t cxGrid = 0;             // not read
    int16_t cyGrid = 0;             // the step of an arrow key, in both directions
    int16_t cxKeyboard = 0;         // set from the sizing-border system values
    int16_t cyKeyboard = 0;
    int16_t cxKeepRight = 0;        // with TF_PARTINBOUNDARY: columns kept left of the right edge,
    int16_t cyKeepBottom = 0;       // rows above the bottom edge,
    int16_t cxKeepLeft = 0;         // columns right of the left edge,
    int16_t cyKeepTop = 0;          // rows below the top edge
};

// Lets the user move or size pti->rcTrack with the mouse or the keys while an outline
// shows it. pvReserved is always null. TRUE when the user accepted (rcTrack holds the
// result); FALSE when cancelled or when tracking cannot start.
BOOL WinTrackRect(HWND hwnd, const void *pvReserved, TRACKINFO *pti);
