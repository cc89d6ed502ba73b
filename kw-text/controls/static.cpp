// The static control: its record in the window words (flags, own copy of the text,
// the application's handle, four colour cells), painting through WinDrawText with the
// DT_* flags of its style, frames and group boxes, and passing the focus on.
#include "kw-text/controls/static.h"
#include "kw-text/core/dialogs/dialogs.h"
#include "kw-text/core/queue/queue.h"

#include <cstring>
#include <memory>
#include <new>

#include "kw-text/controls/control-util.h"
#include "kw-text/controls/ctldata.h"
#include "kw-text/core/windows/wnd.h"
#include "kw-text/support/chartab.h"

namespace {

// Byte offsets into the window words. The two pointer slots start at multiples of eight, and the
// colour cells follow from 24 at two bytes each, so moving one slot means checking its neighbours
// and kStaticWindowData.
enum : int16_t {
    QWS_STATFLAGS = 0,
    QWS_CCHTEXT = 2,
    QWP_HANDLE = 8,
    QWP_TEXT = 16,
    QWS_COLORS = 24,
};
// Set by StoreText when the copy holds a tilde. MatchMnemonic tests it before reading the text,
// which keeps a null text away from strchr.
constexpr uint16_t kHasMnemonic = 0x0001;
constexpr uint16_t kStaticCDataSize = 6;  // cb 2, handle 4

// Negative amounts shrink the rectangle. With -1, 0 a window of columns 0 to 19 leaves 1 to 18 for
// text but keeps the top row, so the first text line is written over the top border as a title;
// -1, -1 keeps the text inside the frame.
struct FrameKind {
    const char *pszBox;  // null: no border
    int16_t dx, dy;      // the text rectangle is the window's inflated by these
};
// Indexed by the style's low three bits; 2, 3 and 4 draw like plain text.
constexpr FrameKind kKinds[8] = {
    {nullptr, 0, 0},
    {"\xDA\xBF\xC0\xD9\xC4\xC4\xB3\xB3", -1, 0},
    {nullptr, 0, 0},
    {nullptr, 0, 0},
    {nullptr, 0, 0},
    {"\xDA\xBF\xC0\xD9\xC4\xC4\xB3\xB3", -1, -1},
    {"\xC9\xBB\xC8\xBC\xCD\xCD\xBA\xBA", -1, -1},
    {"\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4", -1, 0},
};

uint32_t Style(HWND hwnd) { return WinQueryWindowULong(hwnd, QWL_STYLE); }
const char *Text(HWND hwnd) { return static_cast<const char *>(WinQueryWindowPtr(hwnd, QWP_TEXT)); }

uint16_t Color(HWND hwnd, uint16_t i) { return WinQueryWindowUShort(hwnd, static_cast<int16_t>(QWS_COLORS + 2 * i)); }

// A null text frees the old one; a copy that cannot be made keeps the old one.
void StoreText(HWND hwnd, const char *pszText)
{
    // The copy is made before anything stored is touched, so a failed allocation returns with the
    // old text, length and flag still agreeing.
    std::unique_ptr<char[]> pszCopy;
    size_t cch = 0;
    if (pszText) {
        // The length is kept in a 16-bit window word, so longer text is cut at 65535 characters.
        cch = std::min<size_t>(std::strlen(pszText), 0xFFFF);
        try {
            // make_unique zero-fills the array; the extra byte is the terminator, since only cch
            // characters are copied in.
            pszCopy = std::make_unique<char[]>(cch + 1);
        } catch (const std::bad_alloc &) {
            return;
        }
        std::memcpy(pszCopy.get(), pszText, cch);
    }
    const bool fMnemonic = pszCopy && std::strchr(pszCopy.get(), '~');
    // Takes ownership of the old copy and frees it on return, after the window words already point
    // to the new one.
    std::unique_ptr<char[]> pszOld(static_cast<char *>(WinQueryWindowPtr(hwnd, QWP_TEXT)));
    WinSetWindowPtr(hwnd, QWP_TEXT, pszCopy.release());
    WinSetWindowUShort(hwnd, QWS_CCHTEXT, static_cast<uint16_t>(cch));
    WinSetWindowUShort(hwnd, QWS_STATFLAGS, fMnemonic ? kHasMnemonic : 0);
}

MRESULT SetColors(HWND hwnd, MPARAM mp1, MPARAM mp2)
{
    uint16_t acells[SCC_COUNT];
    if (const auto *pcells = PVOIDFROMMP<const uint16_t>(mp2)) {
        if (SHORT2FROMMP(mp1) != CSC_STATIC)
            return 0;
        std::copy_n(pcells, SCC_COUNT, acells);
    } else {
        // The defaults go in first, so cells the parent leaves alone in WM_QUERYCOLORS keep the
        // system colours.
        acells[SCC_NORMAL] = WinQuerySysColor(SYSCLR_CONTROLNORMAL);
        acells[SCC_HALFTONE] = WinQuerySysColor(SYSCLR_CONTROLHALFTONE);
        acells[SCC_DISABLED] = WinQuerySysColor(SYSCLR_CONTROLDISABLED);
        acells[SCC_MNEMONIC] = WinQuerySysColor(SYSCLR_CONTROLMNEMONIC);
        if (HWND hwndParent = WinQueryWindow(hwnd, QW_PARENT))
            WinSendMsg(hwndParent, WM_QUERYCOLORS, MPFROM2SHORT(WinQueryWindowUShort(hwnd, QWS_ID), CSC_STATIC),
                       MPFROMP(acells));
    }
    for (uint16_t i = 0; i < SCC_COUNT; ++i)
        WinSetWindowUShort(hwnd, static_cast<int16_t>(QWS_COLORS + 2 * i), acells[i]);
    if (SHORT1FROMMP(mp1))
        WinInvalidateWindow(hwnd, FALSE);
    return TRUE;
}

void Paint(HWND hwnd, PS *pps)
{
    const uint32_t flStyle = Style(hwnd);
    const bool fDisabled = (flStyle & WS_DISABLED) != 0;
    const bool fHalftone = (flStyle & SS_HALFTONE) != 0;
    // Disabled wins over halftone when both are set.
    const uint16_t usCell = Color(hwnd, fDisabled ? SCC_DISABLED : fHalftone ? SCC_HALFTONE : SCC_NORMAL);
    const FrameKind &kind = kKinds[flStyle & SS_KINDMASK];
    PsDrawBox(pps, nullptr, kind.pszBox, usCell, static_cast<uint16_t>(PSO_FILL | (kind.pszBox ? PSO_BORDER : 0)));
    RECTL rcl;
    WinQueryWindowRect(hwnd, &rcl);
    WinInflateRect(&rcl, kind.dx, kind.dy);
    const uint16_t usMnemonic = Color(hwnd, SCC_MNEMONIC);
    // Each value packs the text colour in its low byte and the mnemonic colour in its high byte.
    // Cells 0x1700 and 0x1E00 give clrFore 0x0E07 and clrBack 0x0101.
    const auto clrFore = static_cast<uint16_t>(((usCell >> 8) & 0x0F) | (((usMnemonic >> 8) & 0x0F) << 8));
    const auto clrBack = static_cast<uint16_t>(((usCell >> 12) & 0x0F) | (((usMnemonic >> 12) & 0x0F) << 8));
    // The style's low five bits, which include the kind, are masked off; the rest of the low word
    // goes to WinDrawText as DT_* flags.
    auto fs = static_cast<uint16_t>(flStyle & 0xFFE0);
    if (!fDisabled && !fHalftone)
        fs |= DT_TEXTATTRS;
    const char *pszText = Text(hwnd);
    const int cchText = WinQueryWindowUShort(hwnd, QWS_CCHTEXT);
    // Each pass draws one line: i moves on by the characters used and the rectangle loses its top
    // row. If 10 of 25 characters fit, the next pass offers the remaining 15 one row lower. Text
    // left when the rectangle runs out is not drawn.
    for (int i = 0; pszText && i < cchText && !WinIsRectEmpty(&rcl); ++rcl.yTop) {
        const int16_t cchUsed =
            WinDrawText(pps, static_cast<int16_t>(cchText - i), pszText + i, &rcl, clrFore, clrBack, fs);
        // A negative count would move i backwards, and zero would offer the same text again on the
        // next row.
        if (cchUsed <= 0)
            break;
        i += cchUsed;
    }
    WinInvalidateRect(hwnd, nullptr, FALSE);
}

bool IsShown(HWND hwnd)
{
    // One hidden ancestor is enough to hide the window, whatever its own style says.
    for (; hwnd; hwnd = WinQueryWindow(hwnd, QW_PARENT))
        if (!(WinQueryWindowULong(hwnd, QWL_STYLE) & WS_VISIBLE))
            return false;
    return true;
}

// The focus goes to the next control after the static (the sibling above it), past
// hidden ones; a disabled control, another static or a frame control ends the search.
void PassFocusOn(HWND hwnd)
{
    for (HWND hwndSib = WinQueryWindow(hwnd, QW_PREV); hwndSib; hwndSib = WinQueryWindow(hwndSib, QW_PREV)) {
        const uint16_t id = WinQueryWindowUShort(hwndSib, QWS_ID);
        // These tests come before the visibility test, so even a hidden sibling ends the search if
        // it is disabled or a static.
        if (!WinIsWindowEnabled(hwndSib) || (WinSendMsg(hwndSib, WM_QUERYDLGCODE, 0, 0) & DLGC_STATIC) ||
            (id >= FID_SYSMENU && id <= FID_CLIENT))
            break;
        if (IsShown(hwndSib)) {
            WinSetFocus(hwndSib);
            return;
        }
    }
    HWND hwndOwner = WinQueryWindow(hwnd, QW_OWNER);
    WinSetFocus(hwndOwner ? hwndOwner : WinQueryWindow(hwnd, QW_PARENT));
}

bool MatchMnemonic(HWND hwnd, char ch)
{
    if (!(Style(hwnd) & DT_MNEMONIC) || !(WinQueryWindowUShort(hwnd, QWS_STATFLAGS) & kHasMnemonic))
        return false;
    // Only the first tilde counts, and case is ignored: "~Name" matches both n and N. A tilde at
    // the very end matches nothing.
    const char *pszTilde = std::strchr(Text(hwnd), '~');
    return pszTilde && pszTilde[1] != '\0' && UpperChar(pszTilde[1]) == UpperChar(ch);
}

// The creation data: cb (16 bits) and the handle (32 bits in a template's bytes; a
// record built in memory carries the whole handle in STATICCDATA, taken when its cb
// covers the handle's place).
uintptr_t CreationHandle(MPARAM mp1, MPARAM mp2)
{
    const CtlDataReader rd(mp1, mp2, kStaticCDataSize);
    if (rd.FromTemplate())
        return rd.U32(2, 0);
    const auto *pcdata = PVOIDFROMMP<const STATICCDATA>(mp1);
    return rd.Has(2, 4) ? pcdata->hHandle : 0;
}

MRESULT Create(HWND hwnd, MPARAM mp1, MPARAM mp2)
{
    // FALSE in the low word stores the colours without asking for a repaint.
    WinSendMsg(hwnd, WM_SETCOLORS, MPFROM2SHORT(FALSE, CSC_STATIC), 0);
    if (const uintptr_t hHandle = CreationHandle(mp1, mp2))
        WinSendMsg(hwnd, SM_SETHANDLE, static_cast<MPARAM>(hHandle), 0);
    const auto *pcs = PVOIDFROMMP<const CREATESTRUCT>(mp2);
    WinSetWindowText(hwnd, pcs ? pcs->pszText : nullptr);
    return 0;
}

}  // namespace

