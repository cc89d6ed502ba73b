// The "#MENU" window procedure: creation and destruction, showing (a pull-down moves
// onto the desktop beside its item) and parking, focus and help, and the dispatch to
// the item messages, painting and input.
#include <algorithm>

#include "kw-text/core/dialogs/dialogs.h"
#include "kw-text/core/menus/menu.h"
#include "kw-text/core/queue/queue.h"
#include "kw-text/core/resources/resource.h"
#include "kw-text/core/windows/wnd.h"

namespace {

// A notification of owner-drawn items; like WM_DRAWITEM it goes to the owner.
constexpr uint16_t kMsgMeasureItem = 0x37;

uint16_t MenuId(HWND hwnd) { return WinQueryWindowUShort(hwnd, QWS_ID); }

MRESULT Create(HWND hwnd)
{
    if (!MenuCreateData(hwnd))
        return TRUE;
    if (WinQueryWindowULong(hwnd, QWL_STYLE) & MS_NOSAVEBITS)
        WinSetWindowBits(hwnd, QWL_STYLE, 0, WS_SAVEBITS);
    WinSendMsg(hwnd, WM_SETCOLORS, MPFROM2SHORT(FALSE, MenuColorCode(hwnd)), 0);
    return 0;
}

// Where a shown pull-down goes: a submenu below its item in the owning menu, a pop-up
// where it stands; then shifted to lie inside the desktop (the right and bottom edges
// first, the left and top edges win).
POINTL PullDownPosition(HWND hwnd, HWND hwndOwnerMenu, SIZEL sizl)
{
    POINTL ptl{};
    if (hwndOwnerMenu) {
        MenuLayout(hwndOwnerMenu);
        if (MenuData *pmdOwner = MenuDataOf(hwndOwnerMenu)) {
            for (const MenuItem &item : pmdOwner->aItems) {
                if (item.hwndSubMenu == hwnd) {
                    ptl = POINTL{item.rcl.xLeft, static_cast<int16_t>(item.rcl.yBottom + 1)};
                    break;
                }
            }
        }
        WinMapWindowPoints(hwndOwnerMenu, nullptr, &ptl, 1);
    } else {
        SWP swp;
        WinQueryWindowPos(hwnd, &swp);
        ptl = POINTL{swp.x, swp.y};
    }
    RECTL rclDesktop;
    WinQueryWindowRect(WinQueryDesktopWindow(), &rclDesktop);
    int x = std::min<int>(ptl.x, rclDesktop.xRight - sizl.cx + 1);
    int y = std::min<int>(ptl.y, rclDesktop.yBottom - sizl.cy + 1);
    return POINTL{static_cast<int16_t>(std::max(x, 0)), static_cast<int16_t>(std::max(y, 0))};
}

void Show(HWND hwnd)
{
    MenuSendToOwner(hwnd, WM_INITMENU, MPFROM2SHORT(MenuId(hwnd), 0), MPFROMHWND(hwnd));
    MenuData *pmd = MenuDataOf(hwnd);
    if (!pmd)
        return;
    pmd->fShown = true;
    HWND hwndOwnerMenu = MenuOwnerMenu(hwnd);
    if (hwndOwnerMenu || (WinQueryWindowULong(hwnd, QWL_STYLE) & MS_POPUP)) {
        // It stands above everything else while it is open; the showing composes it.
        WinSetParent(hwnd, WinQueryDesktopWindow(), FALSE);
        const SIZEL sizl = LayoutPullDown(pmd->aItems);
        const POINTL ptl = PullDownPosition(hwnd, hwndOwnerMenu, sizl);
        WinSetWindowPos(hwnd, HWND_TOP, ptl.x, ptl.y, sizl.cx, sizl.cy,
                        SWP_MOVE | SWP_SIZE | SWP_ZORDER | SWP_NOREDRAW);
    }
    WinInvalidateWindow(hwnd, FALSE);
}

void Hide(HWND hwnd)
{
    if (MenuData *pmd = MenuDataOf(hwnd))
        pmd->fShown = false;
    MenuSelect(hwnd, -1, false);
    if (MenuOwnerMenu(hwnd))
        WinPostMsg(hwnd, MM_PARKMENU, 0, 0);
    MenuSendToOwner(hwnd, WM_MENUEND, MPFROM2SHORT(MenuId(hwnd), 0), MPFROMHWND(hwnd));
}

// A hidden pull-down goes back under its owner, with no area, until it opens again.
void Park(HWND hwnd)
{
    MenuData *pmd = MenuDataOf(hwnd);
    HWND hwndOwner = WinQueryWindow(hwnd, QW_OWNER);
    if (!pmd || pmd->fShown || (WinQueryWindowULong(hwnd, QWL_STYLE) & WS_VISIBLE) || !WinIsWindow(hwndOwner))
        return;
    WinSetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_MOVE | SWP_SIZE | SWP_NOREDRAW);
    WinSetParent(hwnd, hwndOwner, FALSE);
}

void FocusChanged(HWND hwnd, MPARAM mp1, MPARAM mp2)
{
    HWND hwndOther = HWNDFROMMP(mp1);
    if (SHORT1FROMMP(mp2)) {
        MenuStartMode(hwnd, hwndOther);
        return;
    }
    // The focus leaving the hierarchy ends its menu mode.
    const MenuModeState &state = MenuMode();
    if (state.hwndRoot && !state.cEnding && MenuInMode(hwnd) && !MenuInMode(hwndOther))
        MenuEndMode(false);
}

