// Painting: cell buffers (PS) and their primitives, WinDrawText, the system colours,
// invalidation and composition onto the screen, the screen buffer and the text cursor.
// A cell is a 16-bit word: the character in the low byte, the attribute in the high
// byte (background * 16 + foreground).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "kw-text/core/windows/window-manager.h"
#include "kw-text/device/display/display.h"    // MakeCell, CellChar, CellAttr
#include "kw-text/device/display/host-text.h"  // HostToScreen, for EscapedHostName

struct SIZEL {
    int16_t cx = 0;
    int16_t cy = 0;
};

// PS flags. Callers ask for PSF_DIRTYMAP, with PSF_ALLCLEAN or PSF_ALLDIRTY for the
// bitmap's first state; a buffer made without cells owns the ones it allocates.
enum : uint16_t {
    PSF_OWNCELLS = 0x0004,  // the cells are freed with the PS
    PSF_DIRTYMAP = 0x0008,  // one bit per cell records what changed
    PSF_ALLCLEAN = 0x0020,  // no cell is dirty
    PSF_ALLDIRTY = 0x0040,  // every cell is dirty
    PSF_RETRACE = 0x0080,   // writes wait for the display's retrace
};

// Options of the PS primitives.
enum : uint16_t {
    PSO_VERTICAL = 0x0001,  // downward instead of to the right
    PSO_CHARONLY = 0x0002,  // character bytes only, attributes stay
    PSO_ATTRONLY = 0x0004,  // attribute bytes only, characters stay
    PSO_FILL = 0x0010,      // PsDrawBox fills the rectangle
    PSO_BORDER = 0x0020,    // PsDrawBox draws the edges and corners
};

// WinDrawText options.
enum : uint16_t {
    DT_QUERYEXTENT = 0x0020,  // measure only
    DT_TEXTATTRS = 0x0040,    // write attributes too (else characters only)
    DT_ESCAPED = 0x0100,      // kGlyphEscape before a byte makes that byte a plain glyph
    DT_MNEMONIC = 0x0200,     // the first "~" is not drawn and marks the next character
    DT_WORDBREAK = 0x0400,
    DT_ERASERECT = 0x0800,  // fill the rectangle first
    DT_CENTER = 0x1000,
    DT_RIGHT = 0x2000,
    DT_VCENTER = 0x4000,
    DT_BOTTOM = 0x8000,
};

// The escape of DT_ESCAPED: the data link escape control.
inline constexpr char kGlyphEscape = '\x10';
// The text with each control byte (below a blank) escaped, so that WinDrawText with
// DT_ESCAPED shows it as its glyph: a name that holds a line feed stays one name.
std::string EscapeGlyphs(std::string_view sv);
// A host name (a path) in a text drawn with DT_ESCAPED, a box's say: through the
// screen's code page (HostToScreen), its control bytes escaped.
std::string EscapedHostName(std::string_view svHost);

// System colour indexes (WinQuerySysColor, WinSetSysColor). The frame, the menus and
// the controls use ranges that start at the *FIRST indexes.
enum : int16_t {
    SYSCLR_BACKGROUND = 0,  // the desktop's background cell, character included
    SYSCLR_WINDOW = 1,      // the default WM_PAINT's background
    SYSCLR_FRAMEFIRST = 1,  // 1 to 10: an ordinary frame's ten cells
    SYSCLR_TITLEBARHILITE = 8,
    SYSCLR_TITLEBAR = 9,
    SYSCLR_DLGFRAMEFIRST = 11,  // 11 to 20: a dialog frame's ten cells
    SYSCLR_CONTROLFIRST = 14,   // 14 to 17 and 20: the controls' default colours
    SYSCLR_CONTROLNORMAL = 14,
    SYSCLR_CONTROLHALFTONE = 15,
    SYSCLR_CONTROLDISABLED = 17,
    SYSCLR_CONTROLMNEMONIC = 20,
    SYSCLR_HELPFIRST = 21,      // 21 to 30: the help control and help window
    SYSCLR_PULLDOWNFIRST = 31,  // 31 to 37: a pull-down menu
    SYSCLR_MENUBARFIRST = 41,   // 41 to 47: a menu bar; 42 and 43 also the status line
    SYSCLR_CSYSCOLORS = 60,
};

// Text cursor options of WinCreateCursor.
enum : uint16_t {
    CURSOR_FLASH = 0x0004,
    CURSOR_SETPOS = 0x8000,  // move the cursor this window owns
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
void PsWriteText(PS *pps, int16_t x, int16_t y, const char *pszText, int16_t cch, uint16_t usCell, uint16_t fs);
void PsWriteTextField(PS *pps, int16_t x, int16_t y, const char *pszText, int16_t cch, int16_t cxField, uint16_t usCell,
                      uint16_t fs);
// The box characters in order: top-left, top-right, bottom-left, bottom-right corner,
// top, bottom, left, right edge.
void PsDrawBox(PS *pps, const RECTL *prcl, const char *pszBox, uint16_t usCell, uint16_t fs);
void PsCopyRect(PS *ppsDst, const PS *ppsSrc, const POINTL *pptlDst, const RECTL *prclSrc, uint16_t fs);

// Draws one line of the text in the rectangle; returns the characters consumed, so the
// caller continues with the next line there. A CR, an LF or a CR LF pair ends a line;
// with DT_ESCAPED a byte after kGlyphEscape is drawn as its glyph and is never a line
// end, a blank to break at or a mnemonic (the escape itself takes no column).
int16_t WinDrawText(PS *pps, int16_t cchText, const char *pszText, const RECTL *prcl, uint16_t clrFore,
                    uint16_t clrBack, uint16_t fs);

// System colours: 60 cells; other indexes read 0 and refuse to be set.
uint16_t WinQuerySysColor(int16_t index);
BOOL WinSetSysColor(int16_t index, uint16_t usCell);

// Window buffers, invalidation and composition.
PS *WinQueryWindowPS(HWND hwnd);
PS *WinSetWindowPS(HWND hwnd, PS *pps);                      // the old buffer, not freed
BOOL WinInvalidateWindow(HWND hwnd, BOOL fIncludeChildren);  // WM_PAINT now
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
