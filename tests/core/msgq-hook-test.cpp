// Hooks: newest first, the chains that stop and the ones that do not, refusals, and
// journal playback replaying a script of input with delays while the journal records.
#include "msgq-fixture.h"

#include <iterator>
#include <string>

namespace {

using MsgqHookTest = MsgqTest;

// Shared by the tests of this file and never reset by the hooks, so a test clears it before the
// calls whose order it compares.
std::string sCalls;  // which hooks ran, in order

BOOL InputHookA(QMSG *, uint16_t)
{
    sCalls += 'A';
    return FALSE;
}
BOOL InputHookB(QMSG *, uint16_t)
{
    sCalls += 'B';
    return FALSE;
}
// Answers TRUE only for a timer tick. Other messages pass on to the older hooks, so one installed
// hook shows both the swallowing and the passing case.
BOOL InputHookSwallowsTimers(QMSG *pqmsg, uint16_t)
{
    sCalls += 'S';
    return pqmsg->msg == WM_TIMER;
}

// A hook set later runs earlier, so A then B gives "BA". Adding the swallowing hook on top puts S
// in front of both.
TEST_F(MsgqHookTest, InputHooksRunNewestFirstAndASwallowStopsTheChain)
{
    FakeWindow wnd;
    sCalls.clear();
    ASSERT_TRUE(WinSetHook(HookProc(InputHookA), HK_INPUT));
    ASSERT_TRUE(WinSetHook(HookProc(InputHookB), HK_INPUT));
    ASSERT_TRUE(WinPostMsg(wnd.Handle(), WM_USER, 0, 0));
    QMSG qmsg;
    ASSERT_TRUE(WinPeekMsg(&qmsg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(sCalls, "BA");

    ASSERT_TRUE(WinSetHook(HookProc(InputHookSwallowsTimers), HK_INPUT));
    ASSERT_TRUE(WinStartTimer(wnd.Handle(), 1, 10));
    ASSERT_TRUE(WinPostMsg(wnd.Handle(), WM_USER, 0, 0));
    // The timer was started at 1000 with an interval of 10, so moving the clock to 1010 makes its
    // tick due while WM_USER is also waiting.
    dev.ulNow += 10;
    sCalls.clear();
    EXPECT_TRUE(WinPeekMsg(&qmsg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_FALSE(WinPeekMsg(&qmsg, nullptr, 0, 0, PM_REMOVE)) << "the tick was swallowed";
    // The posted WM_USER comes first and runs the whole chain, "SBA". The tick then reaches only
    // S, whose TRUE keeps it from B and A and from the caller.
    EXPECT_EQ(sCalls, "SBAS");
    EXPECT_TRUE(WinStopTimer(wnd.Handle(), 1));

    EXPECT_TRUE(WinReleaseHook(HookProc(InputHookB), HK_INPUT));
    // A release takes out one installation and needs both the procedure and the type to match. B
    // is already gone here, and A is still installed, but under HK_INPUT.
    EXPECT_FALSE(WinReleaseHook(HookProc(InputHookB), HK_INPUT));
    EXPECT_FALSE(WinReleaseHook(HookProc(InputHookA), HK_MSGFILTER)) << "type must match";
    EXPECT_TRUE(WinReleaseHook(HookProc(InputHookSwallowsTimers), HK_INPUT));
    EXPECT_TRUE(WinReleaseHook(HookProc(InputHookA), HK_INPUT));
    EXPECT_FALSE(MsgqHookInstalled(HK_INPUT));
    sCalls.clear();
    ASSERT_TRUE(WinPostMsg(wnd.Handle(), WM_USER, 0, 0));
    EXPECT_TRUE(WinPeekMsg(&qmsg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(sCalls, "");
}

// The newest hook releases the one after it (and itself) while the chain runs.
BOOL InputHookReleasesB(QMSG *, uint16_t)
{
    sCalls += 'R';
    // B is the next hook in the running chain at this moment, and the following line takes out the
    // very hook that is executing. The walk must survive losing both.
    EXPECT_TRUE(WinReleaseHook(HookProc(InputHookB), HK_INPUT));
    EXPECT_TRUE(WinReleaseHook(HookProc(InputHookReleasesB), HK_INPUT));
    return FALSE;
}

TEST_F(MsgqHookTest, HookReleasedWhileTheChainRunsIsSkippedAndTheChainGoesOn)
{
    FakeWindow wnd;
    sCalls.clear();
    ASSERT_TRUE(WinSetHook(HookProc(InputHookA), HK_INPUT));
    ASSERT_TRUE(WinSetHook(HookProc(InputHookB), HK_INPUT));
    ASSERT_TRUE(WinSetHook(HookProc(InputHookReleasesB), HK_INPUT));
    ASSERT_TRUE(WinPostMsg(wnd.Handle(), WM_USER, 0, 0));
    QMSG qmsg;
    ASSERT_TRUE(WinPeekMsg(&qmsg, nullptr, 0, 0, PM_REMOVE));
    // The chain was R, B, A. R took B out before its turn, so B never writes its letter, yet A is
    // still reached although R is no longer installed either.
    EXPECT_EQ(sCalls, "RA");
    EXPECT_FALSE(WinReleaseHook(HookProc(InputHookB), HK_INPUT)) << "already released";

    sCalls.clear();
    ASSERT_TRUE(WinPostMsg(wnd.Handle(), WM_USER, 0, 0));
    ASSERT_TRUE(WinPeekMsg(&qmsg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(sCalls, "A");
    EXPECT_TRUE(WinReleaseHook(HookProc(InputHookA), HK_INPUT));
    EXPECT_FALSE(MsgqHookInstalled(HK_INPUT));
}

BOOL FilterNo(QMSG *, uint16_t)
{
    sCalls += 'n';
    return FALSE;
}
// Accepts only code 9, so the answer shows that the code given to WinCallMsgFilter arrives at the
// hook.
BOOL FilterYes(QMSG *, uint16_t usCode)
{
    sCalls += 'y';
    return usCode == 9;
}
// Writes its five arguments as digits, so calling it with 1 to 5 gives "12345" only if none is
// lost or swapped.
BOOL HelpHook(uint16_t us1, uint16_t us2, uint16_t us3, uint16_t us4, uint16_t us5)
{
    sCalls +=
        std::to_string(us1) + std::to_string(us2) + std::to_string(us3) + std::to_string(us4) + std::to_string(us5);
    return TRUE;
}
// The pointer is kept just to show that the hook ran. The fields are checked after the send has
// returned, so they are read from the copy in smhSeen.
const SMHSTRUCT *psmhSeen = nullptr;
SMHSTRUCT smhSeen;
void SendHook(const SMHSTRUCT *psmh)
{
    psmhSeen = psmh;
    smhSeen = *psmh;
}

TEST_F(MsgqHookTest, FilterHelpAndSendChains)
{
    sCalls.clear();
    QMSG qmsg;
    EXPECT_FALSE(WinCallMsgFilter(&qmsg, 9)) << "no hook";
    ASSERT_TRUE(WinSetHook(HookProc(FilterYes), HK_MSGFILTER));
    ASSERT_TRUE(WinSetHook(HookProc(FilterNo), HK_MSGFILTER));
    EXPECT_TRUE(WinCallMsgFilter(&qmsg, 9));
    EXPECT_FALSE(WinCallMsgFilter(&qmsg, 1));
    // FilterNo is newer and runs first, and its FALSE hands the question on to FilterYes. Each of
    // the two calls therefore adds "ny", whatever the final answer is. The call made before any
    // hook was set adds nothing.
    EXPECT_EQ(sCalls, "nyny");

    sCalls.clear();
    ASSERT_TRUE(WinSetHook(HookProc(HelpHook), HK_HELP));
    EXPECT_TRUE(WinCallHelpHook(1, 2, 3, 4, 5));
    EXPECT_EQ(sCalls, "12345");

    FakeWindow wnd;
    wnd.mrAnswer = 77;
    ASSERT_TRUE(WinSetHook(HookProc(SendHook), HK_SENDMSG));
    // The send hook returns nothing, so it can only watch. The result is the window procedure's
    // own answer, 77.
    EXPECT_EQ(WinSendMsg(wnd.Handle(), WM_USER + 3, 0x11, 0x22), 77);
    ASSERT_NE(psmhSeen, nullptr);
    EXPECT_EQ(smhSeen.hwnd, wnd.Handle());
    EXPECT_EQ(smhSeen.msg, WM_USER + 3);
    EXPECT_EQ(smhSeen.mp1, 0x11u);
    EXPECT_EQ(smhSeen.mp2, 0x22u);
    // A null handle is simply answered with 0, unlike a bad non-null handle, which ends the
    // program.
    EXPECT_EQ(WinSendMsg(nullptr, WM_USER, 0, 0), 0);

    EXPECT_TRUE(WinReleaseHook(HookProc(FilterYes), HK_MSGFILTER));
    EXPECT_TRUE(WinReleaseHook(HookProc(FilterNo), HK_MSGFILTER));
    EXPECT_TRUE(WinReleaseHook(HookProc(HelpHook), HK_HELP));
    EXPECT_TRUE(WinReleaseHook(HookProc(SendHook), HK_SENDMSG));
    EXPECT_FALSE(WinCallHelpHook(1, 2, 3, 4, 5));
}

// Two procedures that play nothing. They differ only in identity, which is what the refusal test
// needs.
uint32_t PlaybackNothing(BOOL, QMSG *) { return 0; }
uint32_t PlaybackOther(BOOL, QMSG *) { return 0; }

TEST_F(MsgqHookTest, RefusesBadHooksAndASecondPlayback)
{
    EXPECT_FALSE(WinSetHook(nullptr, HK_INPUT));
    // The procedure is a good one, so it is the type 6 that gets refused.
    EXPECT_FALSE(WinSetHook(HookProc(InputHookA), 6));
    ASSERT_TRUE(WinSetHook(HookProc(PlaybackNothing), HK_JOURNALPLAYBACK));
    // One playback hook at a time: while one is installed, neither a different procedure nor the
    // same one again is accepted. Releasing it makes room for the other.
    EXPECT_FALSE(WinSetHook(HookProc(PlaybackOther), HK_JOURNALPLAYBACK));
    EXPECT_FALSE(WinSetHook(HookProc(PlaybackNothing), HK_JOURNALPLAYBACK));
    EXPECT_TRUE(WinReleaseHook(HookProc(PlaybackNothing), HK_JOURNALPLAYBACK));
    EXPECT_TRUE(WinSetHook(HookProc(PlaybackOther), HK_JOURNALPLAYBACK));
    EXPECT_TRUE(WinReleaseHook(HookProc(PlaybackOther), HK_JOURNALPLAYBACK));
    EXPECT_FALSE(MsgqHookInstalled(HK_JOURNALPLAYBACK));
}

// A recorded session: each step waits its delay after the previous one was taken.
struct ScriptStep {
    uint32_t ulDelay;
    uint16_t msg;
    MPARAM mp1, mp2;
    POINTL ptl;
};
// Played from time 1000, the delays add up to steps taken at 1000, 1050, 1070 and 1370.
const ScriptStep kScript[] = {
    {0, WM_CHAR, 0x1E000001, 'a', {0, 0}},
    {50, WM_BUTTON1DOWN, 0, 0, {5, 3}},
    {20, WM_BUTTON1UP, 0, 0, {5, 3}},
    {300, WM_CHAR, 0x30000001, 'b', {5, 3}},
};
// Moves on only when the playback hook is called with fSkip set, so the same step can be asked for
// repeatedly without being used up.
size_t iScript = 0;
int cAsked = 0;

// Called in two ways: with fSkip it steps to the next record and leaves pqmsg alone; without it,
// it fills in the current record and returns that record's delay. The delay is the full one
// however often the step is asked for.
uint32_t PlaybackScript(BOOL fSkip, QMSG *pqmsg)
{
    if (fSkip) {
        ++iScript;
        return 0;
    }
    ++cAsked;
    if (iScript >= std::size(kScript))
        return 0;  // msg 0: nothing more to play
    const ScriptStep &step = kScript[iScript];
    pqmsg->msg = step.msg;
    pqmsg->mp1 = step.mp1;
    pqmsg->mp2 = step.mp2;
    pqmsg->ptl = step.ptl;
    return step.ulDelay;
}

std::vector<QMSG> aqmsgJournal;
void RecordHook(const QMSG *pqmsg) { aqmsgJournal.push_back(*pqmsg); }

using MsgqPlaybackTest = MsgqRoutingTest;

// No real time passes: when WinGetMsg sleeps, the fake device's Idle runs the clock forward, so
// the script's delays can be compared exactly.
TEST_F(MsgqPlaybackTest, PlaybackReplaysAScriptWithItsDelaysAndTheJournalSeesItOnce)
{
    HWND hwndFocus = Child(hwndDesktop, 20, 10, 5, 1);
    WinSystemState().hwndFocus = hwndFocus;
    iScript = 0;
    cAsked = 0;
    aqmsgJournal.clear();
    ASSERT_TRUE(WinSetHook(HookProc(PlaybackScript), HK_JOURNALPLAYBACK));
    ASSERT_TRUE(WinSetHook(HookProc(RecordHook), HK_JOURNALRECORD));

    struct Taken {
        uint16_t msg;
        HWND hwnd;
        uint32_t ulTime;
    };
    std::vector<Taken> aTaken;
    QMSG qmsg;
    // Five messages come from four script steps, because the first click also moves the pointer
    // and so adds a WM_MOUSEMOVE.
    while (aTaken.size() < 5) {
        // A look first: it must neither lose nor repeat a replayed record.
        WinPeekMsg(&qmsg, nullptr, 0, 0, PM_NOREMOVE);
        ASSERT_TRUE(WinGetMsg(&qmsg, nullptr, 0, 0));
        // Notes the clock at the moment of retrieval, not the time stamped in the record, since
        // the delays are what is being measured.
        aTaken.push_back({qmsg.msg, qmsg.hwnd, dev.ulNow});
    }
    // The pointer follows the replayed clicks, which brings a synthesised move.
    const std::vector<uint16_t> amsgExpected = {WM_CHAR, WM_BUTTON1DOWN, WM_MOUSEMOVE, WM_BUTTON1UP, WM_CHAR};
    const std::vector<uint32_t> aulExpected = {1000, 1050, 1050, 1070, 1370};
    for (size_t i = 0; i < aTaken.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(aTaken[i].msg, amsgExpected[i]);
        EXPECT_EQ(aTaken[i].ulTime, aulExpected[i]);
        // Characters follow the focus. The clicks and the move are at (5, 3), outside the focus
        // window at (20, 10), so they fall to the desktop.
        EXPECT_EQ(aTaken[i].hwnd, aTaken[i].msg == WM_CHAR ? hwndFocus : hwndDesktop);
    }
    EXPECT_EQ(dev.ptlPointer, (POINTL{5, 3}));
    EXPECT_EQ(iScript, std::size(kScript));

    // The synthesised move is not recorded, and the extra looks with PM_NOREMOVE do not record
    // anything twice.
    ASSERT_EQ(aqmsgJournal.size(), 4u) << "buttons and characters, each once";
    EXPECT_EQ(aqmsgJournal[0].mp2, MPARAM('a'));
    EXPECT_EQ(aqmsgJournal[1].msg, WM_BUTTON1DOWN);
    // The script left mp1 at 0. The journal sees the position there, so it gets the record after
    // routing has filled it in.
    EXPECT_EQ(aqmsgJournal[1].mp1, MPFROM2SHORT(5, 3));
    EXPECT_EQ(aqmsgJournal[3].mp2, MPARAM('b'));

    // With the script over, the hook is asked again and nothing more arrives.
    const int cAskedBefore = cAsked;
    EXPECT_FALSE(WinPeekMsg(&qmsg, nullptr, 0, 0, PM_REMOVE));
    // The counter rises because the hook is still asked after its last step. It then leaves the
    // message number untouched, and the retrieval finds nothing.
    EXPECT_GT(cAsked, cAskedBefore);
    EXPECT_TRUE(WinReleaseHook(HookProc(PlaybackScript), HK_JOURNALPLAYBACK));
    EXPECT_TRUE(WinReleaseHook(HookProc(RecordHook), HK_JOURNALRECORD));
}

}  // namespace
