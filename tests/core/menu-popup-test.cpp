// Pop-up menus: loaded from the resource file at a point of the owner, kept on the
// screen at its right and bottom edges, in the pull-down colours, running their own
// menu mode and destroyed when it ends.
#include "tests/core/menu-fixture.h"

namespace {

constexpr uint16_t kPopupId = 910;

class MenuPopup : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        szFile = dir.Write("POPUP.RES", Record(RT_MENU, kPopupId,
                                               MenuTemplate({
                                                   TItem{126, "~Open...\tF3"},
                                                   Separator(),
                                                   TItem{807, "C~ascade"},
                                                   TItem{900, "~Help index"},
                                               })));
    }

    HWND Popup(int16_t x, int16_t y)
    {
        const POINTL ptl{x, y};
        HWND hwnd = WinPopupMenu(hwndFrame, szFile.c_str(), kPopupId, &ptl);
        Pump();
        return hwnd;
    }

    static RECTL RectOnScreen(HWND hwnd)
    {
        RECTL rcl;
        WinQueryWindowRect(hwnd, &rcl);
        WinMapWindowPoints(hwnd, nullptr, &rcl, 2);
        return rcl;
    }

    ScratchDir dir;
    std::string szFile;
};

TEST_F(MenuPopup, OpensAtThePointInThePullDownColours)
{
    HWND hwndPopup = Popup(3, 3);
    ASSERT_TRUE(hwndPopup);
    EXPECT_EQ(WinQueryWindow(hwndPopup, QW_PARENT), hwndDesktop);
    EXPECT_EQ(WinQueryWindowUShort(hwndPopup, QWS_ID), kPopupId);
    EXPECT_EQ(WinQueryWindowULong(hwndPopup, QWL_STYLE) & 0xFFFF, MS_POPUP);
    EXPECT_EQ(MenuMode().hwndRoot, hwndPopup);
    EXPECT_EQ(WinQueryFocus(), hwndPopup);
    EXPECT_EQ(Selected(hwndPopup), 126);
    EXPECT_EQ(Rows(3, 8), (std::vector<std::string>{
                              "...┌────────────┐.......................",
                              "...│ Open... F3 │.......................",
                              "...├────────────┤.......................",
                              "...│ Cascade    │.......................",
                              "...│ Help index │.......................",
                              "...└────────────┘.......................",
                          }));
    EXPECT_EQ(display.Attribute(3, 3), static_cast<uint8_t>(WinQuerySysColor(SYSCLR_PULLDOWNFIRST) >> 8));
}

TEST_F(MenuPopup, KeptOnTheScreenAtTheRightAndBottomEdges)
{
    // 14 x 6 cells: at the bottom-right corner it moves left and up to fit.
    HWND hwndPopup = Popup(39, 11);
    ASSERT_TRUE(hwndPopup);
    EXPECT_EQ(RectOnScreen(hwndPopup), (RECTL{26, 6, 39, 11}));
    EXPECT_EQ(display.RowText(11), "..........................└────────────┘");
    Key(VK_ESC);

    // Only as far as it must: at the right edge it keeps its row.
    hwndPopup = Popup(30, 0);
    ASSERT_TRUE(hwndPopup);
    EXPECT_EQ(RectOnScreen(hwndPopup), (RECTL{26, 0, 39, 5}));
}

TEST_F(MenuPopup, DestroyedOnceItsCommandIsPosted)
{
    HWND hwndPopup = Popup(3, 3);
    ASSERT_TRUE(hwndPopup);
    Char('a');
    EXPECT_FALSE(WinIsWindow(hwndPopup));
    EXPECT_EQ(MenuMode().hwndRoot, nullptr);
    EXPECT_EQ(Capture(), nullptr);
    EXPECT_EQ(WinQueryFocus(), hwndClient);
    EXPECT_EQ(notes.back(), "COMMAND 807 source 2");
    EXPECT_EQ(Rows(3, 8), std::vector<std::string>(6, std::string(40, '.')));

    // Escape ends it as well, and nothing is sent.
    hwndPopup = Popup(3, 3);
    notes.clear();
    Key(VK_ESC);
    EXPECT_FALSE(WinIsWindow(hwndPopup));
    EXPECT_EQ(WinQueryFocus(), hwndClient);
    EXPECT_EQ(notes, (std::vector<std::string>{"MENUSELECT -1", "client gains focus", "MENUEND 910"}));
}

TEST_F(MenuPopup, MissingMenuOpensNothing)
{
    const POINTL ptl{1, 1};
    EXPECT_EQ(WinPopupMenu(hwndFrame, szFile.c_str(), 911, &ptl), nullptr);
    EXPECT_EQ(WinPopupMenu(nullptr, szFile.c_str(), kPopupId, &ptl), nullptr);
    EXPECT_EQ(MenuMode().hwndRoot, nullptr);
    EXPECT_EQ(WinQueryFocus(), hwndClient);
}

}  // namespace
