// The whole-base check on 100,000-message Squish and JAM bases written by the test-base
// builder, clean and with a note on every message (the second library's style: Squish
// texts without their terminating zero, JAM mail not yet received), each finding
// formatted as `orx --check` prints it, beside reading all their files once
// (BM_ReadFiles). The whole program is held against cat with farm-bench: within 6 x
// clean, 10 x with a finding on every message.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/check-command.h"
#include "bases/readers/base-check.h"
#include "tests/bases/builder/base-builder.h"

namespace {

constexpr size_t kMessages = 100000;

// The bases are written once, into a folder removed at exit: clean/ and notes/.
const std::string &BaseFolder()
{
    static const TempFolder folder("orx-bench-check");
    static const bool fWritten = [] {
        const auto msgs = SampleMessages(kMessages);
        bool fOk = true;
        for (const auto &[name, style] : {std::pair{"clean", WriterStyle{}}, {"notes", SecondLibraryStyle()}}) {
            const std::string dir = folder.Path() + "/" + name;
            std::filesystem::create_directory(dir);
            fOk = fOk && WriteBaseFiles(dir, BuildSquish("ECHO", msgs, style).files) &&
                  WriteBaseFiles(dir, BuildJam("ECHO", msgs, style).files);
        }
        return fOk;
    }();
    (void)fWritten;
    return folder.Path();
}

void RunCheck(benchmark::State &state, BaseFormat format, const char *pszStyle)
{
    const std::string dir = BaseFolder() + "/" + pszStyle + "/";
    std::string line;
    size_t cb = 0;
    const FindingSink sink = [&](Finding &&finding) {
        line.clear();
        AppendFindingLine(line, finding);
        cb += line.size();
    };
    for (auto _ : state) {
        DiskBaseDir disk(dir);
        const auto summary = CheckBase(disk, BaseLocation{format, dir, "ECHO"}, sink);
        benchmark::DoNotOptimize(summary.cFindings + cb);
    }
}

void BM_SquishCheckClean(benchmark::State &state) { RunCheck(state, BaseFormat::Squish, "clean"); }
void BM_SquishCheckNoteEach(benchmark::State &state) { RunCheck(state, BaseFormat::Squish, "notes"); }
void BM_JamCheckClean(benchmark::State &state) { RunCheck(state, BaseFormat::Jam, "clean"); }
void BM_JamCheckNoteEach(benchmark::State &state) { RunCheck(state, BaseFormat::Jam, "notes"); }
BENCHMARK(BM_SquishCheckClean)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SquishCheckNoteEach)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JamCheckClean)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JamCheckNoteEach)->Unit(benchmark::kMillisecond);

// Every byte of the clean bases' files read once, in 128 KiB blocks.
void BM_ReadFiles(benchmark::State &state)
{
    const std::string dir = BaseFolder() + "/clean/";
    std::vector<uint8_t> ab(128 * 1024);
    for (auto _ : state) {
        DiskBaseDir disk(dir);
        uint64_t cb = 0;
        for (const char *pszName : {"ECHO.SQD", "ECHO.SQI", "ECHO.JHR", "ECHO.JDT", "ECHO.JDX"}) {
            const auto file = disk.Open(pszName);
            for (uint64_t off = 0; off < file->Size(); off += ab.size())
                cb += file->ReadAt(off, ab);
        }
        benchmark::DoNotOptimize(cb);
    }
}
BENCHMARK(BM_ReadFiles)->Unit(benchmark::kMillisecond);

}  // namespace
