// Menu mode from the keyboard: the lone Alt and Alt+letter open the bar, arrows walk
// the bar, pull-downs and a nested submenu (wrapping, over separators), Escape climbs
// one menu at a time, mnemonics and Enter choose, and the focus comes back.
#include <algorithm>

#include "tests/core/menu-fixture.h"

namespace {

class MenuKeys : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        MakeBar(SampleBar());
        hwndFile = SubMenuOf(hwndBar, 100);
        hwndEdit = SubMenuOf(hwndBar, 200);
        hwndRecent = SubMenuOf(hwndBar, 110);
    }

    // The menu holding the capture and the focus, and its selected item.
    void ExpectAt(HWND hwndMenu, int idSelected)
    {
        EXPECT_EQ(Capture(), hwndMenu);
        EXPECT_EQ(WinQueryFocus(), hwndMenu);
        EXPECT_EQ(Selected(hwndMenu), idSelected);
    }

    static bool Open(HWND hwndMenu) { return (WinQueryWindowULong(hwndMenu, QWL_STYLE) & WS_VISIBLE) != 0; }

    // After a key: the item selected in the menu holding the capture.
    int Walk(uint16_t vk)
    {
        Key(vk);
        return static_cast<int>(Selected(Capture()));
    }

    HWND hwndFile = nullptr;
    HWND hwndEdit = nullptr;
    HWND hwndRecent = nullptr;
};

TEST_F(MenuKeys, WheelMovesTheSelectionOfTheMenuInUse)
{
    auto wheel = [&](int16_t sNotches) {
        WinPostMsg(HWND_INPUT, WM_MOUSEWHEEL, MPFROM2SHORT(static_cast<uint16_t>(sNotches), FALSE), 0);
        Pump();
        return static_cast<int>(Selected(Capture()));
    };
    LoneAlt();
    EXPECT_EQ(wheel(1), 200);
    EXPECT_EQ(wheel(-1), 100);
    Key(VK_DOWN);
    ExpectAt(hwndFile, 101);
    EXPECT_EQ(wheel(1), 102);
    EXPECT_EQ(wheel(1), 110) << "the separator is passed over";
    EXPECT_EQ(wheel(-1), 102);
    EXPECT_EQ(MenuMode().hwndRoot, hwndBar);
}

TEST_F(MenuKeys, ResizeClosesTheMenusBeforeTheScreenChanges)
{
    LoneAlt();
    Key(VK_DOWN);
    ASSERT_TRUE(Open(hwndFile));
    ExpectAt(hwndFile, 101);

    // The same size again (a signal without a change) leaves the menus alone.
    WinPostMsg(HWND_INPUT, WM_SCREENCHANGED, 0, 0);
    Pump();
    ASSERT_EQ(MenuMode().hwndRoot, hwndBar);

    display.SetSize(ScreenSize{30, 8});
    WinPostMsg(HWND_INPUT, WM_SCREENCHANGED, 0, 0);
    Pump();
    EXPECT_EQ(MenuMode().hwndRoot, nullptr);
    EXPECT_FALSE(Open(hwndFile));
    EXPECT_EQ(Capture(), nullptr);
    EXPECT_EQ(WinQueryFocus(), hwndClient);
    // Enter now goes to the client, not to an item nobody can see.
    notes.clear();
    Key(VK_ENTER);
    EXPECT_EQ(std::count_if(notes.begin(), notes.end(),
                            [](const std::string &sz) { return sz.find("COMMAND") != std::string::npos; }),
              0);
}

