// The US and Russian layouts as rows of characters, turned at compile time into
// the character-to-key tables.
#include "kw-text/device/input/keys-layout.h"

#include <array>
#include <string_view>

namespace {

// One row of keys: its first make code, the characters without and with Shift.
struct LayoutRow {
    uint8_t bFirstScan;
    std::string_view svPlain;
    std::string_view svShifted;
};

constexpr LayoutRow kUsRows[] = {
    {0x02, "1234567890-=", "!@#$%^&*()_+"},
    {0x10, "qwertyuiop[]", "QWERTYUIOP{}"},
    {0x1E, "asdfghjkl;'`", "ASDFGHJKL:\"~"},
    {0x2B, "\\zxcvbnm,./", "|ZXCVBNM<>?"},
    {0x39, " ", " "},
};

// The Russian rows, small letters; the capitals sit on the same keys with Shift.
struct CyrillicRow {
    uint8_t bFirstScan;
    std::u32string_view svLetters;
};

constexpr CyrillicRow kRussianRows[] = {
    {0x10, U"йцукенгшщзхъ"},
    {0x1E, U"фывапролджэ"},
    {0x2C, U"ячсмитьбю"},
};
constexpr uint8_t kScanYo = 0x29;  // the key left of 1

struct AsciiTables {
    std::array<KeyPosition, 128> aKeys{};
    std::array<uint8_t, 128> aPlain{};    // by scan code
    std::array<uint8_t, 128> aShifted{};  // by scan code
};

constexpr AsciiTables MakeAsciiTables()
{
    AsciiTables tabs;
    for (const LayoutRow &row : kUsRows) {
        for (size_t i = 0; i < row.svPlain.size(); ++i) {
            const auto bScan = static_cast<uint8_t>(row.bFirstScan + i);
            const auto chPlain = static_cast<uint8_t>(row.svPlain[i]);
            const auto chShifted = static_cast<uint8_t>(row.svShifted[i]);
            tabs.aPlain[bScan] = chPlain;
            tabs.aShifted[bScan] = chShifted;
            tabs.aKeys[chPlain] = {bScan, false};
            if (chShifted != chPlain)
                tabs.aKeys[chShifted] = {bScan, true};
        }
    }
    return tabs;
}

// Indexed by the offset from U+0410: capitals 0x00-0x1F, small letters 0x20-0x3F.
constexpr std::array<KeyPosition, 64> MakeCyrillicTable()
{
    std::array<KeyPosition, 64> tab{};
    for (const CyrillicRow &row : kRussianRows) {
        for (size_t i = 0; i < row.svLetters.size(); ++i) {
            const auto bScan = static_cast<uint8_t>(row.bFirstScan + i);
            const size_t iSmall = row.svLetters[i] - 0x0410;
            tab[iSmall] = {bScan, false};
            tab[iSmall - 0x20] = {bScan, true};
        }
    }
    return tab;
}

constexpr AsciiTables kAscii = MakeAsciiTables();
constexpr std::array<KeyPosition, 64> kCyrillic = MakeCyrillicTable();

constexpr uint32_t kCapitalA = 0x0410;
constexpr uint32_t kCapitalYo = 0x0401;
constexpr uint32_t kSmallYo = 0x0451;

}  // namespace

KeyPosition KeyPositionForChar(uint32_t cp)
{
    if (cp < kAscii.aKeys.size())
        return kAscii.aKeys[cp];
    if (cp >= kCapitalA && cp < kCapitalA + kCyrillic.size())
        return kCyrillic[cp - kCapitalA];
    if (cp == kCapitalYo)
        return {kScanYo, true};
    if (cp == kSmallYo)
        return {kScanYo, false};
    return {};
}

uint8_t UsCharForScan(uint8_t bScan, bool fShift)
{
    if (bScan >= kAscii.aPlain.size())
        return 0;
    return fShift ? kAscii.aShifted[bScan] : kAscii.aPlain[bScan];
}
