// ORX end to end in a real terminal (tmux): the desktop comes up with its menu bar,
// shaded work area and ticking status line; every pull-down opens with its keys and
// shows its items' help in the status line; the mouse opens a menu; Alt+X and the
// menu's Exit end the program with the terminal as it was and the banner printed.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "run-program.h"
#include "tmux-session.h"

namespace {

using namespace std::chrono_literals;

constexpr const char *kReady = "Orxan v1.05a/DPMI -- Compiled: Nov 02 1999";

std::string Row(TmuxSession &tmux, size_t y)
{
    const std::vector<std::string> rows = tmux.Capture();
    return y < rows.size() ? rows[y] : std::string();
}

bool WaitForRow(TmuxSession &tmux, size_t y, const std::string &szNeedle, std::chrono::milliseconds timeout = 5s)
{
    return WaitUntil([&] { return Row(tmux, y).find(szNeedle) != std::string::npos; }, timeout);
}

// Waits until the text has left the screen (a pull-down closed); false on timeout.
bool WaitForTextGone(TmuxSession &tmux, const std::string &szText)
{
    return WaitUntil([&] { return tmux.CaptureText().find(szText) == std::string::npos; }, 5s);
}

// A run of the work area's light shade.
std::string Shade(size_t cColumns)
{
    std::string sz;
    for (size_t i = 0; i < cColumns; ++i)
        sz += "\u2591";
    return sz;
}

// The screen column of the last occurrence of an ASCII text in a UTF-8 row.
size_t LastColumnOf(const std::string &szRow, const std::string &szNeedle)
{
    const size_t i = szRow.rfind(szNeedle);
    if (i == std::string::npos)
        return i;
    size_t cColumns = 0;
    for (size_t j = 0; j < i; ++j)
        if ((static_cast<unsigned char>(szRow[j]) & 0xC0) != 0x80)
            ++cColumns;
    return cColumns;
}

// Escape closes the pull-down, a second one (once the first has been taken as a lone
// ESC and the pull-down is gone) leaves the menu bar; true once the status line is back
// to its ready text.
bool LeaveMenus(TmuxSession &tmux)
{
    // The rows above the status line, whose clock changes on its own.
    auto above = [&] {
        std::vector<std::string> rows = tmux.Capture();
        rows.resize(24);
        return rows;
    };
    const std::vector<std::string> menuOpen = above();
    tmux.SendKeys({"Escape"});
    if (!WaitUntil([&] { return above() != menuOpen; }))
        return false;
    tmux.SendKeys({"Escape"});
    return WaitForRow(tmux, 24, kReady);
}

void ExpectEndedCleanly(TmuxSession &tmux)
{
    ASSERT_TRUE(tmux.WaitForExit());
    EXPECT_EQ(tmux.ExitStatus(), 0);
    ExpectTerminalRestored(tmux);
    const std::string szScreen = tmux.CaptureText();
    EXPECT_NE(szScreen.find("Orxan v1.05a/DPMI, "), std::string::npos) << szScreen;
}

class DesktopE2e : public ::testing::Test {
protected:
    TmuxSession tmux{OrxBinary(), 80, 25};

