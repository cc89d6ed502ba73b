// ORX on a pseudo-terminal that never answers the start-up questions: the first frame
// comes at once, before the program gives up on the answers (it sets its input modes,
// bracketed paste among them, only then), and the program works as usual afterwards.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string>

#include "run-program.h"

namespace {

constexpr std::string_view kBracketedPasteOn = "\x1b[?2004h";

TEST(FirstFrame, ASilentTerminalSeesTheFirstFrameBeforeTheQueryIsGivenUp)
{
    char szTemplate[] = "/tmp/orx-firstframe-XXXXXX";
    ASSERT_NE(mkdtemp(szTemplate), nullptr);
    const std::string szDir = szTemplate;
    const std::string szFile = szDir + "/first.txt";
    std::ofstream(szFile, std::ios::binary) << "firstframe\n";
    int fdMaster = -1;
    const pid_t pid = StartOrxOnPty(szFile, fdMaster);
    ASSERT_GE(pid, 0);
    std::string sz;
    const bool fFrame = ReadPtyUntil(fdMaster, sz, "firstframe", 10000);
    const size_t iFrame = sz.find("firstframe");
    const bool fModes = ReadPtyUntil(fdMaster, sz, kBracketedPasteOn, 10000);
    const size_t iModes = sz.find(kBracketedPasteOn);
    // Typing still works once the modes are set.
    const bool fTyped = write(fdMaster, "X", 1) == 1 && ReadPtyUntil(fdMaster, sz, "Xfirstframe", 5000);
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
