// The keys of terminals that do not follow xterm: PuTTY in its default, VT100+ and SCO
// modes, rxvt, the Linux console (local and over SSH) and the ansi type, each decoded in
// the modes the program leaves such a terminal in; and the bytes whose meaning depends
// on a mode: focus reports, X10 mouse reports, an ESC before a sequence.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "decoder-fixture.h"

using namespace std::literals;
using namespace decoder_test;

namespace {

constexpr uint16_t SH = KC_SHIFT, CT = KC_CTRL, AL = KC_ALT;

// A terminal that does not answer the version query: normal cursor keys, numeric
// keypad, mouse reports on (the SGR form not confirmed), focus reports asked for.
DecoderSettings Unnamed()
{
    DecoderSettings settings;
    settings.fNormalCursorKeys = true;
    settings.fMouseReports = true;
    settings.fFocusReports = true;
    return settings;
}

// The local Linux console says Shift is held while the bytes are read.
DecoderSettings ConsoleWithShift()
{
    DecoderSettings settings = Unnamed();
    settings.fsHeldShift = KC_SHIFT;
    return settings;
}

// st: it names itself only in TERM; the program puts its keypad in application mode,
// where its editing keys send xterm's strings, and knows its Shift+Home.
DecoderSettings St()
{
    DecoderSettings settings = Unnamed();
    settings.fApplicationKeypad = true;
    settings.fStKeys = true;
    return settings;
}

// SCO function keys: the program did not get focus reports from this terminal.
DecoderSettings Sco()
{
    DecoderSettings settings = Unnamed();
    settings.fFocusReports = false;
    return settings;
}

struct KeySeen {
    std::string_view svInput;
    uint16_t vk;
    uint16_t fsShift;  // KC_SHIFT, KC_CTRL, KC_ALT of the press
    uint16_t usChar;
};

struct TerminalCase {
    const char *pszTerminal;
    DecoderSettings (*pfnSettings)();
    std::vector<KeySeen> keys;
};

// What each key press gives, as "vk shift char" for a readable failure.
std::vector<std::string> Presses(const std::vector<InputRecord> &records)
{
    std::vector<std::string> out;
    for (const InputRecord &rec : records) {
        if (rec.kind != InputKind::Key || (rec.fsKey & KC_KEYUP))
            continue;
        out.push_back("vk=" + std::to_string(rec.vk) + " " + FlagNames(rec.fsKey & (SH | CT | AL)) +
                      " ch=" + std::to_string(rec.usChar));
    }
    return out;
}

std::string Press(uint16_t vk, uint16_t fsShift, uint16_t usChar)
{
    return "vk=" + std::to_string(vk) + " " + FlagNames(fsShift) + " ch=" + std::to_string(usChar);
}

const TerminalCase kTerminals[] = {
    {"PuTTY default",
     Unnamed,
     {
         {"\033[A", VK_UP, 0, 0},
         {"\033OA", VK_UP, CT, 0},  // Ctrl switches the arrow's form
         {"\033OD", VK_LEFT, CT, 0},
         {"\033[11~", VK_F1, 0, 0},
         {"\033[23~", VK_F11, 0, 0},      // also Shift+F1: the help index's second key
         {"\033Ol", VK_PADPLUS, 0, '+'},  // keypad + where the VT220 had its comma
         {"\033x", 0, AL, 'x'},
     }},
    {"PuTTY VT100+",
     Unnamed,
     {
         {"\033OP", VK_F1, 0, 0},
         {"\033OS", VK_F4, 0, 0},
         {"\033OT", VK_F5, 0, 0},
         {"\033OW", VK_F8, 0, 0},
         {"\033OX", VK_F9, 0, 0},    // keypad = only in the application keypad
         {"\033OY", VK_ALT, AL, 0},  // F10, the menu key: a lone Alt
         {"\033OZ", VK_F11, 0, 0},
         {"\033O[", VK_F12, 0, 0},
     }},
    {"PuTTY Xterm 216+ with xterm-style arrows (the README's setting)",
     Unnamed,
     {
         {"\033[1;2~", VK_HOME, SH, 0},
         {"\033[4;2~", VK_END, SH, 0},
         {"\033[3;2~", VK_DELETE, SH, 0},
         {"\033[1;2C", VK_RIGHT, SH, 0},
         {"\033[1;5C", VK_RIGHT, CT, 0},
         {"\033[1;2A", VK_UP, SH, 0},
         {"\033OP", VK_F1, 0, 0},
         {"\033[1;2P", VK_F1, SH, 0},
         {"\033[15;5~", VK_F5, CT, 0},
     }},
    {"PuTTY SCO",
     Sco,
     {
         {"\033[M", VK_F1, 0, 0},  // no mouse report follows
         {"\033[N", VK_F2, 0, 0},
         {"\033[O", VK_F3, 0, 0},  // no focus report: no focus reports here
         {"\033[L", VK_INSERT, 0, 0},
     }},
    {"rxvt",
     Unnamed,
     {
         {"\033[a", VK_UP, SH, 0},
         {"\033Oa", VK_UP, CT, 0},
         {"\033OA", VK_UP, CT, 0},  // old rxvt's Ctrl+Shift+Up keeps Ctrl at least
         {"\033[2$", VK_INSERT, SH, 0},
         {"\033[11^", VK_F1, CT, 0},
         {"\033[23~", VK_F11, 0, 0},
         {"\033[25~", VK_F3, SH, 0},
     }},
    {"rxvt-unicode (its terminfo entry)",
     Unnamed,
     {
         {"\033[2~", VK_INSERT, 0, 0},  {"\033[3~", VK_DELETE, 0, 0},
         {"\033[3$", VK_DELETE, SH, 0}, {"\033[3^", VK_DELETE, CT, 0},
         {"\033[2^", VK_INSERT, CT, 0}, {"\033[7~", VK_HOME, 0, 0},
         {"\033[8~", VK_END, 0, 0},     {"\033[7$", VK_HOME, SH, 0},
         {"\033[8$", VK_END, SH, 0},    {"\033[8^", VK_END, CT, 0},
         {"\033[7^", VK_HOME, CT, 0},   {"\033[d", VK_LEFT, SH, 0},
         {"\033[c", VK_RIGHT, SH, 0},   {"\033Od", VK_LEFT, CT, 0},
         {"\033[5~", VK_PAGEUP, 0, 0},  {"\033[6^", VK_PAGEDOWN, CT, 0},
         {"\033[11~", VK_F1, 0, 0},     {"\033[21~", VK_ALT, AL, 0},  // F10, the menu key: a lone Alt
         {"\033[Z", VK_BACKTAB, SH, 0},
     }},
    {"st (its terminfo entry, keypad in application mode)",
     St,
     {
         {"\033[2~", VK_INSERT, 0, 0},
         {"\033[2;2~", VK_INSERT, SH, 0},
         {"\033[2;5~", VK_INSERT, CT, 0},  // Copy
         {"\033[3~", VK_DELETE, 0, 0},
         {"\033[3;2~", VK_DELETE, SH, 0},
         {"\033[3;5~", VK_DELETE, CT, 0},
         {"\033[H", VK_HOME, 0, 0},
         {"\033[2J", VK_HOME, SH, 0},
         {"\033[4~", VK_END, 0, 0},
         {"\033[1;2F", VK_END, SH, 0},
         {"\033[1;5F", VK_END, CT, 0},
         {"\033OP", VK_F1, 0, 0},
         {"\033[1;2P", VK_F1, SH, 0},
         {"\033[5;5~", VK_PAGEUP, CT, 0},
         {"\033[1;2A", VK_UP, SH, 0},
         {"\033[Z", VK_BACKTAB, SH, 0},
     }},
    {"Linux console over SSH",
     Unnamed,
     {
         {"\033[[A", VK_F1, 0, 0},
         {"\033\t", VK_BACKTAB, SH, 0},  // its Shift+Tab
         {"\033[23~", VK_F11, 0, 0},
         {"\033[G", VK_PADCENTER, 0, 0},
         {"\033[1~", VK_HOME, 0, 0},
     }},
    {"Linux console with Shift held",
     ConsoleWithShift,
     {
         {"\033[23~", VK_F1, SH, 0},  // Shift+F1, the help index
         {"\033[24~", VK_F2, SH, 0},
         {"\033[25~", VK_F3, SH, 0},
         {"\033[D", VK_LEFT, SH, 0},
     }},
    {"ansi",
     Unnamed,
     {
         {"\033[L", VK_INSERT, 0, 0},
         {"\033[H", VK_HOME, 0, 0},
         {"\033[Z", VK_BACKTAB, SH, 0},
     }},
};

TEST(DecoderTerminals, EachTerminalsSequencesGiveTheirKeys)
{
    for (const TerminalCase &tc : kTerminals) {
        for (const KeySeen &key : tc.keys) {
            SCOPED_TRACE(std::string(tc.pszTerminal) + ": " + Printable(key.svInput));
            EXPECT_EQ(Presses(Decode(key.svInput, tc.pfnSettings())),
                      std::vector<std::string>{Press(key.vk, key.fsShift, key.usChar)});
        }
    }
}

TEST(DecoderTerminals, ModesDecideWhatTheSameBytesMean)
{
    DecoderSettings xterm;
    // Before the program set the cursor keys to normal, ESC O A is a plain arrow
    // (xterm's application cursor keys).
    EXPECT_EQ(Presses(Decode("\033OA", xterm)), std::vector<std::string>{Press(VK_UP, 0, 0)});
    // The application keypad's = key, where the program asked for that keypad.
    xterm.fApplicationKeypad = true;
    EXPECT_EQ(Presses(Decode("\033OX", xterm)), std::vector<std::string>{Press(0, 0, '=')});
    // A modified SS3 arrow says its modifier itself.
    DecoderSettings putty = Unnamed();
    EXPECT_EQ(Presses(Decode("\033O2A", putty)), std::vector<std::string>{Press(VK_UP, SH, 0)});
}

TEST(DecoderTerminals, FocusReportsCountOnlyOnceAskedFor)
{
    InputDecoder asked(Unnamed());
    asked.Feed("\033[O\033[I", kStart);
    EXPECT_TRUE(asked.Records().empty());
    ASSERT_EQ(asked.Replies().size(), 2u);
    EXPECT_EQ(asked.Replies()[0].kind, ReplyKind::FocusOut);
    EXPECT_EQ(asked.Replies()[1].kind, ReplyKind::FocusIn);

    InputDecoder notAsked(Sco());
    notAsked.Feed("\033[O", kStart);
    EXPECT_TRUE(notAsked.Replies().empty());
    EXPECT_EQ(Presses(notAsked.Records()), std::vector<std::string>{Press(VK_F3, 0, 0)});
}

TEST(DecoderTerminals, AFocusOutReleasesHeldKeysAndForgetsALoneAlt)
{
    // kitty: Alt goes down, Tab goes to the window manager, focus leaves; on the way
    // back the Alt release comes to the program. No lone Alt: the menu bar stays off.
    DecoderSettings kitty = Unnamed();
    kitty.fKitty = true;
    const std::vector<InputRecord> records = Decode("\033[57443;3u\033[57441;4u\033[O\033[I\033[57443;1:3u", kitty);
    ASSERT_EQ(records.size(), 5u) << ::testing::PrintToString(Describe(records));
    EXPECT_EQ(records[0].vk, VK_ALT);
    EXPECT_EQ(records[1].vk, VK_SHIFT);
    // The focus-out releases both, neither as a lone key.
    for (size_t i : {2u, 3u}) {
        EXPECT_TRUE(records[i].fsKey & KC_KEYUP);
        EXPECT_FALSE(records[i].fsKey & KC_LONEKEY);
    }
    EXPECT_EQ((std::vector<uint16_t>{records[2].vk, records[3].vk}), (std::vector<uint16_t>{VK_SHIFT, VK_ALT}));
    EXPECT_TRUE(records[4].fsKey & KC_KEYUP);
    EXPECT_FALSE(records[4].fsKey & KC_LONEKEY);
}

TEST(DecoderTerminals, X10MouseReportsOnlyWhileMouseReportsAreOnAndWhole)
{
    const DecoderSettings mouse = Unnamed();
    EXPECT_EQ(Describe(Decode("\033[M !!", mouse)), (std::vector<std::string>{"mouse down b1 (0,0)"}));

    // A report is written in one piece: ESC [ M and then a pause, or a control byte,
    // was F1 of the SCO mode; the bytes after it are typed.
    InputDecoder paused(mouse);
    paused.Feed("\033[M", kStart);
    paused.Feed("ab", kStart + 500);
    paused.Tick(kStart + 10000);
    EXPECT_EQ(Presses(paused.Records()),
              (std::vector<std::string>{Press(VK_F1, 0, 0), Press(0, 0, 'a'), Press(0, 0, 'b')}));
    EXPECT_EQ(Presses(Decode("\033[Ma\r", mouse)),
              (std::vector<std::string>{Press(VK_F1, 0, 0), Press(0, 0, 'a'), Press(VK_NEWLINE, 0, 0x0D)}));

    // With mouse reports off the same bytes are F1 and three characters.
    DecoderSettings off = Unnamed();
    off.fMouseReports = false;
    EXPECT_EQ(Presses(Decode("\033[M !!", off)), (std::vector<std::string>{Press(VK_F1, 0, 0), Press(VK_SPACE, 0, ' '),
                                                                           Press(0, SH, '!'), Press(0, SH, '!')}));
}

TEST(DecoderTerminals, EscBeforeASequenceIsTheEscKeyWhereAltIsEncoded)
{
    // Esc and then F3, sent at once by a script or a slow link.
    DecoderSettings encoded = Unnamed();
    encoded.fAltEncoded = true;
    EXPECT_EQ(Presses(Decode("\033\033OR", encoded)),
              (std::vector<std::string>{Press(VK_ESC, 0, 0x1B), Press(VK_F3, 0, 0)}));
    EXPECT_EQ(Presses(Decode("\033\033[13~", encoded)),
              (std::vector<std::string>{Press(VK_ESC, 0, 0x1B), Press(VK_F3, 0, 0)}));
    DecoderSettings kitty;
    kitty.fKitty = true;
    EXPECT_EQ(Presses(Decode("\033\033OR", kitty)),
              (std::vector<std::string>{Press(VK_ESC, 0, 0x1B), Press(VK_F3, 0, 0)}));

    // Where the ESC prefix is how Alt arrives, the same bytes are Alt+F3.
    EXPECT_EQ(Presses(Decode("\033\033OR", Unnamed())), std::vector<std::string>{Press(VK_F3, AL, 0)});
}

}  // namespace
