// Legacy terminal keys (xterm, VT220, rxvt, the Linux console, modifyOtherKeys, CSI u,
// ESC prefix): each sequence gives its PC key, and at once the key's release.
#include <gtest/gtest.h>

#include <string_view>

#include "decoder-fixture.h"
#include "tests/support/scoped-codepage.h"

using namespace std::literals;
using namespace decoder_test;

namespace {

constexpr uint16_t C = KC_CHAR, V = KC_VIRTUALKEY, S = KC_SCANCODE, E = KC_EXTENDED;
constexpr uint16_t SH = KC_SHIFT, CT = KC_CTRL, AL = KC_ALT;

struct KeyCase {
    const char *pszName;
    std::string_view svInput;
    uint16_t fs;  // the press's flags, without KC_TOGGLE
    uint8_t bScan;
    uint16_t usChar;
    uint16_t vk;
};

// ESC is written \033 so that a following letter is never read as a hex digit.
const KeyCase kLegacyKeys[] = {
    // Characters: the US layout gives the scan code, and Shift where the layout needs it.
    {"a", "a", C | S, 0x1E, 'a', 0},
    {"A", "A", C | S | SH, 0x1E, 'A', 0},
    {"!", "!", C | S | SH, 0x02, '!', 0},
    {"/", "/", C | S, 0x35, '/', 0},
    {"?", "?", C | S | SH, 0x35, '?', 0},
    {"space", " ", C | V | S, 0x39, ' ', VK_SPACE},
    // Control bytes: Ctrl+letter gives the letter with KC_CTRL, as the PC did.
    {"ctrl-a", "\x01", C | S | CT, 0x1E, 'a', 0},
    {"ctrl-z", "\x1a", C | S | CT, 0x2C, 'z', 0},
    {"ctrl-space", "\0"sv, C | V | S | CT, 0x39, ' ', VK_SPACE},
    {"ctrl-backslash", "\x1c", C | S | CT, 0x2B, '\\', 0},
    {"ctrl-j", "\n", C | S | CT, 0x24, 'j', 0},
    {"enter", "\r", C | V | S, 0x1C, 0x0D, VK_NEWLINE},
    {"backspace del", "\x7f", C | V | S, 0x0E, 0x08, VK_BACKSPACE},
    {"backspace bs", "\b", C | V | S, 0x0E, 0x08, VK_BACKSPACE},
    {"tab", "\t", C | V | S, 0x0F, 0x09, VK_TAB},
    {"shift-tab", "\033[Z", V | S | SH, 0x0F, 0, VK_BACKTAB},
    // The ESC prefix is Alt.
    {"alt-x", "\033x", C | S | AL, 0x2D, 'x', 0},
    {"alt-shift-x", "\033X", C | S | AL | SH, 0x2D, 'X', 0},
    {"ctrl-alt-a", "\033\x01", C | S | CT | AL, 0x1E, 'a', 0},
    {"alt-enter", "\033\r", C | V | S | AL, 0x1C, 0x0D, VK_NEWLINE},
    {"alt-space", "\033 ", C | V | S | AL, 0x39, ' ', VK_SPACE},
    {"alt-[ alone", "\033[", C | S | AL, 0x1A, '[', 0},
    {"alt-O alone", "\033O", C | S | AL | SH, 0x18, 'O', 0},
    {"alt-P alone", "\033P", C | S | AL | SH, 0x19, 'P', 0},
    {"alt-] alone", "\033]", C | S | AL, 0x1B, ']', 0},
    // Cursor keys: the separate block is extended.
    {"up", "\033[A", V | S | E, 0x48, 0, VK_UP},
    {"up ss3", "\033OA", V | S | E, 0x48, 0, VK_UP},
    {"ctrl-up", "\033[1;5A", V | S | E | CT, 0x48, 0, VK_UP},
    {"shift-down", "\033[1;2B", V | S | E | SH, 0x50, 0, VK_DOWN},
    {"alt-right", "\033[1;3C", V | S | E | AL, 0x4D, 0, VK_RIGHT},
    {"ctrl-alt-left", "\033[1;7D", V | S | E | CT | AL, 0x4B, 0, VK_LEFT},
    {"alt-up esc prefix", "\033\033[A", V | S | E | AL, 0x48, 0, VK_UP},
    {"rxvt shift-up", "\033[a", V | S | E | SH, 0x48, 0, VK_UP},
    {"rxvt ctrl-up", "\033Oa", V | S | E | CT, 0x48, 0, VK_UP},
    {"home H", "\033[H", V | S | E, 0x47, 0, VK_HOME},
    {"home ss3", "\033OH", V | S | E, 0x47, 0, VK_HOME},
    {"home 1~", "\033[1~", V | S | E, 0x47, 0, VK_HOME},
    {"home 7~", "\033[7~", V | S | E, 0x47, 0, VK_HOME},
    {"end F", "\033[F", V | S | E, 0x4F, 0, VK_END},
    {"end 4~", "\033[4~", V | S | E, 0x4F, 0, VK_END},
    {"end 8~", "\033[8~", V | S | E, 0x4F, 0, VK_END},
    {"insert", "\033[2~", V | S | E, 0x52, 0, VK_INSERT},
    {"delete", "\033[3~", V | S | E, 0x53, 0, VK_DELETE},
    {"ctrl-delete", "\033[3;5~", V | S | E | CT, 0x53, 0, VK_DELETE},
    {"page up", "\033[5~", V | S | E, 0x49, 0, VK_PAGEUP},
    {"page down", "\033[6~", V | S | E, 0x51, 0, VK_PAGEDOWN},
    {"rxvt shift-insert", "\033[2$", V | S | E | SH, 0x52, 0, VK_INSERT},
    {"rxvt ctrl-page up", "\033[5^", V | S | E | CT, 0x49, 0, VK_PAGEUP},
    {"rxvt ctrl-shift-delete", "\033[3@", V | S | E | CT | SH, 0x53, 0, VK_DELETE},
    // Function keys in their several encodings.
    {"f1 ss3", "\033OP", V | S, 0x3B, 0, VK_F1},
    {"f1 vt220", "\033[11~", V | S, 0x3B, 0, VK_F1},
    {"f1 linux", "\033[[A", V | S, 0x3B, 0, VK_F1},
    {"f1 csi", "\033[P", V | S, 0x3B, 0, VK_F1},
    {"shift-f1", "\033[1;2P", V | S | SH, 0x3B, 0, VK_F1},
    {"shift-f1 old xterm", "\033O2P", V | S | SH, 0x3B, 0, VK_F1},
    {"f2", "\033OQ", V | S, 0x3C, 0, VK_F2},
    {"f3", "\033OR", V | S, 0x3D, 0, VK_F3},
    {"f3 vt220", "\033[13~", V | S, 0x3D, 0, VK_F3},
    {"ctrl-f3", "\033[1;5R", V | S | CT, 0x3D, 0, VK_F3},
    {"f4", "\033OS", V | S, 0x3E, 0, VK_F4},
    {"alt-f4", "\033[1;3S", V | S | AL, 0x3E, 0, VK_F4},
    {"f5", "\033[15~", V | S, 0x3F, 0, VK_F5},
    {"f5 linux", "\033[[E", V | S, 0x3F, 0, VK_F5},
    {"f6", "\033[17~", V | S, 0x40, 0, VK_F6},
    {"f9", "\033[20~", V | S, 0x43, 0, VK_F9},
    {"ctrl-f10", "\033[21;5~", V | S | CT, 0x44, 0, VK_F10},
    {"f11", "\033[23~", V | S, 0x57, 0, VK_F11},
    {"f12", "\033[24~", V | S, 0x58, 0, VK_F12},
    {"alt-f12", "\033[24;3~", V | S | AL, 0x58, 0, VK_F12},
    {"rxvt shift-f3", "\033[25~", V | S | SH, 0x3D, 0, VK_F3},
    {"rxvt shift-f10", "\033[34~", V | S | SH, 0x44, 0, VK_F10},
    {"rxvt ctrl-f1", "\033[11^", V | S | CT, 0x3B, 0, VK_F1},
    // The keypad in application mode: digits keep their characters.
    {"keypad enter", "\033OM", C | V | S | E, 0x1C, 0x0D, VK_ENTER},
    {"keypad 0", "\033Op", C | V | S, 0x52, '0', VK_INSERT},
    {"keypad 8", "\033Ox", C | V | S, 0x48, '8', VK_UP},
    {"keypad +", "\033Ok", C | V | S, 0x4E, '+', VK_PADPLUS},
    {"keypad -", "\033Om", C | V | S, 0x4A, '-', VK_PADMINUS},
    {"keypad *", "\033Oj", C | S, 0x37, '*', 0},
    {"keypad /", "\033Oo", C | S | E, 0x35, '/', 0},
    {"keypad .", "\033On", C | V | S, 0x53, '.', VK_DELETE},
    {"keypad 5 without num lock", "\033[E", V | S, 0x4C, 0, VK_PADCENTER},
    {"keypad 5 linux", "\033[G", V | S, 0x4C, 0, VK_PADCENTER},
    // modifyOtherKeys and the CSI u form (tmux extended keys).
    {"other ctrl-enter", "\033[27;5;13~", C | V | S | CT, 0x1C, 0x0D, VK_NEWLINE},
    {"other alt-f", "\033[27;3;102~", C | S | AL, 0x21, 'f', 0},
    {"other ctrl-alt-f", "\033[27;7;102~", C | S | CT | AL, 0x21, 'f', 0},
    {"other ctrl-shift-a", "\033[27;6;65~", C | S | CT | SH, 0x1E, 'A', 0},
    {"csi-u ctrl-enter", "\033[13;5u", C | V | S | CT, 0x1C, 0x0D, VK_NEWLINE},
    {"csi-u shift-enter", "\033[13;2u", C | V | S | SH, 0x1C, 0x0D, VK_NEWLINE},
    {"csi-u ctrl-shift-a", "\033[65;6u", C | S | CT | SH, 0x1E, 'A', 0},
    {"csi-u ctrl-1", "\033[49;5u", C | S | CT, 0x02, '1', 0},
    {"csi-u ctrl-shift-1", "\033[49;6u", C | S | CT | SH, 0x02, '!', 0},
    // Text outside ASCII in the screen's code page (866 here; the degree sign and the
    // shade sit where 437 has them), Cyrillic letters on their Russian-layout keys.
    {"degree", "\u00b0", C, 0, 0xF8, 0},
    {"light shade", "\u2591", C, 0, 0xB0, 0},
    {"cyrillic ef", "\u0444", C | S, 0x1E, 0xE4, 0},
    {"cyrillic capital ya", "\u042f", C | S | SH, 0x2C, 0x9F, 0},
    {"cyrillic yo", "\u0451", C | S, 0x29, 0xF1, 0},
    {"alt cyrillic ef", "\033\u0444", C | S | AL, 0x1E, 0xE4, 0},
};

InputRecord KeyRecord(uint16_t fs, uint8_t bScan, uint16_t usChar, uint16_t vk)
{
    InputRecord rec;
    rec.time = kStart;
    rec.fsKey = fs;
    rec.bScan = bScan;
    rec.usChar = usChar;
    rec.vk = vk;
    return rec;
}

TEST(DecoderLegacy, EachSequenceGivesItsKeyAndItsRelease)
{
    const ScopedCodePage cp(CodePage::Cp866);
    for (const KeyCase &kc : kLegacyKeys) {
        SCOPED_TRACE(std::string(kc.pszName) + ": " + Printable(kc.svInput));
        const InputRecord press = KeyRecord(kc.fs, kc.bScan, kc.usChar, kc.vk);
        // The release keeps the key and the shift state, loses the character, and is
        // a lone key: nothing else went down in between.
        const uint16_t fsKept = kc.fs & (V | S | E | SH | CT | AL);
        const InputRecord release = KeyRecord(KC_KEYUP | KC_LONEKEY | fsKept, kc.bScan, 0, kc.vk);
        EXPECT_EQ(DescribeUntoggled(Decode(kc.svInput)),
                  (std::vector<std::string>{Describe(press), Describe(release)}));
    }
}

// Under code page 437 a Cyrillic letter types nothing, but Alt with it is a shortcut on
// its key: the US layout's character of that key, so the menus open by place.
TEST(DecoderLegacy, CyrillicAltShortcutsWorkByTheirKeyUnderEveryCodePage)
{
    const ScopedCodePage cp(CodePage::Cp437);
    struct Case {
        const char *pszWhat;
        std::string_view svInput;
        uint16_t fs;
        uint8_t bScan;
        uint16_t usChar;
    };
    const Case aCases[] = {
        {"alt cyrillic che: Alt+X", "\033\u0447", C | S | AL, 0x2D, 'x'},
        {"alt cyrillic a: Alt+F", "\033\u0430", C | S | AL, 0x21, 'f'},
        {"alt cyrillic capital tse: Alt+Shift+W", "\033\u0426", C | S | AL | SH, 0x11, 'W'},
        {"kitty's alt cyrillic ve: Alt+D", "\033[1074;3u", C | S | AL, 0x20, 'd'},
    };
    for (const Case &c : aCases) {
        SCOPED_TRACE(c.pszWhat);
        const std::vector<InputRecord> records = Decode(c.svInput);
        ASSERT_FALSE(records.empty());
        EXPECT_EQ(DescribeUntoggled({records.front()}).front(), Describe(KeyRecord(c.fs, c.bScan, c.usChar, 0)));
    }
    EXPECT_TRUE(Decode("\u0447").empty()) << "without Alt it types nothing the screen can show";
}

TEST(DecoderLegacy, F10IsALoneAltPressAndRelease)
{
    EXPECT_EQ(DescribeUntoggled(Decode("\033[21~")),
              (std::vector<std::string>{Describe(KeyRecord(V | S | AL, 0x38, 0, VK_ALT)),
                                        Describe(KeyRecord(KC_KEYUP | KC_LONEKEY | V | S, 0x38, 0, VK_ALT))}));
    // With a modifier held F10 stays F10 (Alt+F10, Shift+F10 are commands of their own).
    EXPECT_EQ(Decode("\033[21;2~")[0].vk, VK_F10);

    DecoderSettings settings;
    settings.fF10IsLoneAlt = false;
    EXPECT_EQ(Decode("\033[21~", settings)[0].vk, VK_F10);
}

TEST(DecoderLegacy, ModifiersTheConsoleSaysAreHeldJoinKeysWithoutACharacter)
{
    DecoderSettings settings;
    settings.fsHeldShift = KC_SHIFT;
    EXPECT_EQ(DescribeUntoggled(Decode("\033[D", settings))[0], Describe(KeyRecord(V | S | E | SH, 0x4B, 0, VK_LEFT)));
    EXPECT_EQ(Decode("\t", settings)[0].vk, VK_BACKTAB);
    // A typed character already says whether it was shifted.
    EXPECT_EQ(DescribeUntoggled(Decode("1", settings))[0], Describe(KeyRecord(C | S, 0x02, '1', 0)));

    settings.fsHeldShift = KC_CTRL;
    EXPECT_EQ(Decode("\033[1~", settings)[0].fsKey & (SH | CT | AL), CT);
    EXPECT_EQ(Decode("\033[21~", settings)[0].vk, VK_F10) << "Ctrl+F10 is no lone Alt";
}

TEST(DecoderLegacy, ToggleFlipsWithEveryPressOfAKey)
{
    const std::vector<InputRecord> records = Decode("aab");
    ASSERT_EQ(records.size(), 6u);
    EXPECT_TRUE(records[0].fsKey & KC_TOGGLE);
    EXPECT_FALSE(records[2].fsKey & KC_TOGGLE);
    EXPECT_TRUE(records[4].fsKey & KC_TOGGLE);
    EXPECT_FALSE(records[1].fsKey & KC_TOGGLE);  // releases never carry it
}

TEST(DecoderLegacy, CharactersWithoutAByteAreDropped)
{
    // The euro sign and an emoji have no code page byte and no PC key.
    EXPECT_TRUE(Decode("\u20ac\U0001F600").empty());
    // A control-range picture typed as text is not turned into a control byte.
    EXPECT_TRUE(Decode("\u263a").empty());
}

TEST(DecoderLegacy, RecordsPackIntoWmCharParameters)
{
    const std::vector<InputRecord> records = Decode("\033[1;5A");
    ASSERT_FALSE(records.empty());
    const MPARAM mp1 = records[0].CharMp1();
    const MPARAM mp2 = records[0].CharMp2();
    EXPECT_EQ(KeyFlagsFromMp(mp1), records[0].fsKey);
    EXPECT_EQ(RepeatFromMp(mp1), 1);
    EXPECT_EQ(ScanFromMp(mp1), 0x48);
    EXPECT_EQ(CharFromMp(mp2), 0);
    EXPECT_EQ(VirtualKeyFromMp(mp2), VK_UP);
}

}  // namespace
