// The button class "#BTTN": its record in the window words, creation, the text and its
// area, painting, clicks by mouse and keyboard, check states, radio groups and the
// default push button.
#include "kw-text/controls/button.h"
#include "kw-text/core/dialogs/dialogs.h"
#include "kw-text/core/input/input.h"
#include "kw-text/core/painting/painting.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "kw-text/controls/control-util.h"
#include "kw-text/controls/ctldata.h"
#include "kw-text/controls/framed-control.h"
#include "kw-text/core/windows/wnd.h"

namespace {

// The record's layout: an 8-byte text pointer at 0, then 16-bit words. The area takes four of
// them, bytes 12 to 19, and the colour cells come last, so the total is 24 + 2 * 5 = 34 bytes. A
// new field must go before the colours and move them up.
enum : int16_t {
    QWP_BTTEXT = 0,
    QWS_BTCCH = 8,
    QWS_BTFLAGS = 10,
    QWS_BTAREA = 12,  // RECTL
    QWS_BTCURX = 20,
    QWS_BTCURY = 22,
    QWS_BTCOLORS = 24,
};
constexpr uint16_t kButtonWindowData = QWS_BTCOLORS + 2 * BCC_COUNT;
constexpr uint16_t kButtonCDataSize = 6;

// One word holds the check state in its low two bits and two independent flags above them. Whoever
// changes one part must read the word first and write the other bits back unchanged.
enum : uint16_t {
    BF_CHECKMASK = 0x0003,
    BF_HILITE = 0x0004,
    BF_MNEMONIC = 0x0008,
};

uint32_t Kind(HWND hwnd) { return CtlStyle(hwnd) & BS_KINDMASK; }
bool IsPush(HWND hwnd) { return Kind(hwnd) == BS_PUSHBUTTON; }
bool IsRadio(HWND hwnd) { return Kind(hwnd) == BS_RADIOBUTTON || Kind(hwnd) == BS_AUTORADIOBUTTON; }
bool IsThreeState(HWND hwnd) { return Kind(hwnd) == BS_3STATE || Kind(hwnd) == BS_AUTO3STATE; }
bool IsCheck(HWND hwnd) { return Kind(hwnd) == BS_CHECKBOX || Kind(hwnd) == BS_AUTOCHECKBOX || IsThreeState(hwnd); }

uint16_t ColorCode(HWND hwnd) { return IsRadio(hwnd) ? CSC_BUTTON2 : IsCheck(hwnd) ? CSC_BUTTON3 : CSC_BUTTON1; }

uint16_t Flags(HWND hwnd) { return WinQueryWindowUShort(hwnd, QWS_BTFLAGS); }
void SetFlags(HWND hwnd, uint16_t fs) { WinSetWindowUShort(hwnd, QWS_BTFLAGS, fs); }
const char *Text(HWND hwnd) { return static_cast<const char *>(WinQueryWindowPtr(hwnd, QWP_BTTEXT)); }
uint16_t TextLength(HWND hwnd) { return WinQueryWindowUShort(hwnd, QWS_BTCCH); }

// The words come back unsigned, so each goes through int16_t. Without that, the -1 that Layout
// stores as an edge of an empty area would read as 65535.
RECTL Area(HWND hwnd)
{
    auto w = [&](int i) {
        return static_cast<int16_t>(WinQueryWindowUShort(hwnd, static_cast<int16_t>(QWS_BTAREA + 2 * i)));
    };
    return RECTL{w(0), w(1), w(2), w(3)};
}

void SetArea(HWND hwnd, const RECTL &rcl)
{
    const int16_t as[] = {rcl.xLeft, rcl.yTop, rcl.xRight, rcl.yBottom};
    for (int i = 0; i < 4; ++i)
        WinSetWindowUShort(hwnd, static_cast<int16_t>(QWS_BTAREA + 2 * i), static_cast<uint16_t>(as[i]));
}

POINTL CursorPos(HWND hwnd)
{
    return POINTL{static_cast<int16_t>(WinQueryWindowUShort(hwnd, QWS_BTCURX)),
                  static_cast<int16_t>(WinQueryWindowUShort(hwnd, QWS_BTCURY))};
}

// The text's width in cells. The first tilde only marks the mnemonic and is not drawn, so "~Open"
// has a length of 5 but fills 4 cells. Later tildes are drawn and do count.
int VisibleLength(HWND hwnd)
{
    const int cch = TextLength(hwnd);
    return (Flags(hwnd) & BF_MNEMONIC) ? cch - 1 : cch;
}

// The text area and the cursor's place, from the window's size, kind and text.
void Layout(HWND hwnd)
{
    RECTL rcl;
    WinQueryWindowRect(hwnd, &rcl);
    // A window without any size keeps its last area. WM_SIZE runs the layout again when the size
    // changes.
    if (WinIsRectEmpty(&rcl))
        return;
    const uint32_t fl = CtlStyle(hwnd);
    int t = 0;
    POINTL ptlCursor{0, 0};
    // A push button's text is centred inside its border. With brackets, 12 columns and the text
    // "~OK", the inner columns are 1 to 10, so w = 10 and t = 2. The text starts at 1 + (10 - 2) /
    // 2 = 5 and the area runs from 5 to 7, its right edge excluded.
    if (IsPush(hwnd)) {
        if (fl & BS_FRAME)
            WinInflateRect(&rcl, -1, -1);
        else if (fl & BS_BRACKETS)
            WinInflateRect(&rcl, -1, 0);
        const int w = rcl.xRight - rcl.xLeft + 1;
        // Taking the border off a very narrow window can leave w at zero or below. The clamp turns
        // that into an empty text instead of a negative length.
        t = std::clamp(std::min(VisibleLength(hwnd), w), 0, 0x7FFF);
        rcl.xLeft = static_cast<int16_t>(rcl.xLeft + (w - t) / 2);
        rcl.yTop = static_cast<int16_t>(rcl.yTop + (rcl.yBottom - rcl.yTop) / 2);
        ptlCursor = POINTL{rcl.xLeft, rcl.yTop};
    } else if (Kind(hwnd) == BS_USERBUTTON) {
        t = rcl.xRight - rcl.xLeft + 1;
    } else {
        // The mark takes columns 0 to 2 and column 3 stays blank, so the text starts at 4 and has
        // the width less 4 cells: 16 in a window of 20. The cursor sits in column 1, inside the
        // mark.
        t = std::max(0, std::min(VisibleLength(hwnd), rcl.xRight + 1 - 4));
        rcl.xLeft = 4;
        ptlCursor = POINTL{1, 0};
    }
    // The area's right and bottom edges lie one past it, as the record keeps them.
    rcl.xRight = static_cast<int16_t>(rcl.xLeft + t);
    rcl.yBottom = static_cast<int16_t>(rcl.yTop + 1);
    // With no text to show, the right and bottom edges are put before the left and top ones. Paint
    // reads such an area as zero cells, yet still uses its top edge as the row of the mark.
    if (t <= 0)
        rcl = RECTL{rcl.xLeft, rcl.yTop, static_cast<int16_t>(rcl.xLeft - 1), static_cast<int16_t>(rcl.yTop - 1)};
    SetArea(hwnd, rcl);
    WinSetWindowUShort(hwnd, QWS_BTCURX, static_cast<uint16_t>(ptlCursor.x));
    WinSetWindowUShort(hwnd, QWS_BTCURY, static_cast<uint16_t>(ptlCursor.y));
    CtlMoveCursor(hwnd, ptlCursor.x, ptlCursor.y);
}

// Replaces the text and everything derived from it. The copy is made before the old text is freed,
// so a failed allocation leaves the button as it was, and the new text may even point into the old
// one. A null text is stored as null with length 0.
void SetText(HWND hwnd, const char *pszText)
{
    // The length is kept in a 16-bit word, so longer text is cut at 65535 characters.
    const size_t cch = pszText ? std::min<size_t>(std::strlen(pszText), 0xFFFF) : 0;
    char *pszCopy = nullptr;
    if (pszText && !(pszCopy = CtlCopyText(pszText, cch)))
        return;
    delete[] static_cast<char *>(WinQueryWindowPtr(hwnd, QWP_BTTEXT));
    WinSetWindowPtr(hwnd, QWP_BTTEXT, pszCopy);
    WinSetWindowUShort(hwnd, QWS_BTCCH, static_cast<uint16_t>(cch));
    uint16_t fs = Flags(hwnd) & static_cast<uint16_t>(~BF_MNEMONIC);
    if (pszCopy && std::strchr(pszCopy, '~'))
        fs |= BF_MNEMONIC;
    SetFlags(hwnd, fs);
    // This has to follow the length and the mnemonic flag, because VisibleLength works out the
    // width from both.
    Layout(hwnd);
    WinInvalidateWindow(hwnd, FALSE);
}

// The border characters, eight to a string, come in pairs: Paint takes the Lit one when the push
// button is highlighted or is the default. They are drawn with PSO_CHARONLY, so the colours
// beneath them stay.
constexpr const char *kBrackets = "<><>  <>";
constexpr const char *kBracketsLit = "\x11\x10\x11\x10  \x11\x10";
constexpr const char *kFrame = "\xDA\xB7\xD4\xBC\xC4\xCD\xB3\xBA";
constexpr const char *kFrameLit = "\xC9\xBB\xC8\xBC\xCD\xCD\xBA\xBA";

void Paint(HWND hwnd, PS *pps)
{
    const uint32_t fl = CtlStyle(hwnd);
    const uint16_t fs = Flags(hwnd);
    const bool fDisabled = (fl & WS_DISABLED) != 0;
    const bool fHilite = (fs & BF_HILITE) != 0;
    const bool fDefault = (fl & BS_DEFAULT) != 0;
    const bool fPush = IsPush(hwnd);
    // Disabled outranks highlighted, and highlighted outranks default. The last two count for push
    // buttons only, so a check box or radio button keeps its normal colour while it is pressed.
    int iColor = BCC_NORMAL;
    if (fDisabled)
        iColor = BCC_DISABLED;
    else if (fPush && fHilite)
        iColor = BCC_HILITE;
    else if (fPush && fDefault)
        iColor = BCC_DEFAULT;
    const uint16_t usCell = CtlColor(hwnd, QWS_BTCOLORS, iColor);
    const RECTL rclArea = Area(hwnd);
    RECTL rclWin;
    WinQueryWindowRect(hwnd, &rclWin);

    // A user button gets nothing but a fill in the normal colour, even when it is disabled. Its
    // text is stored but never drawn here.
    if (Kind(hwnd) == BS_USERBUTTON) {
        PsDrawBox(pps, nullptr, nullptr, CtlColor(hwnd, QWS_BTCOLORS, BCC_NORMAL), PSO_FILL);
        return;
    }
    if (fPush) {
        const bool fLit = fHilite || fDefault;
        // With a frame, the whole window is first filled in the normal colour and only the inside
        // is recoloured further down. The frame itself therefore does not change colour when the
        // button is highlighted, disabled or the default.
        PsDrawBox(pps, nullptr, nullptr, (fl & BS_FRAME) ? CtlColor(hwnd, QWS_BTCOLORS, BCC_NORMAL) : usCell, PSO_FILL);
        if (fl & BS_FRAME) {
            PsDrawBox(pps, nullptr, fLit ? kFrameLit : kFrame, 0, PSO_BORDER | PSO_CHARONLY);
            RECTL rclIn = rclWin;
            WinInflateRect(&rclIn, -1, -1);
            if (!WinIsRectEmpty(&rclIn))
                PsDrawBox(pps, &rclIn, nullptr, usCell, PSO_FILL | PSO_ATTRONLY);
        } else if (fl & BS_BRACKETS) {
            PsDrawBox(pps, nullptr, fLit ? kBracketsLit : kBrackets, 0, PSO_BORDER | PSO_CHARONLY);
        } else if (!(fl & BS_NOFRAME)) {
            return;
        }
    } else {
        PsDrawBox(pps, nullptr, nullptr, usCell, PSO_FILL);
        // A radio button shows its dot for state 1 only, while the boxes also have a mark for
        // state 2.
        const unsigned uState = fs & BF_CHECKMASK;
        const char *pszMark = IsRadio(hwnd) ? (uState == 1 ? "(\x07)" : "( )")
                                            : (uState == 1   ? "[X]"
                                               : uState == 2 ? "[?]"
                                                             : "[ ]");
        PsWriteText(pps, 0, rclArea.yTop, pszMark, 3, 0, PSO_CHARONLY);
    }

    const char *pszText = Text(hwnd);
    if (!pszText)
        return;
    const int cch = TextLength(hwnd);
    // The number of cells the area offers. Only a push button's text is cut to it, which keeps the
    // label off the border; the other kinds pass their full length on.
    const int t = std::max(0, rclArea.xRight - rclArea.xLeft);
    const char *pszTilde = (fs & BF_MNEMONIC) ? std::strchr(pszText, '~') : nullptr;
    const int16_t x = rclArea.xLeft, y = rclArea.yTop;
    if (!pszTilde) {
        PsWriteText(pps, x, y, pszText, static_cast<int16_t>(fPush ? std::min(cch, t) : cch), 0, PSO_CHARONLY);
        return;
    }
    // The text is written in two pieces around the tilde. "Sa~ve" gives cchBefore = 2 and cchAfter
    // = 2, so "Sa" goes to x and "ve" to x + 2, which is also the cell of the mnemonic letter.
    const int cchBefore = static_cast<int>(pszTilde - pszText);
    const int cchAfter = cch - cchBefore - 1;
    PsWriteText(pps, x, y, pszText, static_cast<int16_t>(fPush ? std::min(cchBefore, t) : cchBefore), 0, PSO_CHARONLY);
    if (!fPush || cchBefore <= t)
        PsWriteText(pps, static_cast<int16_t>(x + cchBefore), y, pszTilde + 1,
                    static_cast<int16_t>(fPush ? std::min(cchAfter, t - cchBefore) : cchAfter), 0, PSO_CHARONLY);
    // The mnemonic colour would break up the colour of a highlighted, default or disabled push
    // button, so there it is left out, as it is when the letter falls outside the area. The other
    // kinds show it whenever they are enabled. A tilde at the very end has no letter to colour.
    const bool fPlain = !fDisabled && !fHilite && !fDefault;
    const bool fInside = cchBefore < t;
    if (cchAfter > 0 && (fPush ? fPlain && fInside : !fDisabled))
        PsFillCells(pps, static_cast<int16_t>(x + cchBefore), y, 1, CtlColor(hwnd, QWS_BTCOLORS, BCC_MNEMONIC),
                    PSO_ATTRONLY);
}

// Tells the owner that a push button was clicked. The message is posted, not sent, so the owner
// acts on it after the click has been dealt with. BS_SYSCOMMAND wins when BS_HELP is set as well,
// and without an owner nothing happens.
void PostCommand(HWND hwnd, bool fMouse)
{
    const HWND hwndOwner = WinQueryWindow(hwnd, QW_OWNER);
    if (!hwndOwner)
        return;
    const uint32_t fl = CtlStyle(hwnd);
    const uint16_t msg = (fl & BS_SYSCOMMAND) ? WM_SYSCOMMAND : (fl & BS_HELP) ? WM_HELP : WM_COMMAND;
    WinPostMsg(hwndOwner, msg, MPFROMSHORT(WinQueryWindowUShort(hwnd, QWS_ID)),
               MPFROM2SHORT(CMDSRC_PUSHBUTTON, fMouse ? TRUE : FALSE));
}

// What a click means for each kind. Only the AUTO kinds change their own state; a plain check box,
// radio button or three-state box leaves that to its owner. The change goes through BM_SETCHECK,
// so a subclass procedure sees it too.
void Click(HWND hwnd, bool fMouse)
{
    const uint16_t usState = Flags(hwnd) & BF_CHECKMASK;
    switch (Kind(hwnd)) {
    case BS_PUSHBUTTON:
        PostCommand(hwnd, fMouse);
        break;
    case BS_AUTOCHECKBOX:
        WinSendMsg(hwnd, BM_SETCHECK, usState == 0 ? 1 : 0, 0);
        break;
    // A checked radio button stays checked, since only another member of its group can take the
    // check away.
    case BS_AUTORADIOBUTTON:
        if (usState != 1)
            WinSendMsg(hwnd, BM_SETCHECK, 1, 0);
        break;
    // The states go round 0, 1, 2 and back to 0: from 2, (2 + 1) % 3 = 0.
    case BS_AUTO3STATE:
        WinSendMsg(hwnd, BM_SETCHECK, (usState + 1) % 3, 0);
        break;
    }
}

MRESULT SetHilite(HWND hwnd, bool fHilite)
{
    const uint16_t fs = Flags(hwnd);
    const bool fWas = (fs & BF_HILITE) != 0;
    if (fWas != fHilite) {
        SetFlags(hwnd, static_cast<uint16_t>(fHilite ? fs | BF_HILITE : fs & ~BF_HILITE));
        WinInvalidateWindow(hwnd, FALSE);
    }
    return fWas;
}

// Stores a new check state and returns the old one. Three-state kinds cap the value at 2, so 7
// becomes 2. For the others any nonzero value sets bit 0, and bit 1 is carried over from the old
// state.
MRESULT SetCheck(HWND hwnd, uint16_t usNew)
{
    const uint16_t fs = Flags(hwnd);
    const uint16_t usOld = fs & BF_CHECKMASK;
    uint16_t usStored;
    if (IsThreeState(hwnd))
        usStored = usNew >= 2 ? 2 : usNew;
    else
        usStored = usNew ? static_cast<uint16_t>((usOld & 2) | 1) : static_cast<uint16_t>(usOld & 2);
    // Setting the state a button already has causes no notification and no repaint.
    if (usStored == usOld)
        return usOld;
    // The rest of the group is cleared before this button is marked, so its owner never hears of
    // the new check while another one still stands. Each cleared button gets a 0, which does not
    // enter this loop, so the calls do not recurse any further.
    if (Kind(hwnd) == BS_AUTORADIOBUTTON && (usStored & 1)) {
        for (HWND h = CtlGroupNext(hwnd); h && h != hwnd; h = CtlGroupNext(h))
            if ((WinSendMsg(h, WM_QUERYDLGCODE, 0, 0) & DLGC_RADIOBUTTON) && WinSendMsg(h, BM_QUERYCHECK, 0, 0))
                WinSendMsg(h, BM_SETCHECK, 0, 0);
    }
    // Clearing the others notifies their owner, whose code may destroy this window.
    if (!WinIsWindow(hwnd))
        return usOld;
    // The flags are read afresh, because the messages sent above may have changed the highlight
    // since fs was taken.
    SetFlags(hwnd, static_cast<uint16_t>((Flags(hwnd) & ~BF_CHECKMASK) | usStored));
    CtlNotify(hwnd, BN_CHECKCHANGED);
    if (WinIsWindow(hwnd))
        WinInvalidateWindow(hwnd, FALSE);
    return usOld;
}

// Counts from the first member of the group, so with three radio buttons and the last one checked
// the answer is 2. It is -1 when none is checked, when the button asked is no radio button, or
// when another kind of control comes before the checked one.
MRESULT QueryCheckIndex(HWND hwnd)
{
    if (!IsRadio(hwnd))
        return -1;
    HWND h = CtlGroupFirst(hwnd);
    for (int i = 0; h; ++i) {
        if (!(WinSendMsg(h, WM_QUERYDLGCODE, 0, 0) & DLGC_RADIOBUTTON))
            return -1;
        if (WinSendMsg(h, BM_QUERYCHECK, 0, 0))
            return i;
        h = CtlGroupNext(h);
        // The group walk is circular, so arriving at the first member again means that all have
        // been asked.
        if (h == CtlGroupFirst(hwnd))
            break;
    }
    return -1;
}

// Makes this push button the only default among its siblings. With fDefault false no sibling is
// wanted, so the default is taken from whichever one has it, not just from this button.
MRESULT SetDefault(HWND hwnd, bool fDefault)
{
    if (!IsPush(hwnd))
        return FALSE;
    for (HWND h = WinQueryWindow(hwnd, QW_FIRSTSIBLING); h; h = WinQueryWindow(h, QW_NEXT)) {
        const MRESULT mrCode = WinSendMsg(h, WM_QUERYDLGCODE, 0, 0);
        if (!(mrCode & DLGC_PUSHBUTTON))
            continue;
        const bool fWant = fDefault && h == hwnd;
        if (((CtlStyle(h) & BS_DEFAULT) != 0) != fWant) {
            WinSetWindowBits(h, QWL_STYLE, fWant ? BS_DEFAULT : 0, BS_DEFAULT);
            WinInvalidateWindow(h, FALSE);
        }
    }
    return TRUE;
}

// A press takes the focus first and the mouse capture second. Changing the focus runs other
// windows' code, hence the check that this one still exists. With the capture held, the release
// arrives here even when the pointer has left the button.
MRESULT ButtonDown(HWND hwnd, POINTL ptl, bool fDouble)
{
    if (CtlStyle(hwnd) & BS_NOPOINTERFOCUS)
        WinSetActiveWindow(hwnd);
    else
        WinSetFocus(hwnd);
    if (!WinIsWindow(hwnd) || !CtlPointInWindow(hwnd, ptl) || !WinSetCapture(hwnd))
        return FALSE;
    SetHilite(hwnd, true);
    // Without BS_DBLCLK the second press of a double click is reported as an ordinary one.
    CtlNotify(hwnd, fDouble && (CtlStyle(hwnd) & BS_DBLCLK) ? BN_DBLCLICKED : BN_PRESSED);
    return TRUE;
}

MRESULT MouseMove(HWND hwnd, POINTL ptl)
{
    const HWND hwndCapture = WinQueryCapture();
    if (hwndCapture && hwndCapture != hwnd)
        return WinDefWindowProc(hwnd, WM_MOUSEMOVE, CtlPointMp(ptl.x, ptl.y), 0);
    if (!CtlSetPointer(hwnd))
        return TRUE;
    // While the button is held down, the highlight goes off when the pointer leaves and comes back
    // when it returns. ButtonUp relies on this to tell a click from a cancelled press.
    if (hwndCapture == hwnd)
        SetHilite(hwnd, CtlPointInWindow(hwnd, ptl));
    return TRUE;
}

// Completes a press that began here; without the capture the release belongs to someone else. The
// capture is given up before the click, so the code that the click sets off does not run with the
// mouse still held.
MRESULT ButtonUp(HWND hwnd, POINTL ptl)
{
    if (WinQueryCapture() != hwnd)
        return FALSE;
    WinSetCapture(nullptr);
    if ((Flags(hwnd) & BF_HILITE) && CtlPointInWindow(hwnd, ptl))
        Click(hwnd, true);
    if (WinIsWindow(hwnd))
        SetHilite(hwnd, false);
    return TRUE;
}

// The space bar clicks when it goes down. Its release is swallowed, and with Ctrl or Alt it gets
// the default handling.
MRESULT Char(HWND hwnd, MPARAM mp1, MPARAM mp2)
{
    const uint16_t fs = KeyFlagsFromMp(mp1);
    if (KeyIsPasted(mp1))
        return TRUE;  // a pasted blank is text, never a click
    if ((fs & KC_VIRTUALKEY) && VirtualKeyFromMp(mp2) == VK_SPACE && !(fs & (KC_CTRL | KC_ALT))) {
        if (!(fs & KC_KEYUP))
            WinSendMsg(hwnd, BM_CLICK, 0, 0);
        return TRUE;
    }
    return WinDefWindowProc(hwnd, WM_CHAR, mp1, mp2);
}

void Focus(HWND hwnd, bool fGaining)
{
    if (fGaining) {
        if (!(CtlStyle(hwnd) & BS_NOCURSOR)) {
            const POINTL ptl = CursorPos(hwnd);
            CtlShowCursor(hwnd, ptl.x, ptl.y, SV_CURSORUNDERLINE);
        }
        // The push button with the focus becomes the default one, which takes that mark from its
        // siblings. Losing the focus does not undo this.
        if (IsPush(hwnd))
            WinSendMsg(hwnd, BM_SETDEFAULT, TRUE, 0);
    } else {
        CtlLoseFocus(hwnd);
    }
    if (WinIsWindow(hwnd))
        CtlNotify(hwnd, fGaining ? BN_SETFOCUS : BN_KILLFOCUS);
}

// One entry for each BCC_ value, in that order. A colour added to the enum without an entry here
// would silently get a zeroed one.
constexpr CtlDefaultColor kDefaultColors[BCC_COUNT] = {{14}, {15}, {16}, {17}, {-1}};

MRESULT SetColors(HWND hwnd, MPARAM mp1, MPARAM mp2)
{
    if (!CtlLoadColors(hwnd, mp1, mp2, ColorCode(hwnd), QWS_BTCOLORS, kDefaultColors))
        return FALSE;
    if (SHORT1FROMMP(mp1))
        WinInvalidateWindow(hwnd, FALSE);
    return TRUE;
}

// The order matters. The style is settled first, because the colours depend on the kind and the
// layout on kind and border. The text comes last and brings the first layout with it.
MRESULT Create(HWND hwnd, MPARAM mp1, MPARAM mp2)
{
    uint32_t fl = CtlStyle(hwnd);
    if ((fl & BS_KINDMASK) != BS_PUSHBUTTON)
        fl &= ~BS_FRAMEMASK;
    else if (!(fl & BS_FRAMEMASK))
        fl |= BS_BRACKETS;
    // The mask limits the change to the low sixteen bits, where the BS_ styles lie, and leaves the
    // bits above them alone.
    WinSetWindowBits(hwnd, QWL_STYLE, fl, 0xFFFF);
    WinSendMsg(hwnd, WM_SETCOLORS, MPFROM2SHORT(FALSE, ColorCode(hwnd)), 0);
    // The check state is read at offset 2 and the highlight at 4, each counting as 0 when the data
    // is too short. Both are set by message, so an automatic radio button created checked clears
    // the rest of its group at once.
    const CtlDataReader rd(mp1, mp2, kButtonCDataSize);
    if (rd.Limit() > 0) {
        WinSendMsg(hwnd, BM_SETHILITE, rd.U16(4, 0), 0);
        WinSendMsg(hwnd, BM_SETCHECK, rd.U16(2, 0), 0);
    }
    const auto *pcs = PVOIDFROMMP<const CREATESTRUCT>(mp2);
    SetText(hwnd, pcs ? pcs->pszText : nullptr);
    return 0;
}

}  // namespace

