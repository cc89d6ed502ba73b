// Selection and choosing: the menu hierarchy through the owners, moving the selection
// over separators (and on to another menu through WM_NEXTMENU), opening submenus, and
// choosing an item, which enters its submenu or posts its command to the root's owner.
#include "kw-text/core/dialogs/dialogs.h"
#include "kw-text/core/menus/menu.h"
#include "kw-text/core/queue/queue.h"
#include "kw-text/core/resources/resource.h"

namespace {

// Accepts a null record and a negative index, so callers can pass on the results of MenuDataOf and
// MenuSelectedIndex unchecked.
bool IsItem(const MenuData *pmd, int i) { return pmd && i >= 0 && static_cast<size_t>(i) < pmd->aItems.size(); }

// The first style that matches wins: an item with both MIS_SYSCOMMAND and MIS_HELP sends
// WM_SYSCOMMAND.
uint16_t CommandMessage(uint16_t afStyle)
{
    if (afStyle & MIS_SYSCOMMAND)
        return WM_SYSCOMMAND;
    if (afStyle & MIS_HELP)
        return WM_HELP;
    return WM_COMMAND;
}

}  // namespace

// Returns the owner's answer. It matters only when fChosen is true, where MenuChoose takes zero as
// a refusal.
MRESULT MenuNotifySelect(HWND hwnd, uint16_t id, bool fChosen)
{
    return MenuSendToOwner(hwnd, WM_MENUSELECT, MPFROM2SHORT(id, fChosen ? TRUE : FALSE), MPFROMHWND(hwnd));
}

// A menu is known by its answer to WM_QUERYDLGCODE, not by its class, so this sends a message to
// the window.
bool MenuIsMenu(HWND hwnd) { return WinIsWindow(hwnd) && WinSendMsg(hwnd, WM_QUERYDLGCODE, 0, 0) == DLGC_MENU; }

// Null means that hwnd is the root of its hierarchy. A window that owns itself counts as a root
// too.
HWND MenuOwnerMenu(HWND hwnd)
{
    HWND hwndOwner = WinQueryWindow(hwnd, QW_OWNER);
    return hwndOwner != hwnd && MenuIsMenu(hwndOwner) ? hwndOwner : nullptr;
}

HWND MenuRootOf(HWND hwnd)
{
    // Owners could be made to form a ring; the walk stops after as many steps as
    // submenus may nest.
    for (int cStep = 0; cStep <= kMenuMaxDepth; ++cStep) {
        HWND hwndOwner = MenuOwnerMenu(hwnd);
        if (!hwndOwner)
            return hwnd;
        hwnd = hwndOwner;
    }
    return hwnd;
}

