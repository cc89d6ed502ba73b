// The shell's screen mirror taking a long output: lines of text as cat pours them out
// (each line scrolls the screen), lines wider than the screen, and lines coloured with
// SGR (short runs of text, which libvterm takes). Bytes per second is the figure that
// matters, next to the terminal's own speed on the same output.
#include <benchmark/benchmark.h>

#include <string>

#include "kw-text/device/shell/vterm-mirror.h"

namespace {

// About 1 MB of text lines of mixed length, with the line ends a terminal receives;
// cWide more words a line make most of them wrap on 80 columns.
std::string TextLines(bool fColoured, unsigned cWide = 0)
{
    static const char *const kWords[] = {"message", "base", "area", "echo", "netmail", "origin", "kludge", "path"};
    std::string sz;
    for (unsigned i = 0; sz.size() < 1024 * 1024; ++i) {
        if (fColoured)
            sz += "\x1b[3" + std::to_string(i % 8) + "m";
        for (unsigned j = 0; j < 3 + i % 10 + cWide; ++j) {
            sz += kWords[(i + j) % 8];
            sz += ' ';
        }
        sz += "\r\n";
    }
    return sz;
}

void Feed(benchmark::State &state, bool fColoured, unsigned cWide = 0)
{
    const std::string sz = TextLines(fColoured, cWide);
    VtermMirror mirror(80, 25);
    for (auto _ : state) {
        for (size_t i = 0; i < sz.size(); i += 65536)
            mirror.Feed(std::string_view(sz).substr(i, 65536));
        benchmark::DoNotOptimize(mirror.Width());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(sz.size()));
}

void BM_MirrorPlainText(benchmark::State &state) { Feed(state, false); }
void BM_MirrorWideLines(benchmark::State &state) { Feed(state, false, 15); }
void BM_MirrorColouredText(benchmark::State &state) { Feed(state, true); }

BENCHMARK(BM_MirrorPlainText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MirrorWideLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MirrorColouredText)->Unit(benchmark::kMillisecond);

}  // namespace