    void SetUp() override
    {
        ASSERT_TRUE(tmux.Started());
        ASSERT_TRUE(tmux.WaitForText(kReady)) << tmux.CaptureText();
        ASSERT_TRUE(CloseOpenFileDialog(tmux));
        EXPECT_EQ(tmux.Query("#{alternate_on}"), "1");
    }
};

TEST_F(DesktopE2e, ShowsTheDesktopWithATickingStatusLine)
{
    const std::string szBar = Row(tmux, 0);
    EXPECT_EQ(szBar.find(" File "), 0u) << szBar;
    EXPECT_NE(szBar.find("Edit"), std::string::npos);
    EXPECT_NE(szBar.find("Window"), std::string::npos);
    EXPECT_EQ(LastColumnOf(szBar, "Help"), 75u) << szBar;
    EXPECT_NE(Row(tmux, 12).find("\u2591\u2591\u2591\u2591"), std::string::npos) << Row(tmux, 12);
    // hh:mm:ss, the bar, the text; the memory figure at the right end.
    const std::string szStatus = Row(tmux, 24);
    EXPECT_EQ(szStatus.substr(2, 1), ":") << szStatus;
    EXPECT_NE(szStatus.find(kReady), std::string::npos);
    const size_t iEnd = szStatus.find_last_not_of(' ');
    ASSERT_NE(iEnd, std::string::npos);
    EXPECT_TRUE(szStatus.substr(iEnd - 1, 2) == "Kb" || szStatus.substr(iEnd - 1, 2) == "Mb") << szStatus;
    const std::string szClock = szStatus.substr(0, 8);
    EXPECT_TRUE(WaitUntil([&] { return Row(tmux, 24).substr(0, 8) != szClock; }, 3s)) << Row(tmux, 24);

    tmux.SendKeys({"M-x"});
    ExpectEndedCleanly(tmux);
}

TEST_F(DesktopE2e, EachPullDownShowsItsItemsAndTheirHelp)
{
    struct PullDown {
        const char *pszKey;
        const char *pszItem;        // shown in the pull-down
        const char *pszFirstHelp;   // the first item's help
        const char *pszSecondHelp;  // after Down
    };
    const PullDown kPullDowns[] = {
        {"M-f", "Open...", "Open a message base or a file; its type decides how", "Open a Squish message base"},
        {"M-e", "Select all", "Undo the last change to the text", "Do the undone change again"},
        {"M-w", "Cascade", "Maximize the active window, or restore it", "Minimize the active window, or restore it"},
    };
    for (const PullDown &pd : kPullDowns) {
        tmux.SendKeys({pd.pszKey});
        EXPECT_TRUE(tmux.WaitForText(pd.pszItem)) << pd.pszKey << "\n" << tmux.CaptureText();
        EXPECT_TRUE(WaitForRow(tmux, 24, pd.pszFirstHelp)) << pd.pszKey << "\n" << Row(tmux, 24);
        tmux.SendKeys({"Down"});
        EXPECT_TRUE(WaitForRow(tmux, 24, pd.pszSecondHelp)) << pd.pszKey << "\n" << Row(tmux, 24);
        // Escape closes the pull-down, the second leaves the menu: the text from before
        // the menu is back.
        tmux.SendKeys({"Escape"});
        EXPECT_TRUE(WaitForTextGone(tmux, pd.pszItem)) << pd.pszKey << "\n" << tmux.CaptureText();
        tmux.SendKeys({"Escape"});
        EXPECT_TRUE(WaitForRow(tmux, 24, kReady)) << pd.pszKey << "\n" << Row(tmux, 24);
    }
    // Help is a bar item of its own, at the right end: Right from the Window pull-down
    // selects it (Alt+H would choose it at once).
    tmux.SendKeys({"M-w"});
    EXPECT_TRUE(tmux.WaitForText("Cascade")) << tmux.CaptureText();
    tmux.SendKeys({"Right"});
    EXPECT_TRUE(WaitForRow(tmux, 24, "Open the help index")) << Row(tmux, 24);
    tmux.SendKeys({"Escape"});
    EXPECT_TRUE(WaitForRow(tmux, 24, kReady)) << Row(tmux, 24);

    // The menu's own Exit.
    tmux.SendKeys({"M-f"});
    ASSERT_TRUE(tmux.WaitForText("Exit"));
    tmux.SendKeys({"x"});
    ExpectEndedCleanly(tmux);
}

TEST_F(DesktopE2e, MouseOpensAMenu)
{
    // A click on "Window" in the bar (SGR report, 1-based column and row).
    const size_t x = LastColumnOf(Row(tmux, 0), "Window");
    ASSERT_NE(x, std::string::npos);
    const std::string szCol = std::to_string(x + 2);
    tmux.SendKeys({"\x1b[<0;" + szCol + ";1M", "\x1b[<0;" + szCol + ";1m"}, true);
    EXPECT_TRUE(tmux.WaitForText("Cascade")) << tmux.CaptureText();
    tmux.SendKeys({"Escape"});
    EXPECT_TRUE(WaitForTextGone(tmux, "Cascade")) << tmux.CaptureText();
    tmux.SendKeys({"Escape"});
    EXPECT_TRUE(WaitForRow(tmux, 24, kReady)) << Row(tmux, 24);

    // The right button on the work area opens its pop-up menu where it was let go.
    tmux.SendKeys({"\x1b[<2;31;11M", "\x1b[<2;31;11m"}, true);
    EXPECT_TRUE(WaitForRow(tmux, 11, "Open...")) << tmux.CaptureText();
    EXPECT_EQ(LastColumnOf(Row(tmux, 10), "\u250c"), 30u) << tmux.CaptureText();
    tmux.SendKeys({"Escape"});
    // The menu is gone and the whole row is work area again.
    EXPECT_TRUE(WaitForRow(tmux, 11, Shade(80))) << tmux.CaptureText();
    tmux.SendKeys({"M-x"});
    ExpectEndedCleanly(tmux);
}

TEST_F(DesktopE2e, NoPointerIsDrawnOverTheTerminalsOwn)
{
    // The pointer moves onto the "File" of the menu bar; the terminal shows its own
    // pointer there, so the bar's cells keep their colours.
    const std::vector<std::string> rowsBefore = tmux.CaptureWithColours();
    ASSERT_FALSE(rowsBefore.empty());
    tmux.SendKeys({"\x1b[<35;3;1M"}, true);
    // A menu opened and closed again: by then the movement has been taken in.
    tmux.SendKeys({"M-w"});
    ASSERT_TRUE(tmux.WaitForText("Cascade")) << tmux.CaptureText();
    ASSERT_TRUE(LeaveMenus(tmux)) << Row(tmux, 24);
    const std::vector<std::string> rowsAfter = tmux.CaptureWithColours();
    ASSERT_FALSE(rowsAfter.empty());
    EXPECT_EQ(rowsAfter[0], rowsBefore[0]);
    tmux.SendKeys({"M-x"});
    ExpectEndedCleanly(tmux);
}

TEST_F(DesktopE2e, MenusShowTheSecondKeysAndTheyWork)
{
    tmux.SendKeys({"M-e"});
    EXPECT_TRUE(tmux.WaitForText("Shift+Ins, Ctrl+V")) << tmux.CaptureText();
    tmux.SendKeys({"Right"});
    EXPECT_TRUE(tmux.WaitForText("Alt+F4, Ctrl+F4")) << tmux.CaptureText();
    ASSERT_TRUE(LeaveMenus(tmux)) << Row(tmux, 24);
    // With no document open, Close does nothing: the program goes on, and its menus
    // still open.
    tmux.SendKeys({"C-F4"});
    tmux.SendKeys({"M-w"});
    EXPECT_TRUE(tmux.WaitForText("Cascade")) << tmux.CaptureText();
    ASSERT_TRUE(LeaveMenus(tmux)) << Row(tmux, 24);
    tmux.SendKeys({"M-x"});
    ExpectEndedCleanly(tmux);
}

// The pane grows while the program runs: a helper in the pane's shell resizes the
// window (through the pane's own tmux server) once the test drops a trigger file.
TEST(DesktopResize, ATerminalResizeRelaysTheDesktop)
{
    const std::string szTrigger = "/tmp/orx-resize-" + std::to_string(getpid());
    std::remove(szTrigger.c_str());
    TmuxSession tmux("(while [ ! -e " + szTrigger + " ]; do sleep 0.05; done; tmux resize-window -x 100 -y 30) & " +
                         OrxBinary(),
                     80, 25);
    ASSERT_TRUE(tmux.Started());
    ASSERT_TRUE(tmux.WaitForText(kReady)) << tmux.CaptureText();
    ASSERT_TRUE(CloseOpenFileDialog(tmux));
    if (FILE *pf = std::fopen(szTrigger.c_str(), "w"))
        std::fclose(pf);
    EXPECT_TRUE(WaitForRow(tmux, 29, kReady)) << tmux.CaptureText();
    EXPECT_EQ(LastColumnOf(Row(tmux, 0), "Help"), 95u) << Row(tmux, 0);
    tmux.SendKeys({"M-x"});
    ExpectEndedCleanly(tmux);
    std::remove(szTrigger.c_str());
}

}  // namespace
