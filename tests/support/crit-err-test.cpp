// The critical-error box's text, its on/off switch and the answers it passes on.
#include <gtest/gtest.h>

#include <string>

#include "kw-text/support/crit-err.h"

namespace {

// The first test checks how an error code, a flag word and an eight-character device name become
// the box's text. The second installs FakeBox, which records what it is given and returns a preset
// answer, and then follows the on/off switch step by step. Its steps share the recorded values, so
// their order matters.
constexpr char kPrn[8] = {'P', 'R', 'N', ' ', ' ', ' ', ' ', ' '};
constexpr char kNone[8] = {};
// All eight characters are used and no zero follows, so the text has to stop at the span's length.
constexpr char kFull[8] = {'L', 'P', 'T', '1', 'X', 'Y', 'Z', 'W'};

TEST(CritErrText, Cases)
{
    struct TextCase {
        uint16_t usCode, fsFlags;
        const char *pchName;
        const char *pszText;
    };
    // Bit 0x8000 selects a device and 0x0100 selects writing. Otherwise the low byte is the drive:
    // 0 is A, 0x19 = 25 is Z, and 26 is past the alphabet and gives "?".
    const TextCase kTexts[] = {
        {2, 0x0000, kNone, "Drive not ready error reading drive A:"},
        {0, 0x0102, kNone, "Write-protected diskette error writing drive C:"},
        {9, 0x8100, kPrn, "Printer out of paper error writing device PRN"},
        {12, 0x8000, kFull, "General failure error reading device LPT1XYZW"},
        {13, 0x0019, kNone, "Unknown error reading drive Z:"},
        {200, 0x001A, kNone, "Unknown error reading drive ?:"},
        {4, 0x9000, kNone, "Data (bad CRC) error reading device "},
    };
    for (const TextCase &c : kTexts)
        EXPECT_EQ(CritErrText(c.usCode, c.fsFlags, std::span<const char, 8>(c.pchName, 8)), c.pszText);
    EXPECT_STREQ(CritErrDeviceText(11), "Read fault");
    EXPECT_STREQ(CritErrDeviceText(0xFFFF), "Unknown");
}

std::string strBoxText;
uint16_t fsBoxFlags;
uint16_t usBoxAnswer;

uint16_t FakeBox(const char *pszText, uint16_t fsFlags)
{
    strBoxText = pszText;
    fsBoxFlags = fsFlags;
    return usBoxAnswer;
}

TEST(CritErrBox, OnlyWhileSwitchedOnAndOnlyRetryPassesThrough)
{
    EXPECT_EQ(WinSetCritErrBox(2), FALSE);
    EXPECT_EQ(WinSetCritErrBox(0xFFFF), FALSE);
    AuxSetCritErrBoxProc(FakeBox);
    ASSERT_EQ(WinSetCritErrBox(1), TRUE);
    usBoxAnswer = CEA_RETRY;
    // FakeBox would answer retry here; the text left empty shows that it was not called.
    EXPECT_EQ(AuxCritErr(2, 0x1000, kNone), CEA_FAIL);  // off: the call just fails
    EXPECT_EQ(strBoxText, "");

    ASSERT_EQ(WinSetCritErrBox(0), TRUE);
    EXPECT_EQ(WinSetCritErrBox(7), FALSE);  // a bad value leaves it on
    EXPECT_EQ(AuxCritErr(2, 0x1000, kNone), CEA_RETRY);
    EXPECT_EQ(strBoxText, "Drive not ready error reading drive A:");
    EXPECT_EQ(fsBoxFlags, 0x1000);
    usBoxAnswer = 2;  // anything but retry fails the call
    EXPECT_EQ(AuxCritErr(9, 0x8000, kPrn), CEA_FAIL);
    EXPECT_EQ(strBoxText, "Printer out of paper error reading device PRN");

    // Without a box procedure the call fails, although the box is still switched on.
    AuxSetCritErrBoxProc(nullptr);
    usBoxAnswer = CEA_RETRY;
    EXPECT_EQ(AuxCritErr(2, 0x1000, kNone), CEA_FAIL);
    EXPECT_EQ(WinSetCritErrBox(1), TRUE);
}

}  // namespace
