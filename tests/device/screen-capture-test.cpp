// Reading the screen before start back into cells: a recorded tmux pane (made by
// fixtures/make-tmux-capture.sh), colour mapping, the /dev/vcsa image, and bad input.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "kw-text/device/display/glyphs.h"
#include "kw-text/device/shell/screen-capture.h"
#include "tests/device/cell-image-text.h"

namespace {

std::string ReadFixture(const char *pszName)
{
    std::ifstream in(std::string(DEVICE_FIXTURES) + "/" + pszName, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(ScreenCapture, ARecordedTmuxPaneComesBackAsCells)
{
    const std::string szPane = ReadFixture("tmux-capture.txt");
    ASSERT_FALSE(szPane.empty());
    const CellImage img = ParseAnsiScreen(szPane, 40, 8);
    ASSERT_EQ(img.cx, 40);
    ASSERT_EQ(img.cy, 8);
    const char *const kRows[] = {
        "Plain grey text",
        "red bold brown white on blue",
        "256:208 rgb bg reverse",
        "╔═╗ ░▒▓ ☺ é ? ??|",  // the euro sign and a wide ideograph have no glyph
        "   blink dark xy",
        "         green",
        "",
        "",
    };
    for (int y = 0; y < 8; ++y)
        EXPECT_EQ(RowText(img, y), kRows[y]) << "row " << y;

    // (x, y, attribute): colours back in PC order, bold brightening, 256 and RGB colours
    // to the nearest of the sixteen, reverse, default grey on black.
    struct Probe {
        int x, y;
        uint8_t bAttr;
    };
    constexpr Probe kProbes[] = {
        {0, 0, 0x07},  {0, 1, 0x04},  {3, 1, 0x07},  {4, 1, 0x0E},  {15, 1, 0x1F}, {27, 1, 0x1F},
        {28, 1, 0x07}, {0, 2, 0x06},  {8, 2, 0x17},  {15, 2, 0x70}, {0, 3, 0x07},  {0, 4, 0x90},
        {3, 4, 0x07},  {9, 4, 0x08},  {14, 4, 0x1E}, {15, 4, 0x1E}, {16, 4, 0x07}, {8, 5, 0x07},
        {9, 5, 0x27},  {13, 5, 0x27}, {14, 5, 0x07}, {39, 7, 0x07},
    };
    for (const Probe &p : kProbes)
        EXPECT_EQ(AttrAt(img, p.x, p.y), p.bAttr) << "cell " << p.x << "," << p.y;
}

TEST(ScreenCapture, ColoursMapToTheNearestOfTheSixteen)
{
    struct Case {
        int iIndex;
        uint8_t bPc;
    };
    constexpr Case kXterm[] = {
        {0, 0},    {1, 4}, {4, 1}, {6, 3}, {9, 12}, {12, 9}, {15, 15},  // the 16 in ANSI order
        {21, 1},    // (0, 0, 255) is nearer the PC's blue (0, 0, 170) than its bright blue
        {46, 2},    // (0, 255, 0) likewise green
        {226, 14},  // (255, 255, 0): yellow
        {231, 15},  // white
        {232, 0},   // darkest grey
        {243, 8},   // (118, 118, 118): dark grey
        {244, 7},   // (128, 128, 128) is one step nearer grey (170) than dark grey (85)
        {250, 7},   // (188, 188, 188): grey
    };
    for (const Case &c : kXterm)
        EXPECT_EQ(Xterm256ToPc(uint8_t(c.iIndex)), c.bPc) << "index " << c.iIndex;
    EXPECT_EQ(NearestPcColour(0xAA, 0x55, 0x00), 6);
    EXPECT_EQ(NearestPcColour(0x10, 0x10, 0xB0), 1);
    EXPECT_EQ(NearestPcColour(0xF0, 0xF0, 0xF0), 15);
}

TEST(ScreenCapture, SgrFormsAndRowsPastTheImage)
{
    struct Case {
        const char *pszText;
        uint8_t bAttr;  // of cell (0, 0)
    };
    const Case kCases[] = {
        {"\x1b[38:5:9mX", 0x0C},            // colon form, bright red
        {"\x1b[38:2::0:0:170mX", 0x01},     // colon RGB with an empty colour space
        {"\x1b[48;5;4;38;5;11mX", 0x1E},    // two extended colours in one sequence
        {"\x1b[1;7mX", 0xF0},               // bold brightens, then reverse swaps
        {"\x1b[1;38;5;3mX", 0x0E},          // a basic colour from 256 is brightened too
        {"\x1b[41m\x1b[mX", 0x07},          // an empty SGR resets
        {"\x1b[38;5mX", 0x07},              // cut short: ignored
        {"\x1b]8;;http://x\x1b\\X", 0x07},  // a hyperlink is skipped
        {"\x1b[?25l\x1b[31mX", 0x04},       // other sequences are skipped
    };
    for (const Case &c : kCases) {
        const CellImage img = ParseAnsiScreen(c.pszText, 4, 1);
        EXPECT_EQ(uint8_t(img.cells[0]), 'X') << c.pszText + 1;
        EXPECT_EQ(AttrAt(img, 0, 0), c.bAttr) << c.pszText + 1;
    }
    const CellImage img = ParseAnsiScreen("abcdef\nghijkl\nmnopqr\n", 3, 2);
    EXPECT_EQ(RowText(img, 0), "abc");
    EXPECT_EQ(RowText(img, 1), "ghi");
}

TEST(ScreenCapture, WideAndForeignCharactersKeepTheirColumnsAndColours)
{
    // Two ideographs in red, a heavy line and a rounded corner, two letters of Latin
    // Extended-A, a full-width A, an emoji and an e with a combining acute accent.
    const char *pszLine = "\x1b[31m\xe6\x97\xa5\xe6\x9c\xac\x1b[0m|\xe2\x94\x81\xe2\x95\xad|\xc5\x81\xc4\x8d|"
                          "\x1b[44m\xef\xbc\xa1\x1b[0m|\xf0\x9f\x98\x80|e\xcc\x81|\n";
    const CellImage img = ParseAnsiScreen(pszLine, 24, 1);
    EXPECT_EQ(RowText(img, 0), "????|\u2500\u250c|Lc|A |??|e|");
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(AttrAt(img, x, 0), 0x04) << "cell " << x;
    EXPECT_EQ(AttrAt(img, 4, 0), 0x07);
    EXPECT_EQ(AttrAt(img, 11, 0), 0x17);
    EXPECT_EQ(AttrAt(img, 12, 0), 0x17);  // the full-width form's second cell keeps its colour
    EXPECT_EQ(AttrAt(img, 13, 0), 0x07);
}

TEST(ScreenCapture, AVcsaImageIsReadAsItStands)
{
    // Two rows of three cells, cursor at (2, 1).
    std::vector<uint8_t> bytes = {2, 3, 2, 1};
    for (uint16_t us : {0x1F41, 0x1F42, 0x1FC9, 0x0720, 0x8E01, 0x70DB}) {
        bytes.push_back(uint8_t(us));
        bytes.push_back(uint8_t(us >> 8));
    }
    const std::optional<CellImage> img = ParseVcsa(bytes);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->cx, 3);
    EXPECT_EQ(img->cy, 2);
    EXPECT_EQ(img->xCursor, 2);
    EXPECT_EQ(img->yCursor, 1);
    EXPECT_EQ(img->cells, (std::vector<uint16_t>{0x1F41, 0x1F42, 0x1FC9, 0x0720, 0x8E01, 0x70DB}));

    // With the console's Unicode characters beside it, each cell shows its character's
    // nearest glyph and keeps its attribute; characters of another count are ignored.
    std::vector<uint8_t> unicode;
    for (uint32_t ch : {0x41u, 0x42u, 0x2554u, 0u, 0x0141u, 0x2588u})
        for (int i = 0; i < 4; ++i)
            unicode.push_back(uint8_t(ch >> (8 * i)));  // host order, little-endian here
    const std::optional<CellImage> imgUnicode = ParseVcsa(bytes, unicode);
    ASSERT_TRUE(imgUnicode);
    EXPECT_EQ(imgUnicode->cells, (std::vector<uint16_t>{0x1F41, 0x1F42, 0x1FC9, 0x0720, 0x8E4C, 0x70DB}));
    unicode.pop_back();
    EXPECT_EQ(ParseVcsa(bytes, unicode)->cells, img->cells);

    bytes.pop_back();
    EXPECT_FALSE(ParseVcsa(bytes)) << "one byte short";
    EXPECT_FALSE(ParseVcsa(std::vector<uint8_t>{0, 80, 0, 0}));
    EXPECT_FALSE(ParseVcsa(std::vector<uint8_t>{25, 80}));
}

}  // namespace
