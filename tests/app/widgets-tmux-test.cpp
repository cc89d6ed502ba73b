// The button, entry field, list box and combo box end to end in a real terminal (tmux):
// kwt-widgets' controls are pressed, checked, typed into and chosen from with the keys
// and the mouse, and the desktop's report rows show what the controls hold.
#include <gtest/gtest.h>

#include <string>

#include "tmux-session.h"

namespace {

TEST(KwtWidgets, EachControlWithTheKeysAndTheMouse)
{
    TmuxSession tmux(KWT_WIDGETS);
    ASSERT_TRUE(tmux.Started());
    ASSERT_TRUE(tmux.ScreenShows("kwt-widgets: Tab moves"));
    ASSERT_TRUE(tmux.ScreenShows("entry: <edit me> combo: <>"));

    // The push button has the focus: Space presses it, and so does a click.
    tmux.SendKeys({"Space"});
    EXPECT_TRUE(tmux.ScreenShows("last: command 10 pressed: 1"));
    tmux.Click(4, 5);
    EXPECT_TRUE(tmux.ScreenShows("last: command 10 pressed: 2"));

    // The check box and the second radio button by the mouse.
    tmux.Click(3, 7);
    EXPECT_TRUE(tmux.ScreenShows("check: 1 radio: -1"));
    tmux.Click(3, 9);
    EXPECT_TRUE(tmux.ScreenShows("check: 1 radio: 1"));

    // The entry field: a click puts the cursor in it, End and typing append.
    tmux.Click(4, 11);
    tmux.SendKeys({"End"});
    tmux.SendKeys({"ok"}, true);
    EXPECT_TRUE(tmux.ScreenShows("entry: <edit meok>"));

    // The list box: a click chooses charlie, a first letter then delta.
    tmux.Click(24, 8);
    EXPECT_TRUE(tmux.ScreenShows("list: 2"));
    tmux.SendKeys({"d"}, true);
    EXPECT_TRUE(tmux.ScreenShows("list: 3"));
    tmux.SendKeys({"Down"});
    EXPECT_TRUE(tmux.ScreenShows("list: 4"));

    // The combo box: its button drops the list (sorted from the end of the alphabet),
    // a click chooses, Enter copies and closes.
    tmux.Click(60, 5);
    EXPECT_TRUE(tmux.ScreenShows("lima"));
    tmux.Click(45, 8);
    tmux.SendKeys({"Enter"});
    EXPECT_TRUE(tmux.ScreenShows("combo: <kilo>"));
    // Ctrl+Down opens it from the keys; Escape closes it and keeps the text.
    tmux.SendKeys({"C-Down"});
    EXPECT_TRUE(tmux.ScreenShows("control 16/9"));
    tmux.SendKeys({"Escape"});
    EXPECT_TRUE(tmux.ScreenShows("combo: <kilo>"));

    tmux.SendKeys({"Escape"});
    ASSERT_TRUE(tmux.WaitForExit());
    ExpectTerminalRestored(tmux);
}

}  // namespace
