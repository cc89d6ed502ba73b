// The text window on a 50 MB file of CR LF lines, on an 80 x 25 in-memory screen:
// opening it and showing its end (Ctrl+End and the repaint), as a user does first.
// The file is made once at /tmp/orx-bench-50mb.txt, so that other programs can be
// timed on the same bytes.
#include <benchmark/benchmark.h>

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "desk/desk.h"
#include "kw-text/controls/controls.h"
#include "kw-text/device/headless/headless-display.h"
#include "kw-text/device/input/keys.h"
#include "kw-text/kw-text.h"
#include "kw-text/support/path.h"
#include "tools/text-window.h"

namespace {

constexpr ScreenSize kSize{80, 25};
constexpr const char *kBigFile = "/tmp/orx-bench-50mb.txt";
constexpr size_t kBigSize = 50u << 20;

// Lines of 20 to 99 characters, each ending in CR LF, up to the size.
void MakeBigFile()
{
    struct stat st {};
    if (stat(kBigFile, &st) == 0 && size_t(st.st_size) >= kBigSize)
        return;
    std::ofstream out(kBigFile, std::ios::binary);
    size_t cb = 0;
    for (unsigned i = 0; cb < kBigSize; ++i) {
        std::string sz = "Line " + std::to_string(i) + ": ";
        sz.append(20 + (i * 37) % 80, static_cast<char>('a' + i % 26));
        sz += "\r\n";
        out << sz;
        cb += sz.size();
    }
}

MRESULT BenchDesktopProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// The window system on a headless screen, a plain desktop that is the work area, and
// the resource file the build puts beside the program.
class Screen {
public:
    Screen()
    {
        VioSetDevice(&display_);
        VioOpen();
        WinCreateMsgQueue(nullptr, 32);
        WinProvideFrameClasses();
        WinProvideMenuClass();
        WinProvideControlClasses();
        WinInitialize(0x08);
        WinRegisterClass("BenchDesk", BenchDesktopProc, 0, 0);
        DeskSetWorkArea(WinCreateWindow(nullptr, "BenchDesk", nullptr, WS_VISIBLE, 0, 0, kSize.cx, kSize.cy, nullptr,
                                        HWND_TOP, 0, nullptr));
        RegisterTextWindow();
        std::string szProgram, szDir;
        QueryProgramPath(szProgram);
        SplitPath(szProgram.c_str(), nullptr, &szDir, nullptr, nullptr);
        DeskSetResFile(szDir + "../app/orx.RES");
    }
    ~Screen()
    {
        WinDestroyWindow(DeskWorkArea());
        WinDestroyMsgQueue();
        WinTerminate(0x08);
        VioClose();
        VioSetDevice(nullptr);
    }
    Screen(const Screen &) = delete;
    Screen &operator=(const Screen &) = delete;

private:
    HeadlessDisplay display_{kSize};
};

void LoadAndShowEnd(benchmark::State &state)
{
    MakeBigFile();
    Screen screen;
    for (auto _ : state) {
        if (!TextOpen(kBigFile)) {
            state.SkipWithError("the file did not open");
            break;
        }
        const HWND hwnd = DeskActiveDoc() ? DeskActiveDoc() : WinQueryFocus();
        WinSendMsg(hwnd, WM_CHAR, MPFROMSHORT(KC_VIRTUALKEY | KC_CTRL), MPFROM2SHORT(0, VK_END));
        WinUpdateScreen(DeskWorkArea(), TRUE);
        state.PauseTiming();
        WinDestroyWindow(WinQueryWindow(hwnd, QW_PARENT));
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBigSize));
}
BENCHMARK(LoadAndShowEnd)->Unit(benchmark::kMillisecond);

}  // namespace
