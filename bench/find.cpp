// Find over a whole file, as the binary window searches it: a 4-byte pattern that the
// file does not hold, read piece by piece. The file is the one ORX_BENCH_FIND_FILE
// names (so that another tool can search the same bytes in the same run), else a
// 1 GB file made here of bytes below 0x80, which the pattern's 0xAE never matches.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "tools/binary-file.h"
#include "tools/binary-find.h"

namespace {

class PatternlessFile {
public:
    PatternlessFile()
    {
        if (const char *psz = std::getenv("ORX_BENCH_FIND_FILE")) {
            path_ = psz;
            return;
        }
        char sz[] = "/tmp/orx-bench-find-XXXXXX";
        const int fd = mkstemp(sz);
        path_ = sz;
        fMine_ = true;
        std::vector<uint8_t> ab(1 << 20);
        uint32_t u = 12345;
        for (int iMiB = 0; fd >= 0 && iMiB < 1024; ++iMiB) {
            for (uint8_t &b : ab) {
                u = u * 1103515245u + 12345u;
                b = static_cast<uint8_t>((u >> 16) & 0x7F);
            }
            if (write(fd, ab.data(), ab.size()) != static_cast<ssize_t>(ab.size()))
                break;
        }
        if (fd >= 0)
            close(fd);
    }
    ~PatternlessFile()
    {
        if (fMine_)
            unlink(path_.c_str());
    }
    PatternlessFile(const PatternlessFile &) = delete;
    PatternlessFile &operator=(const PatternlessFile &) = delete;
    const std::string &Path() const { return path_; }

private:
    std::string path_;
    bool fMine_ = false;
};

void BM_FindAbsentPattern(benchmark::State &state)
{
    PatternlessFile source;
    std::string sError;
    const auto file = OpenBinaryFile(source.Path(), sError);
    if (!file) {
        state.SkipWithError(sError.c_str());
        return;
    }
    const ByteSearch::ReadFn read = [&](int64_t lOff, uint8_t *pb, size_t cb) {
        return static_cast<int64_t>(file->ReadAt(static_cast<uint64_t>(lOff), std::span(pb, cb)));
    };
    const auto lLength = static_cast<int64_t>(file->Size());
    for (auto _ : state) {
        ByteSearch search({0x53, 0x44, 0xAE, 0xAF}, nullptr, false, 0, lLength);
        while (search.Step(read, int64_t{32} << 20) == ByteSearch::State::Searching) {
        }
        if (search.Now() != ByteSearch::State::NotFound)
            state.SkipWithError("the pattern was found or the file could not be read");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * lLength);
}
// One search a run, so that a whole run can be timed against another tool's (repeat with
// --benchmark_repetitions).
BENCHMARK(BM_FindAbsentPattern)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
