// The tree control "#TREE": creation with its scroll bars, colours, the title, the
// items and the TM_* messages, selection and expansion; the view is in tree-view.cpp,
// painting in tree-paint.cpp, keys and the mouse in tree-input.cpp.
#include "kw-text/controls/tree.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "kw-text/controls/control-util.h"
#include "kw-text/controls/tree-internal.h"
#include "kw-text/core/dialogs/dialogs.h"
#include "kw-text/core/painting/painting.h"
#include "kw-text/core/queue/queue.h"
#include "kw-text/core/windows/wnd.h"
#include "kw-text/support/chartab.h"

namespace {

// Under TS_OWNERFREE a user value must be 0 or a block that std::free can release, for it is freed
// here without further checks.
void FreeUserBlock(uintptr_t ul) { std::free(reinterpret_cast<void *>(ul)); }

auto FreeFor(HWND hwnd) { return (CtlStyle(hwnd) & TS_OWNERFREE) ? FreeUserBlock : nullptr; }

// An item named by an item pointer (mp2) when one is given, else by the index (mp1);
// -1 when neither names one.
int32_t ItemFrom(const TrState &st, MPARAM mp1, MPARAM mp2)
{
    // A pointer takes precedence over the index, and one that IndexOf does not know gives -1
    // rather than falling back to mp1.
    if (mp2)
        return st.store.IndexOf(PVOIDFROMMP<const void>(mp2));
    const int32_t i = ITEMFROMMP(mp1);
    return st.store.Valid(i) ? i : -1;
}

// The low part of mp1 is the place, -1 meaning the end, and its high word the level. Returns the
// new item's index or a TIT_ error; nothing in the view changes on an error.
MRESULT InsertItem(HWND hwnd, MPARAM mp1, const TREEITEM *pti)
{
    TrState &st = *TrGet(hwnd);
    int32_t i = ITEMFROMMP(mp1);
    if (i == -1)
        i = st.Count();
    const TREEITEM ti = pti ? *pti : TREEITEM{};
    switch (st.store.InsertAt(i, ITEMHIGHFROMMP(mp1), ti.fs, ti.pszText, ti.ulUser)) {
    case TreeStore::Insert::kBadPlace:
        return TIT_BADPLACE;
    case TreeStore::Insert::kNoMemory:
        return TIT_NOMEMORY;
    case TreeStore::Insert::kDone:
        break;
    }
    // iSelected is only a hint: it is not shifted when later inserts or deletions renumber the
    // items, so its readers check the item's flag before relying on it.
    if (ti.fs & TIS_SELECTED)
        st.iSelected = i;
    if (i + 1 < st.Count()) {
        // Items after it moved down one: the view's items go with them.
        if (st.iTop >= i && st.Count() > 1)
            ++st.iTop;
        // The cursor stays on its item rather than its number: with the cursor on 5, an insert at
        // 3 makes it 6.
        if (st.iCursor >= i && st.Count() > 1)
            ++st.iCursor;
        TrOutlineChanged(hwnd);
        return i;
    }
    // Appended: only a row that lands in view is painted, and the bars catch up later,
    // so that filling a tree costs no painting per item.
    if (st.Count() == 1)
        st.iTop = st.iCursor = 0;
    // The new item is last, so its rank is VisibleCount() - 1. With top rank 0 and 20 rows, ranks
    // 0 to 19 repaint and the 21st shown item does not.
    if (st.store.IsVisible(i) && st.store.VisibleCount() - 1 < st.TopRank() + st.Rows())
        TrRepaint(hwnd);
    TrUpdateBarsLater(hwnd);
    return i;
}

MRESULT DeleteItem(HWND hwnd, MPARAM mp1)
{
    TrState &st = *TrGet(hwnd);
    const int32_t i = ITEMFROMMP(mp1);
    if (!st.store.Valid(i))
        return 0;
    const int32_t cDeleted = st.store.Erase(i, ITEMHIGHFROMMP(mp1) != 0, FreeFor(hwnd));
    // Moves a view index past the gap. If 3 items go from index 4 on, 9 becomes 6, while 5, itself
    // removed, becomes 4 or the last item left if that comes sooner; an empty tree gives 0.
    auto follow = [&](int32_t &iView) {
        if (iView >= i + cDeleted)
            iView -= cDeleted;
        else if (iView >= i)
            iView = std::min(i, std::max(st.Count() - 1, 0));
    };
    follow(st.iTop);
    follow(st.iCursor);
    // Runs after both indexes are followed, since it looks them up in the shortened outline and
    // moves them on to shown items.
    TrOutlineChanged(hwnd);
    return cDeleted;
}

MRESULT DeleteAll(HWND hwnd)
{
    TrState &st = *TrGet(hwnd);
    st.store.Clear(FreeFor(hwnd));
    // The indexes are reset before TrOutlineChanged, and cxWidest with them, because the
    // horizontal range is worked out from it; an old width would leave a range for texts that are
    // gone.
    st.iTop = st.iCursor = 0;
    st.iDragLast = st.iSelected = -1;
    st.cxWidest = 0;
    st.cxScroll = 0;
    TrOutlineChanged(hwnd);
    return TRUE;
}

// Sends no notice itself; TrExpand and TrSelect do that for their own changes. It also leaves
// other selected items alone, even in a single-selection tree. FALSE means only that there is no
// such item: flags that were already as asked give TRUE.
MRESULT SetItemState(HWND hwnd, int32_t i, uint16_t fsMask, uint16_t fsValue)
{
    TrState &st = *TrGet(hwnd);
    if (!st.store.Valid(i))
        return FALSE;
    // Both values are taken before SetFlags: afterwards an item that has just been hidden would no
    // longer count as shown, and At() would give the new flags.
    const bool fWasShown = st.store.IsVisible(i);
    const uint16_t fsOld = st.store.At(i).fs;
    if (!st.store.SetFlags(i, fsMask, fsValue))
        return TRUE;
    if (st.store.At(i).fs & TIS_SELECTED)
        st.iSelected = i;
    // Only these two flags change which items show, so only they need the top, cursor and bars
    // worked out again; for others a repaint is enough.
    if (((fsOld ^ st.store.At(i).fs) & (TIS_COLLAPSED | TIS_HIDDEN)) != 0)
        TrOutlineChanged(hwnd);
    else if (fWasShown)
        TrRepaint(hwnd);
    return TRUE;
}

MRESULT QuerySelection(const TrState &st, int32_t iStart)
{
    iStart = std::max(iStart, 0);
    if (st.store.SelectedCount() == 0)
        return -1;
    // With one item selected, the hint is usually it: no search through the outline.
    if (st.store.SelectedCount() == 1 && st.store.Valid(st.iSelected) && (st.store.At(st.iSelected).fs & TIS_SELECTED))
        return st.iSelected >= iStart ? st.iSelected : -1;
    // Reached when several items are selected or the hint is stale. A caller gets the next
    // selected item by passing the last answer plus one.
    for (int32_t i = iStart; i < st.Count(); ++i)
        if (st.store.At(i).fs & TIS_SELECTED)
            return i;
    return -1;
}

// Every selected item but one is deselected, without notices. The hint usually names
// the only one, so that a single-selection tree is not searched through; only states
// set from outside can leave more.
void DeselectOthers(HWND hwnd, int32_t iKeep)
{
    TrState &st = *TrGet(hwnd);
    auto selected = [&](int32_t i) { return st.store.Valid(i) && (st.store.At(i).fs & TIS_SELECTED); };
    // The usual case ends after this step. With 2, 5 and 9 selected, the hint at 5 and 9 to keep,
    // 5 is cleared here, the count of 2 is still above 1, and the loop below clears 2 and passes
    // over 9.
    if (st.iSelected != iKeep && selected(st.iSelected))
        st.store.SetFlags(st.iSelected, TIS_SELECTED, 0);
    if (st.store.SelectedCount() <= (selected(iKeep) ? 1 : 0))
        return;
    for (int32_t i = QuerySelection(st, 0); i >= 0; i = QuerySelection(st, i + 1))
        if (i != iKeep)
            st.store.SetFlags(i, TIS_SELECTED, 0);
}

// TSS_SUBSTRING takes precedence over TSS_PREFIX, and with neither the whole text must be equal.
// Bytes are compared, so case matters. An empty search text matches every item as a substring or
// prefix, but otherwise only items without text.
bool Matches(const char *pszItem, uint32_t cchItem, const char *pszText, uint16_t fs)
{
    const size_t cch = std::strlen(pszText);
    const std::string_view item(pszItem ? pszItem : "", cchItem);
    if (fs & TSS_SUBSTRING)
        return item.find(std::string_view(pszText, cch)) != std::string_view::npos;
    // substr stops at the item's end, so an item "ab" is compared as "ab" with the prefix "abc"
    // and does not match.
    if (fs & TSS_PREFIX)
        return item.substr(0, cch) == std::string_view(pszText, cch);
    return item == std::string_view(pszText, cch);
}

MRESULT SearchString(const TrState &st, MPARAM mp1, const char *pszText)
{
    if (!pszText)
        return -1;
    const uint16_t fs = ITEMHIGHFROMMP(mp1);
    // The start item is searched too, so a caller looking for the next match passes the last one
    // plus one. Items that do not show are found as well.
    for (int32_t i = std::max(ITEMFROMMP(mp1), 0); i < st.Count(); ++i) {
        const TreeStore::Item &item = st.store.At(i);
        if (Matches(item.pszText, item.cchText, pszText, fs))
            return i;
    }
    return -1;
}

MRESULT SetItemText(HWND hwnd, int32_t i, const char *pszText)
{
    TrState &st = *TrGet(hwnd);
    if (!st.store.Valid(i) || !st.store.SetText(i, pszText))
        return FALSE;
    if (st.store.IsVisible(i))
        TrRepaint(hwnd);
    return TRUE;
}

MRESULT QueryCount(const TrState &st, MPARAM mp1, MPARAM mp2)
{
    if (!mp2)
        return st.Count();
    const int32_t i = ITEMFROMMP(mp1);
    // Counts all descendants, not just direct children: item 2 with its subtree ending at 6 has 6
    // - 2 - 1 = 3.
    return st.store.Valid(i) ? st.store.SubtreeEnd(i) - i - 1 : 0;
}

// Also handed to CtlTitleMessage as the setter. The flags are worked out only after the assignment
// succeeds, so when memory is short the old title and its TF_MNEMONIC still agree.
void SetTitle(HWND hwnd, const char *pszText)
{
    TrState &st = *TrGet(hwnd);
    try {
        st.title = pszText ? pszText : "";
    } catch (const std::bad_alloc &) {
        TrRepaint(hwnd);
        return;
    }
    st.fs = static_cast<uint16_t>((st.fs & ~(TF_MNEMONIC | TF_BORDERDRAWN)) |
                                  (st.title.find('~') != std::string::npos ? TF_MNEMONIC : 0));
    TrRepaint(hwnd);
}

constexpr CtlDefaultColor kDefaultColors[TCC_COUNT] = {{14}, {16}, {17}, {15}, {14}, {20}, {17}};

MRESULT SetColors(HWND hwnd, MPARAM mp1, MPARAM mp2)
{
    if (!CtlLoadColors(hwnd, mp1, mp2, CSC_TREE, QWS_TRCOLORS, kDefaultColors))
        return FALSE;
    TrGet(hwnd)->fs &= static_cast<uint16_t>(~TF_BORDERDRAWN);
    // Without a colour table the bars are told to take their defaults too; with one they are left
    // as they are.
    if (!PVOIDFROMMP<const uint16_t>(mp2))
        for (const bool fVert : {true, false})
            if (HWND hwndBar = TrBar(hwnd, fVert))
                WinSendMsg(hwndBar, WM_SETCOLORS, MPFROM2SHORT(FALSE, CSC_SCROLLBAR), 0);
    if (SHORT1FROMMP(mp1))
        TrRepaint(hwnd);
    return TRUE;
}

MRESULT QueryColors(HWND hwnd, MPARAM mp1, MPARAM mp2)
{
    if (!CtlAnswerBarColors(mp1, mp2, TrColor(hwnd, TCC_BORDER), TrColor(hwnd, TCC_DISABLED)))
        return WinDefWindowProc(hwnd, WM_QUERYCOLORS, mp1, mp2);
    return TRUE;
}

// The owner-draw request goes to the owner, or to the parent when there is none.
MRESULT DrawItem(HWND hwnd, MPARAM mp1, MPARAM mp2)
{
    HWND hwndTo = WinQueryWindow(hwnd, QW_OWNER);
    if (!hwndTo)
        hwndTo = WinQueryWindow(hwnd, QW_PARENT);
    return hwndTo && WinIsWindow(hwndTo) ? WinSendMsg(hwndTo, WM_DRAWITEM, mp1, mp2) : 0;
}

MRESULT Create(HWND hwnd, MPARAM mp2)
{
    auto *pst = new (std::nothrow) TrState;
    if (!pst)
        return 1;
    // The state must be attached before WM_SETCOLORS is sent, since WinTreeWndProc passes messages
    // to WinDefWindowProc while there is none. The bars do not exist yet at that point, so
    // SetColors finds none to reset.
    WinSetWindowPtr(hwnd, QWP_TRSTATE, pst);
    const uint32_t fl = CtlStyle(hwnd);
    WinSendMsg(hwnd, WM_SETCOLORS, MPFROM2SHORT(FALSE, CSC_TREE), 0);
    if (!CtlCreateBars(hwnd, fl & TS_VSCROLL, fl & TS_HSCROLL, QWP_TRVSCROLL, QWP_TRHSCROLL))
        return 1;
    const auto *pcs = PVOIDFROMMP<const CREATESTRUCT>(mp2);
    SetTitle(hwnd, pcs ? pcs->pszText : nullptr);
    if (fl & TS_ALWAYSSEL)
        pst->fs |= TF_SHOWSEL;
    return 0;
}

// The order matters: the user values are freed while the window's style can still be asked for
// TS_OWNERFREE, and the state pointer is cleared before the delete, so that a later message finds
// no state instead of freed memory.
void Destroy(HWND hwnd, TrState *pst)
{
    WinStopTimer(hwnd, TID_AUTOREPEAT);
    WinSetWindowPtr(hwnd, QWP_TRVSCROLL, nullptr);
    WinSetWindowPtr(hwnd, QWP_TRHSCROLL, nullptr);
    pst->store.Clear(FreeFor(hwnd));
    WinSetWindowPtr(hwnd, QWP_TRSTATE, nullptr);
    delete pst;
}

}  // namespace

