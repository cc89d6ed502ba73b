// The scroll bar's input: presses on the arrows and the track with auto-repeat on a test
// clock, releases inside and outside, dragging the thumb (also off the bar), the keys,
// the focus, and presses while another window holds the capture.
#include "controls/scrollbar-fixture.h"

namespace {

MPARAM KeyMp1(uint16_t fsExtra = 0) { return CharMsgMp1(static_cast<uint16_t>(KC_VIRTUALKEY | fsExtra), 1, 0); }
MPARAM KeyMp2(uint16_t vk) { return CharMsgMp2(0, vk); }

ScrollNote H(uint16_t usCmd, int32_t lPos) { return ScrollNote{WM_HSCROLL, kBarId, usCmd, lPos}; }
ScrollNote V(uint16_t usCmd, int32_t lPos) { return ScrollNote{WM_VSCROLL, kBarId, usCmd, lPos}; }

// A horizontal bar of 12 cells at column 2, row 1 of the screen: the arrows at window
// columns 0 and 11, the track at 1 to 10.
class ScrollBarInputTest : public ScrollBarTest {
protected:
    HWND hwndBar = nullptr;

    void SetUp() override
    {
        ScrollBarTest::SetUp();
        hwndBar = Bar(SBS_HORZ, 2, 1, 12, 1);
        ASSERT_TRUE(hwndBar);
    }

    // A press at a screen cell as the mouse delivers it: routed to the window there.
    void Press(int16_t x, int16_t y) { Play({Button(WM_BUTTON1DOWN, x, y)}); }

