// The Hudson inspector end to end in a real terminal (tmux) on the sample base, opened
// by a file name in another letter case than on disk: its panels and boards list, the
// base keys (Alt+End, Alt+Home, Alt+Right, Alt+Left, F5), a click on the Next button,
// the dump and the view from the keyboard, the index window's Enter on a line, and
// closing the inspector with its close box, which takes its windows with it.
#include <gtest/gtest.h>

#include <string>

#include "run-program.h"
#include "tmux-session.h"

namespace {

std::string SampleFolder() { return std::string(ORX_SAMPLES_DIR) + "/hudson/"; }

TEST(HudsonInspectorE2e, WalksTheSampleBaseWithKeysAndMouseAndClosesWithItsWindows)
{
    TmuxSession tmux(OrxBinary() + " " + SampleFolder() + "msginfo.bbs", 80, 25);
    ASSERT_TRUE(tmux.Started());
    ASSERT_TRUE(tmux.ScreenShows("Base header in " + SampleFolder() + "MSGINFO.BBS:"));
    ASSERT_TRUE(tmux.ScreenShows("Message header at 00000000 in " + SampleFolder() + "MSGHDR.BBS:"));
    EXPECT_TRUE(tmux.ScreenShows("001-010    11    12    12     0"));
    // At 80 columns the status line's text field holds 59 characters: a long checkout
    // path is cut there.
    EXPECT_TRUE(tmux.ScreenShows(("Viewing base in " + SampleFolder() + "MSG*.BBS").substr(0, 59)));

    tmux.SendKeys({"M-End"});
    ASSERT_TRUE(tmux.ScreenShows("Message header at 00001991 in "));
    EXPECT_TRUE(tmux.ScreenShows("Number: 36 "));
    tmux.SendKeys({"M-Left"});
    ASSERT_TRUE(tmux.ScreenShows("Message header at 000018d6 in "));
    tmux.SendKeys({"M-Home"});
    ASSERT_TRUE(tmux.ScreenShows("Message header at 00000000 in "));
    tmux.SendKeys({"M-Right"});
    ASSERT_TRUE(tmux.ScreenShows("Message header at 000000bb in "));
    tmux.SendKeys({"F5"});
    ASSERT_TRUE(tmux.ScreenShows("Message header at 000000bb in "));

    // The Next button with the mouse.
    const auto [yNext, xNext] = tmux.Locate("<Next >");
    ASSERT_GE(yNext, 0) << tmux.FramedScreen();
    tmux.Click(xNext + 2, yNext);
    ASSERT_TRUE(tmux.ScreenShows("Message header at 00000176 in "));

    // The dump of the whole text record, then the view and the index.
    tmux.SendKeys({"M-d"});
    ASSERT_TRUE(tmux.ScreenShows(" Dump Message "));
    ASSERT_TRUE(tmux.ScreenShows("Dumping msg at 00000200 of 256 bytes in "));
    tmux.SendKeys({"M-v"});
    ASSERT_TRUE(tmux.ScreenShows(" View Message "));
    ASSERT_TRUE(tmux.ScreenShows("Viewing msg at 00000200 of 256 bytes in "));
    tmux.SendKeys({"M-i"});
    ASSERT_TRUE(tmux.ScreenShows("Viewing index of 36 entries in "));
    EXPECT_TRUE(tmux.ScreenShows("msgn \u2500\u252C board \u252C name"));
    tmux.SendKeys({"Up", "Enter"});
    ASSERT_TRUE(tmux.ScreenShows("Message header at 000000bb in "));

    // The inspector's close box closes it and its windows; the desktop is empty.
    const auto [yTitle, xTitle] = tmux.Locate(" Hudson Base ");
    ASSERT_GE(yTitle, 0) << tmux.FramedScreen();
    tmux.Click(1, yTitle);
    EXPECT_TRUE(WaitUntil([&] { return tmux.Locate("Base header").first < 0; })) << tmux.FramedScreen();
    EXPECT_EQ(tmux.Locate(" View Message ").first, -1);
    EXPECT_EQ(tmux.Locate(" Message Index ").first, -1);
    EXPECT_EQ(tmux.Locate(" Dump Message ").first, -1);

    tmux.SendKeys({"M-x"});
    ASSERT_TRUE(tmux.WaitForExit());
    EXPECT_EQ(tmux.ExitStatus(), 0);
}

}  // namespace
