// The Vio calls over the installed display device: the display memory the screen buffer
// lives in, the hardware cursor, and the few PC display services a terminal has.
#include "kw-text/device/display/display.h"

#include <vector>

#include "kw-text/device/terminal/terminal-display.h"

namespace {

// Keeps one shared state for the display calls: the chosen device, the cell memory, and the
// cursor's position and shape. Drawing goes through it in steps: VioQueryScreenSize records the
// size, VioScreenMemory hands out cells of that size, and VioShowBuffer presents them with the
// cursor. Cursor setters store their values first and reach the device only while it is open.
struct VioState {
    DisplayDevice *pdev = nullptr;  // null: the terminal
    std::string szOpenError;
    ScreenSize sizeReported = kDefaultScreenSize;
    std::vector<uint16_t> memory;
    ScreenSize sizeMemory{0, 0};
    int16_t xCursor = 0;
    int16_t yCursor = 0;
    // The PC's normal underline cursor until someone sets another shape.
    uint8_t bFirstLine = uint8_t(kCursorShapesOther.usUnderline >> 8);
    uint8_t bLastLine = uint8_t(kCursorShapesOther.usUnderline);
};

VioState vio;

TextCursor CurrentCursor() { return {vio.xCursor, vio.yCursor, CursorStyleFromShape(vio.bFirstLine, vio.bLastLine)}; }

void ShowCursor()
{
    DisplayDevice &dev = VioDevice();
    if (dev.IsOpen())
        dev.SetCursor(CurrentCursor());
}

}  // namespace

DisplayDevice &VioDevice() { return vio.pdev ? *vio.pdev : TheTerminalDisplay(); }

// Neither device is opened or closed here. The result is null if the terminal was in use, and
// passing it back restores that choice.
DisplayDevice *VioSetDevice(DisplayDevice *pdev)
{
    DisplayDevice *pdevOld = vio.pdev;
    vio.pdev = pdev;
    return pdevOld;
}

BOOL VioOpen()
{
    vio.szOpenError.clear();
    return VioDevice().Open(vio.szOpenError) ? TRUE : FALSE;
}

// The pointer looks into the stored string, so it must not be kept across another VioOpen.
const char *VioQueryOpenError() { return vio.szOpenError.c_str(); }

void VioClose() { VioDevice().Close(); }

BOOL VioScreenKeptAfterClose() { return VioDevice().KeepsScreenAfterClose(); }

BOOL VioQueryDisplay(VIODISPLAYINFO *pinfo)
{
    if (!pinfo)
        return FALSE;
    *pinfo = {kAdapterTerminal, kDisplayTerminal, 0, 0};
    return TRUE;
}

BOOL VioQueryScreenSize(uint16_t *pcx, uint16_t *pcy)
{
    ScreenSize size = VioDevice().QuerySize();
    // One zero side discards both, so a size never mixes a reported side with a default one.
    if (size.cx == 0 || size.cy == 0)
        size = kDefaultScreenSize;
    vio.sizeReported = size;
    if (pcx)
        *pcx = size.cx;
    if (pcy)
        *pcy = size.cy;
    return TRUE;
}

uint16_t *VioScreenMemory()
{
    if (vio.sizeMemory != vio.sizeReported || vio.memory.empty()) {
        // New memory, not resized memory: the old pointer must not look valid.
        std::vector<uint16_t> memory(size_t(vio.sizeReported.cx) * vio.sizeReported.cy, MakeCell(' ', 0x07));
        // The old cells move into the local vector and are freed at the end of this block, so
        // callers must fetch the pointer again after a size change.
        vio.memory.swap(memory);
        vio.sizeMemory = vio.sizeReported;
    }
    return vio.memory.data();
}

BOOL VioShowBuffer()
{
    DisplayDevice &dev = VioDevice();
    if (!dev.IsOpen() || vio.memory.empty())
        return FALSE;
    // Passes sizeMemory, since sizeReported may already be newer than the cells held here.
    dev.Present(vio.memory, vio.sizeMemory, CurrentCursor());
    return TRUE;
}

void VioSetPointerShape(uint16_t usShape)
{
    DisplayDevice &dev = VioDevice();
    if (dev.IsOpen())
        dev.SetPointerShape(usShape);
}

BOOL VioSetCursorPos(int16_t x, int16_t y)
{
    vio.xCursor = x;
    vio.yCursor = y;
    ShowCursor();
    return TRUE;
}

BOOL VioGetCursorPos(int16_t *px, int16_t *py)
{
    if (px)
        *px = vio.xCursor;
    if (py)
        *py = vio.yCursor;
    return TRUE;
}

BOOL VioSetCursorShape(uint8_t bFirst, uint8_t bLast)
{
    vio.bFirstLine = bFirst;
    vio.bLastLine = bLast;
    ShowCursor();
    return TRUE;
}

BOOL VioGetCursorShape(uint8_t *pbFirst, uint8_t *pbLast)
{
    if (pbFirst)
        *pbFirst = vio.bFirstLine;
    if (pbLast)
        *pbLast = vio.bLastLine;
    return TRUE;
}

// Changes nothing; the result only tells whether the command is one of the two accepted.
BOOL VioPalette(uint16_t usCommand, void *)
{
    constexpr uint16_t kIntensityOn = 6;
    constexpr uint16_t kBlinkingOn = 7;
    return usCommand == kIntensityOn || usCommand == kBlinkingOn ? TRUE : FALSE;
}

void VioWaitRetrace() {}

void VioBell()
{
    DisplayDevice &dev = VioDevice();
    if (dev.IsOpen())
        dev.Bell();
}
