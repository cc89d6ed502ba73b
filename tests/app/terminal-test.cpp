// ORX in a real terminal (tmux): whatever way it ends, the terminal is left as it was.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "run-program.h"
#include "tmux-session.h"

namespace {

TEST(Terminal, UsageLeavesTheTerminalAlone)
{
    TmuxSession tmux(OrxBinary() + " /?");
    ASSERT_TRUE(tmux.Started());
    ASSERT_TRUE(tmux.WaitForExit());
    EXPECT_EQ(tmux.ExitStatus(), 0);
    EXPECT_NE(tmux.CaptureText().find("Usage: ORX [options] [file[s]]"), std::string::npos);
    ExpectTerminalRestored(tmux);
}

// A terminal type that cannot show full screens is refused with one line and status 1,
// before anything is written to the terminal.
TEST(Terminal, DumbOrMissingTerminalTypeIsRefused)
{
    struct Case {
        const char *pszEnv;
        const char *pszLine;
    };
    for (const Case &c : {Case{"env TERM=dumb ", "terminal type \"dumb\" cannot show full screens"},
                          Case{"env -u TERM ", "TERM is not set"}}) {
        SCOPED_TRACE(c.pszEnv);
        TmuxSession tmux(c.pszEnv + OrxBinary());
        ASSERT_TRUE(tmux.Started());
        ASSERT_TRUE(tmux.WaitForExit());
        EXPECT_EQ(tmux.ExitStatus(), 1);
        const std::string szScreen = tmux.CaptureText();
        EXPECT_NE(szScreen.find(c.pszLine), std::string::npos) << szScreen;
        EXPECT_EQ(szScreen.find("Orxan"), std::string::npos) << szScreen;
        ExpectTerminalRestored(tmux);
    }
}

// A copy of the program in a folder without its resource file cannot start: the
// fatal line comes after the terminal was put back.
TEST(Terminal, FatalStartUpRestoresTheTerminalAndShowsTheLine)
{
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("orx-fatal-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path copy = dir / "orx";
    fs::copy_file(OrxBinary(), copy, fs::copy_options::overwrite_existing);
    {
        TmuxSession tmux(copy.string());
        ASSERT_TRUE(tmux.Started());
        ASSERT_TRUE(tmux.WaitForExit());
        EXPECT_EQ(tmux.ExitStatus(), 255);
        const std::string szScreen = tmux.CaptureText();
        EXPECT_NE(szScreen.find("ABORT AT orx.c("), std::string::npos) << szScreen;
        EXPECT_NE(szScreen.find("Can't load resource information:"), std::string::npos) << szScreen;
        ExpectTerminalRestored(tmux);
    }
    fs::remove_all(dir);
}

}  // namespace
