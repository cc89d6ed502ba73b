// The entry field class "#EFLD": creation, the buffer and its limit, the text, the
// editing primitives, the EM_* messages, sizing, colours and painting; keys and the
// mouse are in entryfield-input.cpp.
#include "kw-text/controls/entryfield.h"
#include "kw-text/core/dialogs/dialogs.h"
#include "kw-text/core/painting/painting.h"
#include "kw-text/core/queue/queue.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "kw-text/controls/control-util.h"
#include "kw-text/controls/ctldata.h"
#include "kw-text/controls/entryfield-internal.h"
#include "kw-text/core/windows/wnd.h"

namespace {

// Keeps an entry field as a heap buffer plus a record in the window words: length, limit, first
// shown character, cursor, selection, flags, area and colours. WinEntryFieldWndProc spreads the
// messages over the handlers; keys and mouse come back to the Ef primitives, which change the
// buffer and the positions and leave the showing to Paint. Create has to go in order: area,
// colours, buffer, text, selection, cursor, each step using what the earlier ones set. Indexes
// count characters from 0, columns count from the window's left edge, and EfColumnOf and EfIndexOf
// convert between them.
constexpr uint16_t kEntryFieldCDataSize = 8;

int Length(HWND hwnd) { return EfGet(hwnd, QWS_EFLENGTH); }
int First(HWND hwnd) { return EfGet(hwnd, QWS_EFFIRST); }

void SetArea(HWND hwnd, const RECTL &rcl)
{
    // EfArea reads the four values back in this same order, so the two must change together.
    const int16_t as[] = {rcl.xLeft, rcl.yTop, rcl.xRight, rcl.yBottom};
    for (int i = 0; i < 4; ++i)
        EfSet(hwnd, static_cast<int16_t>(QWS_EFAREA + 2 * i), as[i]);
}

void Changed(HWND hwnd)
{
    // The flag is set before the notice, so an owner that sends EM_QUERYCHANGED while handling
    // EN_CHANGE is told TRUE.
    EfSetFlag(hwnd, EF_CHANGED, true);
    CtlNotify(hwnd, EN_CHANGE);
}

// The text area's insets for the style: (a, b) columns and rows.
POINTL Insets(uint32_t fl)
{
    POINTL ptl{0, 0};
    // A border wins over brackets when both are set. Scroll marks take one more column on each
    // side, between frame and text.
    if (fl & ES_BORDER)
        ptl = POINTL{1, 1};
    else if (fl & ES_BRACKETS)
        ptl = POINTL{1, 0};
    if (fl & ES_SCROLLMARKS)
        ++ptl.x;
    return ptl;
}

MRESULT AdjustPos(HWND hwnd, SWP *pswp)
{
    if (!pswp || !(pswp->fl & SWP_SIZE))
        return FALSE;
    // Another size needs another frame, so the next Paint draws it again.
    EfSetFlag(hwnd, EF_FRAMEDRAWN, false);
    const POINTL ptlIn = Insets(CtlStyle(hwnd));
    bool fChanged = false;
    // The minimum leaves two text columns, and the height always follows the frame: a border gives
    // at least 4 columns and exactly 3 rows, brackets a single row.
    const auto cxMin = static_cast<int16_t>(2 * ptlIn.x + 2);
    const auto cy = static_cast<int16_t>(2 * ptlIn.y + 1);
    if (pswp->cx < cxMin) {
        pswp->cx = cxMin;
        fChanged = true;
    }
    if (pswp->cy != cy) {
        pswp->cy = cy;
        fChanged = true;
    }
    // The area is inclusive: a bracketed field 20 wide gets columns 1 to 18 in row 0.
    SetArea(hwnd, RECTL{ptlIn.x, ptlIn.y, static_cast<int16_t>(pswp->cx - 1 - ptlIn.x),
                        static_cast<int16_t>(pswp->cy - 1 - ptlIn.y)});
    return fChanged;
}

MRESULT SetTextLimit(HWND hwnd, uint16_t usLimit)
{
    // The new buffer is had before the old one is freed, so a failure leaves text and limit as
    // they were. One byte beyond the limit is for the terminator.
    auto *pszNew = new (std::nothrow) char[static_cast<size_t>(usLimit) + 1];
    if (!pszNew) {
        CtlNotify(hwnd, EN_MEMERROR);
        return FALSE;
    }
    pszNew[0] = '\0';
    delete[] EfText(hwnd);
    WinSetWindowPtr(hwnd, QWP_EFTEXT, pszNew);
    EfSet(hwnd, QWS_EFLIMIT, usLimit);
    // A new limit always starts with an empty field, so each position into the old text goes back
    // to 0.
    for (int16_t off : {QWS_EFLENGTH, QWS_EFFIRST, QWS_EFCURSOR, QWS_EFANCHOR, QWS_EFSELSTART, QWS_EFSELEND})
        EfSet(hwnd, off, 0);
    EfSetFlag(hwnd, EF_CHANGED, false);
    WinInvalidateWindow(hwnd, FALSE);
    return TRUE;
}

void SetText(HWND hwnd, const char *pszText)
{
    char *psz = EfText(hwnd);
    if (!psz)
        return;
    // Text beyond the limit is cut without EN_OVERFLOW, and null counts as empty. Text set this
    // way is not an edit: the changed flag is cleared and no EN_CHANGE is sent.
    const size_t cch = pszText ? std::min<size_t>(std::strlen(pszText), EfGet(hwnd, QWS_EFLIMIT)) : 0;
    if (cch)
        std::memcpy(psz, pszText, cch);
    psz[cch] = '\0';
    EfSet(hwnd, QWS_EFLENGTH, static_cast<int>(cch));
    EfSet(hwnd, QWS_EFFIRST, 0);
    EfSetFlag(hwnd, EF_CHANGED, false);
    EfSet(hwnd, QWS_EFCURSOR, 0);
    CtlMoveCursor(hwnd, EfArea(hwnd).xLeft, EfArea(hwnd).yTop);
    EfSetSel(hwnd, 0, 0);
}

MRESULT SetFirstChar(HWND hwnd, int iFirst)
{
    // An empty field still accepts 0. Without ES_AUTOSCROLL no scrolling is done, so the first
    // character keeps its value.
    if (!(CtlStyle(hwnd) & ES_AUTOSCROLL) || iFirst < 0 || iFirst >= std::max(Length(hwnd), 1))
        return FALSE;
    const int iOld = First(hwnd);
    EfSet(hwnd, QWS_EFFIRST, iFirst);
    // The cursor moves by as much as the text, which keeps it in its column: with first 3 and
    // cursor 8, a new first of 5 makes the cursor 10, five columns in as before. EfStep relies on
    // this.
    EfSet(hwnd, QWS_EFCURSOR, std::clamp(EfGet(hwnd, QWS_EFCURSOR) + iFirst - iOld, 0, Length(hwnd)));
    const int x = EfColumnOf(hwnd, EfGet(hwnd, QWS_EFCURSOR));
    CtlMoveCursor(hwnd, static_cast<int16_t>(x), EfArea(hwnd).yTop);
    if (iFirst != iOld)
        CtlNotify(hwnd, EN_SCROLL);
    WinInvalidateWindow(hwnd, FALSE);
    return TRUE;
}

MRESULT SetInsertMode(HWND hwnd, bool fInsert)
{
    const bool fWas = WinQuerySysValue(SV_INSERTMODE) != 0;
    WinSetSysValue(SV_INSERTMODE, fInsert ? 1 : 0);
    CURSORINFO ci;
    // The mode is a system value, not the field's own; the cursor is remade only if the mode
    // really changed and this window owns the cursor. The notice goes out either way.
    if (fWas != fInsert && WinQueryCursorInfo(&ci) == hwnd)
        CtlRecreateCursor(hwnd, ci.x, ci.y, fInsert ? SV_CURSORUNDERLINE : SV_CURSORHALF, &ci.rclClip);
    CtlNotify(hwnd, EN_INSERTMODETOGGLE);
    return fWas;
}

void Paint(HWND hwnd, PS *pps)
{
    const uint32_t fl = CtlStyle(hwnd);
    const RECTL rcl = EfArea(hwnd);
    // Frame and background are drawn only when size, colours or the enabled state changed;
    // whatever alters them must clear EF_FRAMEDRAWN. The text row below is drawn on each call.
    if (!(EfGet(hwnd, QWS_EFFLAGS) & EF_FRAMEDRAWN)) {
        PsDrawBox(pps, nullptr, nullptr,
                  CtlColor(hwnd, QWS_EFCOLORS, (fl & WS_DISABLED) ? ECC_DISABLED : ECC_BACKGROUND), PSO_FILL);
        if (fl & ES_BORDER)
            PsDrawBox(pps, nullptr, "\xDA\xBF\xC0\xD9\xC4\xC4\xB3\xB3", 0, PSO_BORDER | PSO_CHARONLY);
        if (fl & ES_BRACKETS) {
            RECTL rclWin;
            WinQueryWindowRect(hwnd, &rclWin);
            PsWriteText(pps, 0, rcl.yTop, "[", 1, 0, PSO_CHARONLY);
            PsWriteText(pps, rclWin.xRight, rcl.yTop, "]", 1, 0, PSO_CHARONLY);
        }
        EfSetFlag(hwnd, EF_FRAMEDRAWN, true);
    }
    const int cx = rcl.xRight - rcl.xLeft + 1;
    if (cx <= 0 || !EfText(hwnd))
        return;
    const int iFirst = First(hwnd);
    // With 30 characters, the first shown 25 and 10 columns, 5 are visible.
    const int cchVisible = std::clamp(Length(hwnd) - iFirst, 0, cx);
    const uint16_t usText = CtlColor(hwnd, QWS_EFCOLORS, ECC_TEXT);
    const uint16_t usAttr = usText & 0xFF00;
    // The whole row is filled first, so cells behind a text that got shorter do not keep old
    // characters.
    PsFillCells(pps, rcl.xLeft, rcl.yTop, static_cast<int16_t>(cx), usText, 0);
    // Each visible character becomes the same cell, so only their number shows.
    if (fl & ES_UNREADABLE)
        PsFillCells(pps, rcl.xLeft, rcl.yTop, static_cast<int16_t>(cchVisible), usAttr | 0x04, 0);
    else if (cchVisible > 0)
        PsWriteText(pps, rcl.xLeft, rcl.yTop, EfText(hwnd) + iFirst, static_cast<int16_t>(cchVisible), usAttr, 0);
    const int iStart = EfGet(hwnd, QWS_EFSELSTART), iEnd = EfGet(hwnd, QWS_EFSELEND);
    if (iStart < iEnd && (EfGet(hwnd, QWS_EFFLAGS) & EF_SELSHOWN)) {
        // The selection is cut to the area. With 3 to 30 selected, first 5 and columns 1 to 10,
        // the raw columns -1 to 25 become 1 to 10; the end is exclusive, hence the 1 taken off.
        const int x1 = std::max(EfColumnOf(hwnd, iStart), static_cast<int>(rcl.xLeft));
        const int x2 = std::min(EfColumnOf(hwnd, iEnd) - 1, static_cast<int>(rcl.xRight));
        if (x1 <= x2)
            PsFillCells(pps, static_cast<int16_t>(x1), rcl.yTop, static_cast<int16_t>(x2 - x1 + 1),
                        CtlColor(hwnd, QWS_EFCOLORS, ECC_SELECTION), PSO_ATTRONLY);
    }
    if (fl & ES_SCROLLMARKS) {
        // A blank is written when nothing lies hidden on that side, which wipes out an earlier
        // mark.
        PsWriteText(pps, static_cast<int16_t>(rcl.xLeft - 1), rcl.yTop, iFirst > 0 ? "\x11" : " ", 1, 0, PSO_CHARONLY);
        PsWriteText(pps, static_cast<int16_t>(rcl.xRight + 1), rcl.yTop, Length(hwnd) - iFirst > cx ? "\x10" : " ", 1,
                    0, PSO_CHARONLY);
    }
}

// Entry i becomes colour cell i, so the order must match the ECC_* indexes Paint uses. The second
// entry also carries a fill character in its low byte.
constexpr CtlDefaultColor kDefaultColors[ECC_COUNT] = {{14}, {14, 0xFA}, {16}, {17}};

MRESULT SetColors(HWND hwnd, MPARAM mp1, MPARAM mp2)
{
    if (!CtlLoadColors(hwnd, mp1, mp2, CSC_ENTRYFIELD, QWS_EFCOLORS, kDefaultColors))
        return FALSE;
    EfSetFlag(hwnd, EF_FRAMEDRAWN, false);
    if (SHORT1FROMMP(mp1))
        WinInvalidateWindow(hwnd, FALSE);
    return TRUE;
}

MRESULT Create(HWND hwnd, MPARAM mp1, MPARAM mp2)
{
    const uint32_t fl = CtlStyle(hwnd);
    // AdjustPos reads the style again, so the default frame must be set before it is called.
    if (!(fl & ES_FRAMEMASK))
        WinSetWindowBits(hwnd, QWL_STYLE, ES_BRACKETS, ES_BRACKETS);
    auto *pcs = PVOIDFROMMP<CREATESTRUCT>(mp2);
    if (pcs) {
        // The field's height follows its frame; the area is set here for a window that
        // is never sized again.
        SWP swp;
        swp.fl = SWP_SIZE;
        swp.cx = pcs->cx;
        swp.cy = pcs->cy;
        AdjustPos(hwnd, &swp);
        pcs->cx = swp.cx;
        pcs->cy = swp.cy;
    }
    WinSendMsg(hwnd, WM_SETCOLORS, MPFROM2SHORT(FALSE, CSC_ENTRYFIELD), 0);
    // Fields the record does not reach keep the defaults: a record of 4 bytes supplies the limit
    // at offset 2, while the selection stays 0 to 0.
    const CtlDataReader rd(mp1, mp2, kEntryFieldCDataSize);
    const uint16_t usLimit = rd.U16(2, 80);
    // Without a buffer there is no field, so creation answers 1 instead of 0.
    if (!WinSendMsg(hwnd, EM_SETTEXTLIMIT, usLimit, 0))
        return 1;
    SetText(hwnd, pcs ? pcs->pszText : nullptr);
    const uint16_t usStart = rd.U16(4, 0), usEnd = rd.U16(6, 0);
    // EM_SETSEL cuts both ends to the length, so the text must already be in place.
    WinSendMsg(hwnd, EM_SETSEL, MPFROM2SHORT(usStart, usEnd), 0);
    EfSet(hwnd, QWS_EFCURSOR, EfGet(hwnd, QWS_EFSELSTART));
    if (CtlStyle(hwnd) & ES_ALWAYSSEL)
        EfSetFlag(hwnd, EF_SELSHOWN, true);
    return 0;
}

}  // namespace

