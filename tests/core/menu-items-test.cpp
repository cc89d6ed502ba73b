// The item messages of "#MENU": inserting at positions, finding items in submenus
// (depth first), texts, attributes with their masks, handles, deleting with the
// submenu, and a shown menu repainting after a change.
#include "tests/core/menu-fixture.h"

namespace {

// Drives a menu bar through its item messages and checks both the answers and the state they leave
// behind. Each test builds its own bar with MakeBar, then sends messages to that bar window, so an
// item in a pull-down is reached by a search from the bar unless the test takes the submenu's own
// handle. Changes are read back through the query messages or, for a shown menu, from the text of
// the headless screen. MakeBar must come first, because the helpers send to the window it stores.
class MenuItems : public MenuTest {
protected:
    MRESULT Send(uint16_t msg, MPARAM mp1 = 0, MPARAM mp2 = 0) { return WinSendMsg(hwndBar, msg, mp1, mp2); }
    // The second half of the parameter decides whether submenus are searched; with false, only the
    // bar's own items can match.
    static MPARAM IdIn(uint16_t id, bool fInclude = true) { return MPFROM2SHORT(id, fInclude ? TRUE : FALSE); }
};

TEST_F(MenuItems, InsertAtPositions)
{
    MakeBar({});
    // The result is the position the item took, or MIT_ERROR when nothing was inserted.
    auto Insert = [this](int16_t iPos, uint16_t id, const char *psz) {
        MENUITEM mi;
        mi.iPosition = iPos;
        mi.afStyle = MIS_TEXT;
        mi.id = id;
        return static_cast<int>(Send(MM_INSERTITEM, MPFROMP(&mi), MPFROMP(psz)));
    };
    EXPECT_EQ(Insert(MIT_END, 1, "one"), 0);
    EXPECT_EQ(Insert(MIT_END, 3, "three"), 1);
    EXPECT_EQ(Insert(1, 2, "two"), 1);
    EXPECT_EQ(Insert(0, 0, "zero"), 0);
    // Four items are in the menu by now, so position 5 would leave a gap and is refused.
    EXPECT_EQ(Insert(5, 9, "past the end"), MIT_ERROR);
    EXPECT_EQ(Insert(-2, 9, "negative"), MIT_ERROR);
    EXPECT_EQ(Send(MM_INSERTITEM, 0, MPFROMP("no record")), MIT_ERROR);
    ASSERT_EQ(Send(MM_QUERYITEMCOUNT), 4);
    // The ids were chosen to equal the final positions: one; one, three; one, two, three; then
    // zero in front gives 0, 1, 2, 3.
    for (int16_t i = 0; i < 4; ++i)
        EXPECT_EQ(Send(MM_ITEMIDFROMPOSITION, MPFROMSHORT(static_cast<uint16_t>(i))), i);
    EXPECT_EQ(Send(MM_ITEMIDFROMPOSITION, MPFROMSHORT(4)), MIT_NONE);

    // The menu keeps its own copy of the text.
    char szText[] = "four";
    Insert(MIT_END, 4, szText);
    szText[0] = 'X';
    EXPECT_STREQ(PVOIDFROMMP<const char>(Send(MM_QUERYITEMTEXT, IdIn(4))), "four");
    // An item given no text has none.
    Insert(MIT_END, 5, nullptr);
    // The answer is a null pointer, not a pointer to an empty string.
    EXPECT_EQ(Send(MM_QUERYITEMTEXT, IdIn(5)), 0);
    EXPECT_EQ(Send(MM_QUERYITEMTEXTLENGTH, IdIn(5)), 0);
}

TEST_F(MenuItems, SubmenusAreSearchedOnlyWhenAsked)
{
    MakeBar(SampleBar());
    EXPECT_EQ(Send(MM_ITEMPOSITIONFROMID, IdIn(112, false)), MIT_NONE);
    EXPECT_EQ(Send(MM_ITEMPOSITIONFROMID, IdIn(112)), 1);  // its place in Recent
    // File, Edit and the separator hold positions 0 to 2.
    EXPECT_EQ(Send(MM_ITEMPOSITIONFROMID, IdIn(900, false)), 3);
    EXPECT_STREQ(PVOIDFROMMP<const char>(Send(MM_QUERYITEMTEXT, IdIn(105))), "E~xit\tAlt+X");
    // The length counts the raw text, with the tilde and the tab: 5 + 1 + 5 = 11.
    EXPECT_EQ(Send(MM_QUERYITEMTEXTLENGTH, IdIn(105)), 11);
    EXPECT_EQ(Send(MM_QUERYITEMTEXT, IdIn(105, false)), 0);

    MENUITEM mi;
    ASSERT_TRUE(Send(MM_QUERYITEM, IdIn(110), MPFROMP(&mi)));
    EXPECT_EQ(mi.iPosition, 3);
    // The template gave only MIS_TEXT; PutMenuLevel added MIS_SUBMENU because the item has
    // children.
    EXPECT_EQ(mi.afStyle, MIS_TEXT | MIS_SUBMENU);
    EXPECT_EQ(mi.hwndSubMenu, SubMenuOf(hwndBar, 110));
    EXPECT_FALSE(Send(MM_QUERYITEM, IdIn(999), MPFROMP(&mi)));
    // Separators share one id: the first found, depth first, is the File menu's.
    ASSERT_TRUE(Send(MM_QUERYITEM, IdIn(0xFFFF), MPFROMP(&mi)));
    EXPECT_EQ(mi.iPosition, 2);
}

TEST_F(MenuItems, AttributesTextsAndHandles)
{
    MakeBar(SampleBar());
    const auto Attr = [this](uint16_t id, uint16_t fsMask) {
        return static_cast<uint16_t>(Send(MM_QUERYITEMATTR, IdIn(id), MPFROMSHORT(fsMask)));
    };
    EXPECT_EQ(Attr(102, 0xFFFF), MIA_DISABLED);
    // The first half is the mask and the second the new values: both bits are in the mask, so
    // MIA_DISABLED is cleared and MIA_CHECKED set.
    EXPECT_TRUE(Send(MM_SETITEMATTR, IdIn(102), MPFROM2SHORT(MIA_DISABLED | MIA_CHECKED, MIA_CHECKED)));
    EXPECT_EQ(Attr(102, 0xFFFF), MIA_CHECKED);
    EXPECT_EQ(Attr(102, MIA_DISABLED), 0);
    // Only the masked bits change.
    EXPECT_TRUE(Send(MM_SETITEMATTR, IdIn(102), MPFROM2SHORT(MIA_DISABLED, 0xFFFF)));
    EXPECT_EQ(Attr(102, 0xFFFF), MIA_CHECKED | MIA_DISABLED);
    // The selection is the menu's own: no item message sets or clears it.
    EXPECT_TRUE(Send(MM_SETITEMATTR, IdIn(101), MPFROM2SHORT(MIA_HILITED, MIA_HILITED)));
    EXPECT_EQ(Selected(SubMenuOf(hwndBar, 100)), MIT_NONE);
    EXPECT_FALSE(Send(MM_SETITEMATTR, IdIn(999), MPFROM2SHORT(MIA_DISABLED, MIA_DISABLED)));
    // An unknown id answers 0, the same as an item without attributes.
    EXPECT_EQ(Attr(999, 0xFFFF), 0);

    EXPECT_TRUE(Send(MM_SETITEMHANDLE, IdIn(111), 0xABCD));
    MENUITEM mi;
    ASSERT_TRUE(Send(MM_QUERYITEM, IdIn(111), MPFROMP(&mi)));
    EXPECT_EQ(mi.hItem, 0xABCDu);
    mi.afStyle = MIS_TEXT | MIS_STATIC;
    mi.afAttribute = MIA_CHECKED;
    mi.hItem = 7;
    // The id in the parameter is 0; the item is found by the id in the record, 111, which the
    // query above filled in.
    EXPECT_TRUE(Send(MM_SETITEM, MPFROM2SHORT(0, TRUE), MPFROMP(&mi)));
    EXPECT_EQ(Attr(111, 0xFFFF), MIA_CHECKED);
    ASSERT_TRUE(Send(MM_QUERYITEM, IdIn(111), MPFROMP(&mi)));
    EXPECT_EQ(mi.afStyle, MIS_TEXT | MIS_STATIC);
    EXPECT_EQ(mi.hItem, 7u);

    EXPECT_TRUE(Send(MM_SETITEMTEXT, IdIn(111), MPFROMP("~Uno")));
    EXPECT_STREQ(PVOIDFROMMP<const char>(Send(MM_QUERYITEMTEXT, IdIn(111))), "~Uno");
    // A null text removes the old one.
    EXPECT_TRUE(Send(MM_SETITEMTEXT, IdIn(111), 0));
    EXPECT_EQ(Send(MM_QUERYITEMTEXT, IdIn(111)), 0);
    EXPECT_FALSE(Send(MM_SETITEMTEXT, IdIn(999), MPFROMP("x")));
}

TEST_F(MenuItems, DeletingAnItemDestroysItsSubmenu)
{
    MakeBar(SampleBar());
    // Both handles are taken before the deletion, since SubMenuOf can find a submenu only through
    // its item.
    HWND hwndFile = SubMenuOf(hwndBar, 100);
    HWND hwndRecent = SubMenuOf(hwndBar, 110);
    ASSERT_TRUE(WinIsWindow(hwndRecent));
    EXPECT_TRUE(Send(MM_DELETEITEM, IdIn(110)));
    EXPECT_FALSE(WinIsWindow(hwndRecent));
    // File had six items, counting both separators.
    EXPECT_EQ(WinSendMsg(hwndFile, MM_QUERYITEMCOUNT, 0, 0), 5);
    EXPECT_FALSE(Send(MM_DELETEITEM, IdIn(110)));

    // Destroying the bar takes every pull-down with it, wherever it stands.
    Char('e', KC_ALT);
    HWND hwndEdit = SubMenuOf(hwndBar, 200);
    // An open pull-down is a child of the desktop, so destroying the bar's children alone would
    // miss it; the closed File menu covers the other case.
    ASSERT_EQ(WinQueryWindow(hwndEdit, QW_PARENT), hwndDesktop);
    EXPECT_TRUE(WinDestroyWindow(hwndBar));
    EXPECT_FALSE(WinIsWindow(hwndEdit));
    EXPECT_FALSE(WinIsWindow(hwndFile));
    EXPECT_EQ(MenuMode().hwndRoot, nullptr);
    EXPECT_EQ(Capture(), nullptr);
}

TEST_F(MenuItems, ShownMenuRepaintsAndResizesAfterChanges)
{
    MakeBar(SampleBar());
    Send(MM_SETITEMTEXT, IdIn(900), MPFROMP(" Hel~p! "));
    Pump();
    // The new label is one cell wider, so the help item and its separator start one column further
    // left: 12 + 20 + 8 = 40 cells.
    EXPECT_EQ(display.RowText(0), " File  Edit " + std::string(20, ' ') + "│ Help! ");

    Char('e', KC_ALT);
    HWND hwndEdit = SubMenuOf(hwndBar, 200);
    // The position is left at its default, which puts the new item last.
    MENUITEM mi;
    mi.afStyle = MIS_TEXT;
    mi.id = 204;
    WinSendMsg(hwndEdit, MM_INSERTITEM, MPFROMP(&mi), MPFROMP("~Paste\tShift+Ins"));
    Pump();
    // The box starts at column 6, under Edit, and its inner width of 17 comes from the new longest
    // row: 1 + 5 + 1 + 9 + 1.
    EXPECT_EQ(Rows(1, 5), (std::vector<std::string>{
                              "......┌─────────────────┐...............",
                              "......│ Cut             │...............",
                              "......│√Copy            │...............",
                              "......│ Paste Shift+Ins │...............",
                              "......└─────────────────┘...............",
                          }));
}

}  // namespace
