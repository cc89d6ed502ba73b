// The window manager: window records and classes, creation and destruction, the
// position pipeline, visibility, enabling, minimize/maximize, the focus and the
// active frame, window words and text, coordinates, system values and rectangles.
#pragma once

#include <cstdint>

#include "kw-text/core/queue/messages.h"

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
    WS_TITLEBARCLASS = 0x00400000,  // merged in from the title bar's class style
    WS_TABSTOP = 0x00020000,
    WS_GROUP = 0x00010000,
};

// Class styles. Every class-style bit inside CS_STYLEMERGEMASK is also given to each
// new window of the class.
enum : uint32_t {
    CS_MOVENOTIFY = 0x0001,  // the window gets WM_MOVE
    CS_HITTEST = 0x0008,     // mouse routing asks WM_HITTEST
    CS_TOOLKIT = 0x0010,     // carried by every class of the toolkit
    CS_FRAME = 0x0020,       // a frame: can be minimized, maximized, restored
    CS_STYLEMERGEMASK = 0x3E40FF00,
};

// The class styles every toolkit class starts from, and the one of its controls.
inline constexpr uint32_t kToolkitClassStyle = uint32_t{WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_PARENTCLIP} | CS_TOOLKIT;
inline constexpr uint32_t kControlClassStyle = kToolkitClassStyle | CS_HITTEST;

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
    uint16_t cbCtlData = 0;  // bytes readable at pCtlData; 0: the record's own cb says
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
    uint16_t cbCtlData = 0;  // the last two belong to the control classes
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
    QW_TOP = 0,  // first child: the top of its z-order
    QW_PARENT = 1,
    QW_OWNER = 2,
    QW_NEXT = 3,          // the sibling below
    QW_PREV = 4,          // the sibling above
    QW_FIRSTSIBLING = 5,  // the topmost sibling, possibly the window itself
    QW_LASTSIBLING = 6,   // the bottom-most sibling, possibly the window itself
};

// Negative window-word indexes. A handle does not fit 32 bits on this host, so the
// cell buffer is reached through the pointer accessors (QWP_PS), not the 32-bit ones.
enum : int16_t {
    QWL_STYLE = -1,  // WinQueryWindowULong, WinSetWindowULong, WinSetWindowBits
    QWS_ID = -1,     // WinQueryWindowUShort, WinSetWindowUShort
    QWS_DEPTH = -2,  // WinQueryWindowUShort: nesting level, the desktop is 0
    QWP_PFNWP = -1,  // WinQueryWindowPtr, WinSetWindowPtr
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
    SV_SWAPBUTTON = 0,        // 0
    SV_DBLCLKTIME = 1,        // 385 ms
    SV_CXDBLCLK = 2,          // 0 columns
    SV_CYDBLCLK = 3,          // 0 rows
    SV_CXSIZEBORDER = 4,      // 1
    SV_CYSIZEBORDER = 5,      // 1
    SV_ALARM = 6,             // 1: alarms are audible
    SV_CXSYSMENU = 7,         // 1
    SV_CYSYSMENU = 8,         // 1
    SV_CURSORRATE = 9,        // 550 ms
    SV_FIRSTSCROLLRATE = 10,  // 550 ms
    SV_SCROLLRATE = 11,       // 55 ms
    SV_WARNINGFREQ = 13,      // 880 Hz
    SV_NOTEFREQ = 14,         // 1760 Hz
    SV_ERRORFREQ = 15,        // 440 Hz
    SV_WARNINGDURATION = 16,  // 55 ms
    SV_NOTEDURATION = 17,     // 110 ms
    SV_ERRORDURATION = 18,    // 110 ms
    SV_INSERTMODE = 19,       // 1
    SV_CXSCREEN = 20,         // screen columns
    SV_CYSCREEN = 21,         // screen rows
    SV_CXVSCROLL = 22,        // 1
    SV_CYHSCROLL = 23,        // 1
    SV_CYVSCROLLARROW = 24,   // 1
    SV_CXHSCROLLARROW = 25,   // 1
    SV_CXBORDER = 26,         // 1 (26 to 35: frame and menu metrics)
    SV_CYBORDER = 27,
    SV_CXDLGFRAME = 28,
    SV_CYDLGFRAME = 29,
    SV_CYTITLEBAR = 30,
    SV_CYVSLIDER = 31,  // minimum thumb lengths of the scroll bars
    SV_CXHSLIDER = 32,
    SV_CXMINMAXBUTTON = 33,
    SV_CYMINMAXBUTTON = 34,
    SV_CYMENU = 35,
    SV_CXFULLSCREEN = 36,    // screen columns
    SV_CYFULLSCREEN = 37,    // screen rows
    SV_CXMINIMIZED = 38,     // 8
    SV_CYMINIMIZED = 39,     // 3
    SV_CXFRAMEMETRIC = 40,   // 1
    SV_CYFRAMEMETRIC = 41,   // 1
    SV_CXPOINTERUNITS = 42,  // 8 pointer units per cell
    SV_CYPOINTERUNITS = 43,  // 8
    SV_INPUTOPTIONS = 44,    // 0
    SV_CMOUSEBUTTONS = 45,   // 0
    SV_POINTERLEVEL = 46,    // -1
    SV_CURSORLEVEL = 47,     // -1
    SV_POINTERSTATE48 = 48,  // -1
    SV_POINTERSTATE49 = 49,  // 16
    SV_MOUSEPRESENT = 50,    // 0
    SV_CURSORFULL = 52,      // cursor shapes: first scan line in the high byte
    SV_CURSORHALF = 53,
    SV_CURSORUNDERLINE = 54,
    SV_CURSORHIDDEN = 55,
    SV_MSGBOXTIMEOUT = 56,  // 5000 ms
    SV_CSYSVALUES = 70,
};

