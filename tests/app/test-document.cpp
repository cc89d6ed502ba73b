// A small document frame for the tests of the shared document handlers.
#include "tests/app/test-document.h"

#include "app/util/app-util.h"

namespace {

constexpr uint16_t kTestDocumentKind = kKindText;

// Each document window makes itself the active document on activation and stops being
// it on deactivation or destruction.
void NoteActive(HWND hwnd, bool fActive, uint16_t fsKind)
{
    if (fActive) {
        hwndActive = hwnd;
        fsActiveKind = fsKind;
    } else if (hwndActive == hwnd) {
        hwndActive = nullptr;
        fsActiveKind = 0;
    }
}

MRESULT TestDocFrameProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2) { return DocDefProc(hwnd, msg, mp1, mp2); }

MRESULT TestDocClientProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_ACTIVATE:
        NoteActive(hwnd, SHORT1FROMMP(mp1), kTestDocumentKind);
        return DocActivate(hwnd, SHORT1FROMMP(mp1));
    case WM_MINMAXFRAME:
        DocMinMax(hwnd, PVOIDFROMMP<SWP>(mp1));
        return 0;
    case WM_CLOSE:
        WinDestroyWindow(WinQueryWindow(hwnd, QW_PARENT));
        return 0;
    case WM_DESTROY:
        NoteActive(hwnd, false, 0);
        break;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

MRESULT TestDocDialogProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_ACTIVATE:
        NoteActive(hwnd, SHORT1FROMMP(mp1), kKindSquish);
        DlgActivate(hwnd, SHORT1FROMMP(mp1));
        break;
    case WM_MINMAXFRAME:
        return !DlgMinMax(hwnd, PVOIDFROMMP<SWP>(mp1));
    case WM_DESTROY:
        NoteActive(hwnd, false, 0);
        break;
    }
    return DocDefProc(hwnd, msg, mp1, mp2);
}

}  // namespace

bool TestDocumentRegisterClass() { return WinRegisterClass("=TDoc", TestDocClientProc, 0, 0) != nullptr; }

HWND OpenTestDocument(const char *pszTitle, int16_t x, int16_t y, int16_t cx, int16_t cy)
{
    FRAMECDATA fcd{kFrameCDataSize, FCF_TITLEBAR | FCF_SIZEBORDER | FCF_VERTSCROLL | FCF_HORZSCROLL, 0, nullptr};
    HWND hwndFrame = WinCreateWindow(hwndMain, "#FWIN", pszTitle, 0, x, y, cx, cy, nullptr, HWND_TOP, 0, &fcd);
    if (!hwndFrame)
        return nullptr;
    WinSubclassWindow(hwndFrame, TestDocFrameProc);
    HWND hwndClient = WinCreateWindow(hwndFrame, "=TDoc", pszTitle, WS_VISIBLE, 0, 0, 0, 0, hwndFrame, HWND_BOTTOM,
                                      FID_CLIENT, nullptr);
    if (!hwndClient || !DocAddCloseBox(hwndFrame)) {
        WinDestroyWindow(hwndFrame);
        return nullptr;
    }
    WinSendMsg(hwndFrame, WM_UPDATEFRAME, 0, 0);
    WinShowWindow(hwndFrame, TRUE);
    WinSetFocus(hwndClient);
    return hwndFrame;
}

HWND OpenTestDocumentDialog(const char *pszTitle, int16_t x, int16_t y, int16_t cx, int16_t cy)
{
    FRAMECDATA fcd{kFrameCDataSize, FCF_TITLEBAR | FCF_DLGBORDER, 0, nullptr};
    HWND hwndDlg = WinCreateWindow(hwndMain, "#FWIN", pszTitle, 0, x, y, cx, cy, nullptr, HWND_TOP, 0, &fcd);
    if (!hwndDlg)
        return nullptr;
    WinSubclassWindow(hwndDlg, TestDocDialogProc);
    HWND hwndItem = WinCreateWindow(hwndDlg, "=TDoc", "item", WS_VISIBLE, 1, 1, 6, 1, hwndDlg, HWND_TOP, 1, nullptr);
    if (!hwndItem || !DocAddCloseBox(hwndDlg)) {
        WinDestroyWindow(hwndDlg);
        return nullptr;
    }
    WinSendMsg(hwndDlg, WM_UPDATEFRAME, 0, 0);
    WinShowWindow(hwndDlg, TRUE);
    WinSetFocus(hwndItem);
    return hwndDlg;
}
