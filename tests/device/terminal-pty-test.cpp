// The terminal display on a real pseudo-terminal: raw mode and the alternate screen while
// open, everything back when closed or suspended, sizes, and terminals it cannot use.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

#include "kw-text/device/input/terminal-input.h"
#include "kw-text/device/terminal/restore.h"
#include "kw-text/device/terminal/terminal-display.h"
#include "pty-pair.h"
#include "scoped-env.h"
#include "vterm-screen.h"

namespace {

// Compares only the four flag words; control characters and line speeds are not looked at, so a
// difference there goes unnoticed.
bool SameSettings(const termios &a, const termios &b)
{
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_lflag == b.c_lflag && a.c_cflag == b.c_cflag;
}

// Builds a screen in row order, as Present takes it. Text longer than a row runs on into the next
// one, and what passes the last cell is dropped.
std::vector<uint16_t> Frame(ScreenSize size, std::string_view szText, uint8_t bAttr)
{
    std::vector<uint16_t> cells(size_t(size.cx) * size.cy, MakeCell(' ', 0x07));
    for (size_t i = 0; i < szText.size() && i < cells.size(); ++i)
        cells[i] = MakeCell(uint8_t(szText[i]), bAttr);
    return cells;
}

TEST(TerminalDisplay, WhileOpenTheTerminalIsRawOnItsAlternateScreenAndCloseGivesItBack)
{
    // LC_ALL overrides the other locale variables, so the result does not depend on the
    // environment the tests run in. It has to be set before Open for IsUtf8 to be true here.
    const ScopedEnv env("LC_ALL", "C.UTF-8");
    PtyPair pty(60, 12);
    ASSERT_TRUE(pty.Ok());
    // Taken before Open as the reference for the end of the test. The ICANON check makes sure the
    // terminal starts in line mode; otherwise the raw mode check below would prove nothing.
    const termios tiosBefore = pty.Settings();
    ASSERT_TRUE(tiosBefore.c_lflag & ICANON);
    VtermScreen vt(60, 12);
    // Text on the primary screen. The same emulator is fed through the whole test, so this row
    // must reappear once the alternate screen is left.
    vt.Feed("shell prompt$ ");

    TerminalDisplay term(pty.SlaveName(), false);
    std::string szError;
    ASSERT_TRUE(term.Open(szError)) << szError;
    EXPECT_TRUE(term.IsUtf8());
    EXPECT_FALSE(term.IsLinuxConsole());
    const termios tiosRaw = pty.Settings();
    EXPECT_FALSE(tiosRaw.c_lflag & (ICANON | ECHO | ISIG));
    EXPECT_FALSE(tiosRaw.c_oflag & OPOST);
    vt.Feed(pty.ReadAvailable());
    EXPECT_TRUE(vt.AltScreen());
    EXPECT_FALSE(vt.CursorVisible());

    const ScreenSize size = term.QuerySize();
    ASSERT_EQ(size, (ScreenSize{60, 12}));
    std::vector<uint16_t> cells = Frame(size, "\xC9\xCD ORX \xCD\xBB", 0x1F);
    cells.back() = MakeCell(0xDB, 0x4E);  // the bottom-right corner, which must not scroll
    term.Present(cells, size, {4, 1, CursorStyle::Underline});
    vt.Feed(pty.ReadAvailable());
    // A round trip: byte 0xC9 goes out as the UTF-8 for ╔, the emulator stores that character, and
    // Cells() turns it back into 0xC9. Had the last corner scrolled the screen, every row would be
    // off by one.
    EXPECT_EQ(vt.Cells(), cells);
    EXPECT_TRUE(vt.RowText(0).starts_with("╔═ ORX ═╗"));
    EXPECT_TRUE(vt.CursorVisible());
    EXPECT_EQ(vt.CursorX(), 4);
    EXPECT_EQ(vt.CursorY(), 1);

    term.Close();
    // The closing sequences wait in the pseudo-terminal until they are read, so the emulator shows
    // the restored screen only after this feed.
    vt.Feed(pty.ReadAvailable());
    EXPECT_TRUE(SameSettings(pty.Settings(), tiosBefore));
    EXPECT_FALSE(vt.AltScreen());
    EXPECT_TRUE(vt.CursorVisible());
    EXPECT_TRUE(vt.RowText(0).starts_with("shell prompt$ ")) << vt.RowText(0);
}

TEST(TerminalDisplay, ANonUtf8LocaleGetsSubstitutesNotControlBytes)
{
    const ScopedEnv env("LC_ALL", "C");
    PtyPair pty(20, 3);
    TerminalDisplay term(pty.SlaveName(), false);
    std::string szError;
    ASSERT_TRUE(term.Open(szError)) << szError;
    EXPECT_FALSE(term.IsUtf8());
    // In this locale 0xC9, 0xCD and 0xBB become +, - and +, 0x01 becomes o and 0x1B becomes <. The
    // rest of the row, [2J, is then plain text; a raw 0x1B before it would have erased the screen.
    term.Present(Frame({20, 3}, "\xC9\xCD\xBB \x01\x1B[2J", 0x07), {20, 3}, {});
    const std::string szOut = pty.ReadAvailable();
    term.Close();
    VtermScreen vt(20, 3);
    vt.Feed(szOut);
    EXPECT_TRUE(vt.RowText(0).starts_with("+-+ o<[2J ")) << vt.RowText(0);
}

TEST(TerminalDisplay, ATerminalThatReportsNoSizeIsEightyByTwentyFive)
{
    PtyPair pty(0, 0);
    TerminalDisplay term(pty.SlaveName(), false);
    // The size can be asked before Open; a report of 0 x 0 gives the default both before and after
    // opening.
    EXPECT_EQ(term.QuerySize(), (ScreenSize{80, 25}));
    std::string szError;
    ASSERT_TRUE(term.Open(szError));
    EXPECT_EQ(term.QuerySize(), (ScreenSize{80, 25}));
    // The size is asked of the terminal on each query, so a change shows without reopening. Below,
    // 60000 is cut to 2048 in each direction.
    pty.SetSize(132, 43);
    EXPECT_EQ(term.QuerySize(), (ScreenSize{132, 43}));
    pty.SetSize(60000, 60000);
    EXPECT_EQ(term.QuerySize(), (ScreenSize{2048, 2048}));
    term.Close();
}

TEST(TerminalDisplay, WhatIsNotATerminalIsRefusedAndLeftUntouched)
{
    char szPath[] = "/tmp/orx-not-a-tty-XXXXXX";
    // mkstemp writes the chosen name over the X's, which is why szPath is a writable array. The
    // descriptor is closed at once because the display opens the file by its path.
    const int fd = mkstemp(szPath);
    ASSERT_GE(fd, 0);
    close(fd);
    TerminalDisplay term(szPath, false);
    std::string szError;
    EXPECT_FALSE(term.Open(szError));
    EXPECT_FALSE(term.IsOpen());
    EXPECT_NE(szError.find("is not a terminal"), std::string::npos) << szError;
    struct stat st {};
    stat(szPath, &st);
    EXPECT_EQ(st.st_size, 0) << "nothing was written to it";
    unlink(szPath);

    TerminalDisplay missing("/nonexistent/tty", false);
    EXPECT_FALSE(missing.Open(szError));
    EXPECT_NE(szError.find("could not be opened"), std::string::npos) << szError;
}

TEST(TerminalDisplay, WithoutAControllingTerminalOpenFailsWithAReason)
{
    // setsid changes the whole process, so it is done in a child and the test runner keeps its own
    // session. A fresh child is no process group leader, which setsid requires.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        setsid();  // a new session has no controlling terminal
        TerminalDisplay term("/dev/tty", false);
        std::string szError;
        const bool fOpened = term.Open(szError);
        // The verdict travels as the exit status, since a failed expectation in the child would
        // not reach the parent's results. _exit skips the exit handlers and the stdio buffers
        // copied from the parent.
        _exit(!fOpened && szError.find("/dev/tty") != std::string::npos ? 0 : 1);
    }
    int iStatus = 0;
    waitpid(pid, &iStatus, 0);
    // WEXITSTATUS means something only after a normal exit, so a child killed by a signal fails
    // here as well.
    EXPECT_TRUE(WIFEXITED(iStatus) && WEXITSTATUS(iStatus) == 0);
}

