// The eight-at-a-time byte scans against a plain loop, on every byte value at every
// place of a word and across word ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "kw-text/support/byte-scan.h"

namespace {

TEST(ByteScan, CountsAndFindsEveryByteValueAnywhere)
{
    for (int iValue = 0; iValue < 256; ++iValue) {
        for (size_t cb : {size_t(1), size_t(7), size_t(8), size_t(9), size_t(23)}) {
            for (size_t iAt = 0; iAt < cb; ++iAt) {
                std::string sz(cb, '\x80');  // above every limit, and not the counted byte
                sz[iAt] = static_cast<char>(iValue);
                if (cb > 2)
                    sz[cb - 1] = static_cast<char>(iValue);
                const char ch = static_cast<char>(iValue);
                EXPECT_EQ(CountByte(sz.data(), sz.size(), ch), size_t(std::count(sz.begin(), sz.end(), ch)))
                    << iValue << " " << cb << " " << iAt;
                EXPECT_EQ(CountBytes(sz.data(), sz.size(), ch, '\x80'), iValue == 0x80 ? 2 * cb : cb)
                    << iValue << " " << cb << " " << iAt;
                size_t cPair = 0, cThird = 0;
                CountPairAndThird(sz.data(), sz.size(), ch, '\x01', '\x80', cPair, cThird);
                EXPECT_EQ(cPair,
                          size_t(std::count_if(sz.begin(), sz.end(), [&](char c) { return c == ch || c == 1; })));
                EXPECT_EQ(cThird, size_t(std::count(sz.begin(), sz.end(), '\x80'))) << iValue << " " << cb;
                const auto itHigh =
                    std::find_if(sz.begin(), sz.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
                EXPECT_EQ(AsciiPrefix(sz.data(), sz.size()), size_t(itHigh - sz.begin())) << iValue << " " << cb;
                for (const uint8_t bLimit : {uint8_t(0), uint8_t(9), uint8_t(128)}) {
                    const bool fBelow =
                        std::any_of(sz.begin(), sz.end(), [&](char c) { return static_cast<uint8_t>(c) < bLimit; });
                    EXPECT_EQ(AnyByteBelow(reinterpret_cast<const uint8_t *>(sz.data()), sz.size(), bLimit), fBelow)
                        << iValue << " " << cb << " " << iAt << " " << int(bLimit);
                }
            }
        }
    }
    EXPECT_EQ(CountByte("\n\n\n\n\n\n\n\n\n", 9, '\n'), 9u);
    // An ASCII run far longer than one step, its first high byte at every place of one.
    for (size_t iAt = 0; iAt <= 130; ++iAt) {
        std::string sz(200, 'a');
        sz[iAt] = '\xC3';
        EXPECT_EQ(AsciiPrefix(sz.data(), sz.size()), iAt);
    }
}

// Long runs: the wide counters are folded into the total before they can overflow, so
// counts past a few thousand matches, where every byte or none is the counted one,
// must still agree with the plain loop.
TEST(ByteScan, LongRunsCountAsThePlainLoopDoes)
{
    std::mt19937 random(7);
    for (const size_t cb : {size_t(4079), size_t(4080), size_t(4081), size_t(8197), size_t(100003)}) {
        for (const int iDensity : {0, 1, 50, 100}) {  // percent of line feeds
            std::string sz(cb, 'x');
            for (char &c : sz)
                if (int(random() % 100) < iDensity)
                    c = '\n';
            for (size_t iOff : {size_t(0), size_t(1), size_t(15)}) {
                const std::string_view part(sz.data() + iOff, sz.size() - iOff);
                const size_t cExpected = size_t(std::count(part.begin(), part.end(), '\n'));
                EXPECT_EQ(CountByte(part.data(), part.size(), '\n'), cExpected) << cb << " " << iDensity << " " << iOff;
                EXPECT_EQ(CountBytes(part.data(), part.size(), '\n', 'x'), part.size()) << cb << " " << iDensity;
                size_t cPair = 0, cThird = 0;
                CountPairAndThird(part.data(), part.size(), '\n', '\r', 'x', cPair, cThird);
                EXPECT_EQ(cPair, cExpected) << cb << " " << iDensity << " " << iOff;
                EXPECT_EQ(cThird, part.size() - cExpected) << cb << " " << iDensity << " " << iOff;
            }
        }
    }
}

}  // namespace
