// WinDrawText: fitting, word breaks, alignment, the mnemonic and where the next line
// starts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kw-text/core/painting/paint-internal.h"
#include "kw-text/core/painting/ps.h"
#include "kw-text/kw-text.h"

namespace {

using Rows_ = std::vector<std::string>;

// Gives each check its own 10 by 3 canvas of dots in attribute 07. Since the background is not
// blank, a blank written by the call under test shows up as a change.
PsPtr Canvas()
{
    const SIZEL sizl{10, 3};
    PsPtr pps(PsCreate(nullptr, &sizl, nullptr, 0));
    std::fill(pps->cells.begin(), pps->cells.end(), 0x0700 | '.');
    return pps;
}

// Reads the canvas back as text only: the low byte of each cell is kept and the attribute dropped,
// so colours have to be checked through At().
Rows_ Rows(const PS &ps)
{
    Rows_ rows;
    for (int y = 0; y < ps.cy; ++y) {
        std::string row;
        for (int x = 0; x < ps.cx; ++x) {
            const auto ch = static_cast<char>(ps.At(x, y) & 0xFF);
            // A cell holding character 0 is turned into a blank, which keeps the row printable and
            // one character per column.
            row += ch == 0 ? ' ' : ch;
        }
        rows.push_back(row);
    }
    return rows;
}

// One call and its expected outcome. Both corners of the rectangle are inclusive, so {0, 0, 7, 0}
// is one row of eight columns.
struct DrawCase {
    const char *pszName;
    const char *pszText;
    RECTL rcl;
    uint16_t fs;
    // Counts the bytes used up, not the glyphs drawn: "one\r\ntwo" draws three characters but
    // gives 5, because the line end is passed over as well.
    int16_t cchResult;
    Rows_ rows;
};

// With DT_WORDBREAK the blank at the break is consumed but not drawn: "hello world" in eight
// columns draws "hello" and gives 6. A word wider than the rectangle is cut instead, so
// "abcdefghij" in four columns gives 4. When centring leaves an odd number of spare columns, the
// extra one goes to the left: "abc" in ten leaves seven, four before and three after.
const DrawCase kCases[] = {
    {"left", "hello", {0, 0, 9, 0}, 0, 5, {"hello.....", "..........", ".........."}},
    {"centred", "abc", {0, 0, 9, 0}, DT_CENTER, 3, {"....abc...", "..........", ".........."}},
    {"right", "abc", {0, 0, 9, 0}, DT_RIGHT, 3, {".......abc", "..........", ".........."}},
    {"vcentre", "ab", {2, 0, 9, 2}, DT_VCENTER, 2, {"..........", "..ab......", ".........."}},
    {"bottom right", "ab", {0, 0, 9, 2}, DT_BOTTOM | DT_RIGHT, 2, {"..........", "..........", "........ab"}},
    {"cut without breaks", "hello world", {0, 0, 7, 0}, 0, 8, {"hello wo..", "..........", ".........."}},
    {"word break", "hello world", {0, 0, 7, 0}, DT_WORDBREAK, 6, {"hello.....", "..........", ".........."}},
    {"word too long", "abcdefghij k", {0, 0, 3, 0}, DT_WORDBREAK, 4, {"abcd......", "..........", ".........."}},
    {"break at the edge", "abcd efg", {0, 0, 3, 0}, DT_WORDBREAK, 5, {"abcd......", "..........", ".........."}},
    {"word ends at the edge", "ab cd ef", {0, 0, 4, 0}, DT_WORDBREAK, 6, {"ab cd.....", "..........", ".........."}},
    {"line end", "one\ntwo", {0, 1, 9, 1}, 0, 4, {"..........", "one.......", ".........."}},
    {"CR LF is one line end", "one\r\ntwo", {0, 0, 9, 0}, 0, 5, {"one.......", "..........", ".........."}},
    {"blanks then line end", "ab   \ncd", {0, 0, 2, 0}, DT_WORDBREAK, 6, {"ab........", "..........", ".........."}},
    {"mnemonic, no column",
     "~File",
     {0, 0, 9, 0},
     DT_MNEMONIC | DT_RIGHT,
     5,
     {"......File", "..........", ".........."}},
    {"tilde without the option", "~ab", {0, 0, 9, 0}, 0, 3, {"~ab.......", "..........", ".........."}},
    {"erase first", "ab", {1, 0, 4, 1}, DT_ERASERECT, 2, {".ab  .....", ".    .....", ".........."}},
    {"query only", "hello", {0, 0, 9, 0}, DT_QUERYEXTENT, 5, {"..........", "..........", ".........."}},
    {"empty line", "\nx", {0, 0, 9, 0}, 0, 1, {"..........", "..........", ".........."}},
    // An escaped byte is a glyph of one column; the escape itself takes none.
    {"escaped line feed", "a\x10\nb\nc", {0, 0, 9, 0}, DT_ESCAPED, 5, {"a\nb.......", "..........", ".........."}},
    {"escape without the option", "a\x10\nb", {0, 0, 9, 0}, 0, 3, {"a\x10........", "..........", ".........."}},
    {"an escaped pair at the edge",
     "ab\x10\rcd",
     {0, 0, 2, 0},
     DT_ESCAPED,
     4,
     {"ab\r.......", "..........", ".........."}},
    {"centred by glyphs",
     "\x10\x01\x10\x02",
     {0, 0, 9, 0},
     DT_ESCAPED | DT_CENTER,
     4,
     {"....\x01\x02....", "..........", ".........."}},
    {"a word break after an escaped glyph",
     "a\x10\tb cd",
     {0, 0, 4, 0},
     DT_ESCAPED | DT_WORDBREAK,
     5,
     {"a\tb.......", "..........", ".........."}},
};

}  // namespace

