// What the control benchmarks share: the window system with the toolkit's controls on
// a headless screen (80 x 25 unless asked otherwise) and a plain desktop.
#pragma once

#include "kw-text/controls/controls.h"
#include "kw-text/device/headless/headless-display.h"
#include "kw-text/kw-text.h"

inline constexpr ScreenSize kSize{80, 25};

inline MRESULT BenchDesktopProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// The desktop's procedure may be the benchmark's own, to answer its controls' owner
// notifications.
class Screen {
public:
    explicit Screen(PFNWP pfnDesktop = BenchDesktopProc, ScreenSize size = kSize) : display_(size)
    {
        VioSetDevice(&display_);
        VioOpen();
        WinCreateMsgQueue(nullptr, 32);
        WinProvideControlClasses();
        WinInitialize(0x08);
        WinRegisterClass("BenchDesk", pfnDesktop, 0, 0);
        hwndDesktop = WinCreateWindow(nullptr, "BenchDesk", nullptr, WS_VISIBLE, 0, 0, size.cx, size.cy, nullptr,
                                      HWND_TOP, 0, nullptr);
    }
    ~Screen()
    {
        WinDestroyWindow(hwndDesktop);
        WinDestroyMsgQueue();
        WinTerminate(0x08);
        VioClose();
        VioSetDevice(nullptr);
    }
    Screen(const Screen &) = delete;
    Screen &operator=(const Screen &) = delete;

    HWND hwndDesktop = nullptr;

private:
    HeadlessDisplay display_;
};
