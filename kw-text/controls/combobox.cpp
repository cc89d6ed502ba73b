// The combo box class "#CBOX": the entry field it is, the list box and drop button it
// makes beside itself, showing and hiding the list, and copying the chosen item.
#include "kw-text/controls/combobox.h"
#include "kw-text/core/dialogs/dialogs.h"
#include "kw-text/core/input/input.h"
#include "kw-text/core/painting/painting.h"

#include <algorithm>

#include "kw-text/controls/button.h"
#include "kw-text/controls/control-util.h"
#include "kw-text/controls/entryfield.h"
#include "kw-text/controls/listbox.h"
#include "kw-text/core/windows/wnd.h"

namespace {

// The combo box is itself an entry field, whose procedure uses the first kEntryFieldWindowData
// bytes of the window words. These fields must begin after them: two 8-byte handles, then the flag
// word, 18 bytes in all.
enum : int16_t {
    QWP_CBLIST = kEntryFieldWindowData,
    QWP_CBBUTTON = kEntryFieldWindowData + 8,
    QWS_CBFLAGS = kEntryFieldWindowData + 16,
};
constexpr uint16_t kComboWindowData = kEntryFieldWindowData + 18;
constexpr uint16_t CBF_SHOWING = 0x0001;

// The parts are the parent's children too, so its destruction may take them first.
HWND Alive(HWND hwnd) { return hwnd && WinIsWindow(hwnd) ? hwnd : nullptr; }
// The handle passes through Alive on each call, so the result is null once the list is gone and
// callers have to allow for that.
HWND List(HWND hwnd) { return Alive(static_cast<HWND>(WinQueryWindowPtr(hwnd, QWP_CBLIST))); }
HWND Button(HWND hwnd) { return Alive(static_cast<HWND>(WinQueryWindowPtr(hwnd, QWP_CBBUTTON))); }
bool Showing(HWND hwnd) { return (WinQueryWindowUShort(hwnd, QWS_CBFLAGS) & CBF_SHOWING) != 0; }
void SetShowing(HWND hwnd, bool f) { WinSetWindowUShort(hwnd, QWS_CBFLAGS, f ? CBF_SHOWING : 0); }
bool DropDown(HWND hwnd) { return (CtlStyle(hwnd) & CBS_DROPDOWN) != 0; }
// The parts are owned by the combo box but are children of its parent, so the way back from a part
// goes through its owner.
HWND Combo(HWND hwndPart) { return WinQueryWindow(hwndPart, QW_OWNER); }

// While a drop-down list has the focus, a button pressed anywhere but on the list or
// on the drop button brings the focus back to the combo box (which hides the list).
HWND hwndHookedList = nullptr;

// Sees input before it is delivered and always returns FALSE, so the press still reaches its
// target. Messages that are only peeked at, without PM_REMOVE, are passed over, or one press could
// count twice.
BOOL ListInputHook(QMSG *pqmsg, uint16_t fs)
{
    const bool fDown = pqmsg->msg == WM_BUTTON1DOWN || pqmsg->msg == WM_BUTTON2DOWN || pqmsg->msg == WM_BUTTON3DOWN ||
                       pqmsg->msg == WM_BUTTON1DBLCLK;
    if (!fDown || !(fs & PM_REMOVE) || !hwndHookedList || !WinIsWindow(hwndHookedList))
        return FALSE;
    const HWND hwndCombo = Combo(hwndHookedList);
    const HWND hwndTarget = pqmsg->hwnd;
    // A press on the list or its children belongs to the list. The drop button is left out because
    // ButtonSubProc closes the list itself.
    if (hwndTarget == hwndHookedList || WinIsChild(hwndTarget, hwndHookedList) || hwndTarget == Button(hwndCombo))
        return FALSE;
    WinSetFocus(hwndCombo);
    return FALSE;
}

// Only one list is watched at a time. The hook is released just for the list that set it, so a
// call for any other list changes nothing.
void WatchList(HWND hwndList, bool fWatch)
{
    if (fWatch && !hwndHookedList) {
        hwndHookedList = hwndList;
        WinSetHook(HookProc(ListInputHook), HK_INPUT);
    } else if (!fWatch && hwndHookedList == hwndList) {
        WinReleaseHook(HookProc(ListInputHook), HK_INPUT);
        hwndHookedList = nullptr;
    }
}

// Runs in front of the list box procedure. Tab, Backtab and Esc going down are sent to the combo
// box, which takes the focus back; all other keys stay with the list.
MRESULT ListSubProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_CHAR:
        if (!(KeyFlagsFromMp(mp1) & KC_KEYUP) && (KeyFlagsFromMp(mp1) & KC_VIRTUALKEY)) {
            const uint16_t vk = VirtualKeyFromMp(mp2);
            if ((vk == VK_TAB || vk == VK_BACKTAB || vk == VK_ESC) && Alive(Combo(hwnd)))
                return WinSendMsg(Combo(hwnd), WM_CHAR, mp1, mp2);
        }
        break;
    case WM_SETFOCUS:
        WatchList(hwnd, SHORT1FROMMP(mp2) != 0);
        break;
    // A list destroyed while it has the focus would otherwise leave the hook in place with the
    // handle of a dead window.
    case WM_DESTROY:
        WatchList(hwnd, false);
        break;
    }
    return WinListBoxWndProc(hwnd, msg, mp1, mp2);
}

