// The nearest glyph for a character the code page lacks: box drawing in heavy, dashed or
// rounded lines becomes the plain line, an accented Latin letter its base letter,
// typographic punctuation its plain sign, a full-width form its ASCII character; the
// rest becomes the one replacement glyph.
#include "kw-text/device/display/glyphs.h"

#include <string_view>

namespace {

// U+2500 to U+257F, each as the character that draws the same lines in single or double
// strokes (which both code pages have), or a sign of ASCII.
// clang-format off
constexpr char16_t kBoxPlain[128] = {
    u'─', u'─', u'│', u'│', u'─', u'─', u'│', u'│', u'─', u'─', u'│', u'│', u'┌', u'┌', u'┌', u'┌',  // 2500
    u'┐', u'┐', u'┐', u'┐', u'└', u'└', u'└', u'└', u'┘', u'┘', u'┘', u'┘', u'├', u'├', u'├', u'├',  // 2510
    u'├', u'├', u'├', u'├', u'┤', u'┤', u'┤', u'┤', u'┤', u'┤', u'┤', u'┤', u'┬', u'┬', u'┬', u'┬',  // 2520
    u'┬', u'┬', u'┬', u'┬', u'┴', u'┴', u'┴', u'┴', u'┴', u'┴', u'┴', u'┴', u'┼', u'┼', u'┼', u'┼',  // 2530
    u'┼', u'┼', u'┼', u'┼', u'┼', u'┼', u'┼', u'┼', u'┼', u'┼', u'┼', u'┼', u'─', u'─', u'│', u'│',  // 2540
    u'═', u'║', u'╒', u'╓', u'╔', u'╕', u'╖', u'╗', u'╘', u'╙', u'╚', u'╛', u'╜', u'╝', u'╞', u'╟',  // 2550
    u'╠', u'╡', u'╢', u'╣', u'╤', u'╥', u'╦', u'╧', u'╨', u'╩', u'╪', u'╫', u'╬', u'┌', u'┐', u'┘',  // 2560
    u'└', u'/', u'\\', u'X', u'─', u'│', u'─', u'│', u'─', u'│', u'─', u'│', u'─', u'│', u'─', u'│',  // 2570
};
// clang-format on

// U+2580 to U+259F: eighths and quadrants as the nearest half or full block.
constexpr char16_t kBlockPlain[32] = {
    u'▀', u'▄', u'▄', u'▄', u'▄', u'▄', u'▄', u'▄', u'█', u'█', u'▌', u'▌', u'▌', u'▌', u'▌', u'▌',  // 2580
    u'▐', u'░', u'▒', u'▓', u'▀', u'▐', u'▄', u'▄', u'▀', u'█', u'▒', u'█', u'█', u'▀', u'▒', u'█',  // 2590
};

// U+00C0 to U+00FF and U+0100 to U+017F: the base letter of each accented one.
constexpr std::string_view kLatin1Base = "AAAAAAACEEEEIIIIDNOOOOOxOUUUUYPs"
                                         "aaaaaaaceeeeiiiidnooooo/ouuuuypy";
constexpr std::string_view kLatinExtABase = "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIiIiJjKkkLlLlLlLlLlNnNnNnn"
                                            "NnOoOoOoOoRrRrRrSsSsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs";
static_assert(kLatin1Base.size() == 64 && kLatinExtABase.size() == 128);

// Punctuation with a plain sign of the same meaning.
struct Fold {
    char32_t ch;
    char chPlain;
};
constexpr Fold kPunctuation[] = {
    {0x00A0, ' '},  {0x00AD, '-'}, {0x2002, ' '},  {0x2003, ' '}, {0x2009, ' '}, {0x2010, '-'},
    {0x2011, '-'},  {0x2012, '-'}, {0x2013, '-'},  {0x2014, '-'}, {0x2015, '-'}, {0x2018, '\''},
    {0x2019, '\''}, {0x201A, ','}, {0x201B, '\''}, {0x201C, '"'}, {0x201D, '"'}, {0x201E, '"'},
    {0x201F, '"'},  {0x2026, '.'}, {0x2032, '\''}, {0x2033, '"'}, {0x2039, '<'}, {0x203A, '>'},
    {0x2212, '-'},  {0x2215, '/'}, {0x2217, '*'},  {0x2223, '|'}, {0x3000, ' '},
};

std::optional<char32_t> PlainForm(char32_t ch)
{
    if (ch >= 0x2500 && ch < 0x2580)
        return kBoxPlain[ch - 0x2500];
    if (ch >= 0x2580 && ch < 0x25A0)
        return kBlockPlain[ch - 0x2580];
    if (ch >= 0x00C0 && ch < 0x0100)
        return char32_t(kLatin1Base[ch - 0x00C0]);
    if (ch >= 0x0100 && ch < 0x0180)
        return char32_t(kLatinExtABase[ch - 0x0100]);
    if (ch >= 0xFF01 && ch <= 0xFF5E)
        return ch - 0xFEE0;  // full-width ASCII
    for (const Fold &fold : kPunctuation)
        if (fold.ch == ch)
            return char32_t(fold.chPlain);
    return std::nullopt;
}

}  // namespace

uint8_t NearestGlyph(char32_t ch) { return NearestGlyph(ch, ScreenCodePage()); }

uint8_t NearestGlyph(char32_t ch, CodePage cp)
{
    if (const std::optional<uint8_t> b = UnicodeToGlyph(ch, cp))
        return *b;
    if (const std::optional<char32_t> chPlain = PlainForm(ch))
        if (const std::optional<uint8_t> b = UnicodeToGlyph(*chPlain, cp))
            return *b;
    return kReplacementGlyph;
}
