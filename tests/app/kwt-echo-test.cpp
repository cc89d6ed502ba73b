// The toolkit end to end in a real terminal (tmux): kwt-echo is typed into and clicked,
// gets a system accelerator, follows a resize, and ends by Esc or by SIGTERM with the
// terminal left as it was found.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include "tmux-session.h"

namespace {

TEST(KwtEcho, TypesClicksAcceleratorsAResizeAndEscInARealTerminal)
{
    TmuxSession tmux(KWT_ECHO);
    ASSERT_TRUE(tmux.Started());
    ASSERT_TRUE(tmux.ScreenShows("kwt-echo: type, click; Esc ends"));
    EXPECT_EQ(tmux.Query("#{alternate_on}"), "1");
    EXPECT_EQ(tmux.Query("#{mouse_any_flag}"), "1") << "the program asked for mouse reports";

    tmux.SendKeys({"hello world"}, true);
    tmux.SendKeys({"BSpace", "BSpace", "BSpace"});
    EXPECT_TRUE(tmux.ScreenShows("typed: hello wo\n"));

    // The keypad's Enter is told from the main one (the application keypad is on).
    EXPECT_EQ(tmux.Query("#{keypad_flag}"), "1");
    tmux.SendKeys({"KPEnter"});
    EXPECT_TRUE(tmux.ScreenShows("key: vk 0x1e char 0xd flags 0x407\n"));
    tmux.SendKeys({"Enter"});
    EXPECT_TRUE(tmux.ScreenShows("key: vk 0x8 char 0xd flags 0x7\n"));

    tmux.Click(12, 9);
    EXPECT_TRUE(tmux.ScreenShows("click: 12,9 button 1"));
    tmux.DoubleClick(30, 9);  // elsewhere: its first click is a single one
    EXPECT_TRUE(tmux.ScreenShows("click: 30,9 button 1 double"));
    tmux.Click(40, 20, 2);
    EXPECT_TRUE(tmux.ScreenShows("click: 40,20 button 2"));

    // Alt+F4 through the system accelerator table; a lone ESC first, then Alt+x, must
    // not merge into one key.
    tmux.SendKeys({"M-F4"});
    EXPECT_TRUE(tmux.ScreenShows("command: 0x8004"));
    tmux.SendKeys({"M-x", "!"});
    EXPECT_TRUE(tmux.ScreenShows("typed: hello wo!"));

    tmux.Resize(100, 30);
    EXPECT_TRUE(tmux.ScreenShows("size: 100x30"));

    tmux.SendKeys({"Escape"});
    ASSERT_TRUE(tmux.WaitForExit()) << tmux.FramedScreen();
    EXPECT_EQ(tmux.ExitStatus(), 0);
    EXPECT_TRUE(tmux.ScreenShows("kwt-echo ended"));
    ExpectTerminalRestored(tmux);
}

// A key held on a terminal without key releases, in a program slower than the key's
// repeat: the repeats waiting count into one record, so nothing is lost and the typing
// stops with the key instead of running on through a pile of records.
TEST(KwtEcho, AHeldKeyStopsWithItsReleaseInABusyProgram)
{
    TmuxSession tmux(std::string(KWT_ECHO) + " --key-ms 40");
    ASSERT_TRUE(tmux.Started());
    ASSERT_TRUE(tmux.ScreenShows("key-downs: 0"));
    constexpr int kRepeats = 60;
    tmux.SendKeys({std::string(kRepeats, 'x')}, true);
    tmux.SendKeys({"BSpace", "BSpace", "BSpace", "BSpace", "BSpace"});
    const std::string szTyped = "typed: " + std::string(kRepeats - 5, 'x') + "\n";
    EXPECT_TRUE(tmux.ScreenShows(szTyped)) << tmux.FramedScreen();
    const std::string szScreen = tmux.CaptureText();
    const size_t ich = szScreen.find("key-downs: ");
    ASSERT_NE(ich, std::string::npos);
    EXPECT_LT(std::atoi(szScreen.c_str() + ich + 11), kRepeats / 4) << "the repeats came as records of their own\n"
                                                                    << tmux.FramedScreen();
    tmux.SendKeys({"Escape"});
    ASSERT_TRUE(tmux.WaitForExit()) << tmux.FramedScreen();
}

TEST(KwtEcho, SigtermEndsTheProgramCleanly)
{
    TmuxSession tmux(KWT_ECHO);
    ASSERT_TRUE(tmux.Started());
    ASSERT_TRUE(tmux.ScreenShows("pid: "));
    const std::string szScreen = tmux.CaptureText();
    const size_t ich = szScreen.find("pid: ");
    const int pid = std::atoi(szScreen.c_str() + ich + 5);
    ASSERT_GT(pid, 0);
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    ASSERT_TRUE(tmux.WaitForExit()) << tmux.FramedScreen();
    EXPECT_EQ(tmux.ExitStatus(), 0) << "ended through its message loop, not by the signal";
    EXPECT_TRUE(tmux.ScreenShows("kwt-echo ended"));
    ExpectTerminalRestored(tmux);
}

// The screen's code page in a real terminal: under 866 typed Cyrillic is stored as its
// bytes and shown as the same letters; under 437 it has no byte, and 437's own letters
// come through instead.
TEST(KwtEcho, TypedCyrillicRoundTripsUnderCodePage866)
{
    struct Case {
        const char *pszPage;
        const char *pszTyped;
        const char *pszShown;
    };
    for (const Case &c : {Case{"866", "жЧёé!", "typed: жЧё!\n"}, Case{"437", "жéЧ!", "typed: é!\n"}}) {
        SCOPED_TRACE(c.pszPage);
        TmuxSession tmux(std::string("env LC_ALL=C.UTF-8 ORX_CODEPAGE=") + c.pszPage + " " + KWT_ECHO);
        ASSERT_TRUE(tmux.Started());
        ASSERT_TRUE(tmux.ScreenShows("kwt-echo: type, click; Esc ends"));
        tmux.SendKeys({c.pszTyped}, true);
        EXPECT_TRUE(tmux.ScreenShows(c.pszShown));
        tmux.SendKeys({"Escape"});
        EXPECT_TRUE(tmux.WaitForExit());
    }
}

}  // namespace
