// The position pipeline: flags that would change nothing are dropped before the window
// hears of them, WM_ADJUSTWINDOWPOS may change the request or withdraw parts of it,
// and what remains is applied in order.
#include "wm-fixture.h"

namespace {

using Lines = std::vector<std::string>;

// Sends position requests to one desktop child and checks what the window hears and where it ends
// up. The handler from SetUp catches WM_ADJUSTWINDOWPOS for hwnd: it records the request, lets
// pfnAdjust alter it and answers mrAdjust, while other messages go on to the class. Tests steer it
// through those two members and read the outcome from aswpAdjust, the message log and the window's
// rectangle. Both records keep growing, so a test clears them before a call it wants to look at
// alone.
class WmPosTest : public WmTest {
protected:
    HWND hwnd = nullptr;
    std::vector<SWP> aswpAdjust;  // every SWP shown in WM_ADJUSTWINDOWPOS
    MRESULT mrAdjust = 0;
    // A plain function pointer, so only lambdas without captures fit; it stays set for later calls
    // in the same test.
    void (*pfnAdjust)(SWP *pswp) = nullptr;

    void SetUp() override
    {
        WmTest::SetUp();
        hwnd = Create(hwndDesktop, kMoveClass, "W", WS_VISIBLE, 5, 5, 10, 3);
        // Installed once the window exists, so messages sent during creation do not reach it.
        handlers[hwnd] = [this](HWND, uint16_t msg, MPARAM mp1, MPARAM) -> std::optional<MRESULT> {
            if (msg != WM_ADJUSTWINDOWPOS)
                return std::nullopt;
            auto *pswp = PVOIDFROMMP<SWP>(mp1);
            // Copied before pfnAdjust runs, so the record shows the request as the window received
            // it.
            aswpAdjust.push_back(*pswp);
            if (pfnAdjust)
                pfnAdjust(pswp);
            return mrAdjust;
        };
        log.clear();
    }

