// The entry field's keys, mouse, drag timer, focus and clipboard.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "kw-text/controls/control-util.h"
#include "kw-text/controls/entryfield-internal.h"
#include "kw-text/core/input/input.h"
#include "kw-text/core/painting/painting.h"

namespace {

// Turns keys, mouse, drag timer, focus and clipboard into changes of the cursor, the selection and
// the text, all kept in the field's window words. EfChar sorts a key into pasted, shortcut, typed
// or movement and passes the rest to WinDefWindowProc. Text changes go through EfInsert, EfDelete
// and EfClear, except that TypeChar overwrites in place. A drag runs from EfButtonDown, which sets
// the anchor, through EfMouseMove and EfTimer to EfButtonUp. Changes send notices to the owner,
// which may destroy the window, hence the WinIsWindow tests between steps.
int Length(HWND hwnd) { return EfGet(hwnd, QWS_EFLENGTH); }
int Cursor(HWND hwnd) { return EfGet(hwnd, QWS_EFCURSOR); }
int SelStart(HWND hwnd) { return EfGet(hwnd, QWS_EFSELSTART); }
int SelEnd(HWND hwnd) { return EfGet(hwnd, QWS_EFSELEND); }
bool HasSel(HWND hwnd) { return SelStart(hwnd) < SelEnd(hwnd); }
bool ReadOnly(HWND hwnd) { return (CtlStyle(hwnd) & ES_READONLY) != 0; }

// White space, punctuation and control characters end words; so does the end of the
// text. Bytes above 0x7F are letters of the code page.
bool IsDelimiter(HWND hwnd, int i)
{
    if (i < 0 || i >= Length(hwnd))
        return true;
    const auto b = static_cast<unsigned char>(EfText(hwnd)[i]);
    return b < 0x80 && (std::isspace(b) || std::ispunct(b) || std::iscntrl(b));
}

// EM_SETSEL refuses a start beyond the end, so callers that may have moved either way sort the two
// positions here first.
void SelectOrdered(HWND hwnd, int i1, int i2) { EfSetSel(hwnd, std::min(i1, i2), std::max(i1, i2)); }

// A Shift move from iOld to the cursor now: a selection grows or shrinks at the end
// the new cursor lies on; without one, the text between the two is selected.
void ExtendSelection(HWND hwnd, int iOld)
{
    const int iNew = Cursor(hwnd);
    // From cursor 5, Shift+Right selects 5 to 6 and another one 5 to 7. Two Shift+Left steps bring
    // it back to 5 to 5, which counts as no selection, so the next one starts afresh with 4 to 5.
    if (!HasSel(hwnd))
        SelectOrdered(hwnd, iNew, iOld);
    else if (iNew < SelStart(hwnd))
        SelectOrdered(hwnd, iNew, SelEnd(hwnd));
    else
        SelectOrdered(hwnd, SelStart(hwnd), iNew);
}

void StepLeft(HWND hwnd)
{
    if (Cursor(hwnd) > 0)
        EfStep(hwnd, -1);
}
void StepRight(HWND hwnd)
{
    if (Cursor(hwnd) < Length(hwnd))
        EfStep(hwnd, 1);
}

void WordLeft(HWND hwnd)
{
    // Delimiters before the cursor are skipped first, then the word itself: in "one two " the
    // cursor goes from 8 over the blank to 7 and on to 4, the start of "two".
    while (Cursor(hwnd) > 0 && IsDelimiter(hwnd, Cursor(hwnd) - 1))
        StepLeft(hwnd);
    while (Cursor(hwnd) > 0 && !IsDelimiter(hwnd, Cursor(hwnd) - 1))
        StepLeft(hwnd);
}

void WordRight(HWND hwnd)
{
    // The order is the reverse of WordLeft's, so the cursor stops at the start of the next word:
    // in "one two" it goes from 0 to 3 and over the blank to 4.
    while (Cursor(hwnd) < Length(hwnd) && !IsDelimiter(hwnd, Cursor(hwnd)))
        StepRight(hwnd);
    while (Cursor(hwnd) < Length(hwnd) && IsDelimiter(hwnd, Cursor(hwnd)))
        StepRight(hwnd);
}

void Horizontal(HWND hwnd, bool fRight, bool fShift, bool fCtrl)
{
    const int iOld = Cursor(hwnd);
    if (fCtrl)
        fRight ? WordRight(hwnd) : WordLeft(hwnd);
    else if (fRight ? iOld < Length(hwnd) : iOld > 0)
        EfStep(hwnd, fRight ? 1 : -1);
    // An empty selection at 0 stands for none; EM_SETSEL leaves the cursor where it is.
    if (fShift)
        ExtendSelection(hwnd, iOld);
    else
        EfSetSel(hwnd, 0, 0);
}

void Home(HWND hwnd, bool fShift)
{
    // Both positions are read before the scroll, because EM_SETFIRSTCHAR shifts the cursor along
    // with the text.
    const int iOld = Cursor(hwnd);
    const int iEnd = HasSel(hwnd) ? SelEnd(hwnd) : iOld;
    WinSendMsg(hwnd, EM_SETFIRSTCHAR, 0, 0);
    EfMoveToColumn(hwnd, EfArea(hwnd).xLeft);
    if (fShift)
        SelectOrdered(hwnd, Cursor(hwnd), iEnd);
    else
        EfSetSel(hwnd, 0, 0);
}

void End(HWND hwnd, bool fShift)
{
    const int iOld = Cursor(hwnd);
    const int iStart = HasSel(hwnd) ? SelStart(hwnd) : iOld;
    const RECTL rcl = EfArea(hwnd);
    // One column stays free for the cursor behind the last character. With the area at columns 1
    // to 10 and 30 characters, the first shown is 30 - 9 = 21; characters 21 to 29 fill columns 1
    // to 9 and the cursor stands in 10. Short text gives a negative value, and the test below then
    // leaves the scroll position alone.
    const int iFirst = Length(hwnd) - (rcl.xRight - rcl.xLeft);
    if (iFirst > EfGet(hwnd, QWS_EFFIRST))
        WinSendMsg(hwnd, EM_SETFIRSTCHAR, static_cast<MPARAM>(iFirst), 0);
    EfMoveToColumn(hwnd, EfColumnOf(hwnd, Length(hwnd)));
    if (fShift)
        SelectOrdered(hwnd, iStart, Cursor(hwnd));
    else
        EfSetSel(hwnd, 0, 0);
}

void Backspace(HWND hwnd, bool fCtrl)
{
    // A selection uses up the key: it goes and no further character is deleted. EfClear answers
    // true whenever there was a selection.
    if (EfClear(hwnd))
        return;
    if (fCtrl) {
        const int iOld = Cursor(hwnd);
        WordLeft(hwnd);
        SelectOrdered(hwnd, Cursor(hwnd), iOld);
        EfClear(hwnd);
        return;
    }
    const int i = Cursor(hwnd);
    if (i == 0 || !EfDelete(hwnd, i - 1, 1) || !WinIsWindow(hwnd))
        return;
    const RECTL rcl = EfArea(hwnd);
    const int iFirst = EfGet(hwnd, QWS_EFFIRST);
    if (Length(hwnd) - iFirst > rcl.xRight - rcl.xLeft + 1)
        EfMoveToColumn(hwnd, EfColumnOf(hwnd, i) - 1);
    else if (iFirst > 0) {
        // Scrolling back by one keeps the field filled as the text gets shorter. With columns 1 to
        // 10, cursor 16 at the end and first character 7, the cursor is in column 10; after the
        // deletion the first is 6 and cursor 15 is still in column 10.
        WinSendMsg(hwnd, EM_SETFIRSTCHAR, static_cast<MPARAM>(iFirst - 1), 0);
        EfMoveToColumn(hwnd, EfColumnOf(hwnd, i - 1));
    } else
        EfMoveToColumn(hwnd, EfColumnOf(hwnd, i) - 1);
    EfSetSel(hwnd, 0, 0);
}

void Delete(HWND hwnd, bool fShift, bool fCtrl)
{
    if (fShift && !fCtrl) {
        WinSendMsg(hwnd, EM_CUT, 0, 0);
        return;
    }
    if (EfClear(hwnd))
        return;
    if (fCtrl) {
        const int iOld = Cursor(hwnd);
        WordRight(hwnd);
        SelectOrdered(hwnd, iOld, Cursor(hwnd));
        EfClear(hwnd);
        return;
    }
    // At the end of the text EfDelete refuses the range, so the key does nothing there.
    EfDelete(hwnd, Cursor(hwnd), 1);
}

bool VirtualKey(HWND hwnd, uint16_t vk, bool fShift, bool fCtrl)
{
    switch (vk) {
    case VK_HOME:
        Home(hwnd, fShift);
        break;
    case VK_END:
        End(hwnd, fShift);
        break;
    case VK_LEFT:
    case VK_RIGHT:
        Horizontal(hwnd, vk == VK_RIGHT, fShift, fCtrl);
        break;
    case VK_INSERT:
        if (fShift)
            WinSendMsg(hwnd, EM_PASTE, 0, 0);
        else if (fCtrl)
            WinSendMsg(hwnd, EM_COPY, 0, 0);
        else
            WinSendMsg(hwnd, EM_SETINSERTMODE, WinQuerySysValue(SV_INSERTMODE) ? FALSE : TRUE, 0);
        break;
    case VK_DELETE:
        Delete(hwnd, fShift, fCtrl);
        break;
    case VK_BACKSPACE:
        Backspace(hwnd, fCtrl);
        break;
    default:
        return false;
    }
    // The messages and notices sent on the way may have ended the window.
    if (WinIsWindow(hwnd))
        WinInvalidateWindow(hwnd, FALSE);
    return true;
}

void TypeChar(HWND hwnd, char ch)
{
    EfClear(hwnd);
    const RECTL rcl = EfArea(hwnd);
    const bool fAutoScroll = (CtlStyle(hwnd) & ES_AUTOSCROLL) != 0;
    const int i = Cursor(hwnd);
    if (WinQuerySysValue(SV_INSERTMODE) || i >= Length(hwnd)) {
        // Without scrolling the last column is kept for the cursor: an area of columns 1 to 10
        // takes 9 characters, since the end of the text then lies in column 10.
        if (!fAutoScroll && EfColumnOf(hwnd, Length(hwnd)) >= rcl.xRight) {
            CtlNotify(hwnd, EN_NOROOM);
            return;
        }
        if (EfInsert(hwnd, i, &ch, 1) && WinIsWindow(hwnd))
            EfStep(hwnd, 1);
    } else if (!ReadOnly(hwnd)) {
        if (!fAutoScroll && EfColumnOf(hwnd, i) >= rcl.xRight) {
            CtlNotify(hwnd, EN_NOROOM);
            return;
        }
        // The length does not change, so EfInsert is not used, and the changed flag and EN_CHANGE
        // have to be seen to here.
        EfText(hwnd)[i] = ch;
        EfSetFlag(hwnd, EF_CHANGED, true);
        CtlNotify(hwnd, EN_CHANGE);
        if (WinIsWindow(hwnd))
            EfStep(hwnd, 1);
    }
    if (WinIsWindow(hwnd))
        WinInvalidateWindow(hwnd, FALSE);
}

// The numeric keypad under Shift sends characters; its keys then count as the
// movement keys they carry.
bool IsKeypadMove(uint16_t vk)
{
    switch (vk) {
    case VK_PAGEUP:
    case VK_PAGEDOWN:
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
    case VK_INSERT:
    case VK_DELETE:
    case VK_PADCENTER:
        return true;
    }
    return false;
}

// Keys that do their work again when held: the others (Home, End, Insert) would do
// nothing more, or undo it.
bool Repeats(uint16_t vk) { return vk == VK_LEFT || vk == VK_RIGHT || vk == VK_DELETE || vk == VK_BACKSPACE; }

// A key with a repeat count does its work that many times, while the field lives.
bool RepeatedVirtualKey(HWND hwnd, uint16_t vk, bool fShift, bool fCtrl, unsigned cTimes)
{
    // The first call decides whether the key is the field's own; a repeat count of 0 therefore
    // still does the work once.
    if (!VirtualKey(hwnd, vk, fShift, fCtrl))
        return false;
    for (unsigned i = 1; i < cTimes && Repeats(vk) && WinIsWindow(hwnd); ++i)
        VirtualKey(hwnd, vk, fShift, fCtrl);
    return true;
}

// A pasted key: the field takes the paste's first line as text, as EM_PASTE does. The
// line end and whatever follows it are dropped, and so is a tab (which would move the
// focus): nothing pasted leaves the field.
bool DropsPastedKey(HWND hwnd, uint16_t fs, uint16_t vk)
{
    if (fs & KC_KEYUP)
        return true;
    if (EfGet(hwnd, QWS_EFFLAGS) & EF_PASTECUT)
        return true;
    switch (vk) {
    case VK_ENTER:
    case VK_NEWLINE:
        // From here on the paste is swallowed until EfChar clears the flag. Pasted "a", Tab, "b",
        // Enter, "c" leaves "ab": the tab is dropped alone, the line end takes all that follows.
        EfSetFlag(hwnd, EF_PASTECUT, true);
        return true;
    case VK_TAB:
    case VK_BACKTAB:
    case VK_ESC:
        return true;
    }
    return false;
}

// The letter keys of the editing shortcuts, by their place on the keyboard, so that
// they work whatever the layout.
enum : uint8_t {
    kScanKeyA = 0x1E,
    kScanKeyU = 0x16,
    kScanKeyV = 0x2F,
    kScanKeyW = 0x11,
};

// Ctrl+A selects all, Ctrl+U deletes back to the start, Ctrl+W deletes the word
// before the cursor, Ctrl+V pastes; FALSE for any other key.
bool CtrlLetter(HWND hwnd, uint16_t fs, uint8_t bScan)
{
    // Ctrl must be the only one of the three held, so Ctrl+Shift and Ctrl+Alt combinations go on
    // to the other handling.
    if ((fs & (KC_CTRL | KC_SHIFT | KC_ALT)) != KC_CTRL)
        return false;
    switch (bScan) {
    case kScanKeyA:
        // End comes first because it drops the selection; the whole text is selected after it with
        // the cursor at the end.
        End(hwnd, false);
        EfSetSel(hwnd, 0, Length(hwnd));
        break;
    case kScanKeyU:
        // With a selection only that is deleted; the text before the cursor goes only when there
        // was none.
        if (!EfClear(hwnd) && Cursor(hwnd) > 0) {
            EfSetSel(hwnd, 0, Cursor(hwnd));
            EfClear(hwnd);
        }
        if (WinIsWindow(hwnd))
            Home(hwnd, false);
        break;
    case kScanKeyW:
        Backspace(hwnd, true);
        break;
    case kScanKeyV:
        WinSendMsg(hwnd, EM_PASTE, 0, 0);
        break;
    default:
        return false;
    }
    if (WinIsWindow(hwnd))
        WinInvalidateWindow(hwnd, FALSE);
    return true;
}

}  // namespace

