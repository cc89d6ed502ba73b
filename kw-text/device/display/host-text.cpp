// Host names through the screen's code page (host-text.h).
#include "kw-text/device/display/host-text.h"

#include <optional>

#include "kw-text/device/display/glyphs.h"

namespace {

bool fHostUtf8 = false;

bool IsValidUtf8(std::string_view sv)
{
    while (!sv.empty()) {
        const Utf8Char u = DecodeUtf8(sv);
        // A failed decode also returns U+FFFD, so only that character's real three-byte spelling
        // passes; a lone 0xE9 fails here.
        if (u.ch == U'\uFFFD' && !sv.starts_with("\xEF\xBF\xBD"))
            return false;
        sv.remove_prefix(u.cb);
    }
    return true;
}

bool HasHighBytes(std::string_view sv)
{
    for (const char ch : sv)
        if (static_cast<unsigned char>(ch) >= 0x80)
            return true;
    return false;
}

}  // namespace

void SetHostTextUtf8(bool fUtf8) { fHostUtf8 = fUtf8; }
bool HostTextIsUtf8() { return fHostUtf8; }

std::string HostToScreen(std::string_view svHost)
{
    // Validity is settled for the whole name before any of it is converted, so one bad byte leaves
    // all of it unchanged and the loop below meets no malformed sequence.
    if (!fHostUtf8 || !HasHighBytes(svHost) || !IsValidUtf8(svHost))
        return std::string(svHost);
    std::string sz;
    sz.reserve(svHost.size());
    while (!svHost.empty()) {
        const Utf8Char u = DecodeUtf8(svHost);
        svHost.remove_prefix(u.cb);
        if (u.ch < 0x80) {
            sz += static_cast<char>(u.ch);
            continue;
        }
        // Only a glyph above ASCII stands for a character above it: the control-range
        // pictures are not letters of a name.
        const std::optional<uint8_t> b = UnicodeToGlyph(u.ch);
        // In code page 437 U+00E9 becomes 0x82, while U+2665 maps to 0x03, below 0x80, and shows
        // as the replacement.
        sz += b && *b >= 0x80 ? static_cast<char>(*b) : kHostTextReplacement;
    }
    return sz;
}

// Not an exact inverse of HostToScreen: 0xFE comes back as U+25A0, whatever character it replaced.
std::string ScreenToHost(std::string_view svScreen)
{
    if (!fHostUtf8 || !HasHighBytes(svScreen))
        return std::string(svScreen);
    std::string sz;
    sz.reserve(svScreen.size() * 2);
    for (const char ch : svScreen) {
        const auto b = static_cast<uint8_t>(ch);
        // Bytes below 0x20 stay control characters here, where GlyphToUnicode would give their
        // pictures.
        if (b < 0x80)
            sz += ch;
        else
            AppendUtf8(sz, GlyphToUnicode(b));
    }
    return sz;
}