RECTL EfArea(HWND hwnd)
{
    auto w = [&](int i) { return static_cast<int16_t>(EfGet(hwnd, static_cast<int16_t>(QWS_EFAREA + 2 * i))); };
    return RECTL{w(0), w(1), w(2), w(3)};
}

// With first 3 and the area starting at column 1, index 5 lies in column 3, and EfIndexOf turns 3
// back into 5. Neither limits its result; the callers do.
int EfColumnOf(HWND hwnd, int i) { return i - First(hwnd) + EfArea(hwnd).xLeft; }
int EfIndexOf(HWND hwnd, int x) { return x - EfArea(hwnd).xLeft + First(hwnd); }

bool EfInsert(HWND hwnd, int i, const char *pch, int n)
{
    const int cch = Length(hwnd);
    if ((CtlStyle(hwnd) & ES_READONLY) || i < 0 || i > cch || n < 0)
        return false;
    // The text goes in whole or not at all.
    if (cch + n > EfGet(hwnd, QWS_EFLIMIT)) {
        CtlNotify(hwnd, EN_OVERFLOW);
        return false;
    }
    char *psz = EfText(hwnd);
    // The count takes the terminator along: putting "XY" at 1 in "abcd" moves the four bytes of
    // "bcd" and its zero, giving "aXYbcd". Cursor and selection are left to the caller.
    std::memmove(psz + i + n, psz + i, static_cast<size_t>(cch - i + 1));
    std::memcpy(psz + i, pch, static_cast<size_t>(n));
    EfSet(hwnd, QWS_EFLENGTH, cch + n);
    Changed(hwnd);
    return true;
}