TEST_F(MenuKeys, LoneAltWalksTheBarWithWrapAround)
{
    LoneAlt();
    EXPECT_EQ(MenuMode().hwndRoot, hwndBar);
    ExpectAt(hwndBar, 100);
    EXPECT_FALSE(Open(hwndFile));
    // The separator is skipped; past either end the bar wraps around.
    EXPECT_EQ(Walk(VK_RIGHT), 200);
    EXPECT_EQ(Walk(VK_RIGHT), 900);
    EXPECT_EQ(Walk(VK_RIGHT), 100);
    EXPECT_EQ(Walk(VK_LEFT), 900);
    EXPECT_EQ(Walk(VK_HOME), 100);
    EXPECT_EQ(Walk(VK_END), 900);
    // The key that opened the bar closes it again.
    Key(VK_ALT);
    Key(VK_ALT, 0, KC_KEYUP | KC_LONEKEY);
    EXPECT_EQ(MenuMode().hwndRoot, nullptr);
    EXPECT_EQ(WinQueryFocus(), hwndClient);
    EXPECT_EQ(Selected(hwndBar), MIT_NONE);
}

TEST_F(MenuKeys, PullDownAndNestedSubmenuAndEscapeOneLevelAtATime)
{
    LoneAlt();
    Key(VK_DOWN);
    ASSERT_TRUE(Open(hwndFile));
    ExpectAt(hwndFile, 101);
    // Down reaches the disabled Save, skips the separators, and wraps at the end.
    EXPECT_EQ(Walk(VK_DOWN), 102);
    EXPECT_EQ(Walk(VK_DOWN), 110);
    EXPECT_EQ(Walk(VK_DOWN), 105);
    EXPECT_EQ(Walk(VK_DOWN), 101);
    EXPECT_EQ(Walk(VK_UP), 105);
    EXPECT_EQ(Walk(VK_UP), 110);

    Key(VK_NEWLINE);
    ASSERT_TRUE(Open(hwndRecent));
    ExpectAt(hwndRecent, 111);
    // The nested submenu opens below its item, inside the File pull-down.
    EXPECT_EQ(Rows(5, 9), (std::vector<std::string>{
                              "│ Recent    ►│..........................",
                              "├─┌─────┐────┤..........................",
                              "│ │ One │t+X │..........................",
                              "└─│ Two │────┘..........................",
                              "..└─────┘...............................",
                          }));
    EXPECT_EQ(Walk(VK_DOWN), 112);

    Key(VK_ESC);
    EXPECT_FALSE(Open(hwndRecent));
    ExpectAt(hwndFile, 110);
    Key(VK_ESC);
    EXPECT_FALSE(Open(hwndFile));
    ExpectAt(hwndBar, 100);
    Key(VK_ESC);
    EXPECT_EQ(MenuMode().hwndRoot, nullptr);
    EXPECT_EQ(Capture(), nullptr);
    EXPECT_EQ(WinQueryFocus(), hwndClient);
    // The closed pull-downs went back under their owners, without an area.
    EXPECT_EQ(WinQueryWindow(hwndFile, QW_PARENT), hwndBar);
    EXPECT_EQ(WinQueryWindow(hwndRecent, QW_PARENT), hwndFile);
    SWP swp;
    WinQueryWindowPos(hwndFile, &swp);
    EXPECT_EQ(swp.cx, 0);
    EXPECT_EQ(Rows(1, 9), std::vector<std::string>(9, std::string(40, '.')));
}

TEST_F(MenuKeys, LeftAndRightMoveFromPullDownToPullDown)
{
    Char('f', KC_ALT);
    ExpectAt(hwndFile, 101);
    Key(VK_RIGHT);
    EXPECT_FALSE(Open(hwndFile));
    ASSERT_TRUE(Open(hwndEdit));
    ExpectAt(hwndEdit, 202);
    // Help has no pull-down: the bar keeps the capture.
    Key(VK_RIGHT);
    EXPECT_FALSE(Open(hwndEdit));
    ExpectAt(hwndBar, 900);
    // From a nested submenu the key goes to the bar.
    Key(VK_HOME);
    Key(VK_DOWN);
    Walk(VK_END);
    Walk(VK_UP);
    Key(VK_NEWLINE);
    ExpectAt(hwndRecent, 111);
    Key(VK_LEFT);
    EXPECT_FALSE(Open(hwndRecent));
    EXPECT_FALSE(Open(hwndFile));
    ExpectAt(hwndBar, 900);
}

