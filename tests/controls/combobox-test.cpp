// The combo box: its parts laid out from the requested rectangle, the drop-down list
// opened and closed by keys, by its button and by a click elsewhere, and the chosen
// item copied into the entry field.
#include "kw-text/controls/button.h"
#include "kw-text/controls/combobox.h"
#include "kw-text/controls/entryfield.h"
#include "kw-text/controls/listbox.h"
#include "tests/controls/control-fixture.h"

namespace {

class Combo : public ControlTest {
protected:
    HWND hwndCombo = nullptr;
    HWND hwndOther = nullptr;

    void SetUp() override
    {
        ControlTest::SetUp();
        // Brackets: the entry takes columns 0 to 16, the button "[", 0x17, "]" 17 to 19;
        // the list lies from row 2 to 7 under them.
        hwndCombo = Make("#CBOX", "", CBS_DROPDOWN | ES_AUTOSCROLL, 0, 1, 20, 7, nullptr, 9);
        ASSERT_TRUE(hwndCombo);
        for (const char *psz : {"one", "two", "three"})
            WinSendMsg(hwndCombo, LM_INSERTITEM, MPFROMITEM(LIT_END), MPFROMP(psz));
        hwndOther = Make("#EFLD", "", 0, 25, 1, 10, 1, nullptr, 3);
        notices.clear();
    }
    HWND ListOf() const { return reinterpret_cast<HWND>(WinSendMsg(hwndCombo, CBM_QUERYLIST, 0, 0)); }
    bool Showing() const { return WinSendMsg(hwndCombo, CBM_ISLISTSHOWING, 0, 0) != 0; }
};

TEST_F(Combo, PartsAreLaidOutFromTheRectangle)
{
    SWP swp;
    WinQueryWindowPos(hwndCombo, &swp);
    EXPECT_EQ((std::vector<int>{swp.x, swp.y, swp.cx, swp.cy}), (std::vector<int>{0, 1, 17, 1}));
    HWND hwndButton = reinterpret_cast<HWND>(WinSendMsg(hwndCombo, CBM_QUERYBUTTON, 0, 0));
    ASSERT_TRUE(hwndButton);
    WinQueryWindowPos(hwndButton, &swp);
    EXPECT_EQ((std::vector<int>{swp.x, swp.y, swp.cx, swp.cy}), (std::vector<int>{17, 1, 3, 1}));
    EXPECT_EQ(Rows(hwndButton), std::vector<std::string>{"[\x17]"});
    WinQueryWindowPos(ListOf(), &swp);
    EXPECT_EQ((std::vector<int>{swp.x, swp.y, swp.cx, swp.cy}), (std::vector<int>{0, 2, 20, 6}));
    EXPECT_FALSE(Showing());
    EXPECT_FALSE(WinQueryWindowULong(ListOf(), QWL_STYLE) & WS_VISIBLE);
    // List and button messages reach their parts through the combo box.
    EXPECT_EQ(WinSendMsg(hwndCombo, LM_QUERYITEMCOUNT, 0, 0), 3);
    EXPECT_EQ(WinSendMsg(hwndCombo, WM_QUERYDLGCODE, 0, 0), DLGC_COMBOBOX);
}

TEST_F(Combo, KeysOpenChooseAndClose)
{
    WinSetFocus(hwndCombo);
    Key(hwndCombo, VK_DOWN, KC_CTRL);
    EXPECT_EQ(WinQueryFocus(), ListOf());
    EXPECT_TRUE(Showing());
    Key(ListOf(), VK_DOWN);
    Key(ListOf(), VK_ENTER);
    EXPECT_STREQ(WinQueryWindowTextPtr(hwndCombo), "two");
    EXPECT_EQ(WinQueryFocus(), hwndCombo);
    EXPECT_FALSE(Showing());
    const std::vector<uint16_t> codes = Codes();
    EXPECT_NE(std::find(codes.begin(), codes.end(), CBN_SHOWLIST), codes.end());
    EXPECT_NE(std::find(codes.begin(), codes.end(), CBN_LBSELECT), codes.end());
    EXPECT_EQ(codes.back(), CBN_ENTER);

    Key(hwndCombo, VK_DOWN, KC_CTRL);
    EXPECT_TRUE(Key(ListOf(), VK_ESC));
    EXPECT_EQ(WinQueryFocus(), hwndCombo);
    EXPECT_FALSE(Showing());
    EXPECT_STREQ(WinQueryWindowTextPtr(hwndCombo), "two");
}

TEST_F(Combo, MouseOpensWithTheButtonAndClosesOutside)
{
    Play({Button(WM_BUTTON1DOWN, 18, 1), Button(WM_BUTTON1UP, 18, 1)});
    EXPECT_TRUE(Showing());
    EXPECT_EQ(WinQueryFocus(), ListOf());
    // The button again only brings the focus back.
    Play({Button(WM_BUTTON1DOWN, 18, 1), Button(WM_BUTTON1UP, 18, 1)});
    EXPECT_FALSE(Showing());
    EXPECT_EQ(WinQueryFocus(), hwndCombo);

    Play({Button(WM_BUTTON1DOWN, 18, 1), Button(WM_BUTTON1UP, 18, 1)});
    ASSERT_TRUE(Showing());
    Play({Button(WM_BUTTON1DOWN, 30, 1), Button(WM_BUTTON1UP, 30, 1)});
    EXPECT_FALSE(Showing());
    EXPECT_NE(WinQueryFocus(), ListOf());

    // A click on an item chooses it; a double click enters it.
    Play({Button(WM_BUTTON1DOWN, 18, 1), Button(WM_BUTTON1UP, 18, 1)});
    Play({Button(WM_BUTTON1DOWN, 2, 5), Button(WM_BUTTON1UP, 2, 5)});
    EXPECT_STREQ(WinQueryWindowTextPtr(hwndCombo), "");
    Play({Button(WM_BUTTON1DBLCLK, 2, 5), Button(WM_BUTTON1UP, 2, 5)});
    EXPECT_STREQ(WinQueryWindowTextPtr(hwndCombo), "three");
    EXPECT_FALSE(Showing());
}

// The parts are the parent's children: when they go first, the combo box's messages
// for them find no window instead of a dead handle.
TEST_F(Combo, PartsDestroyedFirstAreNotAddressed)
{
    WinDestroyWindow(ListOf());
    EXPECT_EQ(WinSendMsg(hwndCombo, LM_QUERYITEMCOUNT, 0, 0), 0);
    EXPECT_EQ(WinSendMsg(hwndCombo, CBM_QUERYLIST, 0, 0), 0);
    WinDestroyWindow(reinterpret_cast<HWND>(WinSendMsg(hwndCombo, CBM_QUERYBUTTON, 0, 0)));
    EXPECT_EQ(WinSendMsg(hwndCombo, BM_QUERYHILITE, 0, 0), 0);
    EXPECT_TRUE(WinDestroyWindow(hwndCombo));
}

}  // namespace
