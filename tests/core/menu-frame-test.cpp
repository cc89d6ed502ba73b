// Menus inside a real frame: the system menu and the menu bar the frame makes of them,
// its keys into them (lone Alt, Alt+Space, Alt+letter), the way between the two
// through WM_NEXTMENU, the system menu's item states, and its double click.
#include "tests/core/menu-fixture.h"

namespace {

constexpr const char *kClientClass = "MClient";
constexpr uint16_t kMenuId = 5;

class MenuFrame : public MenuTest {
protected:
    void SetUp() override
    {
        WinProvideFrameClasses();
        screen = ScreenSize{80, 25};  // room for the system menu's twelve rows below it
        MenuTest::SetUp();
        ASSERT_TRUE(WinRegisterClass(kClientClass, ClientProc, WS_CLIPSIBLINGS | WS_PARENTCLIP, 0));
        szFile = dir.Write("FRAME.RES", Record(RT_MENU, kMenuId, MenuTemplate(SampleBar())));
        const uint32_t flCreate = FCF_TITLEBAR | FCF_SYSMENU | FCF_MENU | FCF_MAXBUTTON | FCF_SIZEBORDER;
        hwndStd = WinCreateStdWindow(hwndDesktop, WS_VISIBLE, &flCreate, kClientClass, "Doc", 0, szFile.c_str(),
                                     kMenuId, &hwndClient);
        ASSERT_TRUE(hwndStd);
        WinSetWindowPos(hwndStd, HWND_TOP, 0, 0, 80, 25, SWP_MOVE | SWP_SIZE | SWP_ZORDER);
        hwndBar = WinWindowFromID(hwndStd, FID_MENU);
        hwndSys = WinWindowFromID(hwndStd, FID_SYSMENU);
        ASSERT_TRUE(hwndBar && hwndSys);
        ASSERT_EQ(WinQueryFocus(), hwndClient);
        Pump();
        notes.clear();
    }

    void TearDown() override { MenuTest::TearDown(); }

    // The frame passes commands, closing and menu notifications on to its client.
    static MRESULT ClientProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
    {
        auto *pt = static_cast<MenuFrame *>(pCurrent);
        switch (msg) {
        case WM_COMMAND:
            pt->notes.push_back("COMMAND " + Id(mp1));
            return 0;
        case WM_CLOSE:
            pt->notes.push_back("CLOSE");
            return 0;
        case WM_MENUSELECT:
            return TRUE;
        }
        return PlainProc(hwnd, msg, mp1, mp2);
    }

    static bool Open(HWND hwndMenu) { return (WinQueryWindowULong(hwndMenu, QWL_STYLE) & WS_VISIBLE) != 0; }

