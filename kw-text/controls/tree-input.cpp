// The tree's keys, mouse, drag timer and focus.
#include <algorithm>
#include <utility>

#include "kw-text/controls/control-util.h"
#include "kw-text/controls/tree-internal.h"
#include "kw-text/core/input/input.h"
#include "kw-text/core/painting/painting.h"
#include "kw-text/core/queue/queue.h"
#include "kw-text/support/chartab.h"

namespace {

// Turns the tree's keys, mouse messages and timer ticks into cursor moves, selection, scrolling
// and expansion. A key runs from TrChar through Move to TableKey, and Move compares the view
// before and after to decide on repaint and selection. A drag begins in TrButtonDown with the
// capture and a timer; TrMouseMove and TrTimer then both feed DragTo until TrButtonUp ends it.
// They share the drag bits in fs and iDragLast. Calls that notify or scroll may end the window, so
// WinIsWindow is often asked before the state is used again.
int32_t ItemAtRank(const TrState &st, int64_t lRank)
{
    return st.store.AtRank(
        static_cast<int32_t>(std::clamp<int64_t>(lRank, 0, std::max(st.store.VisibleCount() - 1, 0))));
}

// The shown item on a row of the text area, or -1 below the last one.
int32_t ItemAtRow(const TrState &st, int row) { return st.store.AtRank(st.TopRank() + row); }

// The cursor's row in the view, held inside it.
int CursorRow(const TrState &st)
{
    // A hidden cursor item counts as standing on the top row. With top rank 10 and 8 rows, a
    // cursor of rank 14 gives row 4, and one of rank 30 gives 20, held to 7.
    const int32_t iRank = st.store.IsVisible(st.iCursor) ? st.store.RankOf(st.iCursor) : st.TopRank();
    return static_cast<int>(std::clamp<int64_t>(int64_t{iRank} - st.TopRank(), 0, std::max(st.Rows() - 1, 0)));
}

// Takes the -1 that PrevVisible and NextVisible return at the ends of the outline, so Up on the
// first shown item leaves the cursor where it is.
void CursorTo(HWND hwnd, int32_t i)
{
    if (i < 0)
        return;
    TrSetCursor(hwnd, i);
    TrShowItem(hwnd, i);
}

// The bottom row's item: the last of the page, or the last shown one.
int32_t BottomItem(const TrState &st) { return ItemAtRank(st, int64_t{st.TopRank()} + std::max(st.Rows(), 1) - 1); }

// One of the ten keys of the table; FALSE for any other key.
bool TableKey(HWND hwnd, uint16_t vk, bool fCtrl)
{
    TrState &st = *TrGet(hwnd);
    const int cRows = std::max(st.Rows(), 1);
    switch (vk) {
    case VK_UP:
        if (fCtrl)
            TrScrollRows(hwnd, -1);
        else if (st.store.IsVisible(st.iCursor))
            CursorTo(hwnd, st.store.PrevVisible(st.iCursor));
        else
            CursorTo(hwnd, st.iTop);
        return true;
    case VK_DOWN:
        if (fCtrl)
            TrScrollRows(hwnd, 1);
        else if (st.store.IsVisible(st.iCursor))
            CursorTo(hwnd, st.store.NextVisible(st.iCursor));
        else
            CursorTo(hwnd, st.iTop);
        return true;
    case VK_PAGEUP:
    case VK_PAGEDOWN: {
        const bool fUp = vk == VK_PAGEUP;
        if (fCtrl) {
            // For the end the last item's index is enough: TrSetTop goes no further than the last
            // page allows.
            TrSetTop(hwnd, fUp ? 0 : st.Count() - 1);
            if (fUp && WinIsWindow(hwnd))
                TrSetHScroll(hwnd, 0);
            return true;
        }
        if (st.store.VisibleCount() == 0)
            return true;
        // The row is taken before scrolling so that the cursor keeps its place on the screen. With
        // 10 rows, top rank 20 and cursor rank 23, the row is 3; Page Down moves the top to 30 and
        // the cursor to rank 33. If the scroll stops early at 25, the cursor gets rank 28.
        const int iRow = CursorRow(st);
        const int32_t iTopRank = st.TopRank();
        if (fUp ? iTopRank == 0 : iTopRank >= st.MaxTopRank()) {
            // The view is at its end: the cursor goes to the first or last row.
            TrSetCursor(hwnd, fUp ? st.iTop : BottomItem(st));
            return true;
        }
        TrScrollRows(hwnd, fUp ? -cRows : cRows);
        if (WinIsWindow(hwnd))
            TrSetCursor(hwnd, ItemAtRank(st, int64_t{st.TopRank()} + iRow));
        return true;
    }
    case VK_LEFT:
    case VK_RIGHT:
        // One column per key, four with Ctrl. Nothing is bounded here: at column 0, Left asks for
        // -1.
        TrSetHScroll(hwnd, st.cxScroll + (vk == VK_LEFT ? -1 : 1) * (fCtrl ? 4 : 1));
        return true;
    case VK_HOME:
        if (fCtrl)
            TrSetCursor(hwnd, st.iTop);
        else
            TrSetHScroll(hwnd, 0);
        return true;
    case VK_END:
        if (fCtrl)
            TrSetCursor(hwnd, BottomItem(st));
        else
            TrSetHScroll(hwnd, st.cxWidest);
        return true;
    case VK_PADPLUS:
    case VK_PADMINUS:
        if (fCtrl)
            TrExpandAll(hwnd, vk == VK_PADPLUS);
        else
            TrExpand(hwnd, st.iCursor, vk == VK_PADPLUS);
        return true;
    }
    return false;
}

// What Move compares to see whether a key had an effect. cVisible is needed for expanding and
// collapsing: closing the cursor item over three shown children may leave the other three values
// alone but lowers cVisible by 3.
struct ViewMark {
    int32_t iTop, iCursor;
    int cxScroll;
    int32_t cVisible;
    friend bool operator==(const ViewMark &, const ViewMark &) = default;
};
ViewMark MarkOf(const TrState &st) { return {st.iTop, st.iCursor, st.cxScroll, st.store.VisibleCount()}; }

// A table key, and after one that changed something the repaint and, in a
// single-selection tree, the selection of the cursor item.
bool Move(HWND hwnd, uint16_t vk, bool fCtrl)
{
    const ViewMark before = MarkOf(*TrGet(hwnd));
    if (!TableKey(hwnd, vk, fCtrl))
        return false;
    // The key still counts as handled when its notifications ended the window; false would let
    // TrChar go on to read the state.
    if (!WinIsWindow(hwnd))
        return true;
    const TrState &st = *TrGet(hwnd);
    if (MarkOf(st) == before)
        return true;
    TrRepaint(hwnd);
    if (!TrMultiple(hwnd) && st.store.Valid(st.iCursor))
        TrSelect(hwnd, st.iCursor, true);
    return true;
}

// The first shown item from the first on whose text begins with the character.
void FirstLetter(HWND hwnd, char ch)
{
    const TrState &st = *TrGet(hwnd);
    const char chUpper = UpperChar(ch);
    for (int32_t i = st.store.NextVisible(-1); i >= 0; i = st.store.NextVisible(i)) {
        const TreeStore::Item &item = st.store.At(i);
        // cchText is 0 for an item without text, so the first character is read only where there
        // is one. The search starts at the top of the outline each time, so the same letter finds
        // the same item again.
        if (!item.cchText || UpperChar(item.pszText[0]) != chUpper)
            continue;
        const int32_t iRank = st.store.RankOf(i);
        if (iRank < st.TopRank() || iRank >= st.TopRank() + std::max(st.Rows(), 1))
            TrSetTop(hwnd, i);
        if (!WinIsWindow(hwnd))
            return;
        TrSetCursor(hwnd, i);
        if (!TrMultiple(hwnd))
            TrSelect(hwnd, i, true);
        return;
    }
}

// Grey items send no TN_ENTER. usHow is 0 from the Enter key and 1 from a double click.
void Activate(HWND hwnd, int32_t i, uint16_t usHow)
{
    const TrState &st = *TrGet(hwnd);
    if (st.store.Valid(i) && !(st.store.At(i).fs & TIS_GREY))
        TrNotify(hwnd, TN_ENTER, i, usHow);
}

// The drag reached item i: it becomes the cursor item and takes the drag's state, and
// in a multiple-selection tree so does every shown item between the last one and it.
void DragTo(HWND hwnd, int32_t i)
{
    TrState &st = *TrGet(hwnd);
    // Pointer moves within one row end here, so the item is not selected again for each of them.
    if (i < 0 || i == st.iDragLast)
        return;
    TrSetCursor(hwnd, i);
    const bool fSelect = (st.fs & TF_DRAGSELECTS) != 0;
    if (!TrMultiple(hwnd) || !st.store.Valid(st.iDragLast)) {
        st.iDragLast = i;
        if (!TrMultiple(hwnd) || fSelect != ((st.store.At(i).fs & TIS_SELECTED) != 0))
            TrSelect(hwnd, i, fSelect || !TrMultiple(hwnd));
        return;
    }
    const int32_t iFrom = st.iDragLast;
    // Moved on before the loop, which may return early once the window is gone.
    st.iDragLast = i;
    const bool fDown = i > iFrom;
    // The walk starts after iFrom, which already has the drag's state, and includes i. From 4 to 9
    // with 6 hidden it visits 5, 7, 8 and 9. Dragging back gives the items passed the same state
    // again; it does not restore their earlier one.
    for (int32_t j = fDown ? st.store.NextVisible(iFrom) : st.store.PrevVisible(iFrom); j >= 0;
         j = fDown ? st.store.NextVisible(j) : st.store.PrevVisible(j)) {
        if (((st.store.At(j).fs & TIS_SELECTED) != 0) != fSelect)
            TrSelect(hwnd, j, fSelect);
        if (!WinIsWindow(hwnd) || j == i)
            return;
    }
}

}  // namespace

