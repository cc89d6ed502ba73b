// The glyph tables of code pages 437 and 866: every byte to UTF-8 and back, the
// variants accepted on the way back, glyph sets that never send a control character,
// and Cyrillic typed, stored, shown and upper-cased in the same page.
#include <gtest/gtest.h>

#include "kw-text/device/display/glyphs.h"
#include "kw-text/device/headless/headless-display.h"
#include "kw-text/device/input/input-decoder.h"
#include "kw-text/device/terminal/terminal-display.h"

namespace {

TEST(Glyphs, EveryByteSurvivesTheRoundTripThroughUtf8)
{
    const GlyphSet &gs = Utf8GlyphSet();
    for (int b = 1; b < 256; ++b) {
        const std::string_view sz = gs.Bytes(uint8_t(b));
        const Utf8Char uc = DecodeUtf8(sz);
        EXPECT_EQ(uc.cb, sz.size()) << "byte " << b;
        EXPECT_EQ(uc.ch, GlyphToUnicode(uint8_t(b))) << "byte " << b;
        EXPECT_EQ(UnicodeToGlyph(uc.ch), std::optional<uint8_t>(uint8_t(b))) << "byte " << b;
    }
    // Byte 0 shows as a blank, and a blank reads back as the blank byte.
    EXPECT_EQ(gs.Bytes(0), " ");
    EXPECT_EQ(UnicodeToGlyph(U' '), std::optional<uint8_t>(0x20));
}

TEST(Glyphs, KnownPicturesAndLetters)
{
    struct Case {
        uint8_t b;
        const char *pszUtf8;
    };
    constexpr Case kCases[] = {
        {0x01, "☺"}, {0x03, "♥"}, {0x10, "►"}, {0x1B, "←"}, {0x7F, "⌂"}, {0x80, "Ç"},      {0x9E, "₧"}, {0xB0, "░"},
        {0xC9, "╔"}, {0xDB, "█"}, {0xE1, "ß"}, {0xFA, "·"}, {0xFE, "■"}, {0xFF, "\u00A0"}, {'A', "A"},
    };
    for (const Case &c : kCases)
        EXPECT_EQ(Utf8GlyphSet().Bytes(c.b), c.pszUtf8) << "byte " << int(c.b);
}

TEST(Glyphs, OtherTablesVariantsReadBackToTheSameByte)
{
    const std::pair<char32_t, uint8_t> kVariants[] = {
        {0x25B6, 0x10}, {0x25C0, 0x11}, {0x03B2, 0xE1}, {0x25C6, 0x04}, {0x00A4, 0x0F}, {0xFFFD, 0xFE},
    };
    for (const auto &[ch, b] : kVariants)
        EXPECT_EQ(UnicodeToGlyph(ch), std::optional<uint8_t>(b)) << std::hex << uint32_t(ch);
    EXPECT_EQ(UnicodeToGlyph(0x4E2D), std::nullopt);  // a CJK ideograph
    EXPECT_EQ(UnicodeToGlyph(0x0001), std::nullopt);  // a control is no picture
}

// A glyph set must never send a byte that a terminal takes as a control. In KOI8-R the
// bytes 0x80-0x9F are box characters, not C1 controls.
void ExpectNoControlBytes(const GlyphSet &gs, const char *pszName, bool fHighBytesAreText = false)
{
    for (int b = 0; b < 256; ++b) {
        const std::string_view sz = gs.Bytes(uint8_t(b));
        ASSERT_FALSE(sz.empty()) << pszName << " byte " << b;
        for (char ch : sz) {
            const auto u = uint8_t(ch);
            EXPECT_FALSE(u < 0x20 || u == 0x7F) << pszName << " byte " << b;
        }
        if (!fHighBytesAreText) {
            EXPECT_FALSE(uint8_t(sz[0]) >= 0x80 && uint8_t(sz[0]) <= 0x9F) << pszName << " byte " << b;
        }
    }
}

TEST(Glyphs, NoGlyphSetSendsAControlCharacter)
{
    ExpectNoControlBytes(Utf8GlyphSet(), "UTF-8");
    ExpectNoControlBytes(AsciiGlyphSet(), "ASCII");
    ExpectNoControlBytes(GlyphSetForCodeset("ISO-8859-1"), "Latin-1");
    ExpectNoControlBytes(GlyphSetForCodeset("KOI8-R"), "KOI8-R", true);
    ExpectNoControlBytes(GlyphSetForCodeset("no such set"), "unknown");
}

// KOI8-R has the box characters at 0x80-0x9F: they are characters there, so boxes are
// drawn with them instead of ASCII substitutes.
TEST(Glyphs, Koi8rDrawsBoxesWithItsOwnCharacters)
{
    const GlyphSet gs = GlyphSetForCodeset("KOI8-R");
    EXPECT_EQ(gs.Bytes(0xC4), "\x80");  // horizontal line
    EXPECT_EQ(gs.Bytes(0xB3), "\x81");  // vertical line
    EXPECT_EQ(gs.Bytes(0xDA), "\x82");  // top-left corner
    EXPECT_EQ(gs.Bytes(0xB0), "\x90");  // light shade
    // Latin-1's 0x80-0x9F are controls: there the substitutes stay.
    EXPECT_EQ(GlyphSetForCodeset("ISO-8859-1").Bytes(0xC4), "-");
}

class CodePageTest : public ::testing::Test {
protected:
    void TearDown() override { SetScreenCodePage(CodePage::Cp437); }
};

TEST_F(CodePageTest, ChosenByOverrideThenByTheLocalesLanguage)
{
    struct Case {
        const char *pszOverride;
        const char *pszLocale;
        CodePage cp;
    };
    const Case kCases[] = {
        {nullptr, nullptr, CodePage::Cp437},       {nullptr, "C.UTF-8", CodePage::Cp437},
        {nullptr, "ru_RU.UTF-8", CodePage::Cp866}, {nullptr, "uk_UA.KOI8-U", CodePage::Cp866},
        {nullptr, "be_BY", CodePage::Cp866},       {nullptr, "ru", CodePage::Cp866},
        {nullptr, "rue_UA", CodePage::Cp437},      {nullptr, "de_DE.UTF-8", CodePage::Cp437},
        {"437", "ru_RU.UTF-8", CodePage::Cp437},   {"866", "en_US.UTF-8", CodePage::Cp866},
        {"850", "ru_RU.UTF-8", CodePage::Cp866},
    };
    for (const Case &c : kCases)
        EXPECT_EQ(ChooseCodePage(c.pszOverride, c.pszLocale), c.cp)
            << (c.pszOverride ? c.pszOverride : "-") << " " << (c.pszLocale ? c.pszLocale : "-");
}

// A typed Cyrillic letter is stored as the screen's byte, shown as the same letter and
// upper-cased within the page; under 437 it has no byte and is not stored as a Greek one.
TEST_F(CodePageTest, CyrillicRoundTripsThroughKeyboardScreenAndCaseTable)
{
    const auto fnTyped = [](std::string_view svUtf8) {
        InputDecoder decoder;
        decoder.Feed(svUtf8, 1000);
        decoder.Tick(100000);
        std::string sz;
        for (const InputRecord &rec : decoder.Records())
            if (!(rec.fsKey & KC_KEYUP) && rec.usChar)
                sz += char(rec.usChar);
        return sz;
    };
    SetScreenCodePage(CodePage::Cp866);
    const std::string szTyped = fnTyped("ч Ёж");
    EXPECT_EQ(szTyped, "\xE7 \xF0\xA6");
    std::string szUpper = szTyped;
    UpperString(szUpper.data());
    EXPECT_EQ(szUpper, "\x97 \xF0\x86");

    HeadlessDisplay display({10, 1});
    std::string szError;
    ASSERT_TRUE(display.Open(szError));
    std::vector<uint16_t> cells(10, MakeCell(' ', 0x07));
    for (size_t i = 0; i < szUpper.size(); ++i)
        cells[i] = MakeCell(uint8_t(szUpper[i]), 0x07);
    cells[5] = MakeCell(0xC4, 0x07);  // the box characters stay where 437 has them
    display.Present(cells, {10, 1}, {});
    EXPECT_EQ(display.RowText(0), "Ч ЁЖ ─    ");
    EXPECT_EQ(Utf8GlyphSet().Bytes(0xE7), "ч");

    SetScreenCodePage(CodePage::Cp437);
    EXPECT_EQ(fnTyped("чé"), "\x82");
    EXPECT_EQ(Utf8GlyphSet().Bytes(0xE7), "τ");
}

TEST(Glyphs, AsciiSubstitutesDrawBoxesWithPlusMinusBarAndHash)
{
    const GlyphSet &gs = AsciiGlyphSet();
    std::string szBox;
    for (int b : {0xC9, 0xCD, 0xBB, 0xBA, 0xB3, 0xC4, 0xC5, 0xDB, 0xB1, 0x20, int('x')})
        szBox += gs.Bytes(uint8_t(b));
    EXPECT_EQ(szBox, "+-+||-+## x");
    for (int b = 0; b < 256; ++b)
        EXPECT_TRUE(gs.Bytes(uint8_t(b)).size() == 1 && uint8_t(gs.Bytes(uint8_t(b))[0]) < 0x7F);
}

TEST(Glyphs, ALocaleSetConvertsWhatItHasAndSubstitutesTheRest)
{
    const GlyphSet gs = GlyphSetForCodeset("ISO-8859-1");
    EXPECT_EQ(gs.Bytes(0x81), "\xFC");  // ü is in Latin-1
    EXPECT_EQ(gs.Bytes(0xF8), "\xB0");  // degree sign
    EXPECT_EQ(gs.Bytes(0xC9), "+");     // box drawing is not
    EXPECT_EQ(gs.Bytes(0x01), "o");
    EXPECT_EQ(GlyphSetForCodeset("utf-8").Bytes(0xC9), "╔");
}

TEST(Glyphs, Utf8DecoderRejectsMalformedInputOneByteAtATime)
{
    struct Case {
        const char *psz;
        char32_t ch;
        uint8_t cb;
    };
    const Case kCases[] = {
        {"\xC3\xA9", 0xE9, 2},   {"\xE2\x95\x94", 0x2554, 3},     {"\xF0\x9F\x98\x80", 0x1F600, 4},
        {"\xC0\x80", 0xFFFD, 1}, {"\xE2\x95", 0xFFFD, 1},         {"\xED\xA0\x80", 0xFFFD, 1},
        {"\x80", 0xFFFD, 1},     {"\xF5\x80\x80\x80", 0xFFFD, 1},
    };
    for (const Case &c : kCases) {
        const Utf8Char uc = DecodeUtf8(c.psz);
        EXPECT_EQ(uc.ch, c.ch) << c.psz;
        EXPECT_EQ(uc.cb, c.cb) << c.psz;
    }
}

}  // namespace