MRESULT EfChar(HWND hwnd, MPARAM mp1, MPARAM mp2)
{
    const uint16_t fs = KeyFlagsFromMp(mp1);
    const uint16_t vk = (fs & KC_VIRTUALKEY) ? VirtualKeyFromMp(mp2) : 0;
    if (KeyIsPasted(mp1)) {
        // The flag is cleared before the key is judged, or the first key of a new paste would be
        // dropped along with the rest of the last one.
        if (KeyStartsPaste(mp1))
            EfSetFlag(hwnd, EF_PASTECUT, false);  // a new paste: the last one is over
        if (DropsPastedKey(hwnd, fs, vk))
            return TRUE;
    } else if (!(fs & KC_KEYUP)) {
        EfSetFlag(hwnd, EF_PASTECUT, false);  // a key the user typed: the paste is over
    }
    if (fs & (KC_KEYUP | KC_ALT))
        return WinDefWindowProc(hwnd, WM_CHAR, mp1, mp2);
    if (CtrlLetter(hwnd, fs, ScanFromMp(mp1)))
        return TRUE;
    switch (vk) {
    case VK_ENTER:
    case VK_NEWLINE:
    case VK_TAB:
    case VK_BACKTAB:
    case VK_ESC:
        return WinDefWindowProc(hwnd, WM_CHAR, mp1, mp2);
    }
    const bool fShift = (fs & KC_SHIFT) != 0, fCtrl = (fs & KC_CTRL) != 0;
    const unsigned cTimes = KeyTimesFromMp(mp1);
    // Shift went into making the pad's character, so the movement is done as if without it and
    // selects nothing.
    if ((fs & KC_CHAR) && fShift && IsKeypadMove(vk) && !(fs & KC_EXTENDED))
        return RepeatedVirtualKey(hwnd, vk, false, fCtrl, cTimes) ? TRUE : WinDefWindowProc(hwnd, WM_CHAR, mp1, mp2);
    // Ctrl and Backspace are kept out of typing, so a character that comes with them does not land
    // in the text.
    if ((fs & KC_CHAR) && !fCtrl && vk != VK_BACKSPACE && CharFromMp(mp2) != 0) {
        for (unsigned i = 0; i < cTimes && WinIsWindow(hwnd); ++i)
            TypeChar(hwnd, static_cast<char>(CharFromMp(mp2) & 0xFF));
        return TRUE;
    }
    if (vk && RepeatedVirtualKey(hwnd, vk, fShift, fCtrl, cTimes))
        return TRUE;
    return WinDefWindowProc(hwnd, WM_CHAR, mp1, mp2);
}

