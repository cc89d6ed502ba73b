// ORX as a terminal session in tmux: output of other programs on its terminal, Ctrl+L,
// Ctrl+Z (a text's undo, elsewhere a stop) and the shell's fg, SIGTSTP from outside, and
// the exit status after a signal asked it to end.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "run-program.h"
#include "tmux-session.h"

namespace {

using namespace std::chrono_literals;

constexpr const char *kReady = "Orxan v1.05a/DPMI -- Compiled: Nov 02 1999";
constexpr const char *kBanner = "Orxan v1.05a/DPMI, ";

std::string Row(TmuxSession &tmux, size_t y)
{
    const std::vector<std::string> rows = tmux.Capture();
    return y < rows.size() ? rows[y] : std::string();
}

std::string Shade(size_t cColumns)
{
    std::string sz;
    for (size_t i = 0; i < cColumns; ++i)
        sz += "\u2591";
    return sz;
}

// Waits until the row passes the check; false on timeout.
template <typename Check>
bool WaitForRow(TmuxSession &tmux, size_t y, Check fnCheck, std::chrono::milliseconds timeout = 5s)
{
    const auto tEnd = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < tEnd) {
        if (fnCheck(Row(tmux, y)))
            return true;
        std::this_thread::sleep_for(50ms);
    }
    return false;
}

bool RowContains(TmuxSession &tmux, size_t y, const std::string &szNeedle)
{
    return WaitForRow(tmux, y, [&](const std::string &sz) { return sz.find(szNeedle) != std::string::npos; });
}

// Writes bytes to the pane's terminal as another program on it would.
void WriteToPane(TmuxSession &tmux, const std::string &sz)
{
    const std::string szTty = tmux.Query("#{pane_tty}");
    const int fd = open(szTty.c_str(), O_WRONLY | O_NOCTTY);
    ASSERT_GE(fd, 0) << szTty;
    ASSERT_EQ(write(fd, sz.data(), sz.size()), ssize_t(sz.size()));
    close(fd);
}

bool HasDigit(const std::string &sz) { return sz.find_first_of("0123456789") != std::string::npos; }

TEST(Session, ForeignOutputSpoilsOnlyItsCellsAndCtrlLRepaintsAll)
{
    TmuxSession tmux(OrxBinary(), 80, 25);
    ASSERT_TRUE(tmux.Started());
    ASSERT_TRUE(tmux.WaitForText(kReady)) << tmux.CaptureText();
    ASSERT_TRUE(CloseOpenFileDialog(tmux));

    // A stray move and colour, then text: the clock's next tick must land on its row.
    WriteToPane(tmux, "\x1b[10;10H\x1b[31;1mjunk");
    ASSERT_TRUE(RowContains(tmux, 9, "junk")) << tmux.FramedScreen();
    // Over two ticks none of the clock's digits may land in the work area: the screen
    // is looked at until the clock has shown two new times.
    std::string szClock = Row(tmux, 24).substr(0, 8);
    std::string szSpoilt;
    int cTicks = 0;
    for (const auto tEnd = std::chrono::steady_clock::now() + 10s;
         cTicks < 2 && std::chrono::steady_clock::now() < tEnd;) {
        std::this_thread::sleep_for(50ms);
        const std::vector<std::string> rows = tmux.Capture();
        if (rows.size() < 25)
            continue;
        if (HasDigit(rows[9]) && szSpoilt.empty())
            szSpoilt = tmux.FramedScreen();
        if (rows[24].substr(0, 8) != szClock) {
            szClock = rows[24].substr(0, 8);
            ++cTicks;
        }
    }
    EXPECT_EQ(szSpoilt, "");
    EXPECT_EQ(cTicks, 2) << tmux.FramedScreen();
    EXPECT_EQ(Row(tmux, 24).substr(2, 1), ":") << tmux.FramedScreen();

    // A background job's lines scroll the screen, and it leaves a string open, insert
    // mode, margins and origin mode on: Ctrl+L brings all of it back.
    WriteToPane(tmux, "\x1b[25;1H\r\nfirst\r\nsecond\r\n\x1b[4h\x1b[5;10r\x1b[?6h\x1bP");
    ASSERT_TRUE(tmux.ScreenShows("second"));
    tmux.SendKeys({"C-l"});
    EXPECT_TRUE(WaitForRow(tmux, 0, [](const std::string &sz) { return sz.find(" File ") == 0; }))
        << tmux.FramedScreen();
    EXPECT_TRUE(RowContains(tmux, 9, Shade(80))) << tmux.FramedScreen();
    EXPECT_TRUE(RowContains(tmux, 24, kReady)) << tmux.FramedScreen();
    EXPECT_EQ(tmux.CaptureText().find("second"), std::string::npos) << tmux.FramedScreen();

    tmux.SendKeys({"M-x"});
    ASSERT_TRUE(tmux.WaitForExit());
    EXPECT_EQ(tmux.ExitStatus(), 0);
}

