// The tree's view: the text area and the bars' places, the top row and the sideways
// scroll, the cursor item and the text cursor on it, and the bars' ranges (the vertical
// one scaled when the shown items outnumber its travel).
#include <algorithm>

#include "kw-text/controls/control-util.h"
#include "kw-text/controls/scrollbar.h"
#include "kw-text/controls/tree-internal.h"
#include "kw-text/core/input/input.h"
#include "kw-text/core/painting/painting.h"
#include "kw-text/core/queue/queue.h"

namespace {

// Zero when the widest text fits, so callers can clamp to it directly: cxWidest 100 with 30
// columns allows 70, with 120 columns 0.
int MaxHScroll(const TrState &st) { return std::max(0, st.cxWidest - st.Columns()); }

// The item that holds an item's row: itself when it shows, else the shown item before
// it (the collapsed ancestor that hides it), else the first shown one after it.
int32_t RowHolder(const TreeStore &store, int32_t i)
{
    if (store.IsVisible(i))
        return i;
    const int32_t iPrev = store.PrevVisible(i);
    return iPrev >= 0 ? iPrev : store.NextVisible(i);
}

// The top item for a wish: the nearest shown item, no further down than the last page
// allows; the top as it is when nothing shows.
int32_t TopFor(const TrState &st, int32_t iItem)
{
    // An empty outline has to leave here, because std::clamp with an upper bound of -1 below its
    // lower bound of 0 is undefined.
    if (st.Count() == 0)
        return 0;
    const int32_t i = st.store.NearestVisible(std::clamp(iItem, 0, st.Count() - 1));
    if (i < 0)
        return std::clamp(st.iTop, 0, st.Count() - 1);
    // The cap works on ranks, not indexes: when MaxTopRank() is 30, a wish for the item of rank 45
    // gives the item of rank 30.
    return st.store.AtRank(std::min(st.store.RankOf(i), st.MaxTopRank()));
}

}  // namespace

// While TF_NOREFRESH is set the request is dropped, not remembered; TM_ENABLEREFRESH makes up for
// it by clearing the flag and calling TrOutlineChanged.
void TrRepaint(HWND hwnd)
{
    if (!(TrGet(hwnd)->fs & TF_NOREFRESH))
        WinInvalidateWindow(hwnd, FALSE);
}

void TrUpdateBars(HWND hwnd)
{
    TrState &st = *TrGet(hwnd);
    if (st.fs & TF_NOREFRESH)
        return;
    const uint32_t fl = CtlStyle(hwnd);
    if (HWND hwndBar = TrBar(hwnd, true)) {
        const int32_t cMaxRank = st.MaxTopRank();
        // The scale stays in the state because TrScroll needs the same one to turn the bar's
        // positions back into ranks.
        st.vertScale = CtlBarScale::For(cMaxRank);
        WinSendMsg(hwndBar, SBM_SETRANGE32, 0, static_cast<MPARAM>(st.vertScale.BarMax(cMaxRank)));
        WinSendMsg(hwndBar, SBM_SETPOS32, static_cast<MPARAM>(st.vertScale.ToBar(st.TopRank(), cMaxRank)), 0);
        if (fl & TS_VTHUMB)
            WinSendMsg(hwndBar, SBM_SETTHUMBSIZE32, MPFROMLONG(static_cast<uint32_t>(st.Rows())),
                       MPFROMLONG(static_cast<uint32_t>(st.store.VisibleCount())));
    }
    // WM_DESTROY frees the TrState, so st must not be used again until the window is known to have
    // outlived the messages above.
    if (!WinIsWindow(hwnd))
        return;
    if (HWND hwndBar = TrBar(hwnd, false)) {
        // The horizontal bar takes its position and range as 16-bit halves, so both are capped: a
        // range of 40000 is sent as 32767.
        const int cxMax = std::min(MaxHScroll(st), 0x7FFF);
        WinSendMsg(hwndBar, SBM_SETSCROLLBAR, static_cast<uint16_t>(std::min(st.cxScroll, 0x7FFF)),
                   MPFROM2SHORT(0, static_cast<uint16_t>(cxMax)));
        if (fl & TS_HTHUMB)
            WinSendMsg(
                hwndBar, SBM_SETTHUMBSIZE,
                MPFROM2SHORT(static_cast<uint16_t>(st.Columns()), static_cast<uint16_t>(std::min(st.cxWidest, 0x7FFF))),
                0);
    }
}

