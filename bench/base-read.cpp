// Reading message N by the index (index entry, frame or message header, text) in a
// 100,000-message Squish and JAM base written by the test-base builder, for N at the
// start, middle and end: the time must not grow with N.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bases/readers/jam-reader.h"
#include "bases/readers/squish-reader.h"
#include "tests/bases/builder/base-builder.h"

namespace {

constexpr size_t kMessages = 100000;

// The bases are written once, into a folder removed at exit.
const std::string &BaseFolder()
{
    static const struct Folder {
        std::string path;
        Folder()
        {
            char sz[] = "/tmp/orx-bench-XXXXXX";
            path = ::mkdtemp(sz);
            const auto msgs = SampleMessages(kMessages);
            WriteBaseFiles(path, BuildSquish("ECHO", msgs).files);
            WriteBaseFiles(path, BuildJam("ECHO", msgs).files);
        }
        ~Folder() { std::filesystem::remove_all(path); }
    } folder;
    return folder.path;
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
        const auto text = rd.ReadText(rec->frame, *base, *frame);
        benchmark::DoNotOptimize(msg->umsgid + text->size());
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
        const auto subfields = rd.ReadSubfields(rec->hdrOffset, *msg, 245);
        const auto text = rd.ReadText(*msg);
        benchmark::DoNotOptimize(subfields.fields.size() + text->size());
    }
}
BENCHMARK(BM_JamMessageByIndex)->Arg(0)->Arg(kMessages / 2)->Arg(kMessages - 1);

}  // namespace
