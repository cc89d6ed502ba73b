// The multi-line entry field's keys, mouse, drag timer and focus.
#include <algorithm>
#include <cctype>

#include "kw-text/controls/mle-internal.h"
#include "kw-text/core/input/input.h"
#include "kw-text/core/painting/painting.h"

namespace {

uint32_t TopLine(const MleRecord &r) { return r.text.LineEndsBefore(r.iptFirst); }

// Skips separators backwards, then the word before them. In "foo  bar", 8 gives 5, and 5 gives 0.
IPT PrevWordStart(const MleRecord &r, IPT ipt)
{
    while (ipt > 0 && MleIsSeparator(r.text.At(ipt - 1)))
        --ipt;
    while (ipt > 0 && !MleIsSeparator(r.text.At(ipt - 1)))
        --ipt;
    return ipt;
}

// Leaves the current word, then skips the separators after it: in "foo  bar", 1 gives 5. Without a
// further word it ends at the text's length.
IPT NextWordStart(const MleRecord &r, IPT ipt)
{
    const IPT cch = r.text.Length();
    while (ipt < cch && !MleIsSeparator(r.text.At(ipt)))
        ++ipt;
    while (ipt < cch && MleIsSeparator(r.text.At(ipt)))
        ++ipt;
    return ipt;
}

// Unlike PrevWordStart this does not skip separators, so a position just after one is returned
// unchanged.
IPT WordStartAt(const MleRecord &r, IPT ipt)
{
    while (ipt > 0 && !MleIsSeparator(r.text.At(ipt - 1)))
        --ipt;
    return ipt;
}

IPT WordEndAt(const MleRecord &r, IPT ipt)
{
    while (ipt < r.text.Length() && !MleIsSeparator(r.text.At(ipt)))
        ++ipt;
    return ipt;
}

bool InVirtualSpace(const MleRecord &r) { return r.cLinesVirt || r.cColsVirt; }

// The movement keys; TRUE when the key is one.
bool Move(HWND hwnd, uint16_t vk, bool fCtrl)
{
    MleRecord &r = *Mle(hwnd);
    const uint32_t iLine = MleCursorLine(r), x = MleCursorColumn(r);
    const uint32_t iTop = TopLine(r), cRows = static_cast<uint32_t>(std::max(1, MleRows(r)));
    // Line numbers start at 0, so the count of line ends is also the number of the last displayed
    // line.
    const uint32_t iLast = r.text.LineEnds();
    switch (vk) {
    case VK_UP:
        if (fCtrl)
            MleScrollTo(hwnd, iTop ? iTop - 1 : 0, r.xScroll);
        else if (iLine > 0)
            MleMoveTo(r, iLine - 1, x);
        return true;
    // There is no stop at the last line, because MleMoveTo may place the cursor in virtual space
    // below the text.
    case VK_DOWN:
        if (fCtrl)
            MleScrollTo(hwnd, iTop + 1, r.xScroll);
        else
            MleMoveTo(r, iLine + 1, x);
        return true;
    // Plain Left stops at column 0 and does not go to the line above; Ctrl+Left follows words and
    // can cross lines. In virtual space there are no characters to step over, so the column is
    // lowered instead.
    case VK_LEFT:
        if (fCtrl)
            MleSetCursor(r, PrevWordStart(r, r.iptCursor));
        else if (InVirtualSpace(r) && x > 0)
            MleMoveTo(r, iLine, x - 1);
        else if (x > 0)
            MleSetCursor(r, r.iptCursor - 1);
        return true;
    // Inside a line the step is one character, since a tab can cover several columns and x + 1
    // might still lie within it. At a line's end the step is one column, into virtual space.
    case VK_RIGHT:
        if (fCtrl)
            MleSetCursor(r, NextWordStart(r, r.iptCursor));
        else if (!InVirtualSpace(r) && r.iptCursor < r.text.Length() && !MleIsLineEnd(r.text.At(r.iptCursor)))
            MleSetCursor(r, r.iptCursor + 1);
        else
            MleMoveTo(r, iLine, x + 1);
        return true;
    case VK_PAGEUP:
        if (fCtrl) {
            MleMoveTo(r, iTop, r.xScroll);
        } else if (iTop > 0) {
            const uint32_t d = std::min(iTop, std::max<uint32_t>(1, cRows > 2 ? cRows - 2 : 1));
            MleScrollTo(hwnd, iTop - d, r.xScroll);
            MleMoveTo(r, iLine - std::min(iLine, d), x);
        } else {
            MleMoveTo(r, 0, x);
        }
        return true;
    case VK_PAGEDOWN:
        if (fCtrl) {
            MleMoveTo(r, std::min(iTop + cRows - 1, iLast), x);
        } else {
            MleScrollTo(hwnd, std::min(iTop + cRows, iLast), r.xScroll);
            MleMoveTo(r, std::min(iLine + cRows, iLast), x);
        }
        return true;
    case VK_HOME:
        if (fCtrl) {
            MleSetCursor(r, 0);
        } else {
            r.xScroll = 0;
            MleMoveTo(r, iLine, 0);
        }
        return true;
    case VK_END:
        // On a virtual line below the text there is no line end to go to, so plain End leaves the
        // cursor alone.
        if (fCtrl)
            MleSetCursor(r, r.text.Length());
        else if (!r.cLinesVirt)
            MleSetCursor(r, r.text.NextLineEnd(r.iptCursor));
        return true;
    }
    return false;
}

// Browse mode: the keys that scroll the view instead.
bool Browse(HWND hwnd, uint16_t vk)
{
    MleRecord &r = *Mle(hwnd);
    const uint32_t iTop = TopLine(r), cRows = static_cast<uint32_t>(std::max(1, MleRows(r)));
    // Home and End are not taken here; the FALSE answer lets MovementKey pass them on to Move.
    switch (vk) {
    case VK_UP:
        MleScrollTo(hwnd, iTop ? iTop - 1 : 0, r.xScroll);
        return true;
    case VK_DOWN:
        MleScrollTo(hwnd, iTop + 1, r.xScroll);
        return true;
    case VK_LEFT:
        MleScrollTo(hwnd, iTop, r.xScroll ? r.xScroll - 1 : 0);
        return true;
    case VK_RIGHT:
        MleScrollTo(hwnd, iTop, r.xScroll + 1);
        return true;
    case VK_PAGEUP:
        MleScrollTo(hwnd, iTop - std::min(iTop, cRows), r.xScroll);
        return true;
    case VK_PAGEDOWN:
        MleScrollTo(hwnd, iTop + cRows, r.xScroll);
        return true;
    }
    return false;
}

bool IsMovement(uint16_t vk)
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
        return true;
    }
    return false;
}

