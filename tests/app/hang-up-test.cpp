// ORX on a pseudo-terminal ended by a hang-up with a changed text: the copy is kept and
// the program ends with the hang-up's status through the same teardown as File > Exit,
// so nothing it held is left behind (the sanitizer build runs this test too and fails
// it on a leak).
#include <gtest/gtest.h>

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
    ReadPtyUntil(fd, sz, szNeedle, msLimit);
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
    int fdMaster = -1;
    const pid_t pid = StartOrxOnPty(szFile, fdMaster);
    ASSERT_GE(pid, 0);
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
