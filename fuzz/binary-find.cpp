// Fuzz target: the binary window's Go to and Find input. Any bytes as a typed offset
// and as a hex byte string, whose results must print and read back the same; and as a
// haystack and a pattern for the piecewise search, whose answer forwards and backwards
// must be the one a plain scan gives.
#include <algorithm>
#include <cinttypes>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "tools/binary-find.h"
#include "tools/binary-goto.h"

namespace {

void CheckGoto(std::string_view sz)
{
    const int64_t lCursor = 1000, lLength = 0x10000;
    const std::optional<int64_t> l = ParseGotoOffset(sz, lCursor, lLength);
    if (!l || *l < 0)
        return;
    char ach[40];
    std::snprintf(ach, sizeof ach, "0x%" PRIx64, static_cast<uint64_t>(*l));
    if (ParseGotoOffset(ach, lCursor, lLength) != l)
        std::abort();
    std::snprintf(ach, sizeof ach, "%" PRIX64 "h", static_cast<uint64_t>(*l));
    if (ParseGotoOffset(ach, lCursor, lLength) != l)
        std::abort();
    std::snprintf(ach, sizeof ach, "%" PRId64, *l);
    if (ParseGotoOffset(ach, lCursor, lLength) != l)
        std::abort();
}

void CheckHex(std::string_view sz)
{
    const std::optional<std::vector<uint8_t>> bytes = ParseHexBytes(sz);
    if (!bytes)
        return;
    if (bytes->empty())
        std::abort();
    std::string szBack;
    for (uint8_t b : *bytes) {
        char ach[4];
        std::snprintf(ach, sizeof ach, "%02X ", b);
        szBack += ach;
    }
    if (ParseHexBytes(szBack) != bytes)
        std::abort();
}

// The first match at or after lFrom (forwards) or at or before it (backwards), by a
// plain scan.
int64_t PlainScan(const std::vector<uint8_t> &hay, const std::vector<uint8_t> &pattern, bool fBackward, int64_t lFrom)
{
    const auto cLast = static_cast<int64_t>(hay.size()) - static_cast<int64_t>(pattern.size());
    auto matches = [&](int64_t i) { return std::equal(pattern.begin(), pattern.end(), hay.begin() + i); };
    if (pattern.empty())
        return -1;
    if (fBackward) {
        for (int64_t i = std::min(lFrom, cLast); i >= 0; --i)
            if (matches(i))
                return i;
    } else {
        for (int64_t i = std::max<int64_t>(lFrom, 0); i <= cLast; ++i)
            if (matches(i))
                return i;
    }
    return -1;
}

void CheckSearch(const uint8_t *pb, size_t cb)
{
    if (cb < 3)
        return;
    const bool fBackward = pb[0] & 1;
    const size_t cbPattern = 1 + pb[1] % 6;
    const int64_t lFrom = static_cast<int64_t>(pb[2]) * 8 - 16;
    if (cb < 3 + cbPattern)
        return;
    const std::vector<uint8_t> pattern(pb + 3, pb + 3 + cbPattern);
    // The haystack is the rest; now and then repeated so that it spans the seam of two
    // pieces (rarely, as it is slow).
    std::vector<uint8_t> hay(pb + 3 + cbPattern, pb + cb);
    if ((pb[0] & 0x1E) == 0x1E && !hay.empty()) {
        const std::vector<uint8_t> rest = hay;
        while (hay.size() < ByteSearch::kPiece + 64)
            hay.insert(hay.end(), rest.begin(), rest.end());
    }
    const auto lLength = static_cast<int64_t>(hay.size());
    const int64_t lFromHere = fBackward ? lLength - 1 - lFrom : lFrom;
    ByteSearch search(pattern, nullptr, fBackward, lFromHere, lLength);
    const ByteSearch::ReadFn read = [&](int64_t lOff, uint8_t *pbOut, size_t cbWant) -> int64_t {
        if (lOff < 0 || lOff > lLength)
            std::abort();
        const size_t n = std::min(cbWant, hay.size() - static_cast<size_t>(lOff));
        std::memcpy(pbOut, hay.data() + lOff, n);
        return static_cast<int64_t>(n);
    };
    while (search.Step(read, 1) == ByteSearch::State::Searching) {
    }
    const int64_t lFound = search.Now() == ByteSearch::State::Found ? search.FoundAt() : -1;
    if (lFound != PlainScan(hay, pattern, fBackward, lFromHere))
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pbData, size_t cbData)
{
    const std::string_view sz(reinterpret_cast<const char *>(pbData), cbData);
    CheckGoto(sz);
    CheckHex(sz);
    CheckSearch(pbData, cbData);
    return 0;
}
