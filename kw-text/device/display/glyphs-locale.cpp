// The glyph set for a terminal whose character set is not UTF-8: each glyph converted to
// that set where it has the character, its ASCII substitute where it has not.
#include <iconv.h>
#include <strings.h>

#include <memory>

#include "kw-text/device/display/glyphs.h"

namespace {

bool IsUtf8Name(const char *pszCodeset)
{
    return strcasecmp(pszCodeset, "UTF-8") == 0 || strcasecmp(pszCodeset, "UTF8") == 0;
}

struct IconvCloser {
    void operator()(void *pcd) const { iconv_close(static_cast<iconv_t>(pcd)); }
};

// One glyph through the converter; empty when the set lacks the character.
std::string Convert(iconv_t cd, uint8_t bGlyph)
{
    std::string szIn;
    AppendUtf8(szIn, GlyphToUnicode(bGlyph));
    char achOut[16];
    char *pchIn = szIn.data();
    size_t cbIn = szIn.size();
    char *pchOut = achOut;
    size_t cbOut = sizeof achOut;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);  // back to the initial shift state
    if (iconv(cd, &pchIn, &cbIn, &pchOut, &cbOut) == size_t(-1) || cbIn != 0)
        return {};
    // A stateful set would need its shift sequence closed; such sets are not used for
    // terminals, and a result that needs one is refused below by its control bytes.
    if (iconv(cd, nullptr, nullptr, &pchOut, &cbOut) == size_t(-1))
        return {};
    return std::string(achOut, size_t(pchOut - achOut));
}

bool IsControlChar(char32_t ch) { return ch < 0x20 || (ch >= 0x7F && ch <= 0x9F); }

// Whether the set's bytes stand for characters, not controls: judged by what they are in
// Unicode, read back through the set (KOI8-R's box characters sit at 0x80-0x9F).
bool AreCharacters(iconv_t cdBack, const std::string &szBytes)
{
    std::string szIn = szBytes;
    char achOut[32];
    char *pchIn = szIn.data();
    size_t cbIn = szIn.size();
    char *pchOut = achOut;
    size_t cbOut = sizeof achOut;
    iconv(cdBack, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cdBack, &pchIn, &cbIn, &pchOut, &cbOut) == size_t(-1) || cbIn != 0)
        return false;
    for (std::string_view sv(achOut, size_t(pchOut - achOut)); !sv.empty();) {
        const Utf8Char uc = DecodeUtf8(sv);
        if (uc.ch == 0xFFFD || IsControlChar(uc.ch))
            return false;
        sv.remove_prefix(uc.cb);
    }
    return true;
}

}  // namespace

GlyphSet GlyphSetForCodeset(const char *pszCodeset)
{
    if (pszCodeset && IsUtf8Name(pszCodeset))
        return Utf8GlyphSet();
    GlyphSet gs = AsciiGlyphSet();
    if (!pszCodeset || !*pszCodeset)
        return gs;
    const iconv_t cd = iconv_open(pszCodeset, "UTF-8");
    if (cd == iconv_t(-1))
        return gs;
    const std::unique_ptr<void, IconvCloser> closer(cd);
    const iconv_t cdBack = iconv_open("UTF-8", pszCodeset);
    if (cdBack == iconv_t(-1))
        return gs;
    const std::unique_ptr<void, IconvCloser> closerBack(cdBack);
    for (int b = 0; b < 256; ++b) {
        // Printable ASCII is the same in every set a terminal uses.
        if (b >= 0x20 && b < 0x7F)
            continue;
        const std::string sz = Convert(cd, uint8_t(b));
        // Refused bytes leave the substitute in place.
        if (!sz.empty() && AreCharacters(cdBack, sz))
            gs.Set(uint8_t(b), sz, true);
    }
    return gs;
}
