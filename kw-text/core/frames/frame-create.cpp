// A frame's birth and death: WM_CREATE (colours, creation data, style bits, border,
// title, initial position, accelerator table, frame controls, system-modal state),
// WM_DESTROY (handing the activation on, freeing what it owns), and
// WinCreateStdWindow, which builds a frame with its client.
#include <cstring>
#include <memory>
#include <new>

#include "kw-text/core/frames/frame-internal.h"
#include "kw-text/core/painting/paint-internal.h"
#include "kw-text/core/queue/queue.h"
#include "kw-text/core/resources/resource.h"
#include "kw-text/core/windows/wnd.h"

namespace {

// FrameCreate ORs together the style bits of every row whose creation flag is set, so one frame
// can gain several. Flags that ask for a control, such as FCF_TITLEBAR, have no row here:
// CreateFrameControls acts on those.
struct FlagStyle {
    uint32_t fcf;
    uint32_t fs;
};
constexpr FlagStyle kFlagStyles[] = {
    {FCF_SIZEBORDER, FS_SIZEBORDER},
    {FCF_DLGBORDER, FS_DLGBORDER},
    {FCF_BORDER, FS_BORDER},
    {FCF_SHELLPOSITION, FS_SHELLPOSITION},
    {0x00002000, 0x0020},
    {0x00004000, 0x0001},
    {FCF_ACCELTABLE, FS_ACCELTABLE},
    {FCF_SYSMODAL, FS_SYSMODAL},
    {FCF_SCREENALIGN, FS_SCREENALIGN},
    {FCF_MOUSEALIGN, FS_MOUSEALIGN},
    {FCF_AUTOCENTER, FS_AUTOCENTER},
};

// A null text makes the entry a separator. CreateSysMenu appends the entries in table order, so
// that order is what the user sees.
struct SysMenuItem {
    const char *pszText;
    uint16_t id;
};
constexpr SysMenuItem kSysMenuItems[] = {
    {"~Restore\tAlt+F5", SC_RESTORE},      {"~Move\tAlt+F7", SC_MOVE},          {"~Size\tAlt+F8", SC_SIZE},
    {"Mi~nimize\tAlt+F9", SC_MINIMIZE},    {"Ma~ximize\tAlt+F10", SC_MAXIMIZE}, {nullptr, 0xFFFF},
    {"C~lose\tAlt+F4, Ctrl+F4", SC_CLOSE}, {"N~ext\tAlt+F6", SC_NEXT},          {"C~ascade\tShift+F5", SC_CASCADE},
    {"T~ile\tShift+F4", SC_TILE},
};

constexpr uint32_t kControlMenuStyle = uint32_t{WS_VISIBLE} | uint32_t{MS_ACTIONBAR} | MS_NOSAVEBITS;
constexpr uint16_t kCommandItemStyle = MIS_TEXT | MIS_SYSCOMMAND;

// Parent and owner are the same window: the frame, or hwndParent for a menu inside another. The
// control starts with no size; formatting the frame places it later.
HWND CreateControl(HWND hwndFrame, const char *pszClass, uint32_t flStyle, uint16_t id, HWND hwndParent = nullptr)
{
    HWND hwndOwner = hwndParent ? hwndParent : hwndFrame;
    return WinCreateWindow(hwndOwner, pszClass, nullptr, flStyle, 0, 0, 0, 0, hwndOwner, HWND_BOTTOM, id, nullptr);
}

bool InsertItem(HWND hwndMenu, uint16_t afStyle, uint16_t id, const char *pszText, HWND hwndSubMenu = nullptr)
{
    MENUITEM mi;
    // Position -1 appends the item at the end.
    mi.iPosition = -1;
    mi.afStyle = afStyle;
    mi.id = id;
    mi.hwndSubMenu = hwndSubMenu;
    return WinSendMsg(hwndMenu, MM_INSERTITEM, MPFROMP(&mi), MPFROMP(pszText)) >= 0;
}

// Builds a bar with a single item that opens the pull-down. The pull-down is created without
// WS_VISIBLE and as a child of the bar. Either the whole menu exists on return or none of it.
bool CreateSysMenu(HWND hwndFrame)
{
    HWND hwndBar = CreateControl(hwndFrame, "#MENU", kControlMenuStyle, FID_SYSMENU);
    if (!hwndBar)
        return false;
    HWND hwndPullDown = CreateControl(hwndFrame, "#MENU", 0, FID_SYSMENU, hwndBar);
    bool fOk = hwndPullDown && InsertItem(hwndBar, MIS_SUBMENU | MIS_TEXT, 0, "\xFE", hwndPullDown);
    for (const SysMenuItem &item : kSysMenuItems) {
        if (!fOk)
            break;
        fOk = item.pszText ? InsertItem(hwndPullDown, kCommandItemStyle, item.id, item.pszText)
                           : InsertItem(hwndPullDown, MIS_SEPARATOR, item.id, nullptr);
    }
    if (!fOk) {
        // The child goes first: destroying the bar would take the pull-down with it and leave its
        // handle stale.
        WinDestroyWindow(hwndPullDown);
        WinDestroyWindow(hwndBar);
    }
    return fOk;
}

// The caller makes sure that at least one of the two flags is set, so the menu never stays empty.
// Minimize comes before maximize when both are asked for.
bool CreateMinMax(HWND hwndFrame, uint32_t flCreate)
{
    HWND hwndButtons = CreateControl(hwndFrame, "#MENU", kControlMenuStyle, FID_MINMAX);
    if (!hwndButtons)
        return false;
    bool fOk = true;
    if (flCreate & FCF_MINBUTTON)
        fOk = InsertItem(hwndButtons, kCommandItemStyle, SC_MINIMIZE, "\x19");
    if (fOk && (flCreate & FCF_MAXBUTTON))
        fOk = InsertItem(hwndButtons, kCommandItemStyle, SC_MAXIMIZE, "\x18");
    if (!fOk)
        WinDestroyWindow(hwndButtons);
    return fOk;
}

// Stops at the first control that fails and leaves the earlier ones in place; FrameCreate then
// refuses the whole frame.
bool CreateFrameControls(HWND hwndFrame, const FRAMECDATA &fcd)
{
    const uint32_t fl = fcd.flCreateFlags;
    if ((fl & FCF_SYSMENU) && !CreateSysMenu(hwndFrame))
        return false;
    if ((fl & FCF_TITLEBAR) && !CreateControl(hwndFrame, "#TBAR", WS_VISIBLE, FID_TITLEBAR))
        return false;
    if ((fl & (FCF_MINBUTTON | FCF_MAXBUTTON)) && !CreateMinMax(hwndFrame, fl))
        return false;
    if (fl & FCF_MENU) {
        // A record shorter than 8 bytes carries no resource id, so there is no menu to load.
        if (fcd.cb < 8)
            return false;
        HWND hwndMenu = WinLoadMenu(hwndFrame, fcd.cb >= 12 ? fcd.pszResFile : nullptr, fcd.idResources);
        if (!hwndMenu)
            return false;
        // The frame finds its controls by id, so the loaded menu has to take the id of the menu
        // bar.
        WinSetWindowUShort(hwndMenu, QWS_ID, FID_MENU);
        WinShowWindow(hwndMenu, TRUE);
    }
    if ((fl & FCF_VERTSCROLL) && !CreateControl(hwndFrame, "#SBAR", WS_VISIBLE | 0x0001, FID_VERTSCROLL))
        return false;
    if ((fl & FCF_HORZSCROLL) && !CreateControl(hwndFrame, "#SBAR", WS_VISIBLE, FID_HORZSCROLL))
        return false;
    return true;
}

// Counts the other shown frames under the same parent whose top-left corner is exactly (x, y). The
// parent must exist; InitialPosition checks that first.
int CountFramesCornered(HWND hwndFrame, int x, int y)
{
    int c = 0;
    for (HWND hwnd = hwndFrame->hwndParent->hwndChild; hwnd; hwnd = hwnd->hwndNext)
        if (hwnd != hwndFrame && (hwnd->flClassStyle & CS_FRAME) && PaintIsShown(hwnd) && hwnd->rcl.xLeft == x &&
            hwnd->rcl.yTop == y)
            ++c;
    return c;
}

// The first of four staggered corners that fewer frames share than the one before.
POINTL ShellCorner(HWND hwndFrame, int W, int H)
{
    // With W = 80 and H = 25 the corners are (16, 5), (18, 6), (20, 7) and (22, 8). Counts of 1,
    // 1, 0 choose the third, and counts of 2, 1 the second. If no count is zero or falls, the
    // first corner is used again.
    int cPrevious = 0;
    for (int k = 0; k < 4; ++k) {
        const int x = W / 5 + 2 * k;
        const int y = H / 5 + k;
        const int c = CountFramesCornered(hwndFrame, x, y);
        if (c == 0 || (k > 0 && c < cPrevious))
            return POINTL{static_cast<int16_t>(x), static_cast<int16_t>(y)};
        cPrevious = c;
    }
    return POINTL{static_cast<int16_t>(W / 5), static_cast<int16_t>(H / 5)};
}

// Rewrites the position, and for FS_SHELLPOSITION the size too, in the caller's creation data.
// Without a parent, or without any of these styles, the data stays as given.
void InitialPosition(HWND hwndFrame, uint32_t fsStyle, CREATESTRUCT &cs)
{
    HWND hwndParent = hwndFrame->hwndParent;
    if (!hwndParent)
        return;
    const int W = WndWidth(hwndParent);
    const int H = WndHeight(hwndParent);
    constexpr uint32_t kAligned = FS_AUTOCENTER | FS_SCREENALIGN | FS_MOUSEALIGN;
    if (fsStyle & FS_SHELLPOSITION) {
        // Dividing before multiplying drops the remainder: a parent 82 wide gives 3 * 16 = 48, the
        // same as one 80 wide.
        cs.cx = static_cast<int16_t>(3 * (W / 5));
        cs.cy = static_cast<int16_t>(3 * (H / 5));
        const POINTL ptl = ShellCorner(hwndFrame, W, H);
        // An alignment style overrides the staggered corner but keeps the shell size, which the
        // centring below then uses.
        if (!(fsStyle & kAligned)) {
            cs.x = ptl.x;
            cs.y = ptl.y;
            return;
        }
    }
    if (fsStyle & FS_AUTOCENTER) {
        cs.x = static_cast<int16_t>((W - cs.cx) / 2);
        cs.y = static_cast<int16_t>((H - cs.cy) / 2);
    } else if (fsStyle & FS_SCREENALIGN) {
        // The given position is in screen coordinates here, while a child is placed relative to
        // its parent.
        POINTL ptl{cs.x, cs.y};
        WinMapWindowPoints(nullptr, hwndParent, &ptl, 1);
        cs.x = ptl.x;
        cs.y = ptl.y;
    } else if (fsStyle & FS_MOUSEALIGN) {
        POINTL ptl;
        WinQueryPointerPos(nullptr, &ptl);
        WinMapWindowPoints(nullptr, hwndParent, &ptl, 1);
        // The given position acts as an offset from the pointer.
        cs.x = static_cast<int16_t>(cs.x + ptl.x);
        cs.y = static_cast<int16_t>(cs.y + ptl.y);
    }
}

bool IsFrameActive(HWND hwndFrame) { return (WinQueryWindowUShort(hwndFrame, QWS_FRAMEFLAGS) & FF_ACTIVE) != 0; }

}  // namespace

