// The value formatters against the exact texts the inspectors show.
#include <gtest/gtest.h>

#include "bases/readers/formatters.h"

namespace {

// The date placeholder, written so that no "??/" trigraph stands in the source.
#define NO_DATE "?\?/?\?\?/?\?"

struct AddressCase {
    uint16_t zone, net, node, point;
    const char *pszText;
};
constexpr AddressCase kAddresses[] = {
    {0, 0, 0, 0, ""},
    {1, 234, 56, 0, "1:234/56"},
    {0, 234, 56, 7, "234/56.7"},
    {2, 5020, 1, 65535, "2:5020/1.65535"},
    {0, 0, 0, 1, "0/0.1"},
};

TEST(Formatters, NetworkAddress)
{
    for (const auto &c : kAddresses)
        EXPECT_EQ(FormatAddress(c.zone, c.net, c.node, c.point), c.pszText);
}

constexpr uint32_t DosStamp(unsigned yearField, unsigned month, unsigned day, unsigned h, unsigned m)
{
    return ((h << 11 | m << 5) << 16) | (yearField << 9 | month << 5 | day);
}

struct DateCase {
    uint32_t ul;
    const char *pszText;
};
constexpr DateCase kDosDates[] = {
    {0, ""},
    {DosStamp(46, 3, 15, 14, 30), "15/Mar/26  14:30"},   // 2026
    {DosStamp(19, 12, 31, 23, 59), "31/Dec/99  23:59"},  // 1999: year field below 20
    {DosStamp(20, 1, 1, 0, 0), "01/Jan/00  00:00"},      // 2000
    {DosStamp(46, 0, 15, 10, 0), NO_DATE "  10:00"},     // month 0
    {DosStamp(46, 13, 15, 10, 0), NO_DATE "  10:00"},    // month 13
    {DosStamp(46, 3, 0, 10, 0), NO_DATE "  10:00"},      // day 0
    {DosStamp(120, 3, 1, 10, 0), NO_DATE "  10:00"},     // 2100: two-digit year 100
    {DosStamp(46, 3, 15, 24, 0), "15/Mar/26  ??:??"},
    {DosStamp(46, 3, 15, 10, 60), "15/Mar/26  ??:??"},
};

TEST(Formatters, DosDateAndTime)
{
    for (const auto &c : kDosDates)
        EXPECT_EQ(FormatDosDateTime(c.ul), c.pszText) << std::hex << c.ul;
}

constexpr DateCase kUnixDates[] = {
    {0, "01/Jan/70 00:00"},          {951782400, "29/Feb/00 00:00"},
    {951868800, "01/Mar/00 00:00"},  {68083200, "28/Feb/72 00:00"},  // a leap year's February
    {68169600, "29/Feb/72 00:00"},   {946684799, "31/Dec/99 23:59"},
    {1773585000, "15/Mar/26 14:30"}, {0xFFFFFFFF, NO_DATE " 06:28"},  // 2106
};

TEST(Formatters, SecondsSince1970)
{
    for (const auto &c : kUnixDates)
        EXPECT_EQ(FormatUnixDate(c.ul), c.pszText) << c.ul;
}

TEST(Formatters, AttributesInTableOrderCutToTheLimit)
{
    EXPECT_EQ(FormatAttributes(0, kSquishAttributes, 127), "<none>");
    // Table order, not bit order: Local comes before Crash and Pvt.
    EXPECT_EQ(FormatAttributes(0x00000103, kSquishAttributes, 127), "Local Crash Pvt ");
    EXPECT_EQ(FormatAttributes(0x00040000, kSquishAttributes, 127), "UNKNOWN ");
    // "Local " fits (6 + 1 < 10), "Crash " does not, "..." does (6 + 3 + 1 < 11).
    EXPECT_EQ(FormatAttributes(0x00000102, kSquishAttributes, 11), "Local ...");
    EXPECT_EQ(FormatAttributes(0x00000102, kSquishAttributes, 10), "Local ");
    EXPECT_EQ(FormatAttributes(0x80000001, kJamAttributes, 255), "Local DELETED ");
    EXPECT_EQ(FormatAttributes(0x0001, kHudsonAttributes, 255), "DELETED ");

    // All 32 JAM names take 240 characters and fit in 255; Squish's 127 cuts them.
    const std::string jam = FormatAttributes(0xFFFFFFFF, kJamAttributes, 255);
    EXPECT_EQ(jam.size(), 240u);
    EXPECT_TRUE(jam.starts_with("Local Transit Pvt ") && jam.ends_with("Locked DELETED "));
    const std::string squish = FormatAttributes(0xFFFFFFFF, kSquishAttributes, 127);
    EXPECT_LE(squish.size(), 125u);
    EXPECT_TRUE(squish.ends_with(" ...")) << squish;
}

}  // namespace
