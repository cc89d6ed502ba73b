// The terminal's input device on a pseudo-terminal: the start-up query and the modes
// it leads to (undone at the end), replies that never become keys, keys typed during
// the query, a long paste through a busy ring, the mouse, a hang-up, and the idle wait.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <malloc.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "decoder-fixture.h"
#include "kw-text/device/input/terminal-input.h"
#include "kw-text/device/shell/terminal-shell.h"
#include "kw-text/device/terminal/restore.h"
#include "pty-pair.h"
#include "scoped-env.h"
#include "wait-until.h"

namespace {

using std::chrono::steady_clock;

// What the sink received, and how many more records it takes before the ring is full.
std::vector<QMSG> aqmsgSunk;
size_t cRoom = SIZE_MAX;

bool Sink(const QMSG &qmsg)
{
    if (cRoom == 0)
        return false;
    --cRoom;
    aqmsgSunk.push_back(qmsg);
    return true;
}

int fdTerminal = -1;
int TerminalFd() { return fdTerminal; }

TerminalReply Reply(ReplyKind kind, std::vector<uint32_t> params = {}, std::string szText = {})
{
    TerminalReply reply;
    reply.kind = kind;
    reply.cParams = static_cast<uint8_t>(params.size());
    for (size_t i = 0; i < params.size(); ++i)
        reply.aParams[i] = params[i];
    reply.szText = std::move(szText);
    return reply;
}

TEST(TerminalFeatures, OnlyWhatIsClaimedBeforeTheDeviceAttributesCounts)
{
    const TerminalReply da1 = Reply(ReplyKind::PrimaryAttributes, {62});
    const TerminalReply kitty = Reply(ReplyKind::KittyFlags, {0});
    const TerminalReply sync = Reply(ReplyKind::ModeReport, {2026, 2});
    const TerminalReply noSync = Reply(ReplyKind::ModeReport, {2026, 0});
    const TerminalReply tmux = Reply(ReplyKind::Version, {}, "tmux 3.3a");
    struct Case {
        const char *pszWhat;
        std::vector<TerminalReply> replies;
        bool fTmuxEnv;
        bool fAnswered, fKitty, fSync, fTmux;
    };
    const Case kCases[] = {
        {"kitty", {kitty, sync, da1}, false, true, true, true, false},
        {"xterm", {noSync, da1}, false, true, false, false, false},
        {"kitty's answer too late", {da1, kitty}, false, true, false, false, false},
        {"no answer at all", {kitty, sync}, false, false, false, false, false},
        {"tmux by its environment", {kitty, sync, da1}, true, true, false, true, true},
        {"tmux by its name", {tmux, kitty, da1}, false, true, false, false, true},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.pszWhat);
        const TerminalFeatures features = JudgeFeatureReplies(c.replies, c.fTmuxEnv);
        EXPECT_EQ(features.fAnswered, c.fAnswered);
        EXPECT_EQ(features.fKittyKeyboard, c.fKitty);
        EXPECT_EQ(features.fSynchronizedOutput, c.fSync);
        EXPECT_EQ(features.fInsideTmux, c.fTmux);
    }
}

class TerminalInputTest : public ::testing::Test {
protected:
    // The tests decide for themselves whether they run inside tmux.
    ScopedEnv envTmux{"TMUX", nullptr};
    PtyPair pty{80, 25};
    TerminalInput input{TerminalFd, false};

    void SetUp() override
    {
        ASSERT_TRUE(pty.Ok());
        termios tiosSaved = pty.Settings();
        termios tiosRaw = tiosSaved;
        cfmakeraw(&tiosRaw);
        tcsetattr(pty.Slave(), TCSANOW, &tiosRaw);
        TermRestoreBegin(pty.Slave(), tiosSaved, tiosRaw);
        fdTerminal = pty.Slave();
        aqmsgSunk.clear();
        cRoom = SIZE_MAX;
        input.SetQueryTimeout(300);
    }

