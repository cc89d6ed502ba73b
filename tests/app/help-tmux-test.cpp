// The help window end to end in a real terminal (tmux): F1 on the desktop and on an
// open text window shows each one's topic from the orx.hlp beside the program, a link
// is followed with Tab and Enter and by a click, Backspace goes back, and the topic list
// filters as the user types; F1 in a base's dump and in a binary file window, which
// share their keys, shows each one's own topic; the help window's lists, opened from its
// icon, give the keys back to the icon.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "run-program.h"
#include "tests/wait-until.h"
#include "tmux-session.h"

namespace {

class HelpE2e : public ::testing::Test {
protected:
    void SetUp() override
    {
        char szTemplate[] = "/tmp/orx-help-e2e-XXXXXX";
        ASSERT_NE(mkdtemp(szTemplate), nullptr);
        szDir_ = szTemplate;
    }
    void TearDown() override { std::system(("rm -rf '" + szDir_ + "'").c_str()); }

    std::string szDir_;
};

TEST_F(HelpE2e, F1OnTheDesktopFollowsALinkAndGoesBack)
{
    TmuxSession tmux(OrxBinary(), 100, 32);
    ASSERT_TRUE(tmux.Started());
    ASSERT_TRUE(tmux.ScreenShows("Open File"));
    tmux.SendKeys({"Escape"});
    ASSERT_TRUE(WaitUntil([&] { return tmux.CaptureText().find("Open File") == std::string::npos; }));
    tmux.SendKeys({"F1"});
    ASSERT_TRUE(tmux.ScreenShows("The desktop in ORX Help"));
    EXPECT_TRUE(tmux.ScreenShows("Viewing topic \"The desktop\""));
    // The first link of the topic is the File menu's.
    tmux.SendKeys({"Tab", "Enter"});
    ASSERT_TRUE(tmux.ScreenShows("The File menu in ORX Help"));
    tmux.SendKeys({"BSpace"});
    ASSERT_TRUE(tmux.ScreenShows("The desktop in ORX Help"));
    // Shift+F1 (or F11) shows the contents in the same window.
    tmux.SendKeys({"F11"});
    ASSERT_TRUE(tmux.ScreenShows("Contents in ORX Help"));
    // End shows the last page of the topic, the wheel scrolls it back up.
    tmux.SendKeys({"End"});
    ASSERT_TRUE(tmux.ScreenShows("Command line and environment"));
    tmux.SendKeys({"Home"});
    ASSERT_TRUE(tmux.ScreenShows("ORX shows FidoNet"));
    // A click on a link follows it (the capture is UTF-8: columns count characters).
    const std::vector<std::string> rows = tmux.Capture();
    int x = -1, y = -1;
    for (size_t i = 0; i < rows.size() && y < 0; ++i) {
        const size_t ich = rows[i].find("Keys and the mouse");
        if (ich == std::string::npos)
            continue;
        y = static_cast<int>(i);
        x = 2;
        for (size_t k = 0; k < ich; ++k)
            x += (static_cast<unsigned char>(rows[i][k]) & 0xC0) != 0x80 ? 1 : 0;
    }
    ASSERT_GE(y, 0) << tmux.CaptureText();
    tmux.Click(x, y);
    EXPECT_TRUE(tmux.ScreenShows("Keys and the mouse in ORX Help"));
    tmux.SendKeys({"M-x"});
    ASSERT_TRUE(tmux.WaitForExit()) << tmux.CaptureText();
}

TEST_F(HelpE2e, F1OnATextWindowAndTheFilteredTopicList)
{
    const std::string szFile = szDir_ + "/notes.txt";
    std::ofstream(szFile, std::ios::binary) << "some notes\r\n";
    TmuxSession tmux(OrxBinary() + " " + szFile, 100, 32);
    ASSERT_TRUE(tmux.Started());
    ASSERT_TRUE(tmux.ScreenShows("some notes"));
    tmux.SendKeys({"F1"});
    ASSERT_TRUE(tmux.ScreenShows("Text window in ORX Help"));
    // Ctrl+T opens the topic list; typing keeps the matching titles only.
    tmux.SendKeys({"C-t"});
    ASSERT_TRUE(tmux.ScreenShows("Help Topics"));
    ASSERT_TRUE(tmux.ScreenShows("The Squish inspector"));
    tmux.SendKeys({"hudson"}, true);
    ASSERT_TRUE(tmux.WaitForText("The Hudson inspector"));
    EXPECT_TRUE(WaitUntil([&] { return tmux.CaptureText().find("The Squish inspector") == std::string::npos; }))
        << tmux.CaptureText();
    tmux.SendKeys({"Enter"});
    ASSERT_TRUE(tmux.ScreenShows("The Hudson inspector in ORX Help"));
    tmux.SendKeys({"BSpace"});
    ASSERT_TRUE(tmux.ScreenShows("Text window in ORX Help"));
    // Esc closes the help window; the text window is there as it was.
    tmux.SendKeys({"Escape"});
    EXPECT_TRUE(WaitUntil([&] { return tmux.CaptureText().find("in ORX Help") == std::string::npos; }));
    EXPECT_TRUE(tmux.ScreenShows("some notes"));
    tmux.SendKeys({"M-x"});
    ASSERT_TRUE(tmux.WaitForExit()) << tmux.CaptureText();
}

// The dump and the binary file window share their frames' keys, not their help.
TEST_F(HelpE2e, F1OnADumpAndOnABinaryWindowShowsEachOnesTopic)
{
    {
        TmuxSession tmux(OrxBinary() + " " + std::string(ORX_SAMPLES_DIR) + "/squish/ECHO.SQD", 100, 32);
        ASSERT_TRUE(tmux.Started());
        ASSERT_TRUE(tmux.ScreenShows("Frame header at 00000100:"));
        tmux.SendKeys({"M-d"});
        ASSERT_TRUE(tmux.ScreenShows("Dumping msg at "));
        tmux.SendKeys({"F1"});
        EXPECT_TRUE(tmux.ScreenShows("Dump window in ORX Help")) << tmux.CaptureText();
        EXPECT_EQ(tmux.CaptureText().find("Binary file window"), std::string::npos) << tmux.CaptureText();
        tmux.SendKeys({"M-x"});
        ASSERT_TRUE(tmux.WaitForExit()) << tmux.CaptureText();
    }
    const std::string szFile = szDir_ + "/data.bin";
    std::ofstream(szFile, std::ios::binary) << std::string("\x00\x01\x02"
                                                           "binary",
                                                           9);
    TmuxSession tmux(OrxBinary() + " " + szFile, 100, 32);
    ASSERT_TRUE(tmux.Started());
    ASSERT_TRUE(tmux.ScreenShows("00000000: 00 01 02"));
    tmux.SendKeys({"F1"});
    EXPECT_TRUE(tmux.ScreenShows("Binary file window in ORX Help")) << tmux.CaptureText();
    tmux.SendKeys({"M-x"});
    ASSERT_TRUE(tmux.WaitForExit()) << tmux.CaptureText();
}

// Minimised, the help window still takes its own keys: Ctrl+T and Ctrl+R open its topic
// and history lists. When a list ends the keys must reach the desktop again (its menu's
// Alt letters, F10, F3), not the icon's hidden help text.
TEST_F(HelpE2e, TheListsOpenedFromTheHelpIconGiveTheKeysBack)
{
    struct Case {
        const char *pszKey;
        const char *pszTitle;
        std::vector<std::string> aszEnd;
    };
    const Case acase[] = {
        {"C-t", "Help Topics", {"Escape"}},
        {"C-t", "Help Topics", {"Down", "Enter"}},
        {"C-r", "Help History", {"Escape"}},
    };
    for (const Case &c : acase) {
        SCOPED_TRACE(std::string(c.pszKey) + " " + c.aszEnd.back());
        TmuxSession tmux(OrxBinary(), 80, 25);
        ASSERT_TRUE(tmux.Started());
        ASSERT_TRUE(tmux.ScreenShows("Open File"));
        tmux.SendKeys({"Escape"});
        ASSERT_TRUE(WaitUntil([&] { return tmux.CaptureText().find("Open File") == std::string::npos; }));
        tmux.SendKeys({"F1"});
        ASSERT_TRUE(tmux.ScreenShows("The desktop in ORX Help"));
        tmux.SendKeys({"M-F9"});
        ASSERT_TRUE(tmux.ScreenShows("║ Help ║"));
        tmux.SendKeys({c.pszKey});
        ASSERT_TRUE(tmux.ScreenShows(c.pszTitle));
        tmux.SendKeys(c.aszEnd);
        ASSERT_TRUE(WaitUntil([&] { return tmux.CaptureText().find(c.pszTitle) == std::string::npos; }));
        tmux.SendKeys({"M-f"});
        EXPECT_TRUE(tmux.ScreenShows("Open Squish base")) << tmux.CaptureText();
        // Escape leaves the pull-down for the bar, a second one leaves the bar.
        tmux.SendKeys({"Escape", "Escape"});
        ASSERT_TRUE(WaitUntil([&] { return tmux.CaptureText().find("Open Squish base") == std::string::npos; }));
        tmux.SendKeys({"F3"});
        EXPECT_TRUE(tmux.ScreenShows("Open File")) << tmux.CaptureText();
        tmux.SendKeys({"Escape", "M-x"});
        ASSERT_TRUE(tmux.WaitForExit()) << tmux.CaptureText();
    }
}

}  // namespace