void MovementKey(HWND hwnd, uint16_t vk, bool fShift, bool fCtrl)
{
    MleRecord &r = *Mle(hwnd);
    if (fShift) {
        if (!r.Has(MLF_SHIFTSEL) && r.iptSelMin == r.iptSelMax)
            r.iptAnchor = r.iptCursor;
        r.Set(MLF_SHIFTSEL, true);
    } else {
        r.Set(MLF_SHIFTSEL, false);
    }
    if (!fShift && (CtlStyle(hwnd) & MLS_BROWSE) && Browse(hwnd, vk))
        return;
    Move(hwnd, vk, fCtrl);
    if (fShift)
        MleSelectToCursor(hwnd);
    else
        r.iptAnchor = r.iptSelMin = r.iptSelMax = r.iptCursor;
    // Ctrl+Up and Ctrl+Down scroll the text and leave the cursor on its character,
    // even when that goes out of view; the next edit brings it back.
    if (fCtrl && (vk == VK_UP || vk == VK_DOWN)) {
        MleUpdateCursor(hwnd);
        return;
    }
    MleScrollToCursor(hwnd);
}

// Deletes [ipt, ipt + n) as an edit; the cursor ends at ipt.
void DeleteRange(HWND hwnd, IPT ipt, IPT n)
{
    MleRecord &r = *Mle(hwnd);
    if (n == 0)
        return;
    const IPT iptBefore = r.iptCursor;
    MleDeleteAt(hwnd, ipt, n);
    MleSetCursor(r, ipt);
    r.iptAnchor = r.iptSelMin = r.iptSelMax = ipt;
    MleRewrap(hwnd, ipt, ipt);
    MleDeletedByKey(hwnd, iptBefore);
}

