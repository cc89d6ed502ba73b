// The hex dump control over a binary file on an 80 x 25 in-memory screen: opening a
// sparse file of 4 MB and of 4 GB and jumping to its end (the time should not depend on
// the size), the reads one page down costs in a 100 MB file, and the bytes held while
// the bar's thumb runs through a whole 1 GB file.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "bench/bench-screen.h"
#include "desk/dump-blocks.h"
#include "kw-text/controls/hexdump.h"
#include "kw-text/device/input/keys.h"
#include "kw-text/kw-text.h"
#include "tools/binary-file.h"

namespace {

struct Served {
    DiskFile *pfile = nullptr;
    int64_t cbHeld = 0;
    int64_t cbMaxHeld = 0;
};
Served served;

MRESULT OwnerProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    if (msg == WM_CONTROL) {
        auto *phdb = PVOIDFROMMP<HDB>(mp2);
        if (SHORT2FROMMP(mp1) == HDN_QUERYDATA) {
            if (!ServeBinaryBlock(*served.pfile, *phdb))
                return 0;
            served.cbHeld += phdb->cbData;
            served.cbMaxHeld = std::max(served.cbMaxHeld, served.cbHeld);
            return 1;
        }
        if (SHORT2FROMMP(mp1) == HDN_FREEDATA && phdb) {
            served.cbHeld -= phdb->cbData;
            FreeDumpBlock(*phdb);
            return 1;
        }
        return 0;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

void Idle()
{
    QMSG qmsg;
    while (WinPeekMsg(&qmsg, nullptr, 0, 0, PM_REMOVE))
        WinDispatchMsg(&qmsg);
}

// A hex dump filling the screen, owned by the desktop whose procedure serves its blocks.
HWND MakeDump(const Screen &screen, uint32_t flStyle)
{
    return WinCreateWindow(screen.hwndDesktop, "#HEXD", nullptr, WS_VISIBLE | HDS_VSCROLL | flStyle, 0, 0, kSize.cx,
                           kSize.cy, screen.hwndDesktop, HWND_TOP, 1, nullptr);
}

// A sparse file of the given size, removed when the benchmark ends.
class SparseFile {
public:
    explicit SparseFile(int64_t cb)
    {
        char sz[] = "/tmp/orx-bench-hexd-XXXXXX";
        const int fd = mkstemp(sz);
        path_ = sz;
        if (fd >= 0) {
            (void)ftruncate(fd, static_cast<off_t>(cb));
            close(fd);
        }
    }
    ~SparseFile() { unlink(path_.c_str()); }
    SparseFile(const SparseFile &) = delete;
    SparseFile &operator=(const SparseFile &) = delete;
    const std::string &Path() const { return path_; }

private:
    std::string path_;
};

void Key(HWND hwnd, uint16_t vk) { WinSendMsg(hwnd, WM_CHAR, CharMsgMp1(KC_VIRTUALKEY, 1, 0), CharMsgMp2(0, vk)); }

void BM_OpenAndJumpToEnd(benchmark::State &state)
{
    SparseFile sparse(state.range(0) << 20);
    Screen screen(OwnerProc);
    for (auto _ : state) {
        std::string sError;
        auto file = OpenBinaryFile(sparse.Path(), sError);
        served.pfile = file.get();
        HWND hwnd = MakeDump(screen, 0);
        Idle();
        Key(hwnd, VK_END);
        Idle();
        benchmark::DoNotOptimize(WinSendMsg(hwnd, HDM_QUERYCURSOR, 0, 0));
        WinDestroyWindow(hwnd);
    }
}
BENCHMARK(BM_OpenAndJumpToEnd)->Arg(4)->Arg(4096)->Unit(benchmark::kMillisecond);

void BM_PageDown100MB(benchmark::State &state)
{
    SparseFile sparse(int64_t{100} << 20);
    Screen screen(OwnerProc);
    std::string sError;
    auto file = OpenBinaryFile(sparse.Path(), sError);
    served.pfile = file.get();
    HWND hwnd = MakeDump(screen, HDS_BROWSE);
    Idle();
    const uint64_t cReadsBefore = file->Reads();
    int64_t cPages = 0;
    for (auto _ : state) {
        Key(hwnd, VK_PAGEDOWN);
        Idle();
        ++cPages;
    }
    state.counters["reads_per_page"] = static_cast<double>(file->Reads() - cReadsBefore) / static_cast<double>(cPages);
    WinDestroyWindow(hwnd);
}
BENCHMARK(BM_PageDown100MB);

void BM_ThumbThrough1GB(benchmark::State &state)
{
    SparseFile sparse(int64_t{1} << 30);
    Screen screen(OwnerProc);
    std::string sError;
    auto file = OpenBinaryFile(sparse.Path(), sError);
    served.pfile = file.get();
    HWND hwnd = MakeDump(screen, HDS_VTRACK);
    Idle();
    served.cbMaxHeld = served.cbHeld;
    for (auto _ : state) {
        for (uint16_t pos = 0; pos < 0x7FFF; pos = static_cast<uint16_t>(pos + 64)) {
            WinSendMsg(hwnd, WM_VSCROLL, MPFROM2SHORT(kHexDumpVertId, 0), MPFROM2SHORT(pos, SB_SLIDERTRACK));
            Idle();
        }
    }
    state.counters["max_bytes_held"] = static_cast<double>(served.cbMaxHeld);
    WinDestroyWindow(hwnd);
}
BENCHMARK(BM_ThumbThrough1GB)->Unit(benchmark::kMillisecond);

}  // namespace
