// A small document frame for the tests of the shared document handlers.
#include "tests/app/test-document.h"

#include "app/util/app-util.h"

namespace {

constexpr uint16_t kTestDocumentKind = kKindText;

MRESULT TestDocFrameProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2) { return DocDefProc(hwnd, msg, mp1, mp2); }

MRESULT TestDocClientProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_ACTIVATE:
        if (SHORT1FROMMP(mp1)) {
            hwndActive = hwnd;
            fsActiveKind = kTestDocumentKind;
        } else if (hwndActive == hwnd) {
            hwndActive = nullptr;
            fsActiveKind = 0;
        }
        return DocActivate(hwnd, SHORT1FROMMP(mp1));
    case WM_MINMAXFRAME:
        DocMinMax(hwnd, PVOIDFROMMP<SWP>(mp1));
        return 0;
    case WM_CLOSE:
        WinDestroyWindow(WinQueryWindow(hwnd, QW_PARENT));
        return 0;
    case WM_DESTROY:
        if (hwndActive == hwnd) {
            hwndActive = nullptr;
            fsActiveKind = 0;
        }
        break;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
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
