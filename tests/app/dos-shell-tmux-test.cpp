// The DOS shell end to end in a real terminal (tmux): the terminal is handed back to a
// shell and taken over again with the desktop intact and working; a size change during
// the shell; a full-screen program inside it; a shell that cannot be run; shells that
// leave the terminal in a strange mode or are killed.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <thread>

#include "run-program.h"
#include "tmux-session.h"

namespace {

using namespace std::chrono_literals;

constexpr const char *kReady = "Orxan v1.05a/DPMI -- Compiled: Nov 02 1999";
constexpr const char *kShellBanner = "Type exit (or press Ctrl+D) to return to ORX ...";

std::string Shade(size_t cColumns)
{
    std::string sz;
    for (size_t i = 0; i < cColumns; ++i)
        sz += "\u2591";
    return sz;
}

// Where StartOrx leaves the process id of the ORX it starts.
std::string PidFile() { return "/tmp/orx-shell-pid-" + std::to_string(getpid()); }

// ORX in an 80 x 25 pane with the given shell as COMSPEC and a plain prompt, its
// desktop up; null (the failure noted) when it did not come up.
std::unique_ptr<TmuxSession> StartOrx(const std::string &szShell)
{
    std::remove(PidFile().c_str());
    auto ptmux = std::make_unique<TmuxSession>("sh -c 'echo $$ > " + PidFile() + "; exec env COMSPEC=" + szShell +
                                               " PS1=orx-shell$ ENV= " + OrxBinary() + "'");
    if (!ptmux->Started() || !CloseOpenFileDialog(*ptmux) || !ptmux->WaitForRow(24, kReady)) {
        ADD_FAILURE() << "ORX did not come up\n" << ptmux->FramedScreen();
        return nullptr;
    }
    return ptmux;
}

// File > DOS shell, then the shell's prompt on the main screen.
::testing::AssertionResult EnterShell(TmuxSession &tmux)
{
    tmux.SendKeys({"M-f"});
    if (!tmux.WaitForText("DOS shell"))
        return ::testing::AssertionFailure() << "no File menu\n" << tmux.FramedScreen();
    tmux.SendKeys({"d"});
    if (!tmux.WaitForText(kShellBanner) || !tmux.WaitForText("orx-shell$"))
        return ::testing::AssertionFailure() << "no shell\n" << tmux.FramedScreen();
    return ::testing::AssertionSuccess();
}

// Escape closes the pull-down, a second one (once the first has been taken as a lone
// ESC and the pull-down is gone) leaves the menu bar; true once the status line shows
// the ready text again.
bool LeaveMenus(TmuxSession &tmux, size_t cy)
{
    // The rows above the status line, whose clock changes on its own.
    auto above = [&] {
        std::vector<std::string> rows = tmux.Capture();
        rows.resize(cy - 1);
        return rows;
    };
    const std::vector<std::string> menuOpen = above();
    tmux.SendKeys({"Escape"});
    if (!WaitUntil([&] { return above() != menuOpen; }))
        return false;
    tmux.SendKeys({"Escape"});
    return tmux.WaitForRow(cy - 1, kReady);
}

// The desktop is back at the given size, and keys and the mouse reach it.
void ExpectDesktopWorking(TmuxSession &tmux, size_t cx, size_t cy)
{
    ASSERT_TRUE(tmux.WaitForRow(cy - 1, kReady)) << tmux.FramedScreen();
    EXPECT_EQ(tmux.Query("#{alternate_on}"), "1");
    EXPECT_NE(tmux.Row(cy - 2).find(Shade(cx)), std::string::npos) << tmux.FramedScreen();
    tmux.SendKeys({"M-w"});
    EXPECT_TRUE(tmux.ScreenShows("Cascade"));
    ASSERT_TRUE(LeaveMenus(tmux, cy)) << tmux.FramedScreen();
    // A click on "Window" in the menu bar opens it too.
    const size_t x = tmux.Row(0).find("Window");
    ASSERT_NE(x, std::string::npos);
    const std::string szCol = std::to_string(x + 2);
    tmux.SendKeys({"\x1b[<0;" + szCol + ";1M", "\x1b[<0;" + szCol + ";1m"}, true);
    EXPECT_TRUE(tmux.ScreenShows("Cascade"));
    ASSERT_TRUE(LeaveMenus(tmux, cy)) << tmux.FramedScreen();
}

void ExpectEndedCleanly(TmuxSession &tmux)
{
    tmux.SendKeys({"M-x"});
    ASSERT_TRUE(tmux.WaitForExit()) << tmux.FramedScreen();
    EXPECT_EQ(tmux.ExitStatus(), 0);
    ExpectTerminalRestored(tmux);
}

// ORX with /bin/sh as its shell, already in the shell.
class DosShellE2e : public ::testing::Test {
protected:
    void SetUp() override
    {
        ptmux_ = StartOrx("/bin/sh");
        ASSERT_TRUE(ptmux_);
        ASSERT_TRUE(EnterShell(*ptmux_));
    }

