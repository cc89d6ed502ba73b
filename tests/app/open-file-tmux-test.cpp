// ORX started without a file: the " Open File " dialog comes first; the mouse and the
// keys work in it, and a typed absolute path opens by type (here a text file, which
// opens in the text window).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "run-program.h"
#include "tmux-session.h"

namespace {

using namespace std::chrono_literals;

constexpr const char *kOpenTitle = " Open File ";

// The cell (column, row) where an ASCII text first stands on the screen.
bool FindOnScreen(TmuxSession &tmux, const std::string &szNeedle, int &x, int &y)
{
    const std::vector<std::string> rows = tmux.Capture();
    for (size_t iRow = 0; iRow < rows.size(); ++iRow) {
        const size_t i = rows[iRow].find(szNeedle);
        if (i == std::string::npos)
            continue;
        x = 0;
        for (size_t j = 0; j < i; ++j)
            x += (static_cast<unsigned char>(rows[iRow][j]) & 0xC0) != 0x80;
        y = static_cast<int>(iRow);
        return true;
    }
    return false;
}

bool Gone(TmuxSession &tmux, const std::string &szText)
{
    return WaitUntil([&] { return tmux.CaptureText().find(szText) == std::string::npos; });
}

// F1 in the dialog shows help, once however often it is pressed: no box opens inside
// the dialog, nor one inside another.
TEST(OpenFileE2e, HelpInTheDialogNestsNoBox)
{
    TmuxSession tmux(OrxBinary(), 80, 25);
    ASSERT_TRUE(tmux.Started());
    ASSERT_TRUE(tmux.ScreenShows(kOpenTitle));
    tmux.SendKeys({"F1", "F1", "F1"});
    ASSERT_TRUE(tmux.ScreenShows("ORX Help"));
    const std::string szScreen = tmux.CaptureText();
    EXPECT_EQ(szScreen.find("not available"), std::string::npos) << tmux.FramedScreen();
    EXPECT_EQ(szScreen.find("ORX Help"), szScreen.rfind("ORX Help")) << "one help window" << tmux.FramedScreen();
}

TEST(OpenFileE2e, StartsWithTheOpenDialogAndOpensATypedPathByType)
{
    char szTemplate[] = "/tmp/orx-open-XXXXXX";
    ASSERT_NE(mkdtemp(szTemplate), nullptr);
    const std::filesystem::path dir = szTemplate;
    const std::string szFile = (dir / "notes.txt").string();
    std::ofstream(szFile) << "plain text\n";

    TmuxSession tmux(OrxBinary(), 80, 25);
    ASSERT_TRUE(tmux.Started());
    ASSERT_TRUE(tmux.ScreenShows(kOpenTitle));

    // The mouse: Cancel closes the dialog and the desktop is back.
    int x = 0, y = 0;
    ASSERT_TRUE(WaitUntil([&] { return FindOnScreen(tmux, "Cancel", x, y); })) << tmux.FramedScreen();
    tmux.Click(x + 2, y);
    EXPECT_TRUE(Gone(tmux, kOpenTitle)) << tmux.FramedScreen();

    // The keys: F3 opens the dialog again; the path typed into its name field opens.
    tmux.SendKeys({"F3"});
    ASSERT_TRUE(tmux.ScreenShows(kOpenTitle));
    tmux.SendKeys({szFile}, true);
    tmux.SendKeys({"Enter"});
    ASSERT_TRUE(tmux.ScreenShows("Editing file " + szFile));
    EXPECT_TRUE(tmux.ScreenShows("plain text"));
    EXPECT_TRUE(Gone(tmux, kOpenTitle)) << tmux.FramedScreen();

    tmux.SendKeys({"M-x"});
    EXPECT_TRUE(tmux.WaitForExit());
    EXPECT_EQ(tmux.ExitStatus(), 0);
    std::filesystem::remove_all(dir);
}

// A file named on the command line that does not exist: the error box, then an empty
// desktop without the dialog.
TEST(OpenFileE2e, AMissingFileOnTheCommandLineIsReportedWithoutTheDialog)
{
    TmuxSession tmux(OrxBinary() + " /tmp/orx-no-such-file.sqd", 80, 25);
    ASSERT_TRUE(tmux.Started());
    ASSERT_TRUE(tmux.ScreenShows("Can't locate file:"));
    EXPECT_TRUE(tmux.ScreenShows("/tmp/orx-no-such-file.sqd"));
    tmux.SendKeys({"Enter"});
    EXPECT_TRUE(Gone(tmux, "Can't locate file:")) << tmux.FramedScreen();
    EXPECT_EQ(tmux.CaptureText().find(kOpenTitle), std::string::npos) << tmux.FramedScreen();
    tmux.SendKeys({"M-x"});
    EXPECT_TRUE(tmux.WaitForExit());
}

// Alt+S twice in one write presses Search twice: the second reaches the box the first
// opened, never the dialog behind it; after Enter the dialog answers again.
TEST(OpenFileE2e, TypeAheadIntoTheSearchBoxLeavesTheDialogAnswering)
{
    TmuxSession tmux(OrxBinary(), 80, 25);
    ASSERT_TRUE(tmux.Started());
    ASSERT_TRUE(tmux.ScreenShows(kOpenTitle));
    tmux.SendKeys({"\x1bs\x1bs"}, true);
    ASSERT_TRUE(tmux.ScreenShows("File search is not implemented yet"));
    tmux.SendKeys({"Enter"});
    EXPECT_TRUE(Gone(tmux, "File search is not implemented yet")) << tmux.FramedScreen();
    tmux.SendKeys({"Escape"});
    EXPECT_TRUE(Gone(tmux, kOpenTitle)) << tmux.FramedScreen();
    tmux.SendKeys({"M-x"});
    EXPECT_TRUE(tmux.WaitForExit()) << tmux.FramedScreen();
}

// Opening a file that is already open raises its window with its changes, however
// the path is written; no second window on the same file is made.
TEST(OpenFileE2e, AFileAlreadyOpenIsRaisedNotOpenedTwice)
{
    char szTemplate[] = "/tmp/orx-twice-XXXXXX";
    ASSERT_NE(mkdtemp(szTemplate), nullptr);
    const std::filesystem::path dir = szTemplate;
    const std::string szFile = (dir / "notes.txt").string();
    std::ofstream(szFile) << "plain text\n";
    TmuxSession tmux(OrxBinary() + " " + szFile, 80, 25);
    ASSERT_TRUE(tmux.Started());
    ASSERT_TRUE(tmux.ScreenShows("plain text"));
    tmux.SendKeys({"X"}, true);
    ASSERT_TRUE(tmux.ScreenShows("Xplain text"));
    tmux.SendKeys({"F3"});
    ASSERT_TRUE(tmux.ScreenShows(kOpenTitle));
    tmux.SendKeys({(dir / "." / "notes.txt").string()}, true);
    tmux.SendKeys({"Enter"});
    EXPECT_TRUE(Gone(tmux, kOpenTitle)) << tmux.FramedScreen();
    // The changed text is in front, and its title stands once above the status line.
    ASSERT_TRUE(tmux.ScreenShows("Xplain text"));
    std::vector<std::string> rows = tmux.Capture();
    rows.resize(24);
    std::string szScreen;
    for (const std::string &row : rows)
        szScreen += row + "\n";
    EXPECT_EQ(szScreen.find("notes.txt"), szScreen.rfind("notes.txt")) << tmux.FramedScreen();
    EXPECT_EQ(szScreen.find("\u2551plain text"), std::string::npos) << tmux.FramedScreen();
    tmux.SendKeys({"F2"});
    ASSERT_TRUE(tmux.ScreenShows("\u2554\u25a0"));
    tmux.SendKeys({"M-x"});
    EXPECT_TRUE(tmux.WaitForExit()) << tmux.FramedScreen();
    std::filesystem::remove_all(dir);
}

}  // namespace
