// What the message queue tests share: an input device with a manual clock and
// scripted input, windows that record every message they receive, and a fixture
// that gives each test a fresh 32-slot queue on that device.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <map>
#include <vector>

#include "kw-text/core/queue/msgq-internal.h"
#include "kw-text/core/windows/wnd.h"
#include "kw-text/device/input/input-device.h"
#include "kw-text/kw-text.h"
#include "tests/core/stub-input.h"
#include "tests/core/toolkit-fixture.h"

class FakeInputDevice final : public StubInputDevice {
public:
    uint32_t ulNow = 1000;
    POINTL ptlPointer;
    uint32_t ulPointerMoved = 0;
    int cClicks = 0;
    PFNINPUTSINK pfnSink = nullptr;
    std::vector<QMSG> aqmsgInput;                  // delivered to the sink at the next Poll
    std::vector<uint32_t> aulIdle;                 // the timeout of every Idle call
    std::map<uint16_t, uint16_t> mapKeyState;      // by virtual key
    std::map<uint16_t, uint16_t> mapPhysKeyState;  // by scan code
    uint16_t cMouseButtons = 0;                    // 0: no mouse

    uint32_t QueryTime() override { return ulNow; }
    POINTL QueryPointer() override { return ptlPointer; }
    uint32_t QueryPointerMoveTime() override { return ulPointerMoved; }
    void SetPointer(POINTL ptl) override
    {
        ptlPointer = ptl;
        ulPointerMoved = ulNow;
    }
    void Click() override { ++cClicks; }
    void Start(PFNINPUTSINK pfn) override { pfnSink = pfn; }
    void Stop() override { pfnSink = nullptr; }
    void Poll() override
    {
        std::vector<QMSG> aqmsg;
        aqmsg.swap(aqmsgInput);
        for (const QMSG &qmsg : aqmsg)
            if (pfnSink)
                pfnSink(qmsg);
    }
    // Sleeping is the clock running on to the deadline; a wait without one ends
    // after a second, as if a key had been pressed.
    void Idle(uint32_t msTimeout) override
    {
        aulIdle.push_back(msTimeout);
        ulNow += msTimeout == UINT32_MAX ? 1000 : msTimeout;
    }
    uint16_t QueryKeyState(uint16_t vk) override { return mapKeyState[vk]; }
    uint16_t QueryPhysKeyState(uint16_t usScan) override { return mapPhysKeyState[usScan]; }
    uint16_t QueryMouseButtons() override { return cMouseButtons; }

    // The user moves the mouse at the current time.
    void MovePointer(int16_t x, int16_t y) { SetPointer(POINTL{x, y}); }

    // A raw record as the device produces it: the current clock and pointer.
    void Type(uint16_t msg, MPARAM mp1 = 0, MPARAM mp2 = 0)
    {
        QMSG qmsg;
        qmsg.hwnd = HWND_INPUT;
        qmsg.msg = msg;
        qmsg.mp1 = mp1;
        qmsg.mp2 = mp2;
        qmsg.time = ulNow;
        qmsg.ptl = ptlPointer;
        aqmsgInput.push_back(qmsg);
    }
};

// A window record from the window pool with a procedure that writes down what it
// receives and answers with mrAnswer (WM_IDLE with mrIdleAnswer).
class FakeWindow {
public:
    std::vector<QMSG> aqmsgReceived;
    MRESULT mrAnswer = 0;
    MRESULT mrIdleAnswer = 0;
    void (*pfnOnIdle)(FakeWindow *pwnd) = nullptr;

    explicit FakeWindow(uint32_t flStyle = 0) : hwnd_(WndAllocateRecord())
    {
        hwnd_->usSignature = kWndSignatureLive;
        hwnd_->pfnwp = Proc;
        hwnd_->flClassStyle = flStyle;
        Owners()[hwnd_] = this;
    }
    ~FakeWindow()
    {
        Owners().erase(hwnd_);
        WndReleaseRecord(hwnd_);
    }
    FakeWindow(const FakeWindow &) = delete;
    FakeWindow &operator=(const FakeWindow &) = delete;

    HWND Handle() { return hwnd_; }

    std::vector<uint16_t> Messages() const
    {
        std::vector<uint16_t> amsg;
        for (const QMSG &qmsg : aqmsgReceived)
            amsg.push_back(qmsg.msg);
        return amsg;
    }

private:
    HWND hwnd_;

    static std::map<HWND, FakeWindow *> &Owners()
    {
        static std::map<HWND, FakeWindow *> map;
        return map;
    }

    static MRESULT Proc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
    {
        FakeWindow *pwnd = Owners().at(hwnd);
        QMSG qmsg;
        qmsg.hwnd = hwnd;
        qmsg.msg = msg;
        qmsg.mp1 = mp1;
        qmsg.mp2 = mp2;
        pwnd->aqmsgReceived.push_back(qmsg);
        if (msg == WM_IDLE) {
            if (pwnd->pfnOnIdle)
                pwnd->pfnOnIdle(pwnd);
            return pwnd->mrIdleAnswer;
        }
        return pwnd->mrAnswer;
    }
};

// Links children under a parent in the given z-order (first = top).
inline void LinkChildren(HWND hwndParent, std::initializer_list<HWND> ahwnd)
{
    HWND *phwndLink = &hwndParent->hwndChild;
    for (HWND hwnd : ahwnd) {
        hwnd->hwndParent = hwndParent;
        *phwndLink = hwnd;
        phwndLink = &hwnd->hwndNext;
    }
}

class MsgqTest : public ToolkitFixture {
protected:
    FakeInputDevice dev;
    FakeWindow wndDesktop;

    // The queue alone: the window system is not started.
    void SetUp() override
    {
        UseDevices(dev);
        ASSERT_TRUE(WinCreateMsgQueue(nullptr, 32));
    }

    void UseDesktop() { WinSystemState().hwndDesktop = wndDesktop.Handle(); }

    // Takes every message the queue holds for this retrieval, in order.
    std::vector<QMSG> Drain(HWND hwndFilter = nullptr, uint16_t msgFirst = 0, uint16_t msgLast = 0)
    {
        std::vector<QMSG> aqmsg;
        QMSG qmsg;
        while (WinPeekMsg(&qmsg, hwndFilter, msgFirst, msgLast, PM_REMOVE))
            aqmsg.push_back(qmsg);
        return aqmsg;
    }
};

// Routing hands input only to live windows of the window manager (visible under the
// pointer, enabled for keys), so the tests that route input build theirs: an 80 x 25
// desktop and children with the default window procedure.
class MsgqRoutingTest : public MsgqTest {
protected:
    void SetUp() override
    {
        MsgqTest::SetUp();
        ASSERT_TRUE(WinInitialize(fsInitialize));
        ASSERT_TRUE(WinRegisterClass("MsgqWin", WinDefWindowProc, 0, 0));
        hwndDesktop = Child(nullptr, 0, 0, 80, 25);
        ASSERT_TRUE(hwndDesktop);
        Drain();
    }

    HWND Child(HWND hwndParent, int16_t x, int16_t y, int16_t cx, int16_t cy)
    {
        return WinCreateWindow(hwndParent, "MsgqWin", nullptr, WS_VISIBLE, x, y, cx, cy, nullptr, HWND_TOP, 0, nullptr);
    }
};

inline std::vector<uint16_t> MessageNumbers(const std::vector<QMSG> &aqmsg)
{
    std::vector<uint16_t> amsg;
    for (const QMSG &qmsg : aqmsg)
        amsg.push_back(qmsg.msg);
    return amsg;
}
