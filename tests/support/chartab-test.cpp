// The case tables (every mapped run and the identity around it), the comparisons made
// through them, UpperString and the device-name test.
#include <gtest/gtest.h>

#include <string>

#include "kw-text/support/aux-util.h"
#include "kw-text/support/chartab.h"

namespace {

struct CaseRun {
    unsigned uLowerFirst, uUpperFirst, cch;
};
constexpr CaseRun kCaseRuns[] = {
    {0x61, 0x41, 26},  // a-z
    {0xA0, 0x80, 16},  // Cyrillic a-p
    {0xE0, 0x90, 16},  // Cyrillic r-ya
    {0xF1, 0xF0, 1},   // Cyrillic yo
};

bool IsMappedLower(unsigned u)
{
    for (const CaseRun &run : kCaseRuns)
        if (u >= run.uLowerFirst && u < run.uLowerFirst + run.cch)
            return true;
    return false;
}

bool IsMappedUpper(unsigned u)
{
    for (const CaseRun &run : kCaseRuns)
        if (u >= run.uUpperFirst && u < run.uUpperFirst + run.cch)
            return true;
    return false;
}

TEST(CaseTables, EveryRunMapsBothWays)
{
    for (const CaseRun &run : kCaseRuns) {
        for (unsigned u = 0; u < run.cch; ++u) {
            const char chLower = char(run.uLowerFirst + u);
            const char chUpper = char(run.uUpperFirst + u);
            EXPECT_EQ(UpperChar(chLower), chUpper) << std::hex << run.uLowerFirst + u;
            EXPECT_EQ(LowerChar(chUpper), chLower) << std::hex << run.uUpperFirst + u;
            EXPECT_EQ(UpperChar(chUpper), chUpper);
            EXPECT_EQ(LowerChar(chLower), chLower);
        }
    }
}

TEST(CaseTables, EverythingElseMapsToItself)
{
    for (unsigned u = 0; u < 256; ++u) {
        if (!IsMappedLower(u)) {
            EXPECT_EQ(kUpperCaseTable[u], u) << std::hex << u;
        }
        if (!IsMappedUpper(u)) {
            EXPECT_EQ(kLowerCaseTable[u], u) << std::hex << u;
        }
        EXPECT_EQ(kCollateTable[u], u);
    }
    // The edges of the runs, where an off-by-one would show.
    for (unsigned u : {0x40u, 0x5Bu, 0x60u, 0x7Bu, 0xB0u, 0xDFu, 0xF0u, 0xF2u, 0xFFu})
        EXPECT_EQ(kUpperCaseTable[u], u) << std::hex << u;
    for (unsigned u : {0x7Fu, 0xA0u, 0xAFu, 0xE0u, 0xF1u})
        EXPECT_EQ(kLowerCaseTable[u], u) << std::hex << u;
}

TEST(CaseTables, UpperStringAndComparisons)
{
    std::string str = "orx \xA0\xAF\xE0\xEF\xF1 z1";
    UpperString(str.data());
    EXPECT_EQ(str, "ORX \x80\x8F\x90\x9F\xF0 Z1");
    LowerString(str.data());
    EXPECT_EQ(str, "orx \xA0\xAF\xE0\xEF\xF1 z1");
    UpperString(nullptr);

    EXPECT_EQ(CompareNoCase("Squish", "SQUISH"), 0);
    EXPECT_TRUE(EqualNoCase("\xA0\xE0", "\x80\x90"));
    EXPECT_FALSE(EqualNoCase("abc", "abcd"));
    EXPECT_LT(CompareNoCase("abc", "ABCD"), 0);
    EXPECT_GT(CompareNoCase("b", "A"), 0);
    EXPECT_LT(CompareCollate("B", "a"), 0);  // case kept: plain byte order
    EXPECT_GT(CompareCollate("\x80", "z"), 0);
}

TEST(DeviceNames, AcceptedAndRejected)
{
    struct NameCase {
        const char *pszName;
        BOOL fDevice;
    };
    constexpr NameCase kNames[] = {
        {"LPT1", TRUE}, {"Con", TRUE},  {"nul", TRUE},   {"PRN", TRUE}, {"aux", TRUE},
        {"com4", TRUE}, {"lpt4", TRUE}, {"nux", FALSE},  {"lpt5", FALSE}, {"com10", FALSE},
        {"co", FALSE},  {"", FALSE},    {"conx", FALSE}, {"com0", FALSE},
    };
    for (const NameCase &name : kNames)
        EXPECT_EQ(IsDeviceName(name.pszName), name.fDevice) << name.pszName;
    EXPECT_EQ(IsDeviceName(nullptr), FALSE);
}

TEST(Version, IsThreeZeroThreeA)
{
    EXPECT_EQ(WinQueryVersion() & 0xFF, 3u);
    EXPECT_EQ((WinQueryVersion() >> 8) & 0xFF, 3u);
    EXPECT_EQ(WinQueryVersion() >> 16, uint32_t('a'));
}

}  // namespace
