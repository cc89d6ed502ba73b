// The list box class "#LBOX": creation with its scroll bars, layout, the items and the
// LM_* messages, selection, search, colours, the title and painting; keys and the
// mouse are in listbox-input.cpp.
#include "kw-text/controls/listbox.h"
#include "kw-text/core/dialogs/dialogs.h"
#include "kw-text/core/painting/painting.h"
#include "kw-text/core/queue/queue.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string_view>

#include "kw-text/controls/control-util.h"
#include "kw-text/controls/framed-control.h"
#include "kw-text/controls/listbox-internal.h"
#include "kw-text/controls/scrollbar.h"
#include "kw-text/core/windows/wnd.h"
#include "kw-text/support/chartab.h"

namespace {

// Keeps the items, scroll position, selection, colours and title of a list box and answers its
// messages. WinListBoxWndProc finds the state through the first window word and passes each
// message to a helper, which changes the state, invalidates the window and brings the scroll bars
// up to date; drawing itself waits for WM_PAINT. Create must store the state before other messages
// can use it, and WM_DESTROY takes it away again. Positions are clamped in SetTopIndex, SetHScroll
// and LbSetCursor, so callers may hand them values out of range.
enum : int16_t { QWP_LBSTATE = 0 };
// The bytes taken by the state pointer; the colour cells follow at offset 8, the offset that
// SetColors uses.
constexpr uint16_t kListBoxWindowData = 8;

// Items are counted in 32 bits; the limit keeps every index and count a positive int.
constexpr int kMaxItems = 0x7FFFFFFF;

int Index(MPARAM mp) { return ITEMFROMMP(mp); }

// The scroll bars count in 16 bits: a wider range is scaled down to theirs, and a
// slider position scaled back.
constexpr int kBarMax = 0x7FFF;
uint16_t BarFromIndex(int i, int iMax)
{
    return static_cast<uint16_t>(iMax <= kBarMax ? i : static_cast<int64_t>(i) * kBarMax / iMax);
}
int IndexFromBar(int iBar, int iMax)
{
    return iMax <= kBarMax ? iBar : static_cast<int>((static_cast<int64_t>(iBar) * iMax + kBarMax / 2) / kBarMax);
}
// A thumb's visible and total amounts, both brought within the bar's 16 bits.
MPARAM ThumbSize(int cVisible, int cTotal)
{
    if (cTotal > kBarMax) {
        cVisible = static_cast<int>(static_cast<int64_t>(cVisible) * kBarMax / cTotal);
        cTotal = kBarMax;
    }
    return MPFROM2SHORT(static_cast<uint16_t>(cVisible), static_cast<uint16_t>(cTotal));
}

bool Visible(const LbState &st, int i) { return i >= st.iTop && i < st.iTop + st.Rows(); }

void Repaint(HWND hwnd) { WinInvalidateWindow(hwnd, FALSE); }

void UpdateHorz(HWND hwnd)
{
    const LbState &st = *LbGet(hwnd);
    if (!st.hwndHorz)
        return;
    const int iMax = std::max(0, st.cchWidest - st.Columns());
    WinSendMsg(st.hwndHorz, SBM_SETSCROLLBAR, BarFromIndex(st.iLeft, iMax), MPFROM2SHORT(0, BarFromIndex(iMax, iMax)));
    if (CtlStyle(hwnd) & LS_THUMBSIZE)
        WinSendMsg(st.hwndHorz, SBM_SETTHUMBSIZE, ThumbSize(st.Columns(), st.cchWidest), 0);
}

MRESULT SetTopIndex(HWND hwnd, int iTop)
{
    LbState &st = *LbGet(hwnd);
    // The last page stays full: 25 items in 10 rows let the top go no further than 15.
    const int iMax = std::max(0, st.Count() - st.Rows());
    iTop = std::clamp(iTop, 0, iMax);
    const bool fChanged = iTop != st.iTop;
    st.iTop = iTop;
    // Done even when the top is unchanged, because DeleteItem, DeleteAll and Layout call this to
    // refresh the view after the count or the rows have changed.
    Repaint(hwnd);
    LbUpdateVert(hwnd);
    LbPlaceCursor(hwnd);
    // The notification comes last, after the state, the bar and the cursor agree, and the state is
    // not touched after it.
    if (fChanged)
        CtlNotify(hwnd, LN_SCROLL);
    return TRUE;
}

MRESULT SetHScroll(HWND hwnd, int iLeft)
{
    LbState &st = *LbGet(hwnd);
    // Also called with the present offset, by DeleteItem, to pull it back when the widest text has
    // become shorter.
    iLeft = std::clamp(iLeft, 0, std::max(0, st.cchWidest - st.Columns()));
    const bool fChanged = iLeft != st.iLeft;
    st.iLeft = iLeft;
    Repaint(hwnd);
    UpdateHorz(hwnd);
    if (fChanged)
        CtlNotify(hwnd, LN_HSCROLL);
    return TRUE;
}

// Texts order up to their first difference, the two differing characters through the
// collating table.
int Compare(const std::string &s1, const std::string &s2) { return CompareCollate(s1, s2); }

// Whether the neighbours of item i still leave the list in ascending (descending) order.
void NoteOrder(LbState &st, int i)
{
    // Index 0 must be kept from At(i - 1), as At takes -1 for the last item.
    const LbItem *pPrev = i > 0 ? st.At(i - 1) : nullptr;
    const LbItem *pNext = i + 1 < st.Count() ? st.At(i + 1) : nullptr;
    const std::string &s = st.At(i)->text;
    // Equal texts break neither order. The flags are cleared here and set again when the list
    // becomes empty, so false means "not known to be in order" and leads to the slower search in
    // SortedPlace.
    if (pPrev && Compare(pPrev->text, s) > 0)
        st.fAscending = false;
    if (pNext && Compare(s, pNext->text) > 0)
        st.fAscending = false;
    if (pPrev && Compare(pPrev->text, s) < 0)
        st.fDescending = false;
    if (pNext && Compare(s, pNext->text) < 0)
        st.fDescending = false;
}

// Sorted insertion goes before the first item that does not sort before the new text
// (after it, for descending order), whatever the order of the list; a list known to be
// in that order is searched by halves, which finds the same place.
int SortedPlace(const LbState &st, const std::string &s, bool fAscending)
{
    // True for the items that must stay in front of the new text. Inserting "d" into "b", "d", "f"
    // in ascending order gives index 1, ahead of its equal.
    auto before = [&](const std::unique_ptr<LbItem> &p) {
        const int n = Compare(p->text, s);
        return fAscending ? n < 0 : n > 0;
    };
    // Searching by halves needs the matching items to form one run at the front, which the order
    // flag guarantees.
    if (fAscending ? st.fAscending : st.fDescending)
        return static_cast<int>(std::partition_point(st.items.begin(), st.items.end(), before) - st.items.begin());
    return static_cast<int>(std::find_if_not(st.items.begin(), st.items.end(), before) - st.items.begin());
}

MRESULT InsertItem(HWND hwnd, int iWhere, const char *pszText)
{
    LbState &st = *LbGet(hwnd);
    std::unique_ptr<LbItem> pitem(new (std::nothrow) LbItem);
    if (!pitem || st.Count() >= kMaxItems)
        return LIT_MEMERROR;
    // The text is copied before the list is touched, so running out of memory here leaves the list
    // as it was.
    try {
        pitem->text = pszText ? pszText : "";
    } catch (const std::bad_alloc &) {
        return LIT_MEMERROR;
    }
    int i;
    if (iWhere == LIT_END)
        i = st.Count();
    else if (iWhere == LIT_SORTASCENDING || iWhere == LIT_SORTDESCENDING)
        i = SortedPlace(st, pitem->text, iWhere == LIT_SORTASCENDING);
    else if (iWhere >= 0 && iWhere <= st.Count())
        i = iWhere;
    else
        return LIT_ERROR;
    // Taken now, because the pointer is empty once it has been moved into the list.
    const int cch = static_cast<int>(pitem->text.size());
    try {
        st.items.insert(st.items.begin() + i, std::move(pitem));
    } catch (const std::bad_alloc &) {
        return LIT_MEMERROR;
    }
    // Must follow the insertion, since it compares the item with its new neighbours.
    NoteOrder(st, i);
    // An insertion above the top row also shifts what is shown. With the top at 10 and 5 rows,
    // index 3 needs a repaint and index 15 does not.
    if (i < st.iTop + st.Rows())
        Repaint(hwnd);
    LbUpdateVert(hwnd);
    if (cch > st.cchWidest) {
        st.cchWidest = cch;
        UpdateHorz(hwnd);
    }
    return i;
}

void FreeItem(HWND hwnd, std::unique_ptr<LbItem> &pitem)
{
    // With LS_FREEHANDLE the list box owns the item handles, and they must come from malloc or its
    // kin because std::free releases them.
    if ((CtlStyle(hwnd) & LS_FREEHANDLE) && pitem->hItem)
        std::free(reinterpret_cast<void *>(pitem->hItem));
    pitem.reset();
}

MRESULT DeleteItem(HWND hwnd, int i)
{
    LbState &st = *LbGet(hwnd);
    if (i == -1)
        i = st.Count() - 1;
    // An index out of range deletes nothing and answers the unchanged count.
    if (i < 0 || i >= st.Count())
        return st.Count();
    // Held outside the list until the end, because the length of its text is still needed after
    // the erase.
    std::unique_ptr<LbItem> pitem = std::move(st.items[static_cast<size_t>(i)]);
    st.items.erase(st.items.begin() + i);
    // Taking an item out cannot break an order that held, so the flags are left alone until the
    // list is empty, which counts as both orders.
    if (st.items.empty())
        st.fAscending = st.fDescending = true;
    // Clamps the top again for the shorter list. With 10 items, 5 rows and the top at 5, one
    // deletion brings it to 4.
    SetTopIndex(hwnd, st.iTop);
    LbSetCursor(hwnd, st.iCursor);
    // The remaining texts are measured again only if the deleted one was as long as the widest;
    // otherwise the widest cannot have changed.
    if (static_cast<int>(pitem->text.size()) >= st.cchWidest) {
        st.cchWidest = 0;
        for (const auto &p : st.items)
            st.cchWidest = std::max(st.cchWidest, static_cast<int>(p->text.size()));
        SetHScroll(hwnd, st.iLeft);
    }
    FreeItem(hwnd, pitem);
    return st.Count();
}

MRESULT DeleteAll(HWND hwnd)
{
    LbState &st = *LbGet(hwnd);
    // FreeItem leaves null entries behind, so the list is cleared before anything below can look
    // at an item or notify the owner.
    for (auto &p : st.items)
        FreeItem(hwnd, p);
    st.items.clear();
    st.fAscending = st.fDescending = true;
    SetTopIndex(hwnd, 0);
    SetHScroll(hwnd, 0);
    st.cchWidest = 0;
    LbSetCursor(hwnd, 0);
    // SetHScroll set the bar while the old width still stood; this second update gives it the
    // empty range.
    UpdateHorz(hwnd);
    return TRUE;
}

MRESULT QuerySelection(const LbState &st, int iStart)
{
    // The search begins after iStart, so handing back the last answer steps through a multiple
    // selection. With items 2 and 5 selected, LIT_FIRST gives 2, 2 gives 5 and 5 gives LIT_NONE.
    for (int i = iStart == LIT_FIRST ? 0 : iStart + 1; i >= 0 && i < st.Count(); ++i)
        if (st.At(i)->fSelected)
            return i;
    return LIT_NONE;
}

MRESULT SelectItem(HWND hwnd, int i, bool fSelect)
{
    LbState &st = *LbGet(hwnd);
    if (i == -1)
        i = st.Count() - 1;
    LbItem *pitem = st.At(i);
    if (!pitem)
        return FALSE;
    // No change means no notification, which keeps a repeated key or a drag within one item from
    // sending LN_SELECT again.
    if (pitem->fSelected == fSelect)
        return TRUE;
    const bool fMultiple = (CtlStyle(hwnd) & LS_MULTIPLESEL) != 0;
    // Single selection takes the old item out first. The inner call deselects, so it neither
    // recurses further nor notifies, and the owner gets one LN_SELECT for the whole change.
    if (fSelect && !fMultiple) {
        const MRESULT iOld = QuerySelection(st, LIT_FIRST);
        if (iOld != LIT_NONE)
            SelectItem(hwnd, static_cast<int>(iOld), false);
    }
    // The item is looked up again after the inner call, before anything is written through the
    // pointer.
    if (!WinIsWindow(hwnd) || !(pitem = LbGet(hwnd)->At(i)))
        return FALSE;
    pitem->fSelected = fSelect;
    if (fSelect || fMultiple)
        CtlNotify(hwnd, LN_SELECT);
    // The owner may have destroyed the window while handling LN_SELECT.
    if (WinIsWindow(hwnd))
        LbRepaintItem(hwnd, i);
    return TRUE;
}

bool Matches(const std::string &sItem, std::string_view svText, uint16_t fs)
{
    auto equalAt = [&](size_t pos) {
        // Keeps the comparison inside the item's text; a search text longer than what is left does
        // not match.
        if (pos + svText.size() > sItem.size())
            return false;
        for (size_t k = 0; k < svText.size(); ++k) {
            const char a = sItem[pos + k], b = svText[k];
            if ((fs & LSS_CASESENSITIVE) ? a != b : LowerChar(a) != LowerChar(b))
                return false;
        }
        return true;
    };
    // The prefix flag wins when both are given. An empty search text matches any item as a prefix
    // or substring, but as a whole text it matches just an empty item.
    if (fs & LSS_PREFIX)
        return equalAt(0);
    if (fs & LSS_SUBSTRING) {
        for (size_t pos = 0; pos + svText.size() <= sItem.size(); ++pos)
            if (equalAt(pos))
                return true;
        return false;
    }
    return sItem.size() == svText.size() && equalAt(0);
}

MRESULT SearchString(const LbState &st, uint16_t fs, int iStart, const char *pszText)
{
    if (!pszText)
        return LIT_NONE;
    // Unlike QuerySelection this tests iStart itself, so a caller going on from a match passes the
    // answer plus one. A negative start counts as 0, and the search does not go round at the end.
    for (int i = iStart == LIT_FIRST ? 0 : std::max(iStart, 0); i < st.Count(); ++i)
        if (Matches(st.At(i)->text, pszText, fs))
            return i;
    return LIT_NONE;
}

MRESULT SetItemText(HWND hwnd, int i, const char *pszText)
{
    LbState &st = *LbGet(hwnd);
    LbItem *pitem = st.At(i);
    if (!pitem)
        return FALSE;
    try {
        pitem->text = pszText ? pszText : "";
    } catch (const std::bad_alloc &) {
        return FALSE;
    }
    // At understands -1 as the last item, but NoteOrder and LbRepaintItem need the real index.
    NoteOrder(st, i == -1 ? st.Count() - 1 : i);
    if (static_cast<int>(pitem->text.size()) > st.cchWidest) {
        st.cchWidest = static_cast<int>(pitem->text.size());
        UpdateHorz(hwnd);
    }
    LbRepaintItem(hwnd, i == -1 ? st.Count() - 1 : i);
    return TRUE;
}

// The item area from the window's size, the border and the scroll bars; the bars go
// beside it.
void Layout(HWND hwnd)
{
    LbState &st = *LbGet(hwnd);
    CtlInnerArea(hwnd, (CtlStyle(hwnd) & LS_BORDER) != 0, st.hwndVert != nullptr, st.hwndHorz != nullptr, &st.rclArea);
    CtlPlaceBars(hwnd, st.hwndVert, st.hwndHorz, st.rclArea);
    // A list that changes size keeps its place: the columns scrolled off stay so as far
    // as the new width allows, and the cursor's item stays in view.
    st.iLeft = std::clamp(st.iLeft, 0, std::max(0, st.cchWidest - st.Columns()));
    st.fs &= static_cast<uint16_t>(~LF_FRAMEDRAWN);
    int iTop = st.iTop;
    if (st.Count() > 0 && st.Rows() > 0) {
        if (st.iCursor >= iTop + st.Rows())
            iTop = st.iCursor - st.Rows() + 1;
        iTop = std::min(iTop, st.iCursor);
    }
    SetTopIndex(hwnd, iTop);
    UpdateHorz(hwnd);
}

void PaintFrame(HWND hwnd, PS *pps, const LbState &st)
{
    const bool fDisabled = (CtlStyle(hwnd) & WS_DISABLED) != 0;
    PsDrawBox(pps, nullptr, nullptr, st.colors[fDisabled ? LCC_DISABLED : LCC_FRAME], PSO_FILL);
    if (!(CtlStyle(hwnd) & LS_BORDER))
        return;
    CtlPaintTitledBorder(pps, st.title, st.Columns(), 0, PSO_BORDER | PSO_CHARONLY, st.colors[LCC_MNEMONIC], fDisabled);
}

void Paint(HWND hwnd, PS *pps)
{
    LbState &st = *LbGet(hwnd);
    // The frame is drawn again after a change of title, colours, size or enabled state has cleared
    // the flag; plain scrolling redraws the item rows alone. It must come before the rows, because
    // its fill is not limited to the border.
    if (!(st.fs & LF_FRAMEDRAWN)) {
        PaintFrame(hwnd, pps, st);
        st.fs |= LF_FRAMEDRAWN;
    }
    const int cx = st.Columns();
    for (int row = 0; row < st.Rows(); ++row) {
        const LbItem *pitem = st.iTop + row < st.Count() ? st.At(st.iTop + row) : nullptr;
        const auto y = static_cast<int16_t>(st.rclArea.yTop + row);
        if (!pitem) {
            PsFillCells(pps, st.rclArea.xLeft, y, static_cast<int16_t>(cx), st.colors[LCC_ITEM], 0);
            continue;
        }
        const uint16_t usCell = st.colors[pitem->fSelected ? LCC_SELECTED : LCC_ITEM];
        const int cchText = static_cast<int>(pitem->text.size());
        // The offset is capped at the text's length, so a text of 5 scrolled by 8 gives its end
        // and a length of 0 rather than a pointer beyond it.
        const char *pch = pitem->text.c_str() + std::min(st.iLeft, cchText);
        PsWriteTextField(pps, st.rclArea.xLeft, y, pch, static_cast<int16_t>(std::max(0, cchText - st.iLeft)),
                         static_cast<int16_t>(cx), usCell, 0);
    }
}

// A scroll bar's colours come from the list box's: each keeps its character byte and
// takes the attribute of the frame (first cell) or the disabled frame (second cell).
MRESULT QueryColors(HWND hwnd, MPARAM mp1, MPARAM mp2)
{
    const LbState &st = *LbGet(hwnd);
    if (!CtlAnswerBarColors(mp1, mp2, st.colors[LCC_FRAME], st.colors[LCC_DISABLED]))
        return WinDefWindowProc(hwnd, WM_QUERYCOLORS, mp1, mp2);
    return TRUE;
}

constexpr CtlDefaultColor kDefaultColors[LCC_COUNT] = {{14}, {16}, {14}, {20}, {17}};

MRESULT SetColors(HWND hwnd, MPARAM mp1, MPARAM mp2)
{
    LbState &st = *LbGet(hwnd);
    if (!CtlLoadColors(hwnd, mp1, mp2, CSC_LISTBOX, 8, kDefaultColors))
        return FALSE;
    // The cells were stored in the window words after the state pointer; the state keeps
    // them.
    for (int i = 0; i < LCC_COUNT; ++i)
        st.colors[static_cast<size_t>(i)] = CtlColor(hwnd, 8, i);
    st.fs &= static_cast<uint16_t>(~LF_FRAMEDRAWN);
    // The bars are told to load their colours again after st.colors has been filled, since
    // QueryColors answers them from there.
    if (!PVOIDFROMMP<const uint16_t>(mp2)) {
        for (HWND hwndBar : {st.hwndVert, st.hwndHorz})
            if (hwndBar)
                WinSendMsg(hwndBar, WM_SETCOLORS, MPFROM2SHORT(FALSE, CSC_SCROLLBAR), 0);
    }
    if (SHORT1FROMMP(mp1))
        Repaint(hwnd);
    return TRUE;
}

// WM_VSCROLL and WM_HSCROLL from the list box's own bars.
MRESULT Scroll(HWND hwnd, bool fVert, MPARAM mp2)
{
    LbState &st = *LbGet(hwnd);
    const int iNow = fVert ? st.iTop : st.iLeft;
    const int cPage = fVert ? st.Rows() : st.Columns();
    const int iMax = fVert ? std::max(0, st.Count() - st.Rows()) : std::max(0, st.cchWidest - st.Columns());
    const int iPos = IndexFromBar(static_cast<int16_t>(SHORT1FROMMP(mp2)), iMax);
    int iNew = iNow;
    switch (SHORT2FROMMP(mp2)) {
    case SB_LINEUP:
        iNew = iNow - 1;
        break;
    case SB_LINEDOWN:
        iNew = iNow + 1;
        break;
    case SB_PAGEUP:
        iNew = iNow - cPage;
        break;
    case SB_PAGEDOWN:
        iNew = iNow + cPage;
        break;
    case SB_SLIDERTRACK:
        iNew = iPos;
        break;
    case SB_SLIDERPOSITION:
        iNew = iPos;
        WinSetFocus(hwnd);
        break;
    case SB_ENDSCROLL:
        WinSetFocus(hwnd);
        break;
    }
    if (WinIsWindow(hwnd) && iNew != iNow)
        WinSendMsg(hwnd, fVert ? LM_SETTOPINDEX : LM_SETHSCROLL, MPFROMITEM(iNew), 0);
    return 0;
}

void SetTitle(HWND hwnd, const char *pszText)
{
    LbState &st = *LbGet(hwnd);
    try {
        st.title = pszText ? pszText : "";
    } catch (const std::bad_alloc &) {
        // When memory is short the old title stays.
        return;
    }
    st.fs = static_cast<uint16_t>((st.fs & ~(LF_MNEMONIC | LF_FRAMEDRAWN)) |
                                  (st.title.find('~') != std::string::npos ? LF_MNEMONIC : 0));
    Repaint(hwnd);
}

MRESULT Create(HWND hwnd, MPARAM mp2)
{
    auto *pst = new (std::nothrow) LbState;
    if (!pst)
        return 1;
    WinSetWindowPtr(hwnd, QWP_LBSTATE, pst);
    uint32_t fl = CtlStyle(hwnd);
    if (!(fl & (LS_BORDER | LS_NOBORDER)))
        WinSetWindowBits(hwnd, QWL_STYLE, LS_BORDER, LS_BORDER);
    fl = CtlStyle(hwnd);
    if (!(fl & LS_NOVSCROLL) && !(pst->hwndVert = CtlCreateBar(hwnd, true)))
        return 1;
    if ((fl & LS_HORZSCROLL) && !(pst->hwndHorz = CtlCreateBar(hwnd, false)))
        return 1;
    WinSendMsg(hwnd, WM_SETCOLORS, MPFROM2SHORT(FALSE, CSC_LISTBOX), 0);
    const auto *pcs = PVOIDFROMMP<const CREATESTRUCT>(mp2);
    SetTitle(hwnd, pcs ? pcs->pszText : nullptr);
    return 0;
}

}  // namespace