// Keeps the drop button from ever holding the focus, which is passed on to the combo box, and adds
// the arrow to its painting.
MRESULT ButtonSubProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_SETFOCUS:
        if (SHORT1FROMMP(mp2)) {
            WinSetFocus(Combo(hwnd));
            return TRUE;
        }
        break;
    case WM_BUTTON1DOWN:
    case WM_BUTTON1DBLCLK:
        // With the list open, a press closes it by moving the focus. The press ends here, so the
        // button takes no capture and the release posts no WM_COMMAND that could open the list
        // again.
        if (Showing(Combo(hwnd))) {
            WinSetFocus(Combo(hwnd));
            return TRUE;
        }
        break;
    case WM_PAINT: {
        // The button paints itself first, and the characters are then written over the result.
        // Only characters are written, so the colours the button chose for its state remain.
        const MRESULT mr = WinButtonWndProc(hwnd, msg, mp1, mp2);
        auto *pps = PVOIDFROMMP<PS>(mp1);
        const uint32_t fl = CtlStyle(hwnd);
        if (fl & BS_FRAME) {
            // The box's left edge is the entry field's right border, joined at both ends.
            PsDrawBox(pps, nullptr, "\xC2\xBF\xC1\xD9\xC4\xC4\xB3\xB3", 0, PSO_BORDER | PSO_CHARONLY);
        } else if (fl & BS_BRACKETS) {
            PsWriteText(pps, 0, 0, "[\x17]", 3, 0, PSO_CHARONLY);
        } else {
            PsWriteText(pps, 0, 0, "\x17", 1, 0, PSO_CHARONLY);
        }
        WinInvalidateRect(hwnd, nullptr, FALSE);
        return mr;
    }
    }
    return WinButtonWndProc(hwnd, msg, mp1, mp2);
}

// The entry field's part of the requested rectangle, and where the list and the
// button go.
struct ComboLayout {
    int16_t cxEntry;
    RECTL rclList;  // x, y, cx, cy in the parent
    // Holds x, y, width and height like rclList, and is used only with CBS_DROPDOWN.
    RECTL rclButton;
};

// Divides the requested rectangle. With a border, a drop button and x = 10, y = 5, cx = 20, cy =
// 8, the entry field gets 16 columns, 10 to 25. The list starts at row 7 with all 20 columns and 6
// rows. The button starts at column 25, five wide and three high, and ends at column 29, where the
// request ends.
ComboLayout Lay(uint32_t fl, const CREATESTRUCT &cs)
{
    const bool fBorder = (fl & ES_BORDER) != 0;
    const bool fBrackets = !fBorder && (fl & ES_BRACKETS);
    ComboLayout lay{};
    const int cxButton = (fl & CBS_DROPDOWN) ? (fBorder ? 4 : fBrackets ? 3 : 1) : 0;
    lay.cxEntry = static_cast<int16_t>(std::max(cs.cx - cxButton, 1));
    const int dyList = fBorder ? 2 : 1;
    lay.rclList =
        RECTL{cs.x, static_cast<int16_t>(cs.y + dyList), cs.cx, static_cast<int16_t>(std::max(cs.cy - dyList, 1))};
    // A framed button is one column wider than its share, because its left edge lies on the entry
    // field's right border.
    if (fBorder)
        lay.rclButton =
            RECTL{static_cast<int16_t>(cs.x + lay.cxEntry - 1), cs.y, static_cast<int16_t>(cxButton + 1), 3};
    else
        lay.rclButton = RECTL{static_cast<int16_t>(cs.x + lay.cxEntry), cs.y, static_cast<int16_t>(cxButton), 1};
    return lay;
}

