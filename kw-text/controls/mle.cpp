// The multi-line entry field class "#MLEF": creation, destruction, sizing, focus,
// colours, the title, and the MLM_* messages; the text, view, painting, editing, word
// wrap, transfer, search, keys and clipboard each have their own mle-*.cpp.
#include "kw-text/controls/mle.h"
#include "kw-text/core/dialogs/dialogs.h"
#include "kw-text/core/painting/painting.h"
#include "kw-text/core/queue/queue.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "kw-text/controls/ctldata.h"
#include "kw-text/controls/mle-internal.h"
#include "kw-text/controls/scrollbar.h"
#include "kw-text/core/windows/wnd.h"

namespace {

// Runs the window procedure of the entry field and answers its messages, mostly by handing them to
// helpers that work on one MleRecord per window. Create allocates the record and stores its
// pointer in the window; until then, and after Destroy has cleared it, WinMleWndProc serves only
// creation, colour messages and the defaults. Messages in the MLM_ range go on to Message, which
// reads or sets record fields directly and sends deletions through DeleteText. Calls that can
// reach the owner may end with the window destroyed, which is why several paths ask WinIsWindow
// before they touch the record again.
constexpr CtlDefaultColor kDefaultColors[MLCC_COUNT] = {{14}, {16}, {14}, {20}, {17}};

// kIptCursor stands for the cursor. Other values pass through unchecked, so callers that need a
// position inside the text clamp the result.
IPT Pos(const MleRecord &r, MPARAM mp) { return LONGFROMMP(mp) == kIptCursor ? r.iptCursor : LONGFROMMP(mp); }

void SetTitle(HWND hwnd, const char *pszText)
{
    MleRecord &r = *Mle(hwnd);
    r.title = pszText ? pszText : "";
    r.Set(MLF_MNEMONIC, r.title.find('~') != std::string::npos);
    r.Set(MLF_FRAMEDRAWN, false);
}

MRESULT SetColors(HWND hwnd, MPARAM mp1, MPARAM mp2)
{
    if (!CtlLoadColors(hwnd, mp1, mp2, CSC_MLE, QWS_MLECOLORS, kDefaultColors))
        return FALSE;
    // WM_SETCOLORS is also served before the record exists, hence the null tests here and below.
    if (MleRecord *pr = Mle(hwnd))
        pr->Set(MLF_FRAMEDRAWN, false);
    if (SHORT1FROMMP(mp1) && Mle(hwnd))
        MleInvalidate(hwnd);
    return TRUE;
}

// Made with no size; MleLayout places it later and knows it as the control's own because its
// parent is hwnd.
HWND MakeScrollBar(HWND hwnd, uint32_t flStyle, uint16_t id)
{
    return WinCreateWindow(hwnd, "#SBAR", nullptr, WS_VISIBLE | flStyle, 0, 0, 0, 0, hwnd, HWND_TOP, id, nullptr);
}

MRESULT Create(HWND hwnd, MPARAM mp1, MPARAM mp2)
{
    auto *pr = new (std::nothrow) MleRecord;
    if (!pr)
        return 1;
    WinSetWindowPtr(hwnd, QWP_MLERECORD, pr);
    MleRecord &r = *pr;
    const CtlDataReader rd(mp1, mp2, kMleCtlDataSize);
    // The second argument is what a field gets when the control data does not supply it; -1 in
    // cxFormat makes MleWrapWidth use the text rectangle's width.
    r.fsIEFormat = rd.U16(2, MLFIE_CFTEXT);
    r.cchLimit = rd.U32(4, 0xFFFFFFFF);
    const IPT iptAnchor = rd.U32(8, 0), iptCursor = rd.U32(12, 0);
    r.cxFormat = rd.S16(16, -1);
    r.cyFormat = rd.S16(18, -1);
    r.fsFormat = rd.U16(20, MLFFMTRECT_LIMITHORZ | MLFFMTRECT_LIMITVERT | MLFFMTRECT_MATCHWINDOW);
    r.text.SetBlockSize(rd.U16(22, 4096));

    WinSendMsg(hwnd, WM_SETCOLORS, MPFROM2SHORT(FALSE, CSC_MLE), 0);
    const uint32_t fl = CtlStyle(hwnd);
    if (fl & MLS_VSCROLL) {
        r.hwndVScroll = MakeScrollBar(hwnd, SBS_VERT, FID_MLEVSCROLL);
        if (!r.hwndVScroll)
            return 1;
    }
    if (fl & MLS_HSCROLL) {
        r.hwndHScroll = MakeScrollBar(hwnd, SBS_HORZ, FID_MLEHSCROLL);
        if (!r.hwndHScroll)
            return 1;
    }
    const auto *pcs = PVOIDFROMMP<const CREATESTRUCT>(mp2);
    SetTitle(hwnd, pcs ? pcs->pszText : nullptr);
    r.Set(MLF_SELSHOWN, (fl & MLS_ALWAYSSEL) != 0);
    r.cchTab = 8;
    // The order counts: MleSelectToCursor derives the selection from anchor and cursor, and
    // MleLayout, which may wrap and scroll, needs the tab width, the bars and the cursor already
    // set.
    r.iptAnchor = std::min(iptAnchor, r.text.Length());
    MleSetCursor(r, iptCursor);
    MleSelectToCursor(hwnd);
    MleLayout(hwnd);
    return 0;
}

// Stops the timer before the record goes, as its handler belongs to the live control, and clears
// the pointer so that later messages take the path without a record.
void Destroy(HWND hwnd)
{
    WinStopTimer(hwnd, TID_AUTOREPEAT);
    delete Mle(hwnd);
    WinSetWindowPtr(hwnd, QWP_MLERECORD, nullptr);
}

// A displayed line forward (n > 0) or back (n < 0) from ipt, or the start of its line.
IPT CharFromLine(const MleRecord &r, int32_t lLine, int32_t lStart)
{
    // With lStart 0, lLine is an absolute line index; -1 means the cursor's line and other
    // negative values give the first line.
    if (lStart == 0) {
        if (lLine == -1)
            return r.text.LineStartOf(r.iptCursor);
        return r.text.LineStart(static_cast<uint32_t>(std::max(lLine, 0)));
    }
    // A negative lStart is a position too, with its sign dropped, but asks for hard lines: lLine 2
    // and lStart -50 go two hard lines on from the one that holds 50. The 64-bit negation also
    // copes with the smallest int32_t.
    const bool fHard = lStart < 0;
    const IPT iptFrom =
        std::min<IPT>(static_cast<IPT>(lStart < 0 ? -static_cast<int64_t>(lStart) : lStart), r.text.Length());
    IPT ipt = r.text.LineStartOf(iptFrom, fHard);
    if (lLine > 0 && !fHard) {
        // Displayed lines can be reached by index without a walk. The 64-bit sum cannot wrap, and
        // an index past the end gives the last line.
        const uint64_t iLine = uint64_t{r.text.LineEndsBefore(ipt)} + static_cast<uint32_t>(lLine);
        return iLine > r.text.LineEnds() ? r.text.LineStart(r.text.LineEnds())
                                         : r.text.LineStart(static_cast<uint32_t>(iLine));
    }
    for (int32_t i = 0; i < lLine; ++i) {
        const IPT iptEnd = r.text.NextLineEnd(ipt, true);
        if (iptEnd >= r.text.Length())
            break;
        ipt = iptEnd + 1;
    }
    // ipt - 1 is the line end before this line, so each turn lands on the start of the previous
    // line; the walk stops at 0.
    for (int32_t i = 0; i > lLine && ipt > 0; --i)
        ipt = r.text.LineStartOf(ipt - 1, fHard);
    return ipt;
}

// The first position on the top line whose column is at least the horizontal scroll.
IPT FirstShown(const MleRecord &r)
{
    // With a scroll of 5 and a tab over columns 2 to 7, MlePosAtColumn stops at the tab with x 2,
    // and the step forward gives the character at column 8. A line end is not stepped over, which
    // keeps the result on the top line.
    uint32_t x = 0;
    IPT ipt = MlePosAtColumn(r, r.iptFirst, r.xScroll, &x);
    if (x < r.xScroll && ipt < r.text.Length() && !MleIsLineEnd(r.text.At(ipt)))
        ++ipt;
    return ipt;
}

// Colour nibbles of cells 0 and 1 at bit iShift: the old pair, and with fSet the new.
MRESULT ColorPair(HWND hwnd, int iShift, bool fSet, MPARAM mp1)
{
    // Each value is 16 bits wide, with the text colour in bits 8 to 11 and the background in bits
    // 12 to 15. With iShift 12 and index 4, 0x1F20 becomes 0x4F20; the other bits stay.
    const uint16_t us0 = MleColor(hwnd, MLCC_TEXT), us1 = MleColor(hwnd, MLCC_SELECTION);
    const MRESULT mrOld = MRFROM2SHORT((us0 >> iShift) & 0xF, (us1 >> iShift) & 0xF);
    if (fSet) {
        const auto put = [&](int i, uint16_t us, uint16_t usIndex) {
            const auto usMask = static_cast<uint16_t>(0xF << iShift);
            WinSetWindowUShort(hwnd, static_cast<int16_t>(QWS_MLECOLORS + 2 * i),
                               static_cast<uint16_t>((us & ~usMask) | ((usIndex & 0xF) << iShift)));
        };
        put(MLCC_TEXT, us0, SHORT1FROMMP(mp1));
        put(MLCC_SELECTION, us1, SHORT2FROMMP(mp1));
        MleInvalidate(hwnd);
    }
    return mrOld;
}

// Deletes as an editing message does: marked changed, re-wrapped, scrolled, repainted.
MRESULT DeleteText(HWND hwnd, IPT ipt, IPT n)
{
    MleRecord &r = *Mle(hwnd);
    const IPT c = MleDeleteAt(hwnd, ipt, n);
    r.cLinesVirt = r.cColsVirt = 0;
    // If nothing was removed there is no wrap and no change to report. Otherwise a wrap from ipt
    // to ipt covers the one hard line that holds it.
    if (c) {
        MleRewrap(hwnd, ipt, ipt);
        MleChanged(hwnd);
    }
    if (WinIsWindow(hwnd))
        MleScrollToCursor(hwnd);
    return static_cast<MRESULT>(c);
}

MRESULT Message(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    MleRecord &r = *Mle(hwnd);
    switch (msg) {
    case MLM_SETTEXTLIMIT:
        // A limit below the present length is refused: 100 characters and a limit of 80 return 20
        // and leave the old limit.
        if (LONGFROMMP(mp1) < r.text.Length())
            return static_cast<MRESULT>(r.text.Length() - LONGFROMMP(mp1));
        r.cchLimit = LONGFROMMP(mp1);
        return 0;
    case MLM_QUERYTEXTLIMIT:
        return static_cast<MRESULT>(r.cchLimit);
    case MLM_SETFORMATRECT:
        r.fsFormat = SHORT1FROMMP(mp2);
        if (r.fsFormat & MLFFMTRECT_MATCHWINDOW) {
            r.cxFormat = r.cyFormat = -1;
        } else if (const auto *ps = PVOIDFROMMP<const int16_t>(mp1)) {
            r.cxFormat = ps[0];
            r.cyFormat = ps[1];
        }
        // The wrap is already on, so only the force flag makes MleSetWrap wrap again to the new
        // width.
        if (CtlStyle(hwnd) & MLS_WORDWRAP)
            MleSetWrap(hwnd, true, true);
        return TRUE;
    case MLM_QUERYFORMATRECT:
        if (auto *ps = PVOIDFROMMP<int16_t>(mp1)) {
            ps[0] = r.cxFormat;
            ps[1] = r.cyFormat;
        }
        if (auto *pfs = PVOIDFROMMP<uint16_t>(mp2))
            *pfs = r.fsFormat;
        return TRUE;
    case MLM_SETWRAP:
        return MleSetWrap(hwnd, SHORT1FROMMP(mp1) != 0, SHORT1FROMMP(mp2) != 0);
    case MLM_QUERYWRAP:
        return (CtlStyle(hwnd) & MLS_WORDWRAP) ? TRUE : FALSE;
    case MLM_SETTABSTOP: {
        // Widths above 32 are cut to 32. 0 is stored as it is and counts as 1 in MleTabWidth.
        const auto cch = static_cast<uint16_t>(std::min<uint32_t>(LONGFROMMP(mp1), 32));
        if (cch != r.cchTab) {
            r.cchTab = cch;
            MleRewrapAll(hwnd);
            MleScrollToCursor(hwnd);
        }
        return cch;
    }
    case MLM_QUERYTABSTOP:
        return r.cchTab;
    case MLM_SETREADONLY: {
        const bool fWas = MleReadOnly(hwnd);
        WinSetWindowBits(hwnd, QWL_STYLE, SHORT1FROMMP(mp1) ? MLS_READONLY : 0, MLS_READONLY);
        return fWas;
    }
    case MLM_QUERYREADONLY:
        return MleReadOnly(hwnd);
    case MLM_QUERYCHANGED:
        return r.Has(MLF_CHANGED);
    case MLM_SETCHANGED: {
        const bool fWas = r.Has(MLF_CHANGED);
        r.Set(MLF_CHANGED, SHORT1FROMMP(mp1) != 0);
        if (!SHORT1FROMMP(mp1))
            r.undo.MarkSaved();  // undoing back to here clears the flag again
        else
            r.undo.ForgetSavedHere();  // this text is not the saved one, whatever undo thought
        return fWas;
    }
    case MLM_QUERYLINECOUNT:
        return static_cast<MRESULT>(MleLineCount(r));
    case MLM_CHARFROMLINE:
        return static_cast<MRESULT>(
            CharFromLine(r, static_cast<int32_t>(LONGFROMMP(mp1)), static_cast<int32_t>(LONGFROMMP(mp2))));
    case MLM_LINEFROMCHAR:
        return static_cast<MRESULT>(r.text.LineEndsBefore(Pos(r, mp1)));
    case MLM_QUERYLINELENGTH: {
        const IPT ipt = std::min(Pos(r, mp1), r.text.Length());
        // Counts from ipt, not from the line's start, and includes the line end: position 1 in
        // "abc" plus a line end gives 4 - 1 = 3. The last line has no end to count.
        const IPT iptEnd = r.text.NextLineEnd(ipt);
        return static_cast<MRESULT>((iptEnd < r.text.Length() ? iptEnd + 1 : iptEnd) - ipt);
    }
    case MLM_QUERYTEXTLENGTH:
        return static_cast<MRESULT>(r.text.Length());
    case MLM_FORMAT:
        r.fsIEFormat = SHORT1FROMMP(mp1);
        return TRUE;
    case MLM_SETIMPORTEXPORT:
        r.pIEBuffer = PVOIDFROMMP(mp1);
        r.cbIEBuffer = LONGFROMMP(mp2);
        return TRUE;
    case MLM_IMPORT:
        return MleImport(hwnd, PVOIDFROMMP<IPT>(mp1), LONGFROMMP(mp2));
    case MLM_EXPORT:
        return MleExport(hwnd, PVOIDFROMMP<IPT>(mp1), PVOIDFROMMP<uint32_t>(mp2));
    case MLM_DELETE:
        // Here kIptCursor means the selection, and mp2 is not read.
        if (LONGFROMMP(mp1) == kIptCursor)
            return DeleteText(hwnd, r.iptSelMin, r.iptSelMax - r.iptSelMin);
        return DeleteText(hwnd, LONGFROMMP(mp1), LONGFROMMP(mp2));
    case MLM_QUERYFORMATLINELENGTH: {
        const IPT ipt = std::min(Pos(r, mp1), r.text.Length());
        const IPT iptEnd = r.text.NextLineEnd(ipt, true);
        return MleFormatLength(r, ipt, (iptEnd < r.text.Length() ? iptEnd + 1 : iptEnd) - ipt);
    }
    case MLM_QUERYFORMATTEXTLENGTH:
        return MleFormatLength(r, Pos(r, mp1), LONGFROMMP(mp2));
    case MLM_INSERT: {
        const char *psz = PVOIDFROMMP<const char>(mp1);
        return psz ? static_cast<MRESULT>(static_cast<int32_t>(MleReplaceSelection(hwnd, psz))) : 0;
    }
    case MLM_SETSEL:
        MleSetSel(hwnd, Pos(r, mp1), Pos(r, mp2));
        return TRUE;
    case MLM_QUERYSEL:
        switch (SHORT1FROMMP(mp1)) {
        case MLFQS_MINMAXSEL:
            // Each position gets 16 bits: 70000 comes back as 4464. MLFQS_MINSEL and MLFQS_MAXSEL
            // return the full value.
            return MRFROM2SHORT(static_cast<uint16_t>(r.iptSelMin), static_cast<uint16_t>(r.iptSelMax));
        case MLFQS_MINSEL:
            return static_cast<MRESULT>(r.iptSelMin);
        case MLFQS_MAXSEL:
            return static_cast<MRESULT>(r.iptSelMax);
        case MLFQS_ANCHORSEL:
            return static_cast<MRESULT>(r.iptAnchor);
        case MLFQS_CURSORSEL:
            return static_cast<MRESULT>(r.iptCursor);
        }
        return 0;
    case MLM_QUERYSELTEXT:
        // A null buffer only asks for the length, so a caller can size its buffer first.
        if (auto *pch = PVOIDFROMMP<char>(mp1))
            r.text.Copy(r.iptSelMin, r.iptSelMax - r.iptSelMin, pch);
        return static_cast<MRESULT>(r.iptSelMax - r.iptSelMin);
    case MLM_QUERYUNDO:
        return MRFROM2SHORT(static_cast<uint16_t>(std::min<size_t>(r.undo.UndoSteps(), 0xFFFF)),
                            static_cast<uint16_t>(std::min<size_t>(r.undo.RedoSteps(), 0xFFFF)));
    case MLM_UNDO:
        return MleUndoStep(hwnd, false);
    case MLM_REDO:
        return MleUndoStep(hwnd, true);
    case MLM_RESETUNDO:
        // A changed text keeps its mark: no undo from here can reach the saved text.
        r.undo.Clear();
        // Clear leaves iSaved_ at -1, so an unchanged text has to be marked again before AtSaved
        // can be true.
        if (!r.Has(MLF_CHANGED))
            r.undo.MarkSaved();
        return TRUE;
    case MLM_QUERYFONT:
    case MLM_SETFONT:
        return 0;
    case MLM_SETTEXTCOLOR:
    case MLM_QUERYTEXTCOLOR:
        return ColorPair(hwnd, 8, msg == MLM_SETTEXTCOLOR, mp1);
    case MLM_SETBACKCOLOR:
    case MLM_QUERYBACKCOLOR:
        return ColorPair(hwnd, 12, msg == MLM_SETBACKCOLOR, mp1);
    case MLM_QUERYFIRSTCHAR:
        // A nonzero mp1 asks for the start of the top line; 0 takes the sideways scroll into
        // account.
        return static_cast<MRESULT>(SHORT1FROMMP(mp1) ? r.iptFirst : FirstShown(r));
    case MLM_SETFIRSTCHAR: {
        // Brings ipt to the top left corner; the cursor keeps its place in the text and may end up
        // out of view.
        const IPT ipt = std::min(LONGFROMMP(mp1), r.text.Length());
        MleScrollTo(hwnd, r.text.LineEndsBefore(ipt), MleColumnOf(r, ipt));
        return TRUE;
    }
    case MLM_CUT:
        if (MleReadOnly(hwnd))
            return FALSE;
        // The selection goes only once the clipboard holds it.
        if (r.iptSelMin < r.iptSelMax && MleCopy(hwnd) && WinIsWindow(hwnd))
            DeleteText(hwnd, r.iptSelMin, r.iptSelMax - r.iptSelMin);
        return TRUE;
    case MLM_COPY:
        return MleCopy(hwnd);
    case MLM_PASTE:
        return MlePaste(hwnd);
    case MLM_CLEAR:
        if (MleReadOnly(hwnd))
            return FALSE;
        DeleteText(hwnd, r.iptSelMin, r.iptSelMax - r.iptSelMin);
        return TRUE;
    case MLM_ENABLEREFRESH:
        // The flag goes first, because MleRewrap and MleScrollToCursor return at once while
        // refresh is off. The whole text is wrapped, as changes made meanwhile were not.
        r.Set(MLF_NOREFRESH, false);
        MleRewrapAll(hwnd);
        MleScrollToCursor(hwnd);
        return TRUE;
    case MLM_DISABLEREFRESH:
        // Disabling does not nest: a second call returns FALSE, and one MLM_ENABLEREFRESH turns
        // refresh on again.
        if (r.Has(MLF_NOREFRESH))
            return FALSE;
        r.Set(MLF_NOREFRESH, true);
        return TRUE;
    case MLM_SEARCH:
        return MleSearch(hwnd, SHORT1FROMMP(mp1), PVOIDFROMMP<MLE_SEARCHDATA>(mp2));
    case MLM_QUERYIMPORTEXPORT:
        if (auto *ppv = PVOIDFROMMP<void *>(mp1))
            *ppv = r.pIEBuffer;
        if (auto *pcb = PVOIDFROMMP<uint32_t>(mp2))
            *pcb = r.cbIEBuffer;
        return TRUE;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

}  // namespace

// The owner's answer is passed back; without a living owner it is 0. The control's id goes in the
// low half of mp1 and usCode in the high half.
MRESULT MleNotify(HWND hwnd, uint16_t usCode, MPARAM mp2)
{
    const HWND hwndOwner = WinQueryWindow(hwnd, QW_OWNER);
    if (!hwndOwner || !WinIsWindow(hwndOwner))
        return 0;
    return WinSendMsg(hwndOwner, WM_CONTROL, MPFROM2SHORT(WinQueryWindowUShort(hwnd, QWS_ID), usCode), mp2);
}

MRESULT WinMleWndProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    if (msg == WM_CREATE)
        return Create(hwnd, mp1, mp2);
    if (!Mle(hwnd))
        return msg == WM_SETCOLORS ? SetColors(hwnd, mp1, mp2) : WinDefWindowProc(hwnd, msg, mp1, mp2);
    MleRecord &r = *Mle(hwnd);
    switch (msg) {
    case WM_DESTROY:
        Destroy(hwnd);
        return 0;
    case WM_SIZE:
        MleLayout(hwnd);
        return 0;
    case WM_ENABLE:
        r.Set(MLF_FRAMEDRAWN, false);
        MleInvalidate(hwnd);
        return TRUE;
    case WM_SETWINDOWPARAMS:
        if (const WNDPARAMS *pwprm = CtlTextToSet(mp1)) {
            SetTitle(hwnd, pwprm->pszText);
            MleInvalidate(hwnd);
        }
        return TRUE;
    case WM_QUERYWINDOWPARAMS:
        return CtlQueryText(mp1, r.title.c_str(), static_cast<uint16_t>(r.title.size()));
    case WM_MATCHMNEMONIC:
        return CtlMatchMnemonic(r.title.c_str(), static_cast<char>(SHORT1FROMMP(mp1))) ? TRUE : FALSE;
    case WM_HITTEST:
        return WinIsWindowEnabled(hwnd) ? HT_NORMAL : HT_TRANSPARENT;
    case WM_QUERYDLGCODE:
        return DLGC_MLE;
    case WM_SETFOCUS:
        MleFocus(hwnd, SHORT1FROMMP(mp2) != 0);
        return TRUE;
    case WM_SETSELECTION:
        // MLS_ALWAYSSEL keeps the selection shown even when the message asks to hide it.
        r.Set(MLF_SELSHOWN, SHORT1FROMMP(mp1) != 0 || (CtlStyle(hwnd) & MLS_ALWAYSSEL));
        MleInvalidate(hwnd);
        return TRUE;
    case WM_SETCOLORS:
        return SetColors(hwnd, mp1, mp2);
    case WM_PAINT:
        MlePaint(hwnd, PVOIDFROMMP<PS>(mp1));
        WinInvalidateRect(hwnd, nullptr, FALSE);
        return TRUE;
    case WM_TIMER:
        if (SHORT1FROMMP(mp1) == TID_AUTOREPEAT)
            return MleTimer(hwnd);
        break;
    case WM_VSCROLL:
    case WM_HSCROLL:
        return MleScrollCommand(hwnd, msg == WM_VSCROLL, mp1, mp2);
    case WM_MOUSEMOVE:
        return MleMouseMove(hwnd, PointFromMP(mp1));
    case WM_BUTTON1DOWN:
    case WM_BUTTON1DBLCLK:
        return MleButtonDown(hwnd, PointFromMP(mp1), msg == WM_BUTTON1DBLCLK);
    case WM_BUTTON1UP:
        return MleButtonUp(hwnd);
    case WM_CHAR:
        return MleChar(hwnd, mp1, mp2);
    default:
        // One number inside the range is left out and gets the default treatment.
        if (msg >= MLM_SETTEXTLIMIT && msg <= MLM_REDO && msg != 0x01D5)
            return Message(hwnd, msg, mp1, mp2);
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

void WinProvideMleClass() { WinProvideToolkitClass("#MLEF", WinMleWndProc, kMleWindowData); }
