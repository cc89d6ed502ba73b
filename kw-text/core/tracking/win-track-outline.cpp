// The tracking outline: the border of the tracked rectangle drawn straight onto the
// screen buffer in character 0xB1 (attributes kept), with the screen cells under it
// kept aside to be put back. Composition takes it off and puts it back around every
// write, so windows never paint over it and it never stays behind.
#include <new>
#include <utility>
#include <vector>

#include "kw-text/core/input/input.h"
#include "kw-text/core/painting/paint-hooks.h"
#include "kw-text/core/painting/paint-internal.h"
#include "kw-text/core/tracking/win-track.h"
#include "kw-text/core/windows/wnd.h"

namespace {

constexpr char kOutlineBox[] = "\xB1\xB1\xB1\xB1\xB1\xB1\xB1\xB1";
constexpr uint16_t kOutlineCell = 0x00B1;  // PSO_CHARONLY: only the character is written

struct Outline {
    RECTL rclScreen;                                 // desktop coordinates
    std::vector<std::pair<size_t, uint16_t>> saved;  // screen cell index and its cell
    bool fSaved = false;                             // the cells under the border are kept
    bool fOnScreen = false;                          // the border is drawn on the screen buffer now
};

Outline outline;

int16_t Level() { return WinQuerySysValue(SV_POINTERSTATE48); }
void SetLevel(int16_t s) { WinSetSysValue(SV_POINTERSTATE48, s); }

// Keeps the screen cells under the border of rc (clipped to the screen).
bool SaveBorderCells(const PS &screen, const CellRect &rc)
{
    outline.saved.clear();
    const CellRect rcScreen{0, 0, screen.cx - 1, screen.cy - 1};
    auto keep = [&](int x, int y) {
        if (x >= rcScreen.xLeft && x <= rcScreen.xRight && y >= rcScreen.yTop && y <= rcScreen.yBottom)
            outline.saved.emplace_back(screen.Index(x, y), screen.At(x, y));
    };
    try {
        for (int x = rc.xLeft; x <= rc.xRight; ++x) {
            keep(x, rc.yTop);
            if (rc.yBottom != rc.yTop)
                keep(x, rc.yBottom);
        }
        for (int y = rc.yTop + 1; y < rc.yBottom; ++y) {
            keep(rc.xLeft, y);
            if (rc.xRight != rc.xLeft)
                keep(rc.xRight, y);
        }
    } catch (const std::bad_alloc &) {
        outline.saved.clear();
        return false;
    }
    return true;
}

// Composition's callbacks: off before it writes, on again afterwards.
void Remove()
{
    PS *pps = PaintScreen();
    if (!outline.fOnScreen || !pps)
        return;
    if (outline.fSaved)
        for (const auto &[i, usCell] : outline.saved)
            if (i < pps->cells.size())
                pps->cells[i] = usCell;
    outline.fOnScreen = false;
}

void Restore()
{
    PS *pps = PaintScreen();
    if (outline.fOnScreen || !pps)
        return;
    outline.fSaved = SaveBorderCells(*pps, CellRect::From(outline.rclScreen));
    PsDrawBox(pps, &outline.rclScreen, kOutlineBox, kOutlineCell, PSO_BORDER | PSO_CHARONLY);
    outline.fOnScreen = true;
}

}  // namespace

void TrackOutlineShow(HWND hwnd, const RECTL &rcl)
{
    const int16_t sLevel = static_cast<int16_t>(Level() + 1);
    SetLevel(sLevel);
    if (sLevel != 0)
        return;
    outline.rclScreen = rcl;
    WinMapWindowPoints(hwnd, nullptr, &outline.rclScreen, 2);
    WinShowPointer(FALSE);
    Restore();
    PaintSetOutlineCallbacks(Remove, Restore);
    PaintShowScreen();
    WinShowPointer(TRUE);
}

void TrackOutlineHide()
{
    const int16_t sLevel = Level();
    if (sLevel < 0)
        return;
    SetLevel(static_cast<int16_t>(sLevel - 1));
    if (sLevel != 0)
        return;
    PaintSetOutlineCallbacks(nullptr, nullptr);
    const bool fSaved = outline.fSaved;
    WinShowPointer(FALSE);
    Remove();
    outline = Outline{};
    if (fSaved) {
        PaintShowScreen();
    } else if (HWND hwndDesktop = WinQueryDesktopWindow()) {
        // Nothing was kept: the whole desktop is composed again.
        WinInvalidateRect(hwndDesktop, nullptr, TRUE);
    }
    WinShowPointer(TRUE);
}
