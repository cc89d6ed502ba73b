// Creating and destroying many windows: a parent with N children added at the bottom
// of the z-order, and a chain N windows deep. Both should grow linearly with N; the
// reported complexity and the time per window show it.
#include <benchmark/benchmark.h>

#include "kw-text/core/windows/wnd.h"
#include "kw-text/kw-text.h"

namespace {

MRESULT BenchProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2) { return WinDefWindowProc(hwnd, msg, mp1, mp2); }

// The window system with a desktop, for the length of one benchmark.
class Desktop {
public:
    // The class must be registered before the first window is created from it; the destructor
    // undoes the steps in reverse, windows first.
    Desktop()
    {
        WinInitialize(0x08);
        WinRegisterClass("BenchWin", BenchProc, 0, 8);
        hwnd_ = WinCreateWindow(nullptr, "BenchWin", nullptr, WS_VISIBLE, 0, 0, 80, 25, nullptr, HWND_TOP, 0, nullptr);
    }
    ~Desktop()
    {
        WinDestroyWindow(hwnd_);
        WinTerminate(0x08);
    }
    HWND Handle() const { return hwnd_; }

private:
    HWND hwnd_ = nullptr;
};

// Times creating one parent with N direct children and destroying the parent, which has to take
// the children with it. The flStyle argument separates hidden windows from visible ones.
void BM_Siblings(benchmark::State &state, uint32_t flStyle)
{
    Desktop desktop;
    const auto cWindows = static_cast<int>(state.range(0));
    for (auto _ : state) {
        HWND hwndParent = WinCreateWindow(desktop.Handle(), "BenchWin", nullptr, flStyle, 0, 0, 80, 25, nullptr,
                                          HWND_TOP, 0, nullptr);
        // The remainders keep each child inside the 80 x 25 parent: i = 75 lands at column 5, row
        // 15, and the furthest edges are column 73 and row 21.
        for (int i = 0; i < cWindows; ++i)
            WinCreateWindow(hwndParent, "BenchWin", nullptr, flStyle, static_cast<int16_t>(i % 70),
                            static_cast<int16_t>(i % 20), 4, 2, nullptr, HWND_BOTTOM, static_cast<uint16_t>(i),
                            nullptr);
        if (!WinDestroyWindow(hwndParent))
            state.SkipWithError("destruction refused");
    }
    state.SetComplexityN(state.range(0));
    // The rate counts windows over all iterations and is then inverted into seconds per window: 10
    // iterations of 1000 windows in 0.1 s give 10 microseconds. A steady figure as N grows means
    // linear cost.
    state.counters["per window"] = benchmark::Counter(
        static_cast<double>(cWindows), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Each window is the parent of the next, so this shows costs that grow with nesting depth, where
// BM_Siblings shows those that grow with the number of children.
void BM_Chain(benchmark::State &state, uint32_t flStyle)
{
    Desktop desktop;
    const auto cDepth = static_cast<int>(state.range(0));
    for (auto _ : state) {
        HWND hwndRoot =
            WinCreateWindow(desktop.Handle(), "BenchWin", nullptr, flStyle, 0, 0, 4, 2, nullptr, HWND_TOP, 0, nullptr);
        HWND hwnd = hwndRoot;
        // Starts at 1 because the root is the first of the cDepth windows: a depth of 10 is the
        // root and 9 descendants.
        for (int i = 1; i < cDepth; ++i)
            hwnd = WinCreateWindow(hwnd, "BenchWin", nullptr, flStyle, 0, 0, 4, 2, nullptr, HWND_TOP, 0, nullptr);
        if (!WinDestroyWindow(hwndRoot))
            state.SkipWithError("destruction refused");
    }
    state.SetComplexityN(state.range(0));
    state.counters["per window"] = benchmark::Counter(
        static_cast<double>(cDepth), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Runs with 100, 1000 and 10000 children; Complexity without an argument fits the best matching
// growth curve to the times.
BENCHMARK_CAPTURE(BM_Siblings, hidden, 0)->RangeMultiplier(10)->Range(100, 10000)->Complexity();
BENCHMARK_CAPTURE(BM_Siblings, visible, WS_VISIBLE)->RangeMultiplier(10)->Range(100, 10000)->Complexity();
BENCHMARK_CAPTURE(BM_Chain, hidden, 0)->Arg(10)->Arg(100)->Arg(1000)->Complexity();
BENCHMARK_CAPTURE(BM_Chain, visible, WS_VISIBLE)->Arg(10)->Arg(100)->Arg(1000)->Complexity();

}  // namespace
