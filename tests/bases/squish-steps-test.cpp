// The Squish inspector's pure steps: the view text's line rules, the target check and
// the index line layout.
#include <gtest/gtest.h>

#include <string>

#include "bases/readers/squish-steps.h"

namespace {

// cbCtrl says how many of the stored bytes are kludges, counting the zero that ends them.
struct ViewCase {
    const char *pszName;
    std::string szStored;
    uint32_t cbCtrl;
    bool fKeepSoftCr;
    std::string szShown;
};

// The span points into the string without owning it, so the string has to live as long as the span
// is used.
ByteSpan Bytes(const std::string &sz) { return {reinterpret_cast<const uint8_t *>(sz.data()), sz.size()}; }

TEST(SquishSteps, TheViewTextFollowsTheLineRules)
{
    // In the first case 9 of the 11 stored bytes are control data, and two line ends are added:
    // one before the second kludge and one after the zero, which gives 13. The lengths are spelt
    // out because the strings contain zeros.
    const ViewCase kCases[] = {
        {"kludges stand one per line, the text on its own",
         std::string("\x01"
                     "A:1\x01"
                     "B:2\0x\r",
                     11),
         9, false,
         std::string("\x01"
                     "A:1\n\x01"
                     "B:2\0\nx\n",
                     13)},
        {"CR LF is one line end; a kludge first needs no line before it", "\x01K\r\nline\r\n", 0, false,
         "\x01K\nline\n"},
        {"a soft return goes",
         "a\x8D"
         "b",
         0, false, "\nab"},
        {"a soft return stays",
         "a\x8D"
         "b",
         0, true,
         "\na\x8D"
         "b"},
        {"a kludge after a line end stays in its line", "t\r\x01SEEN", 0, false, "\nt\n\x01SEEN"},
        {"nothing stored", "", 0, false, ""},
    };
    for (const ViewCase &c : kCases)
        EXPECT_EQ(SquishViewText(Bytes(c.szStored), c.cbCtrl, c.fKeepSoftCr), c.szShown) << c.pszName;
}

TEST(SquishSteps, TargetsOfASaneHeaderLieInTheFrameArea)
{
    // A target must be at least cbHeader and below endFrame, so 256 and 0xFFF pass while 0x1000
    // does not.
    SquishBaseHeader sane{};
    sane.cbHeader = 256;
    sane.endFrame = 0x1000;
    EXPECT_FALSE(SquishTargetAccepted(sane, 0));
    EXPECT_FALSE(SquishTargetAccepted(sane, -5));
    EXPECT_TRUE(SquishTargetAccepted(sane, 256));
    EXPECT_TRUE(SquishTargetAccepted(sane, 0xFFF));
    EXPECT_FALSE(SquishTargetAccepted(sane, 0x1000));
    SquishBaseHeader empty = sane;
    empty.endFrame = 256;  // nothing to walk: every target is shown
    EXPECT_TRUE(SquishTargetAccepted(empty, 0));
    // A header length of 100 makes the header itself doubtful, and the limits are then not
    // applied, even to a negative target.
    SquishBaseHeader shortHeader = sane;
    shortHeader.cbHeader = 100;
    EXPECT_TRUE(SquishTargetAccepted(shortHeader, -1));
}

TEST(SquishSteps, IndexLinesLineUpUnderTheirHeads)
{
    // The largest message id is printed as a signed number, -1. The hash has its top bit set,
    // which gives "yes" in the last column.
    const SquishIndexRecord rec{0x100, 4294967295u, 0x80001234};
    EXPECT_EQ(SquishIndexLine(7, rec), "7      \xB3 00000100 \xB3 -1          \xB3 80001234 \xB3 yes");
    EXPECT_TRUE(SquishIndexFlagged(rec));
    EXPECT_FALSE(SquishIndexFlagged({0x100, 5, 0}));
    // The first bar of a line must stand in the same column as the first joint of the head, or the
    // table looks broken.
    EXPECT_EQ(SquishIndexLine(1, {0x100, 5, 0}).find('\xB3'), kSquishIndexHead.find('\xC2'));
}

}  // namespace
