// Help benchmarks: opening a topic of 64 KB (reading its compressed body, decoding it
// and laying it out), drawing it in a help control, and the topic list's filter over
// 2,000 topics, one key at a time.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench-screen.h"
#include "kw-text/controls/help-file.h"
#include "kw-text/controls/help-layout.h"
#include "kw-text/controls/tree.h"
#include "kw-text/dialogs/help-internal.h"
#include "res/hc/hc-compile.h"

namespace {

// A help source whose one topic's body comes near 64 KB: paragraphs of prose drawn
// from a word list in a scrambled order (so it compresses as text does, not as a
// repeat), with links and colour runs.
std::string BigTopicSource()
{
    static const char *const apszWords[] = {
        "frame",   "header", "chain",    "pointer", "Squish", "JAM",  "Hudson", "base",   "index",
        "message", "text",   "tosser",   "packer",  "marked", "rule", "offset", "length", "zero",
        "board",   "reply",  "subfield", "date",    "the",    "a",    "of",     "and",    "is",
        "when",    "not",    "to",       "from",    "in",     "with", "which",  "each",   "every"};
    constexpr size_t cWords = sizeof apszWords / sizeof apszWords[0];
    std::string sz = "@title Bench\n@topic contents : Contents\n";
    uint32_t u = 12345;
    for (int i = 0; sz.size() < 62000; ++i) {
        u = u * 1103515245u + 12345u;
        const size_t iWord = (u >> 16) % cWords;
        if (i % 97 == 96)
            sz += "\n\n";
        else if (i % 31 == 30)
            sz += std::string(" [") + apszWords[iWord] + "](contents)";
        else if (i % 17 == 16)
            sz += std::string(" {1 ") + apszWords[iWord] + "}";
        else
            sz += std::string(" ") + apszWords[iWord];
    }
    return sz + "\n";
}

struct BigFile {
    std::vector<uint8_t> ab;
    std::unique_ptr<HelpFile> pfile;
    BigFile()
    {
        ab = HcCompile({{"bench.hsrc", BigTopicSource()}}).abFile;
        HelpError err = HelpError::None;
        pfile = HelpFile::FromFile(std::make_unique<MemoryFile>("bench.hlp", ab), err);
    }
};

void BM_HelpOpenBigTopic(benchmark::State &state)
{
    BigFile big;
    if (!big.pfile) {
        state.SkipWithError("the bench file did not compile");
        return;
    }
    HelpTopicRecord rec;
    big.pfile->ReadTopicRecord(0, rec);
    for (auto _ : state) {
        std::vector<uint8_t> abBody;
        big.pfile->ReadTopic(0, abBody);
        const HelpLayout lay = HelpLayOut(abBody, 78);
        benchmark::DoNotOptimize(lay.lines.size());
    }
    state.counters["body_bytes"] = rec.cbBody;
    state.counters["stored_bytes"] = rec.cbStored;
}
BENCHMARK(BM_HelpOpenBigTopic)->Unit(benchmark::kMicrosecond);

// 2,000 topic titles in the topic list's tree, filtered as "window list" is typed
// letter by letter (and then cleared): each iteration is one key.
void BM_HelpFilterTopics(benchmark::State &state)
{
    Screen screen;
    const HWND hwndTree = WinCreateWindow(screen.hwndDesktop, "#TREE", nullptr, WS_VISIBLE | TS_BORDER | TS_VSCROLL, 0,
                                          0, 60, 20, screen.hwndDesktop, HWND_TOP, 1, nullptr);
    const char *apszWords[] = {"Squish", "frame", "header", "JAM",  "subfield", "Hudson", "board",
                               "window", "list",  "index",  "dump", "message",  "text",   "base"};
    for (int i = 0; i < 2000; ++i) {
        char sz[96];
        std::snprintf(sz, sizeof sz, "%s %s %s, topic %d", apszWords[i % 14], apszWords[(i / 14) % 14],
                      apszWords[(i / 196) % 14], i);
        TREEITEM item;
        item.pszText = sz;
        WinSendMsg(hwndTree, TM_INSERTITEM, MPFROMITEM(-1), MPFROMP(&item));
    }
    const std::string szTyped = "window list";
    size_t i = 0;
    for (auto _ : state) {
        const std::string szFilter = szTyped.substr(0, i % (szTyped.size() + 1));
        benchmark::DoNotOptimize(HlFilterTopics(hwndTree, szFilter.c_str()));
        ++i;
    }
    WinDestroyWindow(hwndTree);
}
BENCHMARK(BM_HelpFilterTopics)->Unit(benchmark::kMicrosecond);

}  // namespace