    // Takes every WM_MOUSEMOVE that the queue would report now.
    int PendingMouseMoves()
    {
        int c = 0;
        QMSG qmsg;
        // The limit of 10 ends the loop even if the queue kept reporting moves.
        while (c < 10 && WinPeekMsg(&qmsg, nullptr, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE))
            ++c;
        return c;
    }
};

TEST_F(WmPosTest, FlagsThatChangeNothingAreDroppedBeforeTheWindowHearsOfThem)
{
    struct PruneCase {
        const char *pszWhat;
        uint16_t fl;
        int16_t x, y, cx, cy;
        uint16_t flAdjust;  // 0: no WM_ADJUSTWINDOWPOS at all
    };
    // Every case is measured against a visible window at (5, 5) of size 10 x 3; a value equal to
    // that state makes its flag redundant.
    constexpr PruneCase kCases[] = {
        {"same place and size", SWP_MOVE | SWP_SIZE, 5, 5, 10, 3, 0},
        {"show a visible window", SWP_SHOW, 0, 0, 0, 0, 0},
        {"deactivate an inactive window", SWP_DEACTIVATE, 0, 0, 0, 0, 0},
        {"min, max, restore a window that is no frame", SWP_MINIMIZE | SWP_MAXIMIZE | SWP_RESTORE, 0, 0, 0, 0, 0},
        {"modifiers alone", SWP_NOREDRAW | SWP_NOPOINTERCHECK | SWP_FOCUSACTIVATE, 9, 9, 1, 1, 0},
        {"only the real move of two", SWP_MOVE | SWP_SIZE | SWP_NOREDRAW, 6, 5, 10, 3, SWP_MOVE | SWP_NOREDRAW},
        {"only the real size of two", SWP_MOVE | SWP_SIZE, 5, 5, 10, 4, SWP_SIZE},
        {"hide a visible window", SWP_HIDE | SWP_SHOW, 0, 0, 0, 0, SWP_HIDE},
    };
    for (const PruneCase &c : kCases) {
        SCOPED_TRACE(c.pszWhat);
        // Puts the starting state back so that the cases do not depend on each other. SWP_NOADJUST
        // keeps the handler out of it.
        WinSetWindowPos(hwnd, nullptr, 5, 5, 10, 3, SWP_MOVE | SWP_SIZE | SWP_SHOW | SWP_NOADJUST);
        aswpAdjust.clear();
        log.clear();
        // A request with nothing left to do still counts as success.
        EXPECT_TRUE(WinSetWindowPos(hwnd, nullptr, c.x, c.y, c.cx, c.cy, c.fl));
        if (c.flAdjust == 0) {
            EXPECT_TRUE(aswpAdjust.empty());
            EXPECT_EQ(Trace({WM_MOVE, WM_SIZE, WM_SHOW, WM_MINMAXFRAME}), Lines{});
        } else {
            // Stops here on a wrong count, since the next lines read element 0.
            ASSERT_EQ(aswpAdjust.size(), 1u);
            EXPECT_EQ(aswpAdjust[0].fl, c.flAdjust);
            EXPECT_EQ(aswpAdjust[0].hwnd, hwnd);
        }
    }
}

TEST_F(WmPosTest, OperationsAreAppliedInTheirFixedOrder)
{
    // The order of the flags in the request has no influence; the trace gives the order of the
    // work. The edges are inclusive: 1 + 3 - 1 = 3 and 2 + 4 - 1 = 5.
    ASSERT_TRUE(WinSetWindowPos(hwnd, nullptr, 1, 2, 3, 4, SWP_HIDE | SWP_SIZE | SWP_MOVE));
    EXPECT_EQ(Trace({WM_ADJUSTWINDOWPOS, WM_MOVE, WM_SIZE, WM_PAINT, WM_SHOW}),
              (Lines{"W WM_ADJUSTWINDOWPOS", "W WM_MOVE", "W WM_SIZE", "W WM_PAINT", "W WM_SHOW"}));
    EXPECT_EQ(RectOf(hwnd), (RECTL{1, 2, 3, 5}));

    // A move alone keeps the buffer; a class without CS_MOVENOTIFY hears nothing of it.
    HWND hwndQuiet = Child("quiet", 0, 0, 4, 4);
    void *pvBuffer = WinQueryWindowPtr(hwndQuiet, QWP_PS);
    log.clear();
    // The zero width and height are ignored without SWP_SIZE, so the window stays 4 x 4 and ends
    // at (10, 11).
    ASSERT_TRUE(WinSetWindowPos(hwndQuiet, nullptr, 7, 8, 0, 0, SWP_MOVE));
    EXPECT_EQ(Trace({WM_ADJUSTWINDOWPOS, WM_MOVE, WM_SIZE, WM_PAINT}), (Lines{"quiet WM_ADJUSTWINDOWPOS"}));
    EXPECT_EQ(RectOf(hwndQuiet), (RECTL{7, 8, 10, 11}));
    EXPECT_EQ(WinQueryWindowPtr(hwndQuiet, QWP_PS), pvBuffer);
}

TEST_F(WmPosTest, AdjustmentMayChangeTheRequest)
{
    // Changed with a zero answer: applied as changed.
    pfnAdjust = [](SWP *pswp) { pswp->cx = 20; };
    // The requested width 12 is replaced by 20, so the right edge is 5 + 20 - 1 = 24.
    ASSERT_TRUE(WinSetWindowPos(hwnd, nullptr, 0, 0, 12, 3, SWP_SIZE));
    EXPECT_EQ(RectOf(hwnd), (RECTL{5, 5, 24, 7}));

    // A non-zero answer prunes again: the size it put back is no change any more.
    pfnAdjust = [](SWP *pswp) { pswp->cx = 20; };
    mrAdjust = 1;
    log.clear();
    // The handler turns the width 30 back into 20, which the window already has. The size is
    // dropped and only the move from x = 5 to 6 remains.
    ASSERT_TRUE(WinSetWindowPos(hwnd, nullptr, 6, 5, 30, 3, SWP_SIZE | SWP_MOVE));
    EXPECT_EQ(Trace({WM_MOVE, WM_SIZE}), (Lines{"W WM_MOVE"}));

    // SWP_NOADJUST: the window is not asked.
    aswpAdjust.clear();
    ASSERT_TRUE(WinSetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_MOVE | SWP_NOADJUST));
    EXPECT_TRUE(aswpAdjust.empty());
    EXPECT_EQ(RectOf(hwnd), (RECTL{0, 0, 19, 2}));
}

