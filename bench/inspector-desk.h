// What the inspector benchmarks share: bases of many messages written by the test-base
// builder into a folder of their own, the window system with the base windows on a
// headless screen as start-up makes it, and a count of the error boxes that came up.
#pragma once

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>

#include "bases/inspector/inspector-messages.h"
#include "bases/inspector/inspector.h"
#include "bases/windows/base-windows.h"
#include "desk/desk.h"
#include "kw-text/controls/controls.h"
#include "kw-text/device/headless/headless-display.h"
#include "kw-text/device/headless/headless-input.h"
#include "kw-text/kw-text.h"
#include "tests/bases/builder/base-builder.h"

// A base written once per run into a folder removed at exit.
class BenchFolder {
public:
    explicit BenchFolder(const MemoryBaseDir::Files &files)
    {
        char sz[] = "/tmp/orx-bench-inspector-XXXXXX";
        dir_ = ::mkdtemp(sz);
        WriteBaseFiles(dir_ + "/", files);
    }
    ~BenchFolder() { std::filesystem::remove_all(dir_); }
    BenchFolder(const BenchFolder &) = delete;
    BenchFolder &operator=(const BenchFolder &) = delete;
    std::string Path(const std::string &szName) const { return dir_ + "/" + szName; }

private:
    std::string dir_;
};

// The folder of a base of n messages, made by the builder on first use.
template <BuiltBase (*pfnBuild)(size_t)>
const BenchFolder &BenchBase(size_t cMessages)
{
    static std::map<size_t, std::unique_ptr<BenchFolder>> bases;
    auto &p = bases[cMessages];
    if (!p)
        p = std::make_unique<BenchFolder>(pfnBuild(cMessages).files);
    return *p;
}

// The heap in use in MB: what the inspector and its windows hold is the growth of it.
inline double HeapInUseMb()
{
    const struct mallinfo2 mi = ::mallinfo2();
    return double(mi.uordblks + mi.hblkhd) / (1024.0 * 1024.0);
}

inline std::string ResourceFile()
{
    char sz[PATH_MAX] = {};
    if (::readlink("/proc/self/exe", sz, sizeof sz - 1) <= 0)
        return {};
    return (std::filesystem::path(sz).parent_path().parent_path() / "app" / "orx.RES").string();
}

inline int cBoxes = 0;
inline BOOL CloseBoxes(QMSG *, uint16_t usCode)
{
    if (usCode == MSGF_MESSAGEBOX) {
        ++cBoxes;
        WinDismissDlg(WinQueryWindow(WinQueryFocus(), QW_PARENT), MBID_OK);
    }
    return FALSE;
}

inline MRESULT WorkAreaProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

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

// The inspector opened with its view, dump and index windows.
inline HWND OpenWithWindows(std::unique_ptr<Inspector> pspy)
{
    const HWND hwndDlg = InspectorOpen(std::move(pspy));
    for (const uint16_t id : {IDM_DUMP_VIEW, IDM_VIEW_DUMP, IDM_VIEW_INDEX})
        Desk::Command(hwndDlg, id);
    Desk::Show();
    return hwndDlg;
}

// Next with view, dump and index open, and the memory they took; at the last record
// the walk starts again at the first. The base is written before the heap is measured.
inline void BenchSteps(benchmark::State &state, const std::function<std::unique_ptr<Inspector>()> &make)
{
    std::unique_ptr<Inspector> pspy = make();
    Desk desk;
    const double mbBefore = HeapInUseMb();
    const HWND hwndDlg = OpenWithWindows(std::move(pspy));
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

// The index window opened on the base, its lines read and shown.
inline void BenchOpenIndex(benchmark::State &state, std::unique_ptr<Inspector> pspy)
{
    Desk desk;
    const HWND hwndDlg = InspectorOpen(std::move(pspy));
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
