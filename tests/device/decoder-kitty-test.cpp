// Kitty keyboard protocol keys: the terminal reports presses, repeats and releases and
// lone modifiers, and the key-state rules (repeat, lone key, toggle) apply to them.
#include <gtest/gtest.h>

#include <string_view>

#include "decoder-fixture.h"
#include "tests/support/scoped-codepage.h"

using namespace std::literals;
using namespace decoder_test;

namespace {

constexpr uint16_t C = KC_CHAR, V = KC_VIRTUALKEY, S = KC_SCANCODE, E = KC_EXTENDED;
constexpr uint16_t SH = KC_SHIFT, CT = KC_CTRL, AL = KC_ALT;
constexpr uint16_t UP = KC_KEYUP, LONE = KC_LONEKEY, PREV = KC_PREVDOWN;

DecoderSettings Kitty()
{
    DecoderSettings settings;
    settings.fKitty = true;
    return settings;
}

std::string Key(uint16_t fs, uint8_t bScan, uint16_t usChar = 0, uint16_t vk = 0)
{
    InputRecord rec;
    rec.fsKey = fs;
    rec.bScan = bScan;
    rec.usChar = usChar;
    rec.vk = vk;
    return Describe(rec);
}

std::vector<std::string> DecodeKitty(std::string_view sv) { return DescribeUntoggled(Decode(sv, Kitty())); }

struct PressCase {
    const char *pszName;
    std::string_view svInput;
    uint16_t fs;
    uint8_t bScan;
    uint16_t usChar;
    uint16_t vk;
};

const PressCase kPresses[] = {
    {"a with text", "\033[97;1;97u", C | S, 0x1E, 'a', 0},
    {"shift-a with text", "\033[97;2;65u", C | S | SH, 0x1E, 'A', 0},
    {"shift-a from the shifted key", "\033[97:65;2u", C | S | SH, 0x1E, 'A', 0},
    {"shift-a from the layout", "\033[97;2u", C | S | SH, 0x1E, 'A', 0},
    {"ctrl-a", "\033[97;5u", C | S | CT, 0x1E, 'a', 0},
    {"alt-f", "\033[102;3u", C | S | AL, 0x21, 'f', 0},
    {"cyrillic es on the c key", "\033[1089::99;1;1089u", C | S, 0x2E, 0xE1, 0},
    {"cyrillic capital es", "\033[1089:1057:99;2;1057u", C | S | SH, 0x2E, 0x91, 0},
    {"enter", "\033[13u", C | V | S, 0x1C, 0x0D, VK_NEWLINE},
    {"esc", "\033[27u", C | V | S, 0x01, 0x1B, VK_ESC},
    {"backspace", "\033[127u", C | V | S, 0x0E, 0x08, VK_BACKSPACE},
    {"shift-tab", "\033[9;2u", V | S | SH, 0x0F, 0, VK_BACKTAB},
    {"keypad enter", "\033[57414u", C | V | S | E, 0x1C, 0x0D, VK_ENTER},
    {"keypad 0 with num lock", "\033[57399;129;48u", C | V | S, 0x52, '0', VK_INSERT},
    {"keypad left", "\033[57417u", V | S, 0x4B, 0, VK_LEFT},
    {"up", "\033[A", V | S | E, 0x48, 0, VK_UP},
    {"ctrl-up", "\033[1;5A", V | S | E | CT, 0x48, 0, VK_UP},
    {"f1", "\033[P", V | S, 0x3B, 0, VK_F1},
    {"f3", "\033[13~", V | S, 0x3D, 0, VK_F3},
    {"shift-f10", "\033[21;2~", V | S | SH, 0x44, 0, VK_F10},
    {"f10 as alt", "\033[21~", V | S | AL, 0x38, 0, VK_ALT},
    {"left alt", "\033[57443u", V | S | AL, 0x38, 0, VK_ALT},
    {"right alt", "\033[57449u", V | S | E | AL, 0x38, 0, VK_ALTGRAF},
    {"left shift", "\033[57441u", V | S | SH, 0x2A, 0, VK_SHIFT},
    {"right ctrl", "\033[57448u", V | S | E | CT, 0x1D, 0, VK_CTRL},
    {"caps lock", "\033[57358u", V | S, 0x3A, 0, VK_CAPSLOCK},
    {"pause", "\033[57362u", V | S, 0x62, 0, VK_PAUSE},
    {"ctrl-pause", "\033[57362;5u", V | S | E | CT, 0x46, 0, VK_BREAK},
    {"ctrl-scroll lock", "\033[57359;5u", V | S | CT, 0x46, 0, VK_BREAK},
    {"print screen", "\033[57361u", V | S | E, 0x37, 0, VK_PRINTSCRN},
};

TEST(DecoderKitty, APressIsOneRecordAndItsReleaseComesFromTheTerminal)
{
    const ScopedCodePage cp(CodePage::Cp866);  // the Cyrillic cases
    for (const PressCase &pc : kPresses) {
        SCOPED_TRACE(std::string(pc.pszName) + ": " + Printable(pc.svInput));
        EXPECT_EQ(DecodeKitty(pc.svInput), (std::vector<std::string>{Key(pc.fs, pc.bScan, pc.usChar, pc.vk)}));
    }
}

TEST(DecoderKitty, LoneAltReleaseIsALoneKey)
{
    EXPECT_EQ(DecodeKitty("\033[57443;3u\033[57443;3:3u"),
              (std::vector<std::string>{Key(V | S | AL, 0x38, 0, VK_ALT), Key(UP | LONE | V | S, 0x38, 0, VK_ALT)}));
    // F10 is pressed and released as that lone Alt.
    EXPECT_EQ(DecodeKitty("\033[21~\033[21;1:3~"),
              (std::vector<std::string>{Key(V | S | AL, 0x38, 0, VK_ALT), Key(UP | LONE | V | S, 0x38, 0, VK_ALT)}));
}

TEST(DecoderKitty, AltWithAKeyIsNotALoneAlt)
{
    EXPECT_EQ(DecodeKitty("\033[57443;3u\033[120;3;120u\033[120;3:3u\033[57443;1:3u"),
              (std::vector<std::string>{Key(V | S | AL, 0x38, 0, VK_ALT), Key(C | S | AL, 0x2D, 'x'),
                                        Key(UP | S | AL, 0x2D), Key(UP | V | S, 0x38, 0, VK_ALT)}));
    // Alt released while x is still down: not lone either, and x's release is not
    // lone because Alt went down during its press.
    EXPECT_EQ(DecodeKitty("\033[57443;3u\033[120;3u\033[57443;1:3u\033[120;1:3u"),
              (std::vector<std::string>{Key(V | S | AL, 0x38, 0, VK_ALT), Key(C | S | AL, 0x2D, 'x'),
                                        Key(UP | V | S, 0x38, 0, VK_ALT), Key(UP | S, 0x2D)}));
}

TEST(DecoderKitty, RepeatsArePrevDownAndHeldModifiersDoNotRepeat)
{
    EXPECT_EQ(
        DecodeKitty("\033[97u\033[97;1:2u\033[97;1:3u"),
        (std::vector<std::string>{Key(C | S, 0x1E, 'a'), Key(C | S | PREV, 0x1E, 'a'), Key(UP | LONE | S, 0x1E)}));
    EXPECT_EQ(DecodeKitty("\033[57443;3u\033[57443;3:2u\033[57443;3:2u\033[57443;3:3u"),
              (std::vector<std::string>{Key(V | S | AL, 0x38, 0, VK_ALT), Key(UP | LONE | V | S, 0x38, 0, VK_ALT)}));
}

TEST(DecoderKitty, AModifierWhoseReleaseWasLostIsForgotten)
{
    // Alt went down, then focus moved away and its release never came; the next key
    // is reported without Alt, so Alt no longer counts as held.
    EXPECT_EQ(
        DecodeKitty("\033[57443;3u\033[97;1u\033[97;1:3u"),
        (std::vector<std::string>{Key(V | S | AL, 0x38, 0, VK_ALT), Key(C | S, 0x1E, 'a'), Key(UP | LONE | S, 0x1E)}));
    // A focus-out report releases every key (once focus reports were asked for).
    DecoderSettings focus = Kitty();
    focus.fFocusReports = true;
    EXPECT_EQ(DescribeUntoggled(Decode("\033[57443;3u\033[O\033[57441;2u", focus)),
              (std::vector<std::string>{Key(V | S | AL, 0x38, 0, VK_ALT), Key(UP | V | S, 0x38, 0, VK_ALT),
                                        Key(V | S | SH, 0x2A, 0, VK_SHIFT)}));
}

TEST(DecoderKitty, FormsWithoutReportedReleasesStayPaired)
{
    // Plain bytes and the ESC prefix have no release event in the protocol.
    EXPECT_EQ(DecodeKitty("x"), (std::vector<std::string>{Key(C | S, 0x2D, 'x'), Key(UP | LONE | S, 0x2D)}));
    EXPECT_EQ(DecodeKitty("\033OP").size(), 2u);
}

TEST(DecoderKitty, LegacyModeIgnoresReportedReleases)
{
    // A legacy decoder already released the key with its press.
    EXPECT_TRUE(Decode("\033[97;1:3u").empty());
    EXPECT_EQ(DescribeUntoggled(Decode("\033[97;1:2u")),
              (std::vector<std::string>{Key(C | S, 0x1E, 'a'), Key(UP | LONE | S, 0x1E)}));
}

TEST(DecoderKitty, KeyStateAnswersFollowTheTable)
{
    InputDecoder decoder(Kitty());
    decoder.Feed("\033[57441;2u\033[97;2u", kStart);
    EXPECT_EQ(decoder.QueryKeyState(VK_SHIFT), 0x8001);  // down, toggled by this first press
    EXPECT_EQ(decoder.QueryPhysKeyState(0x1E), 0x8001);  // down and pressed since
    EXPECT_EQ(decoder.QueryPhysKeyState(0x1E), 0x8000);  // the mark is gone after a query
    decoder.Feed("\033[57447;2u\033[57441;2:3u", kStart);
    EXPECT_EQ(decoder.QueryKeyState(VK_SHIFT) & 0x8000, 0x8000);  // the right Shift counts
    decoder.Feed("\033[57447;1:3u\033[97;1:3u", kStart);
    EXPECT_EQ(decoder.QueryKeyState(VK_SHIFT) & 0x8000, 0);
    EXPECT_EQ(decoder.QueryPhysKeyState(0x1E), 0);
}

}  // namespace
