// Input: the keyboard's vocabulary (KC_* flags, VK_* keys, the WM_CHAR packing), the
// mouse capture, accelerator tables at work, input on and off, the mouse pointer, the
// speaker and idle services of the device, the window system's option word and the
// clipboard. Key state: WinGetKeyState and WinGetPhysKeyState in
// kw-text/core/queue/queue.h.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kw-text/core/queue/queue.h"
#include "kw-text/device/input/keys.h"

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
void InpSetPointerRange(const RECTL *prcl);  // null: the whole screen
void InpSound(uint16_t usFrequency);
void InpDelay(uint16_t ms);
void InpClick();
uint16_t InpQueryHost();
void InpIdle(uint16_t usHost);

// The window system's option word.
enum : uint16_t {
    WSO_HOSTCLIPBOARD = 0x0020,  // clipboard text is also given to the host's clipboard
};
uint16_t WinQuerySystemOptions();
BOOL WinSetSystemOptions(uint16_t fsValues, uint16_t fsMask);

// The clipboard: one entry per format, while open. Data of the cell-buffer formats is
// destroyed with PsDestroy, other data with CFI_CLIPBRDFREE is freed by the clipboard
// (allocate it with WinAllocClipbrdText); with CFI_OWNERFREE nothing is freed.
enum : uint16_t {
    CF_TEXT = 1,     // zero-terminated text, lines ended by line feeds
    CF_PS = 2,       // a cell buffer
    CF_DSPTEXT = 3,  // text for display
    CF_DSPPS = 4,    // a cell buffer for display
};
enum : uint16_t {
    CFI_OWNERFREE = 0x0001,
    CFI_CLIPBRDFREE = 0x0100,
    CFI_HOSTTEXT = 0x8000,  // the text is also on the host's clipboard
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