// A run of appends shares one update: the first posts TM_UPDATEBARS and sets TF_BARSPOSTED, the
// rest return early, and the handler clears the flag. If the post fails, the bars are updated at
// once.
void TrUpdateBarsLater(HWND hwnd)
{
    TrState &st = *TrGet(hwnd);
    if (st.fs & (TF_NOREFRESH | TF_BARSPOSTED))
        return;
    if (WinPostMsg(hwnd, TM_UPDATEBARS, 0, 0))
        st.fs |= TF_BARSPOSTED;
    else
        TrUpdateBars(hwnd);
}

void TrSetTop(HWND hwnd, int32_t iItem)
{
    TrState &st = *TrGet(hwnd);
    const int32_t iNew = TopFor(st, iItem);
    // An unchanged top sends no TN_SCROLL, so an owner that sets the same top again from its
    // notice does not loop.
    if (iNew == st.iTop)
        return;
    st.iTop = iNew;
    TrRepaint(hwnd);
    TrUpdateBars(hwnd);
    if (!WinIsWindow(hwnd))
        return;
    TrPlaceCursor(hwnd);
    TrNotify(hwnd, TN_SCROLL, iNew, 0);
}

void TrScrollRows(HWND hwnd, int32_t cRows)
{
    const TrState &st = *TrGet(hwnd);
    if (st.store.VisibleCount() == 0)
        return;
    // The sum is made in 64 bits, so a large cRows cannot overflow it; from rank 5, a step of -10
    // ends at rank 0.
    const int64_t lRank = std::clamp<int64_t>(int64_t{st.TopRank()} + cRows, 0, st.MaxTopRank());
    TrSetTop(hwnd, st.store.AtRank(static_cast<int32_t>(lRank)));
}

void TrSetHScroll(HWND hwnd, int cx)
{
    TrState &st = *TrGet(hwnd);
    cx = std::clamp(cx, 0, MaxHScroll(st));
    if (cx == st.cxScroll)
        return;
    st.cxScroll = cx;
    TrRepaint(hwnd);
    TrUpdateBars(hwnd);
    if (!WinIsWindow(hwnd))
        return;
    TrPlaceCursor(hwnd);
    TrNotify(hwnd, TN_HSCROLL, cx, 0);
}

bool TrShowItem(HWND hwnd, int32_t iItem)
{
    const TrState &st = *TrGet(hwnd);
    if (!st.store.Valid(iItem))
        return false;
    const int32_t i = RowHolder(st.store, iItem);
    // Nothing shows at all, so there is no row to scroll to, yet the index was valid and the
    // answer stays true.
    if (i < 0)
        return true;
    const int32_t iRank = st.store.RankOf(i);
    const int32_t iTopRank = st.TopRank();
    const int cRows = std::max(st.Rows(), 1);
    // The view moves no further than needed. With 10 rows and top rank 5, ranks 5 to 14 are in
    // view; rank 20 makes 11 the top rank, which puts the item on the last row.
    if (iRank < iTopRank)
        TrSetTop(hwnd, i);
    else if (iRank >= iTopRank + cRows)
        TrSetTop(hwnd, st.store.AtRank(iRank - cRows + 1));
    return true;
}

void TrSetCursor(HWND hwnd, int32_t iItem)
{
    TrState &st = *TrGet(hwnd);
    // The inner max keeps the upper bound at 0 in an empty tree, where the cursor index rests at 0
    // without naming an item.
    st.iCursor = std::clamp(iItem, 0, std::max(st.Count() - 1, 0));
    TrPlaceCursor(hwnd);
}

void TrPlaceCursor(HWND hwnd)
{
    const TrState &st = *TrGet(hwnd);
    if (WinQueryFocus() != hwnd)
        return;
    int64_t lRow = -1;
    int x = 0;
    if (st.store.Valid(st.iCursor) && st.store.IsVisible(st.iCursor)) {
        lRow = int64_t{st.store.RankOf(st.iCursor)} - st.TopRank();
        x = st.rclText.xLeft + TrTextOffset(hwnd, st.iCursor) - st.cxScroll;
    }
    // A cursor item out of view puts the cursor outside the clip, which hides it.
    if (lRow < 0 || lRow >= st.Rows())
        lRow = -2;
    const auto y = static_cast<int16_t>(st.rclText.yTop + lRow);
    // The offset less the scroll can be far outside 16 bits, so it is clamped before the cast: -14
    // becomes -1.
    const auto xCursor = static_cast<int16_t>(std::clamp(x, -1, 0x7FFF));
    CURSORINFO ci;
    if (WinQueryCursorInfo(&ci) == hwnd)
        CtlRecreateCursor(hwnd, xCursor, y, SV_CURSORUNDERLINE, &st.rclText);
    else
        CtlShowCursor(hwnd, xCursor, y, SV_CURSORUNDERLINE, &st.rclText);
}

