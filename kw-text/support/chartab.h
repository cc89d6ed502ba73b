// The toolkit's character tables (ASCII and the Cyrillic letters of code page 866):
// upper case, lower case and collating order, and the comparisons made through them.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace chartab {

// One run of letters and where its other case starts.
struct CaseRange {
    uint8_t bFirst;
    uint8_t bLast;
    uint8_t bOther;
};

// Lower-case runs and their upper-case counterparts; code page 866 keeps its Cyrillic
// lower case in two blocks (0xA0-0xAF and 0xE0-0xEF) and Yo apart from both.
inline constexpr CaseRange kLowerToUpper[] = {
    {0x61, 0x7A, 0x41},  // a-z
    {0xA0, 0xAF, 0x80},  // Cyrillic a-p
    {0xE0, 0xEF, 0x90},  // Cyrillic r-ya
    {0xF1, 0xF1, 0xF0},  // Cyrillic yo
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
constexpr Table CaseTable(bool fToUpper)
{
    Table tab = IdentityTable();
    for (const CaseRange &range : kLowerToUpper) {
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

inline constexpr chartab::Table kUpperCaseTable = chartab::CaseTable(true);
inline constexpr chartab::Table kLowerCaseTable = chartab::CaseTable(false);
// The sorted list box orders through this table; it is plain byte order.
inline constexpr chartab::Table kCollateTable = chartab::IdentityTable();

constexpr char UpperChar(char ch) { return static_cast<char>(kUpperCaseTable[uint8_t(ch)]); }
constexpr char LowerChar(char ch) { return static_cast<char>(kLowerCaseTable[uint8_t(ch)]); }
constexpr uint8_t CollateChar(char ch) { return kCollateTable[uint8_t(ch)]; }

namespace chartab {

// The one comparison loop: characters through the collating table, folded through the
// upper-case table first when fFoldCase. A string that is a prefix of the other sorts
// first.
constexpr int Compare(std::string_view sv1, std::string_view sv2, bool fFoldCase)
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

// Negative, zero or positive as strcmp, without regard to case.
constexpr int CompareNoCase(std::string_view sv1, std::string_view sv2)
{
    return chartab::Compare(sv1, sv2, true);
}

constexpr bool EqualNoCase(std::string_view sv1, std::string_view sv2)
{
    return sv1.size() == sv2.size() && chartab::Compare(sv1, sv2, true) == 0;
}

// In collating order with case kept (the sorted list box's insertion order).
constexpr int CompareCollate(std::string_view sv1, std::string_view sv2)
{
    return chartab::Compare(sv1, sv2, false);
}

// Upper-case or lower-case a zero-terminated string in place through the tables
// (null is allowed and does nothing).
void UpperString(char *psz);
void LowerString(char *psz);
