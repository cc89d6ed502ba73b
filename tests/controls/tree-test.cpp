// The tree control: the level rule on insertion and level changes, deletion that lifts
// or takes the descendants, collapsing and hiding (and where the cursor goes), the
// indent column, hidden and grey items under the keys, first-letter search, single and
// multiple selection by keys, clicks and drags, the scaled bar, refresh disabling,
// owner drawing, the user blocks it frees, and the lines and marks it paints.
#include <malloc.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "kw-text/controls/scrollbar.h"
#include "kw-text/controls/tree.h"
#include "tests/controls/control-fixture.h"

namespace {

std::string Padded(std::string s, size_t cx)
{
    s.resize(cx, ' ');
    return s;
}
// A row inside a single-line border.
std::string Framed(const std::string &s, size_t cx) { return "\xB3" + Padded(s, cx) + "\xB3"; }

struct TreeNotice {
    uint16_t usCode;
    int32_t iItem;
    uint16_t usValue;
    friend bool operator==(const TreeNotice &, const TreeNotice &) = default;
};

std::ostream &operator<<(std::ostream &os, const TreeNotice &n)
{
    return os << "{code " << n.usCode << " item " << n.iItem << " value " << n.usValue << "}";
}

class Tree : public ControlTest {
protected:
    static inline std::vector<TreeNotice> *pTreeNotices = nullptr;
    std::vector<TreeNotice> treeNotices;
    static inline PFNWP pfnOwnerBase = nullptr;

    void SetUp() override
    {
        ControlTest::SetUp();
        pTreeNotices = &treeNotices;
        pfnOwnerBase = WinSubclassWindow(hwndOwner, TreeOwnerProc);
    }

    // The notices of the tree, whole: the item index and the value beside it.
    static MRESULT TreeOwnerProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
    {
        const uint16_t usCode = SHORT2FROMMP(mp1);
        if (msg == WM_CONTROL && usCode != TN_SETFOCUS && usCode != TN_KILLFOCUS)
            pTreeNotices->push_back(TreeNotice{usCode, ITEMFROMMP(mp2), ITEMHIGHFROMMP(mp2)});
        return pfnOwnerBase(hwnd, msg, mp1, mp2);
    }

