// The keyboard in menu mode: arrows, Home and End move the selection, Enter chooses,
// Escape climbs one menu, mnemonics choose, F1 asks for help, and a lone Alt (or the
// F10 that stands for it on terminals) leaves the mode.
#include "kw-text/core/input/route.h"
#include "kw-text/core/menus/menu.h"
#include "kw-text/core/queue/msgq-internal.h"
#include "kw-text/core/queue/queue.h"
#include "kw-text/core/resources/resource.h"
#include "kw-text/device/input/keys.h"
#include "kw-text/support/chartab.h"

namespace {

bool AutoOpens(HWND hwnd) { return (WinQueryWindowULong(hwnd, QWL_STYLE) & MS_AUTOOPEN) != 0; }

void ChooseSelected(HWND hwnd) { MenuChoose(hwnd, MenuSelectedIndex(hwnd)); }

// Escape: a submenu returns to the menu that owns it, the root ends the mode.
void Escape(HWND hwnd)
{
    if (HWND hwndOwner = MenuOwnerMenu(hwnd)) {
        MenuMoveCapture(hwndOwner, true);
        // The closing pull-down told the owner its selection is gone; the item still
        // selected one level up is told again, so its help comes back.
        const int i = MenuSelectedIndex(hwndOwner);
        if (const MenuData *pmd = MenuDataOf(hwndOwner); pmd && i >= 0 && MenuCurrent() == hwndOwner)
            MenuNotifySelect(hwndOwner, pmd->aItems[static_cast<size_t>(i)].id, false);
    } else
        MenuEndMode(true);
}

// Moves the selection as often as the key was typed.
void MoveSelection(HWND hwnd, bool fBackward, unsigned cTimes)
{
    for (unsigned i = 0; i < cTimes; ++i)
        MenuMoveSelection(hwnd, fBackward, AutoOpens(hwnd));
}

// Down in a bar opens the selected item's submenu and goes into it.
void Down(HWND hwnd, unsigned cTimes)
{
    if (!MenuIsBar(hwnd)) {
        MoveSelection(hwnd, false, cTimes);
        return;
    }
    const int i = MenuSelectedIndex(hwnd);
    MenuData *pmd = MenuDataOf(hwnd);
    if (i >= 0 && pmd && pmd->aItems[static_cast<size_t>(i)].hwndSubMenu &&
        !(pmd->aItems[static_cast<size_t>(i)].afAttribute & MIA_DISABLED))
        MenuEnterSubMenu(hwnd, i);
}

// Left and Right belong to the root: a root bar moves along its items, and when the
// user was inside a pull-down the newly selected item's pull-down opens in its place.
MRESULT Sideways(HWND hwnd, MPARAM mp1, MPARAM mp2, bool fLeft)
{
    if (MenuOwnerMenu(hwnd))
        return WinSendMsg(MenuRootOf(hwnd), WM_CHAR, mp1, mp2);
    if (!MenuIsBar(hwnd))
        return TRUE;
    const bool fWasInside = MenuCurrent() != hwnd;
    if (fWasInside)
        MenuMoveCapture(hwnd, false);
    MoveSelection(hwnd, fLeft, KeyTimesFromMp(mp1));
    if (fWasInside && MenuMode().hwndRoot == hwnd) {
        const int i = MenuSelectedIndex(hwnd);
        if (i >= 0)
            MenuEnterSubMenu(hwnd, i);
    }
    return TRUE;
}

void HomeOrEnd(HWND hwnd, bool fEnd)
{
    const int i = MenuNextSelectable(hwnd, -1, fEnd);
    if (i >= 0)
        MenuSelect(hwnd, i, AutoOpens(hwnd));
}

// Only an Alt pressed and released alone counts: the release after Alt+letter does not.
bool IsLoneAltRelease(uint16_t fs, uint16_t vk)
{
    return (fs & KC_KEYUP) && (fs & KC_LONEKEY) && (fs & KC_VIRTUALKEY) && vk == VK_ALT;
}

}  // namespace

