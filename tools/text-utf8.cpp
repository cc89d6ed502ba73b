// UTF-8 text files and the screen's code page (text-utf8.h).
#include "tools/text-utf8.h"

#include <optional>
#include <string_view>

#include "kw-text/device/display/glyphs.h"
#include "kw-text/support/byte-scan.h"

namespace {

// The length a UTF-8 sequence with this lead byte has (0: not a lead byte).
size_t SequenceLength(unsigned char b)
{
    if (b < 0x80)
        return 1;
    if (b >= 0xC2 && b <= 0xDF)
        return 2;
    if (b >= 0xE0 && b <= 0xEF)
        return 3;
    if (b >= 0xF0 && b <= 0xF4)
        return 4;
    return 0;
}

// The page's byte for a character, when the page has it above ASCII and gives back the
// same character for it (a variant would not save as it was read).
std::optional<uint8_t> PageByte(char32_t ch, CodePage cp)
{
    const std::optional<uint8_t> b = UnicodeToGlyph(ch, cp);
    if (!b || *b < 0x80 || GlyphToUnicode(*b, cp) != ch)
        return std::nullopt;
    return b;
}

// Walks the bytes: runs of ASCII go to fnAscii, each other character to fnChar
// (nullopt for a malformed sequence, which takes one byte). A character cut at the end
// of the piece waits in szPending for the next one, unless this piece is the last.
template <typename FnAscii, typename FnChar>
void Walk(std::string &szPending, std::span<const char> bytes, bool fLast, FnAscii fnAscii, FnChar fnChar)
{
    std::string_view sv(bytes.data(), bytes.size());
    std::string szJoined;
    if (!szPending.empty()) {
        szJoined = szPending + std::string(sv);
        szPending.clear();
        sv = szJoined;
    }
    while (!sv.empty()) {
        if (static_cast<unsigned char>(sv[0]) < 0x80) {
            // Many bytes at a time while none has its high bit: most text is ASCII.
            const size_t n = 1 + AsciiPrefix(sv.data() + 1, sv.size() - 1);
            fnAscii(sv.substr(0, n));
            sv.remove_prefix(n);
            continue;
        }
        const size_t cb = SequenceLength(static_cast<unsigned char>(sv[0]));
        if (cb != 0 && sv.size() < cb && !fLast) {
            szPending.assign(sv);
            return;
        }
        const Utf8Char u = DecodeUtf8(sv);
        if (cb != 0 && u.cb == cb && u.ch != 0xFFFD)
            fnChar(std::optional<char32_t>(u.ch));
        else
            fnChar(std::optional<char32_t>());
        sv.remove_prefix(u.cb ? u.cb : 1);
    }
}

}  // namespace

void Utf8Check::Feed(std::span<const char> bytes)
{
    Walk(
        szPending_, bytes, false, [](std::string_view) {},
        [this](std::optional<char32_t> ch) {
            if (!ch) {
                fValid_ = false;
                return;
            }
            fNonAscii_ = true;
            fAllInPage_ = fAllInPage_ && PageByte(*ch, cp_).has_value();
        });
}

void Utf8Check::Finish()
{
    if (!szPending_.empty())
        fValid_ = false;  // the file ends inside a character
    szPending_.clear();
}

void Utf8Decoder::Feed(std::span<const char> bytes, std::string &szOut)
{
    Walk(
        szPending_, bytes, false, [&szOut](std::string_view svAscii) { szOut.append(svAscii); },
        [this, &szOut](std::optional<char32_t> ch) {
            const std::optional<uint8_t> b = ch ? PageByte(*ch, cp_) : std::nullopt;
            szOut += b ? static_cast<char>(*b) : kUtf8Replacement;
        });
}

void Utf8Decoder::Finish(std::string &szOut)
{
    if (!szPending_.empty())
        szOut += kUtf8Replacement;
    szPending_.clear();
}

void EncodeUtf8(std::span<const char> text, CodePage cp, std::string &szOut)
{
    for (const char ch : text) {
        const auto b = static_cast<uint8_t>(ch);
        if (b < 0x80)
            szOut += ch;
        else
            AppendUtf8(szOut, GlyphToUnicode(b, cp));
    }
}