MRESULT EfCopy(HWND hwnd)
{
    if (!HasSel(hwnd))
        return TRUE;
    // The copy is made before the clipboard is opened and emptied, so when memory is short the old
    // contents stay.
    char *psz = WinAllocClipbrdText(EfText(hwnd) + SelStart(hwnd), static_cast<size_t>(SelEnd(hwnd) - SelStart(hwnd)));
    if (!psz || !WinOpenClipbrd())
        return TRUE;
    WinEmptyClipbrd();
    WinSetClipbrdData(psz, CF_TEXT, CFI_CLIPBRDFREE);
    WinCloseClipbrd();
    return TRUE;
}

MRESULT EfPaste(HWND hwnd)
{
    EfClear(hwnd);
    std::string sz;
    if (WinOpenClipbrd()) {
        // The text is copied into sz so that the clipboard can be closed before EfInsert sends its
        // notices.
        if (const auto *psz = static_cast<const char *>(WinQueryClipbrdData(CF_TEXT)))
            sz.assign(psz, std::strcspn(psz, "\r\n"));
        WinCloseClipbrd();
    }
    // The first line only; control characters (tabs and the like) become blanks so that
    // nothing unseen lands in the field.
    for (char &ch : sz)
        if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F)
            ch = ' ';
    if (!sz.empty() && WinIsWindow(hwnd) && EfInsert(hwnd, Cursor(hwnd), sz.data(), static_cast<int>(sz.size()))) {
        // EfInsert takes the whole line or nothing and leaves the cursor alone; stepping once per
        // character brings it behind the new text and lets the field scroll along.
        for (size_t i = 0; i < sz.size() && WinIsWindow(hwnd); ++i)
            EfStep(hwnd, 1);
    }
    if (WinIsWindow(hwnd)) {
        EfSetSel(hwnd, 0, 0);
        WinInvalidateWindow(hwnd, FALSE);
    }
    return TRUE;
}