MRESULT WinStaticWndProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_CREATE:
        return Create(hwnd, mp1, mp2);
    case WM_DESTROY:
        // Setting a null text is what frees the control's copy, by way of StoreText.
        WinSetWindowText(hwnd, nullptr);
        return 0;
    case WM_ENABLE:
        // The enabled state selects the colour cell in Paint, so the whole control must be drawn
        // again.
        WinInvalidateWindow(hwnd, FALSE);
        return TRUE;
    case WM_SETWINDOWPARAMS:
        if (const WNDPARAMS *pwprm = CtlTextToSet(mp1)) {
            StoreText(hwnd, pwprm->pszText);
            WinInvalidateWindow(hwnd, FALSE);
        }
        return TRUE;
    case WM_QUERYWINDOWPARAMS:
        return CtlQueryText(mp1, Text(hwnd), WinQueryWindowUShort(hwnd, QWS_CCHTEXT));
    case WM_HITTEST:
        return WinIsWindowEnabled(hwnd) ? HT_NORMAL : HT_TRANSPARENT;
    case WM_SETFOCUS:
        // Only gaining the focus is acted on; the static hands it on at once instead of keeping
        // it.
        if (SHORT1FROMMP(mp2))
            PassFocusOn(hwnd);
        return TRUE;
    case WM_SETCOLORS:
        return SetColors(hwnd, mp1, mp2);
    case WM_PAINT:
        Paint(hwnd, PVOIDFROMMP<PS>(mp1));
        return TRUE;
    case WM_QUERYDLGCODE:
        // PassFocusOn looks for DLGC_STATIC in siblings, and the button handler below looks for
        // DLGC_CLICKFOCUS.
        return DLGC_STATIC | DLGC_CLICKFOCUS;
    case WM_MATCHMNEMONIC:
        return MatchMnemonic(hwnd, static_cast<char>(SHORT1FROMMP(mp1))) ? TRUE : FALSE;
    case WM_BUTTON1DOWN: {
        RECTL rcl;
        WinQueryWindowRect(hwnd, &rcl);
        const POINTL ptl = PointFromMP(mp1);
        // The code is asked for by message, not assumed, so a procedure that subclasses the
        // control can turn click focus off. Taking the focus then leads through WM_SETFOCUS to
        // PassFocusOn, so a click on a label reaches the control it precedes.
        if (WinPtInRect(&rcl, &ptl) && (WinSendMsg(hwnd, WM_QUERYDLGCODE, 0, 0) & DLGC_CLICKFOCUS)) {
            WinSetFocus(hwnd);
            return TRUE;
        }
        return FALSE;
    }
    case SM_SETHANDLE:
        // The handle is stored as a plain value; it is not followed or freed here, so it stays the
        // application's to manage.
        WinSetWindowPtr(hwnd, QWP_HANDLE, reinterpret_cast<void *>(mp1));
        return static_cast<MRESULT>(mp1);
    case SM_QUERYHANDLE:
        return reinterpret_cast<MRESULT>(WinQueryWindowPtr(hwnd, QWP_HANDLE));
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

void WinProvideStaticClass() { WinProvideToolkitClass("#STAT", WinStaticWndProc, kStaticWindowData); }