TEST(TerminalDisplay, LateInputIsDrainedOnCloseSoNothingReachesTheShell)
{
    PtyPair pty(40, 10);
    TerminalDisplay term(pty.SlaveName(), false);
    std::string szError;
    ASSERT_TRUE(term.Open(szError));
    pty.ReadAvailable();
    pty.Type("\x1b[<0;5;5M\x1b[?2026;2$y");  // a mouse report and a reply, arriving late
    // Gives the typed bytes time to arrive in the terminal's input before Close runs.
    usleep(20000);
    term.Close();
    // Looks through the test's own slave descriptor, as a shell would after the display has gone.
    // poll returns 0 only when 50 ms pass with nothing to read.
    pollfd pfd{pty.Slave(), POLLIN, 0};
    EXPECT_EQ(poll(&pfd, 1, 50), 0) << "the shell would read these bytes";
}

TEST(TerminalDisplay, SuspendGivesTheTerminalToAShellAndResumeRedrawsWhole)
{
    const ScopedEnv env("LC_ALL", "C.UTF-8");
    PtyPair pty(30, 5);
    const termios tiosBefore = pty.Settings();
    TerminalDisplay term(pty.SlaveName(), false);
    std::string szError;
    ASSERT_TRUE(term.Open(szError));
    const std::vector<uint16_t> cells = Frame({30, 5}, "desktop", 0x70);
    term.Present(cells, {30, 5}, {});
    VtermScreen vt(30, 5);
    vt.Feed(pty.ReadAvailable());

    term.Suspend();
    vt.Feed(pty.ReadAvailable());
    EXPECT_FALSE(vt.AltScreen());
    EXPECT_TRUE(SameSettings(pty.Settings(), tiosBefore));
    // Present may still be called while suspended, and must send no bytes at all.
    term.Present(cells, {30, 5}, {});  // nothing is drawn over the shell
    EXPECT_EQ(pty.ReadAvailable(std::chrono::milliseconds(20)), "");

    term.Resume();
    // The same cells as the last frame drawn. Sending only differences from that frame would leave
    // the screen blank, so Resume has to make the next Present draw everything.
    term.Present(cells, {30, 5}, {});
    vt.Feed(pty.ReadAvailable());
    EXPECT_TRUE(vt.AltScreen());
    EXPECT_FALSE(pty.Settings().c_lflag & ICANON);
    EXPECT_EQ(vt.Cells(), cells);
    term.Close();
}