    void TearDown() override
    {
        input.Stop();
        AnswerTheLastQuestionAndRestore();
        TermSetAnswersSentinel(false);
        fdTerminal = -1;
    }

    // A terminal that answered at start answers the device attributes asked on the way
    // out too, so the restore need not wait for its limit.
    void AnswerTheLastQuestionAndRestore()
    {
        if (input.Features().fAnswered)
            pty.Type("\x1b[?62;c");
        TermRestore();
    }

    // The characters of the key-down records received, in order.
    static std::string TypedText()
    {
        std::string sz;
        for (const QMSG &qmsg : aqmsgSunk)
            if (qmsg.msg == kInpMsgChar && !(qmsg.mp1 & KC_KEYUP))
                sz += static_cast<char>(qmsg.mp2 & 0xFF);
        return sz;
    }
};

TEST_F(TerminalInputTest, KittyTerminalGetsTheKittyProtocolAndEveryModeIsUndoneAtTheEnd)
{
    // The answers to the feature query, then to the question which flags it took.
    pty.Type("\x1b[?0u\x1b[?2026;2$y\x1b[?62;c"
             "\x1b[?31u\x1b[?62;c");
    input.Start(Sink);
    input.AwaitFeatures();
    EXPECT_TRUE(input.Features().fKittyKeyboard);
    EXPECT_TRUE(input.Features().fSynchronizedOutput);
    EXPECT_TRUE(input.DecoderSettingsInUse().fKitty);
    // The trial push is taken back, so one push stays on the terminal's stack.
    EXPECT_EQ(pty.ReadWritten(), std::string(kFeatureQuery) + "\x1b[>31u\x1b[?u\x1b[c\x1b[<u" +
                                     "\x1b[>31u\x1b[?1l\x1b[?2004h\x1b[?1002h\x1b[?1003h\x1b[?1006h\x1b[?1004h");
    EXPECT_EQ(input.QueryMouseButtons(), 3);

    AnswerTheLastQuestionAndRestore();
    EXPECT_EQ(pty.ReadWritten(), "\x1b[?1004l\x1b[?1006l\x1b[?1003l\x1b[?1002l\x1b[?2004l\x1b[?1l\x1b[<u\x1b[c");
    EXPECT_TRUE(aqmsgSunk.empty()) << "the answers are not keys";
}

TEST_F(TerminalInputTest, AKittyTerminalThatKeepsNoEventTypesGetsTheLegacyModes)
{
    // It knows the protocol but took only the first flag: it would report no releases.
    pty.Type("\x1b[?0u\x1b[?62;c"
             "\x1b[?1u\x1b[?62;c");
    input.Start(Sink);
    input.AwaitFeatures();
    EXPECT_FALSE(input.Features().fKittyKeyboard);
    EXPECT_FALSE(input.DecoderSettingsInUse().fKitty);
    EXPECT_EQ(pty.ReadWritten(),
              std::string(kFeatureQuery) + "\x1b[>31u\x1b[?u\x1b[c\x1b[<u" +
                  "\x1b[?1036h\x1b[>4;1m\x1b[?1l\x1b[?2004h\x1b[?1002h\x1b[?1003h\x1b[?1006h\x1b[?1004h");
    AnswerTheLastQuestionAndRestore();
    EXPECT_EQ(pty.ReadWritten(),
              "\x1b[?1004l\x1b[?1006l\x1b[?1003l\x1b[?1002l\x1b[?2004l\x1b[?1l\x1b[>4m\x1b[?1036l\x1b[c");
}