    std::unique_ptr<TmuxSession> ptmux_;
};

TEST_F(DosShellE2e, EchoInTheShellThenBackToAWorkingDesktop)
{
    TmuxSession &tmux = *ptmux_;
    // The shell has the terminal as it was before ORX: main screen, cursor shown, no
    // mouse reports.
    EXPECT_EQ(tmux.Query("#{alternate_on}"), "0");
    EXPECT_EQ(tmux.Query("#{cursor_flag}"), "1");
    EXPECT_EQ(tmux.Query("#{mouse_any_flag}"), "0");
    tmux.SendKeys({"echo hel''lo; exit"}, true);
    tmux.SendKeys({"Enter"});
    ExpectDesktopWorking(tmux, 80, 25);
    // A second shell starts where the first left the screen: its banner comes under
    // what the first wrote, not over it from the top.
    ASSERT_TRUE(EnterShell(tmux));
    EXPECT_TRUE(tmux.ScreenShows("hello"));
    const std::vector<std::string> rows = tmux.Capture();
    size_t iHello = rows.size(), iLastBanner = rows.size();
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].find("hello") != std::string::npos && iHello == rows.size())
            iHello = i;
        if (rows[i].find(kShellBanner) != std::string::npos)
            iLastBanner = i;
    }
    ASSERT_LT(iHello, rows.size()) << tmux.FramedScreen();
    ASSERT_LT(iLastBanner, rows.size()) << tmux.FramedScreen();
    EXPECT_GT(iLastBanner, iHello) << tmux.FramedScreen();
    tmux.SendKeys({"exit", "Enter"});
    ExpectDesktopWorking(tmux, 80, 25);
    ExpectEndedCleanly(tmux);
}

TEST_F(DosShellE2e, ASizeChangeDuringTheShellReachesItAndTheDesktop)
{
    TmuxSession &tmux = *ptmux_;
    tmux.Resize(100, 30);
    ASSERT_TRUE(WaitUntil([&] { return tmux.Query("#{pane_width}x#{pane_height}") == "100x30"; }));
    tmux.SendKeys({"stty size", "Enter"});
    EXPECT_TRUE(tmux.ScreenShows("30 100"));
    tmux.SendKeys({"exit", "Enter"});
    ExpectDesktopWorking(tmux, 100, 30);
    ExpectEndedCleanly(tmux);
}

TEST_F(DosShellE2e, AFullScreenProgramInsideTheShell)
{
    TmuxSession &tmux = *ptmux_;
    tmux.SendKeys({"vi -u NONE -N /dev/null", "Enter"});
    ASSERT_TRUE(WaitUntil([&] { return tmux.Query("#{alternate_on}") == "1"; })) << tmux.FramedScreen();
    tmux.SendKeys({"i", "typed in vi", "Escape"});
    EXPECT_TRUE(tmux.ScreenShows("typed in vi"));
    tmux.SendKeys({":q!", "Enter"});
    ASSERT_TRUE(WaitUntil([&] { return tmux.Query("#{alternate_on}") == "0"; })) << tmux.FramedScreen();
    tmux.SendKeys({"exit", "Enter"});
    ExpectDesktopWorking(tmux, 80, 25);
    ExpectEndedCleanly(tmux);
}

// Output that used to break the terminal emulator behind the shell's screen: a repeat of
// a character of no width (it never ended) and a sequence with sixty parameters (it wrote
// past an array). ORX follows both and comes back.
TEST_F(DosShellE2e, OutputThatBreaksTerminalEmulatorsIsFollowedSafely)
{
    TmuxSession &tmux = *ptmux_;
    const std::string szParameters(60, ';');
    tmux.SendKeys({"printf '\\314\\210\\033[5b\\033[1" + szParameters + "m'; echo survived; exit"}, true);
    tmux.SendKeys({"Enter"});
    ExpectDesktopWorking(tmux, 80, 25);
    ExpectEndedCleanly(tmux);
}

// A request to end ORX while the shell runs hangs the shell up; ORX then ends as for
// that request, with the terminal restored.
TEST_F(DosShellE2e, ARequestToEndDuringTheShellEndsBoth)
{
    TmuxSession &tmux = *ptmux_;
    pid_t pid = 0;
    std::ifstream(PidFile()) >> pid;
    ASSERT_GT(pid, 0);
    kill(pid, SIGTERM);
    ASSERT_TRUE(tmux.WaitForExit()) << tmux.FramedScreen();
    EXPECT_EQ(tmux.ExitStatus(), 128 + SIGTERM);
    ExpectTerminalRestored(tmux);
}