// Where there is no alternate screen (the Linux console) the screen from before is
// written back once the modes are off: before a shell and again at the end.
TEST(TerminalDisplay, AScreenToWriteBackIsDrawnBeforeAShellAndAtTheEnd)
{
    const ScopedEnv env("LC_ALL", "C.UTF-8");
    PtyPair pty(30, 5);
    TerminalDisplay term(pty.SlaveName(), false);
    std::string szError;
    ASSERT_TRUE(term.Open(szError));
    const std::vector<uint16_t> before = Frame({30, 5}, "before \xC4\xC4 orx", 0x1E);
    // The encoded bytes carry the cursor position as well as the cells; both are checked after
    // Suspend.
    const std::string szBack = term.EncodeWholeScreen(before, {30, 5}, {3, 2, CursorStyle::Underline});
    TermSetScreenBack(szBack);
    term.Present(Frame({30, 5}, "desktop", 0x70), {30, 5}, {});
    VtermScreen vt(30, 5);
    vt.Feed(pty.ReadAvailable());
    ASSERT_TRUE(vt.RowText(0).starts_with("desktop"));

    term.Suspend();
    vt.Feed(pty.ReadAvailable());
    EXPECT_FALSE(vt.AltScreen());
    EXPECT_EQ(vt.Cells(), before);
    EXPECT_EQ(vt.CursorX(), 3);
    EXPECT_EQ(vt.CursorY(), 2);
    // Goes back to the display's own screen, so that Close has to write the old one a second time.
    // The stored bytes must therefore survive the first use.
    term.Resume();
    vt.Feed(pty.ReadAvailable());

    term.Close();
    vt.Feed(pty.ReadAvailable());
    EXPECT_EQ(vt.Cells(), before);
    EXPECT_TRUE(vt.RowText(0).starts_with("before ── orx")) << vt.RowText(0);
}

}  // namespace

