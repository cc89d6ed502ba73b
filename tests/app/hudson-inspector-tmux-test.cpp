// The Hudson inspector end to end in a real terminal (tmux) on a copy of the sample
// base in a short folder, so that its paths fit the titles and the status line at 80
// columns. At 80x25, opened by a file name in another letter case than on disk: its
// panels and boards list, the base keys (Alt+End, Alt+Home, Alt+Right, Alt+Left, F5), a
// click on the Next button, the dump and the view from the keyboard, the index
// window's Enter on a line, and closing the inspector with its close box, which takes
// its windows with it. At 200x60, opened by its folder: a MsgHdr.bbs cut short while
// the base is open.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "run-program.h"
#include "tmux-session.h"

namespace {

class HudsonInspectorE2e : public ::testing::Test {
protected:
    void SetUp() override
    {
        char szTemplate[] = "/tmp/orx-hu-XXXXXX";
        ASSERT_NE(mkdtemp(szTemplate), nullptr);
        szDir_ = std::string(szTemplate) + "/";
        std::filesystem::copy(std::string(ORX_SAMPLES_DIR) + "/hudson", szDir_);
    }
    void TearDown() override { std::filesystem::remove_all(szDir_); }

    std::string szDir_;
};

TEST_F(HudsonInspectorE2e, WalksTheSampleBaseWithKeysAndMouseAndClosesWithItsWindows)
{
    TmuxSession tmux(OrxBinary() + " " + szDir_ + "msginfo.bbs", 80, 25);
    ASSERT_TRUE(tmux.Started());
    ASSERT_TRUE(tmux.ScreenShows("Base header in " + szDir_ + "MSGINFO.BBS:"));
    ASSERT_TRUE(tmux.ScreenShows("Message header at 00000000 in " + szDir_ + "MSGHDR.BBS:"));
    EXPECT_TRUE(tmux.ScreenShows("001-010    11    12    12     0"));
    EXPECT_TRUE(tmux.ScreenShows("Viewing base in " + szDir_ + "MSG*.BBS"));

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

TEST_F(HudsonInspectorE2e, OpensByItsFolderOnALargeScreenAndFollowsAMsgHdrCutShort)
{
    TmuxSession tmux(OrxBinary() + " " + szDir_, 200, 60);
    ASSERT_TRUE(tmux.Started());
    ASSERT_TRUE(tmux.ScreenShows("Base header in " + szDir_ + "MSGINFO.BBS:"));
    tmux.SendKeys({"M-i"});
    ASSERT_TRUE(tmux.ScreenShows("Viewing index of 36 entries in " + szDir_ + "MSG*IDX.BBS"));
    tmux.SendKeys({"M-End"});
    ASSERT_TRUE(tmux.ScreenShows("Message header at 00001991 in "));

    // A packer leaves 20 headers: the one on show is gone, and "last" is the new end.
    std::filesystem::resize_file(szDir_ + "MSGHDR.BBS", 20 * 187);
    tmux.SendKeys({"F5"});
    ASSERT_TRUE(tmux.ScreenShows("Can't read message header in:"));
    EXPECT_TRUE(tmux.ScreenShows(szDir_ + "MSGHDR.BBS"));
    tmux.SendKeys({"Enter"});
    ASSERT_TRUE(WaitUntil([&] { return tmux.Locate("Can't read message header").first < 0; })) << tmux.FramedScreen();
    tmux.SendKeys({"M-End"});
    ASSERT_TRUE(tmux.ScreenShows("Message header at 00000de1 in ")) << tmux.FramedScreen();
    EXPECT_TRUE(tmux.ScreenShows("Number: 20 "));

    tmux.SendKeys({"M-x"});
    ASSERT_TRUE(tmux.WaitForExit());
    EXPECT_EQ(tmux.ExitStatus(), 0);
}

}  // namespace
