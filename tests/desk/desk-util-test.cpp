// The document layer's pure helpers: accelerator keys turned into scan codes, blanks,
// padded copies, extensions, text elements, the error box's text and the place an
// icon is dragged to.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "desk/desk.h"
#include "kw-text/device/display/host-text.h"

namespace {

struct AccelCase {
    const char *pszName;
    ACCEL accel;
    ACCEL expected;
};
constexpr AccelCase kAccelCases[] = {
    {"first key of row 1", {AF_CHAR | AF_ALT, 'Q', 7}, {AF_SCANCODE | AF_ALT, 0x10, 7}},
    {"last key of row 1", {AF_CHAR, ']', 7}, {AF_SCANCODE, 0x1B, 7}},
    {"semicolon on row 2", {AF_CHAR | AF_ALT, ';', 7}, {AF_SCANCODE | AF_ALT, 0x27, 7}},
    {"X on row 3", {AF_CHAR, 'X', 7}, {AF_SCANCODE, 0x2D, 7}},
    {"slash on row 3", {AF_CHAR | AF_ALT, '/', 7}, {AF_SCANCODE | AF_ALT, 0x35, 7}},
    {"a digit stays", {AF_CHAR | AF_ALT, '1', 7}, {AF_CHAR | AF_ALT, '1', 7}},
    {"a letter outside the rows stays", {AF_CHAR, 0x8E, 7}, {AF_CHAR, 0x8E, 7}},
    {"a virtual key stays", {AF_VIRTUALKEY, 'Q', 7}, {AF_VIRTUALKEY, 'Q', 7}},
    {"a scan code stays", {AF_SCANCODE, 0x10, 7}, {AF_SCANCODE, 0x10, 7}},
};

TEST(AccelByScanCode, CharacterKeysOnTheLetterRowsBecomeTheirScanCodes)
{
    DeskSetAppOptions(kAppOptionsAtStart);
    for (const AccelCase &c : kAccelCases) {
        ACCELTABLE acct{{c.accel}};
        EXPECT_TRUE(AccelByScanCode(&acct)) << c.pszName;
        EXPECT_EQ(acct.aaccel[0], c.expected) << c.pszName;
    }
}

TEST(AccelByScanCode, WithoutTheOptionNothingChanges)
{
    DeskSetAppOptions(kAppOptionsAtStart & ~kAppOptionScanCodes);
    ACCELTABLE acct{{{AF_CHAR, 'X', 7}}};
    EXPECT_FALSE(AccelByScanCode(&acct));
    EXPECT_EQ(acct.aaccel[0], (ACCEL{AF_CHAR, 'X', 7}));
    DeskSetAppOptions(kAppOptionsAtStart);
}

struct TrimCase {
    const char *pszIn;
    const char *pszSkipped;  // after SkipBlanks
    const char *pszTrimmed;  // after TrimBlanks
    char chFirst;
};
constexpr TrimCase kTrimCases[] = {
    {"  a b \t", "a b \t", "a b", 'a'}, {"\r\n\x0B\x0Cx", "x", "x", 'x'}, {"   ", "", "", 0}, {"", "", "", 0},
    {"word", "word", "word", 'w'},
};

TEST(TextHelpers, SkipAndTrimBlanks)
{
    for (const TrimCase &c : kTrimCases) {
        std::string strSkip = c.pszIn, strTrim = c.pszIn;
        char *pszSkip = strSkip.data(), *pszTrim = strTrim.data();
        EXPECT_EQ(SkipBlanks(&pszSkip), c.pszSkipped[0]) << '"' << c.pszIn << '"';
        EXPECT_STREQ(pszSkip, c.pszSkipped);
        EXPECT_EQ(TrimBlanks(&pszTrim), c.chFirst) << '"' << c.pszIn << '"';
        EXPECT_STREQ(pszTrim, c.pszTrimmed);
    }
}

TEST(TextHelpers, CopyPaddedPadsShortTextsAndCutsLongOnesWithoutATerminator)
{
    struct Case {
        const char *pszSource;
        size_t cchResult;
        const char achTarget[6];  // five characters and a guard that must stay
    };
    const Case aCases[] = {
        {"abc", 3, {'a', 'b', 'c', 0, 0, '#'}},
        {"abcdef", 6, {'a', 'b', 'c', 'd', 'e', '#'}},
        {"abcde", 5, {'a', 'b', 'c', 'd', 'e', '#'}},
        {nullptr, 0, {0, 0, 0, 0, 0, '#'}},
    };
    for (const Case &c : aCases) {
        char achTarget[6];
        std::memset(achTarget, '#', sizeof achTarget);
        EXPECT_EQ(CopyPadded(achTarget, c.pszSource, 5), c.cchResult);
        EXPECT_EQ(std::memcmp(achTarget, c.achTarget, sizeof achTarget), 0) << (c.pszSource ? c.pszSource : "null");
    }
}

TEST(TextHelpers, ChangeExtension)
{
    struct Case {
        const char *pszPath;
        bool fForce;
        const char *pszExpected;
    };
    const Case aCases[] = {
        {"/bases/echo", false, "/bases/echo.SQD"},
        {"/bases/echo.jhr", false, "/bases/echo.jhr"},
        {"/bases/echo.jhr", true, "/bases/echo.SQD"},
        {"echo", false, "echo.SQD"},
        {"/bases.d/echo", false, "/bases.d/echo.SQD"},
        {"", false, ""},
        {"", true, ""},
    };
    for (const Case &c : aCases) {
        std::string strPath = c.pszPath;
        ChangeExtension(strPath, ".SQD", c.fForce);
        EXPECT_EQ(strPath, c.pszExpected) << c.pszPath << (c.fForce ? " forced" : "");
    }
}

TEST(TextHelpers, ReplaceStringOwnsItsCopy)
{
    char *psz = nullptr;
    std::string strSource = "first";
    EXPECT_TRUE(ReplaceString(&psz, strSource.c_str()));
    strSource[0] = 'F';
    EXPECT_STREQ(psz, "first");
    EXPECT_TRUE(ReplaceString(&psz, "second"));
    EXPECT_STREQ(psz, "second");
    EXPECT_TRUE(ReplaceString(&psz, nullptr));
    EXPECT_EQ(psz, nullptr);
}

TEST(TextHelpers, TextElementsGoIntoTheListAtTheirPosition)
{
    PLE pleList = nullptr;
    ASSERT_TRUE(NewTextElement(&pleList, "second", -1, -1));
    ASSERT_TRUE(NewTextElement(&pleList, "first one", 5, 0));
    ASSERT_EQ(LstQueryElementCount(pleList), 2);
    const auto *pte = static_cast<const TEXTELEMENT *>(LstQueryElement(pleList, 0));
    EXPECT_EQ(pte->cch, 5);
    EXPECT_STREQ(pte->ach, "first");
    EXPECT_STREQ(static_cast<const TEXTELEMENT *>(LstQueryElement(pleList, 1))->ach, "second");
    // A position the list does not have refuses the element and frees it.
    EXPECT_EQ(NewTextElement(&pleList, "third", -1, 7), nullptr);
    EXPECT_TRUE(RemoveTextElement(&pleList, 0));
    EXPECT_TRUE(RemoveTextElement(&pleList, 0));
    EXPECT_FALSE(RemoveTextElement(&pleList, 0));
    EXPECT_EQ(pleList, nullptr);
}

TEST(ErrorBoxText, AnyLengthFitsWithTheEmptyLineBetween)
{
    EXPECT_EQ(ErrorBoxText("Can't locate file:", "/tmp/x.sqd"), "Can't locate file:\n\n/tmp/x.sqd");
    const std::string strLong(4000, 'p');
    EXPECT_EQ(ErrorBoxText("Can't locate file:", strLong.c_str()).size(), 18 + 2 + 4000u);
}

// In a UTF-8 locale the path is shown through the screen's code page; its line feed
// is escaped, so that it shows as a glyph and the box's own line ends stay the only ones.
TEST(ErrorBoxText, AUtf8PathShowsInTheCodePage)
{
    const bool fBefore = HostTextIsUtf8();
    SetHostTextUtf8(true);
    EXPECT_EQ(ErrorBoxText("Can't locate file:", EscapedHostName("/tmp/caf\xC3\xA9\n").c_str()),
              "Can't locate file:\n\n/tmp/caf\x82\x10\n");
    SetHostTextUtf8(fBefore);
}

// An icon of 8 by 3 in a work area of 80 by 23 stops at every edge; when it would leave
// on the right or bottom the correction uses the unclamped edge.
TEST(IconDragPosition, StopsAtEveryEdgeOfTheWorkArea)
{
    const RECTL rclArea{0, 0, 79, 22};
    const RECTL rclIcon{10, 10, 17, 12};
    struct Case {
        int16_t dx, dy;
        POINTL ptlExpected;
    };
    const Case aCases[] = {
        {5, -3, {15, 7}},     // inside: moves freely
        {-30, 0, {0, 10}},    // left edge
        {0, -30, {10, 0}},    // top edge
        {100, 0, {72, 10}},   // right edge: 79 - 8 + 1
        {0, 100, {10, 20}},   // bottom edge: 22 - 3 + 1
        {-30, 100, {0, 20}},  // bottom-left corner
    };
    for (const Case &c : aCases) {
        const POINTL ptl = IconDragPosition(rclIcon, c.dx, c.dy, rclArea);
        EXPECT_EQ(ptl.x, c.ptlExpected.x) << c.dx << "," << c.dy;
        EXPECT_EQ(ptl.y, c.ptlExpected.y) << c.dx << "," << c.dy;
    }
}

}  // namespace
