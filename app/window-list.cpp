// The window list: a modal dialog of the work area's windows by title.
#include "app/window-list.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "app/status.h"
#include "desk/desk.h"

namespace {

constexpr size_t kTitleChars = 255;

// The window of the item selected last.
HWND hwndSelected = nullptr;

void InitWindowList(HWND hwndDlg)
{
    HWND hwndList = WinWindowFromID(hwndDlg, IDC_WINDOW_LIST);
    if (FillWindowList(hwndList) > 0) {
        WinSendMsg(hwndList, LM_SELECTITEM, MPFROMITEM(0), MPFROMSHORT(TRUE));
        return;
    }
    WinShowWindow(hwndDlg, FALSE);
    MsgBox(kNoWindowsText, nullptr, MB_TIMEOUT);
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
    int16_t cItems = 0;
    for (HWND hwnd = DeskWorkArea() ? WinQueryWindow(DeskWorkArea(), QW_TOP) : nullptr; hwnd;
         hwnd = WinQueryWindow(hwnd, QW_NEXT)) {
        const char *pszTitle = WinQueryWindowTextPtr(hwnd);
        if (!pszTitle || !*pszTitle)
            continue;
        std::string strTitle(pszTitle, std::min(std::strlen(pszTitle), kTitleChars));
        char *pszTrimmed = strTitle.data();
        TrimBlanks(&pszTrimmed);
        const auto iItem =
            static_cast<int32_t>(WinSendMsg(hwndList, LM_INSERTITEM, MPFROMITEM(LIT_END), MPFROMP(pszTrimmed)));
        if (iItem < 0)
            break;
        WinSendMsg(hwndList, LM_SETITEMHANDLE, MPFROMITEM(iItem), MPFROMHWND(hwnd));
        ++cItems;
    }
    return cItems;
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
