// What the painting files share: rectangles in plain int arithmetic, the dirty bitmap,
// the screen buffer and its way to the display, and the state each seam keeps.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>

#include "kw-text/core/painting/ps.h"

// A rectangle with inclusive edges in int arithmetic, so that offsets and unions of
// 16-bit rectangles cannot overflow while clipping.
struct CellRect {
    int xLeft = 0;
    int yTop = 0;
    int xRight = -1;
    int yBottom = -1;

    bool IsEmpty() const { return xRight < xLeft || yBottom < yTop; }
    int Width() const { return xRight - xLeft + 1; }
    int Height() const { return yBottom - yTop + 1; }
    bool Overlaps(const CellRect &o) const
    {
        return !IsEmpty() && !o.IsEmpty() && xLeft <= o.xRight && o.xLeft <= xRight && yTop <= o.yBottom &&
               o.yTop <= yBottom;
    }
    CellRect Intersect(const CellRect &o) const
    {
        CellRect r{std::max(xLeft, o.xLeft), std::max(yTop, o.yTop), std::min(xRight, o.xRight),
                   std::min(yBottom, o.yBottom)};
        return r.IsEmpty() ? CellRect{} : r;
    }
    CellRect Offset(int dx, int dy) const { return {xLeft + dx, yTop + dy, xRight + dx, yBottom + dy}; }
    static CellRect From(const RECTL &rcl) { return {rcl.xLeft, rcl.yTop, rcl.xRight, rcl.yBottom}; }
    // Back to 16 bits, each edge held inside the 16-bit range.
    RECTL ToRectl() const;
};

// A PS owned by the code that made it.
struct PsDelete {
    void operator()(PS *pps) const { PsDestroy(pps); }
};
using PsPtr = std::unique_ptr<PS, PsDelete>;

// ---------------------------------------------------------------------------------
// The dirty bitmap (paint-ps.cpp). The rectangles are in buffer cells and are clipped
// to the buffer; a buffer without a bitmap is left alone.

void PsMarkDirty(PS &ps, CellRect rc);
void PsMarkAllDirty(PS &ps);
void PsClearDirty(PS &ps, CellRect rc);
void PsClearAllDirty(PS &ps);
bool PsIsDirty(const PS &ps, int x, int y);

// ---------------------------------------------------------------------------------
// Windows as painting sees them.

// The window and all its ancestors are visible.
bool PaintIsShown(HWND hwnd);
// The window's area in desktop (screen) coordinates.
CellRect PaintScreenRect(HWND hwnd);
// The window's own area, (0, 0, width - 1, height - 1).
CellRect PaintWindowRect(HWND hwnd);

// ---------------------------------------------------------------------------------
// The screen (paint-screen.cpp).

// The screen buffer, null when there is none.
PS *PaintScreen();
// What the screen buffer holds now goes to the display; while a message is being
// dispatched, once the queue has run out of messages (or a nested loop asks for one).
void PaintShowScreen();
// ... at once.
void PaintShowScreenNow();
// Fills the whole screen buffer with the cell and shows it.
void PaintFillScreen(uint16_t usCell);

// ---------------------------------------------------------------------------------
// Saved screens (paint-savebits.cpp).

// A visible window other than hwndExcept and its descendants has changes not yet
// composed that overlap the screen rectangle.
bool PaintPendingChangesOverlap(const CellRect &rcScreen, HWND hwndExcept);
// The saved screens of other windows (not hwndChanged, nor an ancestor of it) that
// overlap the screen rectangle no longer hold what the screen should show.
void PaintDiscardSavedOverlapping(HWND hwndChanged, const CellRect &rcScreen);
void PaintDiscardAllSaved();
// Whether any window has a saved screen.
bool PaintAnySaved();

// ---------------------------------------------------------------------------------
// The text cursor (paint-cursor.cpp): no owner, display cursor hidden.
void PaintResetCursor();

// ---------------------------------------------------------------------------------
// System colours (paint-syscolor.cpp): the colour or the monochrome default set.
void PaintLoadSysColors(bool fMonochrome);

// ---------------------------------------------------------------------------------
// The debug log's desktop lines (paint-log.cpp).
void PaintInstallLogDisplay(bool fInstall);
