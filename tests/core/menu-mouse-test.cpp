// Menu mode with the mouse: press, drag and release chooses; a click on a bar item
// opens its pull-down; clicks outside the menus end the mode and go on to the window
// under the pointer; a double click on a frame's system menu closes the frame.
#include <algorithm>

#include "tests/core/menu-fixture.h"

namespace {

class MenuMouse : public MenuTest {
protected:
    HWND Open(uint16_t id) const
    {
        HWND hwnd = SubMenuOf(hwndBar, id);
        return hwnd && (WinQueryWindowULong(hwnd, QWL_STYLE) & WS_VISIBLE) ? hwnd : nullptr;
    }

    // Clicks that come through the queue (the test's own are sent directly), as the
    // input hook sees them.
    static std::vector<uint16_t> &InputSeen()
    {
        static std::vector<uint16_t> amsg;
        return amsg;
    }
    static BOOL InputHook(QMSG *pqmsg, uint16_t)
    {
        if (pqmsg->msg >= WM_BUTTON1DOWN && pqmsg->msg <= WM_BUTTON3DBLCLK)
            InputSeen().push_back(pqmsg->msg);
        return FALSE;
    }
    void WatchInput()
    {
        InputSeen().clear();
        WinSetHook(HookProc(&InputHook), HK_INPUT);
    }
    void TearDown() override
    {
        WinReleaseHook(HookProc(&InputHook), HK_INPUT);
        MenuTest::TearDown();
    }
};

TEST_F(MenuMouse, PressDragReleaseOnAnAutoOpeningBar)
{
    MakeBar(SampleBar(), MS_AUTOOPEN);
    Mouse(WM_BUTTON1DOWN, 8, 0);  // on Edit
    EXPECT_EQ(MenuMode().hwndRoot, hwndBar);
    EXPECT_EQ(Selected(hwndBar), 200);
    HWND hwndEdit = Open(200);
    ASSERT_TRUE(hwndEdit);
    Mouse(WM_MOUSEMOVE, 8, 3);  // down onto Copy: the pull-down takes the capture
    EXPECT_EQ(Capture(), hwndEdit);
    EXPECT_EQ(Selected(hwndEdit), 203);
    Mouse(WM_MOUSEMOVE, 2, 0);  // back up and over File: its pull-down replaces Edit's
    EXPECT_EQ(Capture(), hwndBar);
    EXPECT_FALSE(Open(200));
    ASSERT_TRUE(Open(100));
    Mouse(WM_MOUSEMOVE, 3, 7);  // Exit
    Mouse(WM_BUTTON1UP, 3, 7);
    EXPECT_EQ(MenuMode().hwndRoot, nullptr);
    EXPECT_EQ(WinQueryFocus(), hwndClient);
    EXPECT_FALSE(Open(100));
    EXPECT_EQ(notes.back(), "COMMAND 105 source 2 mouse");
}

TEST_F(MenuMouse, ClickOpensThePullDownAndAClickInItChooses)
{
    MakeBar(SampleBar());
    Mouse(WM_BUTTON1DOWN, 2, 0);
    EXPECT_FALSE(Open(100));  // without MS_AUTOOPEN the press only selects
    Mouse(WM_BUTTON1UP, 2, 0);
    HWND hwndFile = Open(100);
    ASSERT_TRUE(hwndFile);
    EXPECT_EQ(Capture(), hwndFile);
    // A press on Open dragged over a separator (no selection) and released on Exit.
    Mouse(WM_BUTTON1DOWN, 4, 2);
    EXPECT_EQ(Selected(hwndFile), 101);
    Mouse(WM_MOUSEMOVE, 4, 4);
    EXPECT_EQ(Selected(hwndFile), MIT_NONE);
    Mouse(WM_MOUSEMOVE, 4, 7);
    Mouse(WM_BUTTON1UP, 4, 7);
    EXPECT_EQ(notes.back(), "COMMAND 105 source 2 mouse");
}

TEST_F(MenuMouse, ReleaseOverNothingOrADisabledItemChoosesNothing)
{
    MakeBar(SampleBar());
    Mouse(WM_BUTTON1DOWN, 2, 0);
    Mouse(WM_BUTTON1UP, 2, 0);
    HWND hwndFile = Open(100);
    ASSERT_TRUE(hwndFile);
    Mouse(WM_BUTTON1DOWN, 4, 3);  // Save, disabled
    Mouse(WM_BUTTON1UP, 4, 3);
    Mouse(WM_BUTTON1DOWN, 4, 2);
    Mouse(WM_MOUSEMOVE, 4, 6);  // the separator below Recent
    Mouse(WM_BUTTON1UP, 4, 6);
    EXPECT_EQ(MenuMode().hwndRoot, hwndBar);
    EXPECT_TRUE(Open(100));
    EXPECT_EQ(
        std::count_if(notes.begin(), notes.end(), [](const std::string &sz) { return sz.starts_with("COMMAND"); }), 0);
    // The keyboard works on once the mouse is let go.
    Key(VK_UP);
    EXPECT_EQ(Selected(hwndFile), 105);
}

TEST_F(MenuMouse, ABarLetGoOfWithNothingSelectedLeavesTheMode)
{
    // Column 20 of the bar is the separator's free space: no item.
    MakeBar(SampleBar());
    struct Case {
        const char *pszName;
        bool fOpenFileFirst;
        int16_t xPress;
    };
    const Case kCases[] = {
        {"a click on the free space", false, 20},
        {"a click there while File is open", true, 20},
        {"a press on File dragged there", false, 2},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.pszName);
        if (c.fOpenFileFirst) {
            Mouse(WM_BUTTON1DOWN, 2, 0);
            Mouse(WM_BUTTON1UP, 2, 0);
            ASSERT_TRUE(Open(100));
        }
        notes.clear();
        Mouse(WM_BUTTON1DOWN, c.xPress, 0);
        Mouse(WM_MOUSEMOVE, 20, 0);
        Mouse(WM_BUTTON1UP, 20, 0);
        EXPECT_EQ(MenuMode().hwndRoot, nullptr);
        EXPECT_EQ(Capture(), nullptr);
        EXPECT_EQ(WinQueryFocus(), hwndClient);
        EXPECT_FALSE(Open(100));
        EXPECT_EQ(
            std::count_if(notes.begin(), notes.end(), [](const std::string &sz) { return sz.starts_with("COMMAND"); }),
            0);
    }
    // A release over a pull-down's border keeps the mode: the bar still shows its item.
    Mouse(WM_BUTTON1DOWN, 2, 0);
    Mouse(WM_BUTTON1UP, 2, 0);
    Mouse(WM_BUTTON1DOWN, 0, 3);
    Mouse(WM_BUTTON1UP, 0, 3);
    EXPECT_EQ(MenuMode().hwndRoot, hwndBar);
    EXPECT_TRUE(Open(100));
}

