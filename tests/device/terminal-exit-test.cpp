// However a program on the terminal display ends (a signal asking it to stop, a crash,
// abort, the fatal path, a normal exit), the terminal is left usable: main screen, echo
// and line editing back, cursor shown, mouse reporting off.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "pty-pair.h"
#include "vterm-screen.h"

namespace {

// Starts the helper with the pty as its controlling terminal and standard streams.
pid_t StartHelper(PtyPair &pty)
{
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    // The order matters: TIOCSCTTY works only for a session leader with no controlling terminal,
    // and setsid() makes the child just that.
    setsid();
    ioctl(pty.Slave(), TIOCSCTTY, 0);
    dup2(pty.Slave(), 0);
    dup2(pty.Slave(), 1);
    dup2(pty.Slave(), 2);
    // The limit survives exec, so the cases that end in a crash leave no core file behind.
    const rlimit rlNoCore{0, 0};
    setrlimit(RLIMIT_CORE, &rlNoCore);
    setenv("LC_ALL", "C.UTF-8", 1);
    execl(DISPLAY_CRASH_HELPER, DISPLAY_CRASH_HELPER, static_cast<char *>(nullptr));
    // Reached only when execl fails. Returning instead would let the forked copy run on through
    // the test as a second parent.
    _exit(127);
}

// Feeds the terminal's output to the emulator until the helper ends; its wait status.
int WaitForEnd(PtyPair &pty, VtermScreen &vt, pid_t pid)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int iStatus = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        // Output is read on every round, since a helper blocked on writing to a full pty could
        // never end.
        vt.Feed(pty.ReadAvailable(std::chrono::milliseconds(20)));
        if (waitpid(pid, &iStatus, WNOHANG) == pid) {
            // The helper's last bytes may still be unread when it is reaped. Without this second
            // read, the screen checks could miss the sequences that restore the terminal.
            vt.Feed(pty.ReadAvailable(std::chrono::milliseconds(50)));
            return iStatus;
        }
    }
    kill(pid, SIGKILL);
    waitpid(pid, &iStatus, 0);
    // With glibc, -1 satisfies neither WIFEXITED nor WIFSIGNALED, so a helper that had to be
    // killed fails both kinds of case.
    return -1;
}

// Holds the test back until the helper has drawn; a signal or key sent sooner could arrive before
// there is a changed terminal to restore.
bool WaitForReady(PtyPair &pty, VtermScreen &vt)
{
    for (int i = 0; i < 100; ++i) {
        vt.Feed(pty.ReadAvailable(std::chrono::milliseconds(20)));
        if (vt.RowText(0).starts_with("HELPER READY"))
            return true;
    }
    return false;
}

// One way of ending the helper. iExpected is a signal number when fSignalled is set, otherwise an
// exit code.
struct EndCase {
    const char *pszName;
    int iSignal;         // sent to the helper, or 0
    const char *pszKey;  // typed on its terminal, or null
    bool fSignalled;     // the helper dies of iExpected rather than exiting with it
    int iExpected;
};

// GoogleTest finds this by argument lookup, so it must stay in EndCase's namespace; failures then
// show the name instead of raw bytes.
void PrintTo(const EndCase &c, std::ostream *pos) { *pos << c.pszName; }

class TerminalExit : public testing::TestWithParam<EndCase> {};

