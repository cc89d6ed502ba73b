// The multi-line entry field's view: columns of displayed lines, the cursor's place
// (virtual space included), scrolling, the scroll bars and the text area's layout.
#include <algorithm>

#include "kw-text/controls/mle-internal.h"
#include "kw-text/controls/scrollbar.h"
#include "kw-text/core/painting/painting.h"
#include "kw-text/core/queue/queue.h"

namespace {

// Turns text positions into rows and columns and back, and uses that to place the cursor, scroll,
// and lay out the text area. The cursor is a text position plus virtual lines and columns, so it
// can stand below the text or right of a line's end. MleLayout sets the text rectangle, wraps if
// the width follows the window, then may call MleScrollToCursor, which picks a top line and column
// for MleScrollTo; that one updates the bars and the screen cursor and sends the notifications.
// Screen updates wait while MleRefreshOn says no, though the record may already have changed.
int16_t Short(int64_t l) { return static_cast<int16_t>(std::clamp<int64_t>(l, -32768, 32767)); }

// Cells a character takes at column x.
uint32_t CellsAt(char ch, uint32_t x, uint32_t cxTab) { return ch == '\t' ? cxTab - x % cxTab : 1; }

}  // namespace

int32_t MleRows(const MleRecord &r) { return std::max(0, r.rcText.yBottom - r.rcText.yTop + 1); }
int32_t MleCols(const MleRecord &r) { return std::max(0, r.rcText.xRight - r.rcText.xLeft + 1); }
// A tab stop of 0 would make CellsAt divide by zero, so it counts as 1.
uint32_t MleTabWidth(const MleRecord &r) { return r.cchTab ? r.cchTab : 1; }

uint32_t MleColumnOf(const MleRecord &r, IPT ipt)
{
    const uint32_t cxTab = MleTabWidth(r);
    IPT i = r.text.LineStartOf(ipt);
    // Without a tab every character takes one cell: a long line is not walked.
    if (!r.text.HasTab(i, ipt))
        return ipt - i;
    // With tab width 8, a tab after "ab" stands at column 2 and takes 8 - 2 = 6 cells, which puts
    // the next character at column 8.
    uint32_t x = 0;
    while (i < ipt) {
        const std::string_view sv = r.text.Chunk(i);
        const size_t n = std::min<size_t>(sv.size(), ipt - i);
        for (size_t k = 0; k < n; ++k)
            x += CellsAt(sv[k], x, cxTab);
        i += static_cast<IPT>(n);
    }
    return x;
}

// Rounds down: the result is the character that covers column x, or the line's end if the line is
// shorter, and pxReached gets the column where that position starts. iptLine must be the start of
// a line, because columns are counted from there.
IPT MlePosAtColumn(const MleRecord &r, IPT iptLine, uint32_t x, uint32_t *pxReached)
{
    const uint32_t cxTab = MleTabWidth(r);
    IPT i = iptLine;
    uint32_t xAt = 0;
    // Without a tab up to the column, its position is counted, not walked to.
    const IPT iptEnd = r.text.NextLineEnd(iptLine);
    if (const IPT iptAt = iptLine + std::min<IPT>(x, iptEnd - iptLine); !r.text.HasTab(iptLine, iptAt)) {
        if (pxReached)
            *pxReached = iptAt - iptLine;
        return iptAt;
    }
    for (;;) {
        const std::string_view sv = r.text.Chunk(i);
        if (sv.empty())
            break;
        size_t k = 0;
        for (; k < sv.size(); ++k) {
            const char ch = sv[k];
            if (MleIsLineEnd(ch))
                break;
            const uint32_t cx = CellsAt(ch, xAt, cxTab);
            // With "ab" before a tab, tab width 8 and x 5, the tab would reach from 2 to 8, so the
            // walk stops at the tab with xAt 2.
            if (xAt + cx > x)
                break;
            xAt += cx;
        }
        i += static_cast<IPT>(k);
        if (k < sv.size())
            break;
    }
    if (pxReached)
        *pxReached = xAt;
    return i;
}

uint32_t MleCursorLine(const MleRecord &r) { return r.text.LineEndsBefore(r.iptCursor) + r.cLinesVirt; }

// On a virtual line there is no text beside the cursor, so cColsVirt alone is its column.
uint32_t MleCursorColumn(const MleRecord &r) { return (r.cLinesVirt ? 0 : MleColumnOf(r, r.iptCursor)) + r.cColsVirt; }

