// The file open dialog listing a directory of 20,000 files: the directory read into
// the two lists' contents alone, and the whole refill of an open dialog on an 80 x 25
// in-memory screen (Ok with a wildcard: read, sort, fill both list boxes, paint).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "kw-text/controls/controls.h"
#include "kw-text/core/dialogs/dialogs.h"
#include "kw-text/device/headless/headless-display.h"
#include "kw-text/dialogs/filedlg.h"
#include "kw-text/kw-text.h"
#include "kw-text/support/path.h"

namespace {

constexpr ScreenSize kSize{80, 25};
constexpr int kFiles = 20000;

// A scratch directory of kFiles empty files, made once for the whole run.
const std::string &BigDirectory()
{
    // The lambda runs on the first call alone, and later calls return the stored path. Both
    // benchmarks call this ahead of their loops, so making the files is never timed.
    static const std::string szDir = [] {
        std::string szTemplate = (std::filesystem::temp_directory_path() / "orx-bench-filedlg-XXXXXX").string();
        // mkdtemp writes the real name over the X's in place, so szTemplate holds the folder's
        // path from here on.
        if (!mkdtemp(szTemplate.data()))
            return std::string();
        for (int i = 0; i < kFiles; ++i) {
            const std::string szPath = szTemplate + "/msg" + std::to_string(i) + ".txt";
            const int fd = open(szPath.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
            // A file that cannot be created is skipped without a message here; the count checks in
            // both benchmarks then report it.
            if (fd >= 0)
                close(fd);
        }
        std::atexit([] { std::filesystem::remove_all(BigDirectory()); });
        return szTemplate + "/";
    }();
    return szDir;
}

// The resource file the build puts beside the program, from the benchmark's build folder.
std::string ResourceFile()
{
    std::string szExe;
    if (!QueryProgramPath(szExe))
        return {};
    // The first parent_path drops the program's name, the second its folder: build/bench/prog
    // gives build/app/orx.RES.
    return (std::filesystem::path(szExe).parent_path().parent_path() / "app" / "orx.RES").string();
}

MRESULT BenchDesktopProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// Dispatches messages until none is waiting, then returns instead of blocking for the next one.
void Idle()
{
    QMSG qmsg;
    while (WinPeekMsg(&qmsg, nullptr, 0, 0, PM_REMOVE))
        WinDispatchMsg(&qmsg);
}

void BM_CollectLists(benchmark::State &state)
{
    FILEDLGSTATE fds;
    fds.szDirectory = BigDirectory();
    fds.szFileSpec = "*.*";
    // Queried once outside the loop, so that the timing covers only the collecting.
    const std::vector<MOUNTENTRY> aMounts = QueryMounts();
    for (auto _ : state) {
        const FILEDLGLISTS lists = CollectFileDlgLists(fds, aMounts);
        if (lists.aFiles.size() != size_t(kFiles))
            state.SkipWithError("not every file was listed");
        benchmark::DoNotOptimize(lists);
    }
}
BENCHMARK(BM_CollectLists)->Unit(benchmark::kMillisecond);

void BM_DialogRefill(benchmark::State &state)
{
    // Declared ahead of everything that draws on it; the device is detached at the end, before
    // this object goes out of scope.
    HeadlessDisplay display{kSize};
    VioSetDevice(&display);
    VioOpen();
    WinCreateMsgQueue(nullptr, 32);
    WinProvideFrameClasses();
    WinProvideMenuClass();
    WinProvideControlClasses();
    WinInitialize(0x08);
    WinRegisterClass("BenchDesk", BenchDesktopProc, 0, 0);
    const HWND hwndDesktop = WinCreateWindow(nullptr, "BenchDesk", nullptr, WS_VISIBLE, 0, 0, kSize.cx, kSize.cy,
                                             nullptr, HWND_TOP, 0, nullptr);
    // The state outlives a single dialog, so it is put back to its defaults before the directory
    // is set and the dialog loaded.
    FileDlgState() = FILEDLGSTATE{};
    FileDlgState().szDirectory = BigDirectory();
    FILEDLGINFO fdi;
    const std::string szResFile = ResourceFile();
    const HWND hwndDlg = WinLoadDlg(hwndDesktop, hwndDesktop, FileDlgProc, szResFile.c_str(), IDD_FILEDLG, &fdi);
    if (!hwndDlg) {
        state.SkipWithError(("the dialog did not load from " + szResFile).c_str());
    } else {
        WinShowWindow(hwndDlg, TRUE);
        // The dialog's first messages are handled here, outside the timed loop.
        Idle();
        for (auto _ : state) {
            WinSetDlgItemText(hwndDlg, DID_FILEDLG_NAME, "*.*");
            // Sent, not posted: the command has been handled when this returns, and Idle then
            // deals with what it left in the queue, still within the timed iteration.
            WinSendMsg(hwndDlg, WM_COMMAND, MPFROMSHORT(DID_OK), MPFROM2SHORT(CMDSRC_PUSHBUTTON, FALSE));
            Idle();
        }
        if (WinSendDlgItemMsg(hwndDlg, DID_FILEDLG_FILES, LM_QUERYITEMCOUNT, 0, 0) != kFiles)
            state.SkipWithError("not every file was listed");
    }
    // Reached after a failed load too. The dialog is the desktop's child and is destroyed with it.
    WinDestroyWindow(hwndDesktop);
    WinDestroyMsgQueue();
    WinTerminate(0x08);
    VioClose();
    VioSetDevice(nullptr);
}
BENCHMARK(BM_DialogRefill)->Unit(benchmark::kMillisecond);

}  // namespace
