// The inspector's message view and dump windows end to end in a real terminal (tmux):
// the sample Squish base opens, Alt+V shows the message with its kludges in their own
// colour, the base keys walk the base from the view, the pop-up menu names those keys
// and toggles word wrap, Alt+D opens the dump whose status follows a selection, and the
// close box closes a window that Alt+D opens afresh; Alt+I opens the index, where a
// double click goes to a line's frame.
#include <gtest/gtest.h>

#include <string>

#include "run-program.h"
#include "tmux-session.h"

namespace {

std::string SampleBase() { return std::string(ORX_SAMPLES_DIR) + "/squish/ECHO.SQD"; }

// The row of the screen that holds the needle, or -1.
int RowOf(TmuxSession &tmux, const std::string &szNeedle)
{
    const std::vector<std::string> rows = tmux.Capture();
    for (size_t y = 0; y < rows.size(); ++y)
        if (rows[y].find(szNeedle) != std::string::npos)
            return static_cast<int>(y);
    return -1;
}

TEST(BaseWindowsE2e, TheViewAndTheDumpWalkTheBaseWithKeysAndMouse)
{
    TmuxSession tmux(OrxBinary() + " " + SampleBase(), 100, 32);
    ASSERT_TRUE(tmux.Started());
    ASSERT_TRUE(tmux.ScreenShows("Viewing base in "));

    tmux.SendKeys({"M-v"});
    ASSERT_TRUE(tmux.ScreenShows(" View Message "));
    ASSERT_TRUE(tmux.ScreenShows("Viewing msg at 0000020a of 200 bytes in "));
    EXPECT_TRUE(tmux.ScreenShows("Line one of message 1."));
    // The kludge row and the text row below it differ in colour.
    const int yKludge = RowOf(tmux, "MSGID: 2:5020/100.0");
    const int yText = RowOf(tmux, "Line one of message 1.");
    ASSERT_GT(yKludge, 0);
    ASSERT_GT(yText, yKludge);
    const std::vector<std::string> coloured = tmux.CaptureWithColours();
    const auto after = [&](int y, const char *pszText) {
        const std::string &row = coloured[static_cast<size_t>(y)];
        const size_t i = row.find(pszText);
        const size_t iEsc = i == std::string::npos ? i : row.rfind("\x1b[", i);
        return iEsc == std::string::npos ? std::string() : row.substr(iEsc, i - iEsc);
    };
    EXPECT_NE(after(yKludge, "MSGID"), after(yText, "Line one"));

    // The base keys reach the inspector from the view.
    tmux.SendKeys({"M-Right"});
    ASSERT_TRUE(tmux.ScreenShows("Viewing msg at 000003dc of 200 bytes in "));
    tmux.SendKeys({"M-Left"});
    ASSERT_TRUE(tmux.ScreenShows("Viewing msg at 0000020a of 200 bytes in "));

    // Mouse button 2 in the view: the pop-up menu with the keys; w toggles word wrap,
    // which the menu then shows checked.
    const int yView = RowOf(tmux, "Line one of message 1.");
    tmux.SendMouse(20, yView, 2, false);
    tmux.SendMouse(20, yView, 2, true);
    ASSERT_TRUE(tmux.ScreenShows("Next message    Alt+Right"));
    EXPECT_TRUE(tmux.ScreenShows("Index               Alt+I"));
    tmux.SendKeys({"w"});
    ASSERT_TRUE(tmux.WaitForText("Viewing msg at 0000020a"));
    tmux.SendMouse(20, yView, 2, false);
    tmux.SendMouse(20, yView, 2, true);
    ASSERT_TRUE(tmux.ScreenShows("\xE2\x88\x9AWord wrap"));  // the check mark
    tmux.SendKeys({"Escape"});

    // The dump, and its status following a selection made with the keys.
    tmux.SendKeys({"M-d"});
    ASSERT_TRUE(tmux.ScreenShows(" Dump Message "));
    ASSERT_TRUE(tmux.ScreenShows("Dumping msg at 0000020a of 200 bytes in "));
    tmux.SendKeys({"S-Right", "S-Right", "S-Right"});
    ASSERT_TRUE(tmux.ScreenShows("Selected 4 bytes at 0000020a in "));
    tmux.SendKeys({"S-Left", "S-Left", "S-Left"});
    ASSERT_TRUE(tmux.ScreenShows("Dumping msg at 0000020a of 200 bytes in "));

    // The dump's close box closes it; Alt+D from the view opens a new one on the same
    // message.
    const int yDumpTitle = RowOf(tmux, " Dump Message ");
    ASSERT_GE(yDumpTitle, 0);
    tmux.Click(1, yDumpTitle);
    ASSERT_TRUE(tmux.ScreenShows(" View Message "));
    ASSERT_TRUE(tmux.ScreenShows("Viewing msg at 0000020a"));
    EXPECT_EQ(RowOf(tmux, " Dump Message "), -1);
    tmux.SendKeys({"M-d"});
    ASSERT_TRUE(tmux.ScreenShows("Dumping msg at 0000020a of 200 bytes in "));

    // The index: a double click on a line goes to its frame, which the dump then shows.
    tmux.SendKeys({"M-i"});
    ASSERT_TRUE(tmux.ScreenShows(" Message Index "));
    ASSERT_TRUE(tmux.ScreenShows("Viewing index of 35 entries in "));
    const int yLine = RowOf(tmux, "000004a4 \xE2\x94\x82");
    ASSERT_GT(yLine, 0);
    tmux.DoubleClick(10, yLine);
    ASSERT_TRUE(tmux.ScreenShows("Frame header at 000004a4:"));
    tmux.SendKeys({"M-d"});
    ASSERT_TRUE(tmux.ScreenShows("Dumping msg at 000005ae of "));
}

}  // namespace
