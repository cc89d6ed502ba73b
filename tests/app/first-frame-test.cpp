// ORX on a pseudo-terminal that never answers the start-up questions: the first frame
// comes at once, before the program gives up on the answers (it sets its input modes,
// bracketed paste among them, only then), and the program works as usual afterwards.
#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string>

#include "run-program.h"

namespace {

using namespace std::chrono;

constexpr std::string_view kBracketedPasteOn = "\x1b[?2004h";

// Reads what the program wrote onto sz until the needle is in it or msLimit passed.
bool ReadUntil(int fd, std::string &sz, std::string_view svNeedle, int msLimit)
{
    const auto tEnd = steady_clock::now() + milliseconds(msLimit);
    while (sz.find(svNeedle) == std::string::npos) {
        if (steady_clock::now() >= tEnd)
            return false;
        pollfd pfd{fd, POLLIN, 0};
        if (poll(&pfd, 1, 50) <= 0)
            continue;
        char ach[4096];
        const ssize_t cb = read(fd, ach, sizeof ach);
        if (cb <= 0)
            return false;
        sz.append(ach, size_t(cb));
    }
    return true;
}

TEST(FirstFrame, ASilentTerminalSeesTheFirstFrameBeforeTheQueryIsGivenUp)
{
    char szTemplate[] = "/tmp/orx-firstframe-XXXXXX";
    ASSERT_NE(mkdtemp(szTemplate), nullptr);
    const std::string szDir = szTemplate;
    const std::string szFile = szDir + "/first.txt";
    std::ofstream(szFile, std::ios::binary) << "firstframe\n";
    const std::string szBinary = OrxBinary();

    winsize ws{};
    ws.ws_col = 80;
    ws.ws_row = 25;
    int fdMaster = -1;
    const pid_t pid = forkpty(&fdMaster, nullptr, nullptr, &ws);
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        setenv("TERM", "xterm-256color", 1);
        unsetenv("TMUX");
        execl(szBinary.c_str(), szBinary.c_str(), szFile.c_str(), static_cast<char *>(nullptr));
        _exit(127);
    }
    std::string sz;
    const bool fFrame = ReadUntil(fdMaster, sz, "firstframe", 10000);
    const size_t iFrame = sz.find("firstframe");
    const bool fModes = ReadUntil(fdMaster, sz, kBracketedPasteOn, 10000);
    const size_t iModes = sz.find(kBracketedPasteOn);
    // Typing still works once the modes are set.
    const bool fTyped = write(fdMaster, "X", 1) == 1 && ReadUntil(fdMaster, sz, "Xfirstframe", 5000);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    close(fdMaster);
    std::system(("rm -rf '" + szDir + "'").c_str());

    ASSERT_TRUE(fFrame) << "no first frame";
    ASSERT_TRUE(fModes) << "the input modes were never set";
    EXPECT_LT(iFrame, iModes) << "the first frame waited for the terminal's answers";
    EXPECT_TRUE(fTyped);
}

}  // namespace
