// The screen's glyphs (code page 437, or 866 for Cyrillic; see SetScreenCodePage): the
// Unicode character each of the 256 cell bytes shows, the way back from Unicode, and the
// byte strings a terminal is sent for each glyph. Calls without a code page use the
// screen's.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "kw-text/support/chartab.h"

// The character a cell byte shows. Byte 0 shows as a blank; the control range shows the
// PC's pictures (smiley, card suits, arrows), never a control character.
char32_t GlyphToUnicode(uint8_t bGlyph);
char32_t GlyphToUnicode(uint8_t bGlyph, CodePage cp);

// The cell byte that shows this character, accepting the variants other tables use for
// the same picture (black right-pointing triangle for 0x10, beta for 0xE1, ...). nullopt
// for a character the code page does not have.
std::optional<uint8_t> UnicodeToGlyph(char32_t ch);
std::optional<uint8_t> UnicodeToGlyph(char32_t ch, CodePage cp);

// The glyph that stands for a character the code page has no picture for.
inline constexpr uint8_t kReplacementGlyph = '?';

// The cell byte nearest to a character, never none: the code page's own picture, else
// the plain form (a heavy, dashed or rounded box line its single or double line, an
// accented Latin letter its base letter, a typographic dash or quote its ASCII sign, a
// full-width form its ASCII character), else kReplacementGlyph.
uint8_t NearestGlyph(char32_t ch);
uint8_t NearestGlyph(char32_t ch, CodePage cp);

// What the second cell of a wide character shows, given the first: the replacement
// glyph again for a character the page lacks (so the two cells read as one unknown
// sign of two columns), a blank after a full-width form shown by its ASCII character.
constexpr uint8_t WideRightHalf(uint8_t bLeft) { return bLeft == kReplacementGlyph ? kReplacementGlyph : ' '; }

// Appends the UTF-8 form of a character (invalid code points become U+FFFD).
void AppendUtf8(std::string &sz, char32_t ch);

// Decodes one UTF-8 character at the front of the text: the character and the bytes it
// used. A malformed sequence gives U+FFFD and consumes one byte, so every input moves on.
struct Utf8Char {
    char32_t ch;
    uint8_t cb;
};
Utf8Char DecodeUtf8(std::string_view sz);

// What the terminal is sent for each of the 256 glyphs: at most four bytes each, never a
// control character.
class GlyphSet {
public:
    std::string_view Bytes(uint8_t bGlyph) const { return {aBytes_[bGlyph].data(), acb_[bGlyph]}; }
    uint8_t Length(uint8_t bGlyph) const { return acb_[bGlyph]; }

    // Sets a glyph's bytes; false (and nothing changed) when they are empty, longer than
    // four bytes or hold a control byte (C0, DEL or C1), which could start a sequence.
    // fHighBytesAreText: the bytes are in an 8-bit character set whose bytes 0x80-0x9F
    // were found to be characters (KOI8-R draws its boxes there), so only C0 and DEL
    // are refused.
    bool Set(uint8_t bGlyph, std::string_view szBytes, bool fHighBytesAreText = false);

private:
    std::array<std::array<char, 4>, 256> aBytes_{};
    std::array<uint8_t, 256> acb_{};
};

// Every glyph as its Unicode character in UTF-8.
const GlyphSet &Utf8GlyphSet();
const GlyphSet &Utf8GlyphSet(CodePage cp);

// Every glyph as a printable ASCII character: itself below 0x80, else the nearest
// letter or sign, "+ - |" for box drawing and "#" for blocks.
const GlyphSet &AsciiGlyphSet();
char AsciiSubstitute(uint8_t bGlyph);

// The glyph set for a character set named as nl_langinfo(CODESET) names it: UTF-8 for
// "UTF-8", otherwise each glyph converted to that set where it has the character, its
// ASCII substitute where it has not (or where the set is unknown).
GlyphSet GlyphSetForCodeset(const char *pszCodeset);