MRESULT EfButtonDown(HWND hwnd, POINTL ptl)
{
    WinSetFocus(hwnd);
    if (!WinIsWindow(hwnd))
        return TRUE;
    const RECTL rcl = EfArea(hwnd);
    // A press on the frame or a scroll mark beside the text acts like one arrow key and starts no
    // drag.
    if (ptl.x < rcl.xLeft)
        VirtualKey(hwnd, VK_LEFT, false, false);
    else if (ptl.x > rcl.xRight)
        VirtualKey(hwnd, VK_RIGHT, false, false);
    else if (WinSetCapture(hwnd)) {
        // A press behind the text anchors at its end: with column 1 on the left, nothing scrolled
        // and 4 characters, column 8 gives index 7, cut to 4.
        const int iAnchor = std::clamp(EfIndexOf(hwnd, ptl.x), 0, Length(hwnd));
        EfSet(hwnd, QWS_EFANCHOR, iAnchor);
        EfMoveToColumn(hwnd, ptl.x);
        SelectOrdered(hwnd, iAnchor, Cursor(hwnd));
        if (CtlStyle(hwnd) & ES_AUTOSCROLL) {
            WinStartTimer(hwnd, TID_AUTOREPEAT, static_cast<uint16_t>(WinQuerySysValue(SV_FIRSTSCROLLRATE)));
            EfSetFlag(hwnd, EF_TIMER, true);
        }
    }
    return TRUE;
}