void DeleteKey(HWND hwnd, bool fShift, bool fCtrl)
{
    MleRecord &r = *Mle(hwnd);
    if (fShift && !fCtrl) {
        WinSendMsg(hwnd, MLM_CUT, 0, 0);
        return;
    }
    if (MleReadOnly(hwnd))
        return;
    if (MleDeleteSelection(hwnd)) {
        MleRewrap(hwnd, r.iptCursor, r.iptCursor);
        MleChanged(hwnd);
    } else if (r.iptCursor < r.text.Length()) {
        // Filling first makes the cursor's column real, and ipt is read afterwards because the
        // fill moves it. With the cursor at column 4 of "ab", two blanks are added, then the line
        // end is deleted and the next line joins at column 4.
        MleFillVirtual(hwnd);
        const IPT ipt = r.iptCursor;
        DeleteRange(hwnd, ipt, fCtrl ? NextWordStart(r, ipt) - ipt : 1);
    } else {
        return;
    }
    if (WinIsWindow(hwnd))
        MleScrollToCursor(hwnd);
}

void Backspace(HWND hwnd, bool fCtrl, bool fAlt)
{
    MleRecord &r = *Mle(hwnd);
    if (MleReadOnly(hwnd) || fAlt)
        return;
    if (MleDeleteSelection(hwnd)) {
        MleRewrap(hwnd, r.iptCursor, r.iptCursor);
        MleChanged(hwnd);
    } else if (InVirtualSpace(r)) {
        // Going back through virtual space only moves the cursor; the text is unchanged and no
        // MLN_CHANGE is sent.
        MleMoveTo(r, MleCursorLine(r), MleCursorColumn(r) - (MleCursorColumn(r) ? 1 : 0));
    } else if (r.iptCursor > 0) {
        const IPT ipt = r.iptCursor;
        IPT iptFrom = fCtrl ? PrevWordStart(r, ipt) : ipt - 1;
        // A soft break goes together with the character before it.
        if (!fCtrl && r.text.At(iptFrom) == kMleSoftEnd && iptFrom > 0)
            --iptFrom;
        // With the cursor at the left edge of a scrolled view, the view moves left by a quarter of
        // its width, so that text before the cursor shows. For 40 columns that is 10, or all of
        // xScroll when it is smaller.
        if (!fCtrl && r.ptCursor.x == r.rcText.xLeft && r.xScroll > 0)
            r.xScroll -= std::min<uint32_t>(r.xScroll, std::max(1, MleCols(r) / 4));
        DeleteRange(hwnd, iptFrom, ipt - iptFrom);
    } else {
        return;
    }
    if (WinIsWindow(hwnd))
        MleScrollToCursor(hwnd);
}

void ToggleInsert(HWND hwnd)
{
    // Insert mode is a system value and not part of the record. The cursor is recreated in its new
    // shape only if this window owns it.
    WinSetSysValue(SV_INSERTMODE, WinQuerySysValue(SV_INSERTMODE) ? 0 : 1);
    CURSORINFO ci;
    const MleRecord &r = *Mle(hwnd);
    if (WinQueryCursorInfo(&ci) == hwnd)
        CtlRecreateCursor(hwnd, ci.x, ci.y, MleCursorShape(hwnd), &r.rcText);
}

