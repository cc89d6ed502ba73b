// Walking a dialog's items (WinEnumDlgItem), moving the focus between them, and the
// default dialog procedure with its keys: mnemonics, Escape, Enter, Tab, Backtab and
// the arrows.
#include "kw-text/core/dialogs/dialogs.h"
#include "kw-text/core/dialogs/dlg-internal.h"
#include "kw-text/core/input/input.h"

namespace {

// Items are created in template order, each in front of the ones before it: the first
// item is the bottom child and the next item in template order is the sibling above.
HWND NextItem(HWND hwnd) { return WinQueryWindow(hwnd, QW_PREV); }
HWND PrevItem(HWND hwnd) { return WinQueryWindow(hwnd, QW_NEXT); }
HWND LastItem(HWND hwndDlg) { return WinQueryWindow(hwndDlg, QW_TOP); }
HWND FirstItem(HWND hwndDlg)
{
    HWND hwndTop = LastItem(hwndDlg);
    return hwndTop ? WinQueryWindow(hwndTop, QW_LASTSIBLING) : nullptr;
}

bool HasStyle(HWND hwnd, uint32_t fl) { return (WinQueryWindowULong(hwnd, QWL_STYLE) & fl) != 0; }
bool IsTabStop(HWND hwnd) { return HasStyle(hwnd, WS_TABSTOP); }
bool StartsGroup(HWND hwnd) { return HasStyle(hwnd, WS_GROUP); }

MRESULT DlgCode(HWND hwnd) { return WinSendMsg(hwnd, WM_QUERYDLGCODE, 0, 0); }

// The direct child of the dialog that is hwnd or holds it; null outside the dialog.
HWND DirectChild(HWND hwndDlg, HWND hwnd)
{
    if (!WinIsWindow(hwndDlg))
        return nullptr;
    for (; hwnd && WinIsWindow(hwnd); hwnd = WinQueryWindow(hwnd, QW_PARENT))
        if (WinQueryWindow(hwnd, QW_PARENT) == hwndDlg)
            return hwnd;
    return nullptr;
}

template <typename Step>
HWND FirstTabStopFrom(HWND hwnd, Step step)
{
    for (; hwnd; hwnd = step(hwnd))
        if (IsTabStop(hwnd))
            return hwnd;
    return nullptr;
}

HWND FirstGroupItem(HWND hwndItem)
{
    for (HWND hwnd = hwndItem; hwnd; hwnd = PrevItem(hwnd))
        if (StartsGroup(hwnd))
            return hwnd;
    return nullptr;
}

HWND LastGroupItem(HWND hwndDlg, HWND hwndItem)
{
    for (HWND hwnd = NextItem(hwndItem); hwnd; hwnd = NextItem(hwnd))
        if (StartsGroup(hwnd))
            return PrevItem(hwnd);
    return LastItem(hwndDlg);
}

// Moves the focus by a navigation code; FALSE when it found no item to take it. The
// walk stops after one round over the items, so items that all refuse the focus (or
// a group that leads back to where it began) leave the focus where it is.
BOOL MoveFocus(HWND hwndDlg, uint16_t usCode)
{
    HWND hwndFocus = WinQueryFocus();
    HWND hwndItem = DirectChild(hwndDlg, hwndFocus);
    if (!hwndItem) {
        hwndItem = WinEnumDlgItem(hwndDlg, nullptr, EDI_FIRSTTABITEM);
        if (!hwndItem)
            return FALSE;
        if (DlgCanTakeFocus(hwndItem))
            return WinSetFocus(hwndItem);
        usCode = EDI_NEXTTABITEM;
    } else if (usCode == EDI_PREVTABITEM && !IsTabStop(hwndItem)) {
        // Backtab is Tab backwards: from a tab stop it goes to the tab stop before it.
        // From an item that is no tab stop (a radio button behind its group's first)
        // it leaves the group, as Tab does, so it starts at the group's first item.
        if (HWND hwndGroup = WinEnumDlgItem(hwndDlg, hwndItem, EDI_FIRSTGROUPITEM))
            hwndItem = hwndGroup;
    }
    int cSteps = 1;
    for (HWND hwnd = FirstItem(hwndDlg); hwnd; hwnd = NextItem(hwnd))
        ++cSteps;
    const HWND hwndStart = hwndItem;
    while (cSteps-- > 0 && WinIsWindow(hwndDlg)) {
        hwndItem = WinEnumDlgItem(hwndDlg, hwndItem, usCode);
        if (!hwndItem)
            return FALSE;
        if (DlgCanTakeFocus(hwndItem))
            return WinSetFocus(hwndItem);
        if (hwndItem == hwndStart)
            break;
    }
    return FALSE;
}

// Escape's button: DID_CANCEL when it is a push button, else the only push button.
uint16_t CancelId(HWND hwndDlg)
{
    if (HWND hwndCancel = WinWindowFromID(hwndDlg, DID_CANCEL); hwndCancel && (DlgCode(hwndCancel) & DLGC_PUSHBUTTON))
        return DID_CANCEL;
    uint16_t idOnly = 0;
    int cPushButtons = 0;
    for (HWND hwnd = LastItem(hwndDlg); hwnd; hwnd = PrevItem(hwnd)) {
        const uint16_t id = WinQueryWindowUShort(hwnd, QWS_ID);
        if (id == FID_SYSMENU || id == FID_MINMAX || !(DlgCode(hwnd) & DLGC_PUSHBUTTON))
            continue;
        idOnly = id;
        ++cPushButtons;
    }
    return cPushButtons == 1 ? idOnly : 0;
}

// Enter's button: the first push button from the top that is the default one.
uint16_t DefaultId(HWND hwndDlg)
{
    for (HWND hwnd = LastItem(hwndDlg); hwnd; hwnd = PrevItem(hwnd))
        if (DlgCode(hwnd) == (DLGC_BUTTON | DLGC_PUSHBUTTON | DLGC_DEFAULT))
            return WinQueryWindowUShort(hwnd, QWS_ID);
    return 0;
}

void SendPushButtonCommand(HWND hwndDlg, uint16_t id)
{
    WinSendMsg(hwndDlg, WM_COMMAND, MPFROMSHORT(id), MPFROM2SHORT(CMDSRC_PUSHBUTTON, FALSE));
}

// A character: the topmost enabled item whose mnemonic matches takes it.
void MatchMnemonic(HWND hwndDlg, MPARAM mp1, MPARAM mp2)
{
    const MPARAM mpChar = MPFROM2SHORT(SHORT1FROMMP(mp2), ScanFromMp(mp1));
    for (HWND hwnd = LastItem(hwndDlg); hwnd; hwnd = PrevItem(hwnd)) {
        if (!WinIsWindowEnabled(hwnd))
            continue;
        const MRESULT mrMatch = WinSendMsg(hwnd, WM_MATCHMNEMONIC, mpChar, 0);
        if (mrMatch == 0 || !WinIsWindow(hwnd))
            continue;
        const MRESULT mrCode = DlgCode(hwnd);
        if (mrCode & DLGC_BUTTON) {
            WinSetFocus(hwnd);
            if (WinIsWindow(hwnd))
                WinSendMsg(hwnd, BM_CLICK, 0, 0);
        } else if (mrCode & DLGC_MENU) {
            if (mrMatch == -1)
                continue;
            WinFocusChange(hwnd,
                           FC_NOSETACTIVE | FC_NOLOSEACTIVE | FC_NOSETSELECTION | FC_NOLOSESELECTION | FC_NOBRINGTOTOP);
        } else {
            WinSetFocus(hwnd);
        }
        return;
    }
}

BOOL DialogKey(HWND hwndDlg, MPARAM mp1, MPARAM mp2)
{
    const uint16_t fsKey = SHORT1FROMMP(mp1);
    const uint16_t vk = SHORT2FROMMP(mp2);
    // A pasted key that no field took is used up here: pasted text never clicks a
    // mnemonic, and a pasted line feed or tab never presses a button or moves on.
    if ((fsKey & KC_KEYUP) || KeyIsPasted(mp1))
        return TRUE;
    if ((fsKey & KC_CHAR) && !(fsKey & KC_VIRTUALKEY)) {
        MatchMnemonic(hwndDlg, mp1, mp2);
        return FALSE;
    }
    switch (vk) {
    case VK_ESC:
        if (const uint16_t idCancel = CancelId(hwndDlg))
            SendPushButtonCommand(hwndDlg, idCancel);
        return TRUE;
    case VK_ENTER:
    case VK_NEWLINE:
        SendPushButtonCommand(hwndDlg, DefaultId(hwndDlg));
        return TRUE;
    }
    if (!(fsKey & KC_VIRTUALKEY))
        return FALSE;
    switch (vk) {
    case VK_TAB:
        MoveFocus(hwndDlg, EDI_NEXTTABITEM);
        return TRUE;
    case VK_BACKTAB:
        MoveFocus(hwndDlg, EDI_PREVTABITEM);
        return TRUE;
    case VK_UP:
    case VK_LEFT:
        MoveFocus(hwndDlg, EDI_PREVGROUPITEM);
        return TRUE;
    case VK_DOWN:
    case VK_RIGHT:
        MoveFocus(hwndDlg, EDI_NEXTGROUPITEM);
        return TRUE;
    }
    return FALSE;
}

}  // namespace

