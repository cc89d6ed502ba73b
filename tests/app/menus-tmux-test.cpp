// The desktop's menus over a document in a real terminal (tmux): Alt+letter opens the
// menu bar's pull-down while a text window has the focus, and the keys that open a
// system menu only select a document's close box, so they never close it by themselves.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "run-program.h"
#include "tmux-session.h"

namespace {

class MenusE2e : public ::testing::Test {
protected:
    void SetUp() override
    {
        char szTemplate[] = "/tmp/orx-menus-XXXXXX";
        ASSERT_NE(mkdtemp(szTemplate), nullptr);
        szDir_ = szTemplate;
        std::ofstream(szDir_ + "/notes.txt") << "hello\n";
    }
    void TearDown() override { std::system(("rm -rf '" + szDir_ + "'").c_str()); }

    std::string szDir_;
};

bool Gone(TmuxSession &tmux, const std::string &szText)
{
    return WaitUntil([&] { return tmux.CaptureText().find(szText) == std::string::npos; });
}

// The rows above the status line with their colours (the clock changes on its own).
std::vector<std::string> Above(TmuxSession &tmux)
{
    std::vector<std::string> rows = tmux.CaptureWithColours();
    rows.resize(24);
    return rows;
}

// Escape, once the screen has shown that the key before it was taken (so the two are
// never read as one Alt key), until the screen is back as it was before the menus.
::testing::AssertionResult LeaveMenus(TmuxSession &tmux, const std::vector<std::string> &before, int cEscapes)
{
    for (int i = 0; i < cEscapes; ++i) {
        const std::vector<std::string> now = Above(tmux);
        tmux.SendKeys({"Escape"});
        if (i + 1 < cEscapes && !WaitUntil([&] { return Above(tmux) != now; }))
            return ::testing::AssertionFailure() << "Escape changed nothing\n" << tmux.FramedScreen();
    }
    if (!WaitUntil([&] { return Above(tmux) == before; }))
        return ::testing::AssertionFailure() << "the screen is not back\n" << tmux.FramedScreen();
    return ::testing::AssertionSuccess();
}

TEST_F(MenusE2e, AltLetterOpensTheMenusOverATextWindow)
{
    TmuxSession tmux(OrxBinary() + " " + szDir_ + "/notes.txt", 80, 25);
    ASSERT_TRUE(tmux.Started());
    ASSERT_TRUE(tmux.ScreenShows("hello"));
    struct Case {
        const char *pszKey;
        const char *pszItem;  // an item only that pull-down has
    };
    for (const Case &c : {Case{"M-f", "Open Squish base"}, Case{"M-w", "Cascade"}}) {
        SCOPED_TRACE(c.pszKey);
        const std::vector<std::string> before = Above(tmux);
        tmux.SendKeys({c.pszKey});
        ASSERT_TRUE(tmux.ScreenShows(c.pszItem));
        ASSERT_TRUE(LeaveMenus(tmux, before, 2));
        // Back in the text: what is typed lands there.
        tmux.SendKeys({"x"}, true);
        ASSERT_TRUE(tmux.ScreenShows("xhello"));
        tmux.SendKeys({"BSpace"});
        ASSERT_TRUE(tmux.ScreenShows("║hello"));
    }
    tmux.SendKeys({"F2"});
    ASSERT_TRUE(tmux.ScreenShows("╔■"));
    tmux.SendKeys({"M-x"});
    EXPECT_TRUE(tmux.WaitForExit()) << tmux.FramedScreen();
}

TEST_F(MenusE2e, AltSpaceAndAltMinusOnlySelectADocumentsCloseBox)
{
    TmuxSession tmux(OrxBinary() + " " + szDir_ + "/notes.txt", 80, 25);
    ASSERT_TRUE(tmux.Started());
    ASSERT_TRUE(tmux.ScreenShows("hello"));
    tmux.SendKeys({"X"}, true);
    ASSERT_TRUE(tmux.ScreenShows("Xhello"));
    for (const char *pszKey : {"M-Space", "M--"}) {
        SCOPED_TRACE(pszKey);
        const std::vector<std::string> before = Above(tmux);
        tmux.SendKeys({pszKey});
        ASSERT_TRUE(WaitUntil([&] { return Above(tmux) != before; })) << "the close box is selected";
        // Escape leaves the close box; the text is still open and takes keys.
        ASSERT_TRUE(LeaveMenus(tmux, before, 1));
        tmux.SendKeys({"Y"}, true);
        ASSERT_TRUE(tmux.ScreenShows("XYhello"));
        EXPECT_EQ(tmux.CaptureText().find("Save changes to file"), std::string::npos) << tmux.FramedScreen();
        tmux.SendKeys({"BSpace"});
        ASSERT_TRUE(tmux.ScreenShows("║Xhello"));
    }
    // Enter on the selected close box is what closes the document.
    tmux.SendKeys({"M-Space"});
    tmux.SendKeys({"Enter"});
    ASSERT_TRUE(tmux.ScreenShows("Save changes to file:"));
    tmux.SendKeys({"Escape"});
    ASSERT_TRUE(Gone(tmux, "Save changes to file")) << tmux.FramedScreen();
    tmux.SendKeys({"F2"});
    ASSERT_TRUE(tmux.ScreenShows("╔■"));
    tmux.SendKeys({"M-x"});
    EXPECT_TRUE(tmux.WaitForExit()) << tmux.FramedScreen();
}

// F10 (the lone Alt of terminals) selects the desktop's menu bar, Down opens File, and
// two Escapes give the screen back as it was.
::testing::AssertionResult F10OpensTheFileMenu(TmuxSession &tmux)
{
    const std::vector<std::string> before = Above(tmux);
    tmux.SendKeys({"F10"});
    if (!WaitUntil([&] { return Above(tmux) != before; }))
        return ::testing::AssertionFailure() << "F10 selected no menu bar\n" << tmux.FramedScreen();
    tmux.SendKeys({"Down"});
    if (::testing::AssertionResult shown = tmux.ScreenShows("Open Squish base"); !shown)
        return shown;
    return LeaveMenus(tmux, before, 2);
}

// Over an inspector and over its icon, as over every document; the icon comes back by
// its restore mark and by Alt+F9.
TEST_F(MenusE2e, F10OpensTheMenusOverAnInspectorAndItsIcon)
{
    TmuxSession tmux(OrxBinary() + " " + std::string(ORX_SAMPLES_DIR) + "/squish/ECHO.SQD", 80, 25);
    ASSERT_TRUE(tmux.Started());
    ASSERT_TRUE(tmux.ScreenShows("Frame header at 00000100:"));
    ASSERT_TRUE(F10OpensTheFileMenu(tmux));
    // The focus is back in the inspector: its keys work.
    tmux.SendKeys({"M-End"});
    ASSERT_TRUE(tmux.ScreenShows("Frame header at 0000406e:"));

    tmux.SendKeys({"M-F9"});
    ASSERT_TRUE(tmux.ScreenShows("Squish║"));
    ASSERT_TRUE(F10OpensTheFileMenu(tmux));
    // One click on the icon's restore mark brings the inspector back.
    const auto [yMark, xMark] = tmux.Locate("\xE2\x86\x95");  // the restore mark, U+2195
    ASSERT_GE(yMark, 0) << tmux.FramedScreen();
    tmux.Click(xMark, yMark);
    ASSERT_TRUE(tmux.ScreenShows("Frame header at 0000406e:"));
    // So does Window > Minimize (Alt+F9) when the inspector is an icon.
    tmux.SendKeys({"M-F9"});
    ASSERT_TRUE(Gone(tmux, "Frame header at")) << tmux.FramedScreen();
    tmux.SendKeys({"M-F9"});
    ASSERT_TRUE(tmux.ScreenShows("Frame header at 0000406e:"));
    tmux.SendKeys({"M-x"});
    EXPECT_TRUE(tmux.WaitForExit()) << tmux.FramedScreen();
}

// Whether the Window menu, open, shows Size greyed out (what a disabled item looks like).
bool SizeGreyedOut(TmuxSession &tmux)
{
    for (const std::string &row : tmux.CaptureWithColours())
        if (row.find("Alt+F8") != std::string::npos)
            return row.find("\x1b[90m Size") != std::string::npos;
    return false;
}

// An inspector offers no Size in the Window menu (it cannot be sized), a text window
// does. Minimised under the dump window that covers its lower part, the inspector's
// icon is drawn above it, and it keeps its distance from the bottom when the terminal
// grows and shrinks.
TEST_F(MenusE2e, AnInspectorIsNotSizedAndItsIconStaysInReach)
{
    TmuxSession tmux(OrxBinary() + " " + std::string(ORX_SAMPLES_DIR) + "/squish/ECHO.SQD", 80, 25);
    ASSERT_TRUE(tmux.Started());
    ASSERT_TRUE(tmux.ScreenShows("Frame header at 00000100:"));
    const std::vector<std::string> before = Above(tmux);
    tmux.SendKeys({"M-w"});
    ASSERT_TRUE(tmux.ScreenShows("Cascade"));
    EXPECT_TRUE(SizeGreyedOut(tmux)) << tmux.FramedScreen();
    ASSERT_TRUE(LeaveMenus(tmux, before, 2));

    tmux.SendKeys({"M-d"});
    ASSERT_TRUE(tmux.ScreenShows("Dump Message"));
    tmux.Click(40, 1);  // the inspector's title bar, above the dump window
    ASSERT_TRUE(tmux.ScreenShows("Viewing base in"));
    tmux.SendKeys({"M-F9"});
    ASSERT_TRUE(tmux.ScreenShows("\xE2\x94\x82Squish\xE2\x94\x82"));  // │Squish│, the dump active
    const int yIcon = tmux.Locate("Squish").first;
    EXPECT_TRUE(tmux.ScreenShows("Dump Message"));
    for (const auto &[cy, dy] : {std::pair{35, 10}, std::pair{20, -5}, std::pair{25, 0}}) {
        SCOPED_TRACE(cy);
        tmux.Resize(80, cy);
        const int yWanted = yIcon + dy;  // clang 14 cannot capture a structured binding
        EXPECT_TRUE(WaitUntil([&] { return tmux.Locate("Squish").first == yWanted; })) << tmux.FramedScreen();
    }

    // Over a text window Size is offered.
    tmux.SendKeys({"F3"});
    ASSERT_TRUE(tmux.ScreenShows("Open File"));
    tmux.SendKeys({szDir_ + "/notes.txt"}, true);
    tmux.SendKeys({"Enter"});
    ASSERT_TRUE(tmux.ScreenShows("hello"));
    tmux.SendKeys({"M-w"});
    ASSERT_TRUE(tmux.ScreenShows("Cascade"));
    EXPECT_FALSE(SizeGreyedOut(tmux)) << tmux.FramedScreen();
    tmux.SendKeys({"Escape"});
    tmux.SendKeys({"M-x"});
    EXPECT_TRUE(tmux.WaitForExit()) << tmux.FramedScreen();
}

// Over the help window, which has a menu bar of its own: F10 and the Alt+letters its
// bar does not have reach the desktop's menus, Alt+G its own Go menu.
TEST_F(MenusE2e, F10AndAltLettersOpenTheMenusOverTheHelpWindow)
{
    TmuxSession tmux(OrxBinary() + " " + szDir_ + "/notes.txt", 80, 25);
    ASSERT_TRUE(tmux.Started());
    ASSERT_TRUE(tmux.ScreenShows("hello"));
    tmux.SendKeys({"F11"});
    ASSERT_TRUE(tmux.ScreenShows("ORX Help"));
    ASSERT_TRUE(F10OpensTheFileMenu(tmux));
    for (const auto &[pszKey, pszItem] : {std::pair{"M-f", "Open Squish base"}, std::pair{"M-g", "History..."}}) {
        SCOPED_TRACE(pszKey);
        const std::vector<std::string> before = Above(tmux);
        tmux.SendKeys({pszKey});
        ASSERT_TRUE(tmux.ScreenShows(pszItem));
        ASSERT_TRUE(LeaveMenus(tmux, before, 2));
    }
    tmux.SendKeys({"M-x"});
    EXPECT_TRUE(tmux.WaitForExit()) << tmux.FramedScreen();
}

// Alt+letter that no menu has, while the bar is selected after Escape left its
// pull-down, closes the menus and reaches the accelerators: Alt+X still ends ORX.
TEST_F(MenusE2e, AltXEndsTheProgramFromTheSelectedMenuBar)
{
    TmuxSession tmux(OrxBinary(), 80, 25);
    ASSERT_TRUE(tmux.Started());
    ASSERT_TRUE(CloseOpenFileDialog(tmux));
    tmux.SendKeys({"M-w"});
    ASSERT_TRUE(tmux.ScreenShows("Cascade"));
    tmux.SendKeys({"Escape"});
    ASSERT_TRUE(Gone(tmux, "Cascade")) << tmux.FramedScreen();
    tmux.SendKeys({"M-x"});
    EXPECT_TRUE(tmux.WaitForExit()) << tmux.FramedScreen();
    EXPECT_EQ(tmux.ExitStatus(), 0);
}

}  // namespace