// Builds the entry field first and then the list and the button beside it. Any nonzero result
// means failure.
MRESULT Create(HWND hwnd, MPARAM mp1, MPARAM mp2)
{
    auto *pcs = PVOIDFROMMP<CREATESTRUCT>(mp2);
    if (!pcs)
        return 1;
    // A copy of the request is kept because cx is narrowed below, before the entry field's own
    // creation code sees the structure.
    const CREATESTRUCT csAsked = *pcs;
    uint32_t fl = CtlStyle(hwnd);
    if (!(fl & ES_FRAMEMASK))
        fl |= ES_BRACKETS;
    const ComboLayout lay = Lay(fl, csAsked);
    pcs->cx = lay.cxEntry;
    if (WinEntryFieldWndProc(hwnd, WM_CREATE, mp1, mp2) != 0)
        return 1;
    // The style is read again, since the entry field may have changed it while being created.
    fl = CtlStyle(hwnd);
    const bool fBorder = (fl & ES_BORDER) != 0, fBrackets = (fl & ES_BRACKETS) != 0;
    const HWND hwndParent = csAsked.hwndParent;
    const uint32_t flDisabled = fl & WS_DISABLED;
    // Made without WS_VISIBLE, so it starts out hidden. As a child of the parent it can reach
    // below the combo box, and as its owner the combo box receives the notifications.
    const HWND hwndList = WinCreateWindow(hwndParent, "#LBOX", nullptr,
                                          WS_GROUP | flDisabled | ((fBorder || fBrackets) ? LS_BORDER : LS_NOBORDER),
                                          lay.rclList.xLeft, lay.rclList.yTop, lay.rclList.xRight, lay.rclList.yBottom,
                                          hwnd, HWND_TOP, kComboListId, nullptr);
    if (!hwndList)
        return 1;
    WinSetWindowPtr(hwnd, QWP_CBLIST, hwndList);
    WinSubclassWindow(hwndList, ListSubProc);
    if (fl & CBS_DROPDOWN) {
        const uint32_t flFrame = fBorder ? BS_FRAME : fBrackets ? BS_BRACKETS : BS_NOFRAME;
        const HWND hwndButton = WinCreateWindow(hwndParent, "#BTTN", "\x17",
                                                WS_GROUP | BS_NOPOINTERFOCUS | flFrame | flDisabled | (fl & WS_VISIBLE),
                                                lay.rclButton.xLeft, lay.rclButton.yTop, lay.rclButton.xRight,
                                                lay.rclButton.yBottom, hwnd, HWND_TOP, kComboButtonId, nullptr);
        // The list already exists at this point, so it is destroyed and its handle cleared before
        // the failure is reported.
        if (!hwndButton) {
            WinDestroyWindow(hwndList);
            WinSetWindowPtr(hwnd, QWP_CBLIST, nullptr);
            return 1;
        }
        WinSetWindowPtr(hwnd, QWP_CBBUTTON, hwndButton);
        WinSubclassWindow(hwndButton, ButtonSubProc);
        // The button is painted differently from now on, so it needs a repaint after being
        // subclassed.
        WinInvalidateWindow(hwndButton, FALSE);
    } else {
        // Without a drop button the list is open for good. The flag is set once here and stays,
        // because ShowList returns early for this kind, and WM_SHOW relies on it.
        SetShowing(hwnd, true);
        if (fl & WS_VISIBLE)
            WinShowWindow(hwndList, TRUE);
    }
    return 0;
}