TrState *TrGet(HWND hwnd) { return static_cast<TrState *>(WinQueryWindowPtr(hwnd, QWP_TRSTATE)); }

// Null stands for both a bar that was never made and one already destroyed, so callers need only
// test the handle.
HWND TrBar(HWND hwnd, bool fVert)
{
    HWND hwndBar = static_cast<HWND>(WinQueryWindowPtr(hwnd, fVert ? QWP_TRVSCROLL : QWP_TRHSCROLL));
    return hwndBar && WinIsWindow(hwndBar) ? hwndBar : nullptr;
}

uint16_t TrColor(HWND hwnd, int i) { return CtlColor(hwnd, QWS_TRCOLORS, i); }

bool TrMultiple(HWND hwnd) { return (CtlStyle(hwnd) & TS_MULTIPLESEL) != 0; }

// The notice is sent, not posted: the owner runs before this returns and may change the outline or
// destroy the control. Callers therefore finish their own work first or check WinIsWindow
// afterwards.
void TrNotify(HWND hwnd, uint16_t usCode, int32_t iItem, uint16_t usValue)
{
    const HWND hwndOwner = WinQueryWindow(hwnd, QW_OWNER);
    if (hwndOwner && WinIsWindow(hwndOwner))
        WinSendMsg(hwndOwner, WM_CONTROL, MPFROM2SHORT(WinQueryWindowUShort(hwnd, QWS_ID), usCode),
                   MPFROMITEM(iItem, usValue));
}