TEST(DosShellE2eStart, AShellThatCannotRunIsReportedAndTheDesktopStays)
{
    const std::unique_ptr<TmuxSession> ptmux = StartOrx("/nonexistent/shell");
    ASSERT_TRUE(ptmux);
    TmuxSession &tmux = *ptmux;
    tmux.SendKeys({"M-f"});
    ASSERT_TRUE(tmux.ScreenShows("DOS shell"));
    tmux.SendKeys({"d"});
    // The error box names the program and the system's reason; Enter closes it.
    ASSERT_TRUE(tmux.ScreenShows("Can't run /nonexistent/shell:")) << tmux.FramedScreen();
    EXPECT_TRUE(tmux.ScreenShows("No such file or directory")) << tmux.FramedScreen();
    EXPECT_EQ(tmux.Query("#{alternate_on}"), "1");
    tmux.SendKeys({"Enter"});
    EXPECT_EQ(tmux.CaptureText().find(kShellBanner), std::string::npos) << tmux.FramedScreen();
    tmux.SendKeys({"M-w"});
    EXPECT_TRUE(tmux.ScreenShows("Cascade"));
    EXPECT_EQ(tmux.CaptureText().find("Can't run"), std::string::npos) << tmux.FramedScreen();
    ASSERT_TRUE(LeaveMenus(tmux, 25));
    ExpectEndedCleanly(tmux);
}

// However the shell ends, ORX takes the terminal back with its own modes.
TEST(DosShellE2eStart, AStrangeModeOrAKilledShellLeavesTheDesktopIntact)
{
    constexpr const char *kEndings[] = {
        "stty raw -echo; printf '\\033[?1049h\\033[?25l'; exit",
        "kill -KILL $$",
        // An unfinished string, insert mode, scroll margins and origin mode left on.
        "printf '\\033P\\033[4h\\033[5;10r\\033[?6h'; exit",
    };
    for (const char *pszEnding : kEndings) {
        SCOPED_TRACE(pszEnding);
        const std::unique_ptr<TmuxSession> ptmux = StartOrx("/bin/sh");
        ASSERT_TRUE(ptmux);
        TmuxSession &tmux = *ptmux;
        ASSERT_TRUE(EnterShell(tmux));
        tmux.SendKeys({pszEnding}, true);
        tmux.SendKeys({"Enter"});
        ExpectDesktopWorking(tmux, 80, 25);
        ExpectEndedCleanly(tmux);
    }
}

// Whatever signal ends ORX while the shell runs, the terminal settings found at start
// are back afterwards: those that ask to end it (it ends as for a hang-up) and those
// of a crash (it ends at once).
TEST(DosShellE2eStart, EveryEndingSignalDuringTheShellRestoresTheTerminalSettings)
{
    constexpr int kSignals[] = {SIGINT,  SIGTERM, SIGHUP,  SIGQUIT, SIGUSR1, SIGUSR2,
                                SIGALRM, SIGPIPE, SIGSEGV, SIGABRT, SIGXCPU};
    char szTemplate[] = "/tmp/orx-stty-XXXXXX";
    ASSERT_NE(mkdtemp(szTemplate), nullptr);
    const std::string szDir = szTemplate;
    for (const int iSignal : kSignals) {
        SCOPED_TRACE(strsignal(iSignal));
        std::remove((szDir + "/after").c_str());
        const std::string szInner = "echo \\$\\$ > " + szDir +
                                    "/pid; exec env COMSPEC=/bin/sh PS1=orx-shell$ ENV= " + OrxBinary() + " " + szDir +
                                    "/none.txt";
        TmuxSession tmux("sh -c 'stty -g > " + szDir + "/before; sh -c \"" + szInner + "\"; stty -g > " + szDir +
                         "/after; echo ended'");
        ASSERT_TRUE(tmux.Started());
        // The missing file's box, then the desktop and the shell.
        ASSERT_TRUE(tmux.ScreenShows("Can't locate file:"));
        tmux.SendKeys({"Enter"});
        ASSERT_TRUE(tmux.WaitForRow(24, kReady)) << tmux.FramedScreen();
        ASSERT_TRUE(EnterShell(tmux));
        pid_t pid = 0;
        std::ifstream(szDir + "/pid") >> pid;
        ASSERT_GT(pid, 0);
        kill(pid, iSignal);
        ASSERT_TRUE(tmux.ScreenShows("ended")) << tmux.FramedScreen();
        std::string szBefore, szAfter;
        std::ifstream(szDir + "/before") >> szBefore;
        std::ifstream(szDir + "/after") >> szAfter;
        EXPECT_FALSE(szBefore.empty());
        EXPECT_EQ(szAfter, szBefore);
    }
    std::system(("rm -rf '" + szDir + "'").c_str());
}