bool DlgCanTakeFocus(HWND hwndItem)
{
    if (!WinIsWindow(hwndItem))
        return false;
    for (HWND hwnd = hwndItem; hwnd; hwnd = WinQueryWindow(hwnd, QW_PARENT))
        if (!WinIsWindowEnabled(hwnd))
            return false;
    const uint16_t id = WinQueryWindowUShort(hwndItem, QWS_ID);
    if (id >= FID_SYSMENU && id <= FID_CLIENT)
        return false;
    return !(DlgCode(hwndItem) & DLGC_STATIC);
}

HWND WinEnumDlgItem(HWND hwndDlg, HWND hwndItem, uint16_t usCode)
{
    if (!WinIsWindow(hwndDlg))
        return nullptr;
    if (usCode >= EDI_NEXTTABITEM && usCode <= EDI_PREVGROUPITEM) {
        hwndItem = DirectChild(hwndDlg, hwndItem);
        if (!hwndItem)
            return nullptr;
    }
    switch (usCode) {
    case EDI_FIRSTTABITEM:
        return FirstTabStopFrom(FirstItem(hwndDlg), NextItem);
    case EDI_LASTTABITEM:
        return FirstTabStopFrom(LastItem(hwndDlg), PrevItem);
    case EDI_NEXTTABITEM: {
        if (HWND hwnd = FirstTabStopFrom(NextItem(hwndItem), NextItem))
            return hwnd;
        HWND hwndFirst = FirstTabStopFrom(FirstItem(hwndDlg), NextItem);
        return hwndFirst == hwndItem ? nullptr : hwndFirst;
    }
    case EDI_PREVTABITEM: {
        if (HWND hwnd = FirstTabStopFrom(PrevItem(hwndItem), PrevItem))
            return hwnd;
        HWND hwndLast = FirstTabStopFrom(LastItem(hwndDlg), PrevItem);
        return hwndLast == hwndItem ? nullptr : hwndLast;
    }
    case EDI_FIRSTGROUPITEM:
        return FirstGroupItem(hwndItem);
    case EDI_LASTGROUPITEM:
        return LastGroupItem(hwndDlg, hwndItem);
    case EDI_NEXTGROUPITEM: {
        HWND hwndNext = NextItem(hwndItem);
        return hwndNext && !StartsGroup(hwndNext) ? hwndNext : FirstGroupItem(hwndItem);
    }
    case EDI_PREVGROUPITEM: {
        if (StartsGroup(hwndItem))
            return LastGroupItem(hwndDlg, hwndItem);
        HWND hwndPrev = PrevItem(hwndItem);
        return hwndPrev && FirstGroupItem(hwndPrev) ? hwndPrev : hwndItem;
    }
    }
    return nullptr;
}

MRESULT WinDefDlgProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_COMMAND:
        WinDismissDlg(hwnd, SHORT1FROMMP(mp1));
        return TRUE;
    case WM_MINMAXFRAME:
        return TRUE;  // a dialog keeps its size
    case WM_CHAR:
        if (DialogKey(hwnd, mp1, mp2))
            return TRUE;
        if (!WinIsWindow(hwnd))
            return FALSE;  // a clicked mnemonic ended the dialog
        break;
    }
    return WinFrameWndProc(hwnd, msg, mp1, mp2);
}