TEST_F(TerminalInputTest, ATerminalThatDoesNotNameItselfKeepsItsNumericKeypad)
{
    // PuTTY, or a Linux console over SSH: no version, no mode reports. Its application
    // keypad would send the codes of F1..F4, so the keypad is left alone; the cursor
    // keys are set to normal, so its ESC O A says Ctrl+Up.
    pty.Type("\x1b[?64;1;22c");
    input.Start(Sink);
    input.AwaitFeatures();
    EXPECT_TRUE(input.Features().fAnswered);
    EXPECT_FALSE(input.Features().fRepeatSequence) << "it never said it takes REP";
    EXPECT_FALSE(input.Features().fKittyKeyboard);
    EXPECT_FALSE(input.Features().fSynchronizedOutput);
    const DecoderSettings &ds = input.DecoderSettingsInUse();
    EXPECT_FALSE(ds.fKitty);
    EXPECT_FALSE(ds.fApplicationKeypad);
    EXPECT_TRUE(ds.fNormalCursorKeys);
    EXPECT_TRUE(ds.fFocusReports);
    EXPECT_TRUE(ds.fMouseReports);
    EXPECT_FALSE(ds.fAltEncoded);
    EXPECT_EQ(pty.ReadWritten(),
              std::string(kFeatureQuery) +
                  "\x1b[?1036h\x1b[>4;1m\x1b[?1l\x1b[?2004h\x1b[?1002h\x1b[?1003h\x1b[?1006h\x1b[?1004h");
    // What it did not report goes back to its power-on state.
    AnswerTheLastQuestionAndRestore();
    EXPECT_EQ(pty.ReadWritten(),
              "\x1b[?1004l\x1b[?1006l\x1b[?1003l\x1b[?1002l\x1b[?2004l\x1b[?1l\x1b[>4m\x1b[?1036l\x1b[c");
}

TEST_F(TerminalInputTest, StNamedOnlyInTermGetsTheApplicationKeypad)
{
    // st answers the device attributes but no version: its TERM says what it is, and
    // in its numeric keypad Delete would send CSI P, F1's string.
    const ScopedEnv envTerm("TERM", "st-256color");
    pty.Type("\x1b[?6c");
    input.Start(Sink);
    input.AwaitFeatures();
    const DecoderSettings &ds = input.DecoderSettingsInUse();
    EXPECT_TRUE(ds.fApplicationKeypad);
    EXPECT_TRUE(ds.fStKeys);
    EXPECT_NE(pty.ReadWritten().find("\x1b="), std::string::npos);
    AnswerTheLastQuestionAndRestore();
    EXPECT_NE(pty.ReadWritten().find("\x1b>"), std::string::npos) << "its numeric keypad comes back";
}

TEST_F(TerminalInputTest, EveryModeGoesBackToWhatTheTerminalReported)
{
    // The display's modes, set before it could know what they were: it asked first.
    TermSetMode("\x1b[?7l", "\x1b[?7h");
    TermSetMode("\x1b[?25l", "\x1b[?25h");
    TermSetMode("", "\x1b[0 q");
    // xterm whose user set meta-sends-escape, application cursor keys and bracketed
    // paste, and modifyOtherKeys level 0, with autowrap off and a steady block cursor;
    // it names itself, so it is asked for the modifyOtherKeys level before and after
    // the program sets it.
    pty.Type("\x1b[?7;2$y\x1b[?25;1$y\x1b[?2026;0$y\x1bP>|XTerm(379)\x1b\\"
             "\x1b[?1;1$y\x1b[?66;2$y\x1b[?1004;2$y\x1b[?1036;1$y\x1b[?2004;1$y\x1b[?1003;2$y\x1b[?1006;2$y"
             "\x1bP1$r2 q\x1b\\"
             "\x1b[?64;1;22c"
             "\x1b[>4;0m\x1b[?64;1;22c"
             "\x1b[>4;1m\x1b[?64;1;22c");
    input.Start(Sink);
    input.AwaitFeatures();
    EXPECT_EQ(input.Features().szVersion, "XTerm(379)");
    EXPECT_TRUE(input.Features().fRepeatSequence);
    EXPECT_EQ(input.Features().Mode(1036), ModeState::Set);
    EXPECT_EQ(pty.ReadWritten(), "\x1b[?7l\x1b[?25l" + std::string(kFeatureQuery) + "\x1b[?1036h" + "\x1b[?4m\x1b[c" +
                                     "\x1b[>4;1m" + "\x1b[?4m\x1b[c" +
                                     "\x1b=\x1b[?1l\x1b[?2004h\x1b[?1002h\x1b[?1003h\x1b[?1006h\x1b[?1004h");
    const DecoderSettings &ds = input.DecoderSettingsInUse();
    EXPECT_TRUE(ds.fApplicationKeypad) << "xterm sends its own keypad codes";
    EXPECT_TRUE(ds.fAltEncoded) << "modifyOtherKeys level 1 confirmed";
    EXPECT_FALSE(ds.fMouseReports) << "it knows the SGR form: no X10 reports to expect";
    EXPECT_TRUE(ds.fFocusReports);
    EXPECT_TRUE(aqmsgSunk.empty()) << "the answers are not keys";

    AnswerTheLastQuestionAndRestore();
    EXPECT_EQ(pty.ReadWritten(),
              "\x1b[?1004l\x1b[?1006l\x1b[?1003l\x1b[?1002l\x1b[?2004h\x1b[?1h\x1b>\x1b[>4;0m\x1b[?1036h"
              "\x1b[2 q\x1b[?25h\x1b[?7l\x1b[c");
}

