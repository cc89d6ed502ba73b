// The JAM inspector end to end in a real terminal (tmux) on the sample base, named by
// its stem in lower case: its panels and subfields, the base keys (Alt+End, Alt+Left,
// F5, Alt+Home, Alt+Right), the Next button and a subfield line clicked with the mouse,
// the view, dump and index opened from the keyboard, an index line chosen with Enter
// past a deleted entry, and the close box, which takes the three windows with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "run-program.h"
#include "tmux-session.h"

namespace {

std::string SampleStem() { return std::string(ORX_SAMPLES_DIR) + "/jam/echo"; }

// The row and column of the needle on the screen, or (-1, -1). Rows come as UTF-8: the
// column counts the characters before it, not their bytes.
std::pair<int, int> Where(TmuxSession &tmux, const std::string &szNeedle)
{
    const std::vector<std::string> rows = tmux.Capture();
    for (size_t y = 0; y < rows.size(); ++y)
        if (const size_t i = rows[y].find(szNeedle); i != std::string::npos) {
            const auto x = std::count_if(rows[y].begin(), rows[y].begin() + ptrdiff_t(i),
                                         [](char ch) { return (uint8_t(ch) & 0xC0) != 0x80; });
            return {static_cast<int>(y), static_cast<int>(x)};
        }
    return {-1, -1};
}

TEST(JamInspectorE2e, WalksTheSampleBaseWithKeysAndMouseAndClosesWithItsWindows)
{
    TmuxSession tmux(OrxBinary() + " " + SampleStem(), 80, 25);
    ASSERT_TRUE(tmux.Started());
    ASSERT_TRUE(tmux.ScreenShows("Base header in "));
    ASSERT_TRUE(tmux.ScreenShows("Message header at 00000400:"));
    EXPECT_TRUE(tmux.ScreenShows("SENDERNAME 'Sysop'"));
    EXPECT_TRUE(tmux.ScreenShows("Viewing base in "));
    EXPECT_TRUE(tmux.ScreenShows("/jam/ECHO.JHR"));  // the path as it is on disk

    // The last header (the search from the first), the one before, the same again,
    // the first and the next.
    tmux.SendKeys({"M-End"});
    ASSERT_TRUE(tmux.ScreenShows("Message header at 000021d0:"));
    tmux.SendKeys({"M-Left"});
    ASSERT_TRUE(tmux.ScreenShows("Message header at 000020ee:"));
    tmux.SendKeys({"F5"});
    ASSERT_TRUE(tmux.ScreenShows("Number: 35"));
    tmux.SendKeys({"M-Home"});
    ASSERT_TRUE(tmux.ScreenShows("Message header at 00000400:"));
    tmux.SendKeys({"M-Right"});
    ASSERT_TRUE(tmux.ScreenShows("Message header at 000004ca:"));

    // The Next button with the mouse, then a subfield line: the list's title names it.
    const auto [yNext, xNext] = Where(tmux, "<Next>");
    ASSERT_GE(yNext, 0);
    tmux.Click(xNext + 2, yNext);
    ASSERT_TRUE(tmux.ScreenShows("Message header at 000005aa:"));
    const auto [ySender, xSender] = Where(tmux, "SENDERNAME '");
    ASSERT_GE(ySender, 0);
    tmux.Click(xSender + 2, ySender);
    ASSERT_TRUE(tmux.ScreenShows("SubField at 00000606:"));

    // The view, the dump and the index from the keyboard; in the index, two lines down
    // past the deleted entry and Enter go to message 5.
    tmux.SendKeys({"M-v"});
    ASSERT_TRUE(tmux.ScreenShows(" View Message "));
    ASSERT_TRUE(tmux.ScreenShows("Viewing msg at 00000110 of 136 bytes in "));
    tmux.SendKeys({"M-d"});
    ASSERT_TRUE(tmux.ScreenShows(" Dump Message "));
    ASSERT_TRUE(tmux.ScreenShows("00000110: "));
    tmux.SendKeys({"M-i"});
    ASSERT_TRUE(tmux.ScreenShows("Viewing index of 36 entries in "));
    EXPECT_TRUE(tmux.ScreenShows("4          \xE2\x94\x82 ffffffff"));
    tmux.SendKeys({"Down", "Down", "Enter"});
    ASSERT_TRUE(tmux.ScreenShows("Message header at 0000075c:"));

    // The inspector's close box closes it and its three windows; the desktop is empty.
    const auto [yTitle, xTitle] = Where(tmux, " JAM Base ");
    ASSERT_GE(yTitle, 0);
    tmux.Click(1, yTitle);
    ASSERT_TRUE(tmux.WaitForText("File  Edit  Window"));
    EXPECT_TRUE(WaitUntil([&] { return Where(tmux, "Base header").first < 0; })) << tmux.FramedScreen();
    EXPECT_EQ(Where(tmux, " View Message ").first, -1);
    EXPECT_EQ(Where(tmux, " Dump Message ").first, -1);
    EXPECT_EQ(Where(tmux, " Message Index ").first, -1);

    tmux.SendKeys({"M-x"});
    ASSERT_TRUE(tmux.WaitForExit());
    EXPECT_EQ(tmux.ExitStatus(), 0);
}

// The terminal resized under an inspector opened on a big one: at 80 x 25 the dialog
// fits again with its buttons and key row, a button still works, and the view it
// opens there follows it when the terminal grows to 132 x 43, where the dialog is
// wide and tall again.
TEST(JamInspectorE2e, FollowsTheTerminalsSizeWithTheWindowItOpened)
{
    TmuxSession tmux(OrxBinary() + " " + SampleStem(), 200, 60);
    ASSERT_TRUE(tmux.Started());
    ASSERT_TRUE(tmux.ScreenShows("SENDERNAME 'Sysop'"));
    ASSERT_GT(Where(tmux, " JAM Base ").second, 60);

    // The dialog's rows 1-23 between the menu bar and the status line: its buttons,
    // its keys and its bottom edge at the screen's right edge.
    tmux.Resize(80, 25);
    ASSERT_TRUE(tmux.WaitForRow(22, "F5 again  Alt+V D I")) << tmux.FramedScreen();
    EXPECT_NE(tmux.Row(21).find("<Next>"), std::string::npos) << tmux.FramedScreen();
    const std::string szBottom = tmux.Row(23);
    EXPECT_TRUE(szBottom.starts_with("\xE2\x95\x9A") && szBottom.ends_with("\xE2\x95\x9D")) << tmux.FramedScreen();
    const auto [yNext, xNext] = Where(tmux, "<Next>");
    tmux.Click(xNext + 2, yNext);
    ASSERT_TRUE(tmux.ScreenShows("Message header at 000004ca:"));

    // The view goes below the attributes' row; the bigger terminal takes it along.
    tmux.SendKeys({"M-v"});
    ASSERT_TRUE(tmux.ScreenShows(" View Message "));
    EXPECT_EQ(Where(tmux, " View Message ").first, 13) << tmux.FramedScreen();
    tmux.Resize(132, 43);
    EXPECT_TRUE(WaitUntil([&] { return Where(tmux, " JAM Base ").second > 50; })) << tmux.FramedScreen();
    EXPECT_EQ(Where(tmux, " View Message ").first, 13) << tmux.FramedScreen();
    EXPECT_GT(Where(tmux, " View Message ").second, 50) << tmux.FramedScreen();
    EXPECT_EQ(tmux.Row(41).rfind("\xE2\x95\x9A", 0), 0u) << tmux.FramedScreen();  // its bottom is the dialog's
    EXPECT_TRUE(tmux.ScreenShows("Viewing msg at 00000088 of 136 bytes in "));

    // Closed, the view uncovers the dialog's buttons and keys at its new bottom.
    tmux.Click(1, 13);
    ASSERT_TRUE(tmux.WaitForRow(40, "F5 again  Alt+V D I")) << tmux.FramedScreen();
    EXPECT_NE(tmux.Row(39).find("<Close>"), std::string::npos) << tmux.FramedScreen();
    EXPECT_TRUE(tmux.ScreenShows("Message header at 000004ca:"));

    tmux.SendKeys({"M-x"});
    ASSERT_TRUE(tmux.WaitForExit());
    EXPECT_EQ(tmux.ExitStatus(), 0);
}

}  // namespace
