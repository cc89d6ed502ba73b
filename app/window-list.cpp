// The window list: a modal dialog of the work area's windows by title.
#include "app/window-list.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "app/status.h"
#include "desk/desk.h"
#include "kw-text/support/path-show.h"

namespace {

// Lets the user pick one of the work area's windows and raises it. RunWindowList clears
// hwndSelected and runs the dialog. WM_INITDLG fills the list and selects its first item, and each
// selection records that item's window in hwndSelected. The dialog must therefore end before
// hwndSelected is read, and a cancelled or failed dialog raises nothing.
constexpr size_t kTitleChars = 255;

// The window of the item selected last.
HWND hwndSelected = nullptr;

// The dialog's size and place, and its items', for a screen of cx x cy.
void PlaceWindowList(HWND hwndDlg, int cxScreen, int cyScreen)
{
    const WindowListLayout lay = LayOutWindowList(cxScreen, cyScreen);
    const RECTL &rcl = lay.rclDialog;
    WinSetWindowPos(hwndDlg, nullptr, rcl.xLeft, rcl.yTop, static_cast<int16_t>(rcl.xRight - rcl.xLeft + 1),
                    static_cast<int16_t>(rcl.yBottom - rcl.yTop + 1), SWP_MOVE | SWP_SIZE);
    WinSetWindowPos(WinWindowFromID(hwndDlg, IDC_WINDOW_LIST), nullptr, 0, 0, lay.cxList, lay.cyList, SWP_SIZE);
    WinSetWindowPos(WinWindowFromID(hwndDlg, DID_OK), nullptr, lay.xOk, lay.yButtons, 0, 0, SWP_MOVE);
    WinSetWindowPos(WinWindowFromID(hwndDlg, DID_CANCEL), nullptr, lay.xCancel, lay.yButtons, 0, 0, SWP_MOVE);
    // Between two sizes of the terminal the frame keeper centres it.
    WinSetWindowULong(hwndDlg, QWL_STYLE, WinQueryWindowULong(hwndDlg, QWL_STYLE) | FS_AUTOCENTER);
}

// The list's width in characters: a border and the scroll bar aside.
size_t ListChars(HWND hwndList)
{
    RECTL rcl;
    WinQueryWindowRect(hwndList, &rcl);
    return static_cast<size_t>(std::max<int32_t>(rcl.xRight - rcl.xLeft - 2, 8));
}

// After the terminal changed size the dialog fits the new screen as it did the old
// one, and each title is shortened to the list's new width; the items, their windows
// and the selection stay.
void RefitWindowList(HWND hwndDlg, MPARAM mp1)
{
    PlaceWindowList(hwndDlg, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1));
    HWND hwndList = WinWindowFromID(hwndDlg, IDC_WINDOW_LIST);
    const size_t cchList = ListChars(hwndList);
    const auto cItems = static_cast<int32_t>(WinSendMsg(hwndList, LM_QUERYITEMCOUNT, 0, 0));
    for (int32_t i = 0; i < cItems; ++i) {
        HWND hwnd = HWNDFROMMP(static_cast<MPARAM>(WinSendMsg(hwndList, LM_QUERYITEMHANDLE, MPFROMITEM(i), 0)));
        const char *pszTitle = WinIsWindow(hwnd) ? WinQueryWindowTextPtr(hwnd) : nullptr;
        if (pszTitle && *pszTitle)
            WinSendMsg(hwndList, LM_SETITEMTEXT, MPFROMITEM(i), MPFROMP(WindowListItemText(pszTitle, cchList).c_str()));
    }
}

void InitWindowList(HWND hwndDlg)
{
    PlaceWindowList(hwndDlg, WinQuerySysValue(SV_CXSCREEN), WinQuerySysValue(SV_CYSCREEN));
    HWND hwndList = WinWindowFromID(hwndDlg, IDC_WINDOW_LIST);
    if (FillWindowList(hwndList) > 0) {
        WinSendMsg(hwndList, LM_SELECTITEM, MPFROMITEM(0), MPFROMSHORT(TRUE));
        return;
    }
    WinShowWindow(hwndDlg, FALSE);
    MsgBox(kNoWindowsText, kWindowListTitle, MB_TIMEOUT);  // it informs: no " Error! "
    WinPostMsg(hwndDlg, WM_COMMAND, MPFROMSHORT(DID_CANCEL), 0);
}