// The item must exist, as At() does not check. At level 2 the text starts at 1 + 8 + 4 = 13 with
// buttons, 1 + 6 = 7 with lines and 1 + 2 = 3 with TS_NOLINES, which has no effect beside
// TS_BUTTONS.
int TrTextOffset(HWND hwnd, int32_t iItem)
{
    const uint32_t fl = CtlStyle(hwnd);
    const int iLevel = TrGet(hwnd)->store.At(iItem).usLevel;
    if (fl & TS_BUTTONS)
        return 1 + iLevel * 4 + 4;
    return 1 + iLevel * ((fl & TS_NOLINES) ? 1 : 3);
}

MRESULT TrSelect(HWND hwnd, int32_t i, bool fSelect)
{
    TrState &st = *TrGet(hwnd);
    if (!st.store.Valid(i))
        return FALSE;
    // The cursor follows even when the item is already selected and the call goes no further.
    if (fSelect)
        TrSetCursor(hwnd, i);
    if (((st.store.At(i).fs & TIS_SELECTED) != 0) == fSelect)
        return TRUE;
    const bool fMultiple = TrMultiple(hwnd);
    // Must come before iSelected is changed below: DeselectOthers uses it to find the previously
    // selected item without a search.
    if (fSelect && !fMultiple)
        DeselectOthers(hwnd, i);
    st.store.SetFlags(i, TIS_SELECTED, fSelect ? TIS_SELECTED : 0);
    if (fSelect)
        st.iSelected = i;
    TrRepaint(hwnd);
    // Deselecting in a single-selection tree changes the item without a notice.
    if (fSelect || fMultiple)
        TrNotify(hwnd, TN_SELECT, i, fSelect ? TRUE : FALSE);
    return TRUE;
}

