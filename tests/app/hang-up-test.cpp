// ORX on a pseudo-terminal ended by a hang-up with a changed text: the copy is kept and
// the program ends with the hang-up's status through the same teardown as File > Exit,
// so nothing it held is left behind (the sanitizer build runs this test too and fails
// it on a leak).
#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "run-program.h"

namespace {

using namespace std::chrono;

// What the program wrote until the needle came, or msLimit passed.
std::string ReadUntil(int fd, const std::string &szNeedle, int msLimit)
{
    std::string sz;
    const auto tEnd = steady_clock::now() + milliseconds(msLimit);
    while (steady_clock::now() < tEnd && sz.find(szNeedle) == std::string::npos) {
        pollfd pfd{fd, POLLIN, 0};
        if (poll(&pfd, 1, 50) <= 0)
            continue;
        char ach[4096];
        const ssize_t cb = read(fd, ach, sizeof ach);
        if (cb <= 0)
            break;
        sz.append(ach, size_t(cb));
    }
    return sz;
}

std::string ReadAll(const std::string &szPath)
{
    std::ifstream in(szPath, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

TEST(HangUp, AChangedTextIsKeptAndTheProgramEndsWithTheHangUpsStatus)
{
    char szTemplate[] = "/tmp/orx-hangup-XXXXXX";
    ASSERT_NE(mkdtemp(szTemplate), nullptr);
    const std::string szDir = szTemplate;
    const std::string szFile = szDir + "/notes.txt";
    std::ofstream(szFile, std::ios::binary) << "hello\n";
    const std::string szBinary = OrxBinary();

    winsize ws{};
    ws.ws_col = 80;
    ws.ws_row = 25;
    int fdMaster = -1;
    const pid_t pid = forkpty(&fdMaster, nullptr, nullptr, &ws);
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        setenv("TERM", "xterm-256color", 1);
        execl(szBinary.c_str(), szBinary.c_str(), szFile.c_str(), static_cast<char *>(nullptr));
        _exit(127);
    }
    // The start-up questions go unanswered: the program draws after their timeout.
    ASSERT_NE(ReadUntil(fdMaster, "hello", 10000).find("hello"), std::string::npos);
    ASSERT_EQ(write(fdMaster, "X", 1), 1);
    ASSERT_NE(ReadUntil(fdMaster, "Xhello", 5000).find("Xhello"), std::string::npos);
    ASSERT_EQ(kill(pid, SIGHUP), 0);
    // The pseudo-terminal is read on, so the program's last output never blocks it.
    int iStatus = 0;
    pid_t pidEnded = 0;
    const auto tEnd = steady_clock::now() + seconds(10);
    while ((pidEnded = waitpid(pid, &iStatus, WNOHANG)) == 0 && steady_clock::now() < tEnd) {
        ReadUntil(fdMaster, "\x1b[?1049l", 50);
        usleep(10000);  // a terminal already closed returns at once
    }
    close(fdMaster);
    ASSERT_EQ(pidEnded, pid) << "the program did not end";
    ASSERT_TRUE(WIFEXITED(iStatus)) << "status " << iStatus;
    EXPECT_EQ(WEXITSTATUS(iStatus), 128 + SIGHUP);
    EXPECT_EQ(ReadAll(szFile), "hello\n");
    EXPECT_NE(ReadAll(szFile + ".orx-saved").find("Xhello"), std::string::npos);
    std::system(("rm -rf '" + szDir + "'").c_str());
}

}  // namespace
