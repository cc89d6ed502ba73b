// Typed text to code page bytes: the letters of code page 866 from a small table
// here, every other character through the screen's code page 437 glyph table.
#include "kw-text/device/keys-codepage.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "kw-text/device/glyphs.h"

namespace {

struct CharByte {
    uint16_t usChar;
    uint8_t b;
};

// Code page 866 letters outside the basic 64, in character order: Yo, the Ukrainian
// and Belarusian letters, the currency sign and the numero sign. Its 0xF8-0xFB, 0xFE
// and 0xFF are the same glyphs as code page 437's and come from that table.
constexpr CharByte kCp866Extra[] = {
    {0x00A4, 0xFD}, {0x0401, 0xF0}, {0x0404, 0xF2}, {0x0407, 0xF4}, {0x040E, 0xF6},
    {0x0451, 0xF1}, {0x0454, 0xF3}, {0x0457, 0xF5}, {0x045E, 0xF7}, {0x2116, 0xFC},
};
static_assert(std::is_sorted(std::begin(kCp866Extra), std::end(kCp866Extra),
                             [](const CharByte &a, const CharByte &b) { return a.usChar < b.usChar; }));

// Code page 866: capitals at 0x80, small a-p at 0xA0, small r-ya at 0xE0.
std::optional<uint8_t> Cp866Letter(uint32_t cp)
{
    if (cp >= 0x0410 && cp <= 0x042F)
        return static_cast<uint8_t>(0x80 + (cp - 0x0410));
    if (cp >= 0x0430 && cp <= 0x043F)
        return static_cast<uint8_t>(0xA0 + (cp - 0x0430));
    if (cp >= 0x0440 && cp <= 0x044F)
        return static_cast<uint8_t>(0xE0 + (cp - 0x0440));
    const auto it = std::lower_bound(std::begin(kCp866Extra), std::end(kCp866Extra), cp,
                                     [](const CharByte &cb, uint32_t u) { return cb.usChar < u; });
    if (it != std::end(kCp866Extra) && it->usChar == cp)
        return it->b;
    return std::nullopt;
}

}  // namespace

uint8_t CodePageByteForChar(uint32_t cp)
{
    if (cp < 0x20 || cp == 0x7F)
        return 0;
    if (cp < 0x80)
        return static_cast<uint8_t>(cp);
    if (const std::optional<uint8_t> b = Cp866Letter(cp))
        return *b;
    // The glyph table also knows the control-range pictures; typing never gives those.
    const std::optional<uint8_t> b = UnicodeToGlyph(static_cast<char32_t>(cp));
    return (b && *b >= 0x80) ? *b : 0;
}
