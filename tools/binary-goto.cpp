// The Go to dialog's offsets: a number in one of three notations, alone, after a sign
// (relative to the cursor) or after "end" (relative to the last byte).
#include "tools/binary-goto.h"

#include <limits>

#include "kw-text/support/chartab.h"

namespace {

bool IsBlank(char ch) { return ch == ' ' || ch == '\t'; }

std::string_view Trim(std::string_view sz)
{
    while (!sz.empty() && IsBlank(sz.front()))
        sz.remove_prefix(1);
    while (!sz.empty() && IsBlank(sz.back()))
        sz.remove_suffix(1);
    return sz;
}

bool StartsWithNoCase(std::string_view sz, std::string_view szPrefix)
{
    if (sz.size() < szPrefix.size())
        return false;
    for (size_t i = 0; i < szPrefix.size(); ++i)
        if ((sz[i] | 0x20) != szPrefix[i])
            return false;
    return true;
}

// A number without a sign: "0x" or a trailing "h" make it hexadecimal, else decimal.
std::optional<int64_t> ParseNumber(std::string_view sz)
{
    int iBase = 10;
    if (StartsWithNoCase(sz, "0x")) {
        iBase = 16;
        sz.remove_prefix(2);
    } else if (!sz.empty() && (sz.back() == 'h' || sz.back() == 'H')) {
        iBase = 16;
        sz.remove_suffix(1);
    }
    if (sz.empty())
        return std::nullopt;
    int64_t l = 0;
    for (char ch : sz) {
        const int d = HexDigitValue(ch);
        if (d < 0 || d >= iBase)
            return std::nullopt;
        if (l > (std::numeric_limits<int64_t>::max() - d) / iBase)
            return std::nullopt;
        l = l * iBase + d;
    }
    return l;
}

// A base plus or minus a number, or the base alone when nothing follows.
std::optional<int64_t> Offset(int64_t lBase, std::string_view szRest)
{
    szRest = Trim(szRest);
    if (szRest.empty())
        return lBase;
    const char chSign = szRest.front();
    if (chSign != '+' && chSign != '-')
        return std::nullopt;
    const std::optional<int64_t> lBy = ParseNumber(Trim(szRest.substr(1)));
    if (!lBy)
        return std::nullopt;
    int64_t l = 0;
    if (chSign == '+' ? __builtin_add_overflow(lBase, *lBy, &l) : __builtin_sub_overflow(lBase, *lBy, &l))
        return std::nullopt;
    return l;
}

}  // namespace

std::optional<int64_t> ParseGotoOffset(std::string_view szText, int64_t lCursor, int64_t lLength)
{
    const std::string_view sz = Trim(szText);
    if (sz.empty())
        return std::nullopt;
    if (StartsWithNoCase(sz, "end"))
        return Offset(lLength > 0 ? lLength - 1 : 0, sz.substr(3));
    if (sz.front() == '+' || sz.front() == '-')
        return Offset(lCursor, sz);
    return ParseNumber(sz);
}
