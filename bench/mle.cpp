// The multi-line entry field on a 50 MB text of CR LF lines, on an 80 x 25 in-memory
// screen: loading it through the import buffer in 1 MB pieces and showing its end, one
// character typed in the middle with the repaint, a page down there, and a search for a
// string that is not in the text; typing at the end of a 10 MB line and Right arrow in
// a 100 MB line, each with its repaint. The text is read from the file ORX_BENCH_TEXT names,
// else made up here; the store's size against the text's is reported as a counter.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "bench/bench-screen.h"
#include "kw-text/controls/controls.h"
#include "kw-text/controls/mle.h"
#include "kw-text/device/input/keys.h"
#include "kw-text/kw-text.h"

namespace {

constexpr size_t kTextSize = 50u << 20;
constexpr size_t kPiece = 1u << 20;

// Lines of 40 to 90 characters of words, each ended by CR LF (unless a file is named).
std::string MakeText()
{
    if (std::getenv("ORX_BENCH_TEXT"))
        return {};
    std::mt19937 rng(7);
    std::string s;
    s.reserve(kTextSize + 100);
    while (s.size() < kTextSize) {
        const size_t cch = 40 + rng() % 51;
        for (size_t i = 0; i < cch; ++i)
            s += (rng() % 6 == 0) ? ' ' : static_cast<char>('a' + rng() % 26);
        s += "\r\n";
    }
    return s;
}

const std::string &Text()
{
    static const std::string s = MakeText();
    return s;
}

long ResidentBytes()
{
    long cPages = 0, cResident = 0;
    if (FILE *pf = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(pf, "%ld %ld", &cPages, &cResident) != 2)
            cResident = 0;
        std::fclose(pf);
    }
    return cResident * 4096;
}

MRESULT Key(HWND hwnd, uint16_t vk, uint16_t fs = 0)
{
    return WinSendMsg(hwnd, WM_CHAR, CharMsgMp1(static_cast<uint16_t>(KC_VIRTUALKEY | fs), 1, 0), CharMsgMp2(0, vk));
}

// A scrolling MLE loaded in 1 MB pieces the way a file is read: from the file that
// ORX_BENCH_TEXT names, else from the made-up text. *pcb gets the bytes loaded.
HWND Load(const Screen &screen, size_t *pcb = nullptr)
{
    HWND hwnd = WinCreateWindow(screen.hwndDesktop, "#MLEF", nullptr, WS_VISIBLE | MLS_VSCROLL | MLS_HSCROLL, 0, 0,
                                kSize.cx, kSize.cy, nullptr, HWND_TOP, 1, nullptr);
    std::string buf(kPiece, '\0');
    WinSendMsg(hwnd, MLM_SETIMPORTEXPORT, MPFROMP(buf.data()), MPFROMLONG(kPiece));
    WinSendMsg(hwnd, MLM_FORMAT, MLFIE_CFTEXT, 0);
    WinSendMsg(hwnd, MLM_DISABLEREFRESH, 0, 0);
    IPT ipt = 0;
    size_t cbTotal = 0;
    auto import = [&](size_t cb) {
        WinSendMsg(hwnd, MLM_IMPORT, MPFROMP(&ipt), MPFROMLONG(static_cast<uint32_t>(cb)));
        cbTotal += cb;
    };
    if (const char *pszFile = std::getenv("ORX_BENCH_TEXT")) {
        if (FILE *pf = std::fopen(pszFile, "rb")) {
            size_t cb;
            while ((cb = std::fread(buf.data(), 1, kPiece, pf)) > 0)
                import(cb);
            std::fclose(pf);
        }
    } else {
        const std::string &s = Text();
        for (size_t off = 0; off < s.size(); off += kPiece) {
            const size_t cb = std::min(kPiece, s.size() - off);
            buf.assign(s, off, cb);
            import(cb);
        }
    }
    WinSendMsg(hwnd, MLM_SETIMPORTEXPORT, 0, 0);
    WinSendMsg(hwnd, MLM_ENABLEREFRESH, 0, 0);
    if (pcb)
        *pcb = cbTotal;
    return hwnd;
}

void BM_LoadAndShowEnd(benchmark::State &state)
{
    Text();
    Screen screen;
    double dRatio = 0;
    size_t cb = 0;
    for (auto _ : state) {
        const long lBefore = ResidentBytes();
        HWND hwnd = Load(screen, &cb);
        Key(hwnd, VK_END, KC_CTRL);
        dRatio = std::max(dRatio, static_cast<double>(ResidentBytes() - lBefore) / static_cast<double>(cb));
        state.PauseTiming();
        WinDestroyWindow(hwnd);
        state.ResumeTiming();
    }
    state.counters["store_per_text_byte"] = dRatio;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * cb));
}
BENCHMARK(BM_LoadAndShowEnd)->Unit(benchmark::kMillisecond);

