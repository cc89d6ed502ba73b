// The Squish inspector on bases of 100,000 and 1,000,000 messages written by the
// test-base builder, with its view, dump and index windows open on a headless screen:
// one navigation step (the display step, with the index window following), opening
// the index window, and the memory the inspector and its windows take.
#include "bases/squish/squish-inspector.h"
#include "bench/inspector-desk.h"

namespace {

BuiltBase SquishBase(size_t cMessages) { return BuildSquish("ECHO", std::vector<TestMessage>(cMessages)); }

std::string Sqd(size_t cMessages) { return BenchBase<SquishBase>(cMessages).Path("ECHO.SQD"); }

// Next along the message chain with view, dump and index open; at the chain's end the
// walk starts again at its first frame.
void BM_SquishStep(benchmark::State &state)
{
    BenchSteps(state, [&] { return std::make_unique<SquishInspector>(Sqd(size_t(state.range(0)))); });
}
BENCHMARK(BM_SquishStep)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The same at the end of the base, where the index line of the frame is found last.
void BM_SquishStepAtEnd(benchmark::State &state)
{
    Desk desk;
    const HWND hwndDlg = OpenWithWindows(std::make_unique<SquishInspector>(Sqd(size_t(state.range(0)))));
    bool fLast = false;
    for (auto _ : state) {
        Desk::Command(hwndDlg, (fLast = !fLast) ? IDM_VIEW_LAST : IDM_VIEW_PREV);
        Desk::Show();
    }
    if (cBoxes)
        state.SkipWithError("an error box came up");
    WinDestroyWindow(hwndDlg);
}
BENCHMARK(BM_SquishStepAtEnd)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The index window opened on the base, its lines read and shown.
void BM_SquishOpenIndex(benchmark::State &state)
{
    BenchOpenIndex(state, std::make_unique<SquishInspector>(Sqd(size_t(state.range(0)))));
}
BENCHMARK(BM_SquishOpenIndex)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