namespace {

// A character the code page lacks is shown by its plain form where there is one, by the
// one replacement glyph otherwise; what the page has is itself.
TEST(Glyphs, NearestGlyphFallsBackToThePlainForm)
{
    struct Case {
        char32_t ch;
        CodePage cp;
        uint8_t bGlyph;
    };
    constexpr Case kCases[] = {
        {U'\u2500', CodePage::Cp437, 0xC4},  // a light line is in the page
        {U'\u2501', CodePage::Cp437, 0xC4},  // heavy line
        {U'\u254B', CodePage::Cp437, 0xC5},  // heavy cross
        {U'\u2570', CodePage::Cp866, 0xC0},  // rounded corner, in either page
        {U'\u2504', CodePage::Cp437, 0xC4},  // dashed line
        {U'\u2599', CodePage::Cp437, 0xDB},  // a quadrant block
        {U'\u00E9', CodePage::Cp437, 0x82},  // e acute is in 437
        {U'\u00E9', CodePage::Cp866, 'e'},   // but not in 866
        {U'\u0141', CodePage::Cp437, 'L'},   // L with stroke
        {U'\u017E', CodePage::Cp437, 'z'},   // z with caron
        {U'\u2014', CodePage::Cp437, '-'},   // em dash
        {U'\u201C', CodePage::Cp437, '"'},
        {U'\uFF21', CodePage::Cp437, 'A'},   // full-width A
        {U'\u0416', CodePage::Cp866, 0x86},  // Cyrillic Zhe is in 866
        {U'\u0416', CodePage::Cp437, kReplacementGlyph},
        {U'\u20AC', CodePage::Cp437, kReplacementGlyph},  // euro sign
        {U'\U0001F600', CodePage::Cp437, kReplacementGlyph},
    };
    for (const Case &c : kCases)
        EXPECT_EQ(NearestGlyph(c.ch, c.cp), c.bGlyph) << std::hex << uint32_t(c.ch) << " in " << int(c.cp);
}

}  // namespace
