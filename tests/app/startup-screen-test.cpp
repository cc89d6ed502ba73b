// The screen before start: start-up reads the terminal's screen (here a live tmux pane,
// named by TMUX and TMUX_PANE as inside tmux) and keeps it for the DOS screen window
// until it is released.
#include <gtest/gtest.h>

#include <string>

#include "device/scoped-env.h"
#include "tmux-session.h"
#include "tools/screen-image.h"
#include "tools/screen-window.h"

namespace {

TEST(StartupScreen, StartUpKeepsTheTerminalsScreenUntilReleased)
{
    TmuxSession tmux("printf 'before orx'", 30, 6);
    ASSERT_TRUE(tmux.Started());
    ASSERT_TRUE(tmux.ScreenShows("before orx"));
    const std::string szSocket = tmux.Query("#{socket_path}");
    const std::string szPane = tmux.Query("#{pane_id}");
    {
        const ScopedEnv envTmux("TMUX", (szSocket + ",1,0").c_str());
        const ScopedEnv envPane("TMUX_PANE", szPane.c_str());
        EXPECT_TRUE(ScreenCapture());
    }
    const CellImage *pimg = ScreenImage();
    ASSERT_TRUE(pimg);
    ASSERT_EQ(pimg->cx, 30);
    ASSERT_EQ(pimg->cy, 6);
    std::string szRow;
    for (int x = 0; x < 10; ++x)
        szRow += static_cast<char>(pimg->cells[static_cast<size_t>(x)] & 0xFF);
    EXPECT_EQ(szRow, "before orx");

    EXPECT_TRUE(ScreenRelease());
    EXPECT_EQ(ScreenImage(), nullptr);
    EXPECT_FALSE(ScreenRelease());
}

}  // namespace
