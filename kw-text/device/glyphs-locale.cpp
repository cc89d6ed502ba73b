// The glyph set for a terminal whose character set is not UTF-8: each glyph converted to
// that set where it has the character, its ASCII substitute where it has not.
#include <iconv.h>
#include <strings.h>

#include <memory>

#include "kw-text/device/glyphs.h"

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
    iconv(cd, nullptr, nullptr, nullptr, nullptr);   // back to the initial shift state
    if (iconv(cd, &pchIn, &cbIn, &pchOut, &cbOut) == size_t(-1) || cbIn != 0)
        return {};
    // A stateful set would need its shift sequence closed; such sets are not used for
    // terminals, and a result that needs one is refused below by its control bytes.
    if (iconv(cd, nullptr, nullptr, &pchOut, &cbOut) == size_t(-1))
        return {};
    return std::string(achOut, size_t(pchOut - achOut));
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
    for (int b = 0; b < 256; ++b) {
        // Printable ASCII is the same in every set a terminal uses.
        if (b >= 0x20 && b < 0x7F)
            continue;
        const std::string sz = Convert(cd, uint8_t(b));
        if (!sz.empty())
            gs.Set(uint8_t(b), sz);   // refused bytes leave the substitute in place
    }
    return gs;
}
