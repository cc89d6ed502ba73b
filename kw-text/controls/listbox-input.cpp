// The list box's keys, mouse, drag timer and focus.
#include <algorithm>

#include "kw-text/controls/control-util.h"
#include "kw-text/controls/listbox-internal.h"
#include "kw-text/core/input/input.h"
#include "kw-text/support/chartab.h"

namespace {

// Turns keys, mouse, timer ticks and focus changes into steps of the list box. Selection and
// scrolling go out as messages to the control's own window, while the cursor moves through
// LbSetCursor; all of it works on the one LbState of the window. A sent message can end with the
// window destroyed, so WinIsWindow is tested at many points before the state is used again. In a
// drag, LbButtonDown starts the timer, LbMouseMove notes on which sides the pointer lies outside
// the item area, LbTimer turns those notes into arrow keys, and LbButtonUp clears them.
bool Multiple(HWND hwnd) { return (CtlStyle(hwnd) & LS_MULTIPLESEL) != 0; }

void SetTop(HWND hwnd, int i) { WinSendMsg(hwnd, LM_SETTOPINDEX, MPFROMITEM(i), 0); }
void SetLeft(HWND hwnd, int i) { WinSendMsg(hwnd, LM_SETHSCROLL, MPFROMITEM(i), 0); }

void Select(HWND hwnd, int i, bool fSelect) { WinSendMsg(hwnd, LM_SELECTITEM, MPFROMITEM(i), fSelect ? TRUE : FALSE); }

void Toggle(HWND hwnd, int i)
{
    // At gives null outside the list, so toggling the cursor item of an empty list does nothing.
    if (const LbItem *pitem = LbGet(hwnd)->At(i))
        Select(hwnd, i, !pitem->fSelected);
}

// Letters typed within this time of each other are one search.
constexpr uint32_t kTypeAheadPause = 1000;

bool BeginsWith(const std::string &s, const std::string &szPrefix)
{
    // Without this length test the loop would read past the end of a text shorter than the prefix.
    if (s.size() < szPrefix.size())
        return false;
    for (size_t i = 0; i < szPrefix.size(); ++i)
        if (UpperChar(s[i]) != UpperChar(szPrefix[i]))
            return false;
    return true;
}

// The first item from the top row on whose text begins with what was typed, going
// round to the first item. Letters typed in quick succession add up ("no" finds
// "noread/"); after a pause, or when nothing begins with all of them, the letter
// starts a search of its own.
void FirstLetter(HWND hwnd, char ch)
{
    LbState &st = *LbGet(hwnd);
    const uint32_t msNow = WinQueryMsgTime();
    // Unsigned subtraction stays right when the millisecond count wraps: 0xFFFFFF00 to 0x00000100
    // gives 512. A gap of exactly 1000 still continues the search.
    if (msNow - st.msTyped > kTypeAheadPause)
        st.szTyped.clear();
    st.msTyped = msNow;
    st.szTyped += ch;
    const int c = st.Count();
    const auto Find = [&st, c](const std::string &szPrefix) {
        // With 5 items and the top row at 3 the order is 3, 4, 0, 1, 2. An empty list never enters
        // the loop, so the remainder by zero is not reached.
        for (int k = 0; k < c; ++k)
            if (const int i = (st.iTop + k) % c; BeginsWith(st.At(i)->text, szPrefix))
                return i;
        return -1;
    };
    int iFound = Find(st.szTyped);
    // A single letter that failed is not tried twice. If the retry fails too, that letter stays as
    // the start of the next search.
    if (iFound < 0 && st.szTyped.size() > 1) {
        st.szTyped = std::string(1, ch);
        iFound = Find(st.szTyped);
    }
    if (iFound < 0)
        return;
    Select(hwnd, iFound, true);
    // The selection may have destroyed the window, and st would then refer to freed state.
    if (!WinIsWindow(hwnd))
        return;
    LbSetCursor(hwnd, iFound);
    LbShowCursorItem(hwnd);
    SetLeft(hwnd, 0);
}

// The movement keys; FALSE for a key the list box does not move with.
bool Move(HWND hwnd, uint16_t vk, uint16_t fs)
{
    LbState &st = *LbGet(hwnd);
    const bool fVertical = vk == VK_UP || vk == VK_DOWN || vk == VK_PAGEUP || vk == VK_PAGEDOWN;
    const bool fHorz = vk == VK_HOME || vk == VK_END || vk == VK_LEFT || vk == VK_RIGHT;
    if (!fVertical && !fHorz)
        return false;
    // The key counts as handled although nothing moves, so LbChar does not pass it on.
    if (fHorz && !(CtlStyle(hwnd) & LS_HORZSCROLL))
        return true;
    // Shift toggles the item the cursor is leaving, so this must come before the cursor moves.
    if (fVertical && Multiple(hwnd) && (fs & KC_SHIFT))
        Toggle(hwnd, st.iCursor);
    if (!WinIsWindow(hwnd))
        return true;
    // Taken before any scrolling: top 4 with 10 rows gives 13.
    const int iLastRow = st.iTop + st.Rows() - 1;
    switch (vk) {
    case VK_UP:
        if (st.iCursor == st.iTop)
            SetTop(hwnd, st.iTop - 1);
        LbSetCursor(hwnd, st.iCursor - 1);
        break;
    case VK_DOWN:
        if (st.iCursor == iLastRow)
            SetTop(hwnd, st.iTop + 1);
        LbSetCursor(hwnd, st.iCursor + 1);
        break;
    case VK_PAGEUP:
    case VK_PAGEDOWN: {
        const bool fUp = vk == VK_PAGEUP;
        if (fs & KC_CTRL) {
            SetTop(hwnd, fUp ? 0 : st.Count());
            LbSetCursor(hwnd, fUp ? 0 : st.Count() - 1);
            break;
        }
        // The page scrolls only when the cursor is already on the edge row; otherwise the cursor
        // just goes to that row. With top 20, 10 rows and the cursor on 25, the first Page Down
        // goes to 29 and the second scrolls.
        if (st.iCursor == (fUp ? st.iTop : iLastRow))
            WinSendMsg(hwnd, WM_VSCROLL, MPFROMSHORT(kListBoxVertId), MPFROM2SHORT(0, fUp ? SB_PAGEUP : SB_PAGEDOWN));
        // iTop is read anew here because the scroll may have changed it.
        if (WinIsWindow(hwnd))
            LbSetCursor(hwnd, fUp ? st.iTop : st.iTop + st.Rows() - 1);
        break;
    }
    case VK_HOME:
        SetLeft(hwnd, 0);
        break;
    case VK_END:
        SetLeft(hwnd, 0x7FFF);
        break;
    case VK_LEFT:
        SetLeft(hwnd, st.iLeft - 1);
        break;
    case VK_RIGHT:
        SetLeft(hwnd, st.iLeft + 1);
        break;
    }
    if (!WinIsWindow(hwnd))
        return true;
    // In a single-selection list the selection follows the cursor; a multiple-selection list keeps
    // its marks.
    if (!Multiple(hwnd) && st.Count() > 0)
        Select(hwnd, st.iCursor, true);
    if (fVertical && WinIsWindow(hwnd))
        LbShowCursorItem(hwnd);
    return true;
}

// The row under the pointer as an index, held inside the item area's rows.
int IndexAtRow(const LbState &st, int y)
{
    // The inner max keeps the upper bound from falling below 0 when there are no rows, which
    // std::clamp does not allow. The index may still lie past the last item, so callers check it
    // against Count.
    const int row = std::clamp(y - st.rclArea.yTop, 0, std::max(0, st.Rows() - 1));
    return st.iTop + row;
}

}  // namespace