// Each negative answer takes out one operation and leaves the rest: -1 the minimizing, -2 the
// maximizing, -4 the activation and -5 the deactivation.
TEST_F(WmPosTest, NegativeAnswersWithdrawOneOperation)
{
    HWND hwndFrame = Child("F", 0, 0, 20, 10, nullptr, kFrameClass);
    MRESULT mrAnswer = 0;
    // Captures mrAnswer by reference, so assigning the variable changes the next answer. TearDown
    // clears the handlers before it destroys the windows, so the local is not used after the test.
    handlers[hwndFrame] = [&](HWND, uint16_t msg, MPARAM, MPARAM) -> std::optional<MRESULT> {
        return msg == WM_ADJUSTWINDOWPOS ? std::optional<MRESULT>(mrAnswer) : std::nullopt;
    };

    // -4: the frame moves but is not activated.
    mrAnswer = -4;
    ASSERT_TRUE(WinSetWindowPos(hwndFrame, nullptr, 2, 2, 0, 0, SWP_MOVE | SWP_ACTIVATE));
    EXPECT_EQ(RectOf(hwndFrame).xLeft, 2);
    EXPECT_EQ(WinQueryActiveWindow(), nullptr);

    // -1: moved, not minimized.
    mrAnswer = -1;
    ASSERT_TRUE(WinSetWindowPos(hwndFrame, nullptr, 3, 3, 0, 0, SWP_MOVE | SWP_MINIMIZE));
    EXPECT_EQ(RectOf(hwndFrame).xLeft, 3);
    EXPECT_FALSE(WinQueryWindowULong(hwndFrame, QWL_STYLE) & WS_MINIMIZED);

    // -2 alone: nothing is left, which is success without effect.
    mrAnswer = -2;
    EXPECT_TRUE(WinSetWindowPos(hwndFrame, nullptr, 0, 0, 0, 0, SWP_MAXIMIZE));
    EXPECT_FALSE(WinQueryWindowULong(hwndFrame, QWL_STYLE) & WS_MAXIMIZED);

    // The same requests without a withdrawal go through.
    mrAnswer = 0;
    // Makes the frame active, which the -5 case below needs: only an active frame can show that
    // its deactivation was withdrawn.
    ASSERT_TRUE(WinSetWindowPos(hwndFrame, nullptr, 0, 0, 0, 0, SWP_ACTIVATE));
    EXPECT_EQ(WinQueryActiveWindow(), hwndFrame);
    mrAnswer = -5;
    ASSERT_TRUE(WinSetWindowPos(hwndFrame, nullptr, 0, 0, 0, 0, SWP_DEACTIVATE));
    EXPECT_EQ(WinQueryActiveWindow(), hwndFrame);
}

TEST_F(WmPosTest, ChangesThatDoNotFitTheCoordinatesFailAndChangeNothing)
{
    void *pvBuffer = WinQueryWindowPtr(hwnd, QWP_PS);
    // The origin fits into 16 bits but the right edge would not: 32760 + 10 - 1 = 32769, above
    // 32767.
    EXPECT_FALSE(WinSetWindowPos(hwnd, nullptr, 32760, 0, 0, 0, SWP_MOVE));
    // Here the size pushes the edge out: 5 + 32767 - 1 = 32771.
    EXPECT_FALSE(WinSetWindowPos(hwnd, nullptr, 0, 0, 32767, 3, SWP_SIZE));
    EXPECT_EQ(RectOf(hwnd), (RECTL{5, 5, 14, 7}));
    EXPECT_EQ(WinQueryWindowPtr(hwnd, QWP_PS), pvBuffer);
    EXPECT_EQ(Trace({WM_MOVE, WM_SIZE}), Lines{});
}