void TrOutlineChanged(HWND hwnd)
{
    TrState &st = *TrGet(hwnd);
    if (st.Count() == 0) {
        st.iCursor = 0;
    } else {
        // The index must be in range before RowHolder sees it. Collapsing item 3 while the cursor
        // is on its descendant 6 then brings the cursor back to 3.
        st.iCursor = std::clamp(st.iCursor, 0, st.Count() - 1);
        if (const int32_t i = RowHolder(st.store, st.iCursor); i >= 0)
            st.iCursor = i;
    }
    // Compared with the top as the caller left it: InsertItem and DeleteItem shift iTop along with
    // its item first, so a mere renumbering is not reported as a scroll.
    const int32_t iTop = TopFor(st, st.iTop);
    const bool fMoved = iTop != st.iTop;
    st.iTop = iTop;
    st.cxScroll = std::clamp(st.cxScroll, 0, MaxHScroll(st));
    TrRepaint(hwnd);
    TrUpdateBars(hwnd);
    if (!WinIsWindow(hwnd))
        return;
    TrPlaceCursor(hwnd);
    if (fMoved)
        TrNotify(hwnd, TN_SCROLL, iTop, 0);
}

void TrLayout(HWND hwnd)
{
    TrState &st = *TrGet(hwnd);
    const uint32_t fl = CtlStyle(hwnd);
    CtlInnerArea(hwnd, (fl & TS_BORDER) != 0, (fl & TS_VSCROLL) != 0, (fl & TS_HSCROLL) != 0, &st.rclText);
    CtlPlaceBars(hwnd, TrBar(hwnd, true), TrBar(hwnd, false), st.rclText);
    st.fs &= static_cast<uint16_t>(~TF_BORDERDRAWN);
    // A new area can change the page size and the widest scroll, so the top, the scroll and the
    // bars are fitted again.
    TrOutlineChanged(hwnd);
}

// WM_VSCROLL and WM_HSCROLL from the bars. The vertical position is 32 bits: its high
// word rides in mp1's.
MRESULT TrScroll(HWND hwnd, bool fVert, MPARAM mp1, MPARAM mp2)
{
    const TrState &st = *TrGet(hwnd);
    const uint16_t usCmd = SHORT2FROMMP(mp2);
    const bool fTrack = (CtlStyle(hwnd) & (fVert ? TS_VTRACK : TS_HTRACK)) != 0;
    const int cPage = fVert ? std::max(st.Rows(), 1) : std::max(1, std::min(st.Columns(), 4));
    auto step = [&](int n) {
        if (fVert)
            TrScrollRows(hwnd, n);
        else
            TrSetHScroll(hwnd, st.cxScroll + n);
    };
    auto go = [&]() {
        if (!fVert) {
            TrSetHScroll(hwnd, static_cast<int16_t>(SHORT1FROMMP(mp2)));
            return;
        }
        // For example, 0x0002 in mp2 and 0x0001 in mp1's high word give 0x00010002, position
        // 65538.
        const auto lPos = static_cast<int32_t>(static_cast<uint32_t>(SHORT1FROMMP(mp2)) |
                                               (static_cast<uint32_t>(SHORT2FROMMP(mp1)) << 16));
        const int64_t lRank = std::clamp<int64_t>(st.vertScale.FromBar(lPos, st.MaxTopRank()), 0, st.MaxTopRank());
        // When nothing shows AtRank gives -1, and TopFor then leaves the top where it is.
        TrSetTop(hwnd, st.store.AtRank(static_cast<int32_t>(lRank)));
    };
    switch (usCmd) {
    case SB_LINEUP:
        step(-1);
        break;
    case SB_LINEDOWN:
        step(1);
        break;
    case SB_PAGEUP:
        step(-cPage);
        break;
    case SB_PAGEDOWN:
        step(cPage);
        break;
    // The tracking style decides which of the two slider codes moves the view, so one drag is not
    // applied both while it runs and when it ends.
    case SB_SLIDERTRACK:
        if (fTrack)
            go();
        break;
    case SB_SLIDERPOSITION:
        if (!fTrack)
            go();
        if (WinIsWindow(hwnd))
            WinSetFocus(hwnd);
        break;
    case SB_ENDSCROLL:
        WinSetFocus(hwnd);
        break;
    }
    return 0;
}