bool EfDelete(HWND hwnd, int i, int n)
{
    const int cch = Length(hwnd);
    if ((CtlStyle(hwnd) & ES_READONLY) || i < 0 || n < 0 || i + n > cch)
        return false;
    char *psz = EfText(hwnd);
    // Taking 2 characters at 1 out of "abcdef" moves 6 - 1 - 2 + 1 = 4 bytes, "def" and the
    // terminator.
    std::memmove(psz + i, psz + i + n, static_cast<size_t>(cch - i - n + 1));
    EfSet(hwnd, QWS_EFLENGTH, cch - n);
    // The first shown character must not lie beyond the end of the shorter text.
    if (First(hwnd) > cch - n)
        EfSet(hwnd, QWS_EFFIRST, 0);
    Changed(hwnd);
    return true;
}

bool EfClear(HWND hwnd)
{
    const int iStart = EfGet(hwnd, QWS_EFSELSTART), iEnd = EfGet(hwnd, QWS_EFSELEND);
    if (iStart >= iEnd)
        return false;
    // The result of EfDelete is not used: true tells the caller that a selection was there.
    EfDelete(hwnd, iStart, iEnd - iStart);
    if (!WinIsWindow(hwnd))
        return true;
    EfSet(hwnd, QWS_EFCURSOR, iStart);
    EfMoveToColumn(hwnd, EfColumnOf(hwnd, iStart));
    EfSetSel(hwnd, 0, 0);
    return true;
}

