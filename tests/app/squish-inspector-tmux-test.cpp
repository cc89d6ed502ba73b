// The Squish inspector end to end in a real terminal (tmux) on the sample base: its
// panels, the base keys (Alt+End, Alt+Home, Alt+Right, F5, the free chain's keys), a
// double click on a navigation field's label, the index window's Enter, the view
// opened from the keyboard, and closing the inspector with its close box, which takes
// its windows with it.
#include <gtest/gtest.h>

#include <string>

#include "run-program.h"
#include "tmux-session.h"

namespace {

std::string SampleBase() { return std::string(ORX_SAMPLES_DIR) + "/squish/ECHO.SQD"; }

// The row and column of the needle on the screen, or (-1, -1).
std::pair<int, int> Where(TmuxSession &tmux, const std::string &szNeedle)
{
    const std::vector<std::string> rows = tmux.Capture();
    for (size_t y = 0; y < rows.size(); ++y)
        if (const size_t x = rows[y].find(szNeedle); x != std::string::npos)
            return {static_cast<int>(y), static_cast<int>(x)};
    return {-1, -1};
}

TEST(SquishInspectorE2e, WalksTheSampleBaseWithKeysAndMouseAndClosesWithItsWindows)
{
    TmuxSession tmux(OrxBinary() + " " + SampleBase(), 80, 25);
    ASSERT_TRUE(tmux.Started());
    ASSERT_TRUE(tmux.ScreenShows("Base header in "));
    ASSERT_TRUE(tmux.ScreenShows("Frame header at 00000100:"));
    EXPECT_TRUE(tmux.ScreenShows("Subj: Welcome"));
    EXPECT_TRUE(tmux.ScreenShows("Viewing base in "));

    // The chain's ends, the next frame, the same frame again.
    tmux.SendKeys({"M-End"});
    ASSERT_TRUE(tmux.ScreenShows("Frame header at 0000406e:"));
    tmux.SendKeys({"M-Home"});
    ASSERT_TRUE(tmux.ScreenShows("Frame header at 00000100:"));
    tmux.SendKeys({"M-Right"});
    ASSERT_TRUE(tmux.ScreenShows("Frame header at 000002d2:"));
    tmux.SendKeys({"F5"});
    ASSERT_TRUE(tmux.ScreenShows("Frame header at 000002d2:"));

    // The free chain holds the deleted message.
    tmux.SendKeys({"M-PgUp"});
    ASSERT_TRUE(tmux.ScreenShows("Frame header at 00000676:"));
    EXPECT_TRUE(tmux.ScreenShows("Type: FREE"));

    // A double click on the label "Next:" follows the next pointer.
    tmux.SendKeys({"M-Home"});
    ASSERT_TRUE(tmux.ScreenShows("Frame header at 00000100:"));
    const auto [yNext, xNext] = Where(tmux, "Next: 000002d2");
    ASSERT_GE(yNext, 0);
    tmux.DoubleClick(xNext + 1, yNext);
    ASSERT_TRUE(tmux.ScreenShows("Frame header at 000002d2:"));

    // The view from the keyboard, then the index, where Enter on a line goes there.
    tmux.SendKeys({"M-v"});
    ASSERT_TRUE(tmux.ScreenShows(" View Message "));
    ASSERT_TRUE(tmux.ScreenShows("Viewing msg at 000003dc of 200 bytes in "));
    tmux.SendKeys({"M-i"});
    ASSERT_TRUE(tmux.ScreenShows("Viewing index of 35 entries in "));
    tmux.SendKeys({"Down", "Enter"});
    ASSERT_TRUE(tmux.ScreenShows("Frame header at 000004a4:"));

    // The inspector's close box closes it and its two windows; the desktop is empty.
    tmux.SendKeys({"M-v"});
    ASSERT_TRUE(tmux.ScreenShows("Viewing msg at 000005ae"));
    const auto [yTitle, xTitle] = Where(tmux, " Squish Base ");
    ASSERT_GE(yTitle, 0);
    tmux.Click(1, yTitle);
    ASSERT_TRUE(tmux.WaitForText("File  Edit  Window"));
    EXPECT_TRUE(WaitUntil([&] { return Where(tmux, "Base header").first < 0; })) << tmux.FramedScreen();
    EXPECT_EQ(Where(tmux, " View Message ").first, -1);
    EXPECT_EQ(Where(tmux, " Message Index ").first, -1);

    tmux.SendKeys({"M-x"});
    ASSERT_TRUE(tmux.WaitForExit());
    EXPECT_EQ(tmux.ExitStatus(), 0);
}

}  // namespace
