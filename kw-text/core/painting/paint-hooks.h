// Where the window manager hands over to painting and the screen: cell buffers,
// repainting, recomposition after structure changes, saved screens, the text cursor,
// the pointer shape, and the screen's start and end; and where move/size tracking
// hands its outline to composition.
#pragma once

#include <cstdint>

#include "kw-text/core/windows/window-manager.h"

// A new cell buffer of cx * cy cells with a dirty bitmap, all clean; null when memory
// is short.
PS *PaintCreateWindowPS(int16_t cx, int16_t cy);
// Frees a buffer made by PaintCreateWindowPS (null is allowed).
void PaintDestroyWindowPS(PS *pps);

// Repaints at once: WM_PAINT (mp1 = the buffer, mp2 = the size) to the window if it has
// a buffer and an area, and with fIncludeChildren to every descendant, each sibling list
// from the top of the z-order.
void PaintInvalidateWindow(HWND hwnd, BOOL fIncludeChildren);

// The default WM_PAINT: the whole buffer becomes blanks in the default window colour
// (system colour 1) and the whole window is marked for composition.
void PaintDefaultPaint(HWND hwnd, PS *pps);

// The window and its descendants must reach the screen again (shown, or the parent of
// a window that was hidden, moved, sized or reordered): all of them are marked for
// composition at the next idle moment.
void PaintRecompose(HWND hwnd);

// WS_SAVEBITS: keep the screen under a window that is being shown; put it back when
// the window is hidden (FALSE when it could not, and the parent must be recomposed);
// forget it when the window moves, changes size or z-order, or is destroyed.
void PaintSaveBits(HWND hwnd);
BOOL PaintRestoreBits(HWND hwnd);
void PaintDiscardBits(HWND hwnd);

// The desktop was hidden: the screen becomes blanks in attribute 0x07.
void PaintBlankScreen();

// The text cursor is placed again at its position, since what covers it may have
// changed.
void PaintReplaceCursor();

// A window is going away: painting drops whatever it keeps for it (saved screen,
// cursor ownership).
void PaintForgetWindow(HWND hwnd);

// The default pointer shape, for WM_MOUSEMOVE without a capture.
void PaintSetDefaultPointer();

// The screen side of WinInitialize and WinTerminate (same option word). FALSE when the
// display cannot be used.
BOOL PaintInitialize(uint16_t fsOptions);
void PaintTerminate(uint16_t fsOptions);

// The tracking outline is drawn straight onto the screen buffer. While one is shown,
// composition takes it off before it writes and puts it back afterwards, so windows
// never overwrite it and it never stays behind in the screen. Null: no outline.
using PFNOUTLINE = void (*)();
void PaintSetOutlineCallbacks(PFNOUTLINE pfnRemove, PFNOUTLINE pfnRestore);
