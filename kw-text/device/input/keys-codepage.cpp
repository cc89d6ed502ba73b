// Typed text to code page bytes, through the screen's glyph table, so that what is
// typed is what is shown.
#include "kw-text/device/input/keys-codepage.h"

#include <optional>

#include "kw-text/device/display/glyphs.h"

uint8_t CodePageByteForChar(uint32_t cp)
{
    if (cp < 0x20 || cp == 0x7F)
        return 0;
    if (cp < 0x80)
        return static_cast<uint8_t>(cp);
    // The glyph table also knows the control-range pictures; typing never gives those.
    const std::optional<uint8_t> b = UnicodeToGlyph(static_cast<char32_t>(cp));
    return (b && *b >= 0x80) ? *b : 0;
}
