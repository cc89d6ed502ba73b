// The code page 437 glyph tables: every byte to UTF-8 and back, the variants accepted on
// the way back, and glyph sets that never send a control character.
#include <gtest/gtest.h>

#include "kw-text/device/glyphs.h"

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
        {0x01, "☺"}, {0x03, "♥"}, {0x10, "►"}, {0x1B, "←"}, {0x7F, "⌂"}, {0x80, "Ç"},
        {0x9E, "₧"}, {0xB0, "░"}, {0xC9, "╔"}, {0xDB, "█"}, {0xE1, "ß"}, {0xFA, "·"},
        {0xFE, "■"}, {0xFF, "\u00A0"}, {'A', "A"},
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
    EXPECT_EQ(UnicodeToGlyph(0x4E2D), std::nullopt);   // a CJK ideograph
    EXPECT_EQ(UnicodeToGlyph(0x0001), std::nullopt);   // a control is no picture
}

// A glyph set must never send a byte that a terminal takes as a control.
void ExpectNoControlBytes(const GlyphSet &gs, const char *pszName)
{
    for (int b = 0; b < 256; ++b) {
        const std::string_view sz = gs.Bytes(uint8_t(b));
        ASSERT_FALSE(sz.empty()) << pszName << " byte " << b;
        for (char ch : sz) {
            const auto u = uint8_t(ch);
            EXPECT_FALSE(u < 0x20 || u == 0x7F) << pszName << " byte " << b;
        }
        EXPECT_FALSE(uint8_t(sz[0]) >= 0x80 && uint8_t(sz[0]) <= 0x9F) << pszName << " byte " << b;
    }
}

TEST(Glyphs, NoGlyphSetSendsAControlCharacter)
{
    ExpectNoControlBytes(Utf8GlyphSet(), "UTF-8");
    ExpectNoControlBytes(AsciiGlyphSet(), "ASCII");
    ExpectNoControlBytes(GlyphSetForCodeset("ISO-8859-1"), "Latin-1");
    ExpectNoControlBytes(GlyphSetForCodeset("KOI8-R"), "KOI8-R");
    ExpectNoControlBytes(GlyphSetForCodeset("no such set"), "unknown");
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
    EXPECT_EQ(gs.Bytes(0x81), "\xFC");   // ü is in Latin-1
    EXPECT_EQ(gs.Bytes(0xF8), "\xB0");   // degree sign
    EXPECT_EQ(gs.Bytes(0xC9), "+");      // box drawing is not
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
        {"\xC3\xA9", 0xE9, 2},  {"\xE2\x95\x94", 0x2554, 3}, {"\xF0\x9F\x98\x80", 0x1F600, 4},
        {"\xC0\x80", 0xFFFD, 1}, {"\xE2\x95", 0xFFFD, 1},      {"\xED\xA0\x80", 0xFFFD, 1},
        {"\x80", 0xFFFD, 1},     {"\xF5\x80\x80\x80", 0xFFFD, 1},
    };
    for (const Case &c : kCases) {
        const Utf8Char uc = DecodeUtf8(c.psz);
        EXPECT_EQ(uc.ch, c.ch) << c.psz;
        EXPECT_EQ(uc.cb, c.cb) << c.psz;
    }
}

}  // namespace
