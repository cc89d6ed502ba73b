// The hex dump class "#HEXD": creation with its scroll bars, scrolling, the cursor, the
// selection, the marks and the HDM_* messages; the blocks asked of the owner are in
// hexdump-blocks.cpp, painting in hexdump-paint.cpp, keys and the mouse in
// hexdump-input.cpp.
#include "kw-text/controls/hexdump.h"
#include "kw-text/core/dialogs/dialogs.h"
#include "kw-text/core/painting/painting.h"
#include "kw-text/core/queue/queue.h"

#include <algorithm>
#include <new>

#include "kw-text/controls/control-util.h"
#include "kw-text/controls/framed-control.h"
#include "kw-text/controls/hexdump-internal.h"
#include "kw-text/controls/scrollbar.h"
#include "kw-text/core/windows/wnd.h"

namespace {

int64_t OffsetFromMp(MPARAM mp) { return static_cast<int64_t>(mp); }
MRESULT ResultFromOffset(int64_t l) { return static_cast<MRESULT>(l); }

// Starts over as if nothing were known of the data: range, top, cursor, marks and selection all
// go, and the first page is asked for from offset 0. HdReload is the gentler way that keeps them.
MRESULT Refresh(HWND hwnd)
{
    HdState &st = *HdGet(hwnd);
    HdFreeBlocks(hwnd);
    st.lBlockOff = st.lMin = st.lMax = st.lTop = st.lCursor = 0;
    st.marks.clear();
    st.lSelStart = st.lSelEnd = -1;
    // The range's end is now 0, which may narrow the address column, so the line length is worked
    // out again before Page() uses it.
    HdRecomputeLine(hwnd);
    // At least one byte is asked for, so the request still goes out when the area has no rows yet.
    HdRequestBlocks(hwnd, 0, std::max<int64_t>(st.Page(), 1));
    HdRepaint(hwnd, true);
    return TRUE;
}

// Inserts a mark before the first that starts at or after it, then joins marks that
// overlap (adjacent ones stay apart).
MRESULT AddMark(HWND hwnd, int64_t lStart, int64_t lEnd)
{
    // Both ends belong to the mark, so equal offsets make a mark of one byte and only a reversed
    // pair is refused.
    if (lStart > lEnd)
        return FALSE;
    std::vector<HDMARK> &marks = HdGet(hwnd)->marks;
    try {
        auto it = std::find_if(marks.begin(), marks.end(), [&](const HDMARK &m) { return m.lStart >= lStart; });
        marks.insert(it, HDMARK{lStart, lEnd});
    } catch (const std::bad_alloc &) {
        // When memory runs out the whole list is dropped, not just the new mark.
        marks.clear();
        return FALSE;
    }
    for (size_t i = 0; i + 1 < marks.size();) {
        // The index stays put after a join, since the grown mark may reach the next one too.
        // Adding 15 to 35 between 10 to 20 and 30 to 40 first gives 10 to 35, then 10 to 40. Marks
        // 10 to 19 and 20 to 29 do not overlap and stay two.
        if (marks[i + 1].lStart <= marks[i].lEnd) {
            marks[i].lEnd = std::max(marks[i].lEnd, marks[i + 1].lEnd);
            marks.erase(marks.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        } else {
            ++i;
        }
    }
    marks.shrink_to_fit();
    WinInvalidateWindow(hwnd, FALSE);
    return TRUE;
}

// Replaces the whole list; a null pointer or a count of 0 just clears it. The marks are taken as
// given, neither sorted nor joined, while AddMark finds its place by the start offsets, so callers
// that mix the two should pass them in order.
MRESULT SetMarks(HWND hwnd, const HDMARKS *pmarks)
{
    std::vector<HDMARK> &marks = HdGet(hwnd)->marks;
    marks.clear();
    marks.shrink_to_fit();
    if (pmarks && pmarks->cMarks > 0 && pmarks->pamark) {
        try {
            marks.assign(pmarks->pamark, pmarks->pamark + pmarks->cMarks);
        } catch (const std::bad_alloc &) {
            return FALSE;
        }
    }
    WinInvalidateWindow(hwnd, FALSE);
    return TRUE;
}

// The result is the full count even when fewer were copied, so a caller can ask with a null
// pointer first and then come back with enough room.
MRESULT QueryMarks(const HdState &st, HDMARK *pamark, size_t cCapacity)
{
    if (pamark)
        std::copy_n(st.marks.begin(), std::min(cCapacity, st.marks.size()), pamark);
    return static_cast<MRESULT>(st.marks.size());
}

// The dump area from the window's size, the border and the scroll bars; the bars go
// beside it.
void Layout(HWND hwnd)
{
    HdState &st = *HdGet(hwnd);
    const uint32_t fl = CtlStyle(hwnd);
    // The order matters: the area gives the columns, the columns give the line length, and the
    // cursor and both scroll steps below divide by or multiply with that length.
    CtlInnerArea(hwnd, (fl & HDS_BORDER) != 0, (fl & HDS_VSCROLL) != 0, (fl & HDS_HSCROLL) != 0, &st.rcDump);
    HdRecomputeLine(hwnd);
    HdPlaceCursor(hwnd);
    // Only the control's own bars are placed; a frame's bars put in its words are the
    // frame's to place.
    CtlPlaceBars(hwnd, HdBar(hwnd, true), HdBar(hwnd, false), st.rcDump);
    // A new size brings the view back to column 0. Painting is held off here and in the vertical
    // step, as one repaint at the end covers both.
    HdScrollH(hwnd, 0, HSF_ABSOLUTE | HSF_NOREPAINT);
    // The view keeps its place: the line that holds the first byte shown stays on top,
    // whatever the new line length.
    if (st.cbLine && st.HasBlock())
        HdScrollV(hwnd, st.LineOf(st.lTop), HSF_ABSOLUTE | HSF_NOREPAINT);
    st.fs &= static_cast<uint16_t>(~HF_FRAMEDRAWN);
    HdRepaint(hwnd, true);
}

// A scroll bar's colours come from the control's: each keeps its character byte and
// takes the attribute of the border (first cell) or the disabled border (second).
MRESULT QueryColors(HWND hwnd, MPARAM mp1, MPARAM mp2)
{
    // Only a query that the helper recognises as a scroll bar's is answered here; the rest go to
    // the default procedure.
    if (!CtlAnswerBarColors(mp1, mp2, CtlColor(hwnd, QWS_HDCOLORS, HCC_BORDER),
                            CtlColor(hwnd, QWS_HDCOLORS, HCC_DISABLED)))
        return WinDefWindowProc(hwnd, WM_QUERYCOLORS, mp1, mp2);
    return TRUE;
}

constexpr CtlDefaultColor kDefaultColors[HCC_COUNT] = {{14}, {15}, {16}, {14}, {20}, {17}};

MRESULT SetColors(HWND hwnd, MPARAM mp1, MPARAM mp2)
{
    if (!CtlLoadColors(hwnd, mp1, mp2, CSC_HEXDUMP, QWS_HDCOLORS, kDefaultColors))
        return FALSE;
    HdGet(hwnd)->fs &= static_cast<uint16_t>(~HF_FRAMEDRAWN);
    // Only when no colour table came with the message are the bars told to load their colours too.
    if (!PVOIDFROMMP<const uint16_t>(mp2)) {
        for (bool fVert : {true, false})
            if (HWND hwndBar = HdBar(hwnd, fVert))
                WinSendMsg(hwndBar, WM_SETCOLORS, MPFROM2SHORT(SHORT1FROMMP(mp1), CSC_SCROLLBAR), 0);
    }
    // Create passes FALSE here, so the first load of the colours asks for no paint.
    if (SHORT1FROMMP(mp1))
        WinInvalidateWindow(hwnd, FALSE);
    return TRUE;
}

// WM_VSCROLL and WM_HSCROLL from the bars. The vertical position is 32 bits: its high
// word rides in mp1's.
MRESULT Scroll(HWND hwnd, bool fVert, MPARAM mp1, MPARAM mp2)
{
    HdState &st = *HdGet(hwnd);
    const uint32_t fl = CtlStyle(hwnd);
    const uint16_t usCmd = SHORT2FROMMP(mp2);
    const bool fTrack = (fl & (fVert ? HDS_VTRACK : HDS_HTRACK)) != 0;
    // A horizontal page is four columns at most, fewer in a narrower area; a vertical one is the
    // rows shown. Neither drops below 1, so a page step always asks for some movement.
    const int cPage = fVert ? std::max(st.Rows(), 1) : std::max(1, std::min(st.Columns(), 4));
    auto step = [&](int64_t n, uint16_t fs) {
        return fVert ? HdScrollV(hwnd, n, fs) : HdScrollH(hwnd, static_cast<int>(n), fs);
    };
    auto position = [&]() -> int64_t {
        if (!fVert)
            return static_cast<int16_t>(SHORT1FROMMP(mp2));
        // A low word of 0 in mp2 with a high word of 1 in mp1 is position 65536.
        const auto lPos = static_cast<int32_t>(static_cast<uint32_t>(SHORT1FROMMP(mp2)) |
                                               (static_cast<uint32_t>(SHORT2FROMMP(mp1)) << 16));
        // The largest top line must be worked out as in HdUpdateBars, which set the scale, or the
        // slider would land on another line than the one it stands for.
        return st.vertScale.FromBar(lPos, std::max<int64_t>(st.Lines() - st.Rows(), 0));
    };
    switch (usCmd) {
    case SB_LINEUP:
        step(1, HSF_BACKWARD);
        break;
    case SB_LINEDOWN:
        step(1, HSF_FORWARD);
        break;
    case SB_PAGEUP:
        step(cPage, HSF_BACKWARD);
        break;
    case SB_PAGEDOWN:
        step(cPage, HSF_FORWARD);
        break;
    case SB_SLIDERTRACK:
        // With the track style the dump follows the slider while it moves; without it the dump
        // jumps once, when the slider is let go.
        if (fTrack)
            step(position(), HSF_ABSOLUTE);
        break;
    case SB_SLIDERPOSITION:
        if (!fTrack)
            step(position(), HSF_ABSOLUTE);
        // The scroll may have asked the owner for blocks and notified it, so the window has to be
        // checked before it takes the focus back from the bar.
        if (WinIsWindow(hwnd))
            WinSetFocus(hwnd);
        break;
    case SB_ENDSCROLL:
        WinSetFocus(hwnd);
        break;
    }
    return 0;
}

void SetTitle(HWND hwnd, const char *pszText)
{
    HdState &st = *HdGet(hwnd);
    try {
        // If the copy runs out of memory, the old title stays and so do the flags that describe
        // it.
        st.title = pszText ? pszText : "";
    } catch (const std::bad_alloc &) {
        WinInvalidateWindow(hwnd, FALSE);
        return;
    }
    // Both bits are cleared in one step: the frame has to be painted with the new title, and the
    // mnemonic bit is set again only if that title has a "~".
    st.fs = static_cast<uint16_t>((st.fs & ~(HF_MNEMONIC | HF_FRAMEDRAWN)) |
                                  (st.title.find('~') != std::string::npos ? HF_MNEMONIC : 0));
    WinInvalidateWindow(hwnd, FALSE);
}

MRESULT Create(HWND hwnd, MPARAM mp2)
{
    // A nonzero result from WM_CREATE stops the creation, here and when the bars cannot be made.
    auto *pst = new (std::nothrow) HdState;
    if (!pst)
        return 1;
    // The pointer has to be in place before WM_SETCOLORS is sent below, because the window
    // procedure hands every message but WM_CREATE to the default procedure while there is no
    // state.
    WinSetWindowPtr(hwnd, QWP_HDSTATE, pst);
    const uint32_t fl = CtlStyle(hwnd);
    WinSendMsg(hwnd, WM_SETCOLORS, MPFROM2SHORT(FALSE, CSC_HEXDUMP), 0);
    if (!CtlCreateBars(hwnd, fl & HDS_VSCROLL, fl & HDS_HSCROLL, QWP_HDVSCROLL, QWP_HDHSCROLL))
        return 1;
    const auto *pcs = PVOIDFROMMP<const CREATESTRUCT>(mp2);
    SetTitle(hwnd, pcs ? pcs->pszText : nullptr);
    pst->lCursor = 0;
    pst->lSelStart = pst->lSelEnd = -1;
    // With this style the selection shows from the start, without waiting for WM_SETSELECTION.
    if (fl & HDS_ALWAYSSEL)
        pst->fs |= HF_SHOWSEL;
    return 0;
}

void Destroy(HWND hwnd, HdState *pst)
{
    // Set first, so that a paint during the teardown asks the owner for no new blocks.
    pst->fs |= HF_BUSY;
    WinStopTimer(hwnd, TID_AUTOREPEAT);
    pst->marks.clear();
    // With the words cleared, HdBar reports no bars to whatever runs from here on.
    WinSetWindowPtr(hwnd, QWP_HDVSCROLL, nullptr);
    WinSetWindowPtr(hwnd, QWP_HDHSCROLL, nullptr);
    // The blocks go back while the state that lists them still exists, and before the owner hears
    // that the data is no longer needed.
    HdFreeBlocks(hwnd);
    HdNotifyOwner(hwnd, HDN_FREEDATA, nullptr);
    // Cleared before the delete, so that later messages find no state and take the default path
    // instead of reaching freed memory.
    WinSetWindowPtr(hwnd, QWP_HDSTATE, nullptr);
    delete pst;
}

}  // namespace

// Null until Create has stored the state and again after Destroy. The other Hd functions here use
// the result unchecked, so they may run only in between, and after a call that may reach the owner
// only once WinIsWindow has said yes.
HdState *HdGet(HWND hwnd) { return static_cast<HdState *>(WinQueryWindowPtr(hwnd, QWP_HDSTATE)); }

HWND HdBar(HWND hwnd, bool fVert)
{
    HWND hwndBar = static_cast<HWND>(WinQueryWindowPtr(hwnd, fVert ? QWP_HDVSCROLL : QWP_HDHSCROLL));
    // A bar may have been destroyed on its own while its handle is still in the window word, hence
    // the check.
    return hwndBar && WinIsWindow(hwndBar) ? hwndBar : nullptr;
}

// Both ends count as inside, and the first match in list order wins. The pointer leads into the
// marks vector and holds only until the list changes.
const HDMARK *HdState::MarkAt(int64_t lOff) const
{
    for (const HDMARK &m : marks)
        if (m.lStart <= lOff && lOff <= m.lEnd)
            return &m;
    return nullptr;
}

// Worked out afresh from the style and the range's end at each call, so a larger lMax can widen
// the address column; cbLine then needs HdRecomputeLine to agree with it.
HdColumns HdColumnsOf(HWND hwnd) { return HdColumns::For(CtlStyle(hwnd), HdGet(hwnd)->lMax); }

void HdRecomputeLine(HWND hwnd)
{
    HdState &st = *HdGet(hwnd);
    // Becomes 0 when both the hex and the character column are switched off; code that divides by
    // cbLine tests for that first.
    st.cbLine = static_cast<uint16_t>(HdColumnsOf(hwnd).BytesPerLine(st.Columns()));
}

void HdFollowView(HWND hwnd)
{
    HdState &st = *HdGet(hwnd);
    if (!(CtlStyle(hwnd) & HDS_BROWSE) || !st.cbLine || st.lMin >= st.lMax || st.InView(st.lCursor))
        return;
    const int64_t iByte = (st.lCursor - st.lMin) % st.cbLine;
    // A cursor above the view goes to the first row, one below it to the last. With 16 bytes a
    // line, ten rows and the top at 0x100, a cursor at 0x005 moves to 0x105 and one at 0x205 to
    // 0x195.
    const int64_t iRow = st.lCursor < st.lTop ? 0 : std::max(st.Rows() - 1, 0);
    HdSetCursor(hwnd, st.LineStart(st.LineOf(st.lTop) + iRow) + iByte);
}

void HdUpdateBars(HWND hwnd)
{
    HdState &st = *HdGet(hwnd);
    const uint32_t fl = CtlStyle(hwnd);
    if (HWND hwndBar = HdBar(hwnd, true)) {
        // The bar ends where the last page fills the area: 1000 bytes at 16 a line are 63 lines,
        // so with 20 rows the largest position is 43.
        const int64_t cMaxLine = std::max<int64_t>(st.Lines() - st.Rows(), 0);
        // Kept in the state because Scroll needs the same scale to turn a bar position back into a
        // line.
        st.vertScale = CtlBarScale::For(cMaxLine);
        WinSendMsg(hwndBar, SBM_SETRANGE32, 0, static_cast<MPARAM>(st.vertScale.BarMax(cMaxLine)));
        WinSendMsg(hwndBar, SBM_SETPOS32, static_cast<MPARAM>(st.vertScale.ToBar(st.LineOf(st.lTop), cMaxLine)), 0);
        if (fl & HDS_VTHUMB) {
            // Both amounts shrink alike until the total fits the bar's 32 bits.
            int64_t cVisible = st.cbPainted, cTotal = st.lMax - st.lMin;
            while (cTotal > INT32_MAX) {
                // Rounding up keeps a small visible part from vanishing. A total of 6,000,000,000
                // is halved twice to 1,500,000,000, and 320 visible bytes become 80 along with it.
                cVisible = (cVisible + 1) / 2;
                cTotal /= 2;
            }
            WinSendMsg(hwndBar, SBM_SETTHUMBSIZE32, static_cast<MPARAM>(cVisible), static_cast<MPARAM>(cTotal));
        }
    }
    if (HWND hwndBar = HdBar(hwnd, false)) {
        WinSendMsg(hwndBar, SBM_SETSCROLLBAR, static_cast<uint16_t>(st.xScroll),
                   MPFROM2SHORT(0, static_cast<uint16_t>(st.Columns())));
        if (fl & HDS_HTHUMB) {
            const int cx = st.Columns();
            // What is left of the widest painted line to the right of the scroll position, at most
            // the area's width. With a widest line of 75 and 40 columns, a scroll of 10 shows 40
            // and a scroll of 50 shows 25.
            const int cVisible = st.cxMax == 0 ? cx : st.xScroll > st.cxMax ? 0 : std::min(st.cxMax - st.xScroll, cx);
            WinSendMsg(hwndBar, SBM_SETTHUMBSIZE,
                       MPFROM2SHORT(static_cast<uint16_t>(cVisible), static_cast<uint16_t>(st.cxMax)), 0);
        }
    }
}

void HdRepaint(HWND hwnd, bool fBars)
{
    WinInvalidateWindow(hwnd, FALSE);
    if (fBars && WinIsWindow(hwnd))
        HdUpdateBars(hwnd);
}

bool HdScrollV(HWND hwnd, int64_t n, uint16_t fs)
{
    HdState &st = *HdGet(hwnd);
    if (!st.HasBlock() || !st.cbLine)
        return false;
    const int64_t cLines = st.Lines();
    const int64_t iNow = st.LineOf(st.lTop);
    int64_t iLine = iNow;
    if (fs & HSF_ABSOLUTE)
        iLine = n;
    else if (fs & HSF_FORWARD)
        iLine = iNow + std::min(n, std::max<int64_t>(cLines - 1 - iNow, 0));
    else if (fs & HSF_BACKWARD)
        iLine = iNow - std::min(n, iNow);
    iLine = std::clamp<int64_t>(iLine, 0, std::max<int64_t>(cLines - 1, 0));
    int64_t lTop = st.Clamp(st.LineStart(iLine));
    const int64_t lTopBefore = st.lTop, lMinBefore = st.lMin, lMaxBefore = st.lMax;
    if (lTop == st.lTop)
        return false;
    // The bytes are fetched before the top moves, so a refusal with an unchanged range leaves the
    // view where it was.
    const bool fGot = HdEnsure(hwnd, lTop, st.Page());
    if (!WinIsWindow(hwnd))
        return false;
    // The request may have changed the range or the top, so the state is read again and compared
    // with the values saved before it.
    HdState &st2 = *HdGet(hwnd);
    // A range that changed under the request puts the top where the new blocks begin
    // (the last page of a range that shrank); one that went away leaves nothing to show.
    if (st2.lMin != lMinBefore || st2.lMax != lMaxBefore)
        lTop = st2.HasBlock() ? st2.lTop : st2.lMin;
    else if (!fGot)
        return false;
    st2.lTop = lTop;
    // The changed range may have brought the top back to where it began; that does not count as a
    // scroll.
    if (lTop == lTopBefore && fGot)
        return false;
    // Done before the repaint so that the new page is painted with the cursor already in it.
    // Moving the cursor notifies the owner, hence the next check.
    HdFollowView(hwnd);
    if (!WinIsWindow(hwnd))
        return false;
    if (!(fs & HSF_NOREPAINT))
        HdRepaint(hwnd, true);
    if (!(fs & HSF_NONOTIFY))
        CtlNotify(hwnd, HDN_SCROLL);
    if (!(fs & HSF_NOCURSOR) && WinIsWindow(hwnd))
        HdPlaceCursor(hwnd);
    // True means that the top moved, not that the window still exists after the notification.
    return true;
}

bool HdScrollH(HWND hwnd, int n, uint16_t fs)
{
    HdState &st = *HdGet(hwnd);
    int x = st.xScroll;
    if (fs & HSF_ABSOLUTE)
        x = n;
    else if (fs & HSF_FORWARD)
        x = st.xScroll + n;
    else if (fs & HSF_BACKWARD)
        x = std::max(st.xScroll - n, 0);
    const int cxFull = HdColumnsOf(hwnd).Width(st.cbLine);
    // The limit is the full width of a line, not the width less the columns shown: 75 for 16 bytes
    // with an eight-digit address.
    x = std::clamp(x, 0, std::max(cxFull, 0));
    if (x == st.xScroll)
        return false;
    st.xScroll = static_cast<int16_t>(x);
    if (!(fs & HSF_NONOTIFY))
        CtlNotify(hwnd, HDN_HSCROLL);
    // The owner has just been notified and may have destroyed the window; the scroll did happen,
    // so the answer is still true.
    if (!WinIsWindow(hwnd))
        return true;
    if (!(fs & HSF_NOREPAINT))
        HdRepaint(hwnd, true);
    if (!(fs & HSF_NOCURSOR))
        HdPlaceCursor(hwnd);
    return true;
}

void HdPlaceCursor(HWND hwnd)
{
    const HdState &st = *HdGet(hwnd);
    // Only the window with the focus may place the cursor, and a line length of 0 would make the
    // divisions below fail.
    if (WinQueryFocus() != hwnd || !st.cbLine)
        return;
    const HdColumns cols = HdColumnsOf(hwnd);
    const int64_t iRow = st.LineOf(st.lCursor) - st.LineOf(st.lTop);
    // The cursor may be any number of lines away from the view. Clamping before the cast keeps a
    // distant row from wrapping round to one that is shown.
    const auto y = static_cast<int16_t>(std::clamp<int64_t>(st.rcDump.yTop + iRow, -32768, 32767));
    const int iByte = static_cast<int>((st.lCursor - st.lMin) % st.cbLine);
    const int x0 = st.rcDump.xLeft - st.xScroll;
    int x;
    if ((st.fs & HF_CHARCOL) || !cols.fHex)
        x = x0 + cols.CharStart(st.cbLine) + iByte;
    else
        x = x0 + cols.HexStart() + 1 + 3 * iByte + ((st.fs & HF_LOWNIBBLE) ? 1 : 0);
    CURSORINFO ci;
    // When the cursor already belongs to this window it is made anew at the new place instead of
    // being shown a first time.
    if (WinQueryCursorInfo(&ci) == hwnd)
        CtlRecreateCursor(hwnd, static_cast<int16_t>(x), y, SV_CURSORUNDERLINE, &st.rcDump);
    else
        CtlShowCursor(hwnd, static_cast<int16_t>(x), y, SV_CURSORUNDERLINE, &st.rcDump);
}

void HdShowCursor(HWND hwnd, bool fRepaint)
{
    HdState &st = *HdGet(hwnd);
    if (!st.cbLine)
        return;
    if (st.xScroll != 0) {
        const HdColumns cols = HdColumnsOf(hwnd);
        const int iByte = static_cast<int>((st.lCursor - st.lMin) % st.cbLine);
        const int x = st.rcDump.xLeft - st.xScroll +
                      (((st.fs & HF_CHARCOL) || !cols.fHex) ? cols.CharStart(st.cbLine) + iByte
                                                            : cols.HexStart() + 1 + 3 * iByte);
        // A cursor out of sight to either side sends the view back to column 0, not just far
        // enough to show it.
        if (x < st.rcDump.xLeft || x > st.rcDump.xRight)
            HdScrollH(hwnd, 0, HSF_ABSOLUTE);
    }
    const int64_t iCursorLine = st.LineOf(st.lCursor);
    const int64_t iTopLine = st.LineOf(st.lTop);
    const int cRows = std::max(st.Rows(), 1);
    if (st.lCursor < st.lTop)
        HdScrollV(hwnd, iTopLine - iCursorLine, HSF_BACKWARD);
    else if (iCursorLine >= iTopLine + cRows)
        HdScrollV(hwnd, iCursorLine - cRows + 1, HSF_ABSOLUTE);
    else if (fRepaint)
        HdRepaint(hwnd, true);
}

void HdSetCursor(HWND hwnd, int64_t lOff)
{
    HdState &st = *HdGet(hwnd);
    // An offset of -1 stands for the present cursor, which is still clamped, so the call also
    // pulls it back into a range that has shrunk.
    const int64_t lNew = st.Clamp(lOff == -1 ? st.lCursor : lOff);
    const bool fMoved = lNew != st.lCursor;
    st.lCursor = lNew;
    HdPlaceCursor(hwnd);
    // Comes last because the owner may destroy the window in answer; callers check WinIsWindow
    // before they go on. The view is not scrolled here, that is left to HdShowCursor.
    if (fMoved)
        CtlNotify(hwnd, HDN_CURSORMOVE);
}

bool HdSetSel(HWND hwnd, int64_t lStart, int64_t lEnd)
{
    HdState &st = *HdGet(hwnd);
    int64_t lSelStart = -1, lSelEnd = -1;
    // Only -1 for both ends clears the selection; a single -1 stands for the cursor's offset.
    const bool fClear = lStart == -1 && lEnd == -1;
    if (!fClear) {
        lStart = st.Clamp(lStart == -1 ? st.lCursor : lStart);
        lEnd = st.Clamp(lEnd == -1 ? st.lCursor : lEnd);
        lSelStart = std::min(lStart, lEnd);
        lSelEnd = std::max(lStart, lEnd);
    }
    // Compared before the new ends are stored. They are stored before either notification, so an
    // owner that queries the selection from there gets the new one.
    const bool fChanged = lSelStart != st.lSelStart || lSelEnd != st.lSelEnd;
    st.lSelStart = lSelStart;
    st.lSelEnd = lSelEnd;
    // The cursor goes to the end as the caller gave it, not to the larger offset: from 30 to 10
    // selects 10 to 30 and leaves the cursor at 10.
    if (!fClear)
        HdSetCursor(hwnd, lEnd);
    if (fChanged && WinIsWindow(hwnd))
        CtlNotify(hwnd, HDN_SELCHANGE);
    return fChanged;
}

MRESULT WinHexDumpWndProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    // Handled before the state is looked up, since this message is what creates it.
    if (msg == WM_CREATE)
        return Create(hwnd, mp2);
    HdState *pst = HdGet(hwnd);
    if (!pst)
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    HdState &st = *pst;
    if (const auto mr =
            CtlTitleMessage(hwnd, msg, mp1, st.title.c_str(), static_cast<uint16_t>(st.title.size()), SetTitle))
        return *mr;
    switch (msg) {
    case WM_DESTROY:
        Destroy(hwnd, pst);
        return 0;
    case WM_ENABLE:
        st.fs &= static_cast<uint16_t>(~HF_FRAMEDRAWN);
        for (bool fVert : {true, false})
            if (HWND hwndBar = HdBar(hwnd, fVert))
                WinEnableWindow(hwndBar, SHORT1FROMMP(mp1));
        WinInvalidateWindow(hwnd, FALSE);
        return TRUE;
    case WM_SIZE:
        Layout(hwnd);
        return 0;
    case WM_HITTEST:
        // A disabled control lets the mouse through to what lies behind it.
        return WinIsWindowEnabled(hwnd) ? HT_NORMAL : HT_TRANSPARENT;
    case WM_SETFOCUS:
        HdFocus(hwnd, SHORT1FROMMP(mp2) != 0);
        return TRUE;
    case WM_SETSELECTION:
        // The always-selected style overrides a request to hide the selection.
        st.fs = static_cast<uint16_t>((st.fs & ~HF_SHOWSEL) |
                                      ((SHORT1FROMMP(mp1) || (CtlStyle(hwnd) & HDS_ALWAYSSEL)) ? HF_SHOWSEL : 0));
        WinInvalidateWindow(hwnd, FALSE);
        return TRUE;
    case WM_SETCOLORS:
        return SetColors(hwnd, mp1, mp2);
    case WM_QUERYCOLORS:
        return QueryColors(hwnd, mp1, mp2);
    case WM_PAINT:
        HdPaint(hwnd, PVOIDFROMMP<PS>(mp1));
        if (WinIsWindow(hwnd))
            WinInvalidateRect(hwnd, nullptr, FALSE);
        return TRUE;
    case WM_VSCROLL:
    case WM_HSCROLL:
        return Scroll(hwnd, msg == WM_VSCROLL, mp1, mp2);
    case WM_TIMER:
        if (SHORT1FROMMP(mp1) == TID_AUTOREPEAT)
            return HdTimer(hwnd);
        break;
    case WM_QUERYDLGCODE:
        return DLGC_HEXDUMP;
    case WM_MOUSEMOVE:
        return HdMouseMove(hwnd, PointFromMP(mp1));
    case WM_BUTTON1DOWN:
        return HdButtonDown(hwnd, PointFromMP(mp1));
    case WM_BUTTON1UP:
        return HdButtonUp(hwnd);
    case WM_BUTTON1DBLCLK:
        return HdDoubleClick(hwnd, PointFromMP(mp1));
    case WM_CHAR:
        return HdChar(hwnd, mp1, mp2);

    case HDM_REFRESH:
        return Refresh(hwnd);
    case HDM_RELOAD:
        HdReload(hwnd);
        return TRUE;
    case HDM_SETCURSOR:
        // Moving the cursor and bringing it into view are separate steps, and the move may notify
        // the owner, so the window is checked between them.
        HdSetCursor(hwnd, OffsetFromMp(mp1));
        if (WinIsWindow(hwnd))
            HdShowCursor(hwnd, true);
        return TRUE;
    case HDM_QUERYCURSOR:
        return ResultFromOffset(st.lCursor);
    case HDM_SETSEL:
        HdSetSel(hwnd, OffsetFromMp(mp1), OffsetFromMp(mp2));
        // HdSetSel only records and notifies, so the new colours need this repaint; the view does
        // not scroll to the selection.
        if (WinIsWindow(hwnd))
            WinInvalidateWindow(hwnd, FALSE);
        return TRUE;
    case HDM_QUERYSEL:
        // A nonzero mp1 picks the last selected byte, 0 the first; both are -1 when nothing is
        // selected.
        return ResultFromOffset(mp1 ? st.lSelEnd : st.lSelStart);
    case HDM_SETUSERDATA:
        st.lUser = mp1;
        return static_cast<MRESULT>(mp1);
    case HDM_QUERYUSERDATA:
        return static_cast<MRESULT>(st.lUser);
    case HDM_QUERYCOLUMN: {
        const auto *pptl = PVOIDFROMMP<const POINTL>(mp1);
        return pptl ? MRESULT{HdQueryColumn(hwnd, *pptl)} : MRESULT{HDC_NONE};
    }
    case HDM_SETMARKS:
        return SetMarks(hwnd, PVOIDFROMMP<const HDMARKS>(mp1));
    case HDM_QUERYMARKS:
        return QueryMarks(st, PVOIDFROMMP<HDMARK>(mp1), static_cast<size_t>(mp2));
    case HDM_ADDMARK:
        return AddMark(hwnd, OffsetFromMp(mp1), OffsetFromMp(mp2));
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

void WinProvideHexDumpClass() { WinProvideToolkitClass("#HEXD", WinHexDumpWndProc, kHexDumpWindowData); }
