// Frame states and commands: minimize, maximize and restore with the buttons that
// follow, the icon's place, cascade and tile in a work area, the next frame, the
// activation handed on at destruction, the keyboard's way into the menus, forwarding
// to the client, colours for the children, and flashing.
#include "kw-text/core/frames/frame-arrange.h"
#include "kw-text/device/input/keys.h"
#include "tests/core/frame-fixture.h"
#include "tests/core/ps-rows.h"

namespace {

constexpr uint32_t kDocFrame = FCF_SIZEBORDER | FCF_SYSMENU | FCF_TITLEBAR | FCF_MINBUTTON | FCF_MAXBUTTON;

class FrameState : public FrameTest {
protected:
    MRESULT SysCommand(HWND hwnd, uint16_t usCommand)
    {
        return WinSendMsg(hwnd, WM_SYSCOMMAND, MPFROMSHORT(usCommand), 0);
    }

    static void Pump()
    {
        QMSG qmsg;
        while (WinPeekMsg(&qmsg, nullptr, 0, 0, PM_REMOVE))
            WinDispatchMsg(&qmsg);
    }
};

TEST_F(FrameState, HelpWithNoFocusWindowIsAskedForTheFrameItself)
{
    HWND hwndFrame = Frame(nullptr, kDocFrame, "Doc", 10, 5, 30, 10);
    ASSERT_TRUE(hwndFrame);
    ASSERT_TRUE(WinSetFocus(nullptr));
    log.clear();
    WinSendMsg(hwndFrame, WM_HELP, MPFROMSHORT(0), 0);
    // The frame has a parent: the request goes on up unchanged, as it does with a focus.
    int cHelpAtDesktop = 0;
    for (const LoggedMsg &m : log)
        cHelpAtDesktop += m.msg == WM_HELP && m.hwnd == hwndDesktop;
    EXPECT_EQ(cHelpAtDesktop, 1);
}

TEST_F(FrameState, MaximizeKeepsTheTopControlsOnTheParentAndRestoreReturns)
{
    HWND hwndFrame = Frame(nullptr, kDocFrame, "Doc", 10, 5, 30, 10);
    ASSERT_TRUE(hwndFrame && Client(hwndFrame));
    HWND hwndButtons = WinWindowFromID(hwndFrame, FID_MINMAX);
    EXPECT_EQ(ItemIds(hwndButtons), (std::vector<uint16_t>{SC_MINIMIZE, SC_MAXIMIZE}));

    SysCommand(hwndFrame, SC_MAXIMIZE);
    // The client fills rows 1 to 24; the border falls outside the 80 x 25 desktop and
    // the top controls stand on row 0.
    EXPECT_EQ(RectOf(hwndFrame), (RECTL{-1, 0, 80, 25}));
    HWND hwndClient = WinWindowFromID(hwndFrame, FID_CLIENT);
    RECTL rcl = RectOf(hwndClient);
    WinMapWindowPoints(hwndFrame, nullptr, &rcl, 2);
    EXPECT_EQ(rcl, (RECTL{0, 1, 79, 24}));
    EXPECT_EQ(ItemIds(hwndButtons), (std::vector<uint16_t>{SC_MINIMIZE, SC_RESTORE}));
    EXPECT_EQ(menus[hwndButtons][1].szText, "\x12");

    SysCommand(hwndFrame, SC_RESTORE);
    EXPECT_EQ(RectOf(hwndFrame), (RECTL{10, 5, 39, 14}));
    EXPECT_EQ(ItemIds(hwndButtons), (std::vector<uint16_t>{SC_MINIMIZE, SC_MAXIMIZE}));
}

TEST_F(FrameState, MinimizedFramesTakeIconCellsAlongTheBottom)
{
    HWND hwndA = Frame(nullptr, kDocFrame, "A", 10, 5, 30, 10);
    HWND hwndB = Frame(nullptr, kDocFrame, "B", 12, 6, 30, 10);
    ASSERT_TRUE(hwndA && hwndB);
    SysCommand(hwndA, SC_MINIMIZE);
    SysCommand(hwndB, SC_MINIMIZE);
    // 8 x 3 cells from column 2, one column apart, ending on the row above the bottom.
    EXPECT_EQ(RectOf(hwndA), (RECTL{2, 21, 9, 23}));
    EXPECT_EQ(RectOf(hwndB), (RECTL{11, 21, 18, 23}));
    EXPECT_EQ(ItemIds(WinWindowFromID(hwndA, FID_MINMAX)), (std::vector<uint16_t>{SC_RESTORE, SC_MAXIMIZE}));
    // Scroll bars make a frame's smallest size taller than the icon; the icon keeps its cell.
    HWND hwndC = Frame(nullptr, kDocFrame | FCF_VERTSCROLL | FCF_HORZSCROLL, "C", 14, 7, 30, 10);
    ASSERT_TRUE(hwndC);
    SysCommand(hwndC, SC_MINIMIZE);
    EXPECT_EQ(RectOf(hwndC), (RECTL{20, 21, 27, 23}));
    SysCommand(hwndC, SC_RESTORE);
    EXPECT_EQ(RectOf(hwndC), (RECTL{14, 7, 43, 16}));

    // From minimized straight to maximized: the minimize button comes back.
    SysCommand(hwndA, SC_MAXIMIZE);
    EXPECT_EQ(ItemIds(WinWindowFromID(hwndA, FID_MINMAX)), (std::vector<uint16_t>{SC_MINIMIZE, SC_RESTORE}));
    SysCommand(hwndA, SC_RESTORE);
    EXPECT_EQ(RectOf(hwndA), (RECTL{10, 5, 39, 14}));
}

TEST_F(FrameState, MaximizedScrollBarStaysOnTheScreen)
{
    HWND hwndFrame = Frame(nullptr, FCF_SIZEBORDER | FCF_VERTSCROLL, "V", 5, 5, 20, 8);
    ASSERT_TRUE(hwndFrame && Client(hwndFrame));
    SysCommand(hwndFrame, SC_MAXIMIZE);
    RECTL rclBar = RectOf(WinWindowFromID(hwndFrame, FID_VERTSCROLL));
    WinMapWindowPoints(hwndFrame, nullptr, &rclBar, 2);
    EXPECT_EQ(rclBar, (RECTL{79, 0, 79, 24}));
    RECTL rclClient = RectOf(WinWindowFromID(hwndFrame, FID_CLIENT));
    WinMapWindowPoints(hwndFrame, nullptr, &rclClient, 2);
    EXPECT_EQ(rclClient, (RECTL{0, 0, 78, 24}));
}

TEST_F(FrameState, ArrangementsOfPureRectangles)
{
    // Five cascaded in 76 x 23: 60 x 15 windows 4 columns and 2 rows apart; the topmost
    // frame takes the front place.
    const std::vector<RECTL> arclCascade = FrameCascadeRects(RECTL{0, 0, 75, 22}, 5);
    const std::vector<RECTL> kCascade = {
        {16, 8, 75, 22}, {12, 6, 71, 20}, {8, 4, 67, 18}, {4, 2, 63, 16}, {0, 0, 59, 14}};
    EXPECT_EQ(arclCascade, kCascade);
    // A cascade that does not fit changes nothing.
    EXPECT_TRUE(FrameCascadeRects(RECTL{0, 0, 75, 2}, 2).empty());
    EXPECT_TRUE(FrameTileRects(RECTL{0, 0, 0, 10}, 2).empty());
    // Five tiled: three on top, the topmost frame keeping the whole left column.
    const std::vector<RECTL> kTile5 = {{0, 0, 9, 9}, {10, 5, 19, 9}, {20, 5, 29, 9}, {10, 0, 19, 4}, {20, 0, 29, 4}};
    EXPECT_EQ(FrameTileRects(RECTL{0, 0, 29, 9}, 5), kTile5);
}

TEST_F(FrameState, TileAndCascadeThreeFramesInAWorkArea)
{
    HWND hwndWork = Child("work", 0, 1, 80, 23);
    HWND hwndA = Frame(hwndWork, kDocFrame, "A", 0, 0, 20, 5);
    HWND hwndB = Frame(hwndWork, kDocFrame, "B", 3, 3, 20, 5);
    HWND hwndC = Frame(hwndWork, kDocFrame, "C", 6, 6, 20, 5);
    // A fixed frame takes no part.
    HWND hwndFixed = Frame(hwndWork, FCF_BORDER | FCF_TITLEBAR, "Fixed", 50, 2, 10, 4);
    ASSERT_TRUE(hwndA && hwndB && hwndC && hwndFixed);
    SysCommand(hwndA, SC_MAXIMIZE);

    SysCommand(hwndB, SC_TILE);
    // Inside the work area less 2 columns and 1 row on each side: the topmost (C) on
    // the left at full height, the next (B) bottom right, then A, restored, top right.
    EXPECT_EQ(RectOf(hwndC), (RECTL{2, 1, 39, 21}));
    EXPECT_EQ(RectOf(hwndB), (RECTL{40, 11, 77, 21}));
    EXPECT_EQ(RectOf(hwndA), (RECTL{40, 1, 77, 10}));
    EXPECT_FALSE(WinQueryWindowULong(hwndA, QWL_STYLE) & WS_MAXIMIZED);
    EXPECT_EQ(RectOf(hwndFixed), (RECTL{50, 2, 59, 5}));
    EXPECT_TRUE(WinQueryWindowULong(hwndWork, QWL_STYLE) & WS_VISIBLE);

    SysCommand(hwndA, SC_CASCADE);
    // 76 x 21: steps of s = 3, windows 64 x 15; the topmost in front.
    EXPECT_EQ(RectOf(hwndA), (RECTL{2, 1, 65, 15}));
    EXPECT_EQ(RectOf(hwndB), (RECTL{6, 3, 69, 17}));
    EXPECT_EQ(RectOf(hwndC), (RECTL{10, 5, 73, 19}));
}

TEST_F(FrameState, NextActivatesTheBottomFrameAndDestroyHandsActivationOn)
{
    HWND hwndA = Frame(nullptr, kDocFrame, "A", 0, 0, 20, 5);
    HWND hwndB = Frame(nullptr, kDocFrame, "B", 5, 5, 20, 5);
    ASSERT_TRUE(hwndA && hwndB);
    WinSetActiveWindow(hwndB);
    EXPECT_EQ(WinQueryActiveWindow(), hwndB);
    EXPECT_TRUE(WinQueryWindowUShort(hwndB, QWS_FRAMEFLAGS) & FF_ACTIVE);
    EXPECT_TRUE(WinSendMsg(WinWindowFromID(hwndB, FID_TITLEBAR), TBM_QUERYHILITE, 0, 0));

    SysCommand(hwndB, SC_NEXT);
    EXPECT_EQ(WinQueryActiveWindow(), hwndA);
    EXPECT_FALSE(WinSendMsg(WinWindowFromID(hwndB, FID_TITLEBAR), TBM_QUERYHILITE, 0, 0));

    WinDestroyWindow(hwndA);
    EXPECT_EQ(WinQueryActiveWindow(), hwndB);
    // The only frame: Next finds it again and nothing breaks.
    SysCommand(hwndB, SC_NEXT);
    EXPECT_EQ(WinQueryActiveWindow(), hwndB);
    // While a window holds the capture, commands other than the queries are ignored.
    WinSystemState().hwndCapture = hwndB;
    EXPECT_EQ(SysCommand(hwndB, SC_MAXIMIZE), 0);
    EXPECT_TRUE(SysCommand(hwndB, SC_CANARRANGE));
    WinSystemState().hwndCapture = nullptr;
    EXPECT_FALSE(WinQueryWindowULong(hwndB, QWL_STYLE) & WS_MAXIMIZED);
}

TEST_F(FrameState, KeyboardReachesTheMenus)
{
    HWND hwndFrame = Frame(nullptr, kDocFrame, "K", 0, 0, 30, 8);
    ASSERT_TRUE(hwndFrame);
    HWND hwndBar = WinCreateWindow(hwndFrame, "#MENU", "bar", uint32_t{WS_VISIBLE} | MS_ACTIONBAR, 0, 0, 0, 0,
                                   hwndFrame, HWND_BOTTOM, FID_MENU, nullptr);
    ASSERT_TRUE(hwndBar);
    MENUITEM mi;
    mi.afStyle = MIS_TEXT;
    mi.id = 100;
    WinSendMsg(hwndBar, MM_INSERTITEM, MPFROMP(&mi), MPFROMP("~File"));
    HWND hwndClient = Client(hwndFrame);
    WinSetFocus(hwndClient);

    // A lone Alt released: the menu bar takes the focus.
    WinSendMsg(hwndFrame, WM_CHAR, MPFROMSHORT(KC_KEYUP | KC_LONEKEY | KC_VIRTUALKEY), MPFROM2SHORT(0, VK_ALT));
    EXPECT_EQ(WinQueryFocus(), hwndBar);

    // Alt+Space: the system menu, which is sent Enter so it opens its pull-down.
    WinSetFocus(hwndClient);
    log.clear();
    WinSendMsg(hwndFrame, WM_CHAR, MPFROMSHORT(KC_ALT | KC_VIRTUALKEY | KC_CHAR), MPFROM2SHORT(' ', VK_SPACE));
    HWND hwndSysMenu = WinWindowFromID(hwndFrame, FID_SYSMENU);
    EXPECT_EQ(WinQueryFocus(), hwndSysMenu);
    const std::vector<LoggedMsg> chars = LogOf(hwndSysMenu, WM_CHAR);
    ASSERT_EQ(chars.size(), 1u);
    EXPECT_EQ(SHORT2FROMMP(chars[0].mp2), VK_NEWLINE);

    // Alt+F matches the bar's mnemonic: the bar gets the focus and the key; Alt+Q does not.
    WinSetFocus(hwndClient);
    log.clear();
    WinSendMsg(hwndFrame, WM_CHAR, MPFROMSHORT(KC_ALT | KC_CHAR), MPFROM2SHORT('q', 0));
    EXPECT_EQ(WinQueryFocus(), hwndClient);
    WinSendMsg(hwndFrame, WM_CHAR, MPFROMSHORT(KC_ALT | KC_CHAR), MPFROM2SHORT('f', 0));
    EXPECT_EQ(WinQueryFocus(), hwndBar);
    EXPECT_EQ(LogOf(hwndBar, WM_CHAR).size(), 1u);

    // The system menu's pull-down from WM_NEXTMENU on the bar, and back.
    EXPECT_EQ(HWNDFROMMP(WinSendMsg(hwndFrame, WM_NEXTMENU, MPFROMHWND(hwndBar), 0)), hwndSysMenu);
    EXPECT_EQ(HWNDFROMMP(WinSendMsg(hwndFrame, WM_NEXTMENU, MPFROMHWND(hwndSysMenu), 0)), hwndBar);
}

TEST_F(FrameState, SystemMenuItemsFollowTheState)
{
    HWND hwndFrame = Frame(nullptr, kDocFrame, "S", 0, 0, 30, 8);
    ASSERT_TRUE(hwndFrame);
    HWND hwndSysMenu = WinWindowFromID(hwndFrame, FID_SYSMENU);
    ASSERT_EQ(menus[hwndSysMenu].size(), 1u);
    EXPECT_EQ(menus[hwndSysMenu][0].szText, "\xFE");
    HWND hwndPullDown = menus[hwndSysMenu][0].hwndSubMenu;
    ASSERT_EQ(menus[hwndPullDown].size(), 10u);
    EXPECT_EQ(menus[hwndPullDown][0].szText, "~Restore\tAlt+F5");
    EXPECT_EQ(menus[hwndPullDown][5].id, 0xFFFF);
    auto disabled = [&](uint16_t id) {
        for (const FakeMenuItem &item : menus[hwndPullDown])
            if (item.id == id)
                return (item.afAttribute & MIA_DISABLED) != 0;
        return false;
    };
    WinSendMsg(hwndFrame, WM_INITMENU, MPFROMSHORT(FID_SYSMENU), MPFROMHWND(hwndPullDown));
    EXPECT_TRUE(disabled(SC_RESTORE));
    EXPECT_FALSE(disabled(SC_MAXIMIZE));
    EXPECT_FALSE(disabled(SC_SIZE));
    SysCommand(hwndFrame, SC_MAXIMIZE);
    WinSendMsg(hwndFrame, WM_INITMENU, MPFROMSHORT(FID_SYSMENU), MPFROMHWND(hwndPullDown));
    EXPECT_FALSE(disabled(SC_RESTORE));
    EXPECT_TRUE(disabled(SC_MAXIMIZE));
}

TEST_F(FrameState, ClientMessagesAreForwardedAndColoursReachTheChildren)
{
    HWND hwndFrame = Frame(nullptr, kDocFrame, "F", 0, 0, 30, 8);
    HWND hwndClient = Client(hwndFrame);
    ASSERT_TRUE(hwndFrame && hwndClient);
    handlers[hwndClient] = [](HWND, uint16_t msg, MPARAM, MPARAM) -> std::optional<MRESULT> {
        if (msg == WM_USER + 5 || msg == WM_COMMAND)
            return MRESULT(77);
        return std::nullopt;
    };
    EXPECT_EQ(WinSendMsg(hwndFrame, WM_USER + 5, 1, 2), 77);
    EXPECT_EQ(WinSendMsg(hwndFrame, WM_COMMAND, MPFROMSHORT(101), 0), 77);
    EXPECT_EQ(LogOf(hwndClient, WM_USER + 5).size(), 1u);

    // A static in the frame: its four cells take C3, C4, C6 and C9's attributes only.
    FrameColors colors{};
    for (uint16_t i = 0; i < kFrameColorCount; ++i)
        colors[i] = static_cast<uint16_t>(((0x10 + i) << 8) | 'f');
    WinSendMsg(hwndFrame, WM_SETCOLORS, MPFROM2SHORT(FALSE, CSC_FRAME), MPFROMP(colors.data()));
    uint16_t acells[4] = {0x0041, 0x0042, 0x0043, 0x0044};
    EXPECT_TRUE(WinSendMsg(hwndFrame, WM_QUERYCOLORS, MPFROM2SHORT(1, CSC_STATIC), MPFROMP(acells)));
    EXPECT_EQ(acells[0], 0x1341);
    EXPECT_EQ(acells[1], 0x1442);
    EXPECT_EQ(acells[2], 0x1643);
    EXPECT_EQ(acells[3], 0x1944);
    // A foreign colour set is refused.
    EXPECT_FALSE(WinSendMsg(hwndFrame, WM_SETCOLORS, MPFROM2SHORT(FALSE, CSC_STATIC), MPFROMP(colors.data())));
}

TEST_F(FrameState, FlashingInvertsTheTitleAndSoundsFiveTimes)
{
    HWND hwndPlain = Frame(nullptr, FCF_BORDER, "", 0, 0, 10, 4);
    HWND hwndTitled = Frame(nullptr, kDocFrame, "T", 20, 0, 20, 5);
    ASSERT_TRUE(hwndPlain && hwndTitled);
    HWND hwndTitle = WinWindowFromID(hwndTitled, FID_TITLEBAR);
    const uint16_t usCellBefore = WinQueryWindowPS(hwndTitle)->cells[0];

    EXPECT_TRUE(WinSendMsg(hwndTitled, WM_FLASHWINDOW, MPFROMSHORT(TRUE), 0));
    for (int i = 0; i < 7; ++i) {
        dev.ulNow += 500;
        Pump();
        if (i == 0) {
            EXPECT_EQ(WinQueryWindowPS(hwndTitle)->cells[0], usCellBefore ^ 0xFF00);
        }
    }
    EXPECT_EQ(dev.aAlarms.size(), 5u);
    EXPECT_TRUE(WinSendMsg(hwndTitled, WM_FLASHWINDOW, MPFROMSHORT(FALSE), 0));
    EXPECT_FALSE(WinSendMsg(hwndTitled, WM_FLASHWINDOW, MPFROMSHORT(FALSE), 0));

    // Without a title bar every tick sounds.
    dev.aAlarms.clear();
    WinSendMsg(hwndPlain, WM_FLASHWINDOW, MPFROMSHORT(TRUE), 0);
    for (int i = 0; i < 7; ++i) {
        dev.ulNow += 500;
        Pump();
    }
    EXPECT_EQ(dev.aAlarms.size(), 7u);
    WinSendMsg(hwndPlain, WM_FLASHWINDOW, MPFROMSHORT(FALSE), 0);
}

TEST_F(FrameState, StdWindowBuildsFrameAndClientAndFocusesTheClient)
{
    const uint32_t fl = kDocFrame | FCF_SHELLPOSITION;
    HWND hwndClient = nullptr;
    HWND hwndFrame = WinCreateStdWindow(hwndDesktop, WS_VISIBLE, &fl, kPlainClass, "Std", 0, nullptr, 42, &hwndClient);
    ASSERT_TRUE(hwndFrame && hwndClient);
    // Three fifths of the desktop at its first fifth.
    EXPECT_EQ(RectOf(hwndFrame), (RECTL{16, 5, 63, 19}));
    EXPECT_EQ(WinQueryWindowUShort(hwndFrame, QWS_ID), 42);
    EXPECT_EQ(WinWindowFromID(hwndFrame, FID_CLIENT), hwndClient);
    EXPECT_EQ(WinQueryFocus(), hwndClient);
    EXPECT_EQ(WinQueryActiveWindow(), hwndFrame);
    EXPECT_STREQ(WinQueryWindowTextPtr(hwndFrame), "Std");
    // The next one steps to the next free corner.
    HWND hwndSecond = WinCreateStdWindow(hwndDesktop, WS_VISIBLE, &fl, nullptr, "Two", 0, nullptr, 43, nullptr);
    ASSERT_TRUE(hwndSecond);
    EXPECT_EQ(RectOf(hwndSecond).xLeft, 18);
    EXPECT_EQ(RectOf(hwndSecond).yTop, 6);
    // Asked maximized, it comes up maximized.
    HWND hwndMax =
        WinCreateStdWindow(hwndDesktop, WS_VISIBLE | WS_MAXIMIZED, &fl, nullptr, "Max", 0, nullptr, 44, nullptr);
    ASSERT_TRUE(hwndMax);
    EXPECT_TRUE(WinQueryWindowULong(hwndMax, QWL_STYLE) & WS_MAXIMIZED);
}

}  // namespace