// TRUE means the key was used up, even if nothing moved or changed; on FALSE MleChar hands it to
// WinDefWindowProc.
bool VirtualKey(HWND hwnd, uint16_t vk, bool fShift, bool fCtrl, bool fAlt)
{
    if (IsMovement(vk)) {
        MovementKey(hwnd, vk, fShift, fCtrl);
        return true;
    }
    switch (vk) {
    case VK_INSERT:
        if (fShift)
            WinSendMsg(hwnd, MLM_PASTE, 0, 0);
        else if (fCtrl)
            WinSendMsg(hwnd, MLM_COPY, 0, 0);
        else
            ToggleInsert(hwnd);
        return true;
    case VK_DELETE:
        DeleteKey(hwnd, fShift, fCtrl);
        return true;
    case VK_BACKSPACE:
        Backspace(hwnd, fCtrl, fAlt);
        return true;
    case VK_PADCENTER:
        if (fCtrl)
            WinSendMsg(hwnd, MLM_SETSEL, 0, MPFROMLONG(Mle(hwnd)->text.Length()));
        return true;
    }
    return false;
}

POINTL InArea(const RECTL &rc, POINTL ptl)
{
    return POINTL{std::clamp(ptl.x, rc.xLeft, rc.xRight), std::clamp(ptl.y, rc.yTop, rc.yBottom)};
}

// The cursor to the cell under a point of the text area (virtual space allowed).
void MoveToPoint(MleRecord &r, POINTL ptl)
{
    // The point must already lie in rcText, as a negative difference would become a huge unsigned
    // number. With rcText starting at column 1 and xScroll 10, cell 5 is column 14.
    MleMoveTo(r, TopLine(r) + static_cast<uint32_t>(ptl.y - r.rcText.yTop),
              r.xScroll + static_cast<uint32_t>(ptl.x - r.rcText.xLeft));
}

}  // namespace

// The unsigned conversion is needed because the ctype functions are undefined for negative values.
// Bytes from 0x80 up count as word characters, while punctuation separates: "a_b" is two words.
bool MleIsSeparator(char ch)
{
    const auto b = static_cast<unsigned char>(ch);
    return b < 0x80 && (std::isspace(b) || std::ispunct(b) || std::iscntrl(b));
}

int16_t MleCursorShape(HWND hwnd)
{
    if (CtlStyle(hwnd) & MLS_BROWSE)
        return SV_CURSORFULL;
    return WinQuerySysValue(SV_INSERTMODE) ? SV_CURSORUNDERLINE : SV_CURSORHALF;
}

namespace {

// The character a key-down types into the text (Enter types a carriage return), or 0
// when the key is no typing: a key-up, Escape, a key with Ctrl or Alt, Backspace, and
// Tab or Backtab where the dialog takes them.
char TypedChar(HWND hwnd, MPARAM mp1, MPARAM mp2)
{
    const uint16_t fs = KeyFlagsFromMp(mp1);
    const uint16_t vk = (fs & KC_VIRTUALKEY) ? VirtualKeyFromMp(mp2) : 0;
    if ((fs & (KC_KEYUP | KC_CTRL | KC_ALT)) || vk == VK_ESC || vk == VK_BACKSPACE || vk == VK_BACKTAB ||
        (vk == VK_TAB && (CtlStyle(hwnd) & MLS_DLGTAB)))
        return 0;
    uint16_t usChar = (fs & KC_CHAR) ? CharFromMp(mp2) : 0;
    if (!usChar && (vk == VK_ENTER || vk == VK_NEWLINE))
        usChar = '\r';
    return static_cast<char>(usChar & 0xFF);
}

// The characters typed by the keys waiting in the queue right behind this one, for
// this window (a paste arrives so, and fast typing): they go in with it, as one
// insertion and one repaint. The first key that is no typing stays in the queue.
std::string TypedRun(HWND hwnd, char ch, unsigned cTimes)
{
    std::string szRun(cTimes, ch);
    QMSG qmsg;
    while (WinPeekMsg(&qmsg, nullptr, 0, 0, PM_NOREMOVE) && qmsg.hwnd == hwnd && qmsg.msg == WM_CHAR) {
        const char chNext = TypedChar(hwnd, qmsg.mp1, qmsg.mp2);
        const bool fKeyUp = (KeyFlagsFromMp(qmsg.mp1) & KC_KEYUP) != 0;
        if (!chNext && !fKeyUp)
            break;
        WinPeekMsg(&qmsg, nullptr, 0, 0, PM_REMOVE);
        if (chNext)
            szRun.append(KeyTimesFromMp(qmsg.mp1), chNext);
    }
    return szRun;
}

}  // namespace

