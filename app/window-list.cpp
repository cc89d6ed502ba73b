// The window list: a modal dialog of the work area's windows by title.
#include "app/window-list.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "app/status.h"
#include "desk/desk.h"
#include "kw-text/support/path-show.h"

namespace {

constexpr size_t kTitleChars = 255;

// The window of the item selected last.
HWND hwndSelected = nullptr;

void PlaceWindowList(HWND hwndDlg)
{
    const WindowListLayout lay = LayOutWindowList(WinQuerySysValue(SV_CXSCREEN), WinQuerySysValue(SV_CYSCREEN));
    const RECTL &rcl = lay.rclDialog;
    WinSetWindowPos(hwndDlg, nullptr, rcl.xLeft, rcl.yTop, static_cast<int16_t>(rcl.xRight - rcl.xLeft + 1),
                    static_cast<int16_t>(rcl.yBottom - rcl.yTop + 1), SWP_MOVE | SWP_SIZE);
    WinSetWindowPos(WinWindowFromID(hwndDlg, IDC_WINDOW_LIST), nullptr, 0, 0, lay.cxList, lay.cyList, SWP_SIZE);
    WinSetWindowPos(WinWindowFromID(hwndDlg, DID_OK), nullptr, lay.xOk, lay.yButtons, 0, 0, SWP_MOVE);
    WinSetWindowPos(WinWindowFromID(hwndDlg, DID_CANCEL), nullptr, lay.xCancel, lay.yButtons, 0, 0, SWP_MOVE);
    // A later change of the terminal's size centres it again.
    WinSetWindowULong(hwndDlg, QWL_STYLE, WinQueryWindowULong(hwndDlg, QWL_STYLE) | FS_AUTOCENTER);
}

void InitWindowList(HWND hwndDlg)
{
    PlaceWindowList(hwndDlg);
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

int16_t FillWindowList(HWND hwndList)
{
    // A long path is shortened from the left to the list's width, so files in one deep
    // folder are still told apart by their names (a border and the scroll bar aside).
    RECTL rcl;
    WinQueryWindowRect(hwndList, &rcl);
    const auto cchList = static_cast<size_t>(std::max<int32_t>(rcl.xRight - rcl.xLeft - 2, 8));
    int16_t cItems = 0;
    for (HWND hwnd = DeskWorkArea() ? WinQueryWindow(DeskWorkArea(), QW_TOP) : nullptr; hwnd;
         hwnd = WinQueryWindow(hwnd, QW_NEXT)) {
        const char *pszTitle = WinQueryWindowTextPtr(hwnd);
        if (!pszTitle || !*pszTitle)
            continue;
        std::string strTitle(pszTitle, std::min(std::strlen(pszTitle), kTitleChars));
        char *pszTrimmed = strTitle.data();
        TrimBlanks(&pszTrimmed);
        const std::string strShown = ShortenedFromLeft(pszTrimmed, cchList);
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
    if (hwndSelected && WinIsWindow(hwndSelected))
        DocRaise(hwndSelected, FALSE);
}