void EfMoveToColumn(HWND hwnd, int x)
{
    const RECTL rcl = EfArea(hwnd);
    x = std::clamp(x, static_cast<int>(rcl.xLeft), static_cast<int>(rcl.xRight));
    // The cursor cannot go past the end of the text: with 4 characters, nothing scrolled and
    // column 1 on the left, a wish for column 9 ends in column 5, index 4.
    x = std::min(x, EfColumnOf(hwnd, Length(hwnd)));
    x = std::max(x, static_cast<int>(rcl.xLeft));
    EfSet(hwnd, QWS_EFCURSOR, std::clamp(EfIndexOf(hwnd, x), 0, Length(hwnd)));
    CtlMoveCursor(hwnd, static_cast<int16_t>(x), rcl.yTop);
}

void EfStep(HWND hwnd, int n)
{
    const RECTL rcl = EfArea(hwnd);
    const int x = EfColumnOf(hwnd, EfGet(hwnd, QWS_EFCURSOR)) + n;
    // At an edge the text moves instead of the cursor: with columns 1 to 10 and cursor 9 in column
    // 10, a step right makes the first character 1 and the cursor 10, still in column 10.
    if ((x < rcl.xLeft || x > rcl.xRight) && (CtlStyle(hwnd) & ES_AUTOSCROLL))
        SetFirstChar(hwnd, First(hwnd) + n);
    else
        EfMoveToColumn(hwnd, x);
}