// The frame owns the copy kept in QWP_TITLE. The new copy is complete before the old one is freed,
// so pszTitle may point into the current title.
void FrameSetTitle(HWND hwndFrame, const char *pszTitle, size_t cchTitle)
{
    std::unique_ptr<char[]> pszCopy;
    if (pszTitle) {
        // The length is kept in 16 bits, so a longer title is cut; with its terminator it takes at
        // most 0xFFFF bytes.
        cchTitle = std::min<size_t>(cchTitle, 0xFFFE);
        try {
            pszCopy = std::make_unique<char[]>(cchTitle + 1);
        } catch (const std::bad_alloc &) {
            return;  // the old title stays
        }
        // make_unique zeroed the array, so the extra byte already ends the string.
        std::memcpy(pszCopy.get(), pszTitle, cchTitle);
    } else {
        cchTitle = 0;
    }
    std::unique_ptr<char[]> pszOld(static_cast<char *>(WinQueryWindowPtr(hwndFrame, QWP_TITLE)));
    WinSetWindowPtr(hwndFrame, QWP_TITLE, pszCopy.release());
    WinSetWindowUShort(hwndFrame, QWS_CCHTITLE, static_cast<uint16_t>(cchTitle));
}

// Returns 0 to let the creation go on and 1 to refuse it, which happens when the accelerator table
// or a control can't be made.
MRESULT FrameCreate(HWND hwndFrame, const FRAMECDATA *pfcdata, CREATESTRUCT *pcs)
{
    FRAMECDATA fcd;
    WinSendMsg(hwndFrame, WM_SETCOLORS, MPFROM2SHORT(FALSE, CSC_FRAME), 0);
    if (pfcdata) {
        // cb tells how much of the record the caller filled in, and a field is read only if it
        // lies wholly inside: 4 bytes give the flags alone, 8 add the resource id, 12 the resource
        // file.
        fcd.cb = std::min(pfcdata->cb, kFrameCDataSize);
        if (fcd.cb >= 4)
            fcd.flCreateFlags = pfcdata->flCreateFlags;
        if (fcd.cb >= 8)
            fcd.idResources = pfcdata->idResources;
        if (fcd.cb >= 12)
            fcd.pszResFile = pfcdata->pszResFile;
    }
    uint32_t fsStyle = 0;
    for (const FlagStyle &fs : kFlagStyles)
        if (fcd.flCreateFlags & fs.fcf)
            fsStyle |= fs.fs;
    // The mask equals the value, so bits are only added. Reading the style back also picks up
    // frame styles the caller passed directly in the window style.
    WinSetWindowBits(hwndFrame, QWL_STYLE, fsStyle, fsStyle);
    fsStyle = FrameStyle(hwndFrame);
    const POINTL ptlBorder = FrameBorderSizeOfStyle(fsStyle);
    WinSendMsg(hwndFrame, WM_SETBORDERSIZE, static_cast<MPARAM>(ptlBorder.x), static_cast<MPARAM>(ptlBorder.y));
    const char *pszText = pcs ? pcs->pszText : nullptr;
    FrameSetTitle(hwndFrame, pszText, pszText ? std::strlen(pszText) : 0);
    if (pcs)
        InitialPosition(hwndFrame, fsStyle, *pcs);
    if (fsStyle & FS_ACCELTABLE) {
        ACCELTABLE *pacct = WinLoadAccelTable(fcd.pszResFile, fcd.idResources);
        if (!pacct)
            return 1;
        WinSendMsg(hwndFrame, WM_SETACCELTABLE, MPFROMP(pacct), 0);
    }
    if (fcd.cb >= 4 && !CreateFrameControls(hwndFrame, fcd))
        return 1;
    // This comes last, when nothing can fail any more, so a refused frame never becomes
    // system-modal.
    if (fsStyle & FS_SYSMODAL)
        WinSetSysModalWindow(hwndFrame);
    return 0;
}

