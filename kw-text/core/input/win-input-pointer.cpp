// The mouse pointer's visibility, shape and range: the show counter (system value 46),
// the current shape (passed on to the display, which may show it), and the cell a shape
// makes of the cell under the pointer.
#include <algorithm>
#include <optional>

#include "kw-text/core/input/input.h"
#include "kw-text/core/input/route.h"
#include "kw-text/core/painting/paint-internal.h"
#include "kw-text/device/display/display.h"
#include "kw-text/device/input/input-device.h"

namespace {

uint16_t usPointerShape = SPTR_DEFAULT;
std::optional<RECTL> rclPointerRange;  // empty: the whole screen

// The text-mode pointer's masks: new cell = (cell AND screen mask) XOR cursor mask.
struct PointerMasks {
    uint16_t usScreen;
    uint16_t usCursor;
};

constexpr PointerMasks MasksForShape(uint16_t usShape)
{
    if (usShape == SPTR_DEFAULT)
        return {0x77FF, 0x7700};                                        // colours inverted, character kept
    return {0x7700, static_cast<uint16_t>(0x7700 | (usShape & 0xFF))};  // character replaced too
}

// The shape the display was last told; it starts with the terminal's own pointer.
uint16_t usShapeShown = SPTR_DEFAULT;

}  // namespace

void InpUpdatePointerDrawing()
{
    const uint16_t usShape = WinQuerySysValue(SV_MOUSEPRESENT) ? usPointerShape : uint16_t{SPTR_DEFAULT};
    if (usShape == usShapeShown)
        return;
    usShapeShown = usShape;
    VioSetPointerShape(usShape);
}

BOOL WinShowPointer(BOOL fShow)
{
    const int16_t sLevel = WinQuerySysValue(SV_POINTERLEVEL);
    WinSetSysValue(SV_POINTERLEVEL, static_cast<int16_t>(fShow ? sLevel + 1 : sLevel - 1));
    InpUpdatePointerDrawing();
    return TRUE;
}

BOOL WinIsPointerVisible() { return WinQuerySysValue(SV_POINTERLEVEL) >= 0 ? TRUE : FALSE; }

uint16_t WinSetPointer(uint16_t usShape)
{
    const uint16_t usOld = usPointerShape;
    usPointerShape = usShape & 0xFF;
    InpUpdatePointerDrawing();
    return usOld;
}

uint16_t WinQueryPointer() { return usPointerShape; }

uint16_t WinPointerCell(uint16_t usCell, uint16_t usShape)
{
    const PointerMasks masks = MasksForShape(usShape);
    return static_cast<uint16_t>((usCell & masks.usScreen) ^ masks.usCursor);
}

void InpSetPointerRange(const RECTL *prcl)
{
    if (prcl)
        rclPointerRange = *prcl;
    else
        rclPointerRange.reset();
}

void InpSetPointerPos(const POINTL *pptl)
{
    if (!pptl)
        return;
    POINTL ptl = *pptl;
    if (rclPointerRange) {
        const RECTL &rcl = *rclPointerRange;
        ptl.x = std::clamp(ptl.x, rcl.xLeft, std::max(rcl.xLeft, rcl.xRight));
        ptl.y = std::clamp(ptl.y, rcl.yTop, std::max(rcl.yTop, rcl.yBottom));
    }
    InpDevice().SetPointer(ptl);
}
