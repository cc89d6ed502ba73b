// Reading message N by the index (index entry, frame or message header, text) in a
// 100,000-message Squish and JAM base written by the test-base builder, for N at the
// start, middle and end: the time must not grow with N.
#include <benchmark/benchmark.h>

#include "bases/readers/jam-reader.h"
#include "bases/readers/ranges.h"
#include "bases/readers/squish-reader.h"
#include "bases/readers/view-text.h"
#include "tests/bases/builder/base-builder.h"

namespace {

constexpr size_t kMessages = 100000;

// The bases are written once, into a folder removed at exit.
const std::string &BaseFolder()
{
    static const TempFolder folder("orx-bench");
    static const bool fWritten = [] {
        const auto msgs = SampleMessages(kMessages);
        return WriteBaseFiles(folder.Path(), BuildSquish("ECHO", msgs).files) &&
               WriteBaseFiles(folder.Path(), BuildJam("ECHO", msgs).files);
    }();
    (void)fWritten;
    return folder.Path();
}

void BM_SquishMessageByIndex(benchmark::State &state)
{
    DiskBaseDir dir(BaseFolder() + "/");
    auto sqd = dir.Open("ECHO.SQD");
    auto sqi = dir.Open("ECHO.SQI");
    SquishReader rd(*sqd, sqi.get());
    const auto base = rd.ReadBaseHeader();
    const uint64_t k = std::min<uint64_t>(uint64_t(state.range(0)), rd.IndexCount() - 1);
    for (auto _ : state) {
        const auto rec = rd.ReadIndex(k);
        const auto frame = rd.ReadFrameHeader(rec->frame);
        const auto msg = rd.ReadMsgHeader(rec->frame, *base);
        const ByteRange range = SquishTextRange(*base, rec->frame, *frame).range;
        const auto text =
            LoadViewText([&](uint64_t pos, std::span<uint8_t> ab) { return rd.ReadRange(range, pos, ab); }, range.cb,
                         ViewConverter::Squish(frame->cbCtrl, false));
        benchmark::DoNotOptimize(msg->umsgid + text.text.size());
    }
}
BENCHMARK(BM_SquishMessageByIndex)->Arg(0)->Arg(kMessages / 2)->Arg(kMessages - 1);

void BM_JamMessageByIndex(benchmark::State &state)
{
    DiskBaseDir dir(BaseFolder() + "/");
    auto jhr = dir.Open("ECHO.JHR"), jdt = dir.Open("ECHO.JDT"), jdx = dir.Open("ECHO.JDX");
    JamReader rd(*jhr, jdt.get(), jdx.get());
    const uint64_t k = std::min<uint64_t>(uint64_t(state.range(0)), rd.IndexCount() - 1);
    for (auto _ : state) {
        const auto rec = rd.ReadIndex(k);
        const auto msg = rd.ReadMsgHeader(rec->hdrOffset);
        const auto subfields = rd.ReadSubfields(rec->hdrOffset, *msg);
        const ByteRange range{msg->txtOffset, msg->txtLen};
        const auto text =
            LoadViewText([&](uint64_t pos, std::span<uint8_t> ab) { return rd.ReadRange(range, pos, ab); }, range.cb,
                         ViewConverter::Plain(false));
        benchmark::DoNotOptimize(subfields.fields.size() + text.text.size());
    }
}
BENCHMARK(BM_JamMessageByIndex)->Arg(0)->Arg(kMessages / 2)->Arg(kMessages - 1);

}  // namespace
