// The DOS screen window end to end in a real terminal (tmux): the pane's text from
// before start, colours and a word of wide characters included, opened with Alt+F5 and
// copied to the terminal's clipboard; the screen a shell started from the window left;
// and no image where the screen cannot be read.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "run-program.h"
#include "tests/wait-until.h"
#include "tmux-session.h"

namespace {

using namespace std::chrono_literals;

constexpr const char *kReady = "Orxan v1.05a/DPMI -- Compiled: Nov 02 1999";

// ORX in an 80 x 25 pane after the shell command, its desktop up; the pane has a UTF-8
// locale so the wide characters reach tmux as they are.
::testing::AssertionResult StartAfter(TmuxSession &tmux)
{
    if (!tmux.Started() || !CloseOpenFileDialog(tmux) || !tmux.WaitForRow(24, kReady))
        return ::testing::AssertionFailure() << "ORX did not come up\n" << tmux.FramedScreen();
    return ::testing::AssertionSuccess();
}

std::string Orx(const std::string &szBefore, const std::string &szEnv = "")
{
    return "export LANG=C.UTF-8; " + szBefore + "; env " + szEnv +
           " COMSPEC=/bin/sh PS1='orx-shell$ ' ENV= " + OrxBinary();
}

TEST(ScreenWindowE2e, ShowsThePaneFromBeforeWithColoursAndWideCharactersAndCopiesIt)
{
    TmuxSession tmux(Orx("clear; printf '\\033[31mred\\033[0m plain \\033[1;44mbold on blue\\033[0m\\n"
                         "\\346\\227\\245\\346\\234\\254 after \\342\\224\\201 caf\\303\\251\\n'"));
    ASSERT_TRUE(StartAfter(tmux));
    tmux.SendKeys({"M-F5"});
    ASSERT_TRUE(tmux.ScreenShows("Viewing DOS Screen 80x25 -- press Space for shell"));
    // The two wide characters keep their four cells, so what follows stays in its column;
    // the heavy line shows as the plain one and the accented letter as it is.
    ASSERT_TRUE(tmux.ScreenShows("red plain bold on blue"));
    EXPECT_TRUE(tmux.ScreenShows("???? after \u2500 caf\u00e9"));
    // The colours came along: "bold on blue" is drawn bright white on blue.
    std::string szColoured;
    for (const std::string &szRow : tmux.CaptureWithColours())
        if (szRow.find("bold on blue") != std::string::npos)
            szColoured = szRow;
    const size_t iText = szColoured.find("bold on blue");
    ASSERT_NE(iText, std::string::npos);
    const std::string szBefore = szColoured.substr(0, iText);
    const std::string szPen = szBefore.substr(szBefore.rfind("plain") + 5);
    EXPECT_NE(szPen.find("\033[44m"), std::string::npos) << szPen;
    EXPECT_NE(szPen.find("\033[97m"), std::string::npos) << szPen;

    // Two rows and thirteen columns from the top-left cell, copied with Ctrl+Ins.
    tmux.SendKeys({"S-Down"});
    for (int i = 0; i < 12; ++i)
        tmux.SendKeys({"S-Right"});
    tmux.SendKeys({"C-IC"});
    const std::string szExpected = "red plain bol\n???? after \u2500\n";
    EXPECT_TRUE(WaitUntil([&] { return tmux.Buffer() == szExpected; }, 5s)) << "buffer: \"" << tmux.Buffer() << "\"";

    tmux.SendKeys({"M-x"});
    ASSERT_TRUE(tmux.WaitForExit()) << tmux.CaptureText();
    EXPECT_EQ(tmux.ExitStatus(), 0);
}

TEST(ScreenWindowE2e, SpaceRunsTheShellAndTheWindowThenShowsWhatItLeft)
{
    TmuxSession tmux(Orx("clear; echo before-orx"));
    ASSERT_TRUE(StartAfter(tmux));
    tmux.SendKeys({"M-F5"});
    ASSERT_TRUE(tmux.ScreenShows("before-orx"));
    tmux.SendKeys({"Space"});
    ASSERT_TRUE(tmux.ScreenShows("orx-shell$"));
    tmux.SendKeys({"echo marker-after-shell"}, true);
    tmux.SendKeys({"Enter"});
    ASSERT_TRUE(tmux.ScreenShows("\nmarker-after-shell"));
    tmux.SendKeys({"exit"}, true);
    tmux.SendKeys({"Enter"});
    ASSERT_TRUE(tmux.ScreenShows("Viewing DOS Screen 80x25 -- press Space for shell"));
    EXPECT_TRUE(tmux.ScreenShows("marker-after-shell"));
    EXPECT_TRUE(tmux.ScreenShows("before-orx"));

    tmux.SendKeys({"M-x"});
    ASSERT_TRUE(tmux.WaitForExit()) << tmux.CaptureText();
}

// Output longer than the relay holds, poured out at once, reaches the terminal whole
// and in order, and the window shows the screen it left.
TEST(ScreenWindowE2e, ALongOutputReachesTheTerminalWholeAndIsTheScreenLeft)
{
    TmuxSession tmux(Orx("clear"));
    ASSERT_TRUE(StartAfter(tmux));
    tmux.SendKeys({"M-F5"});
    ASSERT_TRUE(tmux.ScreenShows("Viewing DOS Screen"));
    tmux.SendKeys({"Space"});
    ASSERT_TRUE(tmux.ScreenShows("orx-shell$"));
    tmux.SendKeys({"seq 1 60000; echo seq-done"}, true);
    tmux.SendKeys({"Enter"});
    ASSERT_TRUE(tmux.ScreenShows("\nseq-done\n"));
    std::string szNumbers;
    for (int i = 59985; i <= 60000; ++i)
        szNumbers += std::to_string(i) + "\n";
    EXPECT_NE(tmux.CaptureText().find(szNumbers), std::string::npos) << tmux.CaptureText();
    tmux.SendKeys({"exit"}, true);
    tmux.SendKeys({"Enter"});
    ASSERT_TRUE(tmux.ScreenShows("Viewing DOS Screen 80x25 -- press Space for shell"));
    // The screen left: 59979 to 60000, the marker, the prompt with "exit", an empty row;
    // the window shows its top rows.
    EXPECT_TRUE(tmux.ScreenShows("║59979")) << tmux.CaptureText();
    for (int i = 59979; i <= 59988; ++i)
        EXPECT_NE(tmux.CaptureText().find("║" + std::to_string(i) + " "), std::string::npos) << i;
    EXPECT_EQ(tmux.CaptureText().find("║59978"), std::string::npos);

    tmux.SendKeys({"M-x"});
    ASSERT_TRUE(tmux.WaitForExit()) << tmux.CaptureText();
}

TEST(ScreenWindowE2e, OutsideTmuxAndOffTheConsoleThereIsNoImage)
{
    TmuxSession tmux(Orx("echo before-orx", "-u TMUX -u TMUX_PANE"));
    ASSERT_TRUE(StartAfter(tmux));
    tmux.SendKeys({"M-w"});
    ASSERT_TRUE(tmux.ScreenShows("DOS screen"));
    tmux.SendKeys({"d"});
    ASSERT_TRUE(tmux.ScreenShows("Screen image is not available"));
    EXPECT_TRUE(tmux.ScreenShows("Viewing DOS Screen 0x0 -- press Space for shell"));

    tmux.SendKeys({"M-x"});
    ASSERT_TRUE(tmux.WaitForExit()) << tmux.CaptureText();
}

}  // namespace
