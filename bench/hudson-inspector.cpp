// The Hudson inspector on a base of 65,000 messages (about the most the format holds)
// written by the test-base builder, with its view, dump and index windows open on a
// headless screen: one navigation step (the display step, with the index window
// following), the same at the end of MsgHdr.bbs, opening the index window, and the
// memory the inspector and its windows take.
#include "bases/hudson/hudson-inspector.h"
#include "bench/inspector-desk.h"

namespace {

BuiltBase HudsonBase(size_t cMessages)
{
    // Spread over the boards, as a real base is.
    std::vector<TestMessage> msgs(cMessages);
    for (size_t i = 0; i < msgs.size(); ++i)
        msgs[i].board = uint8_t(1 + i % 200);
    return BuildHudson(msgs);
}

std::string Folder(size_t cMessages) { return BenchBase<HudsonBase>(cMessages).Path(""); }

HWND OpenWithWindows(size_t cMessages)
{
    const HWND hwndDlg = InspectorOpen(std::make_unique<HudsonInspector>(Folder(cMessages)));
    for (const uint16_t id : {IDM_DUMP_VIEW, IDM_VIEW_DUMP, IDM_VIEW_INDEX})
        Desk::Command(hwndDlg, id);
    Desk::Show();
    return hwndDlg;
}

// The next header with view, dump and index open; at the last one the walk starts
// again at the first.
void BM_HudsonStep(benchmark::State &state)
{
    Folder(size_t(state.range(0)));  // the base is written before the heap is measured
    Desk desk;
    const double mbBefore = HeapInUseMb();
    const HWND hwndDlg = OpenWithWindows(size_t(state.range(0)));
    state.counters["memory_mb"] = HeapInUseMb() - mbBefore;
    Inspector &spy = *InspectorOf(hwndDlg);
    const int64_t offLast = (state.range(0) - 1) * 187;
    for (auto _ : state) {
        Desk::Command(hwndDlg, spy.CurrentPosition() == offLast ? IDM_VIEW_FIRST : IDM_VIEW_NEXT);
        Desk::Show();
    }
    if (cBoxes)
        state.SkipWithError("an error box came up");
    WinDestroyWindow(hwndDlg);
}
BENCHMARK(BM_HudsonStep)->Arg(65000)->Unit(benchmark::kMillisecond);

// "Last" and "previous" in turn, where the index's selected line is far down.
void BM_HudsonStepAtEnd(benchmark::State &state)
{
    Desk desk;
    const HWND hwndDlg = OpenWithWindows(size_t(state.range(0)));
    bool fLast = false;
    for (auto _ : state) {
        Desk::Command(hwndDlg, (fLast = !fLast) ? IDM_VIEW_LAST : IDM_VIEW_PREV);
        Desk::Show();
    }
    if (cBoxes)
        state.SkipWithError("an error box came up");
    WinDestroyWindow(hwndDlg);
}
BENCHMARK(BM_HudsonStepAtEnd)->Arg(65000)->Unit(benchmark::kMillisecond);

// The index window opened on the base: both index files read and their lines shown.
void BM_HudsonOpenIndex(benchmark::State &state)
{
    Desk desk;
    const HWND hwndDlg = InspectorOpen(std::make_unique<HudsonInspector>(Folder(size_t(state.range(0)))));
    Inspector &spy = *InspectorOf(hwndDlg);
    for (auto _ : state) {
        Desk::Command(hwndDlg, IDM_VIEW_INDEX);
        Desk::Show();
        state.PauseTiming();
        WinDestroyWindow(WinQueryWindow(spy.hwndIndx, QW_PARENT));
        state.ResumeTiming();
    }
    if (cBoxes)
        state.SkipWithError("an error box came up");
    WinDestroyWindow(hwndDlg);
}
BENCHMARK(BM_HudsonOpenIndex)->Arg(65000)->Unit(benchmark::kMillisecond);

}  // namespace
