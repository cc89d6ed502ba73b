// Reading the screen before start from a live tmux pane, the way the program does it from
// inside tmux: TMUX and TMUX_PANE name the server and pane.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "kw-text/device/display/glyphs.h"
#include "kw-text/device/shell/screen-capture.h"
#include "scoped-env.h"
#include "tests/wait-until.h"

namespace {

std::string Shell(const std::string &szCommand)
{
    std::string szOut;
    if (FILE *pf = popen(szCommand.c_str(), "r")) {
        char ach[512];
        size_t cb;
        while ((cb = fread(ach, 1, sizeof ach, pf)) > 0)
            szOut.append(ach, cb);
        pclose(pf);
    }
    while (!szOut.empty() && szOut.back() == '\n')
        szOut.pop_back();
    return szOut;
}

TEST(ScreenCaptureTmux, TheCurrentPaneIsReadWithItsColoursAndCursor)
{
    if (Shell("command -v tmux").empty())
        GTEST_SKIP() << "tmux is not installed";
    const std::string szSocket = "/tmp/orx-capture-" + std::to_string(getpid());
    const std::string szTmux = "tmux -S " + szSocket + " -f /dev/null";
    Shell(szTmux + " new-session -d -x 30 -y 6 -e LANG=C.UTF-8 "
                   "\"printf '\\033[1;1Hplain \\033[44;93mcolour\\033[0m\\r\\n\\342\\225\\224\\342\\225\\220"
                   "\\033[3;5H'; sleep 30\" 2>/dev/null");
    const std::string szPane = Shell(szTmux + " display-message -p '#{pane_id}' 2>/dev/null");
    ASSERT_FALSE(szPane.empty()) << "tmux did not start";
    // The capture reads what the pane shows once printf has run: the cursor stands on
    // row 3 after the box characters.
    ASSERT_TRUE(WaitUntil(
        [&] { return Shell(szTmux + " display-message -p -t " + szPane + " '#{cursor_y}' 2>/dev/null") == "2"; }));

    CellImage img;
    BOOL fCaptured = FALSE;
    {
        const ScopedEnv envTmux("TMUX", (szSocket + ",1,0").c_str());
        const ScopedEnv envPane("TMUX_PANE", szPane.c_str());
        fCaptured = VioCaptureScreen(&img);
    }
    Shell(szTmux + " kill-server 2>/dev/null");
    unlink(szSocket.c_str());

    ASSERT_TRUE(fCaptured);
    ASSERT_EQ(img.cx, 30);
    ASSERT_EQ(img.cy, 6);
    std::string szRow0, szRow1;
    for (int x = 0; x < 12; ++x) {
        szRow0 += char(img.cells[size_t(x)]);
        AppendUtf8(szRow1, GlyphToUnicode(uint8_t(img.cells[30 + size_t(x)])));
    }
    EXPECT_EQ(szRow0, "plain colour");
    EXPECT_EQ(szRow1, "╔═          ");
    EXPECT_EQ(img.cells[0] >> 8, 0x07);
    EXPECT_EQ(img.cells[6] >> 8, 0x1E);  // bright yellow on blue
    EXPECT_EQ(img.xCursor, 4);
    EXPECT_EQ(img.yCursor, 2);
}

TEST(ScreenCaptureTmux, ATmuxThatIsNotThereGivesNoImage)
{
    const ScopedEnv envTmux("TMUX", "/nonexistent/socket,1,0");
    const ScopedEnv envPane("TMUX_PANE", "%0");
    const ScopedEnv envPath("PATH", "/nonexistent");  // no tmux to run, no VT to read
    CellImage img;
    img.cx = 7;
    // A Linux virtual console could still answer; only the tmux part is checked then.
    if (VioCaptureScreen(&img))
        EXPECT_NE(img.cx, 7);
    else
        EXPECT_EQ(img.cx, 7) << "the image is left alone";
}

}  // namespace