TEST_P(TerminalExit, LeavesTheTerminalUsable)
{
    const EndCase &c = GetParam();
    PtyPair pty(80, 25);
    ASSERT_TRUE(pty.Ok());
    const termios tiosBefore = pty.Settings();
    VtermScreen vt(80, 25);
    const pid_t pid = StartHelper(pty);
    // A failed fork gives -1, and kill(-1, ...) would signal every process the user may signal.
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(WaitForReady(pty, vt)) << "the helper never drew its screen";
    // These three checks show that the helper did change the terminal; otherwise the checks after
    // its end could pass with nothing restored.
    ASSERT_TRUE(vt.AltScreen());
    ASSERT_NE(vt.MouseMode(), 0);
    ASSERT_FALSE(pty.Settings().c_lflag & ECHO);

    if (c.iSignal)
        kill(pid, c.iSignal);
    if (c.pszKey)
        pty.Type(c.pszKey);
    const int iStatus = WaitForEnd(pty, vt, pid);
    // The kind of ending is asserted first, because WTERMSIG and WEXITSTATUS mean something only
    // for their own kind.
    if (c.fSignalled) {
        ASSERT_TRUE(WIFSIGNALED(iStatus)) << "status " << iStatus;
        EXPECT_EQ(WTERMSIG(iStatus), c.iExpected);
    } else {
        ASSERT_TRUE(WIFEXITED(iStatus)) << "status " << iStatus;
        EXPECT_EQ(WEXITSTATUS(iStatus), c.iExpected);
    }

    const termios tiosAfter = pty.Settings();
    EXPECT_TRUE(tiosAfter.c_lflag & ECHO);
    EXPECT_TRUE(tiosAfter.c_lflag & ICANON);
    // Whole flag words are compared, which also catches changed bits other than ECHO and ICANON.
    EXPECT_EQ(tiosAfter.c_lflag, tiosBefore.c_lflag);
    EXPECT_EQ(tiosAfter.c_iflag, tiosBefore.c_iflag);
    EXPECT_EQ(tiosAfter.c_oflag, tiosBefore.c_oflag);
    EXPECT_FALSE(vt.AltScreen()) << "still on the alternate screen";
    EXPECT_TRUE(vt.CursorVisible());
    EXPECT_EQ(vt.MouseMode(), 0) << "mouse reports would reach the shell";
    EXPECT_FALSE(vt.RowText(0).starts_with("HELPER READY"));
}

// Where fSignalled is false for a signal, the helper must exit by itself with 128 plus its number:
// SIGTERM is 15, so 143. The names become part of the test names, so they must be unique and
// alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    EveryWayOut, TerminalExit,
    testing::Values(EndCase{"Sigterm", SIGTERM, nullptr, false, 128 + SIGTERM},
                    EndCase{"Sighup", SIGHUP, nullptr, false, 128 + SIGHUP}, EndCase{"Segfault", 0, "s", true, SIGSEGV},
                    EndCase{"ForeignSigsegv", SIGSEGV, nullptr, true, SIGSEGV}, EndCase{"Abort", 0, "a", true, SIGABRT},
                    EndCase{"Sigquit", SIGQUIT, nullptr, false, 128 + SIGQUIT},
                    EndCase{"Sigusr1", SIGUSR1, nullptr, false, 128 + SIGUSR1},
                    EndCase{"Sigusr2", SIGUSR2, nullptr, false, 128 + SIGUSR2},
                    EndCase{"Sigalrm", SIGALRM, nullptr, false, 128 + SIGALRM},
                    EndCase{"Sigpipe", SIGPIPE, nullptr, false, 128 + SIGPIPE},
                    EndCase{"Sigxcpu", SIGXCPU, nullptr, true, SIGXCPU}, EndCase{"FatalPath", 0, "f", false, 255},
                    EndCase{"NormalExit", 0, "q", false, 0}),
    [](const testing::TestParamInfo<EndCase> &info) { return std::string(info.param.pszName); });

TEST(TerminalExitFatal, TheFatalLineLandsOnTheMainScreen)
{
    PtyPair pty(80, 25);
    VtermScreen vt(80, 25);
    const pid_t pid = StartHelper(pty);
    ASSERT_TRUE(WaitForReady(pty, vt));
    pty.Type("f");
    // Called for the output it feeds to the emulator; the FatalPath case above checks the exit
    // status.
    WaitForEnd(pty, vt, pid);
    bool fFound = false;
    // Every row is searched, so the test does not depend on where the cursor stood when the line
    // was printed.
    for (int y = 0; y < 25; ++y)
        fFound = fFound || vt.RowText(y).find("ABORT AT helper(1) fatal path") != std::string::npos;
    EXPECT_TRUE(fFound);
}

}  // namespace
