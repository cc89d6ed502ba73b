// Raw input through the queue: device records routed on retrieval, mouse moves
// synthesised and collapsed, the system-modal window, and the pointer and key calls.
#include "msgq-fixture.h"

namespace {

using MsgqInputTest = MsgqTest;

TEST_F(MsgqInputTest, DeviceInputIsRoutedWhenRetrieved)
{
    UseDesktop();
    FakeWindow wndFrame, wndFocus;
    LinkChildren(wndDesktop.Handle(), {wndFrame.Handle()});
    LinkChildren(wndFrame.Handle(), {wndFocus.Handle()});

    dev.Type(WM_CHAR, 0x1E000001, 'a');
    QMSG qmsg;
    ASSERT_TRUE(WinPeekMsg(&qmsg, nullptr, 0, 0, PM_NOREMOVE)) << "polled into the ring";
    EXPECT_EQ(qmsg.hwnd, wndDesktop.Handle()) << "no focus, no active window";
    WinSystemState().hwndActive = wndFrame.Handle();
    ASSERT_TRUE(WinPeekMsg(&qmsg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(qmsg.hwnd, wndFrame.Handle());
    WinSystemState().hwndFocus = wndFocus.Handle();
    ASSERT_TRUE(WinPeekMsg(&qmsg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(qmsg.hwnd, wndFocus.Handle());
    EXPECT_EQ(qmsg.mp2, MPARAM('a'));

    // Anything else posted to HWND_INPUT follows the keyboard's choice.
    ASSERT_TRUE(WinPostMsg(HWND_INPUT, WM_USER, 1, 2));
    ASSERT_TRUE(WinPeekMsg(&qmsg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(qmsg.hwnd, wndFocus.Handle());
    EXPECT_EQ(qmsg.msg, WM_USER);

    // Buttons go to the capture window, else the desktop, with the position in mp1.
    dev.MovePointer(12, 6);
    dev.Type(WM_BUTTON1DOWN);
    ASSERT_TRUE(WinPeekMsg(&qmsg, nullptr, WM_BUTTON1DOWN, WM_BUTTON1DOWN, PM_REMOVE));
    EXPECT_EQ(qmsg.hwnd, wndDesktop.Handle());
    EXPECT_EQ(qmsg.mp1, MPFROM2SHORT(12, 6));
    EXPECT_EQ(qmsg.ptl, (POINTL{12, 6}));
    WinSystemState().hwndCapture = wndFocus.Handle();
    dev.Type(WM_BUTTON1UP);
    ASSERT_TRUE(WinPeekMsg(&qmsg, nullptr, WM_BUTTON1UP, WM_BUTTON1UP, PM_REMOVE));
    EXPECT_EQ(qmsg.hwnd, wndFocus.Handle());
}

TEST_F(MsgqInputTest, FullRingDropsDeviceInputWithAClick)
{
    UseDesktop();
    for (int i = 0; i < 33; ++i)
        dev.Type(WM_CHAR, 0x1E000001, 'a');
    QMSG qmsg;
    ASSERT_TRUE(WinPeekMsg(&qmsg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(dev.cClicks, 2);
    EXPECT_EQ(Drain().size(), 31u);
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

TEST_F(MsgqInputTest, ManyMovesCollapseIntoOneMouseMove)
{
    UseDesktop();
    for (int16_t x = 1; x <= 10; ++x) {
        dev.ulNow += 5;
        dev.MovePointer(x, static_cast<int16_t>(x / 2));
    }
    QMSG qmsg;
    ASSERT_TRUE(WinPeekMsg(&qmsg, nullptr, 0, 0, PM_NOREMOVE));
    ASSERT_TRUE(WinPeekMsg(&qmsg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(qmsg.msg, WM_MOUSEMOVE);
    EXPECT_EQ(qmsg.hwnd, wndDesktop.Handle());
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
    ASSERT_TRUE(WinPeekMsg(&qmsg, wndDesktop.Handle(), 0, 0, PM_REMOVE));
    EXPECT_EQ(qmsg.ptl, (POINTL{3, 3}));
}

TEST_F(MsgqInputTest, SystemModalWindowTakesAllInput)
{
    UseDesktop();
    FakeWindow wndOutside, wndModal, wndInside;
    LinkChildren(wndDesktop.Handle(), {wndModal.Handle(), wndOutside.Handle()});
    LinkChildren(wndModal.Handle(), {wndInside.Handle()});
    ASSERT_TRUE(WinSetSysModalWindow(wndModal.Handle()));
    EXPECT_EQ(WinQuerySysModalWindow(), wndModal.Handle());

    QMSG qmsg;
    WinSystemState().hwndFocus = wndOutside.Handle();
    dev.Type(WM_CHAR, 0x1E000001, 'a');
    EXPECT_FALSE(WinPeekMsg(&qmsg, nullptr, 0, 0, PM_REMOVE));
    WinSystemState().hwndFocus = wndInside.Handle();
    dev.Type(WM_CHAR, 0x1E000001, 'b');
    ASSERT_TRUE(WinPeekMsg(&qmsg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(qmsg.hwnd, wndInside.Handle());
    EXPECT_EQ(qmsg.mp2, MPARAM('b'));

    dev.Type(WM_BUTTON1DOWN);
    EXPECT_FALSE(WinPeekMsg(&qmsg, nullptr, 0, 0, PM_REMOVE)) << "the desktop is outside";
    WinSystemState().hwndCapture = wndInside.Handle();
    dev.Type(WM_BUTTON1DOWN);
    ASSERT_TRUE(WinPeekMsg(&qmsg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(qmsg.hwnd, wndInside.Handle());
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