MRESULT LbChar(HWND hwnd, MPARAM mp1, MPARAM mp2)
{
    const uint16_t fs = KeyFlagsFromMp(mp1);
    if (KeyIsPasted(mp1))
        return TRUE;  // pasted text selects nothing and presses nothing
    if (fs & (KC_KEYUP | KC_ALT))
        return WinDefWindowProc(hwnd, WM_CHAR, mp1, mp2);
    LbState &st = *LbGet(hwnd);
    const uint16_t vk = (fs & KC_VIRTUALKEY) ? VirtualKeyFromMp(mp2) : 0;
    const char ch = static_cast<char>(CharFromMp(mp2) & 0xFF);
    // Space is taken before the letter search, so it never becomes part of the typed text.
    if (vk == VK_SPACE || ((fs & KC_CHAR) && ch == ' ' && !vk)) {
        if (st.Count() > 0) {
            if (Multiple(hwnd))
                Toggle(hwnd, st.iCursor);
            else
                Select(hwnd, st.iCursor, true);
        }
        return TRUE;
    }
    if (vk == VK_ENTER || vk == VK_NEWLINE) {
        // Enter in a single-selection list with nothing selected yet (one just
        // refilled) takes the cursor item.
        if (st.Count() > 0 && !Multiple(hwnd) &&
            WinSendMsg(hwnd, LM_QUERYSELECTION, MPFROMITEM(LIT_FIRST), 0) == LIT_NONE)
            Select(hwnd, st.iCursor, true);
        if (WinIsWindow(hwnd) && st.Count() > 0)
            CtlNotify(hwnd, LN_ENTER);
        return TRUE;
    }
    // A key held while the list was busy moves, or finds the next item with its
    // letter, as often as it came; Home and End (and Ctrl with a page key) go to an end
    // once.
    const unsigned cTimes = KeyTimesFromMp(mp1);
    // This call is the first of the cTimes moves, which is why the loop below starts at 1.
    if (Move(hwnd, vk, fs)) {
        const bool fRepeats =
            vk != VK_HOME && vk != VK_END && !((fs & KC_CTRL) && (vk == VK_PAGEUP || vk == VK_PAGEDOWN));
        for (unsigned i = 1; i < cTimes && fRepeats && WinIsWindow(hwnd); ++i)
            Move(hwnd, vk, fs);
        return TRUE;
    }
    if ((fs & KC_CHAR) && !(fs & KC_CTRL) && ch && !vk) {
        for (unsigned i = 0; i < cTimes && WinIsWindow(hwnd); ++i)
            FirstLetter(hwnd, ch);
        return TRUE;
    }
    return WinDefWindowProc(hwnd, WM_CHAR, mp1, mp2);
}