TEST(WinDrawText, FitsAlignsAndTellsWhereTheNextLineStarts)
{
    for (const DrawCase &c : kCases) {
        SCOPED_TRACE(c.pszName);
        // A fresh canvas per case keeps one case's output from showing up in the next one's rows.
        PsPtr pps = Canvas();
        // The length -1 takes the text up to its terminator. The two colour arguments do not
        // matter here, as no case sets DT_TEXTATTRS.
        EXPECT_EQ(WinDrawText(pps.get(), -1, c.pszText, &c.rcl, 0x0F, 0x01, c.fs), c.cchResult);
        EXPECT_EQ(Rows(*pps), c.rows);
    }
}

TEST(WinDrawText, AttributesOnlyWithTextAttrsAndTheMnemonicGetsItsOwn)
{
    const RECTL rcl{0, 0, 9, 0};
    PsPtr pps = Canvas();
    WinDrawText(pps.get(), -1, "E~xit", &rcl, 0x0F, 0x01, DT_MNEMONIC);
    EXPECT_EQ(pps->At(0, 0), 0x0700 | 'E') << "characters only: the attribute stays";

    // Normal attribute from the low bytes, the mnemonic's from the high bytes.
    WinDrawText(pps.get(), -1, "E~xit", &rcl, 0x0E0F, 0x0401, DT_MNEMONIC | DT_TEXTATTRS);
    EXPECT_EQ(Rows(*pps)[0], "Exit......");
    // The attribute is background times 16 plus foreground: low bytes 0F and 01 give 1F, high
    // bytes 0E and 04 give 4E for the mnemonic.
    EXPECT_EQ(pps->At(0, 0), 0x1F00 | 'E');
    EXPECT_EQ(pps->At(1, 0), 0x4E00 | 'x');
    EXPECT_EQ(pps->At(2, 0), 0x1F00 | 'i');

    // An escaped glyph before the mnemonic moves it by one column, not two.
    PsPtr ppsEscaped = Canvas();
    WinDrawText(ppsEscaped.get(), -1, "\x10\n~xy", &rcl, 0x0E0F, 0x0401, DT_MNEMONIC | DT_TEXTATTRS | DT_ESCAPED);
    EXPECT_EQ(Rows(*ppsEscaped)[0], "\nxy.......");
    EXPECT_EQ(ppsEscaped->At(1, 0), 0x4E00 | 'x');
    EXPECT_EQ(ppsEscaped->At(2, 0), 0x1F00 | 'y');

    // A length shorter than the text stops the line there.
    PsPtr ppsShort = Canvas();
    EXPECT_EQ(WinDrawText(ppsShort.get(), 3, "abcdef", &rcl, 0x0F, 0x01, 0), 3);
    EXPECT_EQ(Rows(*ppsShort)[0], "abc.......");
}

// A name is escaped for such a text: its control bytes (and only those) get the escape,
// after it went through the screen's code page.
TEST(EscapedHostName, ConvertsThroughTheCodePageAndEscapesControlBytes)
{
    // The UTF-8 setting outlives the test, so it is saved here and put back at the end.
    const bool fBefore = HostTextIsUtf8();
    SetHostTextUtf8(true);
    EXPECT_EQ(EscapedHostName("/tmp/caf\xC3\xA9\nx\x1B[31m"), "/tmp/caf\x82\x10\nx\x10\x1B[31m");
    // The literal is split after \x10 because a following b would be read as another hex digit.
    // The escape byte is itself a control byte and gets escaped; 7F and FF pass unchanged.
    EXPECT_EQ(EscapeGlyphs("a\x10"
                           "b \x7F\xFF"),
              "a\x10\x10"
              "b \x7F\xFF");
    SetHostTextUtf8(fBefore);
}

TEST(WinDrawText, ACallerLoopingOverTheResultWrapsAParagraph)
{
    const char *pszText = "The quick brown fox\njumps";
    PsPtr pps = Canvas();
    RECTL rcl{0, 0, 8, 0};
    size_t i = 0;
    const size_t cch = std::char_traits<char>::length(pszText);
    // The row limit matches the canvas height and also ends the loop if a call consumes nothing.
    while (i < cch && rcl.yTop < 3) {
        // Each call starts where the last one stopped. In nine columns the calls consume 10 ("The
        // quick" and its blank), 10 ("brown fox" and the line feed) and 5, which adds up to the
        // full 25.
        i += static_cast<size_t>(WinDrawText(pps.get(), -1, pszText + i, &rcl, 0x0F, 0x01, DT_WORDBREAK));
        // Top and bottom move together so that the rectangle stays one row high.
        ++rcl.yTop;
        ++rcl.yBottom;
    }
    EXPECT_EQ(Rows(*pps), (Rows_{"The quick.", "brown fox.", "jumps....."}));
    EXPECT_EQ(i, cch);
}
