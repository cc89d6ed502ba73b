// Benchmarks of the input decoder: a 1 MB bracketed paste, and typed keys made of
// escape sequences, both fed in 4 KB reads as the terminal side reads them.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "kw-text/device/input/input-decoder.h"

namespace {

constexpr size_t kReadSize = 4096;

// About 1 MB of printable text in lines of 78 characters, between the paste markers.
std::string PasteInput()
{
    std::string str = "\033[200~";
    constexpr size_t kText = 1 << 20;
    for (size_t i = 0; i < kText; ++i)
        str += (i % 79 == 78) ? '\r' : static_cast<char>(' ' + (i * 7) % 95);
    str += "\033[201~";
    return str;
}

// Cursor keys, function keys, modified keys, Alt+letters and plain text, repeated.
std::string TypedInput()
{
    constexpr std::string_view kKeys = "\033[A\033[1;5B\033OP\033[15~\033[21;2~\033x\033[27;5;13~ab\r\033[3~";
    std::string str;
    while (str.size() < (1 << 20))
        str += kKeys;
    return str;
}

void Decode(benchmark::State &state, const std::string &input)
{
    InputDecoder decoder;
    std::vector<InputRecord> records;
    const std::string_view sv = input;
    for (auto _ : state) {
        for (size_t i = 0; i < sv.size(); i += kReadSize) {
            decoder.Feed(sv.substr(i, kReadSize), 0);
            decoder.TakeRecords(records);
            benchmark::DoNotOptimize(records.data());
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input.size()));
}

void BM_DecodePaste(benchmark::State &state)
{
    static const std::string input = PasteInput();
    Decode(state, input);
}
BENCHMARK(BM_DecodePaste)->Unit(benchmark::kMillisecond);

void BM_DecodeTypedKeys(benchmark::State &state)
{
    static const std::string input = TypedInput();
    Decode(state, input);
}
BENCHMARK(BM_DecodeTypedKeys)->Unit(benchmark::kMillisecond);

}  // namespace
