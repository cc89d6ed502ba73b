// The ring: capacity and the free slot, filtered retrieval and removal from the
// middle, the destroy path's purge, WinGetMsg with WM_QUIT and WM_IDLE, and the
// deferred refresh.
#include "msgq-fixture.h"

#include <array>

#include "kw-text/core/painting/paint-refresh.h"

namespace {

using MsgqRingTest = MsgqTest;

struct CapacityCase {
    uint16_t cmsgAsked;
    bool fCallerBuffer;
    int cAccepted;
};
// One slot stays free, so 32 slots take 31 records, the default 16 take 15, and a single slot
// takes none at all.
constexpr CapacityCase kCapacities[] = {
    {32, false, 31},
    {0, false, 15},  // 0 asks for the default 16
    {4, true, 3},
    {1, true, 0},
};

// Each round replaces the queue left by the fixture or the round before, fills it to the expected
// count without a click, then checks that one more post is refused with exactly one click.
TEST_F(MsgqRingTest, HoldsOneRecordLessThanItsSlotsAndClicksWhenFull)
{
    FakeWindow wnd;
    for (const CapacityCase &c : kCapacities) {
        SCOPED_TRACE(testing::Message() << "capacity " << c.cmsgAsked);
        ASSERT_TRUE(WinDestroyMsgQueue());
        std::array<QMSG, 32> aqmsgBuffer{};
        ASSERT_TRUE(WinCreateMsgQueue(c.fCallerBuffer ? aqmsgBuffer.data() : nullptr, c.cmsgAsked));
        EXPECT_FALSE(WinCreateMsgQueue(nullptr, 8)) << "a second queue";
        dev.cClicks = 0;
        for (int i = 0; i < c.cAccepted; ++i)
            ASSERT_TRUE(WinPostMsg(wnd.Handle(), WM_USER, MPFROMSHORT(static_cast<uint16_t>(i)), 0)) << i;
        EXPECT_EQ(dev.cClicks, 0);
        EXPECT_FALSE(WinPostMsg(wnd.Handle(), WM_USER, 0, 0));
        EXPECT_EQ(dev.cClicks, 1);
        // The records come back in posting order, numbered from 0, which also shows that the
        // refused post overwrote nothing.
        const std::vector<QMSG> aqmsg = Drain();
        ASSERT_EQ(aqmsg.size(), static_cast<size_t>(c.cAccepted));
        for (int i = 0; i < c.cAccepted; ++i)
            EXPECT_EQ(aqmsg[i].mp1, MPARAM(i));
    }
}

TEST_F(MsgqRingTest, PostingWithoutAQueueFailsWithAClick)
{
    FakeWindow wnd;
    ASSERT_TRUE(WinDestroyMsgQueue());
    // Destroying without a queue fails quietly: the single click counted below comes from the
    // refused post.
    EXPECT_FALSE(WinDestroyMsgQueue());
    EXPECT_FALSE(MsgqExists());
    EXPECT_FALSE(WinPostMsg(wnd.Handle(), WM_USER, 0, 0));
    EXPECT_EQ(dev.cClicks, 1);
    ASSERT_TRUE(WinCreateMsgQueue(nullptr, 32));
    EXPECT_TRUE(MsgqExists());
}

// The caller passes only window, number and parameters; the time and pointer position in the
// record come from the device.
TEST_F(MsgqRingTest, PostedRecordCarriesClockAndPointer)
{
    FakeWindow wnd;
    dev.ulNow = 4321;
    dev.MovePointer(7, 9);
    ASSERT_TRUE(WinPostMsg(wnd.Handle(), WM_USER + 1, 11, 22));
    QMSG qmsg;
    ASSERT_TRUE(WinPeekMsg(&qmsg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(qmsg.hwnd, wnd.Handle());
    EXPECT_EQ(qmsg.msg, WM_USER + 1);
    EXPECT_EQ(qmsg.mp1, 11u);
    EXPECT_EQ(qmsg.mp2, 22u);
    EXPECT_EQ(qmsg.time, 4321u);
    EXPECT_EQ(qmsg.ptl, (POINTL{7, 9}));
    // After the retrieval, these two queries report the time and position of the message just
    // taken.
    EXPECT_EQ(WinQueryMsgTime(), 4321u);
    POINTL ptl;
    ASSERT_TRUE(WinQueryMsgPos(&ptl));
    EXPECT_EQ(ptl, (POINTL{7, 9}));
}

TEST_F(MsgqRingTest, RemovalFromTheMiddleKeepsOrderAndFreesOneSlot)
{
    FakeWindow wndA, wndB;
    // Move the read position on first, so the full ring wraps around its end.
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(WinPostMsg(wndA.Handle(), WM_NULL, 0, 0));
    ASSERT_EQ(Drain().size(), 20u);

    // With the read position 20 slots into a 32-slot ring, the first 12 posts reach its end and
    // the rest wrap to its start. Number 17, the only one for window B, therefore lies beyond the
    // wrap.
    for (uint16_t i = 0; i < 31; ++i)
        ASSERT_TRUE(WinPostMsg(i == 17 ? wndB.Handle() : wndA.Handle(), WM_USER + i, 0, 0));
    ASSERT_FALSE(WinPostMsg(wndA.Handle(), WM_USER, 0, 0));

    QMSG qmsg;
    ASSERT_TRUE(WinPeekMsg(&qmsg, wndB.Handle(), 0, 0, PM_NOREMOVE));
    EXPECT_EQ(qmsg.msg, WM_USER + 17);
    EXPECT_FALSE(WinPostMsg(wndA.Handle(), WM_USER, 0, 0)) << "a look does not remove";
    ASSERT_TRUE(WinPeekMsg(&qmsg, wndB.Handle(), 0, 0, PM_REMOVE));
    EXPECT_EQ(qmsg.msg, WM_USER + 17);
    EXPECT_FALSE(WinPeekMsg(&qmsg, wndB.Handle(), 0, 0, PM_REMOVE));

    ASSERT_TRUE(WinPostMsg(wndA.Handle(), WM_USER + 99, 0, 0)) << "exactly one slot came free";
    EXPECT_FALSE(WinPostMsg(wndA.Handle(), WM_USER, 0, 0));

    std::vector<uint16_t> amsgExpected;
    for (uint16_t i = 0; i < 31; ++i)
        if (i != 17)
            amsgExpected.push_back(WM_USER + i);
    // The late post goes to the tail, not into the gap left by number 17, so the order of the
    // others is unchanged.
    amsgExpected.push_back(WM_USER + 99);
    EXPECT_EQ(MessageNumbers(Drain()), amsgExpected);
}

// The limits and expected numbers are offsets from WM_USER. A first or last of 0 is passed on as
// plain 0, because 0 to 0 means no filter.
struct RangeCase {
    uint16_t msgFirst, msgLast;
    std::vector<uint16_t> amsgTaken;
};

TEST_F(MsgqRingTest, RangeFilterTakesOnlyMatchingNumbersInOrder)
{
    FakeWindow wnd;
    const RangeCase aCases[] = {
        {0, 0, {1, 2, 3, 4, 5, 6, 7, 8}},
        {3, 5, {3, 4, 5}},
        {4, 4, {4}},
        {6, 3, {1, 2, 7, 8}},  // inverted: 3..6 are excluded
        {8, 1, {}},            // inverted over everything posted
    };
    for (const RangeCase &c : aCases) {
        SCOPED_TRACE(testing::Message() << "range " << c.msgFirst << ".." << c.msgLast);
        for (uint16_t msg = 1; msg <= 8; ++msg)
            ASSERT_TRUE(WinPostMsg(wnd.Handle(), static_cast<uint16_t>(WM_USER + msg), 0, 0));
        std::vector<uint16_t> amsg;
        // For the inverted range 6 to 3, the filter takes what lies outside 3 to 6: out of 1 to 8
        // that leaves 1, 2, 7 and 8.
        for (const QMSG &qmsg :
             Drain(nullptr, c.msgFirst ? WM_USER + c.msgFirst : 0, c.msgLast ? WM_USER + c.msgLast : 0))
            amsg.push_back(static_cast<uint16_t>(qmsg.msg - WM_USER));
        EXPECT_EQ(amsg, c.amsgTaken);
        // Takes out what the filter left behind; otherwise those records would turn up in the next
        // case.
        Drain();
    }
}

TEST_F(MsgqRingTest, DestroyPathDropsOnlyTheWindowsMessages)
{
    FakeWindow wndGone, wndStays;
    // The two windows alternate, odd numbers to the one going away, so the purge has to remove 1,
    // 3 and 5 from between records that must stay in order.
    for (uint16_t i = 0; i < 6; ++i)
        ASSERT_TRUE(WinPostMsg(i % 2 ? wndGone.Handle() : wndStays.Handle(), WM_USER + i, 0, 0));
    MsgqRemoveWindowMessages(wndGone.Handle());
    const std::vector<QMSG> aqmsg = Drain();
    EXPECT_EQ(MessageNumbers(aqmsg), (std::vector<uint16_t>{WM_USER, WM_USER + 2, WM_USER + 4}));
    for (const QMSG &qmsg : aqmsg)
        EXPECT_EQ(qmsg.hwnd, wndStays.Handle());
    for (int i = 0; i < 31; ++i)
        ASSERT_TRUE(WinPostMsg(wndStays.Handle(), WM_USER, 0, 0)) << "all slots are free again";
}

TEST_F(MsgqRingTest, GetMsgReportsQuitAsFalseButFillsTheRecord)
{
    FakeWindow wnd;
    ASSERT_TRUE(WinPostMsg(wnd.Handle(), WM_USER, 5, 6));
    ASSERT_TRUE(WinPostMsg(wnd.Handle(), WM_QUIT, 7, 8));
    QMSG qmsg;
    EXPECT_TRUE(WinGetMsg(&qmsg, nullptr, 0, 0));
    EXPECT_EQ(qmsg.msg, WM_USER);
    // The window answers 0 by default and 42 after the change. Dispatching leaves the queue alone,
    // so the same record can be delivered twice, and the window has then received it twice.
    EXPECT_EQ(WinDispatchMsg(&qmsg), 0);
    wnd.mrAnswer = 42;
    EXPECT_EQ(WinDispatchMsg(&qmsg), 42);
    EXPECT_EQ(wnd.Messages(), (std::vector<uint16_t>{WM_USER, WM_USER}));

    // FALSE ends a message loop, but the record is still filled in, so the caller can read the
    // window and parameters that came with WM_QUIT.
    EXPECT_FALSE(WinGetMsg(&qmsg, nullptr, 0, 0));
    EXPECT_EQ(qmsg.hwnd, wnd.Handle());
    EXPECT_EQ(qmsg.msg, WM_QUIT);
    EXPECT_EQ(qmsg.mp1, 7u);
    EXPECT_EQ(qmsg.mp2, 8u);
}

// With nothing to take, the desktop is sent one WM_IDLE. Its answer of 0 allows a sleep of exactly
// the 250 left until the timer is due, which brings the clock from 1000 to 1250.
TEST_F(MsgqRingTest, EmptyQueueSendsIdleThenSleepsUntilTheNextTimer)
{
    UseDesktop();
    FakeWindow wnd;
    ASSERT_TRUE(WinStartTimer(wnd.Handle(), 3, 250));
    QMSG qmsg;
    ASSERT_TRUE(WinGetMsg(&qmsg, nullptr, 0, 0));
    EXPECT_EQ(qmsg.msg, WM_TIMER);
    EXPECT_EQ(qmsg.hwnd, wnd.Handle());
    EXPECT_EQ(dev.ulNow, 1250u);
    ASSERT_EQ(wndDesktop.aqmsgReceived.size(), 1u);
    EXPECT_EQ(wndDesktop.aqmsgReceived[0].msg, WM_IDLE);
    EXPECT_EQ(wndDesktop.aqmsgReceived[0].mp1, 1u) << "the host-environment code";
    EXPECT_EQ(dev.aulIdle, (std::vector<uint32_t>{250}));
    WinStopTimer(wnd.Handle(), 3);
}

// A nonzero answer to WM_IDLE asks for another round at once, so the device is never told to sleep
// and the clock stands still.
TEST_F(MsgqRingTest, BusyIdleAnswerKeepsTheLoopAwake)
{
    UseDesktop();
    wndDesktop.mrIdleAnswer = 1;
    // The third idle message finds work to post.
    wndDesktop.pfnOnIdle = [](FakeWindow *pwnd) {
        // The window writes down a message before it calls this function, so the size already
        // counts the current WM_IDLE and reaches 3 on the third. Without this post the loop would
        // have nothing to return.
        if (pwnd->aqmsgReceived.size() == 3)
            WinPostMsg(pwnd->Handle(), WM_USER, 0, 0);
    };
    QMSG qmsg;
    ASSERT_TRUE(WinGetMsg(&qmsg, nullptr, 0, 0));
    EXPECT_EQ(qmsg.msg, WM_USER);
    EXPECT_EQ(wndDesktop.Messages(), (std::vector<uint16_t>{WM_IDLE, WM_IDLE, WM_IDLE}));
    EXPECT_TRUE(dev.aulIdle.empty());
}

TEST_F(MsgqRingTest, MessagePostedWhileIdleIsTakenWithoutSleeping)
{
    UseDesktop();
    wndDesktop.pfnOnIdle = [](FakeWindow *pwnd) { WinPostMsg(pwnd->Handle(), WM_USER, 0, 0); };
    QMSG qmsg;
    ASSERT_TRUE(WinGetMsg(&qmsg, nullptr, 0, 0));
    EXPECT_EQ(qmsg.msg, WM_USER);
    // The desktop answered 0, which would allow a sleep, but its post is already waiting. Idle is
    // still called, with a timeout of 0, so no time is lost.
    EXPECT_EQ(dev.aulIdle, (std::vector<uint32_t>{0}));
}

// The refresh needs two things at once: a retrieval that finds nothing, and a desktop. The test
// withholds first the desktop, then the empty queue, and the pending flag must outlast both.
TEST_F(MsgqRingTest, DeferredRefreshRunsWhenTheQueueRunsDryAndADesktopExists)
{
    FakeWindow wnd;
    QMSG qmsg;
    PaintSetRefreshPending();
    EXPECT_FALSE(WinPeekMsg(&qmsg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_TRUE(PaintQueryRefreshPending()) << "no desktop to refresh";

    UseDesktop();
    ASSERT_TRUE(WinPostMsg(wnd.Handle(), WM_USER, 0, 0));
    ASSERT_TRUE(WinPeekMsg(&qmsg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_TRUE(PaintQueryRefreshPending()) << "not while messages arrive";
    // This retrieval comes up empty with a desktop in place, so it carries out the refresh and
    // clears the flag.
    EXPECT_FALSE(WinPeekMsg(&qmsg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_FALSE(PaintQueryRefreshPending());
}

}  // namespace