MRESULT MleChar(HWND hwnd, MPARAM mp1, MPARAM mp2)
{
    const uint16_t fs = KeyFlagsFromMp(mp1);
    const uint16_t vk = (fs & KC_VIRTUALKEY) ? VirtualKeyFromMp(mp2) : 0;
    const uint32_t fl = CtlStyle(hwnd);
    if ((fs & KC_KEYUP) || vk == VK_ESC || ((vk == VK_TAB || vk == VK_BACKTAB) && (fl & MLS_DLGTAB)))
        return WinDefWindowProc(hwnd, WM_CHAR, mp1, mp2);
    const bool fShift = (fs & KC_SHIFT) != 0, fCtrl = (fs & KC_CTRL) != 0, fAlt = (fs & KC_ALT) != 0;
    const unsigned cTimes = KeyTimesFromMp(mp1);
    if (const char ch = TypedChar(hwnd, mp1, mp2)) {
        if (MleReadOnly(hwnd))
            return WinDefWindowProc(hwnd, WM_CHAR, mp1, mp2);
        if (!WinQuerySysValue(SV_INSERTMODE)) {
            for (unsigned i = 0; i < cTimes && WinIsWindow(hwnd); ++i)
                MleTypeChar(hwnd, ch);
        } else {
            MleTypeText(hwnd, TypedRun(hwnd, ch, cTimes));
        }
        return TRUE;
    }
    if (!vk)
        return WinDefWindowProc(hwnd, WM_CHAR, mp1, mp2);
    bool fDone = false;
    for (unsigned i = 0; i < cTimes && WinIsWindow(hwnd); ++i)
        fDone = VirtualKey(hwnd, vk, fShift, fCtrl, fAlt);
    return fDone ? TRUE : WinDefWindowProc(hwnd, WM_CHAR, mp1, mp2);
}

MRESULT MleButtonDown(HWND hwnd, POINTL ptl, bool fDouble)
{
    // Changing the focus runs other code, so the record is fetched only after the window is known
    // to exist.
    WinSetFocus(hwnd);
    if (!WinIsWindow(hwnd))
        return TRUE;
    MleRecord &r = *Mle(hwnd);
    if (!WinPtInRect(&r.rcText, &ptl) || !WinSetCapture(hwnd))
        return TRUE;
    r.ptMouse = ptl;
    MoveToPoint(r, ptl);
    r.Set(MLF_SHIFTSEL, false);
    r.iptAnchor = r.iptCursor;
    // A double-click selects the word around the cursor and remembers its bounds for the drag. In
    // "foo bar", position 5 gives 4 to 7, with the anchor at 4 and the cursor at 7.
    if (fDouble) {
        r.iptWordMin = WordStartAt(r, r.iptCursor);
        r.iptWordMax = WordEndAt(r, r.iptCursor);
        r.iptAnchor = r.iptWordMin;
        MleSetCursor(r, r.iptWordMax);
        r.Set(MLF_WORDDRAG, true);
    }
    MleSelectToCursor(hwnd);
    // The first wait uses SV_FIRSTSCROLLRATE; MleTimer restarts the timer with SV_SCROLLRATE for
    // the later ones.
    WinStartTimer(hwnd, TID_AUTOREPEAT, static_cast<uint16_t>(WinQuerySysValue(SV_FIRSTSCROLLRATE)));
    r.Set(MLF_TIMER, true);
    MleScrollToCursor(hwnd);
    return TRUE;
}