MRESULT WinButtonWndProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    if (const auto mr = CtlTitleMessage(hwnd, msg, mp1, Text(hwnd), TextLength(hwnd), SetText))
        return *mr;
    switch (msg) {
    case WM_CREATE:
        return Create(hwnd, mp1, mp2);
    case WM_DESTROY:
        delete[] static_cast<char *>(WinQueryWindowPtr(hwnd, QWP_BTTEXT));
        // Clearing the pointer keeps a later message from reaching the freed text.
        WinSetWindowPtr(hwnd, QWP_BTTEXT, nullptr);
        return 0;
    case WM_ENABLE:
        WinInvalidateWindow(hwnd, FALSE);
        return TRUE;
    case WM_SIZE:
        Layout(hwnd);
        return 0;
    case WM_HITTEST:
        return WinIsWindowEnabled(hwnd) ? HT_NORMAL : HT_TRANSPARENT;
    case WM_SETFOCUS:
        Focus(hwnd, SHORT1FROMMP(mp2) != 0);
        return TRUE;
    case WM_SETCOLORS:
        return SetColors(hwnd, mp1, mp2);
    case WM_PAINT:
        Paint(hwnd, PVOIDFROMMP<PS>(mp1));
        WinInvalidateRect(hwnd, nullptr, FALSE);
        return TRUE;
    // SetCheck, SetDefault and QueryCheckIndex ask other controls for this code to tell buttons
    // from the rest, so these bits decide who takes part in a group or in the choice of the
    // default.
    case WM_QUERYDLGCODE: {
        MRESULT mr = DLGC_BUTTON;
        if (IsPush(hwnd))
            mr |= DLGC_PUSHBUTTON | ((CtlStyle(hwnd) & BS_DEFAULT) ? DLGC_DEFAULT : 0);
        else if (IsRadio(hwnd))
            mr |= DLGC_RADIOBUTTON;
        else if (IsCheck(hwnd))
            mr |= DLGC_CHECKBOX;
        return mr;
    }
    case WM_MOUSEMOVE:
        return MouseMove(hwnd, PointFromMP(mp1));
    case WM_BUTTON1DOWN:
    case WM_BUTTON1DBLCLK:
        return ButtonDown(hwnd, PointFromMP(mp1), msg == WM_BUTTON1DBLCLK);
    case WM_BUTTON1UP:
        return ButtonUp(hwnd, PointFromMP(mp1));
    case WM_CHAR:
        return Char(hwnd, mp1, mp2);

    // A click without the mouse: the highlight goes on, the click runs, and the highlight goes off
    // if the window has survived it.
    case BM_CLICK:
        SetHilite(hwnd, true);
        Click(hwnd, false);
        if (WinIsWindow(hwnd))
            SetHilite(hwnd, false);
        return TRUE;
    case BM_QUERYCHECKINDEX:
        return QueryCheckIndex(hwnd);
    case BM_QUERYHILITE:
        return (Flags(hwnd) & BF_HILITE) ? TRUE : FALSE;
    case BM_SETHILITE:
        return SetHilite(hwnd, SHORT1FROMMP(mp1) != 0);
    case BM_QUERYCHECK:
        return Flags(hwnd) & BF_CHECKMASK;
    case BM_SETCHECK:
        return SetCheck(hwnd, SHORT1FROMMP(mp1));
    case BM_SETDEFAULT:
        return SetDefault(hwnd, SHORT1FROMMP(mp1) != 0);
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

void WinProvideButtonClass() { WinProvideToolkitClass("#BTTN", WinButtonWndProc, kButtonWindowData); }