void MleMoveTo(MleRecord &r, uint32_t iLine, uint32_t x)
{
    const uint32_t iLast = r.text.LineEnds();
    if (iLine > iLast) {
        r.iptCursor = r.text.Length();
        r.cLinesVirt = iLine - iLast;
        r.cColsVirt = x;
        return;
    }
    uint32_t xReached = 0;
    const IPT ipt = MlePosAtColumn(r, r.text.LineStart(iLine), x, &xReached);
    r.iptCursor = ipt;
    r.cLinesVirt = 0;
    const bool fAtEnd = ipt == r.text.Length() || MleIsLineEnd(r.text.At(ipt));
    // A five-character line and x 9 give 4 virtual columns. Inside a tab xReached is also below x,
    // but there the cursor goes to the tab's start without virtual space.
    r.cColsVirt = fAtEnd && xReached < x ? x - xReached : 0;
}

void MleSetCursor(MleRecord &r, IPT ipt)
{
    r.iptCursor = std::min(ipt, r.text.Length());
    r.cLinesVirt = 0;
    r.cColsVirt = 0;
}

void MleInvalidate(HWND hwnd)
{
    if (MleRefreshOn(*Mle(hwnd)))
        WinInvalidateWindow(hwnd, FALSE);
}

void MleUpdateCursor(HWND hwnd)
{
    MleRecord &r = *Mle(hwnd);
    if (!MleRefreshOn(r))
        return;
    const uint32_t iTop = r.text.LineEndsBefore(r.iptFirst);
    const int64_t x = r.rcText.xLeft + static_cast<int64_t>(MleCursorColumn(r)) - r.xScroll;
    const int64_t y = r.rcText.yTop + static_cast<int64_t>(MleCursorLine(r)) - iTop;
    r.ptCursor = POINTL{Short(x), Short(y)};
    // The browse cursor shows only while a Shift selection is extended; elsewhere it
    // stands outside the text area, where the clip hides it.
    const bool fHidden = (CtlStyle(hwnd) & MLS_BROWSE) && !r.Has(MLF_SHIFTSEL);
    CtlMoveCursor(hwnd, fHidden ? Short(r.rcText.xLeft - 1) : r.ptCursor.x,
                  fHidden ? Short(r.rcText.yTop - 1) : r.ptCursor.y);
}

void MleUpdateScrollBars(HWND hwnd)
{
    MleRecord &r = *Mle(hwnd);
    const uint32_t fl = CtlStyle(hwnd);
    // A lent bar may go before the control when their frame is destroyed.
    if (r.hwndVScroll && WinIsWindow(r.hwndVScroll)) {
        const uint32_t cLines = MleLineCount(r);
        const uint32_t cRows = static_cast<uint32_t>(MleRows(r));
        // The highest top line that still fills the rows: 100 lines in 20 rows give 80. The test
        // keeps the unsigned difference from wrapping.
        WinSendMsg(r.hwndVScroll, SBM_SETRANGE32, 0, MPFROMLONG(cLines > cRows ? cLines - cRows : 0));
        WinSendMsg(r.hwndVScroll, SBM_SETPOS32, MPFROMLONG(r.text.LineEndsBefore(r.iptFirst)), 0);
        if (fl & MLS_VTHUMB)
            WinSendMsg(r.hwndVScroll, SBM_SETTHUMBSIZE32, MPFROMLONG(cRows), MPFROMLONG(cLines));
    }
    if (r.hwndHScroll && WinIsWindow(r.hwndHScroll)) {
        const uint32_t cCols = static_cast<uint32_t>(MleCols(r));
        WinSendMsg(r.hwndHScroll, SBM_SETRANGE32, 0, MPFROMLONG(r.cxMax > cCols ? r.cxMax - cCols : 0));
        WinSendMsg(r.hwndHScroll, SBM_SETPOS32, MPFROMLONG(r.xScroll), 0);
        if (fl & MLS_HTHUMB)
            WinSendMsg(r.hwndHScroll, SBM_SETTHUMBSIZE32, MPFROMLONG(cCols), MPFROMLONG(r.cxMax));
    }
}