// Null before Create has run and after WM_DESTROY. The helpers use the result unchecked and rely
// on the test in WinListBoxWndProc.
LbState *LbGet(HWND hwnd) { return static_cast<LbState *>(WinQueryWindowPtr(hwnd, QWP_LBSTATE)); }

void LbUpdateVert(HWND hwnd)
{
    const LbState &st = *LbGet(hwnd);
    if (!st.hwndVert)
        return;
    const int iMax = std::max(0, st.Count() - st.Rows());
    WinSendMsg(st.hwndVert, SBM_SETSCROLLBAR, BarFromIndex(st.iTop, iMax), MPFROM2SHORT(0, BarFromIndex(iMax, iMax)));
    if (CtlStyle(hwnd) & LS_THUMBSIZE)
        WinSendMsg(st.hwndVert, SBM_SETTHUMBSIZE, ThumbSize(st.Rows(), st.Count()), 0);
}

void LbPlaceCursor(HWND hwnd)
{
    const LbState &st = *LbGet(hwnd);
    // The cursor is shown just for the window with the focus; LbFocus calls this again when the
    // focus arrives.
    if (WinQueryFocus() != hwnd)
        return;
    // With the area's top at 1, the first item shown 10 and the cursor on 12, this is row 3. It
    // lies outside the area when the cursor item is scrolled out of view.
    const auto y = static_cast<int16_t>(st.rclArea.yTop + st.iCursor - st.iTop);
    CURSORINFO ci;
    if (WinQueryCursorInfo(&ci) == hwnd)
        WinCreateCursor(hwnd, st.rclArea.xLeft, y, 0, 0, CURSOR_SETPOS, nullptr);
    else
        CtlShowCursor(hwnd, st.rclArea.xLeft, y, SV_CURSORUNDERLINE, &st.rclArea);
}