TEST_F(TerminalInputTest, ATerminalWithoutFocusReportsIsNotAskedForThem)
{
    pty.Type("\x1b[?1004;0$y\x1b[?62;c");
    input.Start(Sink);
    input.AwaitFeatures();
    EXPECT_FALSE(input.DecoderSettingsInUse().fFocusReports);
    EXPECT_EQ(pty.ReadWritten().find("\x1b[?1004h"), std::string::npos);
}

TEST_F(TerminalInputTest, InsideTmuxTheKittyClaimIsNotBelieved)
{
    const ScopedEnv envInside("TMUX", "/tmp/tmux-test,1,0");
    pty.Type("\x1b[?0u\x1b[?1;2c");
    input.Start(Sink);
    input.AwaitFeatures();
    EXPECT_FALSE(input.Features().fKittyKeyboard);
    EXPECT_TRUE(input.Features().fInsideTmux);
    EXPECT_EQ(pty.ReadWritten().find("\x1b[>31u"), std::string::npos);
}

TEST_F(TerminalInputTest, InputOptionsLeaveTheKeyboardOrTheMouseAlone)
{
    pty.Type("\x1b[?0u\x1b[?62;c");
    InputSettings settings;
    settings.fsOptions = INPO_NOKEYBOARD | INPO_NOMOUSE;
    input.Configure(settings);
    input.Start(Sink);
    input.AwaitFeatures();
    EXPECT_EQ(pty.ReadWritten(), std::string(kFeatureQuery) + "\x1b[?2004h\x1b[?1004h");
    EXPECT_EQ(input.QueryMouseButtons(), 0);
    EXPECT_FALSE(input.DecoderSettingsInUse().fKitty);
}

TEST_F(TerminalInputTest, SilentTerminalIsGivenUpOnAndItsLateAnswerIsNoKey)
{
    input.SetQueryTimeout(150);
    input.Start(Sink);
    EXPECT_TRUE(input.FeaturesPending()) << "the start does not wait for the answer";
    input.AwaitFeatures();
    EXPECT_FALSE(input.FeaturesPending()) << "given up on";
    EXPECT_FALSE(input.Features().fAnswered);
    pty.ReadWritten();

    pty.Type("\x1b[?1u\x1b[?64;1c\x1b[?2026;2$y"
             "x");
    EXPECT_TRUE(WaitUntil([this] {
        input.Poll();
        return TypedText().ends_with('x');
    }));
    EXPECT_EQ(TypedText(), "x");
    EXPECT_EQ(aqmsgSunk.size(), 2u) << "the press and release of x, nothing else";
    // A terminal that never answered is not asked again when the program leaves.
    AnswerTheLastQuestionAndRestore();
    EXPECT_EQ(pty.ReadWritten().find("\x1b[c"), std::string::npos);
}