bool MleScrollTo(HWND hwnd, uint32_t iLineTop, uint32_t xScroll)
{
    MleRecord &r = *Mle(hwnd);
    const IPT iptFirst = r.text.LineStart(std::min(iLineTop, r.text.LineEnds()));
    const bool fV = iptFirst != r.iptFirst, fH = xScroll != r.xScroll;
    r.iptFirst = iptFirst;
    r.xScroll = xScroll;
    if (MleRefreshOn(r)) {
        MleInvalidate(hwnd);
        MleUpdateScrollBars(hwnd);
        MleUpdateCursor(hwnd);
    }
    if (fV)
        CtlNotify(hwnd, MLN_VSCROLL);
    // The owner may destroy the control while it handles the first notification, so r is not used
    // again and the window is checked.
    if (fH && WinIsWindow(hwnd))
        CtlNotify(hwnd, MLN_HSCROLL);
    return fV || fH;
}

void MleScrollToCursor(HWND hwnd)
{
    MleRecord &r = *Mle(hwnd);
    if (!MleRefreshOn(r))
        return;
    const uint32_t iLine = MleCursorLine(r), x = MleCursorColumn(r);
    const uint32_t cRows = static_cast<uint32_t>(MleRows(r)), cCols = static_cast<uint32_t>(MleCols(r));
    uint32_t iTop = r.text.LineEndsBefore(r.iptFirst);
    if (iLine < iTop)
        iTop = iLine;
    else if (cRows && iLine >= iTop + cRows)
        iTop = iLine - cRows + 1;
    iTop = std::min(iTop, r.text.LineEnds());
    // Virtual lines end at the bottom row.
    if (cRows && iLine >= iTop + cRows && r.cLinesVirt)
        r.cLinesVirt -= std::min(r.cLinesVirt, iLine - (iTop + cRows - 1));
    uint32_t xScroll = r.xScroll;
    if (x < xScroll)
        xScroll = x;
    else if (cCols && x >= xScroll + cCols)
        xScroll = x - cCols + 1;
    MleScrollTo(hwnd, iTop, xScroll);
}

void MleSelectToCursor(HWND hwnd)
{
    MleRecord &r = *Mle(hwnd);
    r.iptSelMin = std::min(r.iptAnchor, r.iptCursor);
    r.iptSelMax = std::max(r.iptAnchor, r.iptCursor);
}

namespace {

// Whether the cursor's cell lies inside the text rectangle as it is laid out now.
bool CursorShown(const MleRecord &r)
{
    const uint32_t iLine = MleCursorLine(r), x = MleCursorColumn(r);
    const uint32_t iTop = r.text.LineEndsBefore(r.iptFirst);
    const auto cRows = static_cast<uint32_t>(MleRows(r)), cCols = static_cast<uint32_t>(MleCols(r));
    return iLine >= iTop && iLine < iTop + cRows && x >= r.xScroll && x < r.xScroll + cCols;
}

}  // namespace

void MleLayout(HWND hwnd)
{
    MleRecord &r = *Mle(hwnd);
    const uint32_t fl = CtlStyle(hwnd);
    // A cursor in view stays in view; a text scrolled away from its cursor (by the
    // wheel or the bars) keeps its top line when the window changes size. One row or
    // column, the size before any layout, always shows the cursor.
    const bool fFollowCursor = MleRows(r) <= 1 || MleCols(r) <= 1 || CursorShown(r);
    RECTL rcl;
    WinQueryWindowRect(hwnd, &rcl);
    const int16_t cxV = std::max<int16_t>(1, static_cast<int16_t>(WinQuerySysValue(SV_CXVSCROLL)));
    const int16_t cyH = std::max<int16_t>(1, static_cast<int16_t>(WinQuerySysValue(SV_CYHSCROLL)));
    RECTL rc = rcl;
    if (fl & MLS_BORDER) {
        ++rc.xLeft;
        ++rc.yTop;
        // A bar takes the border's place on its side, so the edge gives up the bar's width or one
        // cell, not both.
        rc.xRight = static_cast<int16_t>(rc.xRight - ((fl & MLS_VSCROLL) ? cxV : 1));
        rc.yBottom = static_cast<int16_t>(rc.yBottom - ((fl & MLS_HSCROLL) ? cyH : 1));
    } else {
        if (fl & MLS_VSCROLL)
            rc.xRight = static_cast<int16_t>(rc.xRight - cxV);
        if (fl & MLS_HSCROLL)
            rc.yBottom = static_cast<int16_t>(rc.yBottom - cyH);
    }
    // A window too small for a single text cell keeps the former rectangle, so rows and columns do
    // not drop to nothing here.
    if (rc.xRight >= rc.xLeft && rc.yBottom >= rc.yTop)
        r.rcText = rc;
    const int16_t cx = static_cast<int16_t>(r.rcText.xRight - r.rcText.xLeft + 1);
    const int16_t cy = static_cast<int16_t>(r.rcText.yBottom - r.rcText.yTop + 1);
    // Only the control's own bars are placed; lent bars belong to their frame's layout.
    if (r.hwndVScroll && WinQueryWindow(r.hwndVScroll, QW_PARENT) == hwnd)
        WinSetWindowPos(r.hwndVScroll, nullptr, static_cast<int16_t>(r.rcText.xRight + 1), r.rcText.yTop, cxV, cy,
                        SWP_MOVE | SWP_SIZE);
    if (r.hwndHScroll && WinQueryWindow(r.hwndHScroll, QW_PARENT) == hwnd)
        WinSetWindowPos(r.hwndHScroll, nullptr, r.rcText.xLeft, static_cast<int16_t>(r.rcText.yBottom + 1), cx, cyH,
                        SWP_MOVE | SWP_SIZE);
    r.Set(MLF_FRAMEDRAWN, false);
    // Wrapping comes before scrolling, because it can move the cursor to another line and column.
    if ((fl & MLS_WORDWRAP) && ((r.fsFormat & MLFFMTRECT_MATCHWINDOW) || r.cxFormat == -1))
        MleRewrapAll(hwnd);
    if (fFollowCursor)
        MleScrollToCursor(hwnd);
}