    // The same press handed straight to the bar, for its answer.
    MRESULT SendPress(int16_t x, int16_t y)
    {
        input.SetPointer(POINTL{x, y});
        return WinSendMsg(hwndBar, WM_BUTTON1DOWN, Point(static_cast<int16_t>(x - 2), static_cast<int16_t>(y - 1)), 0);
    }
};

TEST_F(ScrollBarInputTest, HoldingAnArrowRepeatsAfterTheFirstDelayAtTheRepeatPeriod)
{
    Press(13, 1);
    EXPECT_EQ(notes, (std::vector<ScrollNote>{H(SB_LINEDOWN, 0)}));
    EXPECT_EQ(WinSystemState().hwndCapture, hwndBar);

    auto count = [this] { return notes.size(); };
    Play({Wait(549)});
    EXPECT_EQ(count(), 1u) << "nothing before the first delay (system value 10)";
    Play({Wait(1)});
    EXPECT_EQ(count(), 2u);
    Play({Wait(54)});
    EXPECT_EQ(count(), 2u) << "then the period (system value 11)";
    Play({Wait(1)});
    EXPECT_EQ(count(), 3u);
    Play({Wait(55)});
    EXPECT_EQ(count(), 4u);
    // Nothing repeats while the pointer is off the arrow; it goes on when it comes back.
    Play({MoveTo(8, 1), Wait(55), Wait(55)});
    EXPECT_EQ(count(), 4u);
    Play({MoveTo(13, 1), Wait(55)});
    EXPECT_EQ(count(), 5u);
    EXPECT_EQ(Commands(), (std::vector<uint16_t>(5, SB_LINEDOWN)));

    // The release ends it: SB_ENDSCROLL, the capture goes, the timer stops.
    Play({Button(WM_BUTTON1UP, 13, 1)});
    EXPECT_EQ(notes.back(), H(SB_ENDSCROLL, TRUE));
    EXPECT_EQ(WinSystemState().hwndCapture, nullptr);
    Play({Wait(1000), Wait(1000)});
    EXPECT_EQ(count(), 6u);
}

TEST_F(ScrollBarInputTest, ReleasingOutsideTheBarSaysSo)
{
    struct Case {
        POINTL ptlPress, ptlRelease;
        uint16_t usCmd;
        BOOL fInside;
    };
    const Case kCases[] = {
        {{2, 1}, {2, 1}, SB_LINEUP, TRUE},
        {{2, 1}, {2, 2}, SB_LINEUP, FALSE},
        {{8, 1}, {20, 1}, SB_PAGEDOWN, FALSE},
        {{13, 1}, {1, 1}, SB_LINEDOWN, FALSE},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(testing::Message() << "press " << c.ptlPress.x << "," << c.ptlPress.y);
        notes.clear();
        Press(c.ptlPress.x, c.ptlPress.y);
        Play({Button(WM_BUTTON1UP, c.ptlRelease.x, c.ptlRelease.y)});
        EXPECT_EQ(notes, (std::vector<ScrollNote>{H(c.usCmd, 0), H(SB_ENDSCROLL, c.fInside)}));
    }
}

TEST_F(ScrollBarInputTest, PageRepeatsStopOnceTheThumbIsUnderThePointer)
{
    hwndFollowed = hwndBar;
    WinSendMsg(hwndBar, SBM_SETSCROLLBAR, 0, MPFROM2SHORT(0, 90));  // 10 positions a cell
    Press(9, 1);                                                    // track cell 6
    Play({Wait(550)});
    for (int i = 0; i < 10; ++i)
        Play({Wait(55)});
    EXPECT_EQ(Commands(), (std::vector<uint16_t>(6, SB_PAGEDOWN)));
    EXPECT_EQ(WinSendMsg(hwndBar, SBM_QUERYPOS32, 0, 0), 60);
    EXPECT_EQ(BarRow(2, 1, 12), "<::::::#:::>");
    Play({Button(WM_BUTTON1UP, 9, 1)});
    EXPECT_EQ(notes.back(), H(SB_ENDSCROLL, TRUE));
}

TEST_F(ScrollBarInputTest, DraggingTheThumbFollowsThePointerAlongTheTrackOnly)
{
    WinSendMsg(hwndBar, SBM_SETSCROLLBAR, 0, MPFROM2SHORT(0, 90));
    WinSendMsg(hwndBar, SBM_SETTHUMBSIZE, MPFROM2SHORT(3, 10), 0);  // a thumb of 3 cells
    Idle();
    ASSERT_EQ(BarRow(2, 1, 12), "<###:::::::>");

    // Grabbed by its middle cell, which stays under the pointer.
    Press(4, 1);
    EXPECT_EQ(notes, (std::vector<ScrollNote>{H(SB_SLIDERTRACK, 0)}));
    Play({MoveTo(7, 1)});
    EXPECT_EQ(BarRow(2, 1, 12), "<:::###::::>");
    EXPECT_EQ(notes.back(), H(SB_SLIDERTRACK, 38));
    // Off the bar: only the column counts; the same column reports nothing new.
    Play({MoveTo(7, 8)});
    EXPECT_EQ(notes.size(), 2u);
    Play({MoveTo(30, 8), MoveTo(31, 9)});
    EXPECT_EQ(BarRow(2, 1, 12), "<:::::::###>");
    Play({MoveTo(0, 1)});
    Play({MoveTo(6, 1)});
    EXPECT_EQ(WinSendMsg(hwndBar, SBM_QUERYPOS32, 0, 0), 0) << "the owner moves the position, not the bar";

    Play({Button(WM_BUTTON1UP, 6, 1)});
    EXPECT_EQ(notes, (std::vector<ScrollNote>{H(SB_SLIDERTRACK, 0), H(SB_SLIDERTRACK, 38), H(SB_SLIDERTRACK, 90),
                                              H(SB_SLIDERTRACK, 0), H(SB_SLIDERTRACK, 25), H(SB_SLIDERPOSITION, 25)}));
    EXPECT_EQ(WinSystemState().hwndCapture, nullptr);
    // The owner did not move the position: the thumb goes back to it.
    EXPECT_EQ(BarRow(2, 1, 12), "<###:::::::>");
}

TEST_F(ScrollBarInputTest, AnOwnerThatFollowsTheDragGetsTheFinalPosition)
{
    hwndFollowed = hwndBar;
    WinSendMsg(hwndBar, SBM_SETSCROLLBAR, 0, MPFROM2SHORT(0, 90));
    Press(3, 1);
    Play({MoveTo(12, 1), Button(WM_BUTTON1UP, 12, 1)});
    EXPECT_EQ(notes.back(), H(SB_SLIDERPOSITION, 90));
    EXPECT_EQ(WinSendMsg(hwndBar, SBM_QUERYPOS32, 0, 0), 90);
    EXPECT_EQ(BarRow(2, 1, 12), "<:::::::::#>");
}

TEST_F(ScrollBarInputTest, PressesThatDoNothing)
{
    // Another window holds the capture.
    ASSERT_TRUE(WinSetCapture(hwndOwner));
    EXPECT_EQ(SendPress(2, 1), 0);
    WinSetCapture(nullptr);
    // A point outside the bar, and a release without a press.
    EXPECT_EQ(SendPress(30, 5), 0);
    EXPECT_EQ(WinSendMsg(hwndBar, WM_BUTTON1UP, Point(0, 0), 0), 0);
    // A disabled bar lets the click through to the window under it.
    WinEnableWindow(hwndBar, FALSE);
    Press(2, 1);
    Play({Button(WM_BUTTON1UP, 2, 1)});
    EXPECT_TRUE(notes.empty());
    EXPECT_EQ(WinSystemState().hwndCapture, nullptr);
}

TEST_F(ScrollBarInputTest, ABarDestroyedWhileAnArrowIsHeldLeavesNoRepeatBehind)
{
    Press(13, 1);
    WinDestroyWindow(hwndBar);
    EXPECT_EQ(WinSystemState().hwndCapture, nullptr);
    Play({Wait(1000), Wait(1000)});
    EXPECT_EQ(notes.size(), 1u);
}

TEST_F(ScrollBarInputTest, MouseMovesAskTheOwnerForThePointerUnlessAnotherWindowHasTheCapture)
{
    WinSendMsg(hwndBar, WM_MOUSEMOVE, Point(3, 0), 0);
    EXPECT_EQ(pointerQueries, (std::vector<uint16_t>{kBarId}));
    ASSERT_TRUE(WinSetCapture(hwndOwner));
    EXPECT_EQ(WinSendMsg(hwndBar, WM_MOUSEMOVE, Point(3, 0), 0), 0);
    EXPECT_EQ(pointerQueries.size(), 1u);
    WinSetCapture(nullptr);
}

TEST_F(ScrollBarTest, Keys)
{
    HWND hwnd = Bar(SBS_VERT, 30, 2, 1, 6);
    WinSendMsg(hwnd, SBM_SETRANGE32, 5, 0x12345);
    struct Case {
        uint16_t vk;
        ScrollNote note;
    };
    const Case kCases[] = {
        {VK_UP, V(SB_LINEUP, 0)},           {VK_LEFT, V(SB_LINEUP, 0)},
        {VK_DOWN, V(SB_LINEDOWN, 0)},       {VK_RIGHT, V(SB_LINEDOWN, 0)},
        {VK_PAGEUP, V(SB_PAGEUP, 0)},       {VK_PAGEDOWN, V(SB_PAGEDOWN, 0)},
        {VK_HOME, V(SB_SLIDERPOSITION, 5)}, {VK_END, V(SB_SLIDERPOSITION, 0x12345)},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.vk);
        notes.clear();
        EXPECT_EQ(WinSendMsg(hwnd, WM_CHAR, KeyMp1(), KeyMp2(c.vk)), TRUE);
        EXPECT_EQ(notes, (std::vector<ScrollNote>{c.note}));
    }

