// The hex dump control over a binary file on an in-memory screen: opening a sparse file
// of 4 MB and of 4 GB and jumping to its end (the time should not depend on the size),
// the reads one page down costs in a 100 MB file, the bytes held while the bar's thumb
// runs through a whole 1 GB file, going to offsets all over a 4 GB file, and a page
// down on a 560 x 160 screen, painted and composed.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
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
HWND MakeDump(const Screen &screen, uint32_t flStyle, ScreenSize size = kSize)
{
    return WinCreateWindow(screen.hwndDesktop, "#HEXD", nullptr, WS_VISIBLE | HDS_VSCROLL | flStyle, 0, 0, size.cx,
                           size.cy, screen.hwndDesktop, HWND_TOP, 1, nullptr);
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

// A sparse file of cb bytes shown in a dump that fills a screen of the given size, its
// blocks served from the file; the first page is painted.
class ServedDump {
public:
    ServedDump(int64_t cb, uint32_t flStyle, ScreenSize size = kSize)
        : sparse_(cb), screen_(OwnerProc, size), file_(OpenBinaryFile(sparse_.Path(), sError_))
    {
        served.pfile = file_.get();
        hwnd = MakeDump(screen_, flStyle, size);
        Idle();
    }
    ~ServedDump() { WinDestroyWindow(hwnd); }
    ServedDump(const ServedDump &) = delete;
    ServedDump &operator=(const ServedDump &) = delete;
    const DiskFile &File() const { return *file_; }

    HWND hwnd = nullptr;

private:
    SparseFile sparse_;
    Screen screen_;
    std::string sError_;
    std::unique_ptr<DiskFile> file_;
};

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
    ServedDump dump(int64_t{100} << 20, HDS_BROWSE);
    const uint64_t cReadsBefore = dump.File().Reads();
    int64_t cPages = 0;
    for (auto _ : state) {
        Key(dump.hwnd, VK_PAGEDOWN);
        Idle();
        ++cPages;
    }
    state.counters["reads_per_page"] =
        static_cast<double>(dump.File().Reads() - cReadsBefore) / static_cast<double>(cPages);
}
BENCHMARK(BM_PageDown100MB);

void BM_ThumbThrough1GB(benchmark::State &state)
{
    ServedDump dump(int64_t{1} << 30, HDS_VTRACK);
    served.cbMaxHeld = served.cbHeld;
    for (auto _ : state) {
        for (uint16_t pos = 0; pos < 0x7FFF; pos = static_cast<uint16_t>(pos + 64)) {
            WinSendMsg(dump.hwnd, WM_VSCROLL, MPFROM2SHORT(kHexDumpVertId, 0), MPFROM2SHORT(pos, SB_SLIDERTRACK));
            Idle();
        }
    }
    state.counters["max_bytes_held"] = static_cast<double>(served.cbMaxHeld);
}
BENCHMARK(BM_ThumbThrough1GB)->Unit(benchmark::kMillisecond);

// Go to an offset as the binary window's dialog does it: the cursor set, its line
// brought into view, the page painted; offsets spread over a 4 GB file.
void BM_GoToOffset4GB(benchmark::State &state)
{
    ServedDump dump(int64_t{4} << 30, HDS_BROWSE | HDS_ALWAYSSEL | HDS_VTRACK);
    uint64_t ulOff = 0x9E3779B97F4A7C15u;
    for (auto _ : state) {
        ulOff = ulOff * 6364136223846793005u + 1442695040888963407u;
        const auto lOff = static_cast<int64_t>((ulOff >> 16) % (uint64_t{4} << 30));
        WinSendMsg(dump.hwnd, HDM_SETCURSOR, static_cast<MPARAM>(lOff), 0);
        Idle();
        benchmark::DoNotOptimize(WinSendMsg(dump.hwnd, HDM_QUERYCURSOR, 0, 0));
    }
}
BENCHMARK(BM_GoToOffset4GB)->Unit(benchmark::kMicrosecond);

// A page down at 560 x 160, the dump filling the screen: the blocks asked for, the rows
// painted and composed onto the screen.
void BM_PageDown560x160(benchmark::State &state)
{
    ServedDump dump(int64_t{1} << 30, HDS_BROWSE | static_cast<uint32_t>(state.range(0)), ScreenSize{560, 160});
    for (auto _ : state) {
        Key(dump.hwnd, VK_PAGEDOWN);
        Idle();
    }
}
// With the hex column (32 bytes a line, one block a page) and without it (256
// characters a line: a page of three blocks).
BENCHMARK(BM_PageDown560x160)->Arg(0)->Arg(HDS_NOHEX)->Unit(benchmark::kMicrosecond);

}  // namespace