namespace {

TEST(TerminalDisplayPointer, ShapesGoOutAsOsc22OnlyToTerminalsThatTakeThemAndTheDefaultComesBack)
{
    PtyPair pty(40, 10);
    ASSERT_TRUE(pty.Ok());
    TerminalDisplay term(pty.SlaveName(), false);
    std::string szError;
    ASSERT_TRUE(term.Open(szError)) << szError;
    // Takes the opening sequences out of the way, so the reads below see pointer sequences alone.
    pty.ReadAvailable();

    // Not known to take shapes: nothing is sent.
    term.SetPointerShape(0x1D);
    EXPECT_EQ(pty.ReadAvailable(std::chrono::milliseconds(20)), "");

    term.SetPointerShapes(PointerShapeNames::X11);
    term.SetPointerShape(0x1D);
    term.SetPointerShape(0x1D);  // no change, nothing more
    term.SetPointerShape(0x04);
    // Three calls give two sequences: 0x1D is sent once as sb_h_double_arrow, its repeat is
    // swallowed, and 0x04 follows as fleur. Each one ends with ESC backslash.
    EXPECT_EQ(pty.ReadAvailable(), "\x1b]22;sb_h_double_arrow\x1b\\\x1b]22;fleur\x1b\\");
    term.Close();
    // The newest entry on the restore list: the terminal's own pointer comes back first.
    EXPECT_EQ(pty.ReadAvailable().rfind("\x1b]22;xterm\x1b\\", 0), 0u);
}

TEST(TerminalVersions, WhichTerminalsGetTheApplicationKeypadAndPointerShapes)
{
    struct Case {
        const char *pszVersion;
        bool fXtermKeypad;
        PointerShapeNames names;
    };
    // The keypad and the pointer shapes are decided separately: both XTerm rows get the keypad,
    // but only 379 gets shapes. The kitty rows likewise lie on either side of a version limit,
    // without fixing where it is.
    const Case kCases[] = {
        {"XTerm(379)", true, PointerShapeNames::X11},
        {"XTerm(330)", true, PointerShapeNames::None},
        {"kitty(0.26.5)", true, PointerShapeNames::None},
        {"kitty(0.31.0)", true, PointerShapeNames::Css},
        {"tmux 3.3a", true, PointerShapeNames::None},
        {"foot(1.16.2)", true, PointerShapeNames::Css},
        {"", false, PointerShapeNames::None},  // PuTTY, the Linux console: no answer
        {"SomeTerm(2.0)", false, PointerShapeNames::None},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.pszVersion);
        EXPECT_EQ(UsesXtermKeypad(c.pszVersion), c.fXtermKeypad);
        EXPECT_EQ(PointerShapesOf(c.pszVersion), c.names);
    }
    // The same shape number has a different name in each naming scheme, and a number can fall back
    // to the default pointer, as 0x41 does here. With None the result is empty, so nothing would
    // be sent.
    EXPECT_EQ(PointerShapeSequence(PointerShapeNames::Css, 0x12), "\x1b]22;ns-resize\x1b\\");
    EXPECT_EQ(PointerShapeSequence(PointerShapeNames::Css, 0x41), "\x1b]22;default\x1b\\");
    // The help control's link pointer is the hand.
    EXPECT_EQ(PointerShapeSequence(PointerShapeNames::X11, 0x69), "\x1b]22;hand2\x1b\\");
    EXPECT_EQ(PointerShapeSequence(PointerShapeNames::None, 0x12), "");
}

}  // namespace
