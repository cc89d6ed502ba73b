// Input from the terminal's bytes to a window: clicks decoded by the headless device
// and routed through N nested windows, keys routed through the accelerator path with
// the system table, and a table of N entries that a key does not match. Routing should
// grow with the depth only, and matching linearly with the table.
#include <benchmark/benchmark.h>

#include <string>

#include "kw-text/core/resources/resource.h"
#include "kw-text/device/headless/headless-input.h"
#include "kw-text/kw-text.h"

namespace {

MRESULT BenchProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2) { return WinDefWindowProc(hwnd, msg, mp1, mp2); }

// The window system with the headless input device, a queue and a desktop.
class Session {
public:
    explicit Session(uint16_t fsInitialize) : fsInitialize_(fsInitialize)
    {
        InpSetDevice(&dev_);
        WinInitialize(fsInitialize_);
        WinCreateMsgQueue(nullptr, 32);
        WinRegisterClass("BenchWin", BenchProc, 0, 0);
        hwndDesktop_ =
            WinCreateWindow(nullptr, "BenchWin", nullptr, WS_VISIBLE, 0, 0, 80, 25, nullptr, HWND_TOP, 0, nullptr);
    }
    ~Session()
    {
        WinDestroyWindow(hwndDesktop_);
        WinDestroyMsgQueue();
        WinTerminate(fsInitialize_);
        InpSetDevice(nullptr);
    }
    HWND Desktop() const { return hwndDesktop_; }
    HeadlessInput &Device() { return dev_; }

    // Routes and dispatches everything waiting; the number of messages.
    static int Pump()
    {
        int c = 0;
        QMSG qmsg;
        while (WinPeekMsg(&qmsg, nullptr, 0, 0, PM_REMOVE)) {
            WinDispatchMsg(&qmsg);
            ++c;
        }
        return c;
    }

private:
    uint16_t fsInitialize_;
    HeadlessInput dev_;
    HWND hwndDesktop_ = nullptr;
};

void BM_ClickThroughNestedWindows(benchmark::State &state)
{
    Session session(0x08);
    HWND hwnd = session.Desktop();
    for (int i = 0; i < state.range(0); ++i)
        hwnd = WinCreateWindow(hwnd, "BenchWin", nullptr, WS_VISIBLE, 0, 0, 60, 20, nullptr, HWND_TOP, 0, nullptr);
    const std::string szClick = "\x1b[<0;11;6M\x1b[<0;11;6m";
    for (auto _ : state) {
        session.Device().Type(szClick);
        session.Device().Advance(1000);  // never a double click
        benchmark::DoNotOptimize(Session::Pump());
    }
    state.SetComplexityN(state.range(0));
}

void BM_KeyThroughTheSystemTable(benchmark::State &state)
{
    Session session(0);
    WinSetFocus(session.Desktop());
    for (auto _ : state) {
        session.Device().Type("\x1b[15;3~"
                              "a");  // Alt+F5 (a system command), then a plain key
        benchmark::DoNotOptimize(Session::Pump());
    }
}

void BM_MissInATable(benchmark::State &state)
{
    ACCELTABLE acct;
    for (int i = 0; i < state.range(0); ++i)
        acct.aaccel.push_back(ACCEL{AF_VIRTUALKEY | AF_ALT, static_cast<uint16_t>(VK_F1 + i % 12), 0x100});
    const QMSG qmsgKey = [] {
        QMSG qmsg;
        qmsg.msg = WM_CHAR;
        qmsg.mp1 = CharMsgMp1(KC_CHAR | KC_SCANCODE, 1, 0x1E);
        qmsg.mp2 = CharMsgMp2('a', 0);
        return qmsg;
    }();
    for (auto _ : state) {
        QMSG qmsg = qmsgKey;
        benchmark::DoNotOptimize(WinTranslateAccel(nullptr, &acct, &qmsg));
    }
    state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_ClickThroughNestedWindows)->Arg(1)->Arg(10)->Arg(100)->Complexity();
BENCHMARK(BM_KeyThroughTheSystemTable);
BENCHMARK(BM_MissInATable)->Arg(10)->Arg(100)->Arg(1000)->Complexity();

}  // namespace