MRESULT MenuChar(HWND hwnd, MPARAM mp1, MPARAM mp2)
{
    const uint16_t fs = KeyFlagsFromMp(mp1);
    const uint16_t vk = VirtualKeyFromMp(mp2);
    if (!MenuInMode(hwnd))
        return WinDefWindowProc(hwnd, WM_CHAR, mp1, mp2);
    if (fs & KC_KEYUP) {
        // The key that opened the menus closes them again.
        if (IsLoneAltRelease(fs, vk)) {
            MenuEndMode(true);
            return TRUE;
        }
        return FALSE;
    }
    if (MenuMode().fMouse)
        return FALSE;
    if (fs & KC_VIRTUALKEY) {
        switch (vk) {
        case VK_NEWLINE:
        case VK_ENTER:
            ChooseSelected(hwnd);
            return TRUE;
        case VK_ESC:
            Escape(hwnd);
            return TRUE;
        case VK_UP:
            MoveSelection(hwnd, true, KeyTimesFromMp(mp1));
            return TRUE;
        case VK_DOWN:
            Down(hwnd, KeyTimesFromMp(mp1));
            return TRUE;
        case VK_LEFT:
        case VK_RIGHT:
            return Sideways(hwnd, mp1, mp2, vk == VK_LEFT);
        case VK_HOME:
        case VK_END:
            HomeOrEnd(hwnd, vk == VK_END);
            return TRUE;
        case VK_F1:
            WinSendMsg(hwnd, WM_HELP, MPFROM2SHORT(WinQueryWindowUShort(hwnd, QWS_ID), 0), 0);
            return TRUE;
        }
    }
    const uint16_t usChar = CharFromMp(mp2);
    if ((fs & KC_CHAR) && usChar != 0) {
        const auto i =
            static_cast<int16_t>(WinSendMsg(hwnd, WM_MATCHMNEMONIC, MPFROM2SHORT(usChar, ScanFromMp(mp1)), 0));
        if (i >= 0) {
            MenuChoose(hwnd, i);
            return TRUE;
        }
        // Alt with a letter that this pull-down does not have: the bar's items are
        // what Alt+letter opens everywhere else, so the root tries it.
        if ((fs & KC_ALT) && MenuOwnerMenu(hwnd))
            return WinSendMsg(MenuRootOf(hwnd), WM_CHAR, mp1, mp2);
        // Nor has the bar: the menus close and the key goes on as typed (posted as
        // device input, so it is routed afresh, before the keys typed after it), so the
        // accelerators (Alt+X) take it.
        if (fs & KC_ALT) {
            MenuEndMode(true);
            MsgqPostInputAhead(WM_CHAR, mp1, mp2);
            return TRUE;
        }
    }
    return FALSE;
}

// The position of the first item whose mnemonic is the character, without regard to
// case; -1 if none. When no item has it, the key's scan code (mp1's high word) finds
// the item whose Latin mnemonic sits on that key, for a typed non-Latin character.
MRESULT MenuMatchMnemonic(HWND hwnd, MPARAM mp1)
{
    MenuData *pmd = MenuDataOf(hwnd);
    if (!pmd)
        return MIT_NONE;
    const auto bWanted = static_cast<uint8_t>(UpperChar(static_cast<char>(SHORT1FROMMP(mp1))));
    const auto bScan = static_cast<uint8_t>(SHORT2FROMMP(mp1));
    const bool fBar = MenuIsBar(hwnd);
    for (bool fByKey : {false, true}) {
        for (size_t i = 0; i < pmd->aItems.size(); ++i) {
            const MenuItem &item = pmd->aItems[i];
            if (!item.text)
                continue;
            const MenuTextParts parts = SplitMenuText(*item.text, fBar);
            if (parts.iMnemonic < 0)
                continue;
            const auto bMnemonic = static_cast<uint8_t>(UpperChar(parts.chMnemonic));
            if (fByKey ? KeyNamesLatinChar(bMnemonic, bWanted, bScan) : bMnemonic == bWanted)
                return static_cast<MRESULT>(i);
        }
    }
    return MIT_NONE;
}
