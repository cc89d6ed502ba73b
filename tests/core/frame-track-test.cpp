// Moving and sizing frames through tracking: the system menu's Move and Size with the
// arrow keys, dragging by the title bar and by a border with the mouse, Escape leaving
// the frame alone, and a frame without a sizing border that can only be moved.
#include "kw-text/core/frames/frame-internal.h"
#include "tests/core/track-fixture.h"

namespace {

class FrameTrack : public ToolkitTest {
protected:
    void ProvideClasses() override { WinProvideFrameClasses(); }
    void TearDown() override { ToolkitTest::TearDown(); }

    HWND Frame(uint32_t flCreate, int16_t x, int16_t y, int16_t cx, int16_t cy)
    {
        FRAMECDATA fcd{kFrameCDataSize, flCreate, 0, nullptr};
        HWND hwnd = WinCreateWindow(hwndDesktop, "#FWIN", "Doc", WS_VISIBLE, x, y, cx, cy, nullptr, HWND_TOP, 0, &fcd);
        Idle();
        return hwnd;
    }

    // Runs a command whose tracking loop plays the script.
    MRESULT Run(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2, std::initializer_list<UserStep> steps)
    {
        input.script.insert(input.script.end(), steps);
        const MRESULT mr = WinSendMsg(hwnd, msg, mp1, mp2);
        EXPECT_TRUE(input.script.empty());
        Idle();
        return mr;
    }