// WinMenuWndProc passes the menu notifications on through here, so one from a nested submenu
// climbs from owner to owner until it reaches the window that owns the root. A menu owning itself
// must go to the default procedure, or it would send itself the same message without end.
MRESULT MenuSendToOwner(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    HWND hwndOwner = WinQueryWindow(hwnd, QW_OWNER);
    if (WinIsWindow(hwndOwner) && hwndOwner != hwnd)
        return WinSendMsg(hwndOwner, msg, mp1, mp2);
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

void MenuShowSubMenu(HWND hwnd, int i, bool fShow)
{
    MenuData *pmd = MenuDataOf(hwnd);
    if (!IsItem(pmd, i))
        return;
    const MenuItem &item = pmd->aItems[static_cast<size_t>(i)];
    HWND hwndSub = item.hwndSubMenu;
    if (!WinIsWindow(hwndSub))
        return;
    const bool fVisible = (WinQueryWindowULong(hwndSub, QWL_STYLE) & WS_VISIBLE) != 0;
    // Showing and hiding are skipped when the submenu is already in that state. A disabled item
    // cannot open its submenu, but one already open can still be closed. Nothing reads item after
    // the call, because showing sends WM_INITMENU to the owner, which may change the items.
    if (fShow && !fVisible && !(item.afAttribute & MIA_DISABLED))
        WinShowWindow(hwndSub, TRUE);
    else if (!fShow && fVisible)
        WinShowWindow(hwndSub, FALSE);
}

// Moves the highlight to item i, or clears it when i is -1 or not selectable. The old item's
// submenu is closed before the new item is marked, so a menu does not keep two pull-downs open.
// The owner is told of the outcome, but clearing an already empty selection sends nothing.
void MenuSelect(HWND hwnd, int i, bool fOpen)
{
    MenuData *pmd = MenuDataOf(hwnd);
    if (!pmd)
        return;
    const bool fValid = IsItem(pmd, i) && MenuIsSelectable(pmd->aItems[static_cast<size_t>(i)]);
    const int iOld = MenuSelectedIndex(hwnd);
    if (fValid && iOld == i) {
        // Selecting the selected item again changes nothing but may open its submenu.
        if (fOpen)
            MenuShowSubMenu(hwnd, i, true);
        return;
    }
    if (iOld >= 0) {
        const uint16_t idSelected = fValid ? pmd->aItems[static_cast<size_t>(i)].id : 0;
        pmd->aItems[static_cast<size_t>(iOld)].afAttribute &= static_cast<uint16_t>(~MIA_HILITED);
        MenuShowSubMenu(hwnd, iOld, false);
        WinInvalidateWindow(hwnd, FALSE);
        // Hiding the submenu ran its owner's notifications; the items may have moved.
        if ((pmd = MenuDataOf(hwnd)) == nullptr)
            return;
        // The id was noted before the submenu closed. If index i now holds another item, the
        // selection stays empty, so that the highlight does not land on an item nobody pointed at.
        if (fValid && (!IsItem(pmd, i) || pmd->aItems[static_cast<size_t>(i)].id != idSelected))
            return;
        if (!fValid) {
            MenuNotifySelect(hwnd, static_cast<uint16_t>(MIT_NONE), false);
            return;
        }
    }
    if (!fValid)
        return;
    MenuItem &item = pmd->aItems[static_cast<size_t>(i)];
    item.afAttribute |= MIA_HILITED;
    // The owner may change the items while it handles the notification, so the id is copied first,
    // item is not used afterwards, and the selected index is asked for again before a submenu
    // opens.
    const uint16_t id = item.id;
    WinInvalidateWindow(hwnd, FALSE);
    MenuNotifySelect(hwnd, id, false);
    if (fOpen)
        MenuShowSubMenu(hwnd, MenuSelectedIndex(hwnd), true);
}

int MenuNextSelectable(HWND hwnd, int i, bool fBackward)
{
    MenuData *pmd = MenuDataOf(hwnd);
    if (!pmd || pmd->aItems.empty())
        return -1;
    const int cItems = static_cast<int>(pmd->aItems.size());
    // Going back by adding cItems - 1 keeps the remainder from turning negative. With 5 items and
    // i = 1, the tries run 0, 4, 3, 2, 1, so i itself comes last and is returned if nothing else
    // is selectable. A negative i starts at the first item, or at the last when going backward.
    const int iStep = fBackward ? cItems - 1 : 1;
    int j = i < 0 ? (fBackward ? cItems - 1 : 0) : (i + iStep) % cItems;
    for (int cTried = 0; cTried < cItems; ++cTried, j = (j + iStep) % cItems)
        if (MenuIsSelectable(pmd->aItems[static_cast<size_t>(j)]))
            return j;
    return -1;
}

void MenuMoveSelection(HWND hwnd, bool fBackward, bool fOpen)
{
    MenuData *pmd = MenuDataOf(hwnd);
    if (!pmd)
        return;
    const int cItems = static_cast<int>(pmd->aItems.size());
    const int iStep = fBackward ? -1 : 1;
    const int iCur = MenuSelectedIndex(hwnd);
    const int iStart = iCur >= 0 ? iCur + iStep : (fBackward ? cItems - 1 : 0);
    // This search does not wrap, so that reaching the end is noticed. With 4 items and the last
    // one selected, a step forward starts at 4 and goes straight on to the owner.
    for (int j = iStart; j >= 0 && j < cItems; j += iStep) {
        if (MenuIsSelectable(pmd->aItems[static_cast<size_t>(j)])) {
            MenuSelect(hwnd, j, fOpen);
            return;
        }
    }
    // Past the end: the owner may lead on to another menu (a frame's system menu and
    // menu bar lead to each other); otherwise the selection wraps around.
    HWND hwndOwner = WinQueryWindow(hwnd, QW_OWNER);
    if (WinIsWindow(hwndOwner)) {
        const MRESULT mr = WinSendMsg(hwndOwner, WM_NEXTMENU, MPFROMHWND(hwnd), MPFROMSHORT(fBackward ? TRUE : FALSE));
        HWND hwndOther = reinterpret_cast<HWND>(mr);
        // The owner may have ended the mode while answering, so the switch is made only if this
        // menu is still in it.
        if (hwndOther && hwndOther != hwnd && MenuIsMenu(hwndOther) && MenuInMode(hwnd)) {
            MenuSwitchMode(hwndOther);
            return;
        }
    }
    // Starting from -1 finds the first selectable item, or the last one when moving backward.
    const int j = MenuNextSelectable(hwnd, -1, fBackward);
    if (j >= 0)
        MenuSelect(hwnd, j, fOpen);
}

void MenuChoose(HWND hwnd, int i)
{
    MenuData *pmd = MenuDataOf(hwnd);
    if (!IsItem(pmd, i) || !MenuIsSelectable(pmd->aItems[static_cast<size_t>(i)]))
        return;
    MenuSelect(hwnd, i, true);
    const int iSel = MenuSelectedIndex(hwnd);
    if ((pmd = MenuDataOf(hwnd)) == nullptr || iSel < 0)
        return;
    // A copy, because the owner's handling of the notification below may change or remove the
    // record.
    const MenuItem item = pmd->aItems[static_cast<size_t>(iSel)];
    if (item.afAttribute & MIA_DISABLED)
        return;
    if (WinIsWindow(item.hwndSubMenu)) {
        MenuEnterSubMenu(hwnd, iSel);
        return;
    }
    // A zero answer from the owner keeps the menus open and posts no command.
    if (MenuNotifySelect(hwnd, item.id, true) == 0)
        return;
    // The root's owner and fMouse are read before MenuEndMode, which clears the flag and destroys
    // a pop-up root. The command is posted, not sent, so it is handled after the menus have
    // closed.
    HWND hwndRootOwner = WinQueryWindow(MenuRootOf(hwnd), QW_OWNER);
    const bool fMouse = MenuMode().fMouse;
    if (WinIsWindow(hwndRootOwner))
        WinPostMsg(hwndRootOwner, CommandMessage(item.afStyle), MPFROM2SHORT(item.id, 0),
                   MPFROM2SHORT(CMDSRC_MENU, fMouse ? TRUE : FALSE));
    MenuEndMode(true);
}
