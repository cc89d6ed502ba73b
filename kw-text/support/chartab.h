// The toolkit's character tables for the screen's code page (437, or 866 for Cyrillic):
// upper case, lower case and collating order, and the comparisons made through them.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The code page the screen shows and the keyboard types in; the case tables follow it.
enum class CodePage : uint16_t { Cp437 = 437, Cp866 = 866 };

namespace chartab {

// One run of letters and where its other case starts.
struct CaseRange {
    uint8_t bFirst;
    uint8_t bLast;
    uint8_t bOther;
};

// Lower-case runs and their upper-case counterparts; code page 866 keeps its Cyrillic
// lower case in two blocks (0xA0-0xAF and 0xE0-0xEF) and Yo apart from both.
inline constexpr CaseRange kLowerToUpper866[] = {
    {0x61, 0x7A, 0x41},  // a-z
    {0xA0, 0xAF, 0x80},  // Cyrillic a-p
    {0xE0, 0xEF, 0x90},  // Cyrillic r-ya
    {0xF1, 0xF1, 0xF0},  // Cyrillic yo
};

// Code page 437 has both cases of only a few accented letters; the others (a with
// grave, e with circumflex, ...) and the Greek signs have no partner and stay as they are.
inline constexpr CaseRange kLowerToUpper437[] = {
    {0x61, 0x7A, 0x41},  // a-z
    {0x81, 0x81, 0x9A},  // u diaeresis
    {0x82, 0x82, 0x90},  // e acute
    {0x84, 0x84, 0x8E},  // a diaeresis
    {0x86, 0x86, 0x8F},  // a ring
    {0x87, 0x87, 0x80},  // c cedilla
    {0x91, 0x91, 0x92},  // ae
    {0x94, 0x94, 0x99},  // o diaeresis
    {0xA4, 0xA4, 0xA5},  // n tilde
};

using Table = std::array<uint8_t, 256>;

constexpr Table IdentityTable()
{
    Table tab{};
    for (unsigned u = 0; u < tab.size(); ++u)
        tab[u] = static_cast<uint8_t>(u);
    return tab;
}

// fToUpper: map each run onto its counterpart; otherwise the other way round.
template <size_t N>
constexpr Table CaseTable(const CaseRange (&aRanges)[N], bool fToUpper)
{
    Table tab = IdentityTable();
    for (const CaseRange &range : aRanges) {
        for (unsigned u = 0; u <= unsigned(range.bLast - range.bFirst); ++u) {
            const auto bLower = static_cast<uint8_t>(range.bFirst + u);
            const auto bUpper = static_cast<uint8_t>(range.bOther + u);
            if (fToUpper)
                tab[bLower] = bUpper;
            else
                tab[bUpper] = bLower;
        }
    }
    return tab;
}

}  // namespace chartab

inline constexpr chartab::Table kUpperCaseTable437 = chartab::CaseTable(chartab::kLowerToUpper437, true);
inline constexpr chartab::Table kLowerCaseTable437 = chartab::CaseTable(chartab::kLowerToUpper437, false);
// Code page 866's tables also serve where a file format fixes them, whatever the screen
// shows (the help file's context keys).
inline constexpr chartab::Table kUpperCaseTable866 = chartab::CaseTable(chartab::kLowerToUpper866, true);
inline constexpr chartab::Table kLowerCaseTable866 = chartab::CaseTable(chartab::kLowerToUpper866, false);
// The sorted list box orders through this table; it is plain byte order.
inline constexpr chartab::Table kCollateTable = chartab::IdentityTable();

// The screen's code page (437 until the display chooses one at start-up).
void SetScreenCodePage(CodePage cp);
CodePage ScreenCodePage();
// The case tables of the screen's code page.
const chartab::Table &UpperCaseTable();
const chartab::Table &LowerCaseTable();

inline char UpperChar(char ch) { return static_cast<char>(UpperCaseTable()[uint8_t(ch)]); }
inline char LowerChar(char ch) { return static_cast<char>(LowerCaseTable()[uint8_t(ch)]); }
constexpr uint8_t CollateChar(char ch) { return kCollateTable[uint8_t(ch)]; }

namespace chartab {

// The one comparison loop: characters through the collating table, folded through the
// upper-case table first when fFoldCase. A string that is a prefix of the other sorts
// first.
inline int Compare(std::string_view sv1, std::string_view sv2, bool fFoldCase)
{
    const size_t cch = sv1.size() < sv2.size() ? sv1.size() : sv2.size();
    for (size_t i = 0; i < cch; ++i) {
        const char ch1 = fFoldCase ? UpperChar(sv1[i]) : sv1[i];
        const char ch2 = fFoldCase ? UpperChar(sv2[i]) : sv2[i];
        if (CollateChar(ch1) != CollateChar(ch2))
            return int(CollateChar(ch1)) - int(CollateChar(ch2));
    }
    return sv1.size() < sv2.size() ? -1 : sv1.size() > sv2.size() ? 1 : 0;
}

}  // namespace chartab

// The value of a hexadecimal digit (either case), or -1 for any other character.
constexpr int HexDigitValue(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return -1;
}

// Negative, zero or positive as strcmp, without regard to case.
inline int CompareNoCase(std::string_view sv1, std::string_view sv2) { return chartab::Compare(sv1, sv2, true); }

inline bool EqualNoCase(std::string_view sv1, std::string_view sv2)
{
    return sv1.size() == sv2.size() && chartab::Compare(sv1, sv2, true) == 0;
}

// In collating order with case kept (the sorted list box's insertion order).
inline int CompareCollate(std::string_view sv1, std::string_view sv2) { return chartab::Compare(sv1, sv2, false); }

// Upper-case or lower-case a zero-terminated string in place through the tables
// (null is allowed and does nothing).
void UpperString(char *psz);
void LowerString(char *psz);
