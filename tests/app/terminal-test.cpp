// ORX in a real terminal (tmux): whatever way it ends, the terminal is left as it was.
#include <gtest/gtest.h>

#include "run-program.h"
#include "tmux-session.h"

namespace {

// Modes a program may switch on and must switch off again before it ends.
void ExpectTerminalRestored(TmuxSession &tmux)
{
    EXPECT_EQ(tmux.Query("#{alternate_on}"), "0");
    EXPECT_EQ(tmux.Query("#{cursor_flag}"), "1");
    EXPECT_EQ(tmux.Query("#{mouse_any_flag}"), "0");
    EXPECT_EQ(tmux.Query("#{keypad_flag}"), "0");
}

TEST(Terminal, UsageLeavesTheTerminalAlone)
{
    TmuxSession tmux(OrxBinary() + " /?");
    ASSERT_TRUE(tmux.Started());
    ASSERT_TRUE(tmux.WaitForExit());
    EXPECT_EQ(tmux.ExitStatus(), 0);
    EXPECT_NE(tmux.CaptureText().find("Usage: ORX [options] [file[s]]"), std::string::npos);
    ExpectTerminalRestored(tmux);
}

TEST(Terminal, FatalStartUpRestoresTheTerminalAndShowsTheLine)
{
    TmuxSession tmux(OrxBinary());
    ASSERT_TRUE(tmux.Started());
    ASSERT_TRUE(tmux.WaitForExit());
    EXPECT_EQ(tmux.ExitStatus(), 255);
    EXPECT_NE(tmux.CaptureText().find("ABORT AT orx.c("), std::string::npos) << tmux.CaptureText();
    ExpectTerminalRestored(tmux);
}

}  // namespace
