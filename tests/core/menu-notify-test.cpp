// What the owner hears: WM_INITMENU before a menu shows, WM_MENUSELECT for every
// selection (-1 when it is cleared, "chosen" before a command), WM_MENUEND when a menu
// hides, and the command posted after the menus closed; a FALSE answer to the chosen
// item keeps the menu open. The owner may change items while it is told.
#include "tests/core/menu-fixture.h"

namespace {

class MenuNotify : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        MakeBar(SampleBar());
    }
};

TEST_F(MenuNotify, SequenceFromOpeningToTheCommand)
{
    LoneAlt();
    Key(VK_DOWN);
    Key(VK_NEWLINE);
    EXPECT_EQ(notes, (std::vector<std::string>{
                         "client loses focus",
                         "MENUSELECT 100",
                         "INITMENU 100",
                         "MENUSELECT 101",
                         "MENUSELECT 101 chosen",
                         // the pull-down closes before the bar clears its selection
                         "MENUSELECT -1",
                         "MENUEND 100",
                         "MENUSELECT -1",
                         "client gains focus",
                         "COMMAND 101 source 2",
                     }));
}

TEST_F(MenuNotify, EscapeFromAPullDownTellsTheBarsItemAgain)
{
    Char('e', KC_ALT);
    notes.clear();
    Key(VK_ESC);
    // The pull-down's selection goes, then the bar's item, still selected, is told
    // again (the desktop shows its help once more).
    EXPECT_EQ(notes, (std::vector<std::string>{"MENUSELECT -1", "MENUEND 200", "MENUSELECT 200"}));
    EXPECT_EQ(Capture(), hwndBar);
}

TEST_F(MenuNotify, FalseForTheChosenItemCancelsItsCommand)
{
    mrMenuSelectChosen = FALSE;
    Char('f', KC_ALT);
    Key(VK_NEWLINE);
    EXPECT_EQ(notes.back(), "MENUSELECT 101 chosen");
    EXPECT_EQ(MenuMode().hwndRoot, hwndBar);
    EXPECT_EQ(Capture(), SubMenuOf(hwndBar, 100));
    EXPECT_EQ(Selected(SubMenuOf(hwndBar, 100)), 101);
}

TEST_F(MenuNotify, OwnerEnablesItemsWhenAPullDownIsAboutToShow)
{
    // As the desktop does: WM_INITMENU for the File menu enables Save.
    onFrameMessage = [this](uint16_t msg, MPARAM mp1, MPARAM) {
        if (msg == WM_INITMENU && SHORT1FROMMP(mp1) == 100)
            WinSendMsg(hwndBar, MM_SETITEMATTR, MPFROM2SHORT(102, TRUE), MPFROM2SHORT(MIA_DISABLED, 0));
    };
    Char('f', KC_ALT);
    Char('s');
    EXPECT_EQ(notes.back(), "COMMAND 102 source 2");
}

TEST_F(MenuNotify, FocusTakenAwayEndsTheModeWithoutTakingItBack)
{
    Char('e', KC_ALT);
    HWND hwndOther =
        WinCreateWindow(hwndDesktop, kMenuPlainClass, nullptr, WS_VISIBLE, 30, 5, 5, 2, nullptr, HWND_TOP, 0, nullptr);
    WinSetFocus(hwndOther);
    Pump();
    EXPECT_EQ(MenuMode().hwndRoot, nullptr);
    EXPECT_EQ(Capture(), nullptr);
    EXPECT_EQ(WinQueryFocus(), hwndOther);
    EXPECT_FALSE(WinQueryWindowULong(SubMenuOf(hwndBar, 200), QWL_STYLE) & WS_VISIBLE);
    EXPECT_EQ(notes.back(), "MENUSELECT -1");
}

TEST_F(MenuNotify, MenuModeTakesTheSystemModalPlaceAndGivesItBack)
{
    WinSetSysModalWindow(hwndFrame);
    Char('f', KC_ALT);
    HWND hwndFile = SubMenuOf(hwndBar, 100);
    EXPECT_EQ(WinQuerySysModalWindow(), hwndFile);
    Key(VK_ESC);
    EXPECT_EQ(WinQuerySysModalWindow(), hwndBar);
    Key(VK_ESC);
    EXPECT_EQ(WinQuerySysModalWindow(), hwndFrame);
}

}  // namespace