// Tries a sibling further down the z-order, then SC_NEXT, then focus on the parent, each only
// while the frame is still active.
void FrameDestroy(HWND hwndFrame)
{
    if (IsFrameActive(hwndFrame)) {
        FrameActivateSibling(WinQueryWindow(hwndFrame, QW_NEXT), QW_NEXT);
        if (IsFrameActive(hwndFrame))
            WinSendMsg(hwndFrame, WM_SYSCOMMAND, MPFROMSHORT(SC_NEXT), 0);
        if (WinIsWindow(hwndFrame) && IsFrameActive(hwndFrame) && hwndFrame->hwndParent)
            WinSetFocus(hwndFrame->hwndParent);
    }
    // The messages sent above can run code that destroys the window, and its data must not be
    // touched after that.
    if (!WinIsWindow(hwndFrame))
        return;
    FrameSetTitle(hwndFrame, nullptr, 0);
    WinSendMsg(hwndFrame, WM_SETACCELTABLE, 0, 0);
    FrameFlash(hwndFrame, false);
}

// Returns the frame, or null if the frame or client can't be created or the frame is gone by the
// end. *phwndClient is written only on success, and is null when no client class was given.
HWND WinCreateStdWindow(HWND hwndParent, uint32_t flStyle, const uint32_t *pflCreateFlags, const char *pszClientClass,
                        const char *pszTitle, uint32_t flClientStyle, const char *pszResFile, uint16_t idResources,
                        HWND *phwndClient)
{
    const uint32_t flCreate = pflCreateFlags ? *pflCreateFlags : 0;
    FRAMECDATA fcd{kFrameCDataSize, flCreate, idResources, pszResFile};
    const bool fMinimize = (flStyle & WS_MINIMIZED) != 0;
    const bool fMaximize = (flStyle & WS_MAXIMIZED) != 0;
    // The frame is created restored; the minimized or maximized state is applied at the end
    // through a system command, once the client exists. Minimized wins if both are set.
    flStyle &= ~(WS_MINIMIZED | WS_MAXIMIZED);
    HWND hwndFrame =
        WinCreateWindow(hwndParent, "#FWIN", pszTitle, flStyle, 0, 0, 0, 0, hwndParent, HWND_BOTTOM, idResources, &fcd);
    if (!hwndFrame)
        return nullptr;
    HWND hwndClient = nullptr;
    if (pszClientClass) {
        RECTL rcl;
        WinQueryWindowRect(hwndFrame, &rcl);
        // Turns the frame's rectangle into the client's. Both edges are inclusive, hence the + 1
        // below: columns 1 to 78 make a width of 78.
        if (!WinIsRectEmpty(&rcl))
            WinCalcFrameRect(hwndFrame, &rcl, TRUE);
        else
            WinSetRectEmpty(&rcl);
        hwndClient = WinCreateWindow(hwndFrame, pszClientClass, pszTitle, flClientStyle | WS_VISIBLE, rcl.xLeft,
                                     rcl.yTop, static_cast<int16_t>(rcl.xRight - rcl.xLeft + 1),
                                     static_cast<int16_t>(rcl.yBottom - rcl.yTop + 1), hwndFrame, HWND_BOTTOM,
                                     FID_CLIENT, nullptr);
        if (!hwndClient) {
            WinDestroyWindow(hwndFrame);
            return nullptr;
        }
    }
    // The client takes the focus if there is one, otherwise the frame; a disabled window is passed
    // over.
    if (!(flCreate & FCF_NOFOCUS)) {
        HWND hwndFocus = hwndClient ? hwndClient : hwndFrame;
        if (WinIsWindowEnabled(hwndFocus))
            WinSetFocus(hwndFocus);
    }
    // Setting the focus sends messages that may destroy the frame, so it is checked here and again
    // after the command.
    if ((fMinimize || fMaximize) && WinIsWindow(hwndFrame))
        WinSendMsg(hwndFrame, WM_SYSCOMMAND, MPFROMSHORT(fMinimize ? SC_MINIMIZE : SC_MAXIMIZE), 0);
    if (!WinIsWindow(hwndFrame))
        return nullptr;
    if (phwndClient)
        *phwndClient = hwndClient;
    return hwndFrame;
}