// Opens the list on top of its siblings or hides it and puts it behind the combo box. The zeros
// are no position, as SWP_ZORDER asks for the order alone. The owner is told of the opening only.
MRESULT ShowList(HWND hwnd, bool fShow)
{
    const HWND hwndList = List(hwnd);
    if (!DropDown(hwnd) || !hwndList)
        return TRUE;
    WinSetWindowPos(hwndList, fShow ? HWND_TOP : hwnd, 0, 0, 0, 0, SWP_ZORDER);
    WinShowWindow(hwndList, fShow);
    SetShowing(hwnd, fShow);
    if (fShow)
        CtlNotify(hwnd, CBN_SHOWLIST);
    return TRUE;
}

// The first selected item's text goes into the entry field.
void CopySelection(HWND hwnd)
{
    const HWND hwndList = List(hwnd);
    const auto i = static_cast<int32_t>(WinSendMsg(hwndList, LM_QUERYSELECTION, MPFROMITEM(LIT_FIRST), 0));
    // A negative index means that nothing is selected, and the entry field keeps its text.
    if (i < 0)
        return;
    const auto *psz = reinterpret_cast<const char *>(WinSendMsg(hwndList, LM_QUERYITEMTEXT, MPFROMITEM(i), 0));
    WinSetWindowText(hwnd, psz);
    CtlNotify(hwnd, CBN_EFCHANGE);
}

// The focus drives the drop-down list: it opens when it gains the focus and hides when it loses
// it. Other code therefore opens or closes it by moving the focus.
MRESULT ListNotice(HWND hwnd, uint16_t usCode)
{
    switch (usCode) {
    case LN_SETFOCUS:
        if (DropDown(hwnd))
            ShowList(hwnd, true);
        break;
    case LN_KILLFOCUS:
        if (DropDown(hwnd))
            ShowList(hwnd, false);
        break;
    // The text is copied before the owner is told, so the owner already finds the new text in the
    // entry field.
    case LN_SELECT:
        if (CtlStyle(hwnd) & CBS_AUTOCOPY)
            CopySelection(hwnd);
        CtlNotify(hwnd, CBN_LBSELECT);
        break;
    case LN_SCROLL:
        CtlNotify(hwnd, CBN_LBSCROLL);
        break;
    // Enter copies the item even without CBS_AUTOCOPY. The focus then returns to the combo box,
    // which closes the list, and the owner hears of it last.
    case LN_ENTER:
        CopySelection(hwnd);
        if (DropDown(hwnd))
            WinSetFocus(hwnd);
        CtlNotify(hwnd, CBN_ENTER);
        break;
    }
    return 0;
}

// Also gets the keys that ListSubProc sends on. Esc only closes the list and is used up, while Tab
// and Backtab go on to the entry field's handler with the focus already back. Ctrl+Down moves the
// focus to the list and so opens it.
MRESULT Char(HWND hwnd, MPARAM mp1, MPARAM mp2)
{
    const uint16_t fs = KeyFlagsFromMp(mp1);
    const uint16_t vk = (fs & KC_VIRTUALKEY) ? VirtualKeyFromMp(mp2) : 0;
    if (!(fs & KC_KEYUP) && WinQueryFocus() == List(hwnd) && (vk == VK_ESC || vk == VK_TAB || vk == VK_BACKTAB)) {
        WinSetFocus(hwnd);
        if (vk == VK_ESC)
            return TRUE;
    } else if (!(fs & KC_KEYUP) && vk == VK_DOWN && (fs & KC_CTRL)) {
        WinSetFocus(List(hwnd));
        return TRUE;
    }
    return WinEntryFieldWndProc(hwnd, WM_CHAR, mp1, mp2);
}

void Paint(HWND hwnd, MPARAM mp1, MPARAM mp2)
{
    WinEntryFieldWndProc(hwnd, WM_PAINT, mp1, mp2);
    const uint32_t fl = CtlStyle(hwnd);
    if (!(fl & CBS_DROPDOWN) || !(fl & ES_BORDER))
        return;
    RECTL rcl;
    WinQueryWindowRect(hwnd, &rcl);
    auto *pps = PVOIDFROMMP<PS>(mp1);
    // These two characters replace the corners of the entry field's right border, so that it joins
    // the button's frame. They must come after the entry field's own painting, which would
    // overwrite them.
    PsWriteText(pps, rcl.xRight, 0, "\xC2", 1, 0, PSO_CHARONLY);
    PsWriteText(pps, rcl.xRight, rcl.yBottom, "\xC1", 1, 0, PSO_CHARONLY);
}

}  // namespace