    ScratchDir dir;
    std::string szFile;
    HWND hwndStd = nullptr;
    HWND hwndSys = nullptr;
};

TEST_F(MenuFrame, LoneAltAndLeftLeadFromTheBarToTheSystemMenu)
{
    LoneAlt();
    EXPECT_EQ(MenuMode().hwndRoot, hwndBar);
    EXPECT_EQ(Selected(hwndBar), 100);
    Key(VK_LEFT);
    EXPECT_EQ(MenuMode().hwndRoot, hwndSys);
    EXPECT_EQ(WinQueryFocus(), hwndSys);
    Key(VK_DOWN);
    HWND hwndSysPull = SubMenuOf(hwndSys, 0);
    ASSERT_TRUE(Open(hwndSysPull));
    // The frame set the items' states as the pull-down opened: it is neither minimized
    // nor maximized, so Restore is disabled and the rest enabled.
    const auto Disabled = [this](uint16_t id) {
        return WinSendMsg(hwndSys, MM_QUERYITEMATTR, MPFROM2SHORT(id, TRUE), MPFROMSHORT(MIA_DISABLED)) != 0;
    };
    EXPECT_TRUE(Disabled(SC_RESTORE));
    EXPECT_FALSE(Disabled(SC_MAXIMIZE));
    EXPECT_FALSE(Disabled(SC_SIZE));
    EXPECT_EQ(Selected(hwndSysPull), SC_RESTORE);
    // Right from the system menu's bar leads back to the menu bar.
    Key(VK_ESC);
    Key(VK_RIGHT);
    EXPECT_EQ(MenuMode().hwndRoot, hwndBar);
    Key(VK_ESC);
    EXPECT_EQ(MenuMode().hwndRoot, nullptr);
    EXPECT_EQ(WinQueryFocus(), hwndClient);
}

TEST_F(MenuFrame, AltSpaceOpensTheSystemPullDownWhoseItemsAreSystemCommands)
{
    Key(VK_SPACE, ' ', KC_ALT);
    HWND hwndSysPull = SubMenuOf(hwndSys, 0);
    ASSERT_TRUE(Open(hwndSysPull));
    EXPECT_EQ(Capture(), hwndSysPull);
    Char('x');
    EXPECT_EQ(MenuMode().hwndRoot, nullptr);
    EXPECT_TRUE(WinQueryWindowULong(hwndStd, QWL_STYLE) & WS_MAXIMIZED);
    EXPECT_EQ(WinQueryFocus(), hwndClient);
}

TEST_F(MenuFrame, AltMinusOpensTheSystemPullDownWhereTheDesktopKeepsAltSpace)
{
    // Found by its key's place: '-' on the US layout, whatever the character.
    WinPostMsg(HWND_INPUT, WM_CHAR, CharMsgMp1(KC_ALT | KC_CHAR | KC_SCANCODE, 1, SCAN_MINUS), CharMsgMp2('-', 0));
    Pump();
    EXPECT_TRUE(Open(SubMenuOf(hwndSys, 0)));
    Key(VK_ESC);
    Key(VK_ESC);
    EXPECT_EQ(MenuMode().hwndRoot, nullptr);
    // Alt+Shift+- (Alt+_) is no such key.
    WinPostMsg(HWND_INPUT, WM_CHAR, CharMsgMp1(KC_ALT | KC_SHIFT | KC_CHAR | KC_SCANCODE, 1, SCAN_MINUS),
               CharMsgMp2('_', 0));
    Pump();
    EXPECT_FALSE(Open(SubMenuOf(hwndSys, 0)));
}

TEST_F(MenuFrame, AltLetterChoosesFromTheBarAndTheClientHearsTheCommand)
{
    Char('f', KC_ALT);
    EXPECT_TRUE(Open(SubMenuOf(hwndBar, 100)));
    Char('o');
    EXPECT_EQ(notes.back(), "COMMAND 101");
}

TEST_F(MenuFrame, AltLetterOnACyrillicLayoutFindsTheMnemonicByItsKey)
{
    // Code page 866 characters with the scan codes of their keys: small a is on the
    // F key (0x21), small ch on the X key (0x2D).
    auto type = [&](uint8_t bChar, uint8_t bScan, uint16_t fsExtra) {
        WinPostMsg(HWND_INPUT, WM_CHAR, CharMsgMp1(KC_CHAR | KC_SCANCODE | fsExtra, 1, bScan), CharMsgMp2(bChar, 0));
        Pump();
    };
    type(0xA0, 0x21, KC_ALT);
    ASSERT_TRUE(Open(SubMenuOf(hwndBar, 100)));
    type(0xE7, 0x2D, 0);
    EXPECT_EQ(notes.back(), "COMMAND 105") << "E~xit, by the X key";

    // A Latin character is taken as it is, whatever key it came from.
    notes.clear();
    type('z', 0x2D, KC_ALT);
    EXPECT_EQ(MenuMode().hwndRoot, nullptr);
    EXPECT_TRUE(notes.empty());
}

// A letter the frame's bar has opens it; one it does not have goes on to the window
// around the frame (whose own menus may have it), and the frame's bar stays idle.
TEST_F(MenuFrame, AltLetterTheBarDoesNotHaveGoesOnToTheParent)
{
    static int cCharsAround;
    static PFNWP pfnAround;
    cCharsAround = 0;
    pfnAround = WinSubclassWindow(hwndDesktop, [](HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2) -> MRESULT {
        if (msg == WM_CHAR)
            ++cCharsAround;
        return pfnAround(hwnd, msg, mp1, mp2);
    });
    Char('q', KC_ALT);
    EXPECT_EQ(MenuMode().hwndRoot, nullptr);
    EXPECT_EQ(cCharsAround, 1);
    Char('f', KC_ALT);
    EXPECT_TRUE(Open(SubMenuOf(hwndBar, 100)));
    EXPECT_EQ(cCharsAround, 1);
}

TEST_F(MenuFrame, DoubleClickOnTheSystemMenuClosesTheFrame)
{
    POINTL ptl{0, 0};
    WinMapWindowPoints(hwndSys, nullptr, &ptl, 1);
    Mouse(WM_BUTTON1DOWN, ptl.x, ptl.y);
    Mouse(WM_BUTTON1UP, ptl.x, ptl.y);
    EXPECT_TRUE(Open(SubMenuOf(hwndSys, 0)));
    Mouse(WM_BUTTON1DBLCLK, ptl.x, ptl.y);
    EXPECT_EQ(MenuMode().hwndRoot, nullptr);
    EXPECT_EQ(notes.back(), "CLOSE");
}

}  // namespace
