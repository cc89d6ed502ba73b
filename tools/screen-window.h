// The DOS screen window "=Scrn": a document frame in the work area whose client draws
// the saved screen image itself, with a cell cursor, a selection of cells or whole rows
// made with keys or the mouse, Copy of the selected text, and the shell one key away.
// There is at most one. It also owns taking and freeing the image.
#pragma once

#include <cstdint>

#include "kw-text/kw-text.h"
#include "res/orx-ids.h"

inline constexpr const char *kScreenClass = "=Scrn";
inline constexpr const char *kScreenTitle = " DOS Screen ";
inline constexpr const char *kScreenIconTitle = "Screen";
inline constexpr const char *kScreenNoImage = "Screen image is not available";

// The client's flags.
enum : uint16_t {
    SCRF_SCROLLING = 0x0001,  // a scroll step runs: painting waits for its end
    SCRF_MOUSESEL = 0x0002,   // a mouse selection runs (capture and auto-repeat timer held)
    SCRF_KEYSEL = 0x0004,     // a Shift selection runs: the anchor stays
    SCRF_ROWS = 0x0008,       // after a double click the selection spans whole rows
    SCRF_LEFTOF = 0x1000,     // auto-scroll directions: the pointer left of the window,
    SCRF_RIGHTOF = 0x2000,    // right of it,
    SCRF_ABOVE = 0x4000,      // above it,
    SCRF_BELOW = 0x8000,      // below it
    SCRF_DIRECTIONS = SCRF_LEFTOF | SCRF_RIGHTOF | SCRF_ABOVE | SCRF_BELOW,
};

// Registers "=Scrn" and the window as the opener of the DOS screen; once at start-up.
bool RegisterScreenWindow();

// Takes the terminal's screen as the new image (the one before start, or what the last
// shell left); an open window goes back to its top-left cell. TRUE when an image was
// taken; a failed capture leaves none.
BOOL ScreenCapture();
// Frees the image; FALSE when there was none. An open window then says there is none.
BOOL ScreenRelease();
// Raises the window, or makes it; TRUE when it exists afterwards.
BOOL ScreenOpen();
// The window's client, null when there is none.
HWND ScreenWindow();

// What the client keeps, for the tests: cursor, anchor, scroll position (image
// coordinates), selection and flags. FALSE when hwnd is not the client.
struct SCREENSTATE {
    POINTL ptlCursor;
    POINTL ptlAnchor;
    POINTL ptlScroll;
    RECTL rclSel{0, 0, 0, 0};
    uint16_t fs = 0;
};
BOOL ScreenQueryState(HWND hwnd, SCREENSTATE *pstate);

MRESULT ScreenWndProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2);