MRESULT EfMouseMove(HWND hwnd, POINTL ptl)
{
    if (!CtlSetPointer(hwnd) || WinQueryCapture() != hwnd)
        return TRUE;
    const RECTL rcl = EfArea(hwnd);
    // The flags are taken from the raw position, since EfMoveToColumn pulls the column back into
    // the area. EfTimer needs them to go on scrolling while the mouse rests outside.
    EfSetFlag(hwnd, EF_LEFTOF, ptl.x < rcl.xLeft);
    EfSetFlag(hwnd, EF_RIGHTOF, ptl.x > rcl.xRight);
    EfMoveToColumn(hwnd, ptl.x);
    SelectOrdered(hwnd, EfGet(hwnd, QWS_EFANCHOR), Cursor(hwnd));
    return TRUE;
}

MRESULT EfButtonUp(HWND hwnd)
{
    if (!CtlEndDrag(hwnd, TID_AUTOREPEAT))
        return FALSE;
    EfSetFlag(hwnd, EF_TIMER | EF_LEFTOF | EF_RIGHTOF, false);
    return TRUE;
}

MRESULT EfTimer(HWND hwnd)
{
    // The press started the timer at SV_FIRSTSCROLLRATE; from the first tick on it runs at
    // SV_SCROLLRATE.
    WinStartTimer(hwnd, TID_AUTOREPEAT, static_cast<uint16_t>(WinQuerySysValue(SV_SCROLLRATE)));
    const uint16_t fs = EfGet(hwnd, QWS_EFFLAGS);
    // The selection keeps its anchor while the text scrolls under the pointer.
    if (fs & (EF_LEFTOF | EF_RIGHTOF)) {
        (fs & EF_LEFTOF) ? StepLeft(hwnd) : StepRight(hwnd);
        SelectOrdered(hwnd, EfGet(hwnd, QWS_EFANCHOR), Cursor(hwnd));
        WinInvalidateWindow(hwnd, FALSE);
    }
    return TRUE;
}

void EfFocus(HWND hwnd, bool fGaining)
{
    if (fGaining) {
        const RECTL rcl = EfArea(hwnd);
        CtlShowCursor(hwnd, static_cast<int16_t>(EfColumnOf(hwnd, Cursor(hwnd))), rcl.yTop,
                      WinQuerySysValue(SV_INSERTMODE) ? SV_CURSORUNDERLINE : SV_CURSORHALF, &rcl);
    } else {
        CtlLoseFocus(hwnd);
    }
    // A cut paste must not outlast a change of focus. The notice comes last because the owner may
    // destroy the field in answer to it.
    if (WinIsWindow(hwnd))
        EfSetFlag(hwnd, EF_PASTECUT, false);
    if (WinIsWindow(hwnd))
        CtlNotify(hwnd, fGaining ? EN_SETFOCUS : EN_KILLFOCUS);
}