// Keys typed in the same burst as the ones that asked for the shell belong to the shell,
// never to the document behind it.
TEST(DosShellE2eStart, KeysTypedAheadOfTheShellReachTheShell)
{
    char szTemplate[] = "/tmp/orx-ahead-XXXXXX";
    ASSERT_NE(mkdtemp(szTemplate), nullptr);
    const std::string szDir = szTemplate;
    std::ofstream(szDir + "/a.txt") << "hello\n";
    TmuxSession tmux("env COMSPEC=/bin/sh PS1=orx-shell$ ENV= " + OrxBinary() + " " + szDir + "/a.txt");
    ASSERT_TRUE(tmux.Started());
    ASSERT_TRUE(tmux.ScreenShows("hello"));
    tmux.SendKeys({"\x1b[21~fdabc"}, true);  // F10, File, DOS shell, then "abc"
    // The keys may come before the shell's prompt or after it, as typing ahead of any
    // shell does; the shell's answer to them shows that it read them.
    ASSERT_TRUE(tmux.ScreenShows(kShellBanner));
    tmux.SendKeys({"Enter"});
    ASSERT_TRUE(WaitUntil([&] {
        const std::string sz = tmux.CaptureText();
        return sz.find("abc: ") != std::string::npos && sz.find("not found") != std::string::npos;
    })) << tmux.FramedScreen();
    tmux.SendKeys({"exit", "Enter"});
    ASSERT_TRUE(tmux.ScreenShows("║hello"));
    EXPECT_EQ(tmux.CaptureText().find("abc"), std::string::npos) << tmux.FramedScreen();
    tmux.SendKeys({"M-x"});
    EXPECT_TRUE(tmux.WaitForExit()) << tmux.FramedScreen();
    std::system(("rm -rf '" + szDir + "'").c_str());
}

// A command longer than the queue holds, typed in the same write as the keys that asked
// for the shell, reaches the shell whole and in order; keys typed in the same write as
// the shell's end reach the desktop.
TEST(DosShellE2eStart, KeysTypedAroundTheShellAllArriveWhereTheyBelong)
{
    char szTemplate[] = "/tmp/orx-ahead-XXXXXX";
    ASSERT_NE(mkdtemp(szTemplate), nullptr);
    const std::string szDir = szTemplate;
    std::ofstream(szDir + "/a.txt") << "hello\n";
    std::string szPayload;
    for (int i = 0; i < 20; ++i)
        szPayload += "0123456789"[i % 10] + std::string("abcdefghi");
    TmuxSession tmux("env COMSPEC=/bin/sh PS1=orx-shell$ ENV= " + OrxBinary() + " " + szDir + "/a.txt");
    ASSERT_TRUE(tmux.Started());
    ASSERT_TRUE(tmux.ScreenShows("hello"));
    const std::string szCommand = "printf %s " + szPayload + " > " + szDir + "/out";
    ASSERT_GE(szCommand.size(), 200u);
    tmux.SendKeys({"\x1b[21~fd" + szCommand}, true);  // F10, File, DOS shell, the command
    ASSERT_TRUE(tmux.ScreenShows(kShellBanner));
    tmux.SendKeys({"Enter"});
    auto written = [&] {
        std::string sz;
        std::getline(std::ifstream(szDir + "/out"), sz);
        return sz;
    };
    EXPECT_TRUE(WaitUntil([&] { return written() == szPayload; })) << written() << "\n" << tmux.FramedScreen();
    // Keys typed in the same write as the shell's end are the desktop's: Alt+W opens its
    // Window menu.
    tmux.SendKeys({"exit\r\x1bw"}, true);
    ASSERT_TRUE(tmux.ScreenShows("Cascade"));
    tmux.SendKeys({"Escape"});
    ASSERT_TRUE(WaitUntil([&] { return tmux.CaptureText().find("Cascade") == std::string::npos; }));
    tmux.SendKeys({"Escape"});
    ASSERT_TRUE(tmux.ScreenShows("║hello"));
    EXPECT_EQ(tmux.CaptureText().find("abcdefghi"), std::string::npos) << tmux.FramedScreen();
    tmux.SendKeys({"M-x"});
    EXPECT_TRUE(tmux.WaitForExit()) << tmux.FramedScreen();
    std::system(("rm -rf '" + szDir + "'").c_str());
}

}  // namespace
