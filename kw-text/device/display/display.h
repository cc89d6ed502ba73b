// The display as the toolkit sees it: a device that takes frames of 16-bit cells and a
// text cursor (the terminal, or an in-memory screen in tests), and the Vio calls the
// window system makes on it.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "kw-text/device/display/cursor-shapes.h"
#include "kw-text/support/kw-types.h"

// A cell: the code page 437 character in the low byte, the attribute in the high byte
// (background * 16 + foreground, PC colour order; bit 7 is a bright background, never
// blinking).
constexpr uint16_t MakeCell(uint8_t bChar, uint8_t bAttr) { return uint16_t(bChar | (bAttr << 8)); }
constexpr uint8_t CellChar(uint16_t usCell) { return uint8_t(usCell); }
constexpr uint8_t CellAttr(uint16_t usCell) { return uint8_t(usCell >> 8); }

struct ScreenSize {
    uint16_t cx = 80;
    uint16_t cy = 25;
    friend bool operator==(const ScreenSize &, const ScreenSize &) = default;
};

// The size used when the display cannot tell, or tells 0.
inline constexpr ScreenSize kDefaultScreenSize{80, 25};

// The text cursor as the display shows it: a cell position on the screen and a style.
// A position outside the screen shows no cursor.
struct TextCursor {
    int16_t x = 0;
    int16_t y = 0;
    CursorStyle style = CursorStyle::Hidden;
    friend bool operator==(const TextCursor &, const TextCursor &) = default;
};

class DisplayDevice {
public:
    virtual ~DisplayDevice() = default;

    // Takes the display over. False, with the reason in szError, when it cannot; the
    // display is then left exactly as it was.
    virtual bool Open(std::string &szError) = 0;
    // Gives the display back as it was found. Safe to call when not open.
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;

    // The current size (80 x 25 when unknown or 0 in either direction).
    virtual ScreenSize QuerySize() = 0;

    // Shows a frame: cx * cy cells, row by row, and the cursor. Only what differs from
    // what the display shows is written.
    virtual void Present(std::span<const uint16_t> cells, ScreenSize size, const TextCursor &cursor) = 0;
    // Moves or restyles the cursor alone.
    virtual void SetCursor(const TextCursor &cursor) = 0;

    // Forgets what the display shows, so the next frame is drawn whole (after something
    // else wrote to the screen).
    virtual void Invalidate() = 0;

    // The mouse pointer's shape (0 the default, else the toolkit's shape character).
    // The terminal shows the pointer itself, so nothing is drawn for it; a display that
    // takes pointer shapes is told, the others ignore it.
    virtual void SetPointerShape(uint16_t /*usShape*/) {}

    virtual void Bell() = 0;

    // Whether what the display shows stays in sight once it is closed. A terminal
    // leaves its alternate screen then, so a frame written just before is never seen.
    virtual bool KeepsScreenAfterClose() const { return true; }
};

// The display in use: the terminal until another is installed.
DisplayDevice &VioDevice();
// Installs a display (null: back to the terminal); returns the previous one (null for
// the terminal).
DisplayDevice *VioSetDevice(DisplayDevice *pdev);

// --- The Vio calls --------------------------------------------------------------------

// Adapter and display kinds. A terminal is a colour display of a kind the PC tables do
// not list, so it gets the default cursor shapes and no monochrome or CGA handling.
struct VIODISPLAYINFO {
    uint8_t bAdapter = 0;
    uint8_t bDisplay = 0;
    uint8_t bAdapter2 = 0;
    uint8_t bDisplay2 = 0;
};
inline constexpr uint8_t kAdapterTerminal = 0x40;
inline constexpr uint8_t kDisplayTerminal = 0x40;

// Opens the display device (once; further calls return TRUE). FALSE when it cannot be
// opened; VioQueryOpenError then tells why, in a line fit for the fatal message.
BOOL VioOpen();
const char *VioQueryOpenError();
// Gives the display back (the terminal's modes, screen and cursor restored).
void VioClose();
// Whether the last frame stays in sight after VioClose (not on a terminal's alternate
// screen, which goes away with it).
BOOL VioScreenKeptAfterClose();

BOOL VioQueryDisplay(VIODISPLAYINFO *pinfo);

// The display's size now (80 x 25 when it does not tell). VioScreenMemory follows the
// size this last reported.
BOOL VioQueryScreenSize(uint16_t *pcx, uint16_t *pcy);

// The display memory: columns * rows cells of the size VioQueryScreenSize last reported
// (80 x 25 before the first call), starting as blanks in attribute 0x07. The pointer
// stays the same while that size does; after a size change the next call returns new
// memory and the old pointer must not be used again.
uint16_t *VioScreenMemory();

// Shows what the display memory holds now. Writes to the memory reach the screen only
// through this call; a call that finds nothing changed writes nothing.
BOOL VioShowBuffer();

// The hardware cursor: position in screen cells, shape as first and last scan line.
// Changes reach the display at once.
BOOL VioSetCursorPos(int16_t x, int16_t y);
BOOL VioGetCursorPos(int16_t *px, int16_t *py);
BOOL VioSetCursorShape(uint8_t bFirst, uint8_t bLast);
BOOL VioGetCursorShape(uint8_t *pbFirst, uint8_t *pbLast);

// Palette services. A terminal always shows bright backgrounds and has no palette
// registers: 6 (intensity on) and 7 (blinking on) succeed and change nothing, every other
// command fails.
BOOL VioPalette(uint16_t usCommand, void *pvData);

// The mouse pointer's shape, for a display that shows shapes (no cell is drawn for the
// pointer: the terminal shows its own).
void VioSetPointerShape(uint16_t usShape);

// Nothing to wait for on a terminal.
void VioWaitRetrace();

// The terminal bell.
void VioBell();
