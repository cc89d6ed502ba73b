// The JAM inspector on a base of 100,000 messages written by the test-base builder,
// with its view, dump and index windows open on a headless screen: one navigation
// step (the display step, with the index window following), "last" (the search over
// the whole .JHR from its first header), opening the index window, and the memory
// the inspector and its windows take.
#include "bases/jam/jam-inspector.h"
#include "bench/inspector-desk.h"

namespace {

BuiltBase JamBase(size_t cMessages) { return BuildJam("ECHO", std::vector<TestMessage>(cMessages)); }

std::string Jhr(size_t cMessages) { return BenchBase<JamBase>(cMessages).Path("ECHO.JHR"); }

// The next header with view, dump and index open; at the last one the walk starts
// again at the first.
void BM_JamStep(benchmark::State &state)
{
    BenchSteps(state, [&] { return std::make_unique<JamInspector>(Jhr(size_t(state.range(0)))); });
}
BENCHMARK(BM_JamStep)->Arg(100000)->Unit(benchmark::kMillisecond);

// "Last" and "first" in turn: each "last" walks every header of the .JHR.
void BM_JamLast(benchmark::State &state)
{
    Desk desk;
    const HWND hwndDlg = OpenWithWindows(std::make_unique<JamInspector>(Jhr(size_t(state.range(0)))));
    for (auto _ : state) {
        Desk::Command(hwndDlg, IDM_VIEW_LAST);
        Desk::Show();
        state.PauseTiming();
        Desk::Command(hwndDlg, IDM_VIEW_FIRST);
        Desk::Show();
        state.ResumeTiming();
    }
    if (cBoxes)
        state.SkipWithError("an error box came up");
    WinDestroyWindow(hwndDlg);
}
BENCHMARK(BM_JamLast)->Arg(100000)->Unit(benchmark::kMillisecond);

// The index window opened on the base, its lines read and shown.
void BM_JamOpenIndex(benchmark::State &state)
{
    BenchOpenIndex(state, std::make_unique<JamInspector>(Jhr(size_t(state.range(0)))));
}
BENCHMARK(BM_JamOpenIndex)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
