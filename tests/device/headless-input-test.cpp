// Scripted input: every key name decodes to the PC key it names, unknown names are
// refused, the headless device delivers and sleeps on its own clock, and the host
// clipboard's OSC 52 sequence.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kw-text/device/headless/headless-input.h"
#include "kw-text/device/terminal/clipboard-host.h"
#include "kw-text/device/terminal/restore.h"
#include "pty-pair.h"
#include "tests/support/scoped-codepage.h"

namespace {

// Turns key names and scripts into input records and checks them against PC key codes. A name goes
// through KeyNameToBytes to terminal bytes, and DecodeStep turns those into a press and a release;
// a script goes in through Type and reaches the sink at Poll. Time is the device's own counter,
// begun at the constructor's argument, so time stamps can be checked exactly. The OSC 52 text is
// checked as a plain string and then as read back from a pseudo-terminal.
struct KeyCase {
    const char *pszName;
    uint8_t bScan;
    uint16_t usChar;
    uint16_t vk;
    uint16_t fsShift;
};

// The press record a key name gives, decoded as the terminal's device decodes it.
std::vector<QMSG> Decode(const std::string &szName)
{
    HeadlessInput dev;
    std::vector<QMSG> aqmsg;
    const std::optional<std::string> szBytes = KeyNameToBytes(szName);
    // An unknown name gives an empty list, which the caller's size check then reports as a
    // failure.
    if (!szBytes)
        return aqmsg;
    dev.DecodeStep(ScriptStep{ScriptStep::Kind::Bytes, *szBytes, 0}, 1000, aqmsg);
    return aqmsg;
}

TEST(KeyNames, EachNameDecodesToThePcKeyItNames)
{
    constexpr uint16_t S = KC_SHIFT, C = KC_CTRL, A = KC_ALT;
    const KeyCase kCases[] = {
        {"a", 0x1E, 'a', 0, 0},
        {"A", 0x1E, 'A', 0, S},
        {"Shift+a", 0x1E, 'A', 0, S},
        {"Ctrl+x", 0x2D, 'x', 0, C},
        {"Alt+x", 0x2D, 'x', 0, A},
        {"Ctrl+Alt+x", 0x2D, 'x', 0, C | A},
        {"Alt+\xd0\xb6", 0x27, 0xA6, 0, A},  // Cyrillic zhe: the ; key, code page 866
        {"Ctrl+1", 0x02, '1', 0, C},
        {"Enter", 0x1C, 0x0D, VK_NEWLINE, 0},
        {"Ctrl+Enter", 0x1C, 0x0D, VK_NEWLINE, C},
        {"Tab", 0x0F, 0x09, VK_TAB, 0},
        {"Shift+Tab", 0x0F, 0, VK_BACKTAB, S},
        {"Esc", 0x01, 0x1B, VK_ESC, 0},
        {"Backspace", 0x0E, 0x08, VK_BACKSPACE, 0},
        {"Space", 0x39, ' ', VK_SPACE, 0},
        {"F1", 0x3B, 0, VK_F1, 0},
        {"Alt+F4", 0x3E, 0, VK_F4, A},
        {"Shift+F10", 0x44, 0, VK_F10, S},
        {"F12", 0x58, 0, VK_F12, 0},
        {"Ctrl+Shift+Left", 0x4B, 0, VK_LEFT, C | S},
        {"Home", 0x47, 0, VK_HOME, 0},
        {"PageDown", 0x51, 0, VK_PAGEDOWN, 0},
        {"Delete", 0x53, 0, VK_DELETE, 0},
        {"Alt", 0x38, 0, VK_ALT, A},  // the Alt key itself is down
        {"KPEnter", 0x1C, 0x0D, VK_ENTER, 0},
        {"KP+", 0x4E, '+', VK_PADPLUS, 0},
        {"Ctrl+KP-", 0x4A, '-', VK_PADMINUS, C},
        {"KP7", 0x47, '7', VK_HOME, 0},  // Num Lock on: the digit on the Home key
    };
    // The page has to be set before anything is decoded: the zhe row expects 0xA6, its byte in
    // 866, and 437 has no Cyrillic.
    const ScopedCodePage cp(CodePage::Cp866);
    for (const KeyCase &c : kCases) {
        SCOPED_TRACE(c.pszName);
        const std::vector<QMSG> aqmsg = Decode(c.pszName);
        // ASSERT rather than EXPECT, since records 0 and 1 are read below and must exist.
        ASSERT_EQ(aqmsg.size(), 2u) << "a press and its release";
        const QMSG &press = aqmsg[0];
        EXPECT_EQ(press.msg, kInpMsgChar);
        // KC_KEYUP is in the mask though no row sets it, so the comparison also proves that the
        // first record is a press.
        EXPECT_EQ(KeyFlagsFromMp(press.mp1) & (KC_KEYUP | KC_SHIFT | KC_CTRL | KC_ALT), c.fsShift);
        EXPECT_EQ(ScanFromMp(press.mp1), c.bScan);
        EXPECT_EQ(VirtualKeyFromMp(press.mp2), c.vk);
        // A row with usChar 0, such as F1, makes no claim about the character.
        if (c.usChar) {
            EXPECT_EQ(CharFromMp(press.mp2), c.usChar);
        }
        EXPECT_TRUE(KeyFlagsFromMp(aqmsg[1].mp1) & KC_KEYUP);
    }
    // The lone Alt's release is a lone key, which opens a menu bar.
    EXPECT_TRUE(KeyFlagsFromMp(Decode("Alt")[1].mp1) & KC_LONEKEY);
}

TEST(KeyNames, UnknownNamesAreRefused)
{
    for (const char *pszName : {"", "Foo", "Ctrl+", "Hyper+a", "ab", "Ctrl+Foo", "\x01"})
        EXPECT_FALSE(KeyNameToBytes(pszName)) << pszName;
    EXPECT_EQ(KeyNameToBytes("Ctrl++"), KeyNameToBytes("Ctrl++"));
    EXPECT_TRUE(KeyNameToBytes("Ctrl++"));
    InputScript script;
    // The valid key after the unknown one does not clear the error: the script stays refused and
    // still names Foo.
    script.Key("a").Key("Foo").Key("b");
    EXPECT_FALSE(script.Ok());
    EXPECT_EQ(script.Error(), "unknown key name \"Foo\"");
    EXPECT_FALSE(InputScript().Click(-1, 0).Ok());
    EXPECT_FALSE(InputScript().Click(1, 0, 4).Ok());
}

// Sink is a plain function with no object to write to, so its records land in this global; a test
// has to clear it before it starts a device.
std::vector<QMSG> aqmsgSunk;
bool Sink(const QMSG &qmsg)
{
    aqmsgSunk.push_back(qmsg);
    return true;
}

TEST(HeadlessInput, DeliversTypedInputAtPollAndSleepsOnItsOwnClock)
{
    HeadlessInput dev(5000);
    aqmsgSunk.clear();
    dev.Start(Sink);
    dev.Type(InputScript().Text("ok").Wait(300).DoubleClick(2, 3));
    EXPECT_TRUE(aqmsgSunk.empty()) << "delivered at the next poll";
    dev.Poll();
    // Two letters give a press and a release each, records 0 to 3; the double click gives records
    // 4 to 7, with its button presses at 4 and 6.
    ASSERT_EQ(aqmsgSunk.size(), 8u);
    EXPECT_EQ(aqmsgSunk[0].time, 5000u);
    EXPECT_EQ(aqmsgSunk[4].msg, kInpMsgButton1Down);
    EXPECT_EQ(aqmsgSunk[4].time, 5300u);
    EXPECT_EQ(aqmsgSunk[6].msg, kInpMsgButton1Down + 2) << "the second click is a double click";
    EXPECT_EQ(dev.QueryPointer(), (POINTL{2, 3}));

    dev.Idle(250);
    dev.Idle(UINT32_MAX);
    // The clicks began at 5300 and the first wait adds 250, so the endless wait accounts for the
    // other 1000: it moves the clock by a finite step, while IdleWaits keeps the value asked for.
    EXPECT_EQ(dev.QueryTime(), 6550u);
    EXPECT_EQ(dev.IdleWaits(), (std::vector<uint32_t>{250, UINT32_MAX}));
}

TEST(HeadlessInputDeathTest, WaitingPastTheIdleLimitEndsTheTestWithAReason)
{
    HeadlessInput dev(1000);
    dev.SetIdleLimit(3000);
    // 1500 is within the limit of 3000, so this wait returns; only the endless one after it ends
    // the process.
    dev.Idle(1500);
    EXPECT_DEATH(dev.Idle(UINT32_MAX), "still waits for input");
}

TEST(HostClipboard, TextGoesToTheTerminalsClipboardAndPrimarySelectionAsOsc52InUtf8)
{
    // The newline stays one byte, while byte 1 goes out as its picture ☺, three bytes in UTF-8:
    // six bytes in all, hence eight base64 characters and no padding.
    EXPECT_EQ(Osc52Sequence("Hi\n\x01"), "\x1b]52;cp;SGkK4pi6\x1b\\");
    EXPECT_EQ(Osc52Sequence("Ab"), "\x1b]52;cp;QWI=\x1b\\");
    // 0xb0 becomes ░ and 0x82 becomes é, so code page 437 must be current here; the tab passes
    // unchanged.
    EXPECT_EQ(Osc52Sequence("\xb0\x82\t"), "\x1b]52;cp;4paRw6kJ\x1b\\");

    static PtyPair pty(80, 25);
    // pty is static so that the lambda below can use it without a capture.
    ASSERT_TRUE(pty.Ok());
    TerminalClipboard host([] { return pty.Slave(); });
    ASSERT_TRUE(host.IsAvailable());
    ASSERT_TRUE(host.SetText("A"));
    EXPECT_EQ(pty.ReadAvailable(), "\x1b]52;cp;QQ==\x1b\\");
    EXPECT_FALSE(host.QueryText()) << "terminals are not read";
    // One character over the limit is refused whole: the read that follows finds nothing, not a
    // shortened text.
    EXPECT_FALSE(host.SetText(std::string(kOsc52MaxText + 1, 'x')));
    EXPECT_EQ(pty.ReadAvailable(std::chrono::milliseconds(20)), "");

    TerminalClipboard hostNone([] { return -1; });
    EXPECT_FALSE(hostNone.IsAvailable());
    EXPECT_FALSE(hostNone.SetText("A"));
}

}  // namespace
