// The scroll bar and move/size tracking end to end in a real terminal (tmux): kwt-scroll's
// thumb is dragged, an arrow clicked and held with the mouse; its box is moved by the
// mouse and moved and sized with the keys, with the outline on the screen meanwhile.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "tmux-session.h"

namespace {

// The bar lies on row 5 from column 2 (left arrow) to 23 (right arrow); the track is
// columns 3 to 22 with a one-cell thumb, the range 0 to 100. The box starts at (10, 10),
// 12 x 4.
constexpr int kBarRow = 5;
constexpr int kRightArrow = 23;

// The box's top border for a width, and what the screen shows where it should stand.
std::string BoxTop(int cx)
{
    std::string sz = "\u250C";
    for (int i = 2; i < cx; ++i)
        sz += "\u2500";
    return sz + "\u2510";
}

// The tracking outline's side of a width.
std::string Outline(int cx)
{
    std::string sz;
    for (int i = 0; i < cx; ++i)
        sz += "\u2592";
    return sz;
}

std::string BoxTopRow(TmuxSession &tmux, int x, int y, int cx)
{
    const std::vector<std::string> rows = tmux.Capture();
    if (static_cast<size_t>(y) >= rows.size())
        return "";
    // The row is UTF-8: every glyph before the box is a one-byte '.'; the border's
    // glyphs take three bytes each.
    return rows[static_cast<size_t>(y)].substr(static_cast<size_t>(x), BoxTop(cx).size());
}

int LinesReported(TmuxSession &tmux)
{
    const std::string sz = tmux.CaptureText();
    const size_t ich = sz.find("lines: ");
    return ich == std::string::npos ? -1 : std::atoi(sz.c_str() + ich + 7);
}

TEST(KwtScroll, ThumbArrowAndBoxWithTheMouseAndTheKeys)
{
    TmuxSession tmux(KWT_SCROLL);
    ASSERT_TRUE(tmux.Started());
    ASSERT_TRUE(tmux.ScreenShows("kwt-scroll: drag, click, hold"));
    ASSERT_TRUE(tmux.ScreenShows("pos: 0 last: none"));
    EXPECT_EQ(BoxTopRow(tmux, 10, 10, 12), BoxTop(12)) << tmux.FramedScreen();

    // The thumb dragged ten cells along, then below the bar (only the column counts).
    tmux.SendMouse(3, kBarRow, 1, false);
    tmux.SendMouse(8, kBarRow, 1, false, true);
    tmux.SendMouse(13, kBarRow, 1, false, true);
    EXPECT_TRUE(tmux.ScreenShows("pos: 52 last: slidertrack"));
    tmux.SendMouse(13, kBarRow + 3, 1, false, true);
    tmux.SendMouse(13, kBarRow + 3, 1, true);
    EXPECT_TRUE(tmux.ScreenShows("pos: 52 last: sliderposition"));

    // A click on the right arrow, then the arrow held: it repeats until the release.
    tmux.Click(kRightArrow, kBarRow);
    EXPECT_TRUE(tmux.ScreenShows("pos: 53 last: endscroll lines: 1"));
    tmux.SendMouse(kRightArrow, kBarRow, 1, false);
    EXPECT_TRUE(WaitUntil([&] { return LinesReported(tmux) >= 6; })) << tmux.FramedScreen();
    tmux.SendMouse(kRightArrow, kBarRow, 1, true);
    EXPECT_TRUE(tmux.ScreenShows("last: endscroll"));
    EXPECT_GE(LinesReported(tmux), 6) << tmux.FramedScreen();

    // The box dragged by the mouse.
    tmux.SendMouse(12, 11, 1, false);
    tmux.SendMouse(16, 12, 1, false, true);
    tmux.SendMouse(20, 13, 1, false, true);
    EXPECT_TRUE(tmux.ScreenShows(Outline(12))) << "the outline shows where the box would go";
    tmux.SendMouse(20, 13, 1, true);
    EXPECT_TRUE(tmux.ScreenShows("box: 18,12 12x4"));
    EXPECT_TRUE(tmux.ScreenShows("track: accepted"));
    EXPECT_EQ(BoxTopRow(tmux, 18, 12, 12), BoxTop(12)) << tmux.FramedScreen();

    // Moved with the keys: two right, one down.
    tmux.SendKeys({"m"}, true);
    tmux.SendKeys({"Right", "Right", "Down", "Enter"});
    EXPECT_TRUE(tmux.ScreenShows("box: 20,13 12x4"));
    // Sized with the keys: Down chooses the bottom and Right the right side, the next
    // presses move them.
    tmux.SendKeys({"s"}, true);
    tmux.SendKeys({"Down", "Down", "Right", "Right", "Right", "Enter"});
    EXPECT_TRUE(tmux.ScreenShows("box: 20,13 14x5"));
    // Escape leaves it where it was.
    tmux.SendKeys({"m"}, true);
    tmux.SendKeys({"Left", "Left", "Up", "Escape"});
    EXPECT_TRUE(tmux.ScreenShows("track: cancelled"));
    EXPECT_TRUE(tmux.ScreenShows("box: 20,13 14x5"));
    EXPECT_EQ(BoxTopRow(tmux, 20, 13, 14), BoxTop(14)) << "the outline went without a trace\n" << tmux.FramedScreen();

    tmux.SendKeys({"Escape"});
    ASSERT_TRUE(tmux.WaitForExit()) << tmux.FramedScreen();
    EXPECT_EQ(tmux.ExitStatus(), 0);
    EXPECT_TRUE(tmux.ScreenShows("kwt-scroll ended"));
}

// The wheel over the desktop scrolls it as its scroll bar's arrows would, three lines a
// notch (the bar is horizontal, so the vertical wheel does nothing); during keyboard
// moving a twitch of the real mouse, which the program cannot have moved, leaves the
// box where the keys put it.
TEST(KwtScroll, WheelScrollsAndAMouseTwitchDoesNotSnapAKeyboardMove)
{
    TmuxSession tmux(KWT_SCROLL);
    ASSERT_TRUE(tmux.Started());
    ASSERT_TRUE(tmux.ScreenShows("pos: 0 last: none lines: 0"));
    auto report = [&](int iCode, int x, int y) {
        tmux.SendKeys(
            {"\x1b[<" + std::to_string(iCode) + ";" + std::to_string(x + 1) + ";" + std::to_string(y + 1) + "M"}, true);
    };
    // SGR codes: 64 wheel up, 65 down, 66 left, 67 right; 35 a motion without buttons.
    report(67, 30, 8);
    EXPECT_TRUE(tmux.ScreenShows("pos: 3 last: linedown lines: 3"));
    report(66, 30, 8);
    EXPECT_TRUE(tmux.ScreenShows("pos: 0 last: lineup lines: 3"));
    report(65, 30, 8);  // no vertical bar: nothing
    report(67, 30, 8);
    EXPECT_TRUE(tmux.ScreenShows("pos: 3 last: linedown lines: 6"));

    // Each step waits until the program has taken the one before: the key must have put
    // the pointer before the mouse is heard of, and the window system keeps only the
    // newest position of the reports it reads at once.
    tmux.SendKeys({"m"}, true);
    tmux.SendKeys({"Right"});
    EXPECT_TRUE(WaitUntil([&] { return tmux.Row(10).find("\u250C" + Outline(12)) != std::string::npos; }))
        << "the outline one cell right of the box\n"
        << tmux.FramedScreen();
    report(35, 40, 20);  // the real mouse, far away
    EXPECT_TRUE(tmux.ScreenShows("mouse: 40,20"));
    report(35, 41, 20);  // and one cell on from there
    EXPECT_TRUE(tmux.ScreenShows("mouse: 41,20"));
    tmux.SendKeys({"Enter"});
    EXPECT_TRUE(tmux.ScreenShows("track: accepted"));
    EXPECT_TRUE(tmux.ScreenShows("box: 12,10 12x4")) << "one right by the key, one by the mouse";

    tmux.SendKeys({"Escape"});
    ASSERT_TRUE(tmux.WaitForExit()) << tmux.FramedScreen();
}

}  // namespace