MRESULT MleMouseMove(HWND hwnd, POINTL ptl)
{
    if (!CtlSetPointer(hwnd) || WinQueryCapture() != hwnd)
        return TRUE;
    MleRecord &r = *Mle(hwnd);
    r.ptMouse = ptl;
    // These flags tell MleTimer which way to scroll while the pointer is outside the text area.
    // The cursor itself follows the point clamped into the area.
    r.Set(MLF_LEFTOF, ptl.x < r.rcText.xLeft);
    r.Set(MLF_RIGHTOF, ptl.x > r.rcText.xRight);
    r.Set(MLF_ABOVE, ptl.y < r.rcText.yTop);
    r.Set(MLF_BELOW, ptl.y > r.rcText.yBottom);
    MoveToPoint(r, InArea(r.rcText, ptl));
    // The word first selected stays selected whole, so the anchor changes ends with the direction.
    // In "foo bar baz" with "bar" (4 to 7) selected, dragging to 9 selects 4 to 11, and dragging
    // to 1 selects 0 to 7.
    if (r.Has(MLF_WORDDRAG)) {
        if (r.iptCursor >= r.iptWordMin) {
            r.iptAnchor = r.iptWordMin;
            MleSetCursor(r, std::max(WordEndAt(r, r.iptCursor), r.iptWordMax));
        } else {
            r.iptAnchor = r.iptWordMax;
            MleSetCursor(r, WordStartAt(r, r.iptCursor));
        }
    }
    MleSelectToCursor(hwnd);
    MleScrollToCursor(hwnd);
    return TRUE;
}

MRESULT MleButtonUp(HWND hwnd)
{
    if (!CtlEndDrag(hwnd, TID_AUTOREPEAT))
        return FALSE;
    // Without this the next simple click would still drag by words, and old direction flags would
    // scroll it.
    Mle(hwnd)->Set(MLF_TIMER | MLF_DRAGDIRS | MLF_WORDDRAG, false);
    return TRUE;
}

MRESULT MleTimer(HWND hwnd)
{
    MleRecord &r = *Mle(hwnd);
    WinStartTimer(hwnd, TID_AUTOREPEAT, static_cast<uint16_t>(WinQuerySysValue(SV_SCROLLRATE)));
    uint32_t iTop = TopLine(r), xScroll = r.xScroll;
    if (r.Has(MLF_ABOVE) && iTop > 0)
        --iTop;
    if (r.Has(MLF_BELOW))
        ++iTop;
    if (r.Has(MLF_LEFTOF) && xScroll > 0)
        --xScroll;
    if (r.Has(MLF_RIGHTOF))
        ++xScroll;
    if (r.Has(MLF_DRAGDIRS))
        MleScrollTo(hwnd, iTop, xScroll);
    // Repeats the last pointer position as a mouse move, so that the selection follows the
    // scrolled text while the mouse is still. The scroll notices may have destroyed the window,
    // hence the test.
    if (WinIsWindow(hwnd))
        WinSendMsg(hwnd, WM_MOUSEMOVE, CtlPointMp(static_cast<int16_t>(r.ptMouse.x), static_cast<int16_t>(r.ptMouse.y)),
                   0);
    return TRUE;
}

void MleFocus(HWND hwnd, bool fGaining)
{
    if (fGaining) {
        MleRecord &r = *Mle(hwnd);
        CtlShowCursor(hwnd, r.ptCursor.x, r.ptCursor.y, MleCursorShape(hwnd), &r.rcText);
        r.Set(MLF_CURSORSHOWN, true);
        MleUpdateCursor(hwnd);
    } else {
        Mle(hwnd)->Set(MLF_CURSORSHOWN, false);
        CtlLoseFocus(hwnd);
    }
    // The owner is told last, when the cursor and its flag already agree with the new focus.
    if (WinIsWindow(hwnd))
        CtlNotify(hwnd, fGaining ? MLN_SETFOCUS : MLN_KILLFOCUS);
}