// Ctrl+Z hands a clean terminal to the shell; fg brings the desktop back whole.
TEST(Session, CtrlZStopsWithACleanShellAndFgRepaintsEverything)
{
    TmuxSession tmux("env PS1='shell$ ' bash --norc --noprofile -i", 80, 25);
    ASSERT_TRUE(tmux.Started());
    ASSERT_TRUE(tmux.WaitForText("shell$")) << tmux.CaptureText();
    tmux.SendKeys({OrxBinary()}, true);
    tmux.SendKeys({"Enter"});
    ASSERT_TRUE(tmux.WaitForText(kReady)) << tmux.CaptureText();
    ASSERT_TRUE(CloseOpenFileDialog(tmux));

    tmux.SendKeys({"C-z"});
    ASSERT_TRUE(tmux.ScreenShows("Stopped"));
    ExpectTerminalRestored(tmux);
    EXPECT_EQ(tmux.CaptureText().find(kReady), std::string::npos) << "the main screen is back";

    tmux.SendKeys({"fg"}, true);
    tmux.SendKeys({"Enter"});
    EXPECT_TRUE(RowContains(tmux, 24, kReady)) << tmux.FramedScreen();
    EXPECT_EQ(tmux.Query("#{alternate_on}"), "1");
    EXPECT_EQ(Row(tmux, 0).find(" File "), 0u) << tmux.FramedScreen();
    EXPECT_TRUE(RowContains(tmux, 12, Shade(80))) << tmux.FramedScreen();
    // Raw mode and the keys are back: Alt+X still ends it.
    tmux.SendKeys({"M-x"});
    EXPECT_TRUE(tmux.ScreenShows(kBanner));
    ExpectTerminalRestored(tmux);
    tmux.SendKeys({"exit"}, true);
    tmux.SendKeys({"Enter"});
}

// In a changed text Ctrl+Z undoes and the program goes on; a SIGTSTP from outside still
// stops it for the shell, and fg brings the text back as it was.
TEST(Session, CtrlZInATextUndoesAndASigtstpFromOutsideStillStops)
{
    char szTemplate[] = "/tmp/orx-ctrlz-XXXXXX";
    ASSERT_NE(mkdtemp(szTemplate), nullptr);
    const std::string szDir = szTemplate;
    std::ofstream(szDir + "/a.txt") << "first line\n";
    TmuxSession tmux("env PS1='shell$ ' bash --norc --noprofile -i", 80, 25);
    ASSERT_TRUE(tmux.Started());
    ASSERT_TRUE(tmux.WaitForText("shell$")) << tmux.CaptureText();
    tmux.SendKeys({"sh -c 'echo $$ > " + szDir + "/pid; exec " + OrxBinary() + " " + szDir + "/a.txt'"}, true);
    tmux.SendKeys({"Enter"});
    ASSERT_TRUE(tmux.ScreenShows("first line")) << tmux.CaptureText();
    pid_t pid = 0;
    std::ifstream(szDir + "/pid") >> pid;
    ASSERT_GT(pid, 0);

    tmux.SendKeys({"X"}, true);
    ASSERT_TRUE(tmux.ScreenShows("Xfirst line"));
    tmux.SendKeys({"C-z"});
    EXPECT_TRUE(WaitUntil([&] { return tmux.CaptureText().find("Xfirst line") == std::string::npos; }))
        << tmux.FramedScreen();
    tmux.SendKeys({"Y"}, true);
    ASSERT_TRUE(tmux.ScreenShows("Yfirst line")) << "the program still takes keys: " << tmux.FramedScreen();
    EXPECT_EQ(tmux.CaptureText().find("Stopped"), std::string::npos);

    kill(pid, SIGTSTP);
    ASSERT_TRUE(tmux.ScreenShows("Stopped")) << tmux.CaptureText();
    ExpectTerminalRestored(tmux);
    tmux.SendKeys({"fg"}, true);
    tmux.SendKeys({"Enter"});
    ASSERT_TRUE(tmux.ScreenShows("Yfirst line")) << tmux.FramedScreen();
    // Undone back to the file as read, the text closes without a question.
    tmux.SendKeys({"C-z"});
    EXPECT_TRUE(WaitUntil([&] { return tmux.CaptureText().find("Yfirst line") == std::string::npos; }))
        << tmux.FramedScreen();
    tmux.SendKeys({"M-x"});
    EXPECT_TRUE(tmux.ScreenShows(kBanner)) << tmux.FramedScreen();
    ExpectTerminalRestored(tmux);
    tmux.SendKeys({"exit"}, true);
    tmux.SendKeys({"Enter"});
    std::system(("rm -rf '" + szDir + "'").c_str());
}

