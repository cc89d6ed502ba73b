// Raw input through the queue: device records routed on retrieval, mouse moves
// synthesised and collapsed, the system-modal window, and the pointer and key calls.
#include "msgq-fixture.h"

namespace {

using MsgqInputTest = MsgqTest;
using MsgqInputRoutingTest = MsgqRoutingTest;

TEST_F(MsgqInputRoutingTest, DeviceInputIsRoutedWhenRetrieved)
{
    HWND hwndFrame = Child(hwndDesktop, 20, 10, 20, 10);
    HWND hwndFocus = Child(hwndFrame, 1, 1, 5, 1);

    dev.Type(WM_CHAR, 0x1E000001, 'a');
    QMSG qmsg;
    ASSERT_TRUE(WinPeekMsg(&qmsg, nullptr, 0, 0, PM_NOREMOVE)) << "polled into the ring";
    EXPECT_EQ(qmsg.hwnd, hwndDesktop) << "no focus, no active window";
    WinSystemState().hwndActive = hwndFrame;
    ASSERT_TRUE(WinPeekMsg(&qmsg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(qmsg.hwnd, hwndFrame);
    WinSystemState().hwndFocus = hwndFocus;
    ASSERT_TRUE(WinPeekMsg(&qmsg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(qmsg.hwnd, hwndFocus);
    EXPECT_EQ(qmsg.mp2, MPARAM('a'));

    // Anything else posted to HWND_INPUT follows the keyboard's choice.
    ASSERT_TRUE(WinPostMsg(HWND_INPUT, WM_USER, 1, 2));
    ASSERT_TRUE(WinPeekMsg(&qmsg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(qmsg.hwnd, hwndFocus);
    EXPECT_EQ(qmsg.msg, WM_USER);

    // Buttons go to the capture window, else the window under the pointer, with the
    // position in its coordinates in mp1.
    dev.MovePointer(12, 6);
    dev.Type(WM_BUTTON1DOWN);
    ASSERT_TRUE(WinPeekMsg(&qmsg, nullptr, WM_BUTTON1DOWN, WM_BUTTON1DOWN, PM_REMOVE));
    EXPECT_EQ(qmsg.hwnd, hwndDesktop);
    EXPECT_EQ(qmsg.mp1, MPFROM2SHORT(12, 6));
    EXPECT_EQ(qmsg.ptl, (POINTL{12, 6}));
    WinSystemState().hwndCapture = hwndFocus;
    dev.Type(WM_BUTTON1UP);
    ASSERT_TRUE(WinPeekMsg(&qmsg, nullptr, WM_BUTTON1UP, WM_BUTTON1UP, PM_REMOVE));
    EXPECT_EQ(qmsg.hwnd, hwndFocus);
    EXPECT_EQ(qmsg.mp1, MPFROM2SHORT(static_cast<uint16_t>(-9), static_cast<uint16_t>(-5)));
    WinSystemState().hwndCapture = nullptr;
}

// While the ring has records the device is looked at only now and then, yet a window
// that posts to itself without end never keeps the keyboard out.
TEST_F(MsgqInputRoutingTest, AWindowPostingToItselfDoesNotShutTheKeyboardOut)
{
    HWND hwndFrame = Child(hwndDesktop, 20, 10, 20, 10);
    WinSystemState().hwndActive = hwndFrame;
    ASSERT_TRUE(WinPostMsg(hwndFrame, WM_USER, 0, 0));
    dev.Type(WM_CHAR, 0x1E000001, 'a');
    QMSG qmsg;
    bool fKeySeen = false;
    for (int i = 0; i < 1000 && !fKeySeen; ++i) {
        ASSERT_TRUE(WinPeekMsg(&qmsg, nullptr, 0, 0, PM_REMOVE));
        fKeySeen = qmsg.msg == WM_CHAR;
        if (qmsg.msg == WM_USER) {
            ASSERT_TRUE(WinPostMsg(hwndFrame, WM_USER, 0, 0));  // and again, for ever
        }
    }
    EXPECT_TRUE(fKeySeen);
    WinSystemState().hwndActive = nullptr;
}

TEST_F(MsgqInputRoutingTest, FullRingDropsDeviceInputWithAClick)
{
    // A different key each time: a press that repeats the last one still waiting would
    // only count up that one's repeat count.
    for (int i = 0; i < 33; ++i)
        dev.Type(WM_CHAR, (static_cast<MPARAM>(0x10 + i) << 24) | 1, 'a');
    QMSG qmsg;
    ASSERT_TRUE(WinPeekMsg(&qmsg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(dev.cClicks, 2);
    EXPECT_EQ(Drain().size(), 31u);
}

// Keys typed while the queue is created (the terminal's start-up questions) are kept
// for the first retrieval, after the desktop exists.
TEST_F(MsgqInputRoutingTest, InputFromBeforeTheQueueIsKept)
{
    WinDestroyMsgQueue();
    dev.Type(WM_CHAR, 0x2D000001, 'x');
    ASSERT_TRUE(WinCreateMsgQueue(nullptr, 32));
    const std::vector<QMSG> aqmsg = Drain();
    ASSERT_EQ(aqmsg.size(), 1u);
    EXPECT_EQ(aqmsg[0].msg, WM_CHAR);
    EXPECT_EQ(aqmsg[0].mp2, MPARAM('x'));
}

TEST_F(MsgqInputTest, InputWithoutADesktopIsDiscardedAndUsedUp)
{
    dev.Type(WM_BUTTON1DOWN);
    dev.Type(WM_CHAR, 0x1E000001, 'a');
    QMSG qmsg;
    EXPECT_FALSE(WinPeekMsg(&qmsg, nullptr, 0, 0, PM_REMOVE)) << "the click has no window";
    EXPECT_FALSE(WinPeekMsg(&qmsg, nullptr, 0, 0, PM_REMOVE)) << "nor the key";
    UseDesktop();
    EXPECT_FALSE(WinPeekMsg(&qmsg, nullptr, 0, 0, PM_REMOVE)) << "both are gone";
}

TEST_F(MsgqInputRoutingTest, ManyMovesCollapseIntoOneMouseMove)
{
    for (int16_t x = 1; x <= 10; ++x) {
        dev.ulNow += 5;
        dev.MovePointer(x, static_cast<int16_t>(x / 2));
    }
    QMSG qmsg;
    ASSERT_TRUE(WinPeekMsg(&qmsg, nullptr, 0, 0, PM_NOREMOVE));
    ASSERT_TRUE(WinPeekMsg(&qmsg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(qmsg.msg, WM_MOUSEMOVE);
    EXPECT_EQ(qmsg.hwnd, hwndDesktop);
    EXPECT_EQ(qmsg.ptl, (POINTL{10, 5}));
    EXPECT_EQ(qmsg.mp1, MPFROM2SHORT(10, 5));
    EXPECT_EQ(qmsg.time, 1050u) << "when the pointer last moved";
    EXPECT_FALSE(WinPeekMsg(&qmsg, nullptr, 0, 0, PM_REMOVE));

    // A pending move is reported once without any movement.
    MsgqSetPointerMovePending();
    ASSERT_TRUE(WinPeekMsg(&qmsg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(qmsg.msg, WM_MOUSEMOVE);
    EXPECT_EQ(qmsg.ptl, (POINTL{10, 5}));
    EXPECT_FALSE(WinPeekMsg(&qmsg, nullptr, 0, 0, PM_REMOVE));

    // A move for another window stays for the retrieval that wants it.
    FakeWindow wndOther;
    dev.MovePointer(3, 3);
    EXPECT_FALSE(WinPeekMsg(&qmsg, wndOther.Handle(), 0, 0, PM_REMOVE));
    ASSERT_TRUE(WinPeekMsg(&qmsg, hwndDesktop, 0, 0, PM_REMOVE));
    EXPECT_EQ(qmsg.ptl, (POINTL{3, 3}));
}

TEST_F(MsgqInputRoutingTest, SystemModalWindowTakesAllInput)
{
    HWND hwndOutside = Child(hwndDesktop, 40, 0, 10, 5);
    HWND hwndModal = Child(hwndDesktop, 20, 10, 20, 10);
    HWND hwndInside = Child(hwndModal, 1, 1, 5, 1);
    ASSERT_TRUE(WinSetSysModalWindow(hwndModal));
    EXPECT_EQ(WinQuerySysModalWindow(), hwndModal);

    QMSG qmsg;
    WinSystemState().hwndFocus = hwndOutside;
    dev.Type(WM_CHAR, 0x1E000001, 'a');
    EXPECT_FALSE(WinPeekMsg(&qmsg, nullptr, 0, 0, PM_REMOVE));
    WinSystemState().hwndFocus = hwndInside;
    dev.Type(WM_CHAR, 0x1E000001, 'b');
    ASSERT_TRUE(WinPeekMsg(&qmsg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(qmsg.hwnd, hwndInside);
    EXPECT_EQ(qmsg.mp2, MPARAM('b'));

    dev.Type(WM_BUTTON1DOWN);
    EXPECT_FALSE(WinPeekMsg(&qmsg, nullptr, 0, 0, PM_REMOVE)) << "the desktop is outside";
    WinSystemState().hwndCapture = hwndInside;
    dev.Type(WM_BUTTON1DOWN);
    ASSERT_TRUE(WinPeekMsg(&qmsg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(qmsg.hwnd, hwndInside);
    WinSystemState().hwndCapture = nullptr;
}

TEST_F(MsgqInputTest, QueueCreatedAgainLeavesThePointerShowCounterAlone)
{
    ASSERT_TRUE(WinDestroyMsgQueue());
    dev.cMouseButtons = 2;
    const int16_t sLevel = WinQuerySysValue(SV_POINTERLEVEL);
    std::vector<int16_t> asLevels;
    for (int i = 0; i < 3; ++i) {  // as a shell does: destroy, run, create again
        ASSERT_TRUE(WinCreateMsgQueue(nullptr, 32));
        asLevels.push_back(WinQuerySysValue(SV_POINTERLEVEL));
        ASSERT_TRUE(WinDestroyMsgQueue());
    }
    EXPECT_EQ(asLevels, (std::vector<int16_t>(3, int16_t(sLevel + 1))));
    EXPECT_EQ(WinQuerySysValue(SV_POINTERLEVEL), sLevel);
    ASSERT_TRUE(WinCreateMsgQueue(nullptr, 32));
    ASSERT_TRUE(WinShowPointer(FALSE));
    EXPECT_EQ(WinIsPointerVisible(), sLevel >= 0 ? TRUE : FALSE) << "a hide takes back the queue's show";
    ASSERT_TRUE(WinShowPointer(TRUE));
}

TEST_F(MsgqInputTest, PointerAndKeyStateComeFromTheDevice)
{
    POINTL ptl{-4, 9};
    ASSERT_TRUE(WinSetPointerPos(nullptr, &ptl));
    EXPECT_EQ(dev.ptlPointer, (POINTL{0, 9})) << "clamped to the desktop";
    ASSERT_TRUE(WinQueryPointerPos(nullptr, &ptl));
    EXPECT_EQ(ptl, (POINTL{0, 9}));
    dev.ulNow = 777;
    EXPECT_EQ(WinGetCurrentTime(), 777u);
    dev.mapKeyState[0x10] = 0x8001;
    dev.mapPhysKeyState[0x2A] = 0x8000;
    EXPECT_EQ(WinGetKeyState(nullptr, 0x10), 0x8001);
    EXPECT_EQ(WinGetKeyState(nullptr, 0x11), 0);
    EXPECT_EQ(WinGetPhysKeyState(nullptr, 0x2A), 0x8000);
}

}  // namespace
