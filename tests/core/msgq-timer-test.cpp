// Timers: missed ticks delivered one per retrieval, window-less ids, re-arming, the
// slot limit, and the range filter that keeps mouse moves out of a timer wait.
#include "msgq-fixture.h"

namespace {

using MsgqTimerTest = MsgqTest;

// The clock moves by assignment to dev.ulNow, so a late reader is simulated by jumping it. One
// timer record stands for all missed ticks: a removing peek uses up one interval and leaves the
// rest due.
TEST_F(MsgqTimerTest, LateTimerCatchesUpOneTickPerRetrieval)
{
    FakeWindow wnd;
    ASSERT_EQ(WinStartTimer(wnd.Handle(), 7, 100), TRUE);  // due at 1100
    QMSG qmsg;
    EXPECT_FALSE(WinPeekMsg(&qmsg, nullptr, 0, 0, PM_REMOVE)) << "not due yet";

    dev.ulNow = 1450;
    ASSERT_TRUE(WinPeekMsg(&qmsg, nullptr, 0, 0, PM_NOREMOVE));
    ASSERT_TRUE(WinPeekMsg(&qmsg, nullptr, 0, 0, PM_NOREMOVE)) << "a look does not use the tick up";
    int cTicks = 0;
    // Time stands still in this loop, so it ends when the due time has passed 1450, at 1500. mp2
    // and time carry the clock at retrieval, not the moment the tick fell due. The bound of 10
    // stops a timer that never catches up from hanging the run.
    while (WinPeekMsg(&qmsg, nullptr, 0, 0, PM_REMOVE)) {
        ++cTicks;
        EXPECT_EQ(qmsg.hwnd, wnd.Handle());
        EXPECT_EQ(qmsg.msg, WM_TIMER);
        EXPECT_EQ(qmsg.mp1, 7u);
        EXPECT_EQ(qmsg.mp2, 1450u);
        EXPECT_EQ(qmsg.time, 1450u);
        ASSERT_LT(cTicks, 10);
    }
    EXPECT_EQ(cTicks, 4) << "ticks due at 1100, 1200, 1300 and 1400";

    // The schedule keeps its original grid: the next tick is due at 1500, not at 1550, which is
    // 100 after the last retrieval.
    dev.ulNow = 1500;
    EXPECT_TRUE(WinPeekMsg(&qmsg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_TRUE(WinStopTimer(wnd.Handle(), 7));
    EXPECT_FALSE(WinStopTimer(wnd.Handle(), 7));
    dev.ulNow = 5000;
    EXPECT_FALSE(WinPeekMsg(&qmsg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(MsgqTimerTest, TimersPassTheHwndFilterAndStartingAgainRearms)
{
    FakeWindow wndA, wndB;
    ASSERT_TRUE(WinStartTimer(wndA.Handle(), 1, 100));
    ASSERT_TRUE(WinStartTimer(wndB.Handle(), 1, 100));
    dev.ulNow = 1100;
    // At 1100 the first tick of wndA is already due but not yet fetched. Starting the same window
    // and id again discards it and counts 500 from now, so the filtered peek finds nothing while
    // wndB, with the same id, still gets its tick.
    ASSERT_TRUE(WinStartTimer(wndA.Handle(), 1, 500));  // re-armed: due at 1600
    QMSG qmsg;
    EXPECT_FALSE(WinPeekMsg(&qmsg, wndA.Handle(), 0, 0, PM_REMOVE));
    ASSERT_TRUE(WinPeekMsg(&qmsg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(qmsg.hwnd, wndB.Handle());
    dev.ulNow = 1600;
    // By 1600 wndB has ticks due as well, so this also shows that the window filter picks out the
    // right timer.
    ASSERT_TRUE(WinPeekMsg(&qmsg, wndA.Handle(), 0, 0, PM_REMOVE));
    EXPECT_EQ(qmsg.hwnd, wndA.Handle());
    EXPECT_TRUE(WinStopTimer(wndA.Handle(), 1));
    EXPECT_TRUE(WinStopTimer(wndB.Handle(), 1));
}

TEST_F(MsgqTimerTest, WindowlessTimersTakeFreeIdsFrom0x8000AndSlotsRunOut)
{
    EXPECT_EQ(WinStartTimer(nullptr, 0, 100), 0x8000);
    EXPECT_EQ(WinStartTimer(nullptr, 0, 100), 0x8001);
    EXPECT_TRUE(WinStopTimer(nullptr, 0x8000));
    // 0x8000 was just freed while 0x8001 still runs, so the lowest free id is handed out again.
    EXPECT_EQ(WinStartTimer(nullptr, 5, 100), 0x8000) << "the id argument is ignored";

    FakeWindow wnd;
    // Two slots are held by the window-less timers, which leaves 14 for ids 0 to 13. Id 0 is valid
    // for a window's timer, and the call still returns nonzero.
    for (uint16_t id = 0; id < kTimerSlots - 2; ++id)
        ASSERT_TRUE(WinStartTimer(wnd.Handle(), id, 100));
    EXPECT_EQ(WinStartTimer(wnd.Handle(), 99, 100), 0) << "all 16 slots in use";
    EXPECT_EQ(WinStartTimer(nullptr, 0, 100), 0);
    EXPECT_TRUE(WinStartTimer(wnd.Handle(), 3, 200)) << "re-arming needs no new slot";

    // A window-less tick carries a null hwnd; dispatching it reaches nobody.
    dev.ulNow = 1100;
    QMSG qmsg;
    // Fifteen timers are due here, all but id 3, which was re-armed to 1200. The checks below
    // depend on 0x8000 being delivered first.
    ASSERT_TRUE(WinPeekMsg(&qmsg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(qmsg.hwnd, nullptr);
    EXPECT_EQ(qmsg.mp1, 0x8000u);
    EXPECT_EQ(WinDispatchMsg(&qmsg), 0);

    for (uint16_t id = 0; id < kTimerSlots - 2; ++id)
        EXPECT_TRUE(WinStopTimer(wnd.Handle(), id));
    EXPECT_TRUE(WinStopTimer(nullptr, 0x8000));
    EXPECT_TRUE(WinStopTimer(nullptr, 0x8001));
}

using MsgqTimerRoutingTest = MsgqRoutingTest;

TEST_F(MsgqTimerRoutingTest, TimerRangeNeverGivesAMouseMove)
{
    FakeWindow wnd;
    ASSERT_TRUE(WinStartTimer(wnd.Handle(), 1, 100));
    dev.MovePointer(10, 4);
    MsgqSetPointerMovePending();
    QMSG qmsg;
    EXPECT_FALSE(WinPeekMsg(&qmsg, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE)) << "timer not due";
    dev.ulNow = 1100;
    // The move is still pending and would win an unfiltered peek, as the end of the test shows.
    // The range has to be applied to it before the timer is considered.
    ASSERT_TRUE(WinPeekMsg(&qmsg, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE));
    EXPECT_EQ(qmsg.msg, WM_TIMER);
    EXPECT_FALSE(WinPeekMsg(&qmsg, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE));

    // Without the range the move is still there, and comes before the timer.
    dev.ulNow = 1200;
    ASSERT_TRUE(WinPeekMsg(&qmsg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(qmsg.msg, WM_MOUSEMOVE);
    ASSERT_TRUE(WinPeekMsg(&qmsg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(qmsg.msg, WM_TIMER);
    EXPECT_TRUE(WinStopTimer(wnd.Handle(), 1));
}

// A timer outlives the queue it was started under. Due times from 1100 to 60000 would make 590
// ticks, yet the new queue delivers none of them and the next one comes an interval later, at
// 60100.
TEST_F(MsgqTimerTest, RecreatedQueueSkipsTicksMissedWithoutAQueue)
{
    FakeWindow wnd;
    ASSERT_TRUE(WinStartTimer(wnd.Handle(), 1, 100));
    ASSERT_TRUE(WinDestroyMsgQueue());
    dev.ulNow = 60000;  // a minute in a shell
    ASSERT_TRUE(WinCreateMsgQueue(nullptr, 32));
    QMSG qmsg;
    EXPECT_FALSE(WinPeekMsg(&qmsg, nullptr, 0, 0, PM_REMOVE));
    dev.ulNow = 60100;
    EXPECT_EQ(Drain().size(), 1u);
    EXPECT_TRUE(WinStopTimer(wnd.Handle(), 1));
}

}  // namespace