TEST_F(WmPosTest, MultipleRecordsApplyEachAndReportAnyFailure)
{
    HWND hwndOther = Child("other", 0, 0, 2, 2);
    HWND hwndElsewhere = Child("elsewhere", 0, 0, 2, 2, hwndOther);
    SWP aswp[3];
    // The height stands before the width in SWP's initializer, so the 2, 3 in the third record
    // mean 3 wide and 2 high.
    aswp[0] = SWP{SWP_MOVE, 0, 0, 1, 1, nullptr, hwnd};
    aswp[1] = SWP{SWP_ZORDER | SWP_MOVE, 0, 0, 9, 9, hwndElsewhere, hwndOther};  // not a sibling
    aswp[2] = SWP{SWP_SIZE, 2, 3, 0, 0, nullptr, hwndOther};
    // The bad z-order cancels the second record's move as well, yet the third record is still
    // applied and the call reports the failure.
    EXPECT_FALSE(WinSetMultWindowPos(aswp, 3));
    EXPECT_EQ(RectOf(hwnd), (RECTL{1, 1, 10, 3}));
    EXPECT_EQ(RectOf(hwndOther), (RECTL{0, 0, 2, 1}));

    // Without SWP_ZORDER the unsuitable hwndInsertBehind no longer matters, and the move to (9, 9)
    // goes through.
    aswp[1].fl = SWP_MOVE;
    EXPECT_TRUE(WinSetMultWindowPos(aswp, 3));
    EXPECT_EQ(RectOf(hwndOther), (RECTL{9, 9, 11, 10}));
}

TEST_F(WmPosTest, MovingUnderThePointerMakesTheQueueReportIt)
{
    dev.ptlPointer = POINTL{10, 10};
    // Takes the moves caused by placing the pointer, so that those counted later come from the
    // window.
    PendingMouseMoves();
    ASSERT_EQ(PendingMouseMoves(), 0);

    // The window now covers columns 8 to 17 and rows 8 to 10, which brings it under the pointer at
    // (10, 10).
    ASSERT_TRUE(WinSetWindowPos(hwnd, nullptr, 8, 8, 0, 0, SWP_MOVE));
    EXPECT_EQ(PendingMouseMoves(), 1);
    // The window still covers the pointer after this move, so the flag alone keeps the queue
    // silent.
    ASSERT_TRUE(WinSetWindowPos(hwnd, nullptr, 9, 9, 0, 0, SWP_MOVE | SWP_NOPOINTERCHECK));
    EXPECT_EQ(PendingMouseMoves(), 0);
    // A pointer off the desktop is under no window.
    dev.ptlPointer = POINTL{90, 30};
    PendingMouseMoves();
    ASSERT_TRUE(WinSetWindowPos(hwnd, nullptr, 1, 1, 0, 0, SWP_MOVE));
    EXPECT_EQ(PendingMouseMoves(), 0);
}

TEST_F(WmPosTest, QueryWindowPosReportsPlaceSizeAndState)
{
    // Created later and therefore directly above hwnd, which makes it the expected
    // hwndInsertBehind.
    HWND hwndTop = Child("top", 0, 0, 1, 1);
    SWP swp;
    ASSERT_TRUE(WinQueryWindowPos(hwnd, &swp));
    EXPECT_EQ(swp.x, 5);
    EXPECT_EQ(swp.y, 5);
    EXPECT_EQ(swp.cx, 10);
    EXPECT_EQ(swp.cy, 3);
    EXPECT_EQ(swp.hwnd, hwnd);
    EXPECT_EQ(swp.hwndInsertBehind, hwndTop);
    // A visible window that is neither minimized nor maximized reports no flags; SWP_SHOW is not
    // among the answers.
    EXPECT_EQ(swp.fl, 0);
}

}  // namespace