    // A key held while the owner was busy comes once with its repeat count: a line or
    // page key scrolls that often, Home and End go to their end once.
    notes.clear();
    WinSendMsg(hwnd, WM_CHAR, CharMsgMp1(KC_VIRTUALKEY, 3, 0), KeyMp2(VK_PAGEDOWN));
    WinSendMsg(hwnd, WM_CHAR, CharMsgMp1(KC_VIRTUALKEY, 4, 0), KeyMp2(VK_END));
    EXPECT_EQ(notes, (std::vector<ScrollNote>{V(SB_PAGEDOWN, 0), V(SB_PAGEDOWN, 0), V(SB_PAGEDOWN, 0),
                                              V(SB_SLIDERPOSITION, 0x12345)}));

    // Released keys, Ctrl and Alt combinations and other keys go on to the owner.
    notes.clear();
    WinSendMsg(hwnd, WM_CHAR, KeyMp1(KC_KEYUP), KeyMp2(VK_UP));
    WinSendMsg(hwnd, WM_CHAR, KeyMp1(KC_CTRL), KeyMp2(VK_UP));
    WinSendMsg(hwnd, WM_CHAR, KeyMp1(KC_ALT), KeyMp2(VK_HOME));
    WinSendMsg(hwnd, WM_CHAR, KeyMp1(), KeyMp2(VK_TAB));
    EXPECT_TRUE(notes.empty());
    EXPECT_EQ(charsToOwner.size(), 4u);

    // An owner that is gone hears nothing, and nothing breaks.
    WinDestroyWindow(hwndOwner);
    EXPECT_EQ(WinSendMsg(hwnd, WM_CHAR, KeyMp1(), KeyMp2(VK_DOWN)), TRUE);
    EXPECT_TRUE(notes.empty());
}

TEST_F(ScrollBarTest, WithPointerFocusAPressTakesTheFocusAndLosingItEndsThePress)
{
    HWND hwnd = Bar(SBS_VERT | SBS_POINTERFOCUS, 30, 2, 1, 8);
    WinSendMsg(hwnd, SBM_SETPOS, MPFROMSHORT(50), 0);
    Idle();
    ASSERT_EQ(BarColumn(30, 2, 8), "^:::#::v");

    // An arrow press: the focus comes, and the text cursor sits on the thumb.
    Play({Button(WM_BUTTON1DOWN, 30, 2)});
    EXPECT_EQ(WinQueryFocus(), hwnd);
    CURSORINFO ci;
    EXPECT_EQ(WinQueryCursorInfo(&ci), hwnd);
    EXPECT_EQ(ci.x, 0);
    EXPECT_EQ(ci.y, 4);
    WinSetFocus(hwndOwner);
    EXPECT_EQ(WinQueryCursorInfo(nullptr), nullptr);
    EXPECT_EQ(notes, (std::vector<ScrollNote>{V(SB_LINEUP, 0), V(SB_ENDSCROLL, FALSE)}));
    EXPECT_EQ(WinSystemState().hwndCapture, nullptr);
    Play({Wait(1000)});
    EXPECT_EQ(notes.size(), 2u) << "the repeat stopped with the press";

    // A drag: losing the focus ends it where the thumb was let go.
    notes.clear();
    Play({Button(WM_BUTTON1DOWN, 30, 6), MoveTo(30, 7)});
    WinSetFocus(hwndOwner);
    // Grabbing the thumb where it stands reports the bar's own position (the rounding
    // of offsets would otherwise make a mere press report 60).
    EXPECT_EQ(notes, (std::vector<ScrollNote>{V(SB_SLIDERTRACK, 50), V(SB_SLIDERTRACK, 80), V(SB_SLIDERPOSITION, 80)}));
    EXPECT_EQ(WinSystemState().hwndCapture, nullptr);
}

}  // namespace
