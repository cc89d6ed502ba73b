// The hex dump's keys, mouse, drag timer and focus: cursor movement and browsing,
// Shift+key and drag selections with auto-scroll, double clicks, and the column under
// a point.
#include <algorithm>

#include "kw-text/controls/control-util.h"
#include "kw-text/controls/hexdump-internal.h"
#include "kw-text/core/input/input.h"

namespace {

// The kinds of byte a double click in the character column keeps together.
enum class ByteKind { Word, Blank, Control, Other };

// The order matters: a tab is also below 0x20 and would count as a control byte if blanks were not
// tested first. Bytes from 0x80 up count as word bytes, so they stay together with letters and
// digits.
ByteKind KindOf(uint8_t b)
{
    if (b == ' ' || b == '\t')
        return ByteKind::Blank;
    if (b < 0x20 || b == 0x7F)
        return ByteKind::Control;
    if ((b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || b == '_' || b >= 0x80)
        return ByteKind::Word;
    return ByteKind::Other;
}

// Lines are counted from lMin, not from offset 0: with lMin 100 and 16 bytes a line, offset 135 is
// byte 3 of its line. A line size of 0 gives 0 instead of a division by zero.
int ByteInLine(const HdState &st, int64_t lOff)
{
    return st.cbLine ? static_cast<int>((lOff - st.lMin) % st.cbLine) : 0;
}

// Moves the cursor to the hex or character column; FALSE when that column is hidden.
bool SwitchColumn(HWND hwnd, bool fToChar)
{
    HdState &st = *HdGet(hwnd);
    const HdColumns cols = HdColumnsOf(hwnd);
    if (fToChar ? !cols.fChar : !cols.fHex)
        return false;
    // The low nibble flag is dropped, so the cursor enters the new column on a whole byte or its
    // high nibble. The drag flag set here would hide the other column from HitTest, which is why
    // the mouse handlers clear both before a new hit.
    st.fs = static_cast<uint16_t>((st.fs & ~(HF_LOWNIBBLE | HF_DRAGCOLUMNS | HF_CHARCOL)) |
                                  (fToChar ? HF_DRAGCHAR | HF_CHARCOL : HF_DRAGHEX));
    HdPlaceCursor(hwnd);
    return true;
}

// Compares the cursor before and after, so a move that ends where it began reports no change and
// causes no repaint in HdChar.
bool MoveTo(HWND hwnd, int64_t lOff)
{
    const int64_t lOld = HdGet(hwnd)->lCursor;
    HdSetCursor(hwnd, lOff);
    return WinIsWindow(hwnd) && HdGet(hwnd)->lCursor != lOld;
}

// PgUp and PgDn: a page scrolled, the cursor on the byte at the same place on screen.
bool Page(HWND hwnd, bool fDown)
{
    HdState &st = *HdGet(hwnd);
    // The row and the byte in the line are taken before the scroll, because the scroll changes
    // lTop.
    const int64_t iRow = st.LineOf(st.lCursor) - st.LineOf(st.lTop);
    const int iByte = ByteInLine(st, st.lCursor);
    const int64_t iTopBefore = st.LineOf(st.lTop);
    HdScrollV(hwnd, std::max(st.Rows(), 1), (fDown ? HSF_FORWARD : HSF_BACKWARD) | HSF_NOREPAINT);
    if (!WinIsWindow(hwnd))
        return false;
    const HdState &st2 = *HdGet(hwnd);
    const bool fTopReached = !fDown && iTopBefore < st2.Rows();
    const int64_t lOff = st2.LineStart(st2.LineOf(st2.lTop) + (fTopReached ? 0 : iRow)) + iByte;
    MoveTo(hwnd, lOff);
    // True even when the cursor stayed, since the view was scrolled without a repaint and HdChar
    // has to make up for it.
    return true;
}

bool Home(HWND hwnd, bool fBrowse)
{
    HdScrollH(hwnd, 0, HSF_ABSOLUTE | HSF_NOREPAINT);
    HdScrollV(hwnd, 0, HSF_ABSOLUTE | HSF_NOREPAINT);
    // Browsing repaints here, as both scrolls were told not to, and returns false so that HdChar
    // does not pull the view back to the cursor.
    if (fBrowse || !WinIsWindow(hwnd)) {
        HdRepaint(hwnd, true);
        return false;
    }
    MoveTo(hwnd, HdGet(hwnd)->lMin);
    return true;
}

// End goes to the end the owner gives now. A range that grew or shrank under a request
// made on the way is followed; when nothing was asked on the way, the owner is asked
// once more at the end, so a range it held whole that grew since shows it. A few
// rounds at most, so a range that changes without pause cannot hold the key here.
bool End(HWND hwnd, bool fBrowse)
{
    // Say the range ends at 1000 and is held whole. Round 0 goes to 999 without a request, so
    // HdReload asks; if the owner now gives 1500, round 1 goes to 1499 and the loop ends there.
    for (int iRound = 0; iRound < 3 && WinIsWindow(hwnd); ++iRound) {
        const HdState &st = *HdGet(hwnd);
        const int64_t lMaxBefore = st.lMax;
        const uint32_t cRequestsBefore = st.cRequests;
        if (fBrowse) {
            HdScrollV(hwnd, std::max<int64_t>(st.Lines() - st.Rows(), 0), HSF_ABSOLUTE);
        } else {
            MoveTo(hwnd, st.lMax > 0 ? st.lMax - 1 : 0);
            // Shown inside the round, so that a request made on the way still counts in the two
            // tests below.
            if (WinIsWindow(hwnd))
                HdShowCursor(hwnd, false);
        }
        if (!WinIsWindow(hwnd))
            break;
        if (HdGet(hwnd)->lMax != lMaxBefore)
            continue;
        if (iRound > 0 || HdGet(hwnd)->cRequests != cRequestsBefore)
            break;
        HdReload(hwnd);
        if (!WinIsWindow(hwnd) || HdGet(hwnd)->lMax == lMaxBefore)
            break;
    }
    return !fBrowse;
}

// With nibbles on, the hex column takes two steps a byte: Right goes from the high to the low
// nibble of byte 10, then to the high nibble of byte 11, and Left goes the same way back.
bool LeftRight(HWND hwnd, bool fRight)
{
    HdState &st = *HdGet(hwnd);
    const bool fNibble = (st.fs & HF_NIBBLE) && !(st.fs & HF_CHARCOL);
    if (fNibble) {
        const bool fLow = (st.fs & HF_LOWNIBBLE) != 0;
        if (fRight && !fLow) {
            st.fs |= HF_LOWNIBBLE;
            HdPlaceCursor(hwnd);
            return true;
        }
        if (!fRight && fLow) {
            st.fs &= static_cast<uint16_t>(~HF_LOWNIBBLE);
            HdPlaceCursor(hwnd);
            return true;
        }
    }
    // The ends are tested before the nibble is flipped; otherwise Right on the last byte's low
    // nibble would jump back to its high one.
    if (fRight ? st.lCursor + 1 >= st.lMax : st.lCursor <= st.lMin)
        return false;
    if (fNibble)
        st.fs ^= HF_LOWNIBBLE;
    return MoveTo(hwnd, st.lCursor + (fRight ? 1 : -1));
}

// One key; TRUE when it changed the cursor or the view so that the cursor is brought
// into view and the window repainted.
bool Key(HWND hwnd, uint16_t vk, bool fCtrl, bool fBrowse)
{
    HdState &st = *HdGet(hwnd);
    switch (vk) {
    case VK_UP:
        if (fCtrl)
            return false;
        // These scrolls repaint by themselves, as HSF_NOREPAINT is not given, so false is returned
        // to keep the cursor out of it.
        if (fBrowse)
            return HdScrollV(hwnd, 1, HSF_BACKWARD), false;
        // On the first line the cursor stays where it is rather than going to the first byte.
        return st.lCursor - st.cbLine >= st.lMin && MoveTo(hwnd, st.lCursor - st.cbLine);
    case VK_DOWN:
        if (fCtrl)
            return false;
        if (fBrowse)
            return HdScrollV(hwnd, 1, HSF_FORWARD), false;
        // Moves only when there is a byte straight below. With lMin 0, lMax 40 and 16 bytes a
        // line, offset 20 goes to 36, but 28 stays because 44 is past the end.
        return st.lCursor + st.cbLine < st.lMax && MoveTo(hwnd, st.lCursor + st.cbLine);
    case VK_LEFT:
        if (fCtrl)
            return (st.fs & HF_CHARCOL) && SwitchColumn(hwnd, false);
        return !fBrowse && LeftRight(hwnd, false);
    case VK_RIGHT:
        if (fCtrl)
            return !(st.fs & HF_CHARCOL) && SwitchColumn(hwnd, true);
        return !fBrowse && LeftRight(hwnd, true);
    case VK_PAGEUP:
    case VK_PAGEDOWN:
        // Passed on without Ctrl, because Home and End do nothing when Ctrl is held.
        if (fCtrl)
            return Key(hwnd, vk == VK_PAGEUP ? VK_HOME : VK_END, false, fBrowse);
        if (fBrowse)
            return HdScrollV(hwnd, std::max(st.Rows(), 1), vk == VK_PAGEDOWN ? HSF_FORWARD : HSF_BACKWARD), false;
        return Page(hwnd, vk == VK_PAGEDOWN);
    case VK_HOME:
        return !fCtrl && Home(hwnd, fBrowse);
    case VK_END:
        return !fCtrl && End(hwnd, fBrowse);
    case VK_TAB:
    case VK_BACKTAB:
        return !fCtrl && SwitchColumn(hwnd, !(st.fs & HF_CHARCOL));
    }
    return false;
}

// Must list the same keys as the switch in Key: one missing here goes to the default window
// procedure and never reaches Key.
bool Handled(uint16_t vk)
{
    switch (vk) {
    case VK_UP:
    case VK_DOWN:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_PAGEUP:
    case VK_PAGEDOWN:
    case VK_HOME:
    case VK_END:
    case VK_TAB:
    case VK_BACKTAB:
        return true;
    }
    return false;
}

// The offset a point stands on and the column it hit (HF_DRAGHEX, HF_DRAGCHAR or 0).
// During a drag the other column is not hit.
int64_t HitTest(const HdState &st, const HdColumns &cols, POINTL ptl, uint16_t &fsColumn)
{
    fsColumn = 0;
    const int64_t lLine = st.lTop + static_cast<int64_t>(ptl.y - st.rcDump.yTop) * st.cbLine;
    // The column counted from the start of the unscrolled line, so it can be compared with the
    // column starts.
    const int xr = ptl.x - (st.rcDump.xLeft - st.xScroll);
    const int xHex = cols.HexStart();
    const int xChar = cols.CharStart(st.cbLine);
    // Left of the hex column the line's first byte is returned with no column hit, so a drag out
    // to the left reaches the start of the line.
    if (xr < xHex)
        return lLine;
    if (cols.fHex && xr < xHex + cols.HexWidth(st.cbLine) && !(st.fs & HF_DRAGCHAR)) {
        fsColumn = HF_DRAGHEX;
        // Each byte takes three columns, two digits and a gap: 7 columns in is byte 2.
        return lLine + (xr - xHex) / 3;
    }
    if (cols.fChar && xr >= xChar && xr < xChar + st.cbLine && !(st.fs & HF_DRAGHEX)) {
        fsColumn = HF_DRAGCHAR;
        return lLine + (xr - xChar);
    }
    // A hex drag past the bytes takes the line's last one, lLine + 15 for 16 bytes a line. A
    // character drag over the hex bytes takes the line's first.
    return (st.fs & HF_DRAGCHAR) ? lLine : lLine + std::max(st.cbLine - 1, 0);
}

}  // namespace

MRESULT HdChar(HWND hwnd, MPARAM mp1, MPARAM mp2)
{
    const uint16_t fs = KeyFlagsFromMp(mp1);
    const uint32_t fl = CtlStyle(hwnd);
    const uint16_t vk = (fs & KC_VIRTUALKEY) ? VirtualKeyFromMp(mp2) : 0;
    // A key without KC_VIRTUALKEY has vk 0, which Handled refuses. Tab is left to the default
    // procedure when the style gives it to the dialog.
    if ((fs & (KC_KEYUP | KC_ALT)) || !Handled(vk) || ((vk == VK_TAB || vk == VK_BACKTAB) && (fl & HDS_DLGTAB)))
        return WinDefWindowProc(hwnd, WM_CHAR, mp1, mp2);
    HdState &st = *HdGet(hwnd);
    const bool fShift = (fs & KC_SHIFT) != 0;
    // Shift suspends browsing, because a selection is made by moving the cursor.
    const bool fBrowse = (fl & HDS_BROWSE) && !fShift;
    if (!fBrowse)
        HdShowCursor(hwnd, false);
    if (!WinIsWindow(hwnd))
        return TRUE;
    // Without held bytes there is nowhere to move to; only the change of column still works.
    if (!st.HasBlock() && vk != VK_TAB && vk != VK_BACKTAB)
        return TRUE;
    // The first key with Shift fixes the anchor at the cursor and later ones keep it. A key
    // without Shift only ends this, so the next Shift key starts from a new anchor; the selection
    // itself is not cleared here.
    if (fShift && !(st.fs & HF_SHIFTSEL)) {
        st.fs |= HF_SHIFTSEL;
        st.lAnchor = st.lCursor;
        HdSetSel(hwnd, st.lAnchor, st.lAnchor);
    } else if (!fShift) {
        st.fs &= static_cast<uint16_t>(~HF_SHIFTSEL);
    }
    // Home and End gain nothing from repeats, and an even number of Tabs would undo itself.
    const bool fRepeats = vk != VK_HOME && vk != VK_END && vk != VK_TAB && vk != VK_BACKTAB;
    const unsigned cTimes = fRepeats ? KeyTimesFromMp(mp1) : 1;
    bool fChanged = false;
    // Key stands before the || so that each repeat runs even after one has reported a change.
    for (unsigned i = 0; i < cTimes && WinIsWindow(hwnd); ++i)
        fChanged = Key(hwnd, vk, (fs & KC_CTRL) != 0, fBrowse) || fChanged;
    if (!WinIsWindow(hwnd))
        return TRUE;
    if (fShift && (HdGet(hwnd)->fs & HF_SHIFTSEL))
        HdSetSel(hwnd, HdGet(hwnd)->lAnchor, HdGet(hwnd)->lCursor);
    if (fChanged && WinIsWindow(hwnd))
        HdShowCursor(hwnd, true);
    else if (fShift && WinIsWindow(hwnd))
        HdRepaint(hwnd, false);
    return TRUE;
}

// Unlike HitTest this ignores the drag flags, so the answer depends only on the point. The gaps
// between and after the columns give HDC_NONE.
uint16_t HdQueryColumn(HWND hwnd, POINTL ptl)
{
    const HdState &st = *HdGet(hwnd);
    if (!WinPtInRect(&st.rcDump, &ptl))
        return HDC_NONE;
    const HdColumns cols = HdColumnsOf(hwnd);
    const int xr = ptl.x - (st.rcDump.xLeft - st.xScroll);
    if (xr < cols.HexStart())
        return HDC_ADDRESS;
    if (cols.fHex && xr < cols.HexStart() + cols.HexWidth(st.cbLine))
        return HDC_HEX;
    const int xChar = cols.CharStart(st.cbLine);
    if (cols.fChar && xr >= xChar && xr < xChar + st.cbLine)
        return HDC_CHAR;
    return HDC_NONE;
}

MRESULT HdButtonDown(HWND hwnd, POINTL ptl)
{
    HdState &st = *HdGet(hwnd);
    // The capture keeps the mouse messages coming when the pointer leaves the window during the
    // drag. A capture already held is left alone, and the click then only sets the focus.
    if (WinPtInRect(&st.rcDump, &ptl) && !WinQueryCapture() && WinSetCapture(hwnd)) {
        st.fs &= static_cast<uint16_t>(~HF_DRAGCOLUMNS);
        uint16_t fsColumn = 0;
        const int64_t lOff = HitTest(st, HdColumnsOf(hwnd), ptl, fsColumn);
        if (fsColumn) {
            st.fs = static_cast<uint16_t>((st.fs & ~(HF_CHARCOL | HF_LOWNIBBLE)) | fsColumn |
                                          (fsColumn == HF_DRAGCHAR ? HF_CHARCOL : 0));
            // A point right of a short last line gives an offset past the range, so the anchor is
            // clamped before HdMouseMove selects from it.
            st.lAnchor = st.Clamp(lOff);
            HdSetCursor(hwnd, lOff);
            if (WinIsWindow(hwnd))
                HdSetSel(hwnd, -1, -1);
            if (WinIsWindow(hwnd))
                HdRepaint(hwnd, false);
        }
        if (!WinIsWindow(hwnd))
            return TRUE;
        // Started even when no column was hit: HdMouseMove then selects nothing but still notes
        // the directions, so the view scrolls. The first wait has its own length; HdTimer goes on
        // at the steady rate.
        WinStartTimer(hwnd, TID_AUTOREPEAT, static_cast<uint16_t>(WinQuerySysValue(SV_FIRSTSCROLLRATE)));
    }
    WinSetFocus(hwnd);
    return TRUE;
}

// A double click selects the byte under the pointer in the hex column, or the run of
// bytes of its kind around it in the character column (as far as the bytes held reach).
// It is taken here and goes no further.
MRESULT HdDoubleClick(HWND hwnd, POINTL ptl)
{
    HdState &st = *HdGet(hwnd);
    if (!WinPtInRect(&st.rcDump, &ptl) || !st.HasBlock() || !st.cbLine || WinQueryCapture())
        return TRUE;
    st.fs &= static_cast<uint16_t>(~HF_DRAGCOLUMNS);
    uint16_t fsColumn = 0;
    const int64_t lOff = HitTest(st, HdColumnsOf(hwnd), ptl, fsColumn);
    uint8_t b = 0;
    // A click on the addresses, past the end of the range or on a byte not held selects nothing.
    if (!fsColumn || lOff >= st.lMax || st.CopyHeld(lOff, &b, 1) != 1)
        return TRUE;
    // Both ends are inclusive. In "ab cd" a click on the c grows the selection to "cd", stopping
    // at the blank because its kind differs.
    int64_t lStart = lOff, lEnd = lOff;
    if (fsColumn == HF_DRAGCHAR) {
        const ByteKind kind = KindOf(b);
        uint8_t bNear = 0;
        while (lStart > st.lBlockOff && st.CopyHeld(lStart - 1, &bNear, 1) == 1 && KindOf(bNear) == kind)
            --lStart;
        while (lEnd + 1 < st.BlockEnd() && st.CopyHeld(lEnd + 1, &bNear, 1) == 1 && KindOf(bNear) == kind)
            ++lEnd;
    }
    // Dropping HF_SHIFTSEL makes the next Shift+key start from a new anchor instead of an older
    // one.
    st.fs = static_cast<uint16_t>((st.fs & ~(HF_CHARCOL | HF_LOWNIBBLE | HF_SHIFTSEL)) |
                                  (fsColumn == HF_DRAGCHAR ? HF_CHARCOL : 0));
    // The cursor ends on the first byte, where the pointer's word begins.
    HdSetSel(hwnd, lEnd, lStart);
    if (WinIsWindow(hwnd))
        HdRepaint(hwnd, false);
    if (WinIsWindow(hwnd))
        WinSetFocus(hwnd);
    return TRUE;
}

MRESULT HdMouseMove(HWND hwnd, POINTL ptl)
{
    if (!CtlSetPointer(hwnd) || WinQueryCapture() != hwnd)
        return TRUE;
    HdState &st = *HdGet(hwnd);
    const RECTL &a = st.rcDump;
    // The sides the pointer has left by are noted anew on each move, for HdTimer to scroll by.
    // Coming back inside clears them and so stops the scrolling.
    st.fs = static_cast<uint16_t>((st.fs & ~HF_DIRECTIONS) | (ptl.x < a.xLeft ? HF_LEFTOF : 0) |
                                  (ptl.x > a.xRight ? HF_RIGHTOF : 0) | (ptl.y < a.yTop ? HF_ABOVE : 0) |
                                  (ptl.y > a.yBottom ? HF_BELOW : 0));
    if (!(st.fs & HF_DRAGCOLUMNS) || !st.cbLine)
        return TRUE;
    // Pulled back to the edge, so a pointer outside still selects up to the nearest bytes shown.
    const POINTL ptlIn{std::clamp(ptl.x, a.xLeft, a.xRight), std::clamp(ptl.y, a.yTop, a.yBottom)};
    uint16_t fsColumn = 0;
    const int64_t lOff = HitTest(st, HdColumnsOf(hwnd), ptlIn, fsColumn);
    if (HdSetSel(hwnd, st.lAnchor, lOff) && WinIsWindow(hwnd))
        HdRepaint(hwnd, false);
    return TRUE;
}

MRESULT HdButtonUp(HWND hwnd)
{
    if (!CtlEndDrag(hwnd, TID_AUTOREPEAT))
        return FALSE;
    // Ends both the selecting and the scrolling; a direction left set would make a later tick
    // scroll on.
    HdGet(hwnd)->fs &= static_cast<uint16_t>(~(HF_DRAGCOLUMNS | HF_DIRECTIONS));
    return TRUE;
}

MRESULT HdTimer(HWND hwnd)
{
    // Set again on each tick, which replaces the first delay from HdButtonDown with the repeat
    // rate.
    WinStartTimer(hwnd, TID_AUTOREPEAT, static_cast<uint16_t>(WinQuerySysValue(SV_SCROLLRATE)));
    const uint16_t fs = HdGet(hwnd)->fs;
    bool fMoved = false;
    // Each side is tested by itself, so a pointer beyond a corner scrolls both ways in one tick.
    // The scrolls leave the painting to the single repaint at the end.
    if (fs & HF_ABOVE)
        fMoved = HdScrollV(hwnd, 1, HSF_BACKWARD | HSF_NOREPAINT) || fMoved;
    if ((fs & HF_BELOW) && WinIsWindow(hwnd))
        fMoved = HdScrollV(hwnd, 1, HSF_FORWARD | HSF_NOREPAINT) || fMoved;
    if ((fs & HF_LEFTOF) && WinIsWindow(hwnd))
        fMoved = HdScrollH(hwnd, 1, HSF_BACKWARD | HSF_NOREPAINT) || fMoved;
    if ((fs & HF_RIGHTOF) && WinIsWindow(hwnd))
        fMoved = HdScrollH(hwnd, 1, HSF_FORWARD | HSF_NOREPAINT) || fMoved;
    if (fMoved && WinIsWindow(hwnd)) {
        POINTL ptl;
        WinQueryPointerPos(hwnd, &ptl);
        // The pointer may be still while the bytes move under it, so a mouse move is sent for its
        // present place and HdMouseMove extends the selection to what is there now.
        WinSendMsg(hwnd, WM_MOUSEMOVE, CtlPointMp(ptl.x, ptl.y), 0);
        if (WinIsWindow(hwnd))
            HdRepaint(hwnd, true);
    }
    return TRUE;
}

void HdFocus(HWND hwnd, bool fGaining)
{
    // The cursor is placed or given up before the owner is told, so the owner's handler finds the
    // control already in its new state.
    if (fGaining)
        HdPlaceCursor(hwnd);
    else
        CtlLoseFocus(hwnd);
    if (WinIsWindow(hwnd))
        CtlNotify(hwnd, fGaining ? HDN_SETFOCUS : HDN_KILLFOCUS);
}