// Start does not wait for the answers: only the query has gone out when it returns,
// so the first frame can follow at once. Answers that come later, behind a key, still
// give the features and the modes, and the key is kept.
TEST_F(TerminalInputTest, StartAsksWithoutWaitingAndLateAnswersStillCount)
{
    input.SetQueryTimeout(60000);
    input.Start(Sink);
    EXPECT_TRUE(input.FeaturesPending());
    EXPECT_EQ(pty.ReadWritten(), kFeatureQuery) << "nothing but the query before the answers";
    EXPECT_FALSE(input.Features().fSynchronizedOutput);

    pty.Type("a\x1b[?2026;2$y\x1bP>|XTerm(379)\x1b\\\x1b[?64;1;22c"
             "\x1b[>4;0m\x1b[?64;1;22c"
             "\x1b[>4;1m\x1b[?64;1;22c");
    ASSERT_TRUE(WaitUntil([this] {
        input.Poll();
        return !input.FeaturesPending();
    }));
    EXPECT_TRUE(input.Features().fAnswered);
    EXPECT_TRUE(input.Features().fSynchronizedOutput);
    EXPECT_EQ(input.Features().szVersion, "XTerm(379)");
    EXPECT_TRUE(input.DecoderSettingsInUse().fAltEncoded) << "the later questions were asked and answered";
    EXPECT_NE(pty.ReadWritten().find("\x1b[?2004h"), std::string::npos);
    input.Poll();
    EXPECT_EQ(TypedText(), "a");
}

// A terminal that never answers: the idle program wakes for the query's timeout and
// gives up without any input coming.
TEST_F(TerminalInputTest, ASilentTerminalIsGivenUpOnWhileIdle)
{
    input.SetQueryTimeout(100);
    input.Start(Sink);
    ASSERT_TRUE(input.FeaturesPending());
    EXPECT_TRUE(WaitUntil([this] {
        input.Idle(60000);
        input.Poll();
        return !input.FeaturesPending();
    }));
    EXPECT_FALSE(input.Features().fAnswered);
    EXPECT_NE(pty.ReadWritten().find("\x1b[?2004h"), std::string::npos);
}

TEST_F(TerminalInputTest, KeysTypedWhileTheTerminalIsAskedAreKept)
{
    pty.Type("ab\x1b[?62;c"
             "c");
    input.Start(Sink);
    input.AwaitFeatures();
    EXPECT_TRUE(WaitUntil([this] {
        input.Poll();
        return TypedText().ends_with('c');
    }));
    EXPECT_EQ(TypedText(), "abc");
}

// When the terminal goes to a shell, the keys the full ring has not taken, those still
// in the terminal and a sequence half read are all handed on, in order; what the
// terminal sent while it was being handed over gives its keys and nothing else.
TEST_F(TerminalInputTest, KeysNotYetDeliveredAreHandedOnWhole)
{
    pty.Type("\x1b[?62;c");
    input.Start(Sink);
    input.AwaitFeatures();
    std::string szTyped;
    for (int i = 0; i < 300; ++i)
        szTyped += static_cast<char>('a' + i % 26);
    pty.Type(szTyped);
    usleep(20000);
    cRoom = 6;  // the press and release of three keys
    input.Poll();
    ASSERT_EQ(TypedText(), szTyped.substr(0, 3));
    pty.Type("\x1b[A"
             "4\x1b[");  // Up, then a sequence that is still coming
    usleep(20000);
    pty.Type("B");
    std::vector<QMSG> aqmsg;
    input.TakeWaitingKeys(aqmsg);
    EXPECT_EQ(KeysAsTerminalInput(aqmsg), szTyped.substr(3) + "\x1b[A"
                                                              "4\x1b[B");

    aqmsg.clear();
    input.TakeHandOverKeys("x\x1b[<35;10;4My\x1b[?1;2$y\x1b[?62;cz", aqmsg);
    EXPECT_EQ(KeysAsTerminalInput(aqmsg), "xyz") << "mouse reports and replies are dropped";
}