void ListControl(HWND hwndDlg, MPARAM mp1)
{
    if (SHORT1FROMMP(mp1) != IDC_WINDOW_LIST)
        return;
    HWND hwndList = WinWindowFromID(hwndDlg, IDC_WINDOW_LIST);
    switch (SHORT2FROMMP(mp1)) {
    case LN_SELECT: {
        const auto iItem = static_cast<int32_t>(WinSendMsg(hwndList, LM_QUERYSELECTION, MPFROMITEM(LIT_FIRST), 0));
        if (iItem != LIT_NONE)
            hwndSelected =
                HWNDFROMMP(static_cast<MPARAM>(WinSendMsg(hwndList, LM_QUERYITEMHANDLE, MPFROMITEM(iItem), 0)));
        break;
    }
    case LN_ENTER:
        WinSendMsg(hwndDlg, WM_COMMAND, MPFROMSHORT(DID_OK), 0);
        break;
    }
}

}  // namespace

std::string WindowListItemText(std::string_view svTitle, size_t cchList)
{
    std::string_view sv = svTitle.substr(0, std::min(svTitle.size(), kTitleChars));
    const size_t ichFirst = sv.find_first_not_of(' ');
    if (ichFirst == std::string_view::npos)
        return {};
    sv = sv.substr(ichFirst, sv.find_last_not_of(' ') - ichFirst + 1);
    return ShortenedFromLeft(sv, cchList);
}

int16_t FillWindowList(HWND hwndList)
{
    const size_t cchList = ListChars(hwndList);
    int16_t cItems = 0;
    for (HWND hwnd = DeskWorkArea() ? WinQueryWindow(DeskWorkArea(), QW_TOP) : nullptr; hwnd;
         hwnd = WinQueryWindow(hwnd, QW_NEXT)) {
        const char *pszTitle = WinQueryWindowTextPtr(hwnd);
        if (!pszTitle || !*pszTitle)
            continue;
        const std::string strShown = WindowListItemText(pszTitle, cchList);
        const auto iItem =
            static_cast<int32_t>(WinSendMsg(hwndList, LM_INSERTITEM, MPFROMITEM(LIT_END), MPFROMP(strShown.c_str())));
        if (iItem < 0)
            break;
        WinSendMsg(hwndList, LM_SETITEMHANDLE, MPFROMITEM(iItem), MPFROMHWND(hwnd));
        ++cItems;
    }
    return cItems;
}

WindowListLayout LayOutWindowList(int cxScreen, int cyScreen)
{
    constexpr int kcxTemplate = 44, kcyTemplate = 14;
    const int cx = std::min(cxScreen, std::max(kcxTemplate, cxScreen / 2));
    const int cy = std::min(cyScreen, std::max(kcyTemplate, cyScreen / 2));
    const int x = std::max(0, (cxScreen - cx) / 2), y = std::max(0, (cyScreen - cy) / 2);
    WindowListLayout lay{};
    lay.rclDialog = RECTL{static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(x + cx - 1),
                          static_cast<int16_t>(y + cy - 1)};
    // The frame's border, a margin of two columns and the button row with a blank row
    // above and the border below.
    lay.cxList = static_cast<int16_t>(std::max(8, cx - 6));
    lay.cyList = static_cast<int16_t>(std::max(3, cy - 5));
    lay.yButtons = static_cast<int16_t>(cy - 3);
    lay.xOk = static_cast<int16_t>(std::max(1, cx / 2 - 14));
    lay.xCancel = static_cast<int16_t>(cx / 2 + 2);
    return lay;
}

MRESULT WindowListDlgProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_INITDLG:
        InitWindowList(hwnd);
        return FALSE;
    case WM_ACTIVATE:
        if (SHORT1FROMMP(mp1))
            StatusPushText(kWindowListStatus);
        else
            StatusPopText();
        break;
    case WM_CONTROL:
        ListControl(hwnd, mp1);
        return 0;
    case WM_SCREENCHANGED:
        RefitWindowList(hwnd, mp1);
        return 0;
    }
    return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

void RunWindowList()
{
    hwndSelected = nullptr;
    switch (DlgBox(WindowListDlgProc, IDD_WINDOW_LIST, nullptr)) {
    case DID_ERROR:
        ErrorBeep();
        return;
    case DID_CANCEL:
        return;
    }
    // The handle is tested again because it was stored while the dialog ran.
    if (hwndSelected && WinIsWindow(hwndSelected))
        DocRaise(hwndSelected, FALSE);
}
