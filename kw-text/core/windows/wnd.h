// The window record that a handle points to, the class record, the window system's
// few global windows, and the window manager's calls between its own files. The
// message queue reads the signature and the procedure (to check a handle before a
// send) and walks the child links (to broadcast).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kw-text/core/windows/window-manager.h"

inline constexpr uint16_t kWndSignatureLive = 0x5748;
inline constexpr uint16_t kWndSignatureDead = static_cast<uint16_t>(~kWndSignatureLive);  // 0xA8B7

// The deepest nesting level a window may have. Destruction recurses once per level,
// so the limit keeps a runaway chain from exhausting the stack.
inline constexpr uint16_t kWndMaxDepth = 4096;

// A registered class. The class list keeps the newest class first.
struct WINCLASS {
    std::string strName;
    uint32_t flClassStyle = 0;
    PFNWP pfnwp = nullptr;
    uint16_t cbWindowData = 0;
};

// Records live in a pool that never returns memory to the system: a destroyed
// record keeps the dead signature until it is reused, so a stale handle can still
// be read (and refused) safely.
struct WND {
    uint16_t usSignature = kWndSignatureDead;
    PFNWP pfnwp = nullptr;
    HWND hwndParent = nullptr;
    HWND hwndChild = nullptr;   // first child: the top of its z-order
    HWND hwndNext = nullptr;    // next sibling, lower in the z-order
    uint32_t flClassStyle = 0;  // the class's style, copied at creation

    HWND hwndPrev = nullptr;       // previous sibling, higher in the z-order
    HWND hwndLastChild = nullptr;  // bottom of the children's z-order
    HWND hwndOwner = nullptr;
    uint16_t usDepth = 0;  // the desktop is 0, its children 1, ...
    uint32_t flStyle = 0;
    const WINCLASS *pcls = nullptr;  // read only during creation: WinTerminate frees classes
    PS *pps = nullptr;               // null while the window has no area
    uint16_t id = 0;
    RECTL rcl;                     // in the parent's coordinates
    int32_t lxOrigin = 0;          // its top-left cell in desktop coordinates, kept up
    int32_t lyOrigin = 0;          // to date so that mapping costs no walk up the tree
    RECTL rclUpdate;               // painting's: what is still to be composed
    std::vector<uint8_t> abWords;  // the class's window-data size, zero at creation
    bool fDestroying = false;      // WinDestroyWindow is working on it
};

// The windows the whole system knows about.
struct WindowSystemState {
    HWND hwndDesktop = nullptr;
    HWND hwndFocus = nullptr;
    HWND hwndActive = nullptr;
    HWND hwndCapture = nullptr;
};
WindowSystemState &WinSystemState();

// ---------------------------------------------------------------------------------
// Seams that the frame and the toolkit's classes fill in.

// The frame tells the window manager where a maximized frame goes (its client area
// fills the parent, the frame controls stay on top). Until a provider is installed a
// maximized window takes the parent's whole area. Null restores that default.
using PFNMAXIMIZEDRECT = BOOL (*)(HWND hwndFrame, RECTL *prcl);
void WinSetMaximizedRectProvider(PFNMAXIMIZEDRECT pfn);

// The toolkit's own classes: each module hands in its class's name, procedure,
// window-data size and class style before WinInitialize, which registers them in the
// order they came. Handing in a name again replaces its entry; a null procedure
// withdraws it. FALSE for a null or empty name, or when memory is short.
BOOL WinProvideToolkitClass(const char *pszClass, PFNWP pfnwp, uint16_t cbWindowData,
                            uint32_t flClassStyle = kControlClassStyle);

// ---------------------------------------------------------------------------------
// Between the window manager's files.

// The record pool (wnd.cpp).
HWND WndAllocateRecord();
void WndReleaseRecord(HWND hwnd);
bool WndIsPoolRecord(const void *pv);

// The class list (win-class.cpp).
WINCLASS *WndFindClass(const char *pszClass);

// Links a window under its parent (z-order insertion) and takes it out again
// (win-tree.cpp). hwndInsertBehind is HWND_TOP, HWND_BOTTOM or a sibling.
void WndLink(HWND hwnd, HWND hwndParent, HWND hwndInsertBehind);
void WndUnlink(HWND hwnd);
// Gives the window and everything below it their depth and desktop origin again,
// after it moved or changed parent.
void WndRefreshSubtree(HWND hwnd);

// Sizes and visibility.
inline int16_t WndWidth(HWND hwnd) { return static_cast<int16_t>(hwnd->rcl.xRight - hwnd->rcl.xLeft + 1); }
inline int16_t WndHeight(HWND hwnd) { return static_cast<int16_t>(hwnd->rcl.yBottom - hwnd->rcl.yTop + 1); }
inline bool WndHasStyle(HWND hwnd, uint32_t fl) { return (hwnd->flStyle & fl) != 0; }

// WinCreateWindow with the number of control-data bytes that can be read at pCtlData,
// handed to WM_CREATE in the CREATESTRUCT (0: code built the record in memory and its
// own cb says).
HWND WndCreateWindow(HWND hwndParent, const char *pszClass, const char *pszText, uint32_t flStyle, int16_t x, int16_t y,
                     int16_t cx, int16_t cy, HWND hwndOwner, HWND hwndInsertBehind, uint16_t id, void *pCtlData,
                     uint16_t cbCtlData);

// Sends only to a window that is still alive: a procedure called earlier in the same
// operation may have destroyed it. 0 otherwise.
MRESULT WndSendIfAlive(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2);

// What one run of the position pipeline did: the operations carried out (or attempted),
// and whether the window was visible when it began. Only a window that was visible can
// uncover or restack what shows, so only its parent is recomposed afterwards; a window
// shown by the run recomposes itself, and what covers it is clipped when it is composed.
struct SWPDONE {
    uint16_t fl = 0;
    bool fWasVisible = false;
};

// The position pipeline for one SWP (win-pos.cpp): TRUE when every requested change
// succeeded; *pdone says what was done.
BOOL WndApplySwp(SWP &swp, SWPDONE *pdone);
// What follows a pipeline run once: the cursor is placed again, the parent of a window
// that was visible and moved, changed size or z-order is recomposed, the pointer is
// checked again.
void WndAfterPositionChange(HWND hwnd, const SWPDONE &done);

// Minimize, maximize and restore of a frame (win-minmax.cpp); fl is one of SWP_MINIMIZE,
// SWP_MAXIMIZE, SWP_RESTORE.
BOOL WndMinMax(HWND hwnd, uint16_t fl);

// Releases the mouse capture (the destroy path), so the window under the pointer
// hears of the pointer again.
void WndReleaseCapture();

// Resets the system values to their defaults (win-sysval.cpp).
void WndResetSysValues();
// Frees every class record; registers the toolkit classes handed in so far
// (win-class.cpp).
void WndFreeClasses();
void WndRegisterToolkitClasses();
// Withdraws every toolkit class handed in (WinTerminate).
void WndForgetToolkitClasses();