// The work on the loaded text: each benchmark's loop after one load.
template <typename Step>
void OnLoadedText(benchmark::State &state, Step step)
{
    Screen screen;
    HWND hwnd = Load(screen);
    WinSetFocus(hwnd);
    const auto cch = static_cast<IPT>(WinSendMsg(hwnd, MLM_QUERYTEXTLENGTH, 0, 0));
    WinSendMsg(hwnd, MLM_SETSEL, MPFROMLONG(cch / 2), MPFROMLONG(cch / 2));
    for (auto _ : state)
        step(hwnd);
    WinDestroyWindow(hwnd);
}

void BM_KeystrokeInTheMiddle(benchmark::State &state)
{
    OnLoadedText(state, [](HWND hwnd) { WinSendMsg(hwnd, WM_CHAR, CharMsgMp1(KC_CHAR, 1, 0), CharMsgMp2('x', 0)); });
}
BENCHMARK(BM_KeystrokeInTheMiddle)->Unit(benchmark::kMicrosecond);

void BM_PageDownInTheMiddle(benchmark::State &state)
{
    OnLoadedText(state, [](HWND hwnd) { Key(hwnd, VK_PAGEDOWN); });
}
BENCHMARK(BM_PageDownInTheMiddle)->Unit(benchmark::kMicrosecond);

void BM_SearchAbsentString(benchmark::State &state)
{
    OnLoadedText(state, [](HWND hwnd) {
        MLE_SEARCHDATA sd;
        sd.pchFind = "quixotic-zebra";
        sd.iptStart = 0;
        sd.iptStop = 0xFFFFFFFF;
        benchmark::DoNotOptimize(WinSendMsg(hwnd, MLM_SEARCH, 0, MPFROMP(&sd)));
    });
}
BENCHMARK(BM_SearchAbsentString)->Unit(benchmark::kMillisecond);

// One line of cch characters without a line end, the cursor at ipt (its end by default).
HWND LongLine(const Screen &screen, size_t cch)
{
    HWND hwnd = WinCreateWindow(screen.hwndDesktop, "#MLEF", nullptr, WS_VISIBLE | MLS_VSCROLL | MLS_HSCROLL, 0, 0,
                                kSize.cx, kSize.cy, nullptr, HWND_TOP, 1, nullptr);
    std::string buf(cch, 'w');
    for (size_t i = 7; i < cch; i += 8)
        buf[i] = ' ';
    WinSendMsg(hwnd, MLM_SETIMPORTEXPORT, MPFROMP(buf.data()), MPFROMLONG(static_cast<uint32_t>(cch)));
    WinSendMsg(hwnd, MLM_FORMAT, MLFIE_NOTRANS, 0);
    IPT ipt = 0;
    WinSendMsg(hwnd, MLM_IMPORT, MPFROMP(&ipt), MPFROMLONG(static_cast<uint32_t>(cch)));
    WinSendMsg(hwnd, MLM_SETIMPORTEXPORT, 0, 0);
    WinSetFocus(hwnd);
    return hwnd;
}

// Typing at the end of a 10 MB line, with the repaint that follows each key.
void BM_TypeAtTheEndOfALongLine(benchmark::State &state)
{
    Screen screen;
    HWND hwnd = LongLine(screen, 10u << 20);
    Key(hwnd, VK_END, KC_CTRL);
    WinUpdateScreen(screen.hwndDesktop, TRUE);
    for (auto _ : state) {
        WinSendMsg(hwnd, WM_CHAR, CharMsgMp1(KC_CHAR, 1, 0), CharMsgMp2('x', 0));
        WinUpdateScreen(screen.hwndDesktop, TRUE);
    }
    WinDestroyWindow(hwnd);
}
BENCHMARK(BM_TypeAtTheEndOfALongLine)->Unit(benchmark::kMicrosecond);

// Right arrow in the middle of a 100 MB line, with the repaint.
void BM_RightInALongLine(benchmark::State &state)
{
    Screen screen;
    HWND hwnd = LongLine(screen, 100u << 20);
    WinSendMsg(hwnd, MLM_SETSEL, MPFROMLONG(50u << 20), MPFROMLONG(50u << 20));
    WinUpdateScreen(screen.hwndDesktop, TRUE);
    for (auto _ : state) {
        Key(hwnd, VK_RIGHT);
        WinUpdateScreen(screen.hwndDesktop, TRUE);
    }
    WinDestroyWindow(hwnd);
}
BENCHMARK(BM_RightInALongLine)->Unit(benchmark::kMicrosecond);

}  // namespace