TEST_F(TerminalInputTest, ALongPasteThroughABusyRingLosesNothing)
{
    pty.Type("\x1b[?62;c");
    input.Start(Sink);
    input.AwaitFeatures();
    std::string szPasted;
    for (int i = 0; i < 400; ++i)
        szPasted += static_cast<char>('a' + i % 26);
    pty.Type("\x1b[200~" + szPasted + "\x1b[201~");
    // The ring takes ten records at a time, as if the program were busy in between;
    // when none came the program waits for more input.
    const auto deadline = steady_clock::now() + std::chrono::seconds(10);
    while (TypedText().size() < szPasted.size() && steady_clock::now() < deadline) {
        cRoom = 10;
        input.Poll();
        if (cRoom == 10)
            input.Idle(100);
    }
    EXPECT_EQ(TypedText(), szPasted);
    EXPECT_EQ(aqmsgSunk.size(), 2 * szPasted.size());
}

// A sink that keeps nothing: it checks the pasted letters arrive in order and counts.
size_t cPasteRecords = 0;
size_t cPasteKeysInOrder = 0;
size_t cPasteRoom = 0;

bool CountingSink(const QMSG &qmsg)
{
    if (cPasteRoom == 0)
        return false;
    --cPasteRoom;
    ++cPasteRecords;
    if (qmsg.msg == kInpMsgChar && !(qmsg.mp1 & KC_KEYUP) &&
        (qmsg.mp2 & 0xFF) == static_cast<MPARAM>('a' + cPasteKeysInOrder % 26))
        ++cPasteKeysInOrder;
    return true;
}

size_t HeapInUse()
{
    const struct mallinfo2 mi = mallinfo2();
    return mi.uordblks + mi.hblkhd;
}

// A megabyte pasted while the ring takes a few hundred records at a time: the terminal
// is read only as fast as the records go, so what is held stays small however long
// the paste (read all at once it held some 200 bytes per pasted byte).
TEST_F(TerminalInputTest, AMegabytePasteIsReadOnlyAsFastAsItIsTaken)
{
    pty.Type("\x1b[?62;c");
    input.Start(CountingSink);
    input.AwaitFeatures();
    constexpr size_t kPasted = 1 << 20;
    std::string szInput = "\x1b[200~";
    for (size_t i = 0; i < kPasted; ++i)
        szInput += static_cast<char>('a' + i % 26);
    szInput += "\x1b[201~";
    cPasteRecords = cPasteKeysInOrder = cPasteRoom = 0;
    const size_t cbHeapBefore = HeapInUse();
    std::atomic<bool> fStop{false};
    fcntl(pty.Master(), F_SETFL, fcntl(pty.Master(), F_GETFL) | O_NONBLOCK);
    std::thread writer([&] {
        for (size_t ib = 0; ib < szInput.size() && !fStop;) {
            pollfd pfd{pty.Master(), POLLOUT, 0};
            if (poll(&pfd, 1, 100) <= 0)
                continue;
            const ssize_t cb = write(pty.Master(), szInput.data() + ib, std::min<size_t>(szInput.size() - ib, 4096));
            if (cb > 0)
                ib += size_t(cb);
        }
    });
    size_t cbHeapMost = 0;
    const auto deadline = steady_clock::now() + std::chrono::seconds(60);
    while (cPasteRecords < 2 * kPasted && steady_clock::now() < deadline) {
        cPasteRoom = 256;  // the program emptied the ring
        input.Poll();
        cbHeapMost = std::max(cbHeapMost, HeapInUse());
        if (cPasteRoom == 256)
            input.Idle(100);
    }
    fStop = true;
    writer.join();
    EXPECT_EQ(cPasteKeysInOrder, kPasted);
    EXPECT_EQ(cPasteRecords, 2 * kPasted);
    EXPECT_LT(cbHeapMost - std::min(cbHeapMost, cbHeapBefore), size_t(16) << 20)
        << "heap growth while the paste was taken";
}

