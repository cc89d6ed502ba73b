// The tree control end to end in a real terminal (tmux): kwt-tree's million records
// are gone through with the keys (to the last, by pages, by the first letter), the
// groups collapsed and expanded with the keys and by a double click on the mark, items
// selected by clicks and a drag, and scrolled by the wheel and the bar's thumb.
#include <gtest/gtest.h>

#include <string>

#include "tmux-session.h"

namespace {

// The tree's rows start on screen row 4 (three report rows, then its border).
constexpr int kFirstRow = 4;

TEST(KwtTree, AMillionRecordsWithTheKeysAndTheMouse)
{
    TmuxSession tmux(std::string(KWT_TREE) + " 1000000 multi");
    ASSERT_TRUE(tmux.Started());
    ASSERT_TRUE(tmux.ScreenShows("count: 1000000"));
    EXPECT_TRUE(tmux.WaitForRow(kFirstRow, "\xe2\x96\xba[-] Group 0"));  // the current item's marker
    EXPECT_TRUE(
        tmux.WaitForRow(kFirstRow + 11, "\xe2\x94\x82   \xe2\x94\x94\xe2\x94\x80\xe2\x94\x80    Re: record 10"));

    // To the end and back a page, from the keys.
    tmux.SendKeys({"C-NPage"});
    EXPECT_TRUE(tmux.ScreenShows("top: 999980"));
    tmux.SendKeys({"C-End", "Space"});
    EXPECT_TRUE(tmux.ScreenShows("selected: 999999"));
    EXPECT_TRUE(tmux.WaitForRow(kFirstRow + 19, "\xe2\x94\x94\xe2\x94\x80\xe2\x94\x80    Record 999999"));
    tmux.SendKeys({"PageUp"});
    EXPECT_TRUE(tmux.ScreenShows("top: 999960"));
    tmux.SendKeys({"C-PageUp"});
    EXPECT_TRUE(tmux.ScreenShows("top: 0 "));

    // A click selects, a drag extends, a click on a selected item takes it out.
    tmux.Click(10, kFirstRow + 2);
    EXPECT_TRUE(tmux.ScreenShows("selected: 2,999999"));
    tmux.SendMouse(10, kFirstRow + 3, 1, false);
    tmux.SendMouse(10, kFirstRow + 5, 1, false, true);
    tmux.SendMouse(10, kFirstRow + 5, 1, true);
    EXPECT_TRUE(tmux.ScreenShows("selected: 2,3,4,5,999999"));
    tmux.Click(10, kFirstRow + 4);
    EXPECT_TRUE(tmux.ScreenShows("selected: 2,3,5,999999"));

    // A double click on Group 0's mark collapses it; "+" expands it again.
    tmux.DoubleClick(4, kFirstRow);
    EXPECT_TRUE(tmux.ScreenShows("last: expand 0 0"));
    EXPECT_TRUE(tmux.WaitForRow(kFirstRow + 1, "[-] Group 1"));
    tmux.SendKeys({"+"}, true);
    EXPECT_TRUE(tmux.ScreenShows("last: expand 0 1"));
    EXPECT_TRUE(tmux.WaitForRow(kFirstRow + 1, "Record 1 "));

    // The wheel scrolls three rows a notch; the thumb dragged to the bar's end shows
    // the last page.
    tmux.SendKeys({"\x1b[<65;21;" + std::to_string(kFirstRow + 6) + "M"}, true);
    EXPECT_TRUE(tmux.ScreenShows("top: 3 "));
    tmux.SendMouse(79, kFirstRow + 1, 1, false);
    tmux.SendMouse(79, kFirstRow + 18, 1, false, true);
    EXPECT_TRUE(tmux.ScreenShows("top: 999980"));
    tmux.SendMouse(79, kFirstRow + 18, 1, true);

    // Sideways: End shows the widest row's end.
    tmux.SendKeys({"End"});
    EXPECT_TRUE(tmux.ScreenShows("hscroll: 22"));
    EXPECT_TRUE(tmux.WaitForRow(kFirstRow + 1, "view sideways past its right edge)"));

    tmux.SendKeys({"Escape"});
    ASSERT_TRUE(tmux.WaitForExit());
    ExpectTerminalRestored(tmux);
}

}  // namespace