void LbSetCursor(HWND hwnd, int i)
{
    LbState &st = *LbGet(hwnd);
    // An empty list holds the cursor at 0. Nothing is scrolled, selected or notified here; callers
    // do that themselves.
    st.iCursor = std::clamp(i, 0, std::max(0, st.Count() - 1));
    LbPlaceCursor(hwnd);
}

void LbShowCursorItem(HWND hwnd)
{
    const LbState &st = *LbGet(hwnd);
    if (!Visible(st, st.iCursor))
        WinSendMsg(hwnd, LM_SETTOPINDEX, MPFROMITEM(st.iCursor), 0);
}

void LbRepaintItem(HWND hwnd, int i)
{
    if (Visible(*LbGet(hwnd), i))
        Repaint(hwnd);
}

MRESULT WinListBoxWndProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    if (msg == WM_CREATE)
        return Create(hwnd, mp2);
    LbState *pst = LbGet(hwnd);
    if (!pst)
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    LbState &st = *pst;
    if (const auto mr =
            CtlTitleMessage(hwnd, msg, mp1, st.title.c_str(), static_cast<uint16_t>(st.title.size()), SetTitle))
        return *mr;
    switch (msg) {
    case WM_DESTROY:
        WinStopTimer(hwnd, TID_AUTOREPEAT);
        for (auto &p : st.items)
            FreeItem(hwnd, p);
        WinSetWindowPtr(hwnd, QWP_LBSTATE, nullptr);
        delete pst;
        return 0;
    case WM_ENABLE:
        for (HWND hwndBar : {st.hwndVert, st.hwndHorz})
            if (hwndBar)
                WinEnableWindow(hwndBar, SHORT1FROMMP(mp1));
        st.fs &= static_cast<uint16_t>(~LF_FRAMEDRAWN);
        Repaint(hwnd);
        return TRUE;
    case WM_SIZE:
        Layout(hwnd);
        return 0;
    case WM_HITTEST:
        return WinIsWindowEnabled(hwnd) ? HT_NORMAL : HT_TRANSPARENT;
    case WM_SETFOCUS:
        LbFocus(hwnd, SHORT1FROMMP(mp2) != 0);
        return TRUE;
    case WM_SETCOLORS:
        return SetColors(hwnd, mp1, mp2);
    case WM_QUERYCOLORS:
        return QueryColors(hwnd, mp1, mp2);
    case WM_PAINT:
        Paint(hwnd, PVOIDFROMMP<PS>(mp1));
        WinInvalidateRect(hwnd, nullptr, FALSE);
        return TRUE;
    case WM_VSCROLL:
    case WM_HSCROLL:
        return Scroll(hwnd, msg == WM_VSCROLL, mp2);
    case WM_TIMER:
        if (SHORT1FROMMP(mp1) == TID_AUTOREPEAT)
            return LbTimer(hwnd);
        break;
    case WM_QUERYDLGCODE:
        return DLGC_LISTBOX;
    case WM_MOUSEMOVE:
        return LbMouseMove(hwnd, PointFromMP(mp1));
    case WM_BUTTON1DOWN:
        return LbButtonDown(hwnd, PointFromMP(mp1));
    case WM_BUTTON1DBLCLK:
        return LbButtonDblClk(hwnd, PointFromMP(mp1));
    case WM_BUTTON1UP:
        return LbButtonUp(hwnd);
    case WM_CHAR:
        return LbChar(hwnd, mp1, mp2);

    case LM_QUERYITEMCOUNT:
        return st.Count();
    case LM_INSERTITEM:
        return InsertItem(hwnd, Index(mp1), PVOIDFROMMP<const char>(mp2));
    case LM_SETTOPINDEX:
        return SetTopIndex(hwnd, Index(mp1));
    case LM_DELETEITEM:
        return DeleteItem(hwnd, Index(mp1));
    case LM_SELECTITEM:
        return SelectItem(hwnd, Index(mp1), SHORT1FROMMP(mp2) != 0);
    case LM_QUERYSELECTION:
        return QuerySelection(st, Index(mp1));
    case LM_SETITEMTEXT:
        return SetItemText(hwnd, Index(mp1), PVOIDFROMMP<const char>(mp2));
    case LM_QUERYITEMTEXTLENGTH: {
        const LbItem *pitem = st.At(Index(mp1));
        return pitem ? static_cast<MRESULT>(pitem->text.size()) : 0;
    }
    case LM_QUERYITEMTEXT: {
        const LbItem *pitem = st.At(Index(mp1));
        return pitem ? reinterpret_cast<MRESULT>(pitem->text.c_str()) : 0;
    }
    case LM_SETITEMHANDLE:
        if (LbItem *pitem = st.At(Index(mp1))) {
            pitem->hItem = static_cast<uintptr_t>(mp2);
            return TRUE;
        }
        return FALSE;
    case LM_QUERYITEMHANDLE: {
        const LbItem *pitem = st.At(Index(mp1));
        return pitem ? static_cast<MRESULT>(pitem->hItem) : 0;
    }
    case LM_SEARCHSTRING:
        return SearchString(st, ITEMHIGHFROMMP(mp1), Index(mp1), PVOIDFROMMP<const char>(mp2));
    case LM_SETITEMHEIGHT:
        return SHORT1FROMMP(mp1) == 1 ? TRUE : FALSE;
    case LM_QUERYTOPINDEX:
        return st.iTop;
    case LM_DELETEALL:
        return DeleteAll(hwnd);
    case LM_QUERYHSCROLL:
        return st.iLeft;
    case LM_SETHSCROLL:
        return SetHScroll(hwnd, Index(mp1));
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

void WinProvideListBoxClass()
{
    // Asks for window words that hold the state pointer and, after it, two bytes for each colour
    // cell.
    WinProvideToolkitClass("#LBOX", WinListBoxWndProc, static_cast<uint16_t>(kListBoxWindowData + 2 * LCC_COUNT));
}
