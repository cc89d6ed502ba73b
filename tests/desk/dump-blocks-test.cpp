// The hex dump's blocks served from a range of a file: a range that fits in a block
// whole, a big one block by block and cut at its end, a request at 0 starting at the
// range, requests outside it refused, and a file shorter than its range.
#include <gtest/gtest.h>

#include <vector>

#include "desk/dump-blocks.h"

namespace {

struct BlockCase {
    const char *pszWhat;
    int64_t lStart, lLength;  // the range served
    int64_t lOff;             // the request
    uint16_t cbWanted;
    bool fServed;
    int64_t lOffServed, cbServed, lMax;
};
constexpr BlockCase kBlocks[] = {
    {"a small range is served whole", 100, 300, 150, 16, true, 150, 250, 400},
    {"a request at 0 starts at the range", 100, 300, 0, 16, true, 100, 300, 400},
    {"a big range, the bytes asked for", 1000, 40000, 5000, 256, true, 5000, 256, 41000},
    {"a big range, at most one block", 1000, 40000, 5000, 0xFFFF, true, 5000, 0x4000, 41000},
    {"cut at the range's end", 1000, 40000, 40990, 256, true, 40990, 10, 41000},
    {"before the range", 1000, 40000, 999, 16, false, 0, 0, 41000},
    {"at the range's end", 1000, 40000, 41000, 16, false, 0, 0, 41000},
    {"a range past the file's end shrinks to it", 49990, 100, 0, 16, true, 49990, 10, 50000},
    {"an empty range", 10, 0, 0, 16, false, 0, 0, 10},
};

TEST(DumpBlocks, ServeARangeOfTheFile)
{
    std::vector<uint8_t> ab(50000);
    for (size_t i = 0; i < ab.size(); ++i)
        ab[i] = static_cast<uint8_t>(i * 13);
    MemoryFile file("mem", ab);
    for (const BlockCase &c : kBlocks) {
        HDB hdb{c.lOff, 0, 0, nullptr, c.cbWanted, 0};
        ASSERT_EQ(ServeDumpBlock(hdb, file, c.lStart, c.lLength), c.fServed) << c.pszWhat;
        EXPECT_EQ(hdb.lMin, c.lStart) << c.pszWhat;
        EXPECT_EQ(hdb.lMax, c.lMax) << c.pszWhat;
        if (!c.fServed) {
            EXPECT_EQ(hdb.pData, nullptr) << c.pszWhat;
            continue;
        }
        EXPECT_EQ(hdb.lOff, c.lOffServed) << c.pszWhat;
        ASSERT_EQ(hdb.cbData, c.cbServed) << c.pszWhat;
        EXPECT_EQ(hdb.pData[0], ab[static_cast<size_t>(hdb.lOff)]) << c.pszWhat;
        EXPECT_EQ(hdb.pData[hdb.cbData - 1], ab[static_cast<size_t>(hdb.lOff + hdb.cbData - 1)]) << c.pszWhat;
        FreeDumpBlock(hdb);
        EXPECT_EQ(hdb.pData, nullptr);
        EXPECT_EQ(hdb.cbData, 0);
    }
}

}  // namespace