TEST_F(MenuMouse, AClickOutsideGoesOnAheadOfItsWaitingRelease)
{
    // Press and release came in one read: the release waits in the queue while the
    // press closes the menus. The press passed on must still come first, or the window
    // under it takes the press last and keeps the capture (a text window selecting),
    // and no menu can start again from the keyboard.
    MakeBar(SampleBar());
    Char('f', KC_ALT);
    WatchInput();
    dev.SetPointer(POINTL{30, 8});
    WinPostMsg(HWND_INPUT, WM_BUTTON1UP, 0, 0);
    Mouse(WM_BUTTON1DOWN, 30, 8);
    EXPECT_EQ(InputSeen(), (std::vector<uint16_t>{WM_BUTTON1DOWN, WM_BUTTON1UP}));
    EXPECT_EQ(Capture(), nullptr);
}

TEST_F(MenuMouse, ClickOutsideEndsTheModeAndGoesOn)
{
    MakeBar(SampleBar());
    Char('f', KC_ALT);
    WatchInput();
    notes.clear();
    Mouse(WM_BUTTON1DOWN, 30, 8);
    EXPECT_EQ(MenuMode().hwndRoot, nullptr);
    EXPECT_EQ(Capture(), nullptr);
    EXPECT_FALSE(Open(100));
    EXPECT_NE(std::find(notes.begin(), notes.end(), "client gains focus"), notes.end());
    // The click comes again as device input, for routing to deliver where it lands.
    EXPECT_EQ(InputSeen(), (std::vector<uint16_t>{WM_BUTTON1DOWN}));

    // Button 2 ends it too, and goes on unless it was on the menu itself.
    Char('f', KC_ALT);
    InputSeen().clear();
    Mouse(WM_BUTTON2DOWN, 3, 2);
    EXPECT_EQ(MenuMode().hwndRoot, nullptr);
    EXPECT_TRUE(InputSeen().empty());
    Char('f', KC_ALT);
    Mouse(WM_BUTTON3DOWN, 30, 8);
    EXPECT_EQ(MenuMode().hwndRoot, nullptr);
    EXPECT_EQ(InputSeen(), (std::vector<uint16_t>{WM_BUTTON3DOWN}));
}

TEST_F(MenuMouse, DoubleClickOnTheSystemMenuClosesTheFrame)
{
    // A system menu as a frame makes one: a bar with one item whose pull-down holds
    // the system commands.
    HWND hwndSys =
        WinCreateWindow(hwndFrame, "#MENU", nullptr, uint32_t{WS_VISIBLE} | uint32_t{MS_ACTIONBAR} | MS_NOSAVEBITS, 38,
                        0, 1, 1, hwndFrame, HWND_TOP, FID_SYSMENU, nullptr);
    HWND hwndPull = WinCreateWindow(hwndSys, "#MENU", nullptr, 0, 0, 0, 0, 0, hwndSys, HWND_TOP, FID_SYSMENU, nullptr);
    ASSERT_TRUE(hwndSys && hwndPull);
    EXPECT_FALSE(WinQueryWindowULong(hwndSys, QWL_STYLE) & WS_SAVEBITS);
    EXPECT_TRUE(WinQueryWindowULong(hwndPull, QWL_STYLE) & WS_SAVEBITS);
    MENUITEM mi;
    mi.afStyle = MIS_TEXT | MIS_SYSCOMMAND;
    mi.id = SC_MOVE;
    WinSendMsg(hwndPull, MM_INSERTITEM, MPFROMP(&mi), MPFROMP("~Move"));
    mi.id = SC_CLOSE;
    WinSendMsg(hwndPull, MM_INSERTITEM, MPFROMP(&mi), MPFROMP("C~lose"));
    mi = MENUITEM{};
    mi.afStyle = MIS_TEXT | MIS_SUBMENU;
    mi.hwndSubMenu = hwndPull;
    WinSendMsg(hwndSys, MM_INSERTITEM, MPFROMP(&mi), MPFROMP("\xFE"));
    Pump();

    Mouse(WM_BUTTON1DOWN, 38, 0);
    Mouse(WM_BUTTON1UP, 38, 0);
    EXPECT_EQ(Capture(), hwndPull);
    Mouse(WM_BUTTON1DBLCLK, 38, 0);
    EXPECT_EQ(MenuMode().hwndRoot, nullptr);
    EXPECT_EQ(notes.back(), "SYSCOMMAND 32772 source 2 mouse");
}

}  // namespace
