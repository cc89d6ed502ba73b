// The Squish inspector on bases of 100,000 and 1,000,000 messages written by the
// test-base builder, with its view, dump and index windows open on a headless screen:
// one navigation step (the display step, with the index window following), opening
// the index window, and the memory the inspector and its windows take.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <map>

#include "bases/inspector/inspector-messages.h"
#include "bases/squish/squish-inspector.h"
#include "bases/windows/base-windows.h"
#include "desk/desk.h"
#include "kw-text/controls/controls.h"
#include "kw-text/device/headless/headless-display.h"
#include "kw-text/device/headless/headless-input.h"
#include "kw-text/kw-text.h"
#include "tests/bases/builder/base-builder.h"

namespace {

// The heap in use in MB: what the inspector and its windows hold is the growth of it.
double HeapInUseMb()
{
    const struct mallinfo2 mi = ::mallinfo2();
    return double(mi.uordblks + mi.hblkhd) / (1024.0 * 1024.0);
}

std::string ResourceFile()
{
    char sz[PATH_MAX] = {};
    if (::readlink("/proc/self/exe", sz, sizeof sz - 1) <= 0)
        return {};
    return (std::filesystem::path(sz).parent_path().parent_path() / "app" / "orx.RES").string();
}

// A base of n messages written once per run into a folder removed at exit.
struct BenchBase {
    std::string dir;
    explicit BenchBase(size_t cMessages)
    {
        char sz[] = "/tmp/orx-bench-squish-XXXXXX";
        dir = ::mkdtemp(sz);
        WriteBaseFiles(dir + "/", BuildSquish("ECHO", std::vector<TestMessage>(cMessages)).files);
    }
    ~BenchBase() { std::filesystem::remove_all(dir); }
    std::string Sqd() const { return dir + "/ECHO.SQD"; }
};

const BenchBase &Base(size_t cMessages)
{
    static std::map<size_t, std::unique_ptr<BenchBase>> bases;
    auto &p = bases[cMessages];
    if (!p)
        p = std::make_unique<BenchBase>(cMessages);
    return *p;
}

int cBoxes = 0;
BOOL CloseBoxes(QMSG *, uint16_t usCode)
{
    if (usCode == MSGF_MESSAGEBOX) {
        ++cBoxes;
        WinDismissDlg(WinQueryWindow(WinQueryFocus(), QW_PARENT), MBID_OK);
    }
    return FALSE;
}

MRESULT WorkAreaProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2) { return WinDefWindowProc(hwnd, msg, mp1, mp2); }

// The window system on a headless screen with the base windows, as start-up makes it.
class Desk {
public:
    Desk()
    {
        InpSetDevice(&input_);
        VioSetDevice(&display_);
        DeskSetResFile(ResourceFile());
        VioOpen();
        WinCreateMsgQueue(nullptr, 32);
        WinProvideFrameClasses();
        WinProvideMenuClass();
        WinProvideControlClasses();
        WinInitialize(0x08);
        WinRegisterClass("WorkArea", WorkAreaProc, 0, 0);
        RegisterBaseWindows();
        DeskSetWorkArea(
            WinCreateWindow(nullptr, "WorkArea", nullptr, WS_VISIBLE, 0, 0, 80, 25, nullptr, HWND_TOP, 0, nullptr));
        WinStartTimer(DeskWorkArea(), 1, 55);
        WinSetHook(HookProc(&CloseBoxes), HK_MSGFILTER);
        SetInspectorWindowMakers({.pfnView = ViewCreate, .pfnDump = DumpCreate, .pfnIndex = IndxCreate});
    }
    ~Desk()
    {
        WinReleaseHook(HookProc(&CloseBoxes), HK_MSGFILTER);
        SetInspectorWindowMakers({});
        WinDestroyWindow(DeskWorkArea());
        DeskSetWorkArea(nullptr);
        WinDestroyMsgQueue();
        WinTerminate(0x08);
        VioClose();
        VioSetDevice(nullptr);
        InpSetDevice(nullptr);
    }
    Desk(const Desk &) = delete;
    Desk &operator=(const Desk &) = delete;

    static void Show()
    {
        QMSG qmsg;
        while (WinPeekMsg(&qmsg, nullptr, 0, 0, PM_REMOVE))
            WinDispatchMsg(&qmsg);
        WinUpdateScreen(DeskWorkArea(), TRUE);
    }
    static void Command(HWND hwndDlg, uint16_t id)
    {
        WinSendMsg(hwndDlg, WM_COMMAND, MPFROMSHORT(id), MPFROM2SHORT(CMDSRC_MENU, FALSE));
    }

private:
    HeadlessDisplay display_{ScreenSize{80, 25}};
    HeadlessInput input_;
};

// Next along the message chain with view, dump and index open; at the chain's end the
// walk starts again at its first frame.
void BM_SquishStep(benchmark::State &state)
{
    const BenchBase &base = Base(size_t(state.range(0)));
    Desk desk;
    const double mbBefore = HeapInUseMb();
    const HWND hwndDlg = InspectorOpen(std::make_unique<SquishInspector>(base.Sqd()));
    for (const uint16_t id : {IDM_DUMP_VIEW, IDM_VIEW_DUMP, IDM_VIEW_INDEX})
        Desk::Command(hwndDlg, id);
    Desk::Show();
    state.counters["memory_mb"] = HeapInUseMb() - mbBefore;
    Inspector &spy = *InspectorOf(hwndDlg);
    int64_t offLast = -1;
    for (auto _ : state) {
        Desk::Command(hwndDlg, spy.CurrentPosition() == offLast ? IDM_VIEW_FIRST : IDM_VIEW_NEXT);
        offLast = spy.CurrentPosition();
        Desk::Show();
    }
    if (cBoxes)
        state.SkipWithError("an error box came up");
    WinDestroyWindow(hwndDlg);
}
BENCHMARK(BM_SquishStep)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The same at the end of the base, where the index line of the frame is found last.
void BM_SquishStepAtEnd(benchmark::State &state)
{
    const BenchBase &base = Base(size_t(state.range(0)));
    Desk desk;
    const HWND hwndDlg = InspectorOpen(std::make_unique<SquishInspector>(base.Sqd()));
    for (const uint16_t id : {IDM_DUMP_VIEW, IDM_VIEW_DUMP, IDM_VIEW_INDEX})
        Desk::Command(hwndDlg, id);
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
    const BenchBase &base = Base(size_t(state.range(0)));
    Desk desk;
    const HWND hwndDlg = InspectorOpen(std::make_unique<SquishInspector>(base.Sqd()));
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
BENCHMARK(BM_SquishOpenIndex)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
