// What the binary window's Go to and Find read and do: offsets in each notation with
// their errors and overflows, hex byte strings, and the piecewise search forwards and
// backwards, across the seam of two pieces, without regard to case, in a file cut short.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "tools/binary-find.h"
#include "tools/binary-goto.h"

namespace {

struct GotoCase {
    const char *pszText;
    std::optional<int64_t> lExpected;
};

// With the cursor at 100 and a file of 0x2000 bytes.
const GotoCase kGotoCases[] = {
    {"0x1f00", 0x1F00},
    {"  0X1F00 ", 0x1F00},
    {"1f00h", 0x1F00},
    {"1F00H", 0x1F00},
    {"7936", 7936},
    {"+16", 116},
    {"- 0x10", 84},
    {"-200", -100},  // outside: the dialog says so
    {"end", 0x1FFF},
    {"END-16", 0x1FEF},
    {"end + 1", 0x2000},
    {"", std::nullopt},
    {"0x", std::nullopt},
    {"h", std::nullopt},
    {"1f00", std::nullopt},  // hex digits need 0x or h
    {"12 34", std::nullopt},
    {"+", std::nullopt},
    {"end16", std::nullopt},
    {"0x8000000000000000", std::nullopt},
    {"9223372036854775807", INT64_MAX},
    {"+9223372036854775807", std::nullopt},
};

TEST(BinaryGoto, ReadsOffsetsInEveryNotation)
{
    for (const GotoCase &c : kGotoCases)
        EXPECT_EQ(ParseGotoOffset(c.pszText, 100, 0x2000), c.lExpected) << "\"" << c.pszText << "\"";
    EXPECT_EQ(ParseGotoOffset("end", 0, 0), 0);
}

struct HexCase {
    const char *pszText;
    std::optional<std::vector<uint8_t>> bytes;
};

const HexCase kHexCases[] = {
    {"53 44 AE AF", std::vector<uint8_t>{0x53, 0x44, 0xAE, 0xAF}},
    {"5344aeaf", std::vector<uint8_t>{0x53, 0x44, 0xAE, 0xAF}},
    {"0x53,0x44:ae", std::vector<uint8_t>{0x53, 0x44, 0xAE}},
    {"  00  ", std::vector<uint8_t>{0x00}},
    {"", std::nullopt},
    {"   ", std::nullopt},
    {"534", std::nullopt},
    {"53 4", std::nullopt},
    {"5g", std::nullopt},
    {"0x", std::nullopt},
};

TEST(BinaryFind, ReadsHexBytes)
{
    for (const HexCase &c : kHexCases)
        EXPECT_EQ(ParseHexBytes(c.pszText), c.bytes) << "\"" << c.pszText << "\"";
}

// A file in memory, read through the search's read function; its length may be cut
// below what the search was told.
class MemoryFile {
public:
    std::vector<uint8_t> bytes;
    int cReads = 0;
    ByteSearch::ReadFn Reader()
    {
        return [this](int64_t lOff, uint8_t *pb, size_t cb) -> int64_t {
            ++cReads;
            if (lOff < 0 || static_cast<size_t>(lOff) >= bytes.size())
                return 0;
            const size_t n = std::min(cb, bytes.size() - static_cast<size_t>(lOff));
            std::memcpy(pb, bytes.data() + lOff, n);
            return static_cast<int64_t>(n);
        };
    }
};

std::vector<uint8_t> Bytes(const char *psz) { return {psz, psz + std::strlen(psz)}; }

// Runs a search to its end; the offset found or -1.
int64_t SearchToEnd(ByteSearch &search, MemoryFile &file)
{
    const ByteSearch::ReadFn read = file.Reader();
    while (search.Step(read, 1) == ByteSearch::State::Searching) {
    }
    return search.Now() == ByteSearch::State::Found ? search.FoundAt() : -1;
}

TEST(BinaryFind, FindsForwardsAndBackwardsAcrossPieces)
{
    // Three pieces and a bit; the pattern sits across the seam of the first two, and
    // again near the end.
    MemoryFile file;
    file.bytes.assign(3 * ByteSearch::kPiece + 100, 0);
    const int64_t lSeam = ByteSearch::kPiece - 2;
    const int64_t lLate = 3 * ByteSearch::kPiece + 10;
    for (int64_t l : {lSeam, lLate})
        std::memcpy(file.bytes.data() + l, "\x53\x44\xAE\xAF", 4);
    const auto lLength = static_cast<int64_t>(file.bytes.size());
    const std::vector<uint8_t> pattern = {0x53, 0x44, 0xAE, 0xAF};

    struct Case {
        bool fBackward;
        int64_t lFrom;
        int64_t lFound;
    };
    const Case kCases[] = {
        {false, 0, lSeam},        {false, lSeam, lSeam},  {false, lSeam + 1, lLate},
        {false, lLate + 1, -1},   {true, lLength, lLate}, {true, lLate, lLate},
        {true, lLate - 1, lSeam}, {true, lSeam - 1, -1},  {false, lLength - 3, -1},
    };
    for (const Case &c : kCases) {
        ByteSearch search(pattern, nullptr, c.fBackward, c.lFrom, lLength);
        EXPECT_EQ(SearchToEnd(search, file), c.lFound)
            << (c.fBackward ? "backwards" : "forwards") << " from " << c.lFrom;
    }
    // A search reports how far it is.
    ByteSearch search(pattern, nullptr, false, lLate + 1, lLength);
    EXPECT_EQ(search.Total(), lLength - 4 - lLate);
    SearchToEnd(search, file);
    EXPECT_EQ(search.Searched(), search.Total());
}

TEST(BinaryFind, FoldsCaseAndStopsAtAFileCutShort)
{
    MemoryFile file;
    file.bytes = Bytes("xx Hello HELLO hello");
    const auto lLength = static_cast<int64_t>(file.bytes.size());
    ByteSearch exact(Bytes("hello"), nullptr, false, 0, lLength);
    EXPECT_EQ(SearchToEnd(exact, file), 15);
    ByteSearch folded(Bytes("hello"), &kUpperCaseTable437, false, 0, lLength);
    EXPECT_EQ(SearchToEnd(folded, file), 3);
    ByteSearch foldedBack(Bytes("hELLo"), &kUpperCaseTable437, true, 14, lLength);
    EXPECT_EQ(SearchToEnd(foldedBack, file), 9);
    // A pattern longer than the file, and a file shorter than the search was told.
    ByteSearch tooLong(Bytes("a longer pattern than the file holds"), nullptr, false, 0, lLength);
    EXPECT_EQ(tooLong.Now(), ByteSearch::State::NotFound);
    const int cReadsBefore = file.cReads;
    ByteSearch cut(Bytes("zz"), nullptr, false, 0, 10 * lLength);
    EXPECT_EQ(SearchToEnd(cut, file), -1);
    EXPECT_EQ(file.cReads - cReadsBefore, 1);  // the one short read ends the search
    // A file that can no longer be read fails the search.
    ByteSearch failing(Bytes("x"), nullptr, false, 0, lLength);
    EXPECT_EQ(failing.Step([](int64_t, uint8_t *, size_t) -> int64_t { return -1; }, 1), ByteSearch::State::Failed);
}

}  // namespace
