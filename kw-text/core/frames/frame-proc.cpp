// The frame window procedure ("#FWIN"): the message switch, the frame's colours and
// painting, its title and border size, the keyboard access to its menus, accelerators,
// help routing, and the messages it forwards to its client.
#include <cstring>

#include "kw-text/core/frames/frame-internal.h"
#include "kw-text/core/frames/titlebar.h"
#include "kw-text/core/input/input.h"
#include "kw-text/core/painting/paint-internal.h"
#include "kw-text/core/resources/resource.h"
#include "kw-text/core/windows/wnd.h"
#include "kw-text/device/input/keys.h"

namespace {

// The answer to WM_QUERYFRAMECTLCOUNT. FrameUpdate sizes its array by it and ApplyLayout stops at
// it, so it has to cover the seven places PlaceWindows fills; a smaller number would leave the
// last ones, the client among them, unplaced.
constexpr uint16_t kFrameControlCount = 7;

constexpr char kDoubleBorder[] = "\xC9\xBB\xC8\xBC\xCD\xCD\xBA\xBA";
constexpr char kDialogBorder[] = "\xDA\xBF\xC0\xD9\xCD\xC4\xB3\xB3";
constexpr char kSizeBorder[] = "        ";

HWND Client(HWND hwndFrame) { return WinWindowFromID(hwndFrame, FID_CLIENT); }

// Returns the client's own answer, so a sender cannot tell the frame from its client. Without a
// client the message gets the default handling.
MRESULT ForwardToClient(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    if (HWND hwndClient = Client(hwnd))
        return WinSendMsg(hwndClient, msg, mp1, mp2);
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// Which child cells take which frame cells, by the child's colour-set code.
struct ColorMapping {
    // Index into the cells the child sent with WM_QUERYCOLORS.
    uint8_t iChild;
    // Index into the frame's own colours.
    uint8_t iFrame;
};
// One colour-set code and the cells it takes from the frame. A cell that no pair names keeps the
// value the child sent.
struct ColorRule {
    uint16_t usCode;
    std::initializer_list<ColorMapping> map;
};

// Only the attribute in the high byte comes from the frame; the child's character in the low byte
// stays. A child cell of 0x0741 and a frame cell of 0x1F20 give 0x1F41. The result is true in
// every case, so that AdjustChildColors can return it directly.
bool CopyAttributes(const std::initializer_list<ColorMapping> &map, const FrameColors &frame, uint16_t *pcells)
{
    for (const ColorMapping &m : map)
        pcells[m.iChild] = static_cast<uint16_t>((pcells[m.iChild] & 0x00FF) | (frame[m.iFrame] & 0xFF00));
    return true;
}

// Answers a child's WM_QUERYCOLORS by changing its cells in place. False means no rule fits, and
// the caller then falls back on the default handling.
bool AdjustChildColors(HWND hwndFrame, uint16_t id, uint16_t usCode, uint16_t *pcells)
{
    const FrameColors frame = FrameQueryColors(hwndFrame);
    // The frame's own controls are tested by id before the table, because their codes can occur
    // there too: the frame's scroll bar takes frame colour 2 for its first cell, while any other
    // scroll bar takes colour 3 from the table.
    if ((id == FID_SYSMENU || id == FID_MINMAX) && (usCode == CSC_MENUBAR || usCode == CSC_BUTTON1))
        return CopyAttributes({{0, 2}, {1, 2}}, frame, pcells);
    if (id == FID_TITLEBAR && usCode == CSC_TITLEBAR)
        return CopyAttributes({{0, 8}, {1, 7}}, frame, pcells);
    if ((id == FID_VERTSCROLL || id == FID_HORZSCROLL) && usCode == CSC_SCROLLBAR)
        return CopyAttributes({{0, 2}, {1, 6}}, frame, pcells);
    static const ColorRule kRules[] = {
        {CSC_HELP, {{5, 3}, {6, 9}, {7, 6}}},
        {CSC_SCROLLBAR, {{0, 3}, {1, 6}}},
        {CSC_LISTBOX, {{0, 3}, {1, 5}, {2, 3}, {3, 9}, {4, 6}}},
        {CSC_ENTRYFIELD, {{0, 3}, {1, 3}, {2, 5}, {3, 6}}},
        {CSC_BUTTON1, {{0, 3}, {1, 4}, {2, 5}, {3, 6}, {4, 9}}},
        {CSC_BUTTON2, {{0, 3}, {1, 4}, {2, 5}, {3, 6}, {4, 9}}},
        {CSC_BUTTON3, {{0, 3}, {1, 4}, {2, 5}, {3, 6}, {4, 9}}},
        {CSC_STATIC, {{0, 3}, {1, 4}, {2, 6}, {3, 9}}},
        {CSC_MLE, {{0, 3}, {1, 5}, {2, 3}, {3, 9}, {4, 6}}},
        {CSC_TREE, {{0, 3}, {1, 5}, {2, 6}, {3, 4}, {4, 3}, {5, 9}, {6, 6}}},
    };
    for (const ColorRule &rule : kRules)
        if (rule.usCode == usCode)
            return CopyAttributes(rule.map, frame, pcells);
    return false;
}

// Colours come either from the caller's array or, with a null mp2, from the system colours. The
// array must hold kFrameColorCount cells and is accepted only under one of the two frame codes.
// Without an array, any code but CSC_DLGFRAME loads the plain frame's set.
MRESULT SetColors(HWND hwnd, MPARAM mp1, MPARAM mp2)
{
    const uint16_t usCode = SHORT2FROMMP(mp1);
    FrameColors colors{};
    if (const auto *pcells = PVOIDFROMMP<const uint16_t>(mp2)) {
        if (usCode != CSC_FRAME && usCode != CSC_DLGFRAME)
            return FALSE;
        std::copy_n(pcells, kFrameColorCount, colors.begin());
    } else {
        const uint16_t usCodeLoaded = usCode == CSC_DLGFRAME ? CSC_DLGFRAME : CSC_FRAME;
        const int16_t iFirst = usCode == CSC_DLGFRAME ? SYSCLR_DLGFRAMEFIRST : SYSCLR_FRAMEFIRST;
        for (uint16_t i = 0; i < kFrameColorCount; ++i)
            colors[i] = WinQuerySysColor(static_cast<int16_t>(iFirst + i));
        // The parent may change the loaded colours in place before they are stored, just as this
        // frame does for its own children.
        if (HWND hwndParent = hwnd->hwndParent)
            WinSendMsg(hwndParent, WM_QUERYCOLORS, MPFROM2SHORT(hwnd->id, usCodeLoaded), MPFROMP(colors.data()));
    }
    FrameStoreColors(hwnd, colors);
    // The low word of mp1 says whether to repaint at once; without it the new colours show at the
    // next paint.
    if (SHORT1FROMMP(mp1))
        WinInvalidateWindow(hwnd, FALSE);
    return TRUE;
}

void Paint(HWND hwnd, PS *pps)
{
    const FrameColors colors = FrameQueryColors(hwnd);
    // The fill covers the whole frame, so the border has to be drawn after it.
    PsDrawBox(pps, nullptr, nullptr, colors[0], PSO_FILL);
    if (const char *pszBox = FrameBorderChars(hwnd->flStyle))
        PsDrawBox(pps, nullptr, pszBox, colors[1], PSO_BORDER);
    WinInvalidateRect(hwnd, nullptr, FALSE);
}

// Only WPM_TEXT is acted on. A null text sets an empty title of length 0.
MRESULT SetWindowParams(HWND hwnd, const WNDPARAMS *pwprm)
{
    if (pwprm && (pwprm->fsStatus & WPM_TEXT)) {
        const char *psz = pwprm->pszText;
        FrameSetTitle(hwnd, psz, psz ? std::strlen(psz) : 0);
        if (HWND hwndTitle = WinWindowFromID(hwnd, FID_TITLEBAR))
            WinInvalidateWindow(hwndTitle, FALSE);
        // The title's length is part of the layout input, so a new title needs a new layout as
        // well as a repaint.
        WinSendMsg(hwnd, WM_UPDATEFRAME, 0, 0);
    }
    return TRUE;
}

MRESULT QueryWindowParams(HWND hwnd, WNDPARAMS *pwprm)
{
    if (!pwprm)
        return FALSE;
    // Hands out the stored pointer, not a copy, so the text stays the frame's and the caller must
    // not free it.
    if (pwprm->fsStatus & WPM_TEXT)
        pwprm->pszText = static_cast<const char *>(WinQueryWindowPtr(hwnd, QWP_TITLE));
    if (pwprm->fsStatus & WPM_CCHTEXT)
        pwprm->cchText = WinQueryWindowUShort(hwnd, QWS_CCHTITLE);
    return TRUE;
}

MRESULT Activate(HWND hwnd, MPARAM mp1, MPARAM mp2)
{
    const bool fActive = SHORT1FROMMP(mp1) != 0;
    const uint16_t fs = WinQueryWindowUShort(hwnd, QWS_FRAMEFLAGS);
    // Written before any message goes out, so a handler that asks for the frame's flags finds the
    // new state.
    WinSetWindowUShort(hwnd, QWS_FRAMEFLAGS, static_cast<uint16_t>(fActive ? fs | FF_ACTIVE : fs & ~FF_ACTIVE));
    if (HWND hwndTitle = WinWindowFromID(hwnd, FID_TITLEBAR))
        WinSendMsg(hwndTitle, TBM_SETHILITE, MPFROMSHORT(fActive ? TRUE : FALSE), 0);
    if (HWND hwndClient = Client(hwnd))
        WinSendMsg(hwndClient, WM_ACTIVATE, mp1, mp2);
    return TRUE;
}

// Set while a key is handed to a menu: a menu that passes the key back to its owner
// must not start the same hand-over again.
bool fForwardingKey = false;

// The send is synchronous, so the flag covers just the time the menu works on the key. There is
// one flag for all frames: a key that climbs from the menu to outer frames is not handed to their
// menus either. The result is TRUE whatever the menu answered.
MRESULT SendKeyToMenu(HWND hwndMenu, MPARAM mp1, MPARAM mp2)
{
    fForwardingKey = true;
    WinSendMsg(hwndMenu, WM_CHAR, mp1, mp2);
    fForwardingKey = false;
    return TRUE;
}

// Alt+- opens the system menu as Alt+Space does: many desktops keep Alt+Space for the
// terminal window's own menu. The key is found by its place, whatever the layout.
bool IsSysMenuSecondKey(uint16_t fsKey, uint8_t bScan)
{
    // With Shift or Ctrl held as well the key is left for other uses.
    return (fsKey & KC_ALT) && !(fsKey & (KC_SHIFT | KC_CTRL)) && bScan == SCAN_MINUS;
}

// Whether the system menu's item opens a pull-down. A document's system menu is a lone
// close box instead: the keys that open a system menu only select it, so that they
// never close the document without an Enter.
bool SysMenuHasPullDown(HWND hwndMenu)
{
    // The first item is found by position, because its id depends on the menu. If the query fails,
    // mi is not read.
    const auto idFirst = static_cast<uint16_t>(WinSendMsg(hwndMenu, MM_ITEMIDFROMPOSITION, 0, 0));
    MENUITEM mi;
    return WinSendMsg(hwndMenu, MM_QUERYITEM, MPFROM2SHORT(idFirst, FALSE), MPFROMP(&mi)) && mi.hwndSubMenu;
}

// The branches are tried in order: a lone Alt for the menu bar, Alt+Space or Alt+- for the system
// menu, Alt with a mnemonic of the menu bar, then F1. A key that none of them takes goes to the
// default procedure, unless a system-modal window is up; then it ends here, so that it does not
// get out of that window.
MRESULT Char(HWND hwnd, MPARAM mp1, MPARAM mp2)
{
    // The key has come back from the menu it was handed to, so no branch below may look at it
    // again.
    if (fForwardingKey)
        return WinQuerySysModalWindow() ? TRUE : WinDefWindowProc(hwnd, WM_CHAR, mp1, mp2);
    const uint16_t fsKey = SHORT1FROMMP(mp1);
    const uint16_t usChar = SHORT1FROMMP(mp2);
    const uint16_t vk = SHORT2FROMMP(mp2);
    // A release matters only for Alt pressed and let go alone. Other releases skip the branches
    // below, so each shortcut acts once, on the press. If the frame has no usable menu bar,
    // SC_APPMENU answers 0 and the release goes on like any other key.
    if (fsKey & KC_KEYUP) {
        if (vk == VK_ALT && (fsKey & KC_LONEKEY) && WinSendMsg(hwnd, WM_SYSCOMMAND, MPFROMSHORT(SC_APPMENU), 0) != 0)
            return TRUE;
    } else if ((fsKey & KC_ALT) && (vk == VK_SPACE || IsSysMenuSecondKey(fsKey, ScanFromMp(mp1)))) {
        // The pull-down opens as for Enter (which Alt+- must also say it carries).
        if (HWND hwndMenu = HWNDFROMMP(WinSendMsg(hwnd, WM_SYSCOMMAND, MPFROMSHORT(SC_SYSMENU), 0)))
            if (SysMenuHasPullDown(hwndMenu))
                SendKeyToMenu(hwndMenu, mp1 | KC_VIRTUALKEY, MPFROM2SHORT(usChar, VK_NEWLINE));
        // The key counts as used even when the frame has no system menu to open.
        return TRUE;
    } else if ((fsKey & KC_ALT) && (fsKey & KC_CHAR) && WinWindowFromID(hwnd, FID_MENU) &&
               WinSendMsg(WinWindowFromID(hwnd, FID_MENU), WM_MATCHMNEMONIC, MPFROM2SHORT(usChar, ScanFromMp(mp1)),
                          0) != -1) {
        // A letter this frame's menu bar does not have goes on like any other key, so
        // the menus of the frames around it (the desktop's) are reached from inside.
        if (HWND hwndFocused = HWNDFROMMP(WinSendMsg(hwnd, WM_SYSCOMMAND, MPFROMSHORT(SC_APPMENU), 0)))
            SendKeyToMenu(hwndFocused, mp1, mp2);
        // Used as well when the mnemonic matched but the menu bar could not take the focus.
        return TRUE;
    } else if ((fsKey & KC_VIRTUALKEY) && vk == VK_F1) {
        // Carries this frame's id; Help finds the window with the focus by itself.
        WinSendMsg(hwnd, WM_HELP, MPFROMSHORT(hwnd->id), 0);
        return TRUE;
    }
    if (WinQuerySysModalWindow())
        return TRUE;
    return WinDefWindowProc(hwnd, WM_CHAR, mp1, mp2);
}

// The frame's own table goes first and then the parent's, so the innermost table that knows a key
// wins. At the outermost frame 0 means nobody translated the message.
MRESULT TranslateAccel(HWND hwnd, QMSG *pqmsg)
{
    auto *pacct = static_cast<ACCELTABLE *>(WinQueryWindowPtr(hwnd, QWP_ACCELTABLE));
    if (pacct && pqmsg && WinTranslateAccel(hwnd, pacct, pqmsg))
        return TRUE;
    // Under a system-modal window the search ends with TRUE, so the tables of outer frames do not
    // see the key.
    if (WinQuerySysModalWindow())
        return TRUE;
    if (hwnd->hwndParent)
        return WinSendMsg(hwnd->hwndParent, WM_TRANSLATEACCEL, MPFROMP(pqmsg), 0);
    return 0;
}

MRESULT Help(HWND hwnd, MPARAM mp1, MPARAM mp2)
{
    // With no focus window (F1 reaches the active frame or the desktop) the help is
    // asked for this frame itself.
    HWND hwndFocus = WinQueryFocus();
    // From here on hwndFocus is a valid window, whichever way F1 arrived.
    if (!hwndFocus)
        hwndFocus = hwnd;
    HWND hwndParent = hwndFocus->hwndParent;
    RECTL rcl;
    WinQueryWindowRect(hwndFocus, &rcl);
    // Maps the rectangle as two points to screen coordinates, which the hook expects.
    WinMapWindowPoints(hwndFocus, nullptr, &rcl, 2);
    // The mode is -1 when the focus window is a direct child of this frame, or is this frame and
    // has no parent; otherwise it is -2. For a button directly in a dialog the dialog's call
    // passes -1, and if the hook declines, the frame around the dialog passes -2 for the same
    // button.
    const auto sMode = static_cast<int16_t>((hwndParent ? hwndParent : hwndFocus) == hwnd ? -1 : -2);
    // The hook's last two words carry the focus window's top-left corner on the screen.
    if (WinCallHelpHook(static_cast<uint16_t>(sMode), hwnd->id, hwndFocus->id, static_cast<uint16_t>(rcl.xLeft),
                        static_cast<uint16_t>(rcl.yTop)))
        return TRUE;
    // Each frame on the way up gives the hook another chance with its own id; the request below is
    // made only by the one without a parent.
    if (hwnd->hwndParent)
        return WinSendMsg(hwnd->hwndParent, WM_HELP, mp1, mp2);
    const uint16_t idOuter = hwndParent ? hwndParent->id : hwndFocus->id;
    // Names the focus window and its parent, not the frame that happens to send the request.
    WinSendMsg(WinQueryDesktopWindow(), WM_HELPREQUEST, MPFROM2SHORT(idOuter, hwndFocus->id), MPFROMSHORT(0xFFFF));
    return 0;
}

MRESULT QueryFrameInfo(HWND hwnd)
{
    uint16_t fs = FI_FRAME | FI_OWNERHIDE;
    // FrameActivateSibling passes over a frame without this bit, so hidden and disabled ones are
    // not activated.
    if (PaintIsShown(hwnd) && WinIsWindowEnabled(hwnd))
        fs |= FI_ACTIVATEOK;
    return fs;
}

// The chain climbs by parent, and a frame names itself as both the active window and the frame.
// Other codes get 0.
MRESULT QueryFocusChain(HWND hwnd, uint16_t usCode)
{
    switch (usCode) {
    case QFC_NEXTINCHAIN:
        return MRFROMP(hwnd->hwndParent);
    case QFC_ACTIVE:
    case QFC_FRAME:
        return MRFROMP(hwnd);
    }
    return 0;
}

// The frame owns the table it holds: setting a different one, or null, destroys the old one, so
// the caller must not use or free that afterwards. Setting the same pointer again keeps it alive.
MRESULT SetAccelTable(HWND hwnd, ACCELTABLE *pacct)
{
    auto *pacctOld = static_cast<ACCELTABLE *>(WinQueryWindowPtr(hwnd, QWP_ACCELTABLE));
    if (pacctOld && pacctOld != pacct)
        WinDestroyAccelTable(pacctOld);
    WinSetWindowPtr(hwnd, QWP_ACCELTABLE, pacct);
    return TRUE;
}

// The frame procedure also runs for the desktop: a new terminal size brings a new
// screen buffer and the desktop's new size.
MRESULT ScreenChanged(HWND hwnd, MPARAM mp1)
{
    // An ordinary frame ignores the message; its size changes only through its parent.
    if (hwnd != WinQueryDesktopWindow())
        return 0;
    // The buffer comes first, so that whatever the resize draws lands in one of the new size.
    WinRenewScreenPS();
    WinSetWindowPos(hwnd, nullptr, 0, 0, static_cast<int16_t>(SHORT1FROMMP(mp1)),
                    static_cast<int16_t>(SHORT2FROMMP(mp1)), SWP_SIZE);
    return 0;
}

// Messages meant for the application's window, along with all from WM_USER up. Asked only after
// the switch in WinFrameWndProc, so a message handled there gets to the client only if its handler
// sends it on.
bool IsForwarded(uint16_t msg)
{
    switch (msg) {
    case WM_COMMAND:
    case WM_CLOSE:
    case WM_CONTROL:
    case WM_VSCROLL:
    case WM_HSCROLL:
    case WM_MENUSELECT:
    case WM_MENUEND:
    case WM_MINMAXFRAME:
        return true;
    }
    return msg >= WM_USER;
}

}  // namespace

// ---------------------------------------------------------------------------------
// Helpers the frame's files share.

FrameColors FrameQueryColors(HWND hwndFrame)
{
    FrameColors colors{};
    // Each colour takes two bytes of the window words, so colour 3 lies at QWS_FRAMECOLORS + 6.
    // FrameStoreColors uses the same offsets, and the two must change together.
    for (uint16_t i = 0; i < kFrameColorCount; ++i)
        colors[i] = WinQueryWindowUShort(hwndFrame, static_cast<int16_t>(QWS_FRAMECOLORS + 2 * i));
    return colors;
}

void FrameStoreColors(HWND hwndFrame, const FrameColors &colors)
{
    for (uint16_t i = 0; i < kFrameColorCount; ++i)
        WinSetWindowUShort(hwndFrame, static_cast<int16_t>(QWS_FRAMECOLORS + 2 * i), colors[i]);
}

// Looks only at the control's own WS_VISIBLE bit, so a frame that is itself hidden is still laid
// out with its controls in place.
HWND FrameVisibleControl(HWND hwndFrame, uint16_t id)
{
    HWND hwnd = WinWindowFromID(hwndFrame, id);
    return hwnd && WndHasStyle(hwnd, WS_VISIBLE) ? hwnd : nullptr;
}

// Just the low 16 bits of the style. A flag above them is lost here and has to be tested with
// WndHasStyle or on QWL_STYLE itself.
uint16_t FrameStyle(HWND hwndFrame) { return static_cast<uint16_t>(WinQueryWindowULong(hwndFrame, QWL_STYLE)); }

int16_t FrameLayoutBorder(HWND hwndFrame)
{
    // Without a border style the answer is 0, whatever width is still stored in the window words.
    if (!(FrameStyle(hwndFrame) & (FS_SIZEBORDER | FS_BORDER | FS_DLGBORDER)))
        return 0;
    return static_cast<int16_t>(WinQueryWindowUShort(hwndFrame, QWS_CXBORDER));
}

// If several border styles are set, the first in this order wins: FS_BORDER, FS_DLGBORDER,
// FS_SIZEBORDER. FrameBorderChars tests in the same order, so the size and the characters belong
// to the same border.
POINTL FrameBorderSizeOfStyle(uint32_t flStyle)
{
    auto size = [](int16_t svX, int16_t svY) { return POINTL{WinQuerySysValue(svX), WinQuerySysValue(svY)}; };
    if (flStyle & FS_BORDER)
        return size(SV_CXBORDER, SV_CYBORDER);
    if (flStyle & FS_DLGBORDER)
        return size(SV_CXDLGFRAME, SV_CYDLGFRAME);
    if (flStyle & FS_SIZEBORDER)
        return size(SV_CXSIZEBORDER, SV_CYSIZEBORDER);
    return POINTL{0, 0};
}

// Null means no border, and Paint then draws the fill alone. With both FS_BORDER and FS_SIZEBORDER
// set the first one decides.
const char *FrameBorderChars(uint32_t flStyle)
{
    if (flStyle & FS_BORDER)
        return kDoubleBorder;
    if (flStyle & FS_DLGBORDER)
        return kDialogBorder;
    if (flStyle & FS_SIZEBORDER)
        return kSizeBorder;
    return nullptr;
}

// ---------------------------------------------------------------------------------

MRESULT WinFrameWndProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    // A handler earlier in a chain of sends may have destroyed the window.
    if (!WinIsWindow(hwnd))
        return 0;
    switch (msg) {
    case WM_CREATE:
        return FrameCreate(hwnd, PVOIDFROMMP<const FRAMECDATA>(mp1), PVOIDFROMMP<CREATESTRUCT>(mp2));
    case WM_DESTROY:
        FrameDestroy(hwnd);
        return 0;
    case WM_SIZE:
        // The controls are placed anew by message, so a window procedure put before this one can
        // take part in the layout.
        WinSendMsg(hwnd, WM_UPDATEFRAME, 0, 0);
        return 0;
    case WM_ADJUSTWINDOWPOS: {
        // A minimized frame keeps the icon's size, which its scroll bars may not fit.
        auto *pswp = PVOIDFROMMP<SWP>(mp1);
        if (!pswp || !(pswp->fl & SWP_SIZE) || WndHasStyle(hwnd, WS_MINIMIZED))
            return 0;
        const SIZEL sizlMin = FrameMinimumSize(hwnd);
        // Each side is raised on its own, and the result 1 tells the sender that the SWP was
        // changed. With a minimum of 10 by 4, a request for 6 by 8 becomes 10 by 8.
        if (pswp->cx >= sizlMin.cx && pswp->cy >= sizlMin.cy)
            return 0;
        pswp->cx = std::max(pswp->cx, sizlMin.cx);
        pswp->cy = std::max(pswp->cy, sizlMin.cy);
        return 1;
    }
    case WM_SETWINDOWPARAMS:
        return SetWindowParams(hwnd, PVOIDFROMMP<const WNDPARAMS>(mp1));
    case WM_QUERYWINDOWPARAMS:
        return QueryWindowParams(hwnd, PVOIDFROMMP<WNDPARAMS>(mp1));
    case WM_HITTEST:
        return FrameHitTest(hwnd, PointFromMP(mp1));
    case WM_BUTTON1DOWN:
        return FrameButton1Down(hwnd, mp2);
    case WM_MOUSEMOVE:
        return FrameMouseMove(hwnd, mp2);
    case WM_ACTIVATE:
        return Activate(hwnd, mp1, mp2);
    case WM_SETCOLORS:
        return SetColors(hwnd, mp1, mp2);
    case WM_QUERYCOLORS:
        // With no cells, or no rule for this child, the default procedure answers.
        if (auto *pcells = PVOIDFROMMP<uint16_t>(mp2))
            if (AdjustChildColors(hwnd, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1), pcells))
                return TRUE;
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    case WM_SYSCOMMAND:
        return FrameSysCommand(hwnd, SHORT1FROMMP(mp1));
    case WM_HELP:
        return Help(hwnd, mp1, mp2);
    case WM_PAINT:
        Paint(hwnd, PVOIDFROMMP<PS>(mp1));
        return TRUE;
    case WM_TIMER:
        // Only the flash timer belongs to the frame; other timer ids go on to the default
        // procedure.
        if (SHORT1FROMMP(mp1) == kFlashTimerId) {
            FrameFlashStep(hwnd);
            return TRUE;
        }
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    case WM_SCREENCHANGED:
        return ScreenChanged(hwnd, mp1);
    case WM_INITMENU:
        return FrameInitMenu(hwnd, mp1, mp2);
    case WM_FLASHWINDOW:
        return FrameFlash(hwnd, SHORT1FROMMP(mp1) != 0);
    case WM_UPDATEFRAME:
        FrameUpdate(hwnd);
        return TRUE;
    case WM_FORMATFRAME:
        return FrameFormat(hwnd, PVOIDFROMMP<SWP>(mp1), PVOIDFROMMP<const RECTL>(mp2));
    case WM_FOCUSCHANGE:
        // Only remembered here; the focus itself does not move.
        WinSetWindowPtr(hwnd, QWP_FOCUSSAVE, HWNDFROMMP(mp1));
        return TRUE;
    case WM_SETBORDERSIZE:
        WinSetWindowUShort(hwnd, QWS_CXBORDER, static_cast<uint16_t>(mp1));
        WinSetWindowUShort(hwnd, QWS_CYBORDER, static_cast<uint16_t>(mp2));
        return TRUE;
    case WM_QUERYBORDERSIZE:
        if (auto *pptl = PVOIDFROMMP<POINTL>(mp1)) {
            // The words are stored unsigned and read back as signed, so a negative size survives
            // the round trip.
            pptl->x = static_cast<int16_t>(WinQueryWindowUShort(hwnd, QWS_CXBORDER));
            pptl->y = static_cast<int16_t>(WinQueryWindowUShort(hwnd, QWS_CYBORDER));
        }
        return TRUE;
    case WM_TRACKFRAME:
        return FrameTrack(hwnd, SHORT1FROMMP(mp1));
    case WM_QUERYTRACKINFO:
        return FrameQueryTrackInfo(hwnd, SHORT1FROMMP(mp1), PVOIDFROMMP<void>(mp2));
    case WM_SETACCELTABLE:
        return SetAccelTable(hwnd, PVOIDFROMMP<ACCELTABLE>(mp1));
    case WM_QUERYACCELTABLE:
        return MRFROMP(WinQueryWindowPtr(hwnd, QWP_ACCELTABLE));
    case WM_TRANSLATEACCEL:
        return TranslateAccel(hwnd, PVOIDFROMMP<QMSG>(mp1));
    case WM_NEXTMENU:
        return FrameNextMenu(hwnd, HWNDFROMMP(mp1));
    case WM_QUERYFRAMEINFO:
        return QueryFrameInfo(hwnd);
    case WM_QUERYFOCUSCHAIN:
        return QueryFocusChain(hwnd, SHORT1FROMMP(mp1));
    case WM_QUERYFRAMECTLCOUNT:
        return kFrameControlCount;
    case WM_CHAR:
        return Char(hwnd, mp1, mp2);
    }
    if (IsForwarded(msg))
        return ForwardToClient(hwnd, msg, mp1, mp2);
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// Must run before a frame is created by class name. The extra window data has to hold every QWS_
// and QWP_ word these procedures use. The last call lets the window code ask for a maximized
// frame's rectangle.
void WinProvideFrameClasses()
{
    WinProvideToolkitClass("#FWIN", WinFrameWndProc, kFrameWindowData, kControlClassStyle | CS_FRAME);
    WinProvideToolkitClass("#TBAR", WinTitleBarWndProc, kTitleBarWindowData, kToolkitClassStyle | WS_TITLEBARCLASS);
    WinSetMaximizedRectProvider(FrameMaximizedRect);
}
