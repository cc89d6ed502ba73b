// Composing a whole 200 x 60 screen from scratch: every window of a desktop with
// overlapping, clipped windows is marked dirty and composed onto the screen buffer,
// which goes to an in-memory display (composition alone) or through the terminal's
// frame writer to bytes (composition and the write, drawn whole each time).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "kw-text/core/painting/ps.h"
#include "kw-text/device/headless/headless-display.h"
#include "kw-text/device/terminal/terminal-frame.h"
#include "kw-text/kw-text.h"

namespace {

constexpr ScreenSize kSize{200, 60};
constexpr uint32_t kClipAll = WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_PARENTCLIP;

// A display that turns every frame into terminal bytes, as the terminal display does,
// and forgets what it showed so that each frame is written whole; with fRepeat, runs of
// one glyph use the repeat sequence.
class BytesDisplay final : public DisplayDevice {
public:
    explicit BytesDisplay(bool fRepeat = false) { writer_.SetRepeat(fRepeat); }
    bool Open(std::string &) override { return true; }
    void Close() override {}
    bool IsOpen() const override { return true; }
    ScreenSize QuerySize() override { return kSize; }
    void Present(std::span<const uint16_t> cells, ScreenSize size, const TextCursor &cursor) override
    {
        writer_.Invalidate();
        bytes_.clear();
        writer_.EncodeFrame(cells, size, cursor, bytes_);
    }
    void SetCursor(const TextCursor &) override {}
    void Invalidate() override { writer_.Invalidate(); }
    void Bell() override {}
    size_t Bytes() const { return bytes_.size(); }

private:
    FrameWriter writer_;
    std::string bytes_;
};

// Each window paints a line of text per row in its own colour.
MRESULT BenchPaintProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    if (msg != WM_PAINT)
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    PS *pps = PVOIDFROMMP<PS>(mp1);
    const auto bAttr = static_cast<uint16_t>(0x17 + (reinterpret_cast<uintptr_t>(hwnd) >> 4) % 7 * 0x10);
    for (int16_t y = 0; y < pps->cy; ++y)
        PsWriteTextField(pps, 0, y, "The quick brown fox jumps over the lazy dog. ", -1, pps->cx,
                         static_cast<uint16_t>(bAttr << 8 | ' '), 0);
    WinInvalidateRect(hwnd, nullptr, FALSE);
    return TRUE;
}

// A desktop with six overlapping frames, each with a title row, a client and a scroll
// bar, all with the toolkit's clipping styles.
class Desktop {
public:
    explicit Desktop(DisplayDevice &display)
    {
        VioSetDevice(&display);
        VioOpen();
        WinInitialize(0x08);
        WinRegisterClass("BenchPaint", BenchPaintProc, 0, 0);
        hwnd_ = Create(nullptr, WS_CLIPCHILDREN, 0, 0, kSize.cx, kSize.cy);
        for (int i = 0; i < 6; ++i) {
            HWND hwndFrame =
                Create(hwnd_, kClipAll, static_cast<int16_t>(8 + i * 28), static_cast<int16_t>(3 + i * 7), 70, 24);
            Create(hwndFrame, kClipAll, 1, 0, 68, 1);
            Create(hwndFrame, kClipAll, 1, 1, 67, 22);
            Create(hwndFrame, kClipAll, 68, 1, 1, 22);
        }
    }
    ~Desktop()
    {
        WinDestroyWindow(hwnd_);
        WinTerminate(0x08);
        VioClose();
        VioSetDevice(nullptr);
    }
    HWND Handle() const { return hwnd_; }

private:
    HWND Create(HWND hwndParent, uint32_t flStyle, int16_t x, int16_t y, int16_t cx, int16_t cy)
    {
        return WinCreateWindow(hwndParent, "BenchPaint", nullptr, WS_VISIBLE | flStyle, x, y, cx, cy, nullptr, HWND_TOP,
                               0, nullptr);
    }
    HWND hwnd_ = nullptr;
};

// pbytes: the display that writes bytes, whose figure is the scene's last frame (read
// before the desktop goes, whose end draws a blank screen).
void ComposeWholeScreen(benchmark::State &state, DisplayDevice &display, const BytesDisplay *pbytes = nullptr)
{
    Desktop desktop(display);
    for (auto _ : state) {
        WinInvalidateRect(desktop.Handle(), nullptr, TRUE);
        WinUpdateScreen(desktop.Handle(), TRUE);
        benchmark::DoNotOptimize(WinQueryScreenPS()->cells.data());
    }
    state.counters["cells"] = double(kSize.cx) * kSize.cy;
    if (pbytes)
        state.counters["bytes"] = double(pbytes->Bytes());
}

void BM_ComposeScreenFromScratch(benchmark::State &state)
{
    HeadlessDisplay display(kSize);
    ComposeWholeScreen(state, display);
}
BENCHMARK(BM_ComposeScreenFromScratch)->Unit(benchmark::kMicrosecond);

void BM_ComposeAndWriteScreenFromScratch(benchmark::State &state)
{
    BytesDisplay display;
    ComposeWholeScreen(state, display, &display);
}
BENCHMARK(BM_ComposeAndWriteScreenFromScratch)->Unit(benchmark::kMicrosecond);

void BM_ComposeAndWriteScreenWithRepeat(benchmark::State &state)
{
    BytesDisplay display(true);
    ComposeWholeScreen(state, display, &display);
}
BENCHMARK(BM_ComposeAndWriteScreenWithRepeat)->Unit(benchmark::kMicrosecond);

}  // namespace
