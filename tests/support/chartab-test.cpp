// The case tables of both code pages (every mapped run and the identity around it), the
// comparisons made through them, UpperString and the device-name test.
#include <gtest/gtest.h>

#include <span>
#include <string>

#include "kw-text/support/aux-util.h"
#include "kw-text/support/chartab.h"

namespace {

struct CaseRun {
    unsigned uLowerFirst, uUpperFirst, cch;
};
constexpr CaseRun kCaseRuns866[] = {
    {0x61, 0x41, 26},  // a-z
    {0xA0, 0x80, 16},  // Cyrillic a-p
    {0xE0, 0x90, 16},  // Cyrillic r-ya
    {0xF1, 0xF0, 1},   // Cyrillic yo
};
constexpr CaseRun kCaseRuns437[] = {
    {0x61, 0x41, 26},                                                     // a-z
    {0x81, 0x9A, 1},  {0x82, 0x90, 1}, {0x84, 0x8E, 1}, {0x86, 0x8F, 1},  // u e a a
    {0x87, 0x80, 1},  {0x91, 0x92, 1}, {0x94, 0x99, 1}, {0xA4, 0xA5, 1},  // c ae o n
};

struct PageCase {
    CodePage cp;
    std::span<const CaseRun> runs;
};
const PageCase kPages[] = {{CodePage::Cp437, kCaseRuns437}, {CodePage::Cp866, kCaseRuns866}};

// Each test sets the screen's code page and puts back the default afterwards.
class CaseTables : public ::testing::Test {
protected:
    void TearDown() override { SetScreenCodePage(CodePage::Cp437); }
};

bool InRuns(std::span<const CaseRun> runs, unsigned u, bool fLower)
{
    for (const CaseRun &run : runs) {
        const unsigned uFirst = fLower ? run.uLowerFirst : run.uUpperFirst;
        if (u >= uFirst && u < uFirst + run.cch)
            return true;
    }
    return false;
}

TEST_F(CaseTables, EveryRunMapsBothWaysAndEverythingElseToItself)
{
    for (const PageCase &page : kPages) {
        SCOPED_TRACE(int(page.cp));
        SetScreenCodePage(page.cp);
        for (const CaseRun &run : page.runs) {
            for (unsigned u = 0; u < run.cch; ++u) {
                const char chLower = char(run.uLowerFirst + u);
                const char chUpper = char(run.uUpperFirst + u);
                EXPECT_EQ(UpperChar(chLower), chUpper) << std::hex << run.uLowerFirst + u;
                EXPECT_EQ(LowerChar(chUpper), chLower) << std::hex << run.uUpperFirst + u;
                EXPECT_EQ(UpperChar(chUpper), chUpper);
                EXPECT_EQ(LowerChar(chLower), chLower);
            }
        }
        for (unsigned u = 0; u < 256; ++u) {
            if (!InRuns(page.runs, u, true)) {
                EXPECT_EQ(uint8_t(UpperChar(char(u))), u) << std::hex << u;
            }
            if (!InRuns(page.runs, u, false)) {
                EXPECT_EQ(uint8_t(LowerChar(char(u))), u) << std::hex << u;
            }
            EXPECT_EQ(kCollateTable[u], u);
        }
    }
}

TEST_F(CaseTables, Cp866UpperStringAndComparisons)
{
    SetScreenCodePage(CodePage::Cp866);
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

// Under code page 437 its own letters: e acute and o acute, sharp s and ae, plus-minus
// and identical-to are different characters, and n tilde upper-cases to N tilde.
TEST_F(CaseTables, Cp437KeepsItsLettersApart)
{
    SetScreenCodePage(CodePage::Cp437);
    EXPECT_FALSE(EqualNoCase("\x82", "\xA2"));
    EXPECT_FALSE(EqualNoCase("\xE1", "\x91"));
    EXPECT_FALSE(EqualNoCase("\xF1", "\xF0"));
    EXPECT_TRUE(EqualNoCase("\x82t\x82", "\x90T\x90"));
    std::string str = "ma\xA4"
                      "ana";
    UpperString(str.data());
    EXPECT_EQ(str, "MA\xA5"
                   "ANA");
    // The 866 tables stay at hand for formats that fix them.
    EXPECT_EQ(kUpperCaseTable866[0xA4], 0x84);
}

TEST(DeviceNames, AcceptedAndRejected)
{
    struct NameCase {
        const char *pszName;
        BOOL fDevice;
    };
    constexpr NameCase kNames[] = {
        {"LPT1", TRUE}, {"Con", TRUE},  {"nul", TRUE},   {"PRN", TRUE},   {"aux", TRUE},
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
