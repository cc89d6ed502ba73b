// The glyph tables of code pages 437 and 866: byte to Unicode, Unicode back to byte,
// UTF-8 helpers, and the UTF-8 and ASCII glyph sets the terminal writes.
#include "kw-text/device/display/glyphs.h"

#include <algorithm>
#include <utility>

#include "kw-text/support/chartab.h"

namespace {

// clang-format off
constexpr char16_t kUnicode[256] = {
    // 0x00: the PC's pictures for the control range (0x00 shows as a blank)
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
    // 0x20-0x7E: ASCII as it is
    0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x2B, 0x2C, 0x2D, 0x2E, 0x2F,
    0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F,
    0x40, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4A, 0x4B, 0x4C, 0x4D, 0x4E, 0x4F,
    0x50, 0x51, 0x52, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5A, 0x5B, 0x5C, 0x5D, 0x5E, 0x5F,
    0x60, 0x61, 0x62, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6A, 0x6B, 0x6C, 0x6D, 0x6E, 0x6F,
    0x70, 0x71, 0x72, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7A, 0x7B, 0x7C, 0x7D, 0x7E,
    0x2302,                                                             // 0x7F: house
    // 0x80: accented letters and currency
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    // 0xB0: shades, box drawing and blocks
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    // 0xE0: Greek and mathematics
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// Code page 866 differs from 437 only in its letters: Cyrillic capitals and small a-p at
// 0x80-0xAF, small r-ya and the Ukrainian and Belarusian letters at 0xE0-0xFF. Its box,
// shade and block characters (0xB0-0xDF) and the control-range pictures are 437's.
constexpr char16_t kUnicode866At80[48] = {
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
};
constexpr char16_t kUnicode866AtE0[32] = {
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
    0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457, 0x040E, 0x045E,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0,
};

// Other characters that stand for the same pictures in other tables.
constexpr std::pair<char16_t, uint8_t> kVariants[] = {
    {0x25B6, 0x10}, {0x25C0, 0x11}, {0x03B2, 0xE1}, {0x25C6, 0x04}, {0x00A4, 0x0F},
    {0xFFFD, 0xFE}, {0x03BC, 0xE6}, {0x2126, 0xEA},
};

// The nearest printable ASCII character for each glyph; "+ - |" draw boxes, "#" blocks.
constexpr char kControlAscii[] =
    " oo*****"              // 0x00: blank, faces, suits, bullet
    "*oo*****"              // 0x08: bullets, circles, signs, notes, sun
    "><|!PS-|"              // 0x10: triangles, arrows, pilcrow, section
    "^v><L-^v";             // 0x18: arrows, right angle, triangles
constexpr char kHighAscii[] =
    "CueaaaaceeeiiiAA"      // 0x80
    "EaAooouuyOUcLYPf"      // 0x90
    "aiounNao?--%%!<>"      // 0xA0
    "###|++++++|+++++"      // 0xB0
    "++++-++++++++-++"      // 0xC0 (double and single lines alike)
    "+++++++++++#####"      // 0xD0
    "aBGpSsutFTOd8fen"      // 0xE0
    "=+><()/~o..vn2# ";     // 0xF0

// Code page 866's letters spelt in Latin letters.
constexpr char kAscii866At80[] =
    "ABVGDEZZIJKLMNOP"      // 0x80
    "RSTUFHCCSS'Y'EUY"      // 0x90
    "abvgdezzijklmnop";     // 0xA0
constexpr char kAscii866AtE0[] =
    "rstufhccss'y'euy"      // 0xE0
    "EeEeIiUuo..vN*# ";     // 0xF0
// clang-format on

static_assert(sizeof kControlAscii == 33 && sizeof kHighAscii == 129);
static_assert(sizeof kAscii866At80 == 49 && sizeof kAscii866AtE0 == 33);

char32_t PageUnicode(uint8_t b, CodePage cp)
{
    if (cp == CodePage::Cp866) {
        if (b >= 0x80 && b <= 0xAF)
            return kUnicode866At80[b - 0x80];
        if (b >= 0xE0)
            return kUnicode866AtE0[b - 0xE0];
    }
    return kUnicode[b];
}

char PageAscii(uint8_t b, CodePage cp)
{
    if (cp == CodePage::Cp866) {
        if (b >= 0x80 && b <= 0xAF)
            return kAscii866At80[b - 0x80];
        if (b >= 0xE0)
            return kAscii866AtE0[b - 0xE0];
    }
    if (b < 0x20)
        return kControlAscii[b];
    if (b == 0x7F)
        return '^';
    if (b < 0x80)
        return char(b);
    return kHighAscii[b - 0x80];
}

GlyphSet MakeUtf8GlyphSet(CodePage cp)
{
    GlyphSet gs;
    for (int b = 0; b < 256; ++b) {
        std::string sz;
        AppendUtf8(sz, PageUnicode(uint8_t(b), cp));
        gs.Set(uint8_t(b), sz);
    }
    return gs;
}

GlyphSet MakeAsciiGlyphSet(CodePage cp)
{
    GlyphSet gs;
    for (int b = 0; b < 256; ++b) {
        const char ch = PageAscii(uint8_t(b), cp);
        gs.Set(uint8_t(b), std::string_view(&ch, 1));
    }
    return gs;
}

// Unicode to byte, sorted by character for a binary search.
using ReverseTable = std::array<std::pair<char32_t, uint8_t>, 256 + std::size(kVariants)>;

// A variant the page shows as a glyph of its own (866's currency sign) is left out; the
// unused entries stay at the end, past every character.
ReverseTable MakeReverseTable(CodePage cp)
{
    ReverseTable table{};
    table.fill({char32_t(-1), 0});
    size_t i = 0;
    // Byte 0 also shows as a blank; the blank itself (0x20) is the byte a blank maps to.
    for (int b = 1; b < 256; ++b)
        table[i++] = {PageUnicode(uint8_t(b), cp), uint8_t(b)};
    table[i++] = {0x0000, 0x00};
    const size_t cPage = i;
    for (const auto &variant : kVariants) {
        const char32_t ch = variant.first;
        const auto itEnd = table.begin() + ptrdiff_t(cPage);
        if (std::find_if(table.begin(), itEnd, [ch](const auto &entry) { return entry.first == ch; }) == itEnd)
            table[i++] = {ch, variant.second};
    }
    std::sort(table.begin(), table.end());
    return table;
}

}  // namespace

char32_t GlyphToUnicode(uint8_t bGlyph) { return PageUnicode(bGlyph, ScreenCodePage()); }

char32_t GlyphToUnicode(uint8_t bGlyph, CodePage cp) { return PageUnicode(bGlyph, cp); }

std::optional<uint8_t> UnicodeToGlyph(char32_t ch) { return UnicodeToGlyph(ch, ScreenCodePage()); }

std::optional<uint8_t> UnicodeToGlyph(char32_t ch, CodePage cp)
{
    static const ReverseTable table437 = MakeReverseTable(CodePage::Cp437);
    static const ReverseTable table866 = MakeReverseTable(CodePage::Cp866);
    const ReverseTable &table = cp == CodePage::Cp866 ? table866 : table437;
    const auto it = std::lower_bound(table.begin(), table.end(), std::pair<char32_t, uint8_t>{ch, 0});
    if (it == table.end() || it->first != ch)
        return std::nullopt;
    return it->second;
}

void AppendUtf8(std::string &sz, char32_t ch)
{
    if (ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF))
        ch = 0xFFFD;
    if (ch < 0x80) {
        sz += char(ch);
    } else if (ch < 0x800) {
        sz += char(0xC0 | (ch >> 6));
        sz += char(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
        sz += char(0xE0 | (ch >> 12));
        sz += char(0x80 | ((ch >> 6) & 0x3F));
        sz += char(0x80 | (ch & 0x3F));
    } else {
        sz += char(0xF0 | (ch >> 18));
        sz += char(0x80 | ((ch >> 12) & 0x3F));
        sz += char(0x80 | ((ch >> 6) & 0x3F));
        sz += char(0x80 | (ch & 0x3F));
    }
}

Utf8Char DecodeUtf8(std::string_view sz)
{
    constexpr Utf8Char kBad{0xFFFD, 1};
    if (sz.empty())
        return {0, 0};
    const auto b0 = uint8_t(sz[0]);
    if (b0 < 0x80)
        return {b0, 1};
    size_t cb;
    char32_t ch;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        cb = 2;
        ch = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        cb = 3;
        ch = b0 & 0x0F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        cb = 4;
        ch = b0 & 0x07;
    } else {
        return kBad;
    }
    if (sz.size() < cb)
        return kBad;
    for (size_t i = 1; i < cb; ++i) {
        const auto b = uint8_t(sz[i]);
        if ((b & 0xC0) != 0x80)
            return kBad;
        ch = (ch << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (ch < kLeast[cb] || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF))
        return kBad;
    return {ch, uint8_t(cb)};
}

bool GlyphSet::Set(uint8_t bGlyph, std::string_view szBytes, bool fHighBytesAreText)
{
    if (szBytes.empty() || szBytes.size() > 4)
        return false;
    // A C1 byte may only appear inside a multi-byte character, never lead one.
    const auto bLead = uint8_t(szBytes[0]);
    if (bLead >= 0x80 && bLead <= 0x9F && !fHighBytesAreText)
        return false;
    for (char ch : szBytes) {
        const auto b = uint8_t(ch);
        if (b < 0x20 || b == 0x7F)
            return false;
    }
    std::copy(szBytes.begin(), szBytes.end(), aBytes_[bGlyph].begin());
    acb_[bGlyph] = uint8_t(szBytes.size());
    return true;
}

const GlyphSet &Utf8GlyphSet() { return Utf8GlyphSet(ScreenCodePage()); }

const GlyphSet &Utf8GlyphSet(CodePage cp)
{
    static const GlyphSet gs437 = MakeUtf8GlyphSet(CodePage::Cp437);
    static const GlyphSet gs866 = MakeUtf8GlyphSet(CodePage::Cp866);
    return cp == CodePage::Cp866 ? gs866 : gs437;
}

const GlyphSet &AsciiGlyphSet()
{
    static const GlyphSet gs437 = MakeAsciiGlyphSet(CodePage::Cp437);
    static const GlyphSet gs866 = MakeAsciiGlyphSet(CodePage::Cp866);
    return ScreenCodePage() == CodePage::Cp866 ? gs866 : gs437;
}

char AsciiSubstitute(uint8_t bGlyph) { return PageAscii(bGlyph, ScreenCodePage()); }
