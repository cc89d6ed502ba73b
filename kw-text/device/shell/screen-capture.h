// The screen that was there before the program started, as an image of cells: read from
// tmux (the current pane with its colours) or from a Linux virtual console (/dev/vcsa),
// and the pure parsers that turn what those give back into code page 437 cells.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "kw-text/support/kw-types.h"

struct CellImage {
    uint16_t cx = 0;
    uint16_t cy = 0;
    std::vector<uint16_t> cells;  // cx * cy, row by row
    int16_t xCursor = 0;          // where the cursor was, (0, 0) when not known
    int16_t yCursor = 0;
};

// Reads the screen before start: inside tmux its current pane, on a Linux virtual console
// that console; FALSE (and the image untouched) elsewhere or when reading fails. Once a
// shell has run, the screen it left (as its mirror saw it) is the answer on every
// terminal.
BOOL VioCaptureScreen(CellImage *pimg);
// Keeps the screen a shell left, for the next VioCaptureScreen.
void VioKeepShellScreen(CellImage img);
// On a terminal without an alternate screen (the Linux console) the image is what the
// terminal shows again when the program ends and before every shell; elsewhere nothing.
// Takes effect once the terminal is open.
void VioSetScreenBack(const CellImage &img);

// --- The parsers (pure) ---------------------------------------------------------------

// The text of a terminal screen with SGR colour sequences, as "tmux capture-pane -p -e"
// prints it: one line per row, colours carried from one row to the next, cells past a
// line's end blank. Characters become the screen code page's bytes, each by its nearest
// glyph (NearestGlyph); a wide character takes two cells (WideRightHalf says what the
// second shows), a combining mark none, colours the nearest of the 16 PC colours (256-colour and
// RGB ones included); default colours are grey on black. Rows and columns past cx x cy
// are dropped, missing ones are blank (0x0720).
CellImage ParseAnsiScreen(std::string_view szText, uint16_t cx, uint16_t cy);

// A /dev/vcsa image: lines, columns, cursor x and y in four bytes, then lines x columns
// cells in host byte order (glyph index low, VGA attribute high). nullopt when the header
// is zero-sized or the cells are short. The console's font need not be in the screen's
// code page: with the same screen's /dev/vcsu (one 32-bit Unicode character per cell,
// host byte order) of exactly that many cells, each cell shows its character's nearest
// glyph instead of the font's index.
std::optional<CellImage> ParseVcsa(std::span<const uint8_t> bytes, std::span<const uint8_t> unicode = {});

// The PC colour (0-15) nearest to an RGB colour, by the standard VGA text palette.
uint8_t NearestPcColour(uint8_t bRed, uint8_t bGreen, uint8_t bBlue);
// The PC colour for an xterm 256-colour index.
uint8_t Xterm256ToPc(uint8_t bIndex);