    static RECTL RectOf(HWND hwnd)
    {
        SWP swp;
        WinQueryWindowPos(hwnd, &swp);
        return RECTL{swp.x, swp.y, static_cast<int16_t>(swp.x + swp.cx - 1), static_cast<int16_t>(swp.y + swp.cy - 1)};
    }
};

constexpr uint32_t kSizable = FCF_SIZEBORDER | FCF_TITLEBAR;

TEST_F(FrameTrack, MoveAndSizeWithTheKeys)
{
    HWND hwndFrame = Frame(kSizable, 5, 2, 12, 5);
    ASSERT_TRUE(hwndFrame);
    EXPECT_TRUE(Run(hwndFrame, WM_SYSCOMMAND, MPFROMSHORT(SC_MOVE), 0,
                    {Key(VK_RIGHT), Key(VK_RIGHT), Key(VK_DOWN), Key(VK_NEWLINE)}));
    EXPECT_EQ(RectOf(hwndFrame), (RECTL{7, 3, 18, 7}));
    // The first arrow picks the side, the next ones move it.
    EXPECT_TRUE(Run(hwndFrame, WM_SYSCOMMAND, MPFROMSHORT(SC_SIZE), 0,
                    {Key(VK_RIGHT), Key(VK_RIGHT), Key(VK_RIGHT), Key(VK_NEWLINE)}));
    EXPECT_EQ(RectOf(hwndFrame), (RECTL{7, 3, 20, 7}));
    // Escape leaves it where it was.
    EXPECT_FALSE(Run(hwndFrame, WM_SYSCOMMAND, MPFROMSHORT(SC_MOVE), 0, {Key(VK_LEFT), Key(VK_ESC)}));
    EXPECT_EQ(RectOf(hwndFrame), (RECTL{7, 3, 20, 7}));
    // Sizing never goes below the frame's minimum (border and title: 2 x 2).
    EXPECT_TRUE(
        Run(hwndFrame, WM_SYSCOMMAND, MPFROMSHORT(SC_SIZE), 0,
            {Key(VK_DOWN), Key(VK_UP), Key(VK_UP), Key(VK_UP), Key(VK_UP), Key(VK_UP), Key(VK_UP), Key(VK_NEWLINE)}));
    EXPECT_EQ(RectOf(hwndFrame), (RECTL{7, 3, 20, 4}));
}

TEST_F(FrameTrack, DragByTheTitleBarAndByTheBorder)
{
    HWND hwndFrame = Frame(kSizable, 5, 2, 12, 5);
    ASSERT_TRUE(hwndFrame);
    HWND hwndTitle = WinWindowFromID(hwndFrame, FID_TITLEBAR);
    ASSERT_TRUE(hwndTitle);
    // Button 1 on the title bar: the frame is activated and follows the pointer from
    // where it was pressed, also when the terminal sent the press and the first move
    // in one write.
    POINTL ptl{1, 0};
    WinMapWindowPoints(hwndTitle, nullptr, &ptl, 1);
    const auto x = ptl.x;
    const auto y = ptl.y;
    Play({Burst(2), Button(WM_BUTTON1DOWN, x, y), MoveTo(x + 4, y + 3), Button(WM_BUTTON1UP, x + 4, y + 3)});
    EXPECT_EQ(RectOf(hwndFrame), (RECTL{9, 5, 20, 9}));
    EXPECT_EQ(WinQueryActiveWindow(), hwndFrame);
    // Button 1 on the right border sizes that side only.
    Play({Button(WM_BUTTON1DOWN, 20, 7), MoveTo(25, 8), Button(WM_BUTTON1UP, 25, 8)});
    EXPECT_EQ(RectOf(hwndFrame), (RECTL{9, 5, 25, 9}));
}

TEST_F(FrameTrack, TheBorderShowsTheSizingPointerOfItsSidesAndCorners)
{
    HWND hwndSizable = Frame(kSizable, 5, 2, 12, 5);
    HWND hwndFixed = Frame(FCF_BORDER | FCF_TITLEBAR, 30, 2, 12, 5);
    ASSERT_TRUE(hwndSizable && hwndFixed);
    struct Case {
        HWND hwnd;
        uint16_t usHit;
        uint16_t usShape;
    };
    const Case aCases[] = {
        {hwndSizable, 1, 0x1D},         {hwndSizable, 4, 0x1D},  // left, right
        {hwndSizable, 2, 0x12},         {hwndSizable, 8, 0x12},  // top, bottom
        {hwndSizable, 9, 0x04},         {hwndSizable, 6, 0x04},  // corners
        {hwndSizable, 0, SPTR_DEFAULT},                          // inside
        {hwndFixed, 4, SPTR_DEFAULT},                            // no sizing border
    };
    for (const Case &c : aCases) {
        WinSetPointer(0x2A);
        WinSendMsg(c.hwnd, WM_MOUSEMOVE, MPFROM2SHORT(0, 0), MPFROMSHORT(c.usHit));
        EXPECT_EQ(WinQueryPointer(), c.usShape) << "hit code " << c.usHit;
    }
    WinSetPointer(SPTR_DEFAULT);
}

TEST_F(FrameTrack, WithoutSizingBorderOnlyMoving)
{
    HWND hwndFrame = Frame(FCF_BORDER | FCF_TITLEBAR, 5, 2, 12, 5);
    ASSERT_TRUE(hwndFrame);
    EXPECT_FALSE(Run(hwndFrame, WM_SYSCOMMAND, MPFROMSHORT(SC_SIZE), 0, {}));
    EXPECT_EQ(RectOf(hwndFrame), (RECTL{5, 2, 16, 6}));
    EXPECT_TRUE(Run(hwndFrame, WM_SYSCOMMAND, MPFROMSHORT(SC_MOVE), 0, {Key(VK_LEFT), Key(VK_NEWLINE)}));
    EXPECT_EQ(RectOf(hwndFrame), (RECTL{4, 2, 15, 6}));
    // A frame pushed toward the right edge keeps its keep-visible column on the screen.
    for (int i = 0; i < 40; ++i)
        input.script.push_back(Key(VK_RIGHT));
    EXPECT_TRUE(Run(hwndFrame, WM_SYSCOMMAND, MPFROMSHORT(SC_MOVE), 0, {Key(VK_NEWLINE)}));
    EXPECT_EQ(RectOf(hwndFrame).xLeft, 39);
}

}  // namespace