// Window classes.
WINCLASS *WinRegisterClass(const char *pszClass, PFNWP pfnwp, uint32_t flClassStyle, uint16_t cbWindowData);
WINCLASS *WinQueryClassInfo(const char *pszClass, CLASSINFO *pci);

// Creation and destruction.
HWND WinCreateWindow(HWND hwndParent, const char *pszClass, const char *pszText, uint32_t flStyle, int16_t x, int16_t y,
                     int16_t cx, int16_t cy, HWND hwndOwner, HWND hwndInsertBehind, uint16_t id, void *pCtlData);
// Destruction also stops every timer the window (or a descendant) started.
BOOL WinDestroyWindow(HWND hwnd);

// Position, size, z-order, visibility and state.
BOOL WinSetWindowPos(HWND hwnd, HWND hwndInsertBehind, int16_t x, int16_t y, int16_t cx, int16_t cy, uint16_t fl);
// Puts a maximised window on its maximised place again, after its parent changed size;
// FALSE for a window that is not maximised.
BOOL WinRefitMaximized(HWND hwnd);
BOOL WinSetMultWindowPos(SWP *pswp, uint16_t cswp);
BOOL WinQueryWindowPos(HWND hwnd, SWP *pswp);
BOOL WinShowWindow(HWND hwnd, BOOL fShow);
BOOL WinEnableWindowUpdate(HWND hwnd, BOOL fEnable);
BOOL WinEnableWindow(HWND hwnd, BOOL fEnable);
BOOL WinIsWindowEnabled(HWND hwnd);
BOOL WinSetParent(HWND hwnd, HWND hwndNewParent, BOOL fRedraw);
// The window that gets the window's notifications from now on; null for none.
BOOL WinSetOwner(HWND hwnd, HWND hwndNewOwner);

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

// Start and end of the window system, and their option bits. A "save" bit restores at
// the end only when both calls had it.
enum : uint16_t {
    WI_NOSCREENBUFFER = 0x01,  // no screen buffer is made (or freed)
    WI_KEEPBLINKING = 0x02,    // no switch to bright backgrounds
    WI_KEEPSCREEN = 0x04,      // WinTerminate: the screen is not cleared
    WI_NOSYSACCEL = 0x08,      // no system accelerator table is installed (or removed)
    WI_MONOCHROME = 0x10,      // the monochrome system colours
    WI_SAVEPALETTE = 0x20,
    WI_SAVECURSORPOS = 0x40,
    WI_SAVEVIDEOMODE = 0x80,
};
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