void EfSetSel(HWND hwnd, int iStart, int iEnd)
{
    // Both ends travel as 16-bit values in one parameter; the handler does the limiting and
    // repainting.
    WinSendMsg(hwnd, EM_SETSEL, MPFROM2SHORT(static_cast<uint16_t>(iStart), static_cast<uint16_t>(iEnd)), 0);
}

MRESULT WinEntryFieldWndProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_CREATE:
        return Create(hwnd, mp1, mp2);
    case WM_DESTROY:
        // The timer stops and the pointer and positions are cleared, so a later message finds an
        // empty field and not freed memory.
        WinStopTimer(hwnd, TID_AUTOREPEAT);
        delete[] EfText(hwnd);
        WinSetWindowPtr(hwnd, QWP_EFTEXT, nullptr);
        for (int16_t off : {QWS_EFLENGTH, QWS_EFLIMIT, QWS_EFFIRST, QWS_EFCURSOR, QWS_EFSELSTART, QWS_EFSELEND})
            EfSet(hwnd, off, 0);
        return 0;
    case WM_ENABLE:
        EfSetFlag(hwnd, EF_FRAMEDRAWN, false);
        WinInvalidateWindow(hwnd, FALSE);
        return TRUE;
    case WM_SIZE:
        // Nothing is left to do, as WM_ADJUSTWINDOWPOS has already worked out the area.
        return 0;
    case WM_ADJUSTWINDOWPOS:
        return AdjustPos(hwnd, PVOIDFROMMP<SWP>(mp1));
    case WM_SETWINDOWPARAMS:
        if (const WNDPARAMS *pwprm = CtlTextToSet(mp1)) {
            SetText(hwnd, pwprm->pszText);
            WinInvalidateWindow(hwnd, FALSE);
        }
        return TRUE;
    case WM_QUERYWINDOWPARAMS:
        return CtlQueryText(mp1, EfText(hwnd), EfGet(hwnd, QWS_EFLENGTH));
    case WM_HITTEST:
        return WinIsWindowEnabled(hwnd) ? HT_NORMAL : HT_TRANSPARENT;
    case WM_SETFOCUS:
        EfFocus(hwnd, SHORT1FROMMP(mp2) != 0);
        return TRUE;
    case WM_SETSELECTION:
        // With ES_ALWAYSSEL the flag set at creation stays on, whatever the focus does.
        if (!(CtlStyle(hwnd) & ES_ALWAYSSEL)) {
            EfSetFlag(hwnd, EF_SELSHOWN, SHORT1FROMMP(mp1) != 0);
            WinInvalidateWindow(hwnd, FALSE);
        }
        return TRUE;
    case WM_SETCOLORS:
        return SetColors(hwnd, mp1, mp2);
    case WM_PAINT:
        Paint(hwnd, PVOIDFROMMP<PS>(mp1));
        WinInvalidateRect(hwnd, nullptr, FALSE);
        return TRUE;
    case WM_TIMER:
        if (SHORT1FROMMP(mp1) == TID_AUTOREPEAT)
            return EfTimer(hwnd);
        break;
    case WM_QUERYDLGCODE:
        return DLGC_ENTRYFIELD;
    case WM_MOUSEMOVE:
        return EfMouseMove(hwnd, PointFromMP(mp1));
    case WM_BUTTON1DOWN:
        return EfButtonDown(hwnd, PointFromMP(mp1));
    case WM_BUTTON1UP:
        return EfButtonUp(hwnd);
    case WM_CHAR:
        return EfChar(hwnd, mp1, mp2);

    case EM_QUERYCHANGED: {
        const bool fChanged = (EfGet(hwnd, QWS_EFFLAGS) & EF_CHANGED) != 0;
        // Asking resets the flag, so a second query answers FALSE until the text changes again.
        EfSetFlag(hwnd, EF_CHANGED, false);
        return fChanged;
    }
    case EM_QUERYSEL:
        return MRFROM2SHORT(EfGet(hwnd, QWS_EFSELSTART), EfGet(hwnd, QWS_EFSELEND));
    case EM_SETSEL: {
        // Ends beyond the text are cut to its length, so with 10 characters (3, 65535) selects 3
        // to 10. If the start is still greater, the old selection stays.
        const int iStart = std::min<int>(SHORT1FROMMP(mp1), Length(hwnd));
        const int iEnd = std::min<int>(SHORT2FROMMP(mp1), Length(hwnd));
        if (iStart > iEnd)
            return FALSE;
        EfSet(hwnd, QWS_EFSELSTART, iStart);
        EfSet(hwnd, QWS_EFSELEND, iEnd);
        WinInvalidateWindow(hwnd, FALSE);
        return TRUE;
    }
    case EM_SETTEXTLIMIT:
        return SetTextLimit(hwnd, SHORT1FROMMP(mp1));
    case EM_CUT:
        // Text that is not shown is not put on the clipboard either, though cutting still deletes
        // it.
        if (!(CtlStyle(hwnd) & ES_UNREADABLE))
            EfCopy(hwnd);
        if (WinIsWindow(hwnd)) {
            EfClear(hwnd);
            WinInvalidateWindow(hwnd, FALSE);
        }
        return TRUE;
    case EM_COPY:
        if (!(CtlStyle(hwnd) & ES_UNREADABLE))
            EfCopy(hwnd);
        return TRUE;
    case EM_CLEAR:
        EfClear(hwnd);
        WinInvalidateWindow(hwnd, FALSE);
        return TRUE;
    case EM_PASTE:
        return EfPaste(hwnd);
    case EM_QUERYFIRSTCHAR:
        return First(hwnd);
    case EM_SETFIRSTCHAR:
        return SetFirstChar(hwnd, SHORT1FROMMP(mp1));
    case EM_QUERYREADONLY:
        return (CtlStyle(hwnd) & ES_READONLY) ? TRUE : FALSE;
    case EM_SETREADONLY: {
        const bool fWas = (CtlStyle(hwnd) & ES_READONLY) != 0;
        WinSetWindowBits(hwnd, QWL_STYLE, SHORT1FROMMP(mp1) ? ES_READONLY : 0, ES_READONLY);
        return fWas;
    }
    case EM_SETINSERTMODE:
        return SetInsertMode(hwnd, SHORT1FROMMP(mp1) != 0);
    case EM_SETCHANGED: {
        const bool fWas = (EfGet(hwnd, QWS_EFFLAGS) & EF_CHANGED) != 0;
        EfSetFlag(hwnd, EF_CHANGED, SHORT1FROMMP(mp1) != 0);
        return fWas;
    }
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// The window data must reach past the colour cells, which end the record.
void WinProvideEntryFieldClass() { WinProvideToolkitClass("#EFLD", WinEntryFieldWndProc, kEntryFieldWindowData); }