TEST_F(TerminalInputTest, MouseReportsGiveButtonsAndMoveThePointer)
{
    pty.Type("\x1b[?62;c");
    input.Start(Sink);
    input.AwaitFeatures();
    const uint32_t msTyped = input.QueryTime();
    pty.Type("\x1b[<35;10;4M");
    EXPECT_TRUE(WaitUntil([this] {
        input.Poll();
        return input.QueryPointer() == POINTL{9, 3};
    }));
    EXPECT_TRUE(aqmsgSunk.empty()) << "movement is not queued";
    EXPECT_EQ(input.QueryPointer(), (POINTL{9, 3}));
    const uint32_t msMoved = input.QueryPointerMoveTime();
    EXPECT_GE(msMoved, msTyped) << "the move's time is when its report was read";
    EXPECT_LE(msMoved, input.QueryTime());

    pty.Type("\x1b[<2;5;3M\x1b[<2;5;3m\x1b[<64;5;3M");
    EXPECT_TRUE(WaitUntil([this] {
        input.Poll();
        return aqmsgSunk.size() >= 3;
    }));
    ASSERT_EQ(aqmsgSunk.size(), 3u);
    EXPECT_EQ(aqmsgSunk[0].msg, kInpMsgButton1Down + 3);
    EXPECT_EQ(aqmsgSunk[0].ptl, (POINTL{4, 2}));
    EXPECT_EQ(aqmsgSunk[1].msg, kInpMsgButton1Down + 4);
    EXPECT_EQ(aqmsgSunk[2].msg, kInpMsgWheel) << "a wheel notch up";
    EXPECT_EQ(aqmsgSunk[2].mp1, WheelMsgMp1(-1, false));
    EXPECT_EQ(aqmsgSunk[2].ptl, (POINTL{4, 2}));
    EXPECT_EQ(input.QueryPointer(), (POINTL{4, 2}));
    input.SetPointer(POINTL{1, 1});
    EXPECT_EQ(input.QueryPointer(), (POINTL{1, 1}));
}

TEST_F(TerminalInputTest, IdleSleepsUntilInputOrTheTimeout)
{
    pty.Type("\x1b[?62;c");
    input.Start(Sink);
    input.AwaitFeatures();
    // Nothing comes: the wait runs out its time (poll says so, however slow the machine).
    input.Idle(120);
    EXPECT_EQ(input.IdleWakeUps(), 1u);
    EXPECT_EQ(input.IdleTimeouts(), 1u);

    // A key ends a wait far longer than any test takes.
    pty.Type("k");
    input.Idle(600000);
    EXPECT_EQ(input.IdleWakeUps(), 2u);
    EXPECT_EQ(input.IdleTimeouts(), 1u) << "input ends the wait";
    input.Poll();
    EXPECT_EQ(TypedText(), "k");

    // A lone ESC waits for what may follow it, but not for ever: the wait runs out at
    // the decoder's deadline, long before the one asked for.
    pty.Type("\x1b");
    usleep(5000);
    input.Poll();
    input.Idle(600000);
    EXPECT_EQ(input.IdleWakeUps(), 3u);
    EXPECT_EQ(input.IdleTimeouts(), 2u);
    input.Poll();
    ASSERT_FALSE(aqmsgSunk.empty());
    EXPECT_EQ(aqmsgSunk.back().mp2 >> 16, VK_ESC);
}