// The first SIGINT or SIGTERM closes the desktop as File > Exit does; the status then
// tells the shell which signal ended the program.
TEST(Session, ASignalsRequestToEndGivesItsExitStatus)
{
    for (const int iSignal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(iSignal);
        const std::string szPidFile = "/tmp/orx-pid-" + std::to_string(getpid());
        std::remove(szPidFile.c_str());
        TmuxSession tmux("sh -c 'echo $$ > " + szPidFile + "; exec " + OrxBinary() + "'", 80, 25);
        ASSERT_TRUE(tmux.Started());
        ASSERT_TRUE(tmux.WaitForText(kReady)) << tmux.CaptureText();
        ASSERT_TRUE(CloseOpenFileDialog(tmux));
        pid_t pid = 0;
        std::ifstream(szPidFile) >> pid;
        ASSERT_GT(pid, 0);
        kill(pid, iSignal);
        ASSERT_TRUE(tmux.WaitForExit());
        EXPECT_EQ(tmux.ExitStatus(), 128 + iSignal);
        ExpectTerminalRestored(tmux);
        EXPECT_TRUE(tmux.ScreenShows(kBanner));
        std::remove(szPidFile.c_str());
    }
}

// A close that a document refuses forgets the request: the program goes on, and the
// next signal asks again rather than ending it; two in a row end it at once.
TEST(Session, ARefusedCloseAfterASignalKeepsTheProgramRunning)
{
    char szTemplate[] = "/tmp/orx-refuse-XXXXXX";
    ASSERT_NE(mkdtemp(szTemplate), nullptr);
    const std::string szDir = szTemplate;
    std::ofstream(szDir + "/a.txt") << "first line\n";
    TmuxSession tmux("sh -c 'echo $$ > " + szDir + "/pid; exec " + OrxBinary() + " " + szDir + "/a.txt'", 80, 25);
    ASSERT_TRUE(tmux.Started());
    ASSERT_TRUE(tmux.ScreenShows("first line"));
    pid_t pid = 0;
    std::ifstream(szDir + "/pid") >> pid;
    ASSERT_GT(pid, 0);
    tmux.SendKeys({"X"}, true);
    ASSERT_TRUE(tmux.ScreenShows("Xfirst line"));
    for (const int iSignal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(iSignal);
        kill(pid, iSignal);
        ASSERT_TRUE(tmux.ScreenShows("Save changes to file:"));
        tmux.SendKeys({"Escape"});
        EXPECT_TRUE(WaitUntil([&] { return tmux.CaptureText().find("Save changes to file") == std::string::npos; }))
            << tmux.FramedScreen();
        EXPECT_TRUE(tmux.ScreenShows("Xfirst line"));
        EXPECT_EQ(kill(pid, 0), 0) << "the program still runs";
    }
    // While the question is up, a second signal ends the program at once.
    kill(pid, SIGTERM);
    ASSERT_TRUE(tmux.ScreenShows("Save changes to file:"));
    kill(pid, SIGTERM);
    ASSERT_TRUE(tmux.WaitForExit());
    EXPECT_EQ(tmux.ExitStatus(), 128 + SIGTERM);
    std::system(("rm -rf '" + szDir + "'").c_str());
}

}  // namespace
