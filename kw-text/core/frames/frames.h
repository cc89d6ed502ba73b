// Frame windows ("#FWIN") and their title bar ("#TBAR"): creation flags, the frame
// style bits they set, the frame controls' ids, system commands, the creation record,
// the frame's window words, and the calls that build and measure frames.
#pragma once

#include <cstdint>

#include "kw-text/core/menus/menus.h"
#include "kw-text/core/windows/window-manager.h"

// Creation flags (FRAMECDATA.flCreateFlags, WinCreateStdWindow).
enum : uint32_t {
    FCF_TITLEBAR = 0x00000001,
    FCF_SYSMENU = 0x00000002,
    FCF_MENU = 0x00000004,  // the menu bar: resource type 4, id idResources
    FCF_SIZEBORDER = 0x00000008,
    FCF_MINBUTTON = 0x00000010,
    FCF_MAXBUTTON = 0x00000020,
    FCF_VERTSCROLL = 0x00000040,
    FCF_HORZSCROLL = 0x00000080,
    FCF_DLGBORDER = 0x00000100,
    FCF_BORDER = 0x00000200,
    FCF_SHELLPOSITION = 0x00000400,
    FCF_NOFOCUS = 0x00000800,  // WinCreateStdWindow gives no focus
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
    FS_TITLESPAN = 0x2000,  // no creation flag: the title runs between the controls
};

// Frame control ids (FID_MENU comes with the menu templates in resource.h).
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
    SC_APPMENU = 0x8006,  // the answer is the menu bar that got the focus
    SC_SYSMENU = 0x8007,  // the answer is the system menu that got the focus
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

// The frame's window words after the ones the window manager uses: the flash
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
    FF_FLASHING = 0x0001,       // (FF_ACTIVE 0x0002 in window-manager.h)
    FF_FLASHINVERTED = 0x0004,  // the title bar shows the flash's inverted phase
    FF_DIALOG = 0x0010,         // belongs to the dialog manager
};

// The title bar's window words: the highlight flag and its two cells.
inline constexpr uint16_t kTitleBarWindowData = 6;

// Hands "#FWIN" and "#TBAR" to the window manager; call before WinInitialize.
void WinProvideFrameClasses();
MRESULT WinFrameWndProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2);

HWND WinCreateStdWindow(HWND hwndParent, uint32_t flStyle, const uint32_t *pflCreateFlags, const char *pszClientClass,
                        const char *pszTitle, uint32_t flClientStyle, const char *pszResFile, uint16_t idResources,
                        HWND *phwndClient);
// With fClient the frame rectangle becomes the client rectangle; without, the reverse.
BOOL WinCalcFrameRect(HWND hwndFrame, RECTL *prcl, BOOL fClient);

// After a parent changed size: each visible frame child that is neither minimised nor
// maximised is placed again, a centred one (FS_AUTOCENTER) in the middle, any other
// pulled back just so far that its title row is inside; the system-modal window first.
// The desktop does this when the screen changes size.
void WinKeepFramesInParent(HWND hwndParent);
// Where such a frame at ptl, cx x cy, goes in a parent of cxParent x cyParent.
POINTL FrameKeptPosition(POINTL ptl, int cx, int cy, int cxParent, int cyParent, bool fCentre);