TEST(TerminalFeatures, TheRepeatSequenceOnlyWhereTheTerminalTakesIt)
{
    TerminalFeatures answered;
    answered.fAnswered = true;
    TerminalFeatures xterm = answered;
    xterm.szVersion = "XTerm(379)";
    TerminalFeatures kitty = answered;
    kitty.szVersion = "kitty(0.26.5)";
    TerminalFeatures inTmux = xterm;
    inTmux.fInsideTmux = true;
    TerminalFeatures silent;
    silent.szVersion = "XTerm(379)";
    EXPECT_TRUE(OffersRepeatSequence(xterm, false, "xterm-256color"));
    EXPECT_TRUE(OffersRepeatSequence(kitty, false, "xterm-kitty"));
    // rxvt-unicode, st and PuTTY answer the device attributes but name themselves not.
    EXPECT_FALSE(OffersRepeatSequence(answered, false, "rxvt-unicode-256color"));
    EXPECT_FALSE(OffersRepeatSequence(answered, false, "st-256color"));
    EXPECT_FALSE(OffersRepeatSequence(silent, false, "xterm"));  // silent: unknown
    EXPECT_FALSE(OffersRepeatSequence(inTmux, false, "xterm-256color"));
    EXPECT_FALSE(OffersRepeatSequence(xterm, true, "linux"));
    EXPECT_FALSE(OffersRepeatSequence(xterm, false, "screen.xterm-256color"));
}

// Ctrl+L belongs to the session, press and release alike, in the legacy and the kitty
// forms; the same bytes inside a paste, or with another modifier, are keys. Ctrl+Z is a
// key like the others: the windows decide what it does.
TEST(SessionKeys, OnlyCtrlLTypedIsASessionKey)
{
    struct Case {
        const char *pszWhat;
        std::string_view svBytes;
        bool fKitty;
        SessionKey key;
    };
    const Case kCases[] = {
        {"Ctrl+L", "\x0c", false, SessionKey::Repaint},
        {"Ctrl+Z", "\x1a", false, SessionKey::None},
        {"kitty Ctrl+Z", "\x1b[122;5u\x1b[122;5:3u", true, SessionKey::None},
        {"kitty Ctrl+L", "\x1b[108;5u\x1b[108;5:3u", true, SessionKey::Repaint},
        {"Ctrl+K", "\x0b", false, SessionKey::None},
        {"l", "l", false, SessionKey::None},
        {"Alt+Ctrl+L", "\x1b\x0c", false, SessionKey::None},
        {"kitty Ctrl+Shift+L", "\x1b[108;6u", true, SessionKey::None},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.pszWhat);
        DecoderSettings settings;
        settings.fKitty = c.fKitty;
        const std::vector<InputRecord> records = decoder_test::Decode(c.svBytes, settings);
        ASSERT_FALSE(records.empty());
        for (InputRecord rec : records) {
            EXPECT_EQ(SessionKeyOf(rec), c.key) << decoder_test::FlagNames(rec.fsKey);
            rec.fPasted = true;
            EXPECT_EQ(SessionKeyOf(rec), SessionKey::None) << "pasted";
        }
    }
}

TEST(TerminalInputHangUp, ATerminalThatGoesAwayAsksTheProgramToEndOnce)
{
    PtyPair pty(80, 25);
    ASSERT_TRUE(pty.Ok());
    fdTerminal = pty.Slave();
    aqmsgSunk.clear();
    cRoom = SIZE_MAX;
    {
        TerminalInput input(TerminalFd, false);
        input.SetQueryTimeout(50);
        input.Start(Sink);
        input.AwaitFeatures();
        pty.CloseMaster();
        input.Poll();
        input.Poll();
        ASSERT_EQ(aqmsgSunk.size(), 1u);
        EXPECT_EQ(aqmsgSunk[0].msg, kInpMsgQuit);
        const unsigned cTimeoutsBefore = input.IdleTimeouts();
        input.Idle(200);
        EXPECT_EQ(input.IdleTimeouts(), cTimeoutsBefore + 1)
            << "the terminal that hung up is not watched any more: only the timeout ends the wait";
        input.Stop();
    }
    fdTerminal = -1;
}

}  // namespace
