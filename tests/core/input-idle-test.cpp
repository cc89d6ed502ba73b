// An idle program on a real terminal device: the message loop sleeps in the device
// until its timer is due, wakes no more often than the timer asks, does not spin
// between its sleeps and writes nothing to the terminal. Counts, not times, decide:
// the machine running the tests may be slow at any moment.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "kw-text/core/windows/wnd.h"
#include "kw-text/device/input/terminal-input.h"
#include "kw-text/kw-text.h"

namespace {

// Measures an idle message loop on a pseudo-terminal, with the test holding the master side and
// TerminalInput reading the slave through TerminalFd. After the start-up output is drained, a
// timer drives the loop for a fixed number of ticks. Elapsed time, wake-ups and processor time are
// taken as differences around that loop, and the master is then checked for stray output.
int fdTerminal = -1;
int TerminalFd() { return fdTerminal; }

// Stops after msQuiet milliseconds of silence; each chunk that arrives starts the wait anew, so
// this is not a limit on the total time.
std::string ReadAvailable(int fd, int msQuiet)
{
    std::string sz;
    pollfd pfd{fd, POLLIN, 0};
    char ach[1024];
    while (poll(&pfd, 1, msQuiet) > 0 && (pfd.revents & POLLIN)) {
        const ssize_t cb = read(fd, ach, sizeof ach);
        if (cb <= 0)
            break;
        sz.append(ach, size_t(cb));
    }
    return sz;
}

TEST(IdleProgram, SleepsUntilItsTimerAndWakesNoMoreOftenThanItAsks)
{
    const int fdMaster = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(fdMaster, 0);
    ASSERT_EQ(grantpt(fdMaster), 0);
    ASSERT_EQ(unlockpt(fdMaster), 0);
    fdTerminal = open(ptsname(fdMaster), O_RDWR | O_NOCTTY);
    ASSERT_GE(fdTerminal, 0);
    // The terminal answers the start-up query at once.
    ASSERT_EQ(write(fdMaster, "\x1b[?62;c", 7), 7);

    {
        TerminalInput input(TerminalFd, false);
        InpSetDevice(&input);
        ASSERT_TRUE(WinCreateMsgQueue(nullptr, 32));
        ReadAvailable(fdMaster, 50);  // the query

        constexpr uint16_t kInterval = 100;
        constexpr int kTicks = 8;
        const uint16_t idTimer = WinStartTimer(nullptr, 0, kInterval);
        ASSERT_NE(idTimer, 0);
        const unsigned cWakeUpsBefore = input.IdleWakeUps();
        const unsigned cTimeoutsBefore = input.IdleTimeouts();
        const unsigned cPollsBefore = input.PollCalls();
        QMSG qmsg;
        int cTicks = 0;
        while (cTicks < kTicks && WinGetMsg(&qmsg, nullptr, 0, 0))
            cTicks += qmsg.msg == WM_TIMER;
        const unsigned cWakeUps = input.IdleWakeUps() - cWakeUpsBefore;
        const unsigned cTimeouts = input.IdleTimeouts() - cTimeoutsBefore;
        const unsigned cPolls = input.PollCalls() - cPollsBefore;

        // A slow moment can only merge wake-ups, never add any.
        EXPECT_LE(cWakeUps, unsigned(kTicks) + 2) << "one sleep per tick, give or take a rounding";
        // A timer that fired early would give its ticks with no sleep between them.
        EXPECT_GE(cWakeUps, unsigned(kTicks) / 2) << "the ticks come after sleeps";
        EXPECT_EQ(cTimeouts, cWakeUps) << "only the timer ends the sleeps: nothing else wakes the program";
        EXPECT_LE(cPolls, 3 * (cWakeUps + 1)) << "a few looks for input per wake-up, no spinning between sleeps";
        EXPECT_EQ(ReadAvailable(fdMaster, 20), "") << "an idle program writes nothing";

        WinStopTimer(nullptr, idTimer);
        WinDestroyMsgQueue();
        InpSetDevice(nullptr);
    }
    close(fdTerminal);
    close(fdMaster);
    fdTerminal = -1;
}

}  // namespace