MRESULT Help(HWND hwnd, MPARAM mp1, MPARAM mp2)
{
    MenuData *pmd = MenuDataOf(hwnd);
    const int i = MenuSelectedIndex(hwnd);
    const uint16_t idItem = pmd && i >= 0 ? pmd->aItems[static_cast<size_t>(i)].id : 0;
    RECTL rcl;
    WinQueryWindowRect(hwnd, &rcl);
    WinMapWindowPoints(hwnd, nullptr, &rcl, 2);
    // Five words reach the hook: the menu's rectangle is told by its top-left corner.
    if (WinCallHelpHook(static_cast<uint16_t>(-3), MenuId(hwnd), idItem, static_cast<uint16_t>(rcl.xLeft),
                        static_cast<uint16_t>(rcl.yTop)))
        return TRUE;
    HWND hwndOwner = WinQueryWindow(hwnd, QW_OWNER);
    if (WinIsWindow(hwndOwner))
        return WinSendMsg(hwndOwner, WM_HELP, mp1, mp2);
    WinSendMsg(WinQueryDesktopWindow(), WM_HELPREQUEST, MPFROM2SHORT(MenuId(hwnd), idItem), MPFROMSHORT(0xFFFD));
    return 0;
}

MRESULT QueryFocusChain(HWND hwnd, MPARAM mp1, MPARAM mp2)
{
    HWND hwndOwner = WinQueryWindow(hwnd, QW_OWNER);
    if (MenuMode().hwndRoot == hwnd || !WinIsWindow(hwndOwner) || hwndOwner == hwnd)
        return WinDefWindowProc(hwnd, WM_QUERYFOCUSCHAIN, mp1, mp2);
    return WinSendMsg(hwndOwner, WM_QUERYFOCUSCHAIN, mp1, mp2);
}

}  // namespace

MRESULT WinMenuWndProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    if (msg >= MM_FIRST && msg <= MM_LAST) {
        switch (msg) {
        case MM_STARTMENUMODE:
            WinFocusChange(hwnd, kMenuFocusFlags);
            return MenuMode().hwndRoot == hwnd;
        case MM_ENDMENUMODE:
            if (MenuInMode(hwnd))
                MenuEndMode(true);
            return TRUE;
        case MM_PARKMENU:
            Park(hwnd);
            return TRUE;
        }
        return MenuItemMessage(hwnd, msg, mp1, mp2);
    }
    switch (msg) {
    case WM_CREATE:
        return Create(hwnd);
    case WM_DESTROY:
        MenuForgetWindow(hwnd);
        MenuDeleteAllItems(hwnd);
        MenuFreeData(hwnd);
        return 0;
    case WM_SHOW:
        if (SHORT1FROMMP(mp1))
            Show(hwnd);
        else
            Hide(hwnd);
        return 0;
    case WM_SETFOCUS:
        FocusChanged(hwnd, mp1, mp2);
        return 0;
    case WM_PAINT:
        MenuPaint(hwnd, PVOIDFROMMP<PS>(mp1));
        return TRUE;
    case WM_SETCOLORS:
        return MenuSetColors(hwnd, mp1, mp2);
    case WM_MATCHMNEMONIC:
        return MenuMatchMnemonic(hwnd, mp1);
    case WM_CHAR:
        return MenuChar(hwnd, mp1, mp2);
    case WM_HELP:
        return Help(hwnd, mp1, mp2);
    case WM_QUERYDLGCODE:
        return DLGC_MENU;
    case WM_FOCUSCHANGE:
    case WM_TRANSLATEACCEL:
        return TRUE;
    case WM_QUERYFOCUSCHAIN:
        return QueryFocusChain(hwnd, mp1, mp2);
    case WM_QUERYCOLORS:
    case WM_INITMENU:
    case WM_MENUSELECT:
    case WM_MENUEND:
    case WM_DRAWITEM:
    case kMsgMeasureItem:
        return MenuSendToOwner(hwnd, msg, mp1, mp2);
    }
    if (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST)
        return MenuMouse(hwnd, msg, mp1, mp2);
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

void WinProvideMenuClass()
{
    WinProvideToolkitClass("#MENU", WinMenuWndProc, kMenuWindowWords, kToolkitClassStyle | WS_SAVEBITS);
}

HWND WinPopupMenu(HWND hwndOwner, const char *pszResFile, uint16_t idMenu, const POINTL *pptl)
{
    if (!WinIsWindow(hwndOwner))
        return nullptr;
    HWND hwndMenu = WinLoadMenu(hwndOwner, pszResFile, idMenu);
    if (!hwndMenu)
        return nullptr;
    WinSetWindowUShort(hwndMenu, QWS_ID, idMenu);
    WinSetWindowBits(hwndMenu, QWL_STYLE, MS_POPUP, uint32_t{MS_ACTIONBAR} | MS_POPUP);
    WinSendMsg(hwndMenu, WM_SETCOLORS, MPFROM2SHORT(FALSE, CSC_PULLDOWN), 0);
    POINTL ptl = pptl ? *pptl : POINTL{};
    WinMapWindowPoints(hwndOwner, nullptr, &ptl, 1);
    WinSetWindowPos(hwndMenu, nullptr, ptl.x, ptl.y, 0, 0, SWP_MOVE | SWP_NOREDRAW);
    WinShowWindow(hwndMenu, TRUE);
    WinFocusChange(hwndMenu, kMenuFocusFlags);
    // A pop-up lives only in its menu mode: one that could not start it goes again.
    if (MenuMode().hwndRoot != hwndMenu) {
        WinDestroyWindow(hwndMenu);
        return nullptr;
    }
    return hwndMenu;
}