MRESULT MleScrollCommand(HWND hwnd, bool fVertical, MPARAM mp1, MPARAM mp2)
{
    MleRecord &r = *Mle(hwnd);
    const uint32_t fl = CtlStyle(hwnd);
    const uint16_t usCmd = SHORT2FROMMP(mp2);
    // The 32-bit position comes in two halves: 1 in mp1 and 5 in mp2 make 65536 + 5 = 65541.
    const uint32_t ulPos = (static_cast<uint32_t>(SHORT2FROMMP(mp1)) << 16) | SHORT1FROMMP(mp2);
    const int64_t lNow = fVertical ? r.text.LineEndsBefore(r.iptFirst) : r.xScroll;
    const int64_t lPage = fVertical ? MleRows(r) : std::min(MleCols(r), 4);
    int64_t l = lNow;
    switch (usCmd) {
    case SB_LINEUP:
        l = lNow - 1;
        break;
    case SB_LINEDOWN:
        l = lNow + 1;
        break;
    case SB_PAGEUP:
        l = lNow - lPage;
        break;
    case SB_PAGEDOWN:
        l = lNow + lPage;
        break;
    // With the track style the view follows the thumb and its final position is ignored; without
    // it only the final position counts.
    case SB_SLIDERTRACK:
        if (fl & (fVertical ? MLS_VTRACK : MLS_HTRACK))
            l = ulPos;
        break;
    case SB_SLIDERPOSITION:
        if (!(fl & (fVertical ? MLS_VTRACK : MLS_HTRACK)))
            l = ulPos;
        WinSetFocus(hwnd);
        break;
    case SB_ENDSCROLL:
        WinSetFocus(hwnd);
        return TRUE;
    default:
        return TRUE;
    }
    // Taking the focus can run other windows' code, so the control may be gone by now.
    if (!WinIsWindow(hwnd) || l == lNow)
        return TRUE;
    // One line up from 0 gives -1 and is brought back to 0. Sideways the present xScroll is
    // allowed too, so a view beyond cxMax is not pulled back by a step to the right.
    l = std::clamp<int64_t>(l, 0, fVertical ? r.text.LineEnds() : std::max<uint32_t>(r.cxMax, r.xScroll));
    if (fVertical)
        MleScrollTo(hwnd, static_cast<uint32_t>(l), r.xScroll);
    else
        MleScrollTo(hwnd, r.text.LineEndsBefore(r.iptFirst), static_cast<uint32_t>(l));
    return TRUE;
}

void WinMleUseScrollBars(HWND hwnd, HWND hwndVert, HWND hwndHorz)
{
    MleRecord *pr = WinIsWindow(hwnd) ? Mle(hwnd) : nullptr;
    if (!pr)
        return;
    // A null handle is allowed: MleUpdateScrollBars and MleLayout pass over a bar that is not
    // there.
    pr->hwndVScroll = hwndVert;
    pr->hwndHScroll = hwndHorz;
    MleUpdateScrollBars(hwnd);
}
