// Minimizing, maximizing and restoring frames: the positions, the restore position in
// the frame's window words, WM_MINMAXFRAME, and the windows that cannot take part.
#include "wm-fixture.h"

namespace {

using Lines = std::vector<std::string>;

class WmMinMaxTest : public WmTest {
protected:
    static constexpr RECTL kNormal{10, 4, 39, 15};  // 30 x 12 at (10, 4)
    HWND hwndFrame = nullptr;

    void SetUp() override
    {
        WmTest::SetUp();
        hwndFrame = Child("F", 10, 4, 30, 12, nullptr, kFrameClass);
        log.clear();
    }

    uint32_t Style(HWND hwnd) const { return WinQueryWindowULong(hwnd, QWL_STYLE) & (WS_MINIMIZED | WS_MAXIMIZED); }

    RECTL RestorePosition(HWND hwnd) const
    {
        return RECTL{static_cast<int16_t>(WinQueryWindowUShort(hwnd, QWS_XRESTORE)),
                     static_cast<int16_t>(WinQueryWindowUShort(hwnd, QWS_YRESTORE)),
                     static_cast<int16_t>(WinQueryWindowUShort(hwnd, QWS_CXRESTORE)),
                     static_cast<int16_t>(WinQueryWindowUShort(hwnd, QWS_CYRESTORE))};
    }

    BOOL SetState(HWND hwnd, uint16_t fl) { return WinSetWindowPos(hwnd, nullptr, 0, 0, 0, 0, fl); }
};

TEST_F(WmMinMaxTest, MinimizedFramesFillAGridAlongTheParentsBottom)
{
    ASSERT_TRUE(SetState(hwndFrame, SWP_MINIMIZE));
    EXPECT_EQ(Style(hwndFrame), WS_MINIMIZED);
    // 8 x 3 cells: the first one ends one row above the bottom row, two columns in.
    EXPECT_EQ(RectOf(hwndFrame), (RECTL{2, 21, 9, 23}));
    EXPECT_EQ(RestorePosition(hwndFrame), (RECTL{10, 4, 30, 12}));
    EXPECT_EQ(Trace({WM_MINMAXFRAME, WM_SIZE}), (Lines{"F WM_MINMAXFRAME", "F WM_SIZE"}));

    HWND hwndSecond = Child("G", 0, 0, 5, 5, nullptr, kFrameClass);
    ASSERT_TRUE(SetState(hwndSecond, SWP_MINIMIZE));
    EXPECT_EQ(RectOf(hwndSecond), (RECTL{11, 21, 18, 23}));

    // Restoring puts the frame back where it was.
    ASSERT_TRUE(SetState(hwndFrame, SWP_RESTORE));
    EXPECT_EQ(Style(hwndFrame), 0u);
    EXPECT_EQ(RectOf(hwndFrame), kNormal);
    // Its cell is free again for the next one.
    HWND hwndThird = Child("H", 0, 0, 5, 5, nullptr, kFrameClass);
    ASSERT_TRUE(SetState(hwndThird, SWP_MINIMIZE));
    EXPECT_EQ(RectOf(hwndThird), (RECTL{2, 21, 9, 23}));
}

TEST_F(WmMinMaxTest, MinimizingAMaximizedFrameKeepsThePositionFromBeforeTheMaximization)
{
    ASSERT_TRUE(SetState(hwndFrame, SWP_MAXIMIZE));
    EXPECT_EQ(Style(hwndFrame), WS_MAXIMIZED);
    EXPECT_EQ(RectOf(hwndFrame), (RECTL{0, 0, 79, 24}));

    ASSERT_TRUE(SetState(hwndFrame, SWP_MINIMIZE));
    EXPECT_EQ(Style(hwndFrame), WS_MINIMIZED);
    EXPECT_EQ(RestorePosition(hwndFrame), (RECTL{10, 4, 30, 12}));

    ASSERT_TRUE(SetState(hwndFrame, SWP_MAXIMIZE));
    EXPECT_EQ(Style(hwndFrame), WS_MAXIMIZED);
    ASSERT_TRUE(SetState(hwndFrame, SWP_RESTORE));
    EXPECT_EQ(RectOf(hwndFrame), kNormal);
}

TEST_F(WmMinMaxTest, FrameMayTakeOverInWmMinMaxFrame)
{
    SWP swpSeen;
    handlers[hwndFrame] = [&](HWND, uint16_t msg, MPARAM mp1, MPARAM) -> std::optional<MRESULT> {
        if (msg != WM_MINMAXFRAME)
            return std::nullopt;
        swpSeen = *PVOIDFROMMP<SWP>(mp1);
        return 1;
    };
    EXPECT_TRUE(SetState(hwndFrame, SWP_MAXIMIZE));
    EXPECT_EQ(swpSeen.fl, SWP_SIZE | SWP_MOVE | SWP_MAXIMIZE);
    EXPECT_EQ(swpSeen.cx, 80);
    EXPECT_EQ(swpSeen.cy, 25);
    EXPECT_EQ(swpSeen.hwnd, hwndFrame);
    EXPECT_EQ(Style(hwndFrame), 0u);
    EXPECT_EQ(RectOf(hwndFrame), kNormal);
}

TEST_F(WmMinMaxTest, WindowsThatCannotTakePart)
{
    // A window that is no frame: nothing at all happens.
    HWND hwndPlain = Child("plain", 1, 1, 5, 5);
    log.clear();
    EXPECT_TRUE(SetState(hwndPlain, SWP_MINIMIZE));
    EXPECT_EQ(Style(hwndPlain), 0u);
    EXPECT_TRUE(log.empty());

    // No free cell in a parent too small for the grid: the frame keeps its state.
    HWND hwndSmall = Child("small", 0, 0, 10, 3);
    HWND hwndInner = Child("inner", 0, 0, 4, 2, hwndSmall, kFrameClass);
    EXPECT_FALSE(SetState(hwndInner, SWP_MINIMIZE));
    EXPECT_EQ(Style(hwndInner), 0u);
    EXPECT_EQ(RectOf(hwndInner), (RECTL{0, 0, 3, 1}));
}

TEST_F(WmMinMaxTest, MaximizedPlaceComesFromTheFrameWhenItTellsOne)
{
    WinSetMaximizedRectProvider([](HWND, RECTL *prcl) -> BOOL {
        *prcl = RECTL{-1, 0, 80, 25};  // borders outside the parent
        return TRUE;
    });
    const BOOL fOk = SetState(hwndFrame, SWP_MAXIMIZE);
    WinSetMaximizedRectProvider(nullptr);
    ASSERT_TRUE(fOk);
    EXPECT_EQ(RectOf(hwndFrame), (RECTL{-1, 0, 80, 25}));
}

TEST_F(WmMinMaxTest, CreationMayAskForTheMinimizedState)
{
    HWND hwnd = Create(hwndDesktop, kFrameClass, "M", WS_VISIBLE | WS_MINIMIZED, 3, 3, 20, 10);
    ASSERT_TRUE(hwnd);
    EXPECT_EQ(Style(hwnd), WS_MINIMIZED);
    EXPECT_EQ(RestorePosition(hwnd), (RECTL{3, 3, 20, 10}));
    EXPECT_EQ(WndWidth(hwnd), 8);
}

}  // namespace