MRESULT TrChar(HWND hwnd, MPARAM mp1, MPARAM mp2)
{
    const uint16_t fs = KeyFlagsFromMp(mp1);
    if (fs & (KC_KEYUP | KC_ALT))
        return WinDefWindowProc(hwnd, WM_CHAR, mp1, mp2);
    const TrState &st = *TrGet(hwnd);
    uint16_t vk = (fs & KC_VIRTUALKEY) ? VirtualKeyFromMp(mp2) : 0;
    const char ch = static_cast<char>(CharFromMp(mp2) & 0xFF);
    // Terminals without a keypad mode send the keypad's + and - as the characters.
    if (!vk && (fs & KC_CHAR) && (ch == '+' || ch == '-'))
        vk = ch == '+' ? VK_PADPLUS : VK_PADMINUS;
    if (vk == VK_ENTER || vk == VK_NEWLINE) {
        if (st.store.Valid(st.iCursor)) {
            // Copied because TrSelect may run other code that moves the cursor; the item activated
            // is the one that was selected.
            const int32_t i = st.iCursor;
            TrSelect(hwnd, i, true);
            if (WinIsWindow(hwnd))
                Activate(hwnd, i, 0);
        }
        return TRUE;
    }
    if (vk == VK_SPACE || ((fs & KC_CHAR) && ch == ' ' && !vk)) {
        // Space toggles the item in a multiple-selection tree; in a single-selection tree it can
        // only select.
        if (st.store.Valid(st.iCursor))
            TrSelect(hwnd, st.iCursor, !TrMultiple(hwnd) || !(st.store.At(st.iCursor).fs & TIS_SELECTED));
        return TRUE;
    }
    // A key held while the tree was busy moves as often as it came; the keys that go
    // to an end go there once.
    const unsigned cTimes = KeyTimesFromMp(mp1);
    const bool fCtrl = (fs & KC_CTRL) != 0;
    if (Move(hwnd, vk, fCtrl)) {
        const bool fRepeats = vk == VK_UP || vk == VK_DOWN || vk == VK_LEFT || vk == VK_RIGHT ||
                              (!fCtrl && (vk == VK_PAGEUP || vk == VK_PAGEDOWN));
        // Starts at 1 because the first move is already done: a count of 3 gives three moves in
        // all.
        for (unsigned k = 1; k < cTimes && fRepeats && WinIsWindow(hwnd); ++k)
            Move(hwnd, vk, fCtrl);
        return TRUE;
    }
    if ((fs & KC_CHAR) && !fCtrl && ch && !vk) {
        FirstLetter(hwnd, ch);
        return TRUE;
    }
    return WinDefWindowProc(hwnd, WM_CHAR, mp1, mp2);
}

