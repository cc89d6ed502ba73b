// A hang-up, or a second request to end, arms the alarm that ends a program whose loop
// is too busy to read the signal pipe; a first request to end leaves the loop its time.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <vector>

#include "kw-text/device/terminal/signals.h"

namespace {

// Runs the signals in a child of its own (the handlers are installed once per process)
// and gives back, after each, the seconds left on the alarm (0: none set).
std::vector<int> AlarmAfterEach(std::vector<int> aiSignals)
{
    int afd[2];
    if (pipe(afd) != 0)
        return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(afd[0]);
        if (!SigInstall())
            _exit(1);
        for (const int iSignal : aiSignals) {
            raise(iSignal);
            const unsigned uLeft = alarm(0);
            if (uLeft)
                alarm(uLeft);  // left running, so a later signal finds it armed
            const char b = static_cast<char>(uLeft);
            if (write(afd[1], &b, 1) != 1)
                _exit(1);
        }
        alarm(0);
        _exit(0);
    }
    close(afd[1]);
    std::vector<int> aiLeft;
    char b = 0;
    while (read(afd[0], &b, 1) == 1)
        aiLeft.push_back(b);
    close(afd[0]);
    int iStatus = 0;
    waitpid(pid, &iStatus, 0);
    return aiLeft;
}

TEST(SignalEndingFallback, ArmedByAHangUpOrASecondRequestToEnd)
{
    struct Case {
        const char *pszName;
        std::vector<int> aiSignals;
        std::vector<bool> afArmed;
    };
    const Case aCases[] = {
        {"hang-up", {SIGHUP}, {true}},
        {"one request to end", {SIGTERM, SIGWINCH}, {false, false}},
        {"second request to end", {SIGINT, SIGTERM}, {false, true}},
    };
    for (const Case &c : aCases) {
        const std::vector<int> aiLeft = AlarmAfterEach(c.aiSignals);
        ASSERT_EQ(aiLeft.size(), c.afArmed.size()) << c.pszName;
        for (size_t i = 0; i < aiLeft.size(); ++i)
            EXPECT_EQ(aiLeft[i] > 0, c.afArmed[i]) << c.pszName << ", signal " << i;
    }
}

}  // namespace