bool TrExpand(HWND hwnd, int32_t i, bool fExpand)
{
    TrState &st = *TrGet(hwnd);
    // The last test is true when the item is already in the wanted state; it then counts as no
    // change, and no notice goes out.
    if (!st.store.Valid(i) || !st.store.HasChildren(i) || ((st.store.At(i).fs & TIS_COLLAPSED) == 0) == fExpand)
        return false;
    // Sent as a message rather than called directly, so a procedure subclassing this window sees
    // the change too.
    WinSendMsg(hwnd, TM_SETITEMSTATE, MPFROMITEM(i), MPFROM2SHORT(TIS_COLLAPSED, fExpand ? 0 : TIS_COLLAPSED));
    if (WinIsWindow(hwnd))
        TrNotify(hwnd, TN_EXPAND, i, fExpand ? TRUE : FALSE);
    return true;
}

void TrExpandAll(HWND hwnd, bool fExpand)
{
    const std::vector<int32_t> changed = TrGet(hwnd)->store.SetAllCollapsed(!fExpand);
    if (changed.empty())
        return;
    TrOutlineChanged(hwnd);
    // The view is already settled once for the whole change; the list is a local copy, so it
    // survives the window if a notice destroys it.
    for (const int32_t i : changed) {
        if (!WinIsWindow(hwnd))
            return;
        TrNotify(hwnd, TN_EXPAND, i, fExpand ? TRUE : FALSE);
    }
}

