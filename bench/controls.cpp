// The list box and the entry field at work on an 80 x 25 in-memory screen: a list box
// of 30,000 items filled at the end and in sorted order, a page down and a first-letter
// search in it, and one character typed into a full 255-character entry field with the
// repaint that follows.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "bench/bench-screen.h"
#include "kw-text/controls/controls.h"
#include "kw-text/controls/entryfield.h"
#include "kw-text/controls/listbox.h"
#include "kw-text/device/headless/headless-display.h"
#include "kw-text/kw-text.h"

namespace {

constexpr int kItems = 30000;

HWND MakeList(const Screen &screen)
{
    return WinCreateWindow(screen.hwndDesktop, "#LBOX", "Items", WS_VISIBLE, 2, 2, 40, 20, screen.hwndDesktop, HWND_TOP,
                           1, nullptr);
}

void Insert(HWND hwnd, const std::string &s, int16_t i)
{
    WinSendMsg(hwnd, LM_INSERTITEM, MPFROMITEM(i), MPFROMP(s.c_str()));
}

std::vector<std::string> RandomNames()
{
    std::mt19937 gen(15);
    std::uniform_int_distribution<int> letter('a', 'z'), length(4, 14);
    std::vector<std::string> names(kItems);
    for (std::string &s : names) {
        s.resize(static_cast<size_t>(length(gen)));
        for (char &ch : s)
            ch = static_cast<char>(letter(gen));
        s[0] = static_cast<char>(s[0] - 'a' + 'A');
    }
    return names;
}

// Inserts every name into a new list box at the given place (the end, or sorted).
void BM_ListInsert(benchmark::State &state, int16_t sPosition)
{
    Screen screen;
    const std::vector<std::string> names = RandomNames();
    for (auto _ : state) {
        state.PauseTiming();
        HWND hwnd = MakeList(screen);
        state.ResumeTiming();
        for (const std::string &s : names)
            Insert(hwnd, s, sPosition);
        state.PauseTiming();
        WinDestroyWindow(hwnd);
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(BM_ListInsert, AtEnd, int16_t(LIT_END))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ListInsert, Sorted, int16_t(LIT_SORTASCENDING))->Unit(benchmark::kMillisecond);

MRESULT Key(HWND hwnd, uint16_t vk, uint16_t fs, uint16_t ch = 0)
{
    return WinSendMsg(hwnd, WM_CHAR, CharMsgMp1(static_cast<uint16_t>(fs), 1, 0), CharMsgMp2(ch, vk));
}

void BM_ListPageDown(benchmark::State &state)
{
    Screen screen;
    HWND hwnd = MakeList(screen);
    for (const std::string &s : RandomNames())
        Insert(hwnd, s, LIT_SORTASCENDING);
    WinSetFocus(hwnd);
    for (auto _ : state) {
        if (WinSendMsg(hwnd, LM_QUERYTOPINDEX, 0, 0) >= kItems - 40) {
            state.PauseTiming();
            Key(hwnd, VK_PAGEUP, KC_VIRTUALKEY | KC_CTRL);
            state.ResumeTiming();
        }
        Key(hwnd, VK_PAGEDOWN, KC_VIRTUALKEY);
    }
}
BENCHMARK(BM_ListPageDown)->Unit(benchmark::kMicrosecond);

// The letter's only item is the last: the search runs through the whole list.
void BM_ListFirstLetter(benchmark::State &state)
{
    Screen screen;
    HWND hwnd = MakeList(screen);
    for (int i = 0; i < kItems - 1; ++i)
        Insert(hwnd, "item " + std::to_string(i), LIT_END);
    Insert(hwnd, "zulu", LIT_END);
    WinSetFocus(hwnd);
    for (auto _ : state) {
        state.PauseTiming();
        WinSendMsg(hwnd, LM_SETTOPINDEX, 0, 0);
        state.ResumeTiming();
        Key(hwnd, 0, KC_CHAR, 'z');
    }
    if (WinSendMsg(hwnd, LM_QUERYSELECTION, MPFROMITEM(LIT_FIRST), 0) != kItems - 1)
        state.SkipWithError("the search did not find the last item");
}
BENCHMARK(BM_ListFirstLetter)->Unit(benchmark::kMicrosecond);

// A 255-character field, one short of full: a character typed in the middle, which
// shifts the tail and repaints; Backspace (not timed) takes it out again.
void BM_EntryTypeChar(benchmark::State &state)
{
    Screen screen;
    ENTRYFDATA cdata;
    cdata.cchEditLimit = 255;
    HWND hwnd =
        WinCreateWindow(screen.hwndDesktop, "#EFLD", std::string(254, 'x').c_str(),
                        WS_VISIBLE | ES_AUTOSCROLL | ES_BORDER, 2, 2, 70, 3, screen.hwndDesktop, HWND_TOP, 1, &cdata);
    WinSetFocus(hwnd);
    for (int i = 0; i < 100; ++i)
        Key(hwnd, VK_RIGHT, KC_VIRTUALKEY);
    for (auto _ : state) {
        Key(hwnd, 0, KC_CHAR, 'y');
        state.PauseTiming();
        Key(hwnd, VK_BACKSPACE, KC_VIRTUALKEY);
        state.ResumeTiming();
    }
    if (WinQueryWindowTextLength(hwnd) != 254)
        state.SkipWithError("the text did not come back to its length");
}
BENCHMARK(BM_EntryTypeChar)->Unit(benchmark::kMicrosecond);

}  // namespace