MRESULT LbButtonDown(HWND hwnd, POINTL ptl)
{
    LbState &st = *LbGet(hwnd);
    if (!WinPtInRect(&st.rclArea, &ptl))
        return WinDefWindowProc(hwnd, WM_BUTTON1DOWN, CtlPointMp(ptl.x, ptl.y), 0);
    const int i = IndexAtRow(st, ptl.y);
    LbSetCursor(hwnd, i);
    // The capture keeps mouse moves coming once the pointer leaves the window, which the drag
    // scrolling depends on.
    if (i < st.Count() && WinSetCapture(hwnd)) {
        if (Multiple(hwnd))
            Toggle(hwnd, i);
        else
            Select(hwnd, i, true);
        if (!WinIsWindow(hwnd))
            return TRUE;
        // The first wait uses its own rate; LbTimer starts each later one with SV_SCROLLRATE.
        WinStartTimer(hwnd, TID_AUTOREPEAT, static_cast<uint16_t>(WinQuerySysValue(SV_FIRSTSCROLLRATE)));
        st.fs |= LF_TIMER;
    }
    WinSetFocus(hwnd);
    return TRUE;
}

MRESULT LbButtonDblClk(HWND hwnd, POINTL ptl)
{
    const LbState &st = *LbGet(hwnd);
    if (!WinPtInRect(&st.rclArea, &ptl))
        return TRUE;
    const int i = IndexAtRow(st, ptl.y);
    if (i >= st.Count())
        return TRUE;
    // Selects rather than toggles even in a multiple-selection list, so the item is selected when
    // LN_ENTER goes out.
    Select(hwnd, i, true);
    if (WinIsWindow(hwnd))
        CtlNotify(hwnd, LN_ENTER);
    return TRUE;
}

MRESULT LbMouseMove(HWND hwnd, POINTL ptl)
{
    if (!CtlSetPointer(hwnd) || WinQueryCapture() != hwnd)
        return TRUE;
    LbState &st = *LbGet(hwnd);
    const RECTL &a = st.rclArea;
    // The four direction bits are worked out afresh on each move and the other flags kept. Beyond
    // a corner two are set; back inside none are, and the timer then sends no keys.
    st.fs = static_cast<uint16_t>((st.fs & ~(LF_ABOVE | LF_BELOW | LF_LEFTOF | LF_RIGHTOF)) |
                                  (ptl.y < a.yTop ? LF_ABOVE : 0) | (ptl.y > a.yBottom ? LF_BELOW : 0) |
                                  (ptl.x < a.xLeft ? LF_LEFTOF : 0) | (ptl.x > a.xRight ? LF_RIGHTOF : 0));
    // Rows below the last item count as the last item, and an empty list gives 0.
    const int i = std::min(IndexAtRow(st, ptl.y), std::max(0, st.Count() - 1));
    // Moves within one row neither set the cursor nor select again.
    if (i != st.iCursor) {
        LbSetCursor(hwnd, i);
        if (!Multiple(hwnd))
            Select(hwnd, i, true);
    }
    return TRUE;
}

MRESULT LbButtonUp(HWND hwnd)
{
    if (!CtlEndDrag(hwnd, TID_AUTOREPEAT))
        return FALSE;
    LbGet(hwnd)->fs &= static_cast<uint16_t>(~(LF_TIMER | LF_ABOVE | LF_BELOW | LF_LEFTOF | LF_RIGHTOF));
    return TRUE;
}

MRESULT LbTimer(HWND hwnd)
{
    WinStartTimer(hwnd, TID_AUTOREPEAT, static_cast<uint16_t>(WinQuerySysValue(SV_SCROLLRATE)));
    // A copy, since a key sent below may destroy the window together with its state.
    const uint16_t fs = LbGet(hwnd)->fs;
    const std::pair<uint16_t, uint16_t> dirs[] = {
        {LF_ABOVE, VK_UP}, {LF_BELOW, VK_DOWN}, {LF_LEFTOF, VK_LEFT}, {LF_RIGHTOF, VK_RIGHT}};
    // The keys carry no Shift, so dragging past an edge toggles nothing in a multiple-selection
    // list. LbMouseMove has already put the cursor on the edge row, where Move scrolls by one.
    for (const auto &[fsDir, vk] : dirs)
        if ((fs & fsDir) && WinIsWindow(hwnd))
            WinSendMsg(hwnd, WM_CHAR, CharMsgMp1(KC_VIRTUALKEY, 1, 0), CharMsgMp2(0, vk));
    return TRUE;
}

void LbFocus(HWND hwnd, bool fGaining)
{
    if (fGaining) {
        LbPlaceCursor(hwnd);
        LbShowCursorItem(hwnd);
    } else {
        CtlLoseFocus(hwnd);
    }
    // The owner is told last, when the cursor work is done and only if the window outlived it.
    if (WinIsWindow(hwnd))
        CtlNotify(hwnd, fGaining ? LN_SETFOCUS : LN_KILLFOCUS);
}
