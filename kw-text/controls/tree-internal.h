// What the tree's files share: its state record (the window words point to it), the
// view's steps (scrolling, the cursor item, selection, the bars) and the handlers that
// keys, mouse and painting use.
#pragma once

#include <cstdint>
#include <string>

#include "kw-text/controls/framed-control.h"
#include "kw-text/controls/tree-store.h"
#include "kw-text/controls/tree.h"

// State bits.
enum : uint16_t {
    TF_BORDERDRAWN = 0x0001,  // border and title painted since the last size, enable or colour change
    TF_NOREFRESH = 0x0002,
    TF_MNEMONIC = 0x0008,  // the title has a "~"
    TF_SHOWSEL = 0x0010,
    TF_PRESSED = 0x0020,
    TF_DRAGSELECTS = 0x0080,  // clear: the drag deselects
    TF_BARSPOSTED = 0x0100,   // a bar update is on its way through the queue
    TF_LEFTOF = 0x1000,       // during a drag: where the pointer is beside the text area
    TF_RIGHTOF = 0x2000,
    TF_ABOVE = 0x4000,
    TF_BELOW = 0x8000,
};
inline constexpr uint16_t TF_DIRECTIONS = TF_LEFTOF | TF_RIGHTOF | TF_ABOVE | TF_BELOW;

// The tree's own message: the bars catch up with the outline after a run of changes.
inline constexpr uint16_t TM_UPDATEBARS = 0x021F;

// The window words after the scroll bar handles: the state record and the colour cells.
enum : int16_t { QWP_TRSTATE = 16, QWS_TRCOLORS = 24 };

struct TrState {
    TreeStore store;
    RECTL rclText{0, 0, -1, -1};
    uint16_t fs = 0;
    int32_t iTop = 0;
    int32_t iCursor = 0;
    int32_t iDragLast = -1;  // the item a drag reached last
    int32_t iSelected = -1;  // a hint: the item last selected
    int cxScroll = 0;
    int cxWidest = 0;  // the widest row painted so far, in columns from the text area's left
    std::string title;
    CtlBarScale vertScale;

    int Rows() const { return rclText.yBottom >= rclText.yTop ? rclText.yBottom - rclText.yTop + 1 : 0; }
    int Columns() const { return rclText.xRight >= rclText.xLeft ? rclText.xRight - rclText.xLeft + 1 : 0; }
    int32_t Count() const { return store.Count(); }
    // The rank of the top row and the highest rank the top row may have.
    int32_t TopRank() const { return store.RankOf(iTop); }
    int32_t MaxTopRank() const { return std::max(0, store.VisibleCount() - std::max(Rows(), 1)); }
};

TrState *TrGet(HWND hwnd);
HWND TrBar(HWND hwnd, bool fVert);
uint16_t TrColor(HWND hwnd, int i);
bool TrMultiple(HWND hwnd);

// The view (tree-view.cpp).
void TrRepaint(HWND hwnd);
void TrUpdateBars(HWND hwnd);
// The bars are brought up to date once the current run of changes is over.
void TrUpdateBarsLater(HWND hwnd);
// Puts the item (or the nearest shown one) on the top row, no further than the last
// page allows; TN_SCROLL when the top item changed.
void TrSetTop(HWND hwnd, int32_t iItem);
void TrScrollRows(HWND hwnd, int32_t cRows);
void TrSetHScroll(HWND hwnd, int cx);
// Scrolls the least that brings the item's row into view; FALSE when it has none.
bool TrShowItem(HWND hwnd, int32_t iItem);
void TrSetCursor(HWND hwnd, int32_t iItem);
void TrPlaceCursor(HWND hwnd);
// After the outline changed: the top and cursor items moved to shown items and the
// view and bars brought up to date.
void TrOutlineChanged(HWND hwnd);
void TrLayout(HWND hwnd);
MRESULT TrScroll(HWND hwnd, bool fVert, MPARAM mp1, MPARAM mp2);

// Selection and expansion (tree.cpp).
MRESULT TrSelect(HWND hwnd, int32_t iItem, bool fSelect);
// Expands or collapses an item with children, with TN_EXPAND; FALSE when nothing changed.
bool TrExpand(HWND hwnd, int32_t iItem, bool fExpand);
void TrExpandAll(HWND hwnd, bool fExpand);
void TrNotify(HWND hwnd, uint16_t usCode, int32_t iItem, uint16_t usValue);
// The column the item's text starts at, counted from the window's left edge as
// TM_QUERYITEMINDENT gives it, and its offset from the text area's left edge.
int TrTextOffset(HWND hwnd, int32_t iItem);

// Painting (tree-paint.cpp).
void TrPaint(HWND hwnd, PS *pps);

// Keys, mouse, timer and focus (tree-input.cpp).
MRESULT TrChar(HWND hwnd, MPARAM mp1, MPARAM mp2);
MRESULT TrButtonDown(HWND hwnd, POINTL ptl);
MRESULT TrButtonDblClk(HWND hwnd, POINTL ptl);
MRESULT TrMouseMove(HWND hwnd, POINTL ptl);
MRESULT TrButtonUp(HWND hwnd);
MRESULT TrTimer(HWND hwnd);
void TrFocus(HWND hwnd, bool fGaining);