MRESULT TrButtonDown(HWND hwnd, POINTL ptl)
{
    TrState &st = *TrGet(hwnd);
    // A press outside the text area, or while a window holds the capture, is left to the default
    // procedure.
    if (!WinPtInRect(&st.rclText, &ptl) || WinQueryCapture())
        return WinDefWindowProc(hwnd, WM_BUTTON1DOWN, CtlPointMp(ptl.x, ptl.y), 0);
    const int32_t i = ItemAtRow(st, ptl.y - st.rclText.yTop);
    if (i >= 0 && WinSetCapture(hwnd)) {
        st.fs |= TF_PRESSED;
        TrSetCursor(hwnd, i);
        // The first item decides for the whole drag: pressing on a selected item in a
        // multiple-selection tree makes the drag deselect, any other press makes it select.
        const bool fDeselect = TrMultiple(hwnd) && (st.store.At(i).fs & TIS_SELECTED);
        st.fs = static_cast<uint16_t>(fDeselect ? st.fs & ~TF_DRAGSELECTS : st.fs | TF_DRAGSELECTS);
        st.iDragLast = i;
        TrSelect(hwnd, i, !fDeselect);
        if (!WinIsWindow(hwnd))
            return TRUE;
        // The first tick waits for the longer-term start rate; TrTimer restarts the timer with
        // SV_SCROLLRATE for the ticks after it.
        WinStartTimer(hwnd, TID_AUTOREPEAT, static_cast<uint16_t>(WinQuerySysValue(SV_FIRSTSCROLLRATE)));
    }
    WinSetFocus(hwnd);
    return TRUE;
}