// Arrows held while the program was busy come once with their repeat counts.
TEST_F(MenuKeys, ArrowsWithARepeatCountMoveThatManyItems)
{
    auto repeated = [&](uint16_t vk, uint8_t cRepeat) {
        WinPostMsg(HWND_INPUT, WM_CHAR, CharMsgMp1(KC_VIRTUALKEY | KC_SCANCODE, cRepeat, 0), CharMsgMp2(0, vk));
        Pump();
    };
    LoneAlt();
    repeated(VK_RIGHT, 2);
    ExpectAt(hwndBar, 900);
    repeated(VK_LEFT, 2);
    ExpectAt(hwndBar, 100);
    Key(VK_DOWN);
    ExpectAt(hwndFile, 101);
    repeated(VK_DOWN, 2);
    ExpectAt(hwndFile, 110);
    repeated(VK_UP, 2);
    ExpectAt(hwndFile, 101);
}

TEST_F(MenuKeys, EachKeyReachesTheScreenInOneFrame)
{
    // A pull-down put away, the next one painted, the selection moved: one frame each.
    Char('f', KC_ALT);
    for (uint16_t vk : {VK_RIGHT, VK_LEFT, VK_DOWN, VK_ESC, VK_ESC}) {
        const int cFrames = display.Frames();
        Key(vk);
        EXPECT_EQ(display.Frames(), cFrames + 1) << "key " << vk;
    }
    EXPECT_EQ(MenuMode().hwndRoot, nullptr);
}

TEST_F(MenuKeys, MnemonicsChooseAndDisabledItemsSendNothing)
{
    Char('F', KC_ALT);
    ExpectAt(hwndFile, 101);
    // Save is disabled: its mnemonic selects it, nothing is sent, the menu stays open.
    Char('s');
    ExpectAt(hwndFile, 102);
    Key(VK_ENTER);
    ExpectAt(hwndFile, 102);
    // No item has the letter: the key is not the menu's.
    Char('q');
    ExpectAt(hwndFile, 102);
    Char('X');
    EXPECT_EQ(MenuMode().hwndRoot, nullptr);
    EXPECT_EQ(WinQueryFocus(), hwndClient);
    EXPECT_FALSE(Open(hwndFile));
    EXPECT_EQ(notes.back(), "COMMAND 105 source 2");
    EXPECT_EQ(std::count(notes.begin(), notes.end(), "COMMAND 102 source 2"), 0);
}

TEST_F(MenuKeys, AltLetterInsideAPullDownOpensThatBarItem)
{
    Char('f', KC_ALT);
    Char('e', KC_ALT);
    EXPECT_FALSE(Open(hwndFile));
    ASSERT_TRUE(Open(hwndEdit));
    ExpectAt(hwndEdit, 202);
}

TEST_F(MenuKeys, AnAltKeyNoMenuTakesGoesOnBeforeTheKeysTypedAfterIt)
{
    // Alt+Z closes the menus and goes on as device input while Q, typed after it, waits
    // in the queue already: the routing must still see Alt+Z first.
    static std::vector<char> achSeen;
    achSeen.clear();
    const auto Hook = [](QMSG *pqmsg, uint16_t) -> BOOL {
        if (pqmsg->msg == WM_CHAR)
            achSeen.push_back(static_cast<char>(SHORT1FROMMP(pqmsg->mp2)));
        return FALSE;
    };
    Char('f', KC_ALT);
    ASSERT_TRUE(Open(hwndFile));
    ASSERT_TRUE(WinSetHook(HookProc(+Hook), HK_INPUT));
    constexpr uint16_t fsChar = KC_CHAR | KC_SCANCODE;
    WinPostMsg(HWND_INPUT, WM_CHAR, CharMsgMp1(fsChar, 1, 0), CharMsgMp2('q', 0));
    WinSendMsg(WinQueryFocus(), WM_CHAR, CharMsgMp1(fsChar | KC_ALT, 1, 0), CharMsgMp2('z', 0));
    Pump();
    WinReleaseHook(HookProc(+Hook), HK_INPUT);
    EXPECT_EQ(MenuMode().hwndRoot, nullptr);
    EXPECT_EQ(achSeen, (std::vector<char>{'z', 'q'}));
}

