// The key tables: scan code to virtual key with its extended and shift rules, where
// characters sit on the US and Russian layouts, and typed characters to code page bytes.
#include <gtest/gtest.h>

#include <span>
#include <utility>

#include "kw-text/device/input/keys-codepage.h"
#include "kw-text/device/input/keys-layout.h"
#include "kw-text/device/input/keys.h"
#include "tests/support/scoped-codepage.h"

namespace {

struct VirtualKeyCase {
    uint8_t bScan;
    bool fExtended;
    uint16_t fsShift;
    uint16_t vk;
};

constexpr VirtualKeyCase kVirtualKeys[] = {
    {0x01, false, 0, VK_ESC},
    {0x1C, false, 0, VK_NEWLINE},
    {0x1C, true, 0, VK_ENTER},  // the keypad's Enter
    {0x38, false, 0, VK_ALT},
    {0x38, true, 0, VK_ALTGRAF},  // right Alt
    {0x0F, false, 0, VK_TAB},
    {0x0F, false, KC_SHIFT, VK_BACKTAB},
    {0x46, false, 0, VK_SCRLLOCK},
    {0x46, true, KC_CTRL, VK_BREAK},
    {0x37, true, 0, VK_PRINTSCRN},
    {0x37, false, 0, 0},  // keypad * is not Print Screen
    {0x3B, false, 0, VK_F1},
    {0x44, false, 0, VK_F10},
    {0x57, false, 0, VK_F11},
    {0x58, false, 0, VK_F12},
    {0x4C, false, 0, VK_PADCENTER},
    {0x62, false, 0, VK_PAUSE},
    {0x1E, false, 0, 0},  // letters have none
    {0x7F, false, 0, 0},
    {0xFF, false, 0, 0},  // out of the table
};

TEST(Keys, VirtualKeyFromScanCode)
{
    for (const VirtualKeyCase &vc : kVirtualKeys) {
        SCOPED_TRACE(testing::Message() << "scan " << std::hex << int(vc.bScan) << (vc.fExtended ? " ext" : ""));
        EXPECT_EQ(VirtualKeyForScan(vc.bScan, vc.fExtended, vc.fsShift), vc.vk);
    }
}

struct PositionCase {
    char32_t cp;
    uint8_t bScan;
    bool fShift;
};

constexpr PositionCase kPositions[] = {
    {U'q', 0x10, false},
    {U'Q', 0x10, true},
    {U';', 0x27, false},
    {U':', 0x27, true},
    {U'/', 0x35, false},
    {U'?', 0x35, true},
    {U'`', 0x29, false},
    {U'~', 0x29, true},
    {U'\\', 0x2B, false},
    {U'|', 0x2B, true},
    {U'1', 0x02, false},
    {U'@', 0x03, true},
    {U'=', 0x0D, false},
    {U' ', 0x39, false},
    {U'm', 0x32, false},
    // Russian layout: the Cyrillic letters' own keys.
    {U'й', 0x10, false},
    {U'Й', 0x10, true},
    {U'ф', 0x1E, false},
    {U'э', 0x28, false},
    {U'я', 0x2C, false},
    {U'ю', 0x34, false},
    {U'ё', 0x29, false},
    {U'Ё', 0x29, true},
    {U'ъ', 0x1B, false},
    // Characters on no key of these layouts.
    {U'é', 0, false},
    {U'€', 0, false},
    {U'\x7f', 0, false},
};

TEST(Keys, CharactersSitOnTheirLayoutKeys)
{
    for (const PositionCase &pc : kPositions) {
        SCOPED_TRACE(testing::Message() << "U+" << std::hex << uint32_t(pc.cp));
        const KeyPosition pos = KeyPositionForChar(pc.cp);
        EXPECT_EQ(pos.bScan, pc.bScan);
        if (pc.bScan != 0) {
            EXPECT_EQ(pos.fShift, pc.fShift);
        }
    }
    EXPECT_EQ(UsCharForScan(0x02, true), '!');
    EXPECT_EQ(UsCharForScan(0x1A, false), '[');
    EXPECT_EQ(UsCharForScan(0x3B, false), 0);  // F1 types nothing
}

struct ByteCase {
    char32_t cp;
    uint8_t b;
};

// Typed text becomes the byte the screen's code page shows it with: 437's letters and
// signs there, 866's Cyrillic there; what the page lacks gives no byte.
constexpr ByteCase kBytes437[] = {
    {U'a', 'a'},  {U'~', '~'},        {U'\x1b', 0}, {U'\x7f', 0},  // controls are never text
    {U'é', 0x82}, {U'ß', 0xE1},       {U'β', 0xE1}, {U'░', 0xB0},
    {U'╬', 0xCE}, {U'\u00a0', 0xFF},  {U'☺', 0},    {U'\u2302', 0},  // the control-range pictures are not typed text
    {U'€', 0},    {U'\U0001F600', 0}, {U'ч', 0},
};
constexpr ByteCase kBytes866[] = {
    {U'a', 'a'},  {U'░', 0xB0}, {U'╬', 0xCE}, {U'\u00a0', 0xFF}, {U'é', 0},    {U'А', 0x80},
    {U'Я', 0x9F}, {U'а', 0xA0}, {U'п', 0xAF}, {U'р', 0xE0},      {U'я', 0xEF}, {U'Ё', 0xF0},
    {U'ё', 0xF1}, {U'Є', 0xF2}, {U'ў', 0xF7}, {U'№', 0xFC},      {U'¤', 0xFD},
};

TEST(Keys, TypedCharactersBecomeCodePageBytes)
{
    for (const auto &[cp, cases] : {std::pair{CodePage::Cp437, std::span<const ByteCase>(kBytes437)},
                                    std::pair{CodePage::Cp866, std::span<const ByteCase>(kBytes866)}}) {
        const ScopedCodePage page(cp);
        for (const ByteCase &bc : cases) {
            SCOPED_TRACE(testing::Message() << int(cp) << " U+" << std::hex << uint32_t(bc.cp));
            EXPECT_EQ(CodePageByteForChar(bc.cp), bc.b);
        }
    }
}

TEST(Keys, CharMessageParametersPackLowWordFirst)
{
    // Select-all as the view sends it: Ctrl with the keypad centre's virtual key.
    EXPECT_EQ(CharMsgMp1(KC_VIRTUALKEY | KC_CTRL, 0, 0), MPARAM(0x00000012));
    EXPECT_EQ(CharMsgMp2(0, VK_PADCENTER), MPARAM(0x002E0000));
    const MPARAM mp1 = CharMsgMp1(KC_CHAR | KC_SCANCODE, 3, 0x1E);
    EXPECT_EQ(mp1, MPARAM(0x1E030005));
    EXPECT_EQ(KeyFlagsFromMp(mp1), KC_CHAR | KC_SCANCODE);
    EXPECT_EQ(RepeatFromMp(mp1), 3);
    EXPECT_EQ(ScanFromMp(mp1), 0x1E);
    EXPECT_EQ(CharFromMp(CharMsgMp2(0xE4, 0)), 0xE4);
    EXPECT_EQ(VirtualKeyFromMp(CharMsgMp2(0x0D, VK_NEWLINE)), VK_NEWLINE);
}

}  // namespace
