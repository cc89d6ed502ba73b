// kwt-echo: the smallest whole toolkit program, for the end-to-end tests. It shows what
// is typed, the last key, the last click, the last system command (the system
// accelerator table is installed), the screen size, its process id and how many
// key-down records it handled; Esc ends it. "--key-ms N" makes each key-down take N ms,
// as a busy program's would.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "kw-text/device/display/display.h"
#include "kw-text/device/input/terminal-input.h"
#include "kw-text/kw-text.h"

namespace {

constexpr const char *kClass = "KwtEcho";
constexpr uint16_t kText = 0x1F00;  // bright white on blue

struct EchoState {
    std::string szTyped;
    std::string szClick = "none";
    std::string szCommand = "none";
    std::string szKey = "none";  // the last key-down: virtual key, character, flags
    int cKeyDowns = 0;           // key-down records handled
    int msPerKey = 0;            // how long each takes
};
EchoState echo;

void PaintRow(PS *pps, int16_t y, int16_t cx, const std::string &sz)
{
    PsWriteTextField(pps, 0, y, sz.c_str(), -1, cx, kText | ' ', 0);
}

void Paint(HWND hwnd, PS *pps, int16_t cx, int16_t cy)
{
    for (int16_t y = 0; y < cy; ++y)
        PsFillCells(pps, 0, y, cx, kText | ' ', 0);
    PaintRow(pps, 0, cx, "kwt-echo: type, click; Esc ends");
    PaintRow(pps, 2, cx, "typed: " + echo.szTyped);
    PaintRow(pps, 3, cx, "click: " + echo.szClick);
    PaintRow(pps, 4, cx, "command: " + echo.szCommand);
    PaintRow(pps, 5, cx, "size: " + std::to_string(cx) + "x" + std::to_string(cy));
    PaintRow(pps, 6, cx, "pid: " + std::to_string(getpid()));
    PaintRow(pps, 7, cx, "key: " + echo.szKey);
    PaintRow(pps, 8, cx, "key-downs: " + std::to_string(echo.cKeyDowns));
    WinInvalidateRect(hwnd, nullptr, FALSE);
}

void OnChar(HWND hwnd, MPARAM mp1, MPARAM mp2)
{
    const uint16_t fs = KeyFlagsFromMp(mp1);
    if (fs & KC_KEYUP)
        return;
    const uint16_t vk = VirtualKeyFromMp(mp2);
    const uint16_t ch = CharFromMp(mp2);
    ++echo.cKeyDowns;
    if (echo.msPerKey > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(echo.msPerKey));
    char szKey[48];
    // The toggle flag flips with every press, so it is left out.
    std::snprintf(szKey, sizeof szKey, "vk %#x char %#x flags %#x", vk, ch, fs & ~KC_TOGGLE);
    echo.szKey = szKey;
    if (vk == VK_ESC) {
        WinPostMsg(hwnd, WM_QUIT, 0, 0);
        return;
    }
    // A key held while the program was busy comes once with its repeat count.
    const unsigned cTimes = KeyTimesFromMp(mp1);
    if (vk == VK_BACKSPACE) {
        echo.szTyped.resize(echo.szTyped.size() - std::min<size_t>(cTimes, echo.szTyped.size()));
    } else if ((fs & KC_CHAR) && !(fs & (KC_CTRL | KC_ALT)) && ch >= 0x20) {
        echo.szTyped.append(cTimes, static_cast<char>(ch));
    }
    WinInvalidateWindow(hwnd, FALSE);
}

void OnButton(HWND hwnd, uint16_t msg, MPARAM mp1)
{
    const int iButton = (msg - WM_BUTTON1DOWN) / 3 + 1;
    const bool fDouble = (msg - WM_BUTTON1DOWN) % 3 == 2;
    echo.szClick = std::to_string(static_cast<int16_t>(SHORT1FROMMP(mp1))) + "," +
                   std::to_string(static_cast<int16_t>(SHORT2FROMMP(mp1))) + " button " + std::to_string(iButton) +
                   (fDouble ? " double" : "");
    WinInvalidateWindow(hwnd, FALSE);
}

MRESULT EchoWndProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_PAINT:
        Paint(hwnd, PVOIDFROMMP<PS>(mp1), static_cast<int16_t>(SHORT1FROMMP(mp2)),
              static_cast<int16_t>(SHORT2FROMMP(mp2)));
        return TRUE;
    case WM_CHAR:
        OnChar(hwnd, mp1, mp2);
        return TRUE;
    case WM_BUTTON1DOWN:
    case WM_BUTTON1DBLCLK:
    case WM_BUTTON2DOWN:
    case WM_BUTTON2DBLCLK:
    case WM_BUTTON3DOWN:
    case WM_BUTTON3DBLCLK:
        OnButton(hwnd, msg, mp1);
        return TRUE;
    case WM_SYSCOMMAND: {
        char sz[16];
        std::snprintf(sz, sizeof sz, "%#x", SHORT1FROMMP(mp1));
        echo.szCommand = sz;
        WinInvalidateWindow(hwnd, FALSE);
        return TRUE;
    }
    case WM_SCREENCHANGED:
        // The terminal has a new size: a screen buffer of that size, the desktop to fit.
        WinRenewScreenPS();
        WinSetWindowPos(hwnd, nullptr, 0, 0, static_cast<int16_t>(SHORT1FROMMP(mp1)),
                        static_cast<int16_t>(SHORT2FROMMP(mp1)), SWP_MOVE | SWP_SIZE);
        WinInvalidateWindow(hwnd, FALSE);
        return TRUE;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--key-ms") == 0)
        echo.msPerKey = std::atoi(argv[2]);
    if (!VioOpen()) {
        std::fprintf(stderr, "kwt-echo: %s\n", VioQueryOpenError());
        return 1;
    }
    InpSetDevice(&TheTerminalInput());
    if (!WinInitialize(0) || !WinCreateMsgQueue(nullptr, 32) || !WinRegisterClass(kClass, EchoWndProc, 0, 0)) {
        VioClose();
        std::fprintf(stderr, "kwt-echo: the window system did not start\n");
        return 1;
    }
    const HWND hwndDesktop = WinCreateWindow(nullptr, kClass, nullptr, WS_VISIBLE, 0, 0, WinQuerySysValue(SV_CXSCREEN),
                                             WinQuerySysValue(SV_CYSCREEN), nullptr, HWND_BOTTOM, 0, nullptr);
    QMSG qmsg;
    while (hwndDesktop && WinGetMsg(&qmsg, nullptr, 0, 0))
        WinDispatchMsg(&qmsg);
    if (hwndDesktop)
        WinDestroyWindow(hwndDesktop);
    WinDestroyMsgQueue();
    WinTerminate(0);
    VioClose();
    InpSetDevice(nullptr);
    std::printf("kwt-echo ended\n");
    return 0;
}
