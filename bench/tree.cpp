// The tree control with a million items of 60 characters on an 80 x 25 in-memory
// screen: filling it by appending (with refresh on, and held off), the bytes each item
// costs beyond its text, going to item N and showing it, and a page down with its
// repaint.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <string>
#include <vector>

#include "bench/bench-screen.h"
#include "kw-text/controls/tree.h"
#include "kw-text/device/input/keys.h"
#include "kw-text/kw-text.h"

namespace {

constexpr int32_t kItems = 1'000'000;
constexpr size_t kTextLength = 60;
constexpr int32_t kPerGroup = 100;  // a level-0 item heads each hundred

// The texts, each 60 characters and its terminating zero, end to end.
const std::vector<char> &Texts()
{
    static const std::vector<char> texts = [] {
        std::vector<char> v(static_cast<size_t>(kItems) * (kTextLength + 1));
        for (int32_t i = 0; i < kItems; ++i) {
            char *psz = v.data() + static_cast<size_t>(i) * (kTextLength + 1);
            std::string s = std::to_string(i) + " From Someone To Someone Else: the subject of the message";
            s.resize(kTextLength, '.');
            s.copy(psz, kTextLength);
            psz[kTextLength] = '\0';
        }
        return v;
    }();
    return texts;
}

// The heap's bytes in use, the large blocks it maps on their own included.
size_t HeapInUse()
{
    const struct mallinfo2 mi = mallinfo2();
    return mi.uordblks + mi.hblkhd;
}

void Idle()
{
    QMSG qmsg;
    while (WinPeekMsg(&qmsg, nullptr, 0, 0, PM_REMOVE))
        WinDispatchMsg(&qmsg);
}

HWND MakeTree(const Screen &screen)
{
    return WinCreateWindow(screen.hwndDesktop, "#TREE", nullptr,
                           WS_VISIBLE | TS_BORDER | TS_VSCROLL | TS_HSCROLL | TS_BUTTONS, 0, 0, kSize.cx, kSize.cy,
                           screen.hwndDesktop, HWND_TOP, 1, nullptr);
}

void Fill(HWND hwnd)
{
    const char *pch = Texts().data();
    TREEITEM ti;
    for (int32_t i = 0; i < kItems; ++i) {
        ti.pszText = pch + static_cast<size_t>(i) * (kTextLength + 1);
        WinSendMsg(hwnd, TM_INSERTITEM, MPFROMITEM(-1, i % kPerGroup ? 1 : 0), MPFROMP(&ti));
    }
}

void Key(HWND hwnd, uint16_t vk, uint16_t fs = 0)
{
    WinSendMsg(hwnd, WM_CHAR, CharMsgMp1(static_cast<uint16_t>(KC_VIRTUALKEY | fs), 1, 0), CharMsgMp2(0, vk));
}

// Appending a million items; the counter gives the heap bytes each item holds beyond
// its 60 characters.
void AppendFill(benchmark::State &state, bool fHoldRefresh)
{
    Texts();
    Screen screen;
    HWND hwnd = MakeTree(screen);
    double cbPerItem = 0;
    for (auto _ : state) {
        state.PauseTiming();
        WinSendMsg(hwnd, TM_DELETEALL, 0, 0);
        malloc_trim(0);
        const size_t cbBefore = HeapInUse();
        state.ResumeTiming();
        if (fHoldRefresh)
            WinSendMsg(hwnd, TM_DISABLEREFRESH, 0, 0);
        Fill(hwnd);
        if (fHoldRefresh)
            WinSendMsg(hwnd, TM_ENABLEREFRESH, 0, 0);
        Idle();
        state.PauseTiming();
        cbPerItem = (static_cast<double>(HeapInUse()) - static_cast<double>(cbBefore)) / kItems -
                    static_cast<double>(kTextLength);
        state.ResumeTiming();
    }
    state.counters["bytes/item beyond text"] = cbPerItem;
}

void BM_TreeAppendFill(benchmark::State &state) { AppendFill(state, false); }
BENCHMARK(BM_TreeAppendFill)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TreeAppendFillRefreshHeld(benchmark::State &state) { AppendFill(state, true); }
BENCHMARK(BM_TreeAppendFillRefreshHeld)->Unit(benchmark::kMillisecond)->Iterations(3);

// Going to item N (spread over the whole tree) and showing it selected, painted and
// composed onto the screen.
void BM_TreeGoToItem(benchmark::State &state)
{
    Texts();
    Screen screen;
    HWND hwnd = MakeTree(screen);
    Fill(hwnd);
    Idle();
    WinSetFocus(hwnd);
    int32_t i = 0;
    for (auto _ : state) {
        i = static_cast<int32_t>((int64_t{i} + 7'919 * 61) % kItems);
        WinSendMsg(hwnd, TM_SELECTITEM, MPFROMITEM(i, TRUE), 0);
        WinSendMsg(hwnd, TM_SHOWITEM, MPFROMITEM(i), 0);
        Idle();
    }
    benchmark::DoNotOptimize(WinSendMsg(hwnd, TM_QUERYTOPINDEX, 0, 0));
}
BENCHMARK(BM_TreeGoToItem)->Unit(benchmark::kMicrosecond);

// A page down with its repaint and composition, from the top to the end and again.
void BM_TreePageDown(benchmark::State &state)
{
    Texts();
    Screen screen;
    HWND hwnd = MakeTree(screen);
    Fill(hwnd);
    Idle();
    WinSetFocus(hwnd);
    for (auto _ : state) {
        Key(hwnd, VK_PAGEDOWN);
        Idle();
        if (WinSendMsg(hwnd, TM_QUERYTOPINDEX, 0, 0) >= kItems - kSize.cy) {
            state.PauseTiming();
            Key(hwnd, VK_PAGEUP, KC_CTRL);
            Idle();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_TreePageDown)->Unit(benchmark::kMicrosecond);

// A page down through a tree whose groups are all collapsed: the shown rows lie a
// hundred items apart.
void BM_TreePageDownCollapsed(benchmark::State &state)
{
    Texts();
    Screen screen;
    HWND hwnd = MakeTree(screen);
    Fill(hwnd);
    WinSetFocus(hwnd);
    Key(hwnd, VK_PADMINUS, KC_CTRL);
    Idle();
    for (auto _ : state) {
        Key(hwnd, VK_PAGEDOWN);
        Idle();
        if (WinSendMsg(hwnd, TM_QUERYTOPINDEX, 0, 0) >= kItems - kPerGroup * kSize.cy) {
            state.PauseTiming();
            Key(hwnd, VK_PAGEUP, KC_CTRL);
            Idle();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_TreePageDownCollapsed)->Unit(benchmark::kMicrosecond);

}  // namespace