MRESULT WinComboBoxWndProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    // Whole ranges of message numbers are passed to the parts: 0x0120 to 0x012F to the button,
    // 0x0160 to 0x017F to the list. The combo box's own messages must stay outside them. If the
    // part does not exist, the answer is 0.
    if (msg >= 0x0120 && msg <= 0x012F)
        return Button(hwnd) ? WinSendMsg(Button(hwnd), msg, mp1, mp2) : 0;
    if (msg >= 0x0160 && msg <= 0x017F)
        return List(hwnd) ? WinSendMsg(List(hwnd), msg, mp1, mp2) : 0;
    switch (msg) {
    case WM_CREATE:
        return Create(hwnd, mp1, mp2);
    case WM_DESTROY:
        // The parts are not children of the combo box, so they have to be destroyed by hand. The
        // entry field then gets the message for its own cleanup.
        for (HWND hwndPart : {List(hwnd), Button(hwnd)})
            if (hwndPart)
                WinDestroyWindow(hwndPart);
        WinSetWindowPtr(hwnd, QWP_CBLIST, nullptr);
        WinSetWindowPtr(hwnd, QWP_CBBUTTON, nullptr);
        break;
    case WM_SHOW:
        if (Button(hwnd))
            WinShowWindow(Button(hwnd), SHORT1FROMMP(mp1));
        // A closed list stays hidden when the combo box is shown. The flag is not touched here, so
        // an open list comes back after a hide and a show.
        if (List(hwnd) && Showing(hwnd))
            WinShowWindow(List(hwnd), SHORT1FROMMP(mp1));
        break;
    case WM_ENABLE:
        for (HWND hwndPart : {List(hwnd), Button(hwnd)})
            if (hwndPart)
                WinEnableWindow(hwndPart, SHORT1FROMMP(mp1));
        break;
    case WM_PAINT:
        Paint(hwnd, mp1, mp2);
        return TRUE;
    case WM_CHAR:
        return Char(hwnd, mp1, mp2);
    case WM_CONTROL:
        if (SHORT1FROMMP(mp1) == kComboListId && HWNDFROMMP(mp2) == List(hwnd))
            return ListNotice(hwnd, SHORT2FROMMP(mp1));
        break;
    // The drop button was clicked. Moving the focus to the list opens it, and moving it to the
    // combo box closes it.
    case WM_COMMAND:
        if (SHORT1FROMMP(mp1) == kComboButtonId) {
            WinSetFocus(Showing(hwnd) ? hwnd : List(hwnd));
            return 0;
        }
        break;
    case WM_QUERYDLGCODE:
        return DLGC_COMBOBOX;
    case CBM_SHOWLIST:
        return ShowList(hwnd, SHORT1FROMMP(mp1) != 0);
    // BM_SETHILITE returns the previous state, so the answer is TRUE only when the highlight
    // changed: off before and TRUE asked gives TRUE, on before and TRUE asked gives FALSE.
    case CBM_HILITE:
        return Button(hwnd) && (WinSendMsg(Button(hwnd), BM_SETHILITE, SHORT1FROMMP(mp1) ? TRUE : FALSE, 0) != 0) !=
                                   (SHORT1FROMMP(mp1) != 0);
    case CBM_ISLISTSHOWING:
        return Showing(hwnd) ? TRUE : FALSE;
    case CBM_QUERYBUTTON:
        return reinterpret_cast<MRESULT>(Button(hwnd));
    case CBM_QUERYLIST:
        return reinterpret_cast<MRESULT>(List(hwnd));
    }
    return WinEntryFieldWndProc(hwnd, msg, mp1, mp2);
}

void WinProvideComboBoxClass()
{
    WinProvideToolkitClass("#CBOX", WinComboBoxWndProc, kComboWindowData, kToolkitClassStyle);
}