    // A tree at (0, 0), twelve columns by six rows.
    HWND Make(uint32_t flStyle = 0, int16_t cx = 12, int16_t cy = 6, const char *pszTitle = nullptr)
    {
        return ControlTest::Make("#TREE", pszTitle, flStyle, 0, 0, cx, cy);
    }
    static MRESULT Insert(HWND hwnd, const char *psz, uint16_t usLevel, int32_t i = -1, uint16_t fs = 0,
                          uintptr_t ulUser = 0)
    {
        TREEITEM ti;
        ti.fs = fs;
        ti.pszText = psz;
        ti.ulUser = ulUser;
        return WinSendMsg(hwnd, TM_INSERTITEM, MPFROMITEM(i, usLevel), MPFROMP(&ti));
    }
    // The outline given as "level text" pairs.
    static void Fill(HWND hwnd, const std::vector<std::pair<uint16_t, const char *>> &items)
    {
        for (const auto &[usLevel, psz] : items)
            ASSERT_GE(Insert(hwnd, psz, usLevel), 0) << psz;
    }
    static std::string Outline(HWND hwnd)
    {
        std::string s;
        const auto c = static_cast<int32_t>(WinSendMsg(hwnd, TM_QUERYCOUNT, 0, 0));
        for (int32_t i = 0; i < c; ++i) {
            if (i)
                s += ' ';
            s += std::to_string(WinSendMsg(hwnd, TM_QUERYITEMLEVEL, MPFROMITEM(i), 0));
            s += reinterpret_cast<const char *>(WinSendMsg(hwnd, TM_QUERYITEMTEXT, MPFROMITEM(i), FALSE));
        }
        return s;
    }
    static std::vector<int32_t> Selected(HWND hwnd)
    {
        std::vector<int32_t> v;
        for (auto i = static_cast<int32_t>(WinSendMsg(hwnd, TM_QUERYSELECTION, MPFROMITEM(-1), 0)); i >= 0;
             i = static_cast<int32_t>(WinSendMsg(hwnd, TM_QUERYSELECTION, MPFROMITEM(i + 1), 0)))
            v.push_back(i);
        return v;
    }
    static int32_t Top(HWND hwnd) { return static_cast<int32_t>(WinSendMsg(hwnd, TM_QUERYTOPINDEX, 0, 0)); }
    static bool Shown(HWND hwnd, int32_t i) { return WinSendMsg(hwnd, TM_ISITEMVISIBLE, MPFROMITEM(i), 0) != 0; }
    static void SetState(HWND hwnd, int32_t i, uint16_t fsMask, uint16_t fsValue)
    {
        WinSendMsg(hwnd, TM_SETITEMSTATE, MPFROMITEM(i), MPFROM2SHORT(fsMask, fsValue));
    }
    static uint16_t State(HWND hwnd, int32_t i)
    {
        return static_cast<uint16_t>(WinSendMsg(hwnd, TM_QUERYITEMSTATE, MPFROMITEM(i), 0xFFFF));
    }
    std::vector<uint16_t> TreeCodes() const
    {
        std::vector<uint16_t> v;
        for (const TreeNotice &n : treeNotices)
            v.push_back(n.usCode);
        return v;
    }
    // The tree's rows without their first and last column (the border's edges).
    static std::vector<std::string> Inside(HWND hwnd, int cx)
    {
        std::vector<std::string> rows;
        for (const std::string &row : Rows(hwnd))
            rows.push_back(row.substr(1, static_cast<size_t>(cx)));
        return rows;
    }
};

TEST_F(Tree, InsertionKeepsTheLevelRule)
{
    HWND hwnd = Make();
    EXPECT_EQ(Insert(hwnd, "a", 1), TIT_BADPLACE);  // the first item is at level 0
    EXPECT_EQ(Insert(hwnd, "a", 0), 0);
    EXPECT_EQ(Insert(hwnd, "b", 2), TIT_BADPLACE);  // two deeper than the item before
    EXPECT_EQ(Insert(hwnd, "b", 1), 1);
    EXPECT_EQ(Insert(hwnd, "c", 2), 2);
    EXPECT_EQ(Insert(hwnd, "x", 0, 2), TIT_BADPLACE);  // would leave c two deeper than x
    EXPECT_EQ(Insert(hwnd, "x", 1, 4), TIT_BADPLACE);  // past the end
    EXPECT_EQ(Insert(hwnd, "x", 0, -5), TIT_BADPLACE);
    EXPECT_EQ(Insert(hwnd, "d", 1, 2), 2);  // in the middle, before c: c becomes d's child
    EXPECT_EQ(Insert(hwnd, "e", 0, 0), 0);
    EXPECT_EQ(Outline(hwnd), "0e 0a 1b 1d 2c");
    EXPECT_EQ(WinSendMsg(hwnd, TM_QUERYCOUNT, MPFROMITEM(1), TRUE), 3);  // a's descendants
    EXPECT_EQ(WinSendMsg(hwnd, TM_QUERYCOUNT, MPFROMITEM(3), TRUE), 1);
    // Levels change only within the rule; the descendants move along when asked.
    EXPECT_FALSE(WinSendMsg(hwnd, TM_SETITEMLEVEL, MPFROMITEM(1), 2));
    EXPECT_FALSE(WinSendMsg(hwnd, TM_SETITEMLEVEL, MPFROMITEM(3), 0));  // c would hang two below
    EXPECT_TRUE(WinSendMsg(hwnd, TM_SETITEMLEVEL, MPFROMITEM(3, TRUE), 0));
    EXPECT_EQ(Outline(hwnd), "0e 0a 1b 0d 1c");
    EXPECT_TRUE(WinSendMsg(hwnd, TM_SETITEMLEVEL, MPFROMITEM(1, TRUE), 1));
    EXPECT_EQ(Outline(hwnd), "0e 1a 2b 0d 1c");
}

TEST_F(Tree, DeletionLiftsOrTakesTheDescendants)
{
    HWND hwnd = Make();
    Fill(hwnd, {{0, "a"}, {1, "b"}, {2, "c"}, {3, "d"}, {1, "e"}, {0, "f"}});
    EXPECT_EQ(WinSendMsg(hwnd, TM_DELETEITEM, MPFROMITEM(1), 0), 1);
    EXPECT_EQ(Outline(hwnd), "0a 1c 2d 1e 0f");
    EXPECT_EQ(WinSendMsg(hwnd, TM_DELETEITEM, MPFROMITEM(0, TRUE), 0), 4);
    EXPECT_EQ(Outline(hwnd), "0f");
    EXPECT_EQ(WinSendMsg(hwnd, TM_DELETEITEM, MPFROMITEM(5), 0), 0);
    EXPECT_EQ(WinSendMsg(hwnd, TM_DELETEALL, 0, 0), TRUE);
    EXPECT_EQ(WinSendMsg(hwnd, TM_QUERYCOUNT, 0, 0), 0);
    EXPECT_EQ(Insert(hwnd, "again", 0), 0);
}

TEST_F(Tree, BadIndexesAnswerAsTheyShould)
{
    HWND hwnd = Make(TS_VSCROLL);
    // An empty tree takes every key and click and changes nothing.
    WinSetFocus(hwnd);
    for (const uint16_t vk : {VK_UP, VK_DOWN, VK_PAGEUP, VK_PAGEDOWN, VK_HOME, VK_END, VK_LEFT, VK_RIGHT, VK_PADPLUS,
                              VK_PADMINUS, VK_ENTER, VK_SPACE}) {
        ControlTest::Key(hwnd, vk);
        ControlTest::Key(hwnd, vk, KC_CTRL);
    }
    ControlTest::Char(hwnd, 'a');
    Play({Button(WM_BUTTON1DOWN, 2, 1), MoveTo(2, 9), Wait(600), Button(WM_BUTTON1UP, 2, 9),
          Button(WM_BUTTON1DBLCLK, 2, 1), Button(WM_BUTTON1UP, 2, 1)});
    EXPECT_TRUE(treeNotices.empty());
    EXPECT_EQ(Top(hwnd), 0);
    Fill(hwnd, {{0, "a"}});
    EXPECT_EQ(WinSendMsg(hwnd, TM_SETITEMSTATE, MPFROMITEM(1), MPFROM2SHORT(TIS_GREY, TIS_GREY)), FALSE);
    EXPECT_EQ(WinSendMsg(hwnd, TM_SELECTITEM, MPFROMITEM(-1, TRUE), 0), FALSE);
    EXPECT_EQ(WinSendMsg(hwnd, TM_QUERYITEMTEXT, MPFROMITEM(3), 0), 0);
    EXPECT_EQ(WinSendMsg(hwnd, TM_SETITEMTEXT, MPFROMITEM(3), MPFROMP("x")), FALSE);
    EXPECT_EQ(WinSendMsg(hwnd, TM_SHOWITEM, MPFROMITEM(3), 0), FALSE);
    EXPECT_EQ(WinSendMsg(hwnd, TM_SETITEMHANDLE, MPFROMITEM(3), 7), FALSE);
    EXPECT_EQ(WinSendMsg(hwnd, TM_QUERYITEMLEVEL, 0, MPFROMP("not an item")), 0);
    EXPECT_EQ(WinSendMsg(hwnd, TM_SEARCHSTRING, MPFROMITEM(-1, TSS_PREFIX), 0), -1);
    // An item pointer names its item until the outline changes.
    const MRESULT pItem = WinSendMsg(hwnd, TM_QUERYITEMTEXT, MPFROMITEM(0), TRUE);
    ASSERT_NE(pItem, 0);
    EXPECT_EQ(WinSendMsg(hwnd, TM_QUERYITEMTEXTLENGTH, MPFROMITEM(9), static_cast<MPARAM>(pItem)), 1);
    EXPECT_EQ(WinSendMsg(hwnd, TM_SETITEMTEXT, MPFROMITEM(0), 0), TRUE);  // null clears
    EXPECT_EQ(WinSendMsg(hwnd, TM_QUERYITEMTEXTLENGTH, MPFROMITEM(0), 0), 0);
}

struct IndentCase {
    uint32_t flStyle;
    uint16_t usLevel;
    MRESULT iColumn;
};
constexpr IndentCase kIndents[] = {
    {0, 2, 7},            // the marker, then three columns a level
    {TS_BORDER, 0, 2},    // the border's column first
    {TS_NOLINES, 2, 3},   // one column a level
    {TS_BUTTONS, 2, 13},  // four a level and four for the mark
    {TS_BUTTONS | TS_BORDER, 2, 14},
    {TS_BUTTONS | TS_NOLINES, 1, 9},
};

TEST_F(Tree, TheTextStartsAtTheIndentColumn)
{
    for (const IndentCase &c : kIndents) {
        HWND hwnd = Make(c.flStyle, 30, 6);
        Fill(hwnd, {{0, "a"}, {1, "b"}, {2, "c"}});
        const MRESULT iColumn = WinSendMsg(hwnd, TM_QUERYITEMINDENT, MPFROMITEM(c.usLevel), 0);
        EXPECT_EQ(iColumn, c.iColumn) << "style " << c.flStyle << " level " << c.usLevel;
        // The painted text starts there.
        const int y = (c.flStyle & TS_BORDER ? 1 : 0) + c.usLevel;
        EXPECT_EQ(Rows(hwnd)[static_cast<size_t>(y)][static_cast<size_t>(iColumn)], "abc"[c.usLevel]);
        WinDestroyWindow(hwnd);
    }
}

TEST_F(Tree, CollapsingHidesTheDescendantsAndTakesTheCursorUp)
{
    HWND hwnd = Make(TS_BUTTONS);
    Fill(hwnd, {{0, "a"}, {1, "b"}, {2, "c"}, {1, "d"}, {2, "e"}, {0, "f"}});
    SetState(hwnd, 3, TIS_COLLAPSED, TIS_COLLAPSED);  // d holds e
    SetState(hwnd, 1, TIS_HIDDEN, TIS_HIDDEN);        // b and c
    WinSetFocus(hwnd);
    WinSendMsg(hwnd, TM_SELECTITEM, MPFROMITEM(5, TRUE), 0);
    EXPECT_EQ(Shown(hwnd, 2), false);
    EXPECT_EQ(Shown(hwnd, 4), false);
    // The cursor on f, Up passes the hidden and collapsed items.
    ControlTest::Key(hwnd, VK_UP);
    EXPECT_EQ(Selected(hwnd), std::vector<int32_t>{3});
    ControlTest::Key(hwnd, VK_UP);
    EXPECT_EQ(Selected(hwnd), std::vector<int32_t>{0});
    // Expanding a shows d, not what d or the hidden b still hide.
    SetState(hwnd, 3, TIS_COLLAPSED, 0);
    EXPECT_TRUE(Shown(hwnd, 4));
    SetState(hwnd, 3, TIS_COLLAPSED, TIS_COLLAPSED);
    // Collapsing the item whose descendant holds the cursor brings the cursor to it.
    SetState(hwnd, 3, TIS_COLLAPSED, 0);
    WinSendMsg(hwnd, TM_SELECTITEM, MPFROMITEM(4, TRUE), 0);
    treeNotices.clear();
    ControlTest::Key(hwnd, VK_PADMINUS);  // e has no children: nothing happens
    EXPECT_TRUE(treeNotices.empty());
    SetState(hwnd, 0, TIS_COLLAPSED, TIS_COLLAPSED);
    ControlTest::Key(hwnd, VK_DOWN);
    EXPECT_EQ(Selected(hwnd), std::vector<int32_t>{5});  // from a, the next shown item
    ControlTest::Key(hwnd, VK_UP);
    ControlTest::Key(hwnd, VK_PADPLUS);
    EXPECT_EQ(treeNotices.back(), (TreeNotice{TN_EXPAND, 0, TRUE}));
    EXPECT_TRUE(Shown(hwnd, 3));
    // Ctrl with keypad minus collapses every item that has children, each one told.
    treeNotices.clear();
    ControlTest::Key(hwnd, VK_PADMINUS, KC_CTRL);
    EXPECT_EQ(treeNotices,
              (std::vector<TreeNotice>{{TN_EXPAND, 0, FALSE}, {TN_EXPAND, 1, FALSE}, {TN_EXPAND, 3, FALSE}}));
    EXPECT_FALSE(Shown(hwnd, 3));
}

TEST_F(Tree, GreyItemsAreNeverActivated)
{
    HWND hwnd = Make();
    Fill(hwnd, {{0, "plain"}, {0, "grey"}});
    SetState(hwnd, 1, TIS_GREY, TIS_GREY);
    WinSetFocus(hwnd);
    ControlTest::Key(hwnd, VK_ENTER);
    ControlTest::Key(hwnd, VK_DOWN);
    ControlTest::Key(hwnd, VK_ENTER);
    Play({Button(WM_BUTTON1DOWN, 4, 1), Button(WM_BUTTON1UP, 4, 1), Button(WM_BUTTON1DBLCLK, 4, 1),
          Button(WM_BUTTON1UP, 4, 1)});
    std::vector<TreeNotice> enters;
    for (const TreeNotice &n : treeNotices)
        if (n.usCode == TN_ENTER)
            enters.push_back(n);
    EXPECT_EQ(enters, std::vector<TreeNotice>{(TreeNotice{TN_ENTER, 0, 0})});
    EXPECT_EQ(Selected(hwnd), std::vector<int32_t>{1});  // the grey item can still be selected
    Play({Button(WM_BUTTON1DOWN, 4, 0), Button(WM_BUTTON1UP, 4, 0), Button(WM_BUTTON1DBLCLK, 4, 0),
          Button(WM_BUTTON1UP, 4, 0)});
    EXPECT_EQ(treeNotices.back(), (TreeNotice{TN_ENTER, 0, 1}));  // from a double click
}

TEST_F(Tree, FirstLetterFindsTheFirstShownItem)
{
    HWND hwnd = Make(0, 12, 3);
    Fill(hwnd, {{0, "apple"}, {1, "banana"}, {0, "berry"}, {0, "cherry"}, {0, "bean"}, {0, "date"}});
    SetState(hwnd, 0, TIS_COLLAPSED, TIS_COLLAPSED);
    WinSetFocus(hwnd);
    ControlTest::Char(hwnd, 'B');
    EXPECT_EQ(Selected(hwnd), std::vector<int32_t>{2});  // banana is not shown
    ControlTest::Char(hwnd, 'b');
    EXPECT_EQ(Selected(hwnd), std::vector<int32_t>{2});  // always from the first item
    ControlTest::Char(hwnd, 'd');
    EXPECT_EQ(Selected(hwnd), std::vector<int32_t>{5});
    EXPECT_EQ(Top(hwnd), 3);  // to the top, as far as the last page lets it
    EXPECT_EQ(WinSendMsg(hwnd, TM_SEARCHSTRING, MPFROMITEM(-1, TSS_SUBSTRING), MPFROMP("rr")), 2);
    EXPECT_EQ(WinSendMsg(hwnd, TM_SEARCHSTRING, MPFROMITEM(3, TSS_PREFIX), MPFROMP("b")), 4);
    EXPECT_EQ(WinSendMsg(hwnd, TM_SEARCHSTRING, MPFROMITEM(0, TSS_EQUAL), MPFROMP("bea")), -1);
}

TEST_F(Tree, MultipleSelectionBySpaceClicksAndDrags)
{
    HWND hwnd = Make(TS_MULTIPLESEL, 12, 4);
    Fill(hwnd, {{0, "a"}, {0, "b"}, {0, "c"}, {0, "d"}, {0, "e"}, {0, "f"}, {0, "g"}});
    WinSetFocus(hwnd);
    ControlTest::Key(hwnd, VK_SPACE);
    ControlTest::Key(hwnd, VK_DOWN);
    ControlTest::Key(hwnd, VK_DOWN);
    ControlTest::Key(hwnd, VK_SPACE);
    EXPECT_EQ(Selected(hwnd), (std::vector<int32_t>{0, 2}));
    ControlTest::Key(hwnd, VK_SPACE);
    EXPECT_EQ(Selected(hwnd), (std::vector<int32_t>{0}));
    // A drag from b down past the bottom row selects as it goes and scrolls.
    Play({Button(WM_BUTTON1DOWN, 3, 1), MoveTo(3, 3), MoveTo(3, 5), Wait(600), Wait(60), Button(WM_BUTTON1UP, 3, 5)});
    EXPECT_EQ(Selected(hwnd), (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_GT(Top(hwnd), 0);
    // A press on a selected item deselects it, and the drag from it deselects.
    WinSendMsg(hwnd, TM_SETTOPINDEX, MPFROMITEM(0), 0);
    Play({Button(WM_BUTTON1DOWN, 3, 1), MoveTo(3, 2), Button(WM_BUTTON1UP, 3, 2)});
    EXPECT_EQ(Selected(hwnd), (std::vector<int32_t>{0, 3, 4, 5}));
    std::vector<TreeNotice> selects;
    for (const TreeNotice &n : treeNotices)
        if (n.usCode == TN_SELECT)
            selects.push_back(n);
    ASSERT_GE(selects.size(), 2u);
    EXPECT_EQ(selects.back(), (TreeNotice{TN_SELECT, 2, FALSE}));
}

TEST_F(Tree, SingleSelectionFollowsTheCursor)
{
    HWND hwnd = Make(0, 12, 3);
    Fill(hwnd, {{0, "a"}, {0, "b"}, {0, "c"}, {0, "d"}, {0, "e"}, {0, "f"}, {0, "g"}});
    WinSetFocus(hwnd);
    ControlTest::Key(hwnd, VK_DOWN);
    ControlTest::Key(hwnd, VK_DOWN);
    ControlTest::Key(hwnd, VK_DOWN);  // past the bottom row: one row down
    EXPECT_EQ(Selected(hwnd), std::vector<int32_t>{3});
    EXPECT_EQ(Top(hwnd), 1);
    ControlTest::Key(hwnd, VK_PAGEDOWN);  // the cursor keeps its row
    EXPECT_EQ(Top(hwnd), 4);
    EXPECT_EQ(Selected(hwnd), std::vector<int32_t>{6});
    ControlTest::Key(hwnd, VK_PAGEDOWN);  // at the end: nothing left to scroll
    EXPECT_EQ(Selected(hwnd), std::vector<int32_t>{6});
    ControlTest::Key(hwnd, VK_PAGEUP, KC_CTRL);
    EXPECT_EQ(Top(hwnd), 0);
    ControlTest::Key(hwnd, VK_HOME, KC_CTRL);
    EXPECT_EQ(Selected(hwnd), std::vector<int32_t>{0});
    ControlTest::Key(hwnd, VK_END, KC_CTRL);
    EXPECT_EQ(Selected(hwnd), std::vector<int32_t>{2});
    // Selecting from outside deselects the other item without telling.
    treeNotices.clear();
    WinSendMsg(hwnd, TM_SELECTITEM, MPFROMITEM(5, TRUE), 0);
    EXPECT_EQ(Selected(hwnd), std::vector<int32_t>{5});
    EXPECT_EQ(treeNotices, std::vector<TreeNotice>{(TreeNotice{TN_SELECT, 5, TRUE})});
}

TEST_F(Tree, PaintsTheLinesAndTheMarks)
{
    HWND hwnd = Make(TS_BORDER | TS_BUTTONS, 24, 8, "~Index");
    Fill(hwnd, {{0, "Root"}, {1, "one"}, {2, "deep"}, {1, "two"}, {2, "leaf"}, {0, "Next"}});
    SetState(hwnd, 3, TIS_COLLAPSED, TIS_COLLAPSED);
    SetState(hwnd, 5, TIS_CURRENT, TIS_CURRENT);
    const std::vector<std::string> rows = Rows(hwnd);
    const std::string sTop = "\xDAIndex" + std::string(17, '\xC4') + "\xBF";
    const std::string sBottom = "\xC0" + std::string(22, '\xC4') + "\xD9";
    const std::vector<std::string> want = {
        sTop,
        Framed(" [-] Root", 22),
        Framed("  \xC3\xC4\xC4[-] one", 22),
        Framed("  \xB3   \xC0\xC4\xC4    deep", 22),  // one has a later sibling: its line passes
        Framed("  \xC0\xC4\xC4[+] two", 22),          // collapsed; its leaf is not shown
        Framed("\x10    Next", 22),                   // the current item; no children, no mark
        Framed("", 22),
        sBottom,
    };
    EXPECT_EQ(rows, want);
    // The mnemonic letter, a selected row and a grey one in their colours.
    WinSendMsg(hwnd, WM_SETSELECTION, TRUE, 0);
    WinSendMsg(hwnd, TM_SELECTITEM, MPFROMITEM(1, TRUE), 0);
    SetState(hwnd, 5, TIS_GREY, TIS_GREY);
    EXPECT_EQ(Attr(hwnd, 1, 0), WinQuerySysColor(20) >> 8);
    EXPECT_EQ(Attr(hwnd, 8, 2), WinQuerySysColor(16) >> 8);
    EXPECT_EQ(Attr(hwnd, 8, 1), WinQuerySysColor(14) >> 8);
    EXPECT_EQ(Attr(hwnd, 8, 5), WinQuerySysColor(17) >> 8);
}

TEST_F(Tree, PaintsLinesWithoutButtonsAndNoLines)
{
    HWND hwnd = Make(0, 12, 4);
    Fill(hwnd, {{0, "a"}, {1, "b"}, {2, "c"}, {1, "d"}});
    EXPECT_EQ(Rows(hwnd), (std::vector<std::string>{Padded(" a", 12),
                                                    Padded(" \xC3\xC4\xC4"
                                                           "b",
                                                           12),
                                                    Padded(" \xB3  \xC0\xC4\xC4"
                                                           "c",
                                                           12),
                                                    Padded(" \xC0\xC4\xC4"
                                                           "d",
                                                           12)}));
    HWND hwndPlain = ControlTest::Make("#TREE", nullptr, TS_NOLINES, 0, 6, 12, 4, nullptr, 8);
    Fill(hwndPlain, {{0, "a"}, {1, "b"}, {2, "c"}, {1, "d"}});
    EXPECT_EQ(Rows(hwndPlain),
              (std::vector<std::string>{" a          ", "  b         ", "   c        ", "  d         "}));
}

TEST_F(Tree, AMillionItemsScrollSelectCollapseAndGo)
{
    HWND hwnd = Make(TS_VSCROLL | TS_BUTTONS, 30, 10);
    constexpr int32_t kItems = 1'000'000;
    constexpr int32_t kPerGroup = 1000;  // a level-0 item and its 999 children
    WinSendMsg(hwnd, TM_DISABLEREFRESH, 0, 0);
    for (int32_t i = 0; i < kItems; ++i) {
        const std::string s = "record " + std::to_string(i);
        ASSERT_EQ(Insert(hwnd, s.c_str(), i % kPerGroup ? 1 : 0), i);
    }
    EXPECT_TRUE(WinSendMsg(hwnd, TM_ENABLEREFRESH, 0, 0));
    EXPECT_EQ(WinSendMsg(hwnd, TM_QUERYCOUNT, 0, 0), kItems);
    WinSetFocus(hwnd);
    HWND hwndBar = WinWindowFromID(hwnd, FID_VERTSCROLL);
    ASSERT_TRUE(hwndBar);
    EXPECT_EQ(WinSendMsg(hwndBar, SBM_QUERYRANGE32, FALSE, 0), 0x7FFF);  // scaled onto the bar

    // To the last item: the last page shows, the bar at its end.
    ControlTest::Key(hwnd, VK_PAGEDOWN, KC_CTRL);
    ControlTest::Key(hwnd, VK_END, KC_CTRL);
    EXPECT_EQ(Selected(hwnd), std::vector<int32_t>{kItems - 1});
    EXPECT_EQ(Top(hwnd), kItems - 10);
    EXPECT_EQ(WinSendMsg(hwndBar, SBM_QUERYPOS32, 0, 0), 0x7FFF);
    EXPECT_EQ(Rows(hwnd)[9].substr(0, 29), Padded("  \xC0\xC4\xC4    record 999999", 29));
    ControlTest::Key(hwnd, VK_PAGEUP);
    EXPECT_EQ(Top(hwnd), kItems - 20);
    EXPECT_EQ(Selected(hwnd), std::vector<int32_t>{kItems - 11});
    ControlTest::Key(hwnd, VK_PAGEDOWN);
    EXPECT_EQ(Selected(hwnd), std::vector<int32_t>{kItems - 1});
    // The thumb dragged half way shows the middle.
    WinSendMsg(hwnd, WM_VSCROLL, MPFROM2SHORT(FID_VERTSCROLL, 0), MPFROM2SHORT(0x4000, SB_SLIDERPOSITION));
    EXPECT_NEAR(Top(hwnd), kItems / 2, kItems / 1000);

    // Going to an item shows it with the least scrolling.
    WinSendMsg(hwnd, TM_SETTOPINDEX, MPFROMITEM(0), 0);
    EXPECT_TRUE(WinSendMsg(hwnd, TM_SHOWITEM, MPFROMITEM(123'456), 0));
    EXPECT_EQ(Top(hwnd), 123'456 - 9);
    WinSendMsg(hwnd, TM_SELECTITEM, MPFROMITEM(123'456, TRUE), 0);
    EXPECT_EQ(Selected(hwnd), std::vector<int32_t>{123'456});

    // Collapsing every item leaves the thousand groups; the cursor goes to its group.
    ControlTest::Key(hwnd, VK_PADMINUS, KC_CTRL);
    EXPECT_FALSE(Shown(hwnd, 123'456));
    EXPECT_EQ(WinSendMsg(hwnd, TM_QUERYITEMSTATE, MPFROMITEM(123'000), TIS_COLLAPSED), TIS_COLLAPSED);
    ControlTest::Key(hwnd, VK_DOWN);
    EXPECT_EQ(Selected(hwnd), std::vector<int32_t>{124'000});
    ControlTest::Key(hwnd, VK_PAGEDOWN, KC_CTRL);
    EXPECT_EQ(Top(hwnd), (kItems / kPerGroup - 10) * kPerGroup);
    ControlTest::Key(hwnd, VK_PADPLUS, KC_CTRL);
    EXPECT_TRUE(Shown(hwnd, 123'456));
    EXPECT_EQ(WinSendMsg(hwnd, TM_QUERYCOUNT, MPFROMITEM(124'000), TRUE), kPerGroup - 1);

    EXPECT_EQ(WinSendMsg(hwnd, TM_DELETEALL, 0, 0), TRUE);
    EXPECT_EQ(WinSendMsg(hwnd, TM_QUERYCOUNT, 0, 0), 0);
    EXPECT_EQ(Top(hwnd), 0);
    EXPECT_EQ(Rows(hwnd)[0].substr(0, 29), std::string(29, ' '));
}

TEST_F(Tree, RefreshCanBeHeldOff)
{
    HWND hwnd = Make(TS_VSCROLL, 12, 4);
    EXPECT_EQ(WinSendMsg(hwnd, TM_DISABLEREFRESH, 0, 0), TRUE);
    EXPECT_EQ(WinSendMsg(hwnd, TM_DISABLEREFRESH, 0, 0), FALSE);
    Fill(hwnd, {{0, "a"}, {0, "b"}, {0, "c"}, {0, "d"}, {0, "e"}, {0, "f"}});
    Idle();
    EXPECT_EQ(Rows(hwnd)[0], Padded("", 12));  // nothing painted yet
    HWND hwndBar = WinWindowFromID(hwnd, FID_VERTSCROLL);
    EXPECT_EQ(WinSendMsg(hwndBar, SBM_QUERYRANGE32, FALSE, 0), 0);
    EXPECT_EQ(WinSendMsg(hwnd, TM_ENABLEREFRESH, 0, 0), TRUE);
    EXPECT_EQ(WinSendMsg(hwnd, TM_ENABLEREFRESH, 0, 0), FALSE);
    EXPECT_EQ(Rows(hwnd)[0].substr(0, 11), Padded(" a", 11));
    EXPECT_EQ(WinSendMsg(hwndBar, SBM_QUERYRANGE32, FALSE, 0), 2);
    // Appending with refresh on: the bar follows once the queue has run.
    Fill(hwnd, {{0, "g"}});
    Idle();
    EXPECT_EQ(WinSendMsg(hwndBar, SBM_QUERYRANGE32, FALSE, 0), 3);
}

// The owner draws each item's text part; its answer widens the sideways range.
struct DrawnItem {
    int32_t iItem;
    int16_t xText;
    int16_t y;
    uintptr_t ulUser;
};
std::vector<DrawnItem> *pDrawn = nullptr;

MRESULT DrawingOwnerProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    if (msg == WM_DRAWITEM) {
        const auto *ptdi = PVOIDFROMMP<const TREEDRAWITEM>(mp2);
        pDrawn->push_back({ptdi->iItem, ptdi->xText, ptdi->rclItem.yTop, ptdi->ulUser});
        PsWriteText(ptdi->pps, ptdi->xText, ptdi->rclItem.yTop, "<drawn>", 7, ptdi->pausColors[TCC_ITEM], 0);
        return 40;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

TEST_F(Tree, OwnerDrawingAndUserValues)
{
    std::vector<DrawnItem> drawn;
    pDrawn = &drawn;
    ASSERT_TRUE(WinRegisterClass("TTreeDrawer", DrawingOwnerProc, 0, 0));
    HWND hwndDrawer =
        WinCreateWindow(hwndDesktop, "TTreeDrawer", nullptr, 0, 0, 0, 0, 0, nullptr, HWND_TOP, 2, nullptr);
    HWND hwnd = WinCreateWindow(hwndDesktop, "#TREE", nullptr, WS_VISIBLE | TS_OWNERDRAW | TS_HSCROLL, 0, 0, 20, 4,
                                hwndDrawer, HWND_TOP, 9, nullptr);
    Insert(hwnd, "a", 0, -1, 0, 11);
    Insert(hwnd, "b", 1, -1, 0, 22);
    ASSERT_GE(drawn.size(), 2u);
    EXPECT_EQ(drawn.back().iItem, 1);
    EXPECT_EQ(drawn.back().xText, 4);
    EXPECT_EQ(drawn.back().ulUser, 22u);
    EXPECT_EQ(Rows(hwnd)[1].substr(0, 11), " \xC0\xC4\xC4<drawn>");
    WinSendMsg(hwnd, TM_SETHSCROLL, MPFROMITEM(100), 0);
    EXPECT_EQ(WinSendMsg(hwnd, TM_QUERYHSCROLL, 0, 0), 44 - 20);  // the widest drawn row less the view
    EXPECT_TRUE(WinSendMsg(hwnd, TM_SETITEMHANDLE, MPFROMITEM(0), 33));
    EXPECT_EQ(WinSendMsg(hwnd, TM_QUERYITEMHANDLE, MPFROMITEM(0), 0), 33);
    pDrawn = nullptr;
    WinDestroyWindow(hwnd);
}

TEST_F(Tree, OwnerFreeGivesTheBlocksBack)
{
    // Blocks below the allocator's mapping threshold, so that freeing them shows in its
    // count of bytes in use.
    constexpr size_t kBlock = 64 * 1024;
    constexpr int kBlocks = 64;
    if (mallinfo2().uordblks == 0)
        GTEST_SKIP() << "this allocator keeps no count (a sanitizer's)";
    for (const bool fOwnerFree : {false, true}) {
        HWND hwnd = Make(fOwnerFree ? TS_OWNERFREE : 0);
        std::vector<void *> blocks;
        for (int i = 0; i < kBlocks; ++i) {
            blocks.push_back(std::malloc(kBlock));
            Insert(hwnd, "block", 0, -1, 0, reinterpret_cast<uintptr_t>(blocks.back()));
        }
        const size_t cbBefore = mallinfo2().uordblks;
        WinSendMsg(hwnd, TM_DELETEITEM, MPFROMITEM(0), 0);
        WinDestroyWindow(hwnd);
        const size_t cbAfter = mallinfo2().uordblks;
        if (fOwnerFree) {
            EXPECT_GE(cbBefore - cbAfter, kBlocks * kBlock);
        } else {
            EXPECT_LT(cbBefore - cbAfter, kBlocks * kBlock / 4);  // only the tree's own memory
            for (void *pv : blocks)
                std::free(pv);
        }
    }
}

TEST_F(Tree, TheBarsFollowTheirTrackingStyles)
{
    for (const bool fTrack : {false, true}) {
        HWND hwnd = Make(TS_VSCROLL | TS_HSCROLL | TS_VTHUMB | (fTrack ? TS_VTRACK | TS_HTRACK : 0), 12, 6);
        for (int i = 0; i < 40; ++i)
            Insert(hwnd, "a rather long item text", 0);
        Idle();
        auto scroll = [&](uint16_t msg, uint16_t usPos, uint16_t usCmd) {
            WinSendMsg(hwnd, msg, MPFROM2SHORT(msg == WM_VSCROLL ? FID_VERTSCROLL : FID_HORZSCROLL, 0),
                       MPFROM2SHORT(usPos, usCmd));
        };
        scroll(WM_VSCROLL, 20, SB_SLIDERTRACK);
        scroll(WM_HSCROLL, 5, SB_SLIDERTRACK);
        EXPECT_EQ(Top(hwnd), fTrack ? 20 : 0) << fTrack;
        EXPECT_EQ(WinSendMsg(hwnd, TM_QUERYHSCROLL, 0, 0), fTrack ? 5 : 0) << fTrack;
        scroll(WM_VSCROLL, 30, SB_SLIDERPOSITION);
        EXPECT_EQ(Top(hwnd), fTrack ? 20 : 30) << fTrack;
        scroll(WM_VSCROLL, 0, SB_PAGEDOWN);
        EXPECT_EQ(Top(hwnd), fTrack ? 25 : 35) << fTrack;  // 35: the last page
        HWND hwndBar = WinWindowFromID(hwnd, FID_VERTSCROLL);
        EXPECT_EQ(WinSendMsg(hwndBar, SBM_QUERYRANGE32, FALSE, 0), 35);
        EXPECT_EQ(WinSendMsg(hwndBar, SBM_QUERYPOS32, 0, 0), fTrack ? 25 : 35);
        // The bars take the border's attribute.
        uint16_t aus[2] = {0x00B0, 0x00B0};
        EXPECT_TRUE(WinSendMsg(hwnd, WM_QUERYCOLORS, MPFROM2SHORT(FID_VERTSCROLL, CSC_SCROLLBAR), MPFROMP(aus)));
        EXPECT_EQ(aus[0], (WinQuerySysColor(14) & 0xFF00) | 0xB0);
        WinDestroyWindow(hwnd);
    }
}

}  // namespace
