// An idle program on a real terminal device: the message loop sleeps in the device
// until its timer is due, wakes no more often than the timer asks, uses next to no
// processor time and writes nothing to the terminal.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "kw-text/core/windows/wnd.h"
#include "kw-text/device/input/terminal-input.h"
#include "kw-text/kw-text.h"

namespace {

int fdTerminal = -1;
int TerminalFd() { return fdTerminal; }

long CpuMicroseconds()
{
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return (ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) * 1000000L + ru.ru_utime.tv_usec + ru.ru_stime.tv_usec;
}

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
        const long usCpuBefore = CpuMicroseconds();
        const auto tStart = std::chrono::steady_clock::now();
        QMSG qmsg;
        int cTicks = 0;
        while (cTicks < kTicks && WinGetMsg(&qmsg, nullptr, 0, 0))
            cTicks += qmsg.msg == WM_TIMER;
        const auto msElapsed =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - tStart).count();
        const long usCpu = CpuMicroseconds() - usCpuBefore;
        const unsigned cWakeUps = input.IdleWakeUps() - cWakeUpsBefore;

        EXPECT_GE(msElapsed, kTicks * kInterval - 20) << "the ticks are not early";
        EXPECT_LT(msElapsed, kTicks * kInterval + 500);
        EXPECT_LE(cWakeUps, unsigned(kTicks) + 2) << "one sleep per tick, give or take a rounding";
        EXPECT_GE(cWakeUps, unsigned(kTicks) - 1);
        EXPECT_LT(usCpu, 50000) << "an idle program uses next to no processor time";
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