namespace {

// The first border style present wins: double lines over the sizing border, whose
// size it also takes; the dialog border has a double top edge over single lines.
TEST_F(FrameState, BordersOfEachStyleAndTheCentredTitle)
{
    HWND hwndDouble = Frame(nullptr, FCF_BORDER | FCF_SIZEBORDER | FCF_TITLEBAR, "Ab", 0, 0, 8, 3);
    HWND hwndDialog = Frame(nullptr, FCF_DLGBORDER, nullptr, 10, 0, 4, 3);
    HWND hwndSizing = Frame(nullptr, FCF_SIZEBORDER, nullptr, 20, 0, 4, 3);
    ASSERT_TRUE(hwndDouble && hwndDialog && hwndSizing);
    EXPECT_EQ(PsRows(hwndDouble), (std::vector<std::string>{"\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xBB", "\xBA      \xBA",
                                                            "\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xBC"}));
    EXPECT_EQ(PsRows(hwndDialog), (std::vector<std::string>{"\xDA\xCD\xCD\xBF", "\xB3  \xB3", "\xC0\xC4\xC4\xD9"}));
    EXPECT_EQ(PsRows(hwndSizing), (std::vector<std::string>{"    ", "    ", "    "}));
    HWND hwndTitle = WinWindowFromID(hwndDouble, FID_TITLEBAR);
    EXPECT_EQ(RectOf(hwndTitle), (RECTL{3, 0, 4, 0}));
    EXPECT_EQ(PsRows(hwndTitle), (std::vector<std::string>{"Ab"}));
    // The frame can still be sized, down to its minimum.
    EXPECT_TRUE(WinSendMsg(hwndDouble, WM_QUERYTRACKINFO, MPFROMSHORT(0x0004), 0));
    EXPECT_FALSE(WinSendMsg(hwndDialog, WM_QUERYTRACKINFO, MPFROMSHORT(0x0004), 0));
    EXPECT_TRUE(WinSendMsg(hwndDialog, WM_QUERYTRACKINFO, MPFROMSHORT(0x000F), 0));
    // A new title is laid out again.
    WinSetWindowText(hwndDouble, "Wxyz");
    EXPECT_EQ(RectOf(hwndTitle), (RECTL{2, 0, 5, 0}));
    EXPECT_EQ(PsRows(hwndTitle), (std::vector<std::string>{"Wxyz"}));
}

}  // namespace
