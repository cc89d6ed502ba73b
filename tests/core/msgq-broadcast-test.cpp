// WinBroadcastMsg over a hand-linked window tree: frames only, all descendants
// through non-frame windows, posting in walk order, and failed posts.
#include "msgq-fixture.h"

#include <string>
#include <utility>

namespace {

// desktop
//   frameA            (frame)
//     clientA         (not a frame)
//       frameC        (frame)
//   staticB           (not a frame)
//     frameD          (frame)
class BroadcastTree : public MsgqTest {
protected:
    FakeWindow frameA{CS_FRAME}, clientA, frameC{CS_FRAME}, staticB, frameD{CS_FRAME};

    void SetUp() override
    {
        MsgqTest::SetUp();
        UseDesktop();
        LinkChildren(wndDesktop.Handle(), {frameA.Handle(), staticB.Handle()});
        LinkChildren(frameA.Handle(), {clientA.Handle()});
        LinkChildren(clientA.Handle(), {frameC.Handle()});
        LinkChildren(staticB.Handle(), {frameD.Handle()});
    }
};

struct BroadcastCase {
    bool fNullHwnd;
    uint16_t fs;
    std::vector<std::string> aszReached;  // in the tree's depth-first order
};

TEST_F(BroadcastTree, SendReachesTheWindowsTheFlagsAskFor)
{
    // Listed in depth-first order, so the names reached come out in that order.
    const std::pair<std::string, FakeWindow *> aNamed[] = {
        {"desktop", &wndDesktop}, {"frameA", &frameA},   {"clientA", &clientA},
        {"frameC", &frameC},      {"staticB", &staticB}, {"frameD", &frameD},
    };
    const BroadcastCase aCases[] = {
        {true, BMSG_SEND, {"frameA"}},
        {true, BMSG_SEND | BMSG_DESCENDANTS, {"frameA", "frameC", "frameD"}},
        {false, BMSG_SEND, {"frameA", "staticB"}},
        {false, BMSG_SEND | BMSG_DESCENDANTS, {"frameA", "clientA", "frameC", "staticB", "frameD"}},
        {false, BMSG_SEND | BMSG_FRAMEONLY | BMSG_DESCENDANTS, {"frameA", "frameC", "frameD"}},
    };
    for (const BroadcastCase &c : aCases) {
        SCOPED_TRACE(testing::Message() << "null hwnd " << c.fNullHwnd << ", flags " << c.fs);
        for (auto &[sz, pwnd] : aNamed)
            pwnd->aqmsgReceived.clear();
        ASSERT_TRUE(WinBroadcastMsg(c.fNullHwnd ? nullptr : wndDesktop.Handle(), WM_USER, 1, 2, c.fs));
        std::vector<std::string> aszReached;
        for (auto &[sz, pwnd] : aNamed) {
            if (pwnd->aqmsgReceived.empty())
                continue;
            aszReached.push_back(sz);
            EXPECT_EQ(pwnd->Messages(), std::vector<uint16_t>{WM_USER}) << sz;
            EXPECT_EQ(pwnd->aqmsgReceived[0].mp1, 1u);
            EXPECT_EQ(pwnd->aqmsgReceived[0].mp2, 2u);
        }
        EXPECT_EQ(aszReached, c.aszReached);
        EXPECT_TRUE(Drain().empty()) << "sent, not posted";
    }
}

TEST_F(BroadcastTree, PostsInDepthFirstOrderAndFailsWhenAPostFails)
{
    ASSERT_TRUE(WinBroadcastMsg(nullptr, WM_USER, 1, 2, BMSG_DESCENDANTS));
    std::vector<HWND> ahwnd;
    for (const QMSG &qmsg : Drain()) {
        EXPECT_EQ(qmsg.msg, WM_USER);
        ahwnd.push_back(qmsg.hwnd);
    }
    EXPECT_EQ(ahwnd, (std::vector<HWND>{frameA.Handle(), frameC.Handle(), frameD.Handle()}));
    EXPECT_TRUE(frameA.aqmsgReceived.empty()) << "posted, not sent";

    // One slot left: frameA's post fits, frameC's (one level down) does not.
    for (int i = 0; i < 30; ++i)
        ASSERT_TRUE(WinPostMsg(wndDesktop.Handle(), WM_NULL, 0, 0));
    EXPECT_FALSE(WinBroadcastMsg(nullptr, WM_USER, 1, 2, BMSG_DESCENDANTS));
    EXPECT_FALSE(WinBroadcastMsg(clientA.Handle(), WM_USER, 1, 2, 0));
    std::vector<QMSG> aqmsg = Drain();
    ASSERT_EQ(aqmsg.size(), 31u);
    EXPECT_EQ(aqmsg.back().hwnd, frameA.Handle());
}

// Real windows that destroy themselves (or the next sibling) when the message comes.
class BroadcastDestroyTest : public MsgqRoutingTest {
protected:
    static inline std::vector<HWND> ahwndReached;
    static inline HWND hwndDestroyToo = nullptr;

    static MRESULT SelfDestroyingProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
    {
        if (msg != WM_USER)
            return WinDefWindowProc(hwnd, msg, mp1, mp2);
        ahwndReached.push_back(hwnd);
        if (hwnd == hwndDestroyToo)
            return 0;
        WinDestroyWindow(hwnd);
        if (WinIsWindow(hwndDestroyToo))
            WinDestroyWindow(hwndDestroyToo);
        return 0;
    }
};

TEST_F(BroadcastDestroyTest, ReceiversThatDestroyWindowsDoNotEndTheWalk)
{
    ASSERT_TRUE(WinRegisterClass("Doomed", SelfDestroyingProc, 0, 0));
    auto create = [&](HWND hwndParent) {
        return WinCreateWindow(hwndParent, "Doomed", nullptr, WS_VISIBLE, 0, 0, 5, 5, nullptr, HWND_BOTTOM, 0, nullptr);
    };
    // Top to bottom: the first destroys itself and the third, so the third is gone
    // before its turn; the second and the fourth destroy themselves, the fourth's
    // child going with it.
    HWND hwndFirst = create(hwndDesktop), hwndSecond = create(hwndDesktop);
    HWND hwndThird = create(hwndDesktop), hwndFourth = create(hwndDesktop);
    HWND hwndGrandchild = create(hwndFourth);
    ASSERT_TRUE(hwndFirst && hwndSecond && hwndThird && hwndFourth && hwndGrandchild);
    hwndDestroyToo = hwndThird;
    ahwndReached.clear();
    EXPECT_TRUE(WinBroadcastMsg(hwndDesktop, WM_USER, 0, 0, BMSG_SEND | BMSG_DESCENDANTS));
    EXPECT_EQ(ahwndReached, (std::vector<HWND>{hwndFirst, hwndSecond, hwndFourth}))
        << "a destroyed window's children are not visited";
    EXPECT_FALSE(WinIsWindow(hwndFourth));
    EXPECT_FALSE(WinIsWindow(hwndThird));
    hwndDestroyToo = nullptr;
}

}  // namespace
