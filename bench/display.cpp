// The terminal display's frame writer: time to encode a whole 200 x 60 screen, bytes for
// a full redraw of a uniform screen, and bytes for a one-cell change (as counters).
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "kw-text/device/terminal/terminal-frame.h"

namespace {

constexpr ScreenSize kSize{200, 60};

// A busy screen: box drawing, text and a dozen colours, like a desktop with windows.
std::vector<uint16_t> BusyScreen()
{
    std::mt19937 rng(7);
    std::vector<uint16_t> cells(size_t(kSize.cx) * kSize.cy);
    for (size_t i = 0; i < cells.size(); ++i) {
        const uint8_t bAttr = uint8_t(0x17 + (i / 37) % 12 * 0x10);
        cells[i] = MakeCell(uint8_t(0x20 + rng() % 0xDF), bAttr);
    }
    return cells;
}

void EncodeWholeScreen(benchmark::State &state, const std::vector<uint16_t> &cells, bool fSync)
{
    std::string sz;
    for (auto _ : state) {
        FrameWriter writer;
        writer.SetSynchronized(fSync);
        sz.clear();
        writer.EncodeFrame(cells, kSize, {}, sz);
        benchmark::DoNotOptimize(sz.data());
    }
    const double cCells = double(kSize.cx) * kSize.cy;
    state.counters["bytes"] = double(sz.size());
    state.counters["bytes_per_cell"] = double(sz.size()) / cCells;
}

void BM_EncodeBusyScreenFromScratch(benchmark::State &state) { EncodeWholeScreen(state, BusyScreen(), false); }
BENCHMARK(BM_EncodeBusyScreenFromScratch)->Unit(benchmark::kMicrosecond);

void BM_EncodeUniformScreenFromScratch(benchmark::State &state)
{
    EncodeWholeScreen(state, std::vector<uint16_t>(size_t(kSize.cx) * kSize.cy, MakeCell(' ', 0x17)),
                      state.range(0) != 0);
}
BENCHMARK(BM_EncodeUniformScreenFromScratch)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One cell changes between frames, at a different place each time, with a colour the
// screen does not have (the worst case: move, colour change, a three-byte glyph).
void BM_OneCellChange(benchmark::State &state)
{
    std::vector<uint16_t> cells(size_t(kSize.cx) * kSize.cy, MakeCell(' ', 0x17));
    FrameWriter writer;
    writer.SetSynchronized(state.range(0) != 0);
    std::string sz;
    writer.EncodeFrame(cells, kSize, {}, sz);
    size_t cbMost = 0;
    size_t i = 0;
    for (auto _ : state) {
        const size_t iCell = (i / 2 * 7919) % cells.size();  // set, then put back
        cells[iCell] = (i & 1) ? MakeCell(' ', 0x17) : MakeCell(0xDB, 0xF4);
        sz.clear();
        writer.EncodeFrame(cells, kSize, {}, sz);
        cbMost = std::max(cbMost, sz.size());
        ++i;
    }
    state.counters["most_bytes"] = double(cbMost);
}
BENCHMARK(BM_OneCellChange)->Arg(0)->Arg(1);

// The same with a visible cursor that the frame must put back afterwards.
void BM_OneCellChangeWithCursor(benchmark::State &state)
{
    std::vector<uint16_t> cells(size_t(kSize.cx) * kSize.cy, MakeCell(' ', 0x17));
    FrameWriter writer;
    const TextCursor cursor{187, 58, CursorStyle::Underline};
    std::string sz;
    writer.EncodeFrame(cells, kSize, cursor, sz);
    size_t cbMost = 0;
    size_t i = 0;
    for (auto _ : state) {
        const size_t iCell = (i / 2 * 7919) % cells.size();  // set, then put back
        cells[iCell] = (i & 1) ? MakeCell(' ', 0x17) : MakeCell(0xDB, 0xF4);
        sz.clear();
        writer.EncodeFrame(cells, kSize, cursor, sz);
        cbMost = std::max(cbMost, sz.size());
        ++i;
    }
    state.counters["most_bytes"] = double(cbMost);
}
BENCHMARK(BM_OneCellChangeWithCursor);

}  // namespace
