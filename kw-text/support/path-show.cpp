// Escaping paths for the program's output and shortening them from the left.
#include "kw-text/support/path-show.h"

#include <cstdint>
#include <cstdio>

namespace {

// The length of the valid UTF-8 sequence at i (2 to 4 bytes), 0 when there is none.
size_t Utf8Length(std::string_view sv, size_t i)
{
    const auto b = static_cast<uint8_t>(sv[i]);
    const size_t cb = b >= 0xF0 && b <= 0xF4 ? 4 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xC2 && b <= 0xDF ? 2 : 0;
    if (cb == 0 || i + cb > sv.size())
        return 0;
    for (size_t k = 1; k < cb; ++k)
        if ((static_cast<uint8_t>(sv[i + k]) & 0xC0) != 0x80)
            return 0;
    const auto b1 = static_cast<uint8_t>(sv[i + 1]);
    // Overlong forms, surrogates and values above U+10FFFF are not valid UTF-8.
    if ((b == 0xE0 && b1 < 0xA0) || (b == 0xED && b1 >= 0xA0) || (b == 0xF0 && b1 < 0x90) || (b == 0xF4 && b1 >= 0x90))
        return 0;
    return cb;
}

void AppendEscape(std::string &sz, uint8_t b)
{
    switch (b) {
    case '\n':
        sz += "\\n";
        return;
    case '\r':
        sz += "\\r";
        return;
    case '\t':
        sz += "\\t";
        return;
    default: {
        char ach[8];
        std::snprintf(ach, sizeof ach, "\\x%02x", b);
        sz += ach;
    }
    }
}

}  // namespace

std::string EscapedForOutput(std::string_view sv)
{
    std::string sz;
    sz.reserve(sv.size());
    for (size_t i = 0; i < sv.size();) {
        const auto b = static_cast<uint8_t>(sv[i]);
        if (b >= 0x20 && b < 0x7F) {
            sz += static_cast<char>(b);
            ++i;
            continue;
        }
        // C1 controls (U+0080..U+009F) are controls to many terminals as well.
        const size_t cb = b >= 0x80 ? Utf8Length(sv, i) : 0;
        if (cb > 0 && !(b == 0xC2 && static_cast<uint8_t>(sv[i + 1]) < 0xA0)) {
            sz.append(sv.substr(i, cb));
            i += cb;
            continue;
        }
        const size_t cbEscaped = cb > 0 ? cb : 1;
        for (size_t k = 0; k < cbEscaped; ++k)
            AppendEscape(sz, static_cast<uint8_t>(sv[i + k]));
        i += cbEscaped;
    }
    return sz;
}

std::string ShortenedFromLeft(std::string_view svPath, size_t cchMax, std::string_view szEllipsis)
{
    if (svPath.size() <= cchMax)
        return std::string(svPath);
    const size_t iName = svPath.find_last_of('/');
    if (iName == std::string_view::npos)
        return std::string(svPath);  // a name alone stays whole
    // Folders are taken from the right while the ellipsis and what they make fit.
    size_t iTail = iName;
    while (iTail > 0) {
        const size_t iPrev = svPath.find_last_of('/', iTail - 1);
        if (iPrev == std::string_view::npos || szEllipsis.size() + svPath.size() - iPrev > cchMax)
            break;
        iTail = iPrev;
    }
    return std::string(szEllipsis) + std::string(svPath.substr(iTail));
}
