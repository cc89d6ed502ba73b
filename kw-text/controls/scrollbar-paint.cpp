// Painting the scroll bar: arrows and the shaded track once after every size, enable
// or colour change, then only the thumb (the old one erased, the new one drawn); and
// the text cursor that sits on the thumb while the bar has the focus.
#include <algorithm>

#include "kw-text/controls/scrollbar-internal.h"
#include "kw-text/core/painting/painting.h"

namespace {

constexpr uint8_t kShade = 0xB0;
constexpr uint8_t kArrowUp = 0x18;
constexpr uint8_t kArrowDown = 0x19;
constexpr uint8_t kArrowRight = 0x1A;
constexpr uint8_t kArrowLeft = 0x1B;

uint8_t SwapNibbles(uint8_t bAttr) { return static_cast<uint8_t>((bAttr << 4) | (bAttr >> 4)); }

// One row is a horizontal run, one column a vertical run, anything larger a filled box.
void FillRect(PS *pps, const RECTL &rcl, uint16_t usCell)
{
    if (WinIsRectEmpty(&rcl))
        return;
    const int cx = rcl.xRight - rcl.xLeft + 1;
    const int cy = rcl.yBottom - rcl.yTop + 1;
    if (cy == 1)
        PsFillCells(pps, rcl.xLeft, rcl.yTop, static_cast<int16_t>(cx), usCell, 0);
    else if (cx == 1)
        PsFillCells(pps, rcl.xLeft, rcl.yTop, static_cast<int16_t>(cy), usCell, PSO_VERTICAL);
    else
        PsDrawBox(pps, &rcl, nullptr, usCell, PSO_FILL);
}

// The two arrow cells: from the window's leading edge to the track, and from the
// track to the window's trailing edge, across the whole window.
void FillArrows(PS *pps, HWND hwnd, const RECTL &rclTrack, bool fVert, uint8_t bAttr)
{
    RECTL rclWindow;
    WinQueryWindowRect(hwnd, &rclWindow);
    RECTL rclFirst = rclWindow;
    RECTL rclSecond = rclWindow;
    if (fVert) {
        rclFirst.yBottom = static_cast<int16_t>(rclTrack.yTop - 1);
        rclSecond.yTop = static_cast<int16_t>(rclTrack.yBottom + 1);
    } else {
        rclFirst.xRight = static_cast<int16_t>(rclTrack.xLeft - 1);
        rclSecond.xLeft = static_cast<int16_t>(rclTrack.xRight + 1);
    }
    FillRect(pps, rclFirst, MakeCell(fVert ? kArrowUp : kArrowLeft, bAttr));
    FillRect(pps, rclSecond, MakeCell(fVert ? kArrowDown : kArrowRight, bAttr));
}

// Where the thumb goes: at the position, or while it is dragged, at the drag offset.
RECTL ThumbToDraw(HWND hwnd, const SbRecord &rec)
{
    if (!(rec.fsState & SBF_DRAGGING))
        return SbThumbForPosition(hwnd, rec);
    const SbMetrics metrics = SbMeasure(hwnd, rec);
    const int32_t lOffset = std::clamp<int32_t>(rec.sDragOffset, 0, std::max(metrics.lTrack - metrics.lThumb, 0));
    return SbThumbRect(rec.rclTrack, SbIsVertical(hwnd), lOffset, metrics.lThumb);
}

}  // namespace

void SbPaint(HWND hwnd, PS *pps)
{
    const bool fVert = SbIsVertical(hwnd);
    SbRecord rec = SbLoad(hwnd);
    const bool fDisabled = (WinQueryWindowULong(hwnd, QWL_STYLE) & WS_DISABLED) != 0;
    const auto bAttr = static_cast<uint8_t>(rec.ausColors[fDisabled ? SBC_DISABLED : SBC_NORMAL] >> 8);
    const uint8_t bAttrSwapped = SwapNibbles(bAttr);
    const RECTL rclThumb = ThumbToDraw(hwnd, rec);

    if (!(rec.fsState & SBF_ARROWSDRAWN)) {
        FillRect(pps, rec.rclTrack, MakeCell(kShade, bAttr));
        FillArrows(pps, hwnd, rec.rclTrack, fVert, bAttrSwapped);
        rec.fsState = static_cast<uint16_t>((rec.fsState | SBF_ARROWSDRAWN) & ~SBF_THUMBDRAWN);
    } else if (rec.fsState & SBF_THUMBDRAWN) {
        FillRect(pps, rec.rclThumbDrawn, MakeCell(kShade, bAttr));
    }
    FillRect(pps, rclThumb, MakeCell(kShade, bAttrSwapped));
    rec.rclThumbDrawn = rclThumb;
    rec.fsState |= SBF_THUMBDRAWN;
    SbStore(hwnd, rec);
    SbPlaceCursor(hwnd, rclThumb);
}

void SbPlaceCursor(HWND hwnd, const RECTL &rclThumb)
{
    if (WinQueryCursorInfo(nullptr) != hwnd)
        return;
    // Making the cursor again hides it (its show count starts over); it comes back as
    // often as it had been shown.
    const int16_t sLevel = WinQuerySysValue(SV_CURSORLEVEL);
    const auto usShape = static_cast<uint16_t>(WinQuerySysValue(SV_CURSORFULL));
    WinCreateCursor(hwnd, rclThumb.xLeft, rclThumb.yTop, static_cast<int16_t>(usShape >> 8),
                    static_cast<int16_t>(usShape & 0xFF), 0, &rclThumb);
    for (int16_t s = -1; s < sLevel; ++s)
        WinShowCursor(hwnd, TRUE);
}