TEST_F(MenuKeys, PopUpOpenedDuringMenuModeGivesTheFocusBackToTheClient)
{
    ScratchDir dir;
    const std::string szFile = dir.Write("P.RES", Record(RT_MENU, 910, MenuTemplate({TItem{1, "~One"}})));
    LoneAlt();
    const POINTL ptl{10, 5};
    HWND hwndPopup = WinPopupMenu(hwndFrame, szFile.c_str(), 910, &ptl);
    ASSERT_TRUE(hwndPopup);
    EXPECT_EQ(MenuMode().hwndRoot, hwndPopup);
    EXPECT_EQ(Selected(hwndBar), MIT_NONE);
    Key(VK_ESC);
    EXPECT_EQ(MenuMode().hwndRoot, nullptr);
    EXPECT_EQ(WinQueryFocus(), hwndClient);
}

TEST_F(MenuKeys, SystemCommandsAndHelpItemsPostTheirOwnMessages)
{
    MENUITEM mi;
    mi.afStyle = MIS_TEXT | MIS_SYSCOMMAND;
    mi.id = SC_CLOSE;
    WinSendMsg(hwndEdit, MM_INSERTITEM, MPFROMP(&mi), MPFROMP("C~lose"));
    Char('e', KC_ALT);
    Char('l');
    Char('h', KC_ALT);
    const auto itSys = std::find(notes.begin(), notes.end(), "SYSCOMMAND 32772 source 2");
    EXPECT_NE(itSys, notes.end());
    EXPECT_NE(std::find(itSys, notes.end(), "HELP 900 source 2"), notes.end());
    EXPECT_EQ(
        std::count_if(notes.begin(), notes.end(), [](const std::string &sz) { return sz.starts_with("COMMAND"); }), 0);
}

TEST_F(MenuKeys, F1AsksTheHelpHookAboutTheSelectedItem)
{
    static std::vector<std::vector<int>> aCalls;
    aCalls.clear();
    const auto Hook = [](uint16_t us1, uint16_t us2, uint16_t us3, uint16_t us4, uint16_t us5) -> BOOL {
        aCalls.push_back({static_cast<int16_t>(us1), us2, us3, us4, us5});
        return TRUE;
    };
    ASSERT_TRUE(WinSetHook(HookProc(+Hook), HK_HELP));
    Char('e', KC_ALT);
    Key(VK_F1);
    WinReleaseHook(HookProc(+Hook), HK_HELP);
    ASSERT_EQ(aCalls.size(), 1u);
    EXPECT_EQ(aCalls[0], (std::vector<int>{-3, 200, 202, 6, 1}));
    // Without a hook the request climbs to the frame; the menu mode goes on.
    Key(VK_F1);
    EXPECT_EQ(notes.back(), "HELP 200 source 0");
    ExpectAt(hwndEdit, 202);
}

TEST_F(MenuKeys, NextMenuMovesTheModeToAnotherMenu)
{
    // A second bar standing for the frame's system menu.
    HWND hwndOther = WinCreateWindow(hwndFrame, "#MENU", nullptr, uint32_t{WS_VISIBLE} | uint32_t{MS_ACTIONBAR}, 30, 0,
                                     2, 1, hwndFrame, HWND_TOP, 0x8002, nullptr);
    MENUITEM mi;
    mi.afStyle = MIS_TEXT;
    mi.id = 1;
    WinSendMsg(hwndOther, MM_INSERTITEM, MPFROMP(&mi), MPFROMP("-"));
    hwndNextMenu = hwndOther;
    LoneAlt();
    Key(VK_LEFT);
    EXPECT_EQ(MenuMode().hwndRoot, hwndOther);
    ExpectAt(hwndOther, 1);
    EXPECT_EQ(Selected(hwndBar), MIT_NONE);
    // The focus still goes back to the window that had it before the first menu.
    Key(VK_ESC);
    EXPECT_EQ(WinQueryFocus(), hwndClient);
}

}  // namespace