MRESULT WinTreeWndProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    if (msg == WM_CREATE)
        return Create(hwnd, mp2);
    TrState *pst = TrGet(hwnd);
    // Messages that come before WM_CREATE or after WM_DESTROY have no state and get the default
    // handling.
    if (!pst)
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    TrState &st = *pst;
    if (const auto mr =
            CtlTitleMessage(hwnd, msg, mp1, st.title.c_str(), static_cast<uint16_t>(st.title.size()), SetTitle))
        return *mr;
    switch (msg) {
    case WM_DESTROY:
        Destroy(hwnd, pst);
        return 0;
    case WM_ENABLE:
        st.fs &= static_cast<uint16_t>(~TF_BORDERDRAWN);
        for (const bool fVert : {true, false})
            if (HWND hwndBar = TrBar(hwnd, fVert))
                WinEnableWindow(hwndBar, SHORT1FROMMP(mp1));
        TrRepaint(hwnd);
        return TRUE;
    case WM_SIZE:
        TrLayout(hwnd);
        return 0;
    case WM_HITTEST:
        return WinIsWindowEnabled(hwnd) ? HT_NORMAL : HT_TRANSPARENT;
    case WM_SETFOCUS:
        TrFocus(hwnd, SHORT1FROMMP(mp2) != 0);
        return TRUE;
    case WM_SETSELECTION:
        st.fs = static_cast<uint16_t>((st.fs & ~TF_SHOWSEL) |
                                      ((SHORT1FROMMP(mp1) || (CtlStyle(hwnd) & TS_ALWAYSSEL)) ? TF_SHOWSEL : 0));
        TrRepaint(hwnd);
        return TRUE;
    case WM_SETCOLORS:
        return SetColors(hwnd, mp1, mp2);
    case WM_QUERYCOLORS:
        return QueryColors(hwnd, mp1, mp2);
    case WM_PAINT:
        TrPaint(hwnd, PVOIDFROMMP<PS>(mp1));
        if (WinIsWindow(hwnd))
            WinInvalidateRect(hwnd, nullptr, FALSE);
        return TRUE;
    case WM_DRAWITEM:
        return DrawItem(hwnd, mp1, mp2);
    case WM_VSCROLL:
    case WM_HSCROLL:
        return TrScroll(hwnd, msg == WM_VSCROLL, mp1, mp2);
    case WM_TIMER:
        if (SHORT1FROMMP(mp1) == TID_AUTOREPEAT)
            return TrTimer(hwnd);
        break;
    case WM_QUERYDLGCODE:
        return DLGC_TREE;
    case WM_MOUSEMOVE:
        return TrMouseMove(hwnd, PointFromMP(mp1));
    case WM_BUTTON1DOWN:
        return TrButtonDown(hwnd, PointFromMP(mp1));
    case WM_BUTTON1DBLCLK:
        return TrButtonDblClk(hwnd, PointFromMP(mp1));
    case WM_BUTTON1UP:
        return TrButtonUp(hwnd);
    case WM_CHAR:
        return TrChar(hwnd, mp1, mp2);
    case TM_UPDATEBARS:
        // Cleared before the update, so that an append made while the bars are being set can post
        // the next one.
        st.fs &= static_cast<uint16_t>(~TF_BARSPOSTED);
        TrUpdateBars(hwnd);
        return TRUE;

    case TM_QUERYCOUNT:
        return QueryCount(st, mp1, mp2);
    case TM_INSERTITEM:
        return InsertItem(hwnd, mp1, PVOIDFROMMP<const TREEITEM>(mp2));
    case TM_DELETEITEM:
        return DeleteItem(hwnd, mp1);
    case TM_DELETEALL:
        return DeleteAll(hwnd);
    case TM_SETITEMSTATE:
        return SetItemState(hwnd, ITEMFROMMP(mp1), SHORT1FROMMP(mp2), SHORT2FROMMP(mp2));
    case TM_QUERYITEMSTATE: {
        const int32_t i = ITEMFROMMP(mp1);
        return st.store.Valid(i) ? st.store.At(i).fs & SHORT1FROMMP(mp2) & TreeStore::kPublicFlags : 0;
    }
    case TM_SETITEMLEVEL: {
        const int32_t i = ITEMFROMMP(mp1);
        // The range is checked before the cast, which would otherwise turn 65536 into level 0.
        if (!st.store.Valid(i) || mp2 > UINT16_MAX ||
            !st.store.SetLevel(i, static_cast<uint16_t>(mp2), ITEMHIGHFROMMP(mp1) != 0))
            return FALSE;
        TrOutlineChanged(hwnd);
        return TRUE;
    }
    case TM_QUERYITEMLEVEL: {
        const int32_t i = ItemFrom(st, mp1, mp2);
        return i >= 0 ? st.store.At(i).usLevel : 0;
    }
    case TM_SELECTITEM: {
        const int32_t i = mp2 ? st.store.IndexOf(PVOIDFROMMP<const void>(mp2)) : ITEMFROMMP(mp1);
        return TrSelect(hwnd, i, ITEMHIGHFROMMP(mp1) != 0);
    }
    case TM_QUERYSELECTION:
        return QuerySelection(st, ITEMFROMMP(mp1));
    case TM_SETTOPINDEX:
        TrSetTop(hwnd, ITEMFROMMP(mp1));
        return TRUE;
    case TM_QUERYTOPINDEX:
        return st.iTop;
    case TM_SETHSCROLL:
        TrSetHScroll(hwnd, static_cast<int>(ITEMFROMMP(mp1)));
        return TRUE;
    case TM_QUERYHSCROLL:
        return st.cxScroll;
    case TM_SETITEMTEXT:
        return SetItemText(hwnd, ITEMFROMMP(mp1), PVOIDFROMMP<const char>(mp2));
    case TM_QUERYITEMTEXT: {
        const int32_t i = ITEMFROMMP(mp1);
        if (!st.store.Valid(i))
            return 0;
        // A nonzero mp2 asks for the item itself, the pointer ItemFrom accepts later. It points
        // into the store's vector, so inserting or removing items can leave it naming another item
        // or none.
        return mp2 ? reinterpret_cast<MRESULT>(&st.store.At(i)) : reinterpret_cast<MRESULT>(st.store.At(i).pszText);
    }
    case TM_QUERYITEMTEXTLENGTH: {
        const int32_t i = ItemFrom(st, mp1, mp2);
        return i >= 0 ? static_cast<MRESULT>(st.store.At(i).cchText) : 0;
    }
    case TM_QUERYITEMINDENT: {
        const int32_t i = ItemFrom(st, mp1, mp2);
        return i >= 0 ? ((CtlStyle(hwnd) & TS_BORDER) ? 1 : 0) + TrTextOffset(hwnd, i) : 0;
    }
    case TM_SETITEMHANDLE: {
        const int32_t i = ITEMFROMMP(mp1);
        if (!st.store.Valid(i))
            return FALSE;
        // The old value is not freed, even with TS_OWNERFREE; releasing it remains the caller's
        // business.
        st.store.SetUser(i, static_cast<uintptr_t>(mp2));
        return TRUE;
    }
    case TM_QUERYITEMHANDLE: {
        const int32_t i = ItemFrom(st, mp1, mp2);
        return i >= 0 ? static_cast<MRESULT>(st.store.At(i).ulUser) : 0;
    }
    case TM_SEARCHSTRING:
        return SearchString(st, mp1, PVOIDFROMMP<const char>(mp2));
    case TM_ISITEMVISIBLE: {
        const int32_t i = ItemFrom(st, mp1, mp2);
        return i >= 0 && st.store.IsVisible(i) ? TRUE : FALSE;
    }
    case TM_SHOWITEM:
        return TrShowItem(hwnd, ITEMFROMMP(mp1)) ? TRUE : FALSE;
    case TM_ENABLEREFRESH: {
        const bool fWas = (st.fs & TF_NOREFRESH) != 0;
        // The flag has to go first, or TrOutlineChanged would neither repaint nor update the bars.
        // It is a single flag, not a count, so one enable undoes several disables.
        st.fs &= static_cast<uint16_t>(~TF_NOREFRESH);
        TrOutlineChanged(hwnd);
        return fWas ? TRUE : FALSE;
    }
    case TM_DISABLEREFRESH: {
        const bool fWas = (st.fs & TF_NOREFRESH) != 0;
        st.fs |= TF_NOREFRESH;
        return fWas ? FALSE : TRUE;
    }
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

void WinProvideTreeClass() { WinProvideToolkitClass("#TREE", WinTreeWndProc, kTreeWindowData); }