MRESULT TrButtonDblClk(HWND hwnd, POINTL ptl)
{
    const TrState &st = *TrGet(hwnd);
    if (!WinPtInRect(&st.rclText, &ptl))
        return TRUE;
    const int32_t i = ItemAtRow(st, ptl.y - st.rclText.yTop);
    if (i < 0)
        return TRUE;
    TrSelect(hwnd, i, true);
    if (!WinIsWindow(hwnd))
        return TRUE;
    // Left of the text the double click toggles the expansion, on it or right of it the item is
    // activated. With xLeft 1, cxScroll 2 and a text offset of 6 the text starts at column 5, so
    // column 4 toggles and column 5 activates.
    if (ptl.x < st.rclText.xLeft - st.cxScroll + TrTextOffset(hwnd, i))
        TrExpand(hwnd, i, (st.store.At(i).fs & TIS_COLLAPSED) != 0);
    else
        Activate(hwnd, i, 1);
    return TRUE;
}

MRESULT TrMouseMove(HWND hwnd, POINTL ptl)
{
    if (!CtlSetPointer(hwnd) || WinQueryCapture() != hwnd)
        return TRUE;
    TrState &st = *TrGet(hwnd);
    const RECTL &a = st.rclText;
    // The old direction bits are dropped on each move, so TrTimer sees only where the pointer is
    // now. The rectangle's edges are inclusive: a pointer on yBottom is still inside.
    st.fs = static_cast<uint16_t>((st.fs & ~TF_DIRECTIONS) | (ptl.y < a.yTop ? TF_ABOVE : 0) |
                                  (ptl.y > a.yBottom ? TF_BELOW : 0) | (ptl.x < a.xLeft ? TF_LEFTOF : 0) |
                                  (ptl.x > a.xRight ? TF_RIGHTOF : 0));
    // Beyond the top or bottom the drag reaches the edge row only; scrolling further is the
    // timer's work.
    const int iRow = std::clamp(ptl.y - a.yTop, 0, std::max(st.Rows() - 1, 0));
    DragTo(hwnd, ItemAtRank(st, int64_t{st.TopRank()} + iRow));
    return TRUE;
}

MRESULT TrButtonUp(HWND hwnd)
{
    if (!CtlEndDrag(hwnd, TID_AUTOREPEAT))
        return FALSE;
    // TF_DRAGSELECTS may stay, since the next TrButtonDown that starts a drag sets or clears it.
    TrGet(hwnd)->fs &= static_cast<uint16_t>(~(TF_PRESSED | TF_DIRECTIONS));
    return TRUE;
}

MRESULT TrTimer(HWND hwnd)
{
    WinStartTimer(hwnd, TID_AUTOREPEAT, static_cast<uint16_t>(WinQuerySysValue(SV_SCROLLRATE)));
    const uint16_t fs = TrGet(hwnd)->fs;
    if (fs & (TF_ABOVE | TF_BELOW)) {
        TrScrollRows(hwnd, (fs & TF_ABOVE) ? -1 : 1);
        if (!WinIsWindow(hwnd))
            return TRUE;
        const TrState &st = *TrGet(hwnd);
        // After the scroll, the item that came in at the edge joins the drag, even though the
        // pointer did not move.
        DragTo(hwnd, ItemAtRank(st, int64_t{st.TopRank()} + ((fs & TF_ABOVE) ? 0 : std::max(st.Rows() - 1, 0))));
    }
    if (WinIsWindow(hwnd) && (fs & (TF_LEFTOF | TF_RIGHTOF)))
        TrSetHScroll(hwnd, TrGet(hwnd)->cxScroll + ((fs & TF_LEFTOF) ? -1 : 1));
    return TRUE;
}

void TrFocus(HWND hwnd, bool fGaining)
{
    if (fGaining)
        TrPlaceCursor(hwnd);
    else
        CtlLoseFocus(hwnd);
    // The notification comes last, and only if placing or giving up the cursor left the window
    // alive.
    if (WinIsWindow(hwnd))
        CtlNotify(hwnd, fGaining ? TN_SETFOCUS : TN_KILLFOCUS);
}
