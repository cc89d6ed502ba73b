// The work area "=Main": the shaded background every document window lives on; with
// the focus it shows the program's title in the status line.
#include "app/app-state.h"
#include "app/orx-dtop.h"
#include "app/status.h"
#include "desk/doc-window.h"
#include "kw-text/core/painting/ps.h"

namespace {

constexpr uint32_t kMainClassStyle = WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_PARENTCLIP;
constexpr uint8_t kLightShade = 0xB0;

void Paint(HWND hwnd, PS *pps)
{
    const auto bAttr = static_cast<uint8_t>(WinQuerySysColor(SYSCLR_BACKGROUND) >> 8);
    PsDrawBox(pps, nullptr, nullptr, MakeCell(kLightShade, bAttr), PSO_FILL);
    WinInvalidateRect(hwnd, nullptr, FALSE);
}

}  // namespace

MRESULT MainWndProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_CREATE:
        DeskSetWorkArea(hwnd);
        return 0;
    case WM_DESTROY:
        DeskSetWorkArea(nullptr);
        return 0;
    case WM_SETFOCUS:
        if (SHORT1FROMMP(mp2))
            StatusSetText(kMainStatusText);
        return 1;
    case WM_PAINT:
        Paint(hwnd, PVOIDFROMMP<PS>(mp1));
        return 1;
    case WM_SIZE: {
        // A terminal that shrank must not leave a window out of reach; the icons along
        // the bottom follow it when it grows or shrinks.
        const auto cyOld = static_cast<int16_t>(SHORT2FROMMP(mp1));
        const auto cyNew = static_cast<int16_t>(SHORT2FROMMP(mp2));
        DocKeepInView(hwnd, cyOld > 0 ? static_cast<int16_t>(cyNew - cyOld) : int16_t{0});
        break;
    }
    case WM_BUTTON1DBLCLK:
        WinSendMsg(WinQueryWindow(hwnd, QW_PARENT), WM_COMMAND, MPFROMSHORT(IDM_WIN_LIST), 0);
        return 1;
    case WM_BUTTON2UP: {
        // The pop-up menu opens where the button was let go, owned by the desktop.
        POINTL ptl = PointFromMP(mp1);
        const HWND hwndDesktop = WinQueryDesktopWindow();
        WinMapWindowPoints(hwnd, hwndDesktop, &ptl, 1);
        WinPopupMenu(hwndDesktop, DeskResFile(), IDM_MAIN_POPUP, &ptl);
        return 1;
    }
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

bool MainRegisterClass() { return WinRegisterClass("=Main", MainWndProc, kMainClassStyle, 0) != nullptr; }
