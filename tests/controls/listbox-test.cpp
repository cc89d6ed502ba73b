// The list box: sorted insertion (also into a list that is not sorted), the bad
// indexes of its messages, single and multiple selection by keys and mouse, first-
// letter search going round, scrolling from its own bar and the wheel, the top index
// past the end, the widest item's deletion and what it paints.
#include "kw-text/controls/listbox.h"
#include "kw-text/controls/scrollbar.h"
#include "tests/controls/control-fixture.h"

namespace {

class List : public ControlTest {
protected:
    // A bordered list at (0, 0): eight columns by six rows shows four items.
    HWND Box(uint32_t flStyle = 0, const char *pszTitle = nullptr, int16_t cx = 8, int16_t cy = 6)
    {
        return Make("#LBOX", pszTitle, flStyle, 0, 0, cx, cy);
    }
    static MRESULT Insert(HWND hwnd, const char *psz, int16_t i = LIT_END)
    {
        return WinSendMsg(hwnd, LM_INSERTITEM, MPFROMITEM(i), MPFROMP(psz));
    }
    static std::vector<std::string> Items(HWND hwnd)
    {
        std::vector<std::string> v;
        const auto c = static_cast<int>(WinSendMsg(hwnd, LM_QUERYITEMCOUNT, 0, 0));
        for (int i = 0; i < c; ++i)
            v.emplace_back(
                reinterpret_cast<const char *>(WinSendMsg(hwnd, LM_QUERYITEMTEXT, static_cast<MPARAM>(i), 0)));
        return v;
    }
    static std::vector<int> Selected(HWND hwnd)
    {
        std::vector<int> v;
        for (auto i = static_cast<int32_t>(WinSendMsg(hwnd, LM_QUERYSELECTION, MPFROMITEM(LIT_FIRST), 0)); i >= 0;
             i = static_cast<int32_t>(WinSendMsg(hwnd, LM_QUERYSELECTION, MPFROMITEM(i), 0)))
            v.push_back(i);
        return v;
    }
    static int Top(HWND hwnd) { return static_cast<int>(WinSendMsg(hwnd, LM_QUERYTOPINDEX, 0, 0)); }
};

struct SortCase {
    const char *pszName;
    // Carried out in this order, each text with either a position or a sort code, since the result
    // depends on what is already in the list.
    std::vector<std::pair<const char *, int16_t>> inserts;
    std::vector<std::string> items;
};

// Sorted insertion goes before the first item that does not sort before the new one, scanning from
// the top. For d, a, c the new b stops at d and lands at 0; a binary search would look at a first
// and put b at 2, so that case tells the two apart.
const SortCase kSorts[] = {
    {"ascending",
     {{"m", LIT_SORTASCENDING}, {"b", LIT_SORTASCENDING}, {"x", LIT_SORTASCENDING}, {"ba", LIT_SORTASCENDING}},
     {"b", "ba", "m", "x"}},
    {"descending", {{"m", LIT_SORTDESCENDING}, {"b", LIT_SORTDESCENDING}, {"x", LIT_SORTDESCENDING}}, {"x", "m", "b"}},
    {"collating order keeps case apart",
     {{"b", LIT_SORTASCENDING}, {"B", LIT_SORTASCENDING}, {"a", LIT_SORTASCENDING}},
     {"B", "a", "b"}},
    {"into an unsorted list: before the first item not sorting before it",
     {{"d", LIT_END}, {"a", LIT_END}, {"c", LIT_END}, {"b", LIT_SORTASCENDING}},
     {"b", "d", "a", "c"}},
    {"an unsorted list that was sorted once",
     {{"a", LIT_SORTASCENDING}, {"c", LIT_SORTASCENDING}, {"z", 1}, {"b", LIT_SORTASCENDING}},
     {"a", "b", "z", "c"}},
    {"at a position", {{"a", LIT_END}, {"c", LIT_END}, {"b", 1}, {"0", 0}}, {"0", "a", "b", "c"}},
};

TEST_F(List, InsertsInOrder)
{
    for (const SortCase &c : kSorts) {
        HWND hwnd = Box();
        // A refused insertion answers a negative code, so a failure is reported at the very text
        // that caused it.
        for (const auto &[psz, i] : c.inserts)
            EXPECT_GE(Insert(hwnd, psz, i), 0) << c.pszName << " " << psz;
        EXPECT_EQ(Items(hwnd), c.items) << c.pszName;
        WinDestroyWindow(hwnd);
    }
}

TEST_F(List, BadIndexesChangeNothing)
{
    HWND hwnd = Box();
    Insert(hwnd, "a");
    Insert(hwnd, "b");
    EXPECT_EQ(Insert(hwnd, "x", 3), LIT_ERROR);
    EXPECT_EQ(Insert(hwnd, "x", -7), LIT_ERROR);
    EXPECT_EQ(WinSendMsg(hwnd, LM_SELECTITEM, 5, TRUE), FALSE);
    EXPECT_EQ(WinSendMsg(hwnd, LM_SELECTITEM, MPFROMITEM(-5), TRUE), FALSE);
    EXPECT_EQ(WinSendMsg(hwnd, LM_QUERYITEMTEXT, 2, 0), 0);
    EXPECT_EQ(WinSendMsg(hwnd, LM_QUERYITEMTEXTLENGTH, 9, 0), 0);
    EXPECT_EQ(WinSendMsg(hwnd, LM_SETITEMTEXT, 9, MPFROMP("z")), FALSE);
    EXPECT_EQ(WinSendMsg(hwnd, LM_SETITEMHANDLE, 9, 1), FALSE);
    EXPECT_EQ(WinSendMsg(hwnd, LM_QUERYITEMHANDLE, 9, 0), 0);
    EXPECT_EQ(WinSendMsg(hwnd, LM_DELETEITEM, 9, 0), 2);
    EXPECT_EQ(WinSendMsg(hwnd, LM_SEARCHSTRING, MPFROMITEM(0, 0), 0), LIT_NONE);
    EXPECT_EQ(WinSendMsg(hwnd, LM_SETITEMHEIGHT, 2, 0), FALSE);
    EXPECT_EQ(Items(hwnd), (std::vector<std::string>{"a", "b"}));
    // -1 is the last item.
    EXPECT_EQ(WinSendMsg(hwnd, LM_DELETEITEM, MPFROMITEM(-1), 0), 1);
    EXPECT_EQ(Items(hwnd), (std::vector<std::string>{"a"}));
}

TEST_F(List, SearchAndSelectionStartWhereTheyShould)
{
    HWND hwnd = Box(LS_MULTIPLESEL);
    for (const char *psz : {"Apple", "apricot", "banana", "grape"})
        Insert(hwnd, psz);
    auto search = [&](uint16_t fs, int16_t iStart, const char *psz) {
        return static_cast<int16_t>(WinSendMsg(hwnd, LM_SEARCHSTRING, MPFROMITEM(iStart, fs), MPFROMP(psz)));
    };
    EXPECT_EQ(search(LSS_PREFIX, LIT_FIRST, "ap"), 0);
    EXPECT_EQ(search(LSS_PREFIX | LSS_CASESENSITIVE, LIT_FIRST, "ap"), 1);
    EXPECT_EQ(search(LSS_PREFIX, 1, "ap"), 1);  // from the start item itself
    EXPECT_EQ(search(LSS_SUBSTRING, LIT_FIRST, "ape"), 3);
    EXPECT_EQ(search(0, LIT_FIRST, "BANANA"), 2);
    EXPECT_EQ(search(0, 3, "banana"), LIT_NONE);  // no going round
    WinSendMsg(hwnd, LM_SELECTITEM, 1, TRUE);
    WinSendMsg(hwnd, LM_SELECTITEM, 3, TRUE);
    EXPECT_EQ(WinSendMsg(hwnd, LM_QUERYSELECTION, 1, 0), 3);  // after the start item
    EXPECT_EQ(Selected(hwnd), (std::vector<int>{1, 3}));
}

TEST_F(List, SingleSelectionFollowsTheKeys)
{
    HWND hwnd = Box();
    for (const char *psz : {"a", "b", "c", "d", "e", "f", "g"})
        Insert(hwnd, psz);
    WinSetFocus(hwnd);
    notices.clear();
    // The cursor starts at item 0 although nothing is selected, so two presses reach item 2.
    Key(hwnd, VK_DOWN);
    Key(hwnd, VK_DOWN);
    EXPECT_EQ(Selected(hwnd), std::vector<int>{2});
    Key(hwnd, VK_DOWN);
    Key(hwnd, VK_DOWN);  // off the last row: scrolls by one
    EXPECT_EQ(Top(hwnd), 1);
    // A page on from item 4 would pass the end, so the selection stops at item 6 and the top at 7
    // - 4 = 3.
    Key(hwnd, VK_PAGEDOWN);
    EXPECT_EQ(Top(hwnd), 3);
    EXPECT_EQ(Selected(hwnd), std::vector<int>{6});
    Key(hwnd, VK_PAGEUP, KC_CTRL);
    EXPECT_EQ(Top(hwnd), 0);
    EXPECT_EQ(Selected(hwnd), std::vector<int>{0});
    Key(hwnd, VK_ENTER);
    EXPECT_EQ(notices.back(), (Notice{7, LN_ENTER}));

    // Down and Up held while the list was busy come once with their repeat counts.
    WinSendMsg(hwnd, WM_CHAR, CharMsgMp1(KC_VIRTUALKEY, 5, 0), CharMsgMp2(0, VK_DOWN));
    // Five steps from item 0 reach item 5, and the view moves just far enough to show it in the
    // last row: 5 - 3 = 2.
    EXPECT_EQ(Selected(hwnd), std::vector<int>{5});
    EXPECT_EQ(Top(hwnd), 2);
    WinSendMsg(hwnd, WM_CHAR, CharMsgMp1(KC_VIRTUALKEY, 3, 0), CharMsgMp2(0, VK_UP));
    EXPECT_EQ(Selected(hwnd), std::vector<int>{2});
}

TEST_F(List, MultipleSelectionByShiftSpaceAndMouse)
{
    HWND hwnd = Box(LS_MULTIPLESEL);
    for (const char *psz : {"a", "b", "c", "d", "e"})
        Insert(hwnd, psz);
    WinSetFocus(hwnd);
    Key(hwnd, VK_DOWN, KC_SHIFT);  // toggles a, then moves
    Key(hwnd, VK_DOWN);            // moves only
    Key(hwnd, VK_SPACE);           // toggles c
    EXPECT_EQ(Selected(hwnd), (std::vector<int>{0, 2}));
    // Window row 0 is the border, so row 4 is item 3. A plain click toggles its item and leaves
    // the other selected ones alone.
    Play({Button(WM_BUTTON1DOWN, 1, 4), Button(WM_BUTTON1UP, 1, 4)});  // row 3: d
    Play({Button(WM_BUTTON1DOWN, 1, 1), Button(WM_BUTTON1UP, 1, 1)});  // a again: off
    EXPECT_EQ(Selected(hwnd), (std::vector<int>{2, 3}));
}

TEST_F(List, FirstLetterSearchGoesRoundFromTheTopRow)
{
    HWND hwnd = Box();
    for (const char *psz : {"beta", "alpha", "cat", "bird", "dog", "eel", "bee"})
        Insert(hwnd, psz);
    WinSetFocus(hwnd);
    WinSendMsg(hwnd, LM_SETTOPINDEX, 4, 0);
    EXPECT_EQ(Top(hwnd), 3);  // held to the last page
    // The search ignores case and includes the top row itself; starting from item 0 it would find
    // beta instead.
    Char(hwnd, 'B');
    EXPECT_EQ(Selected(hwnd), std::vector<int>{3});  // bird: the first from the top row
    WinSendMsg(hwnd, LM_SETTOPINDEX, 4, 0);
    // From row 3 no item up to the end begins with a, so the search goes on from item 0 to alpha,
    // which lies above the view and becomes the top row.
    Char(hwnd, 'a');
    EXPECT_EQ(Selected(hwnd), std::vector<int>{1});  // round past the end
    EXPECT_EQ(Top(hwnd), 1);
}

// Letters typed in quick succession add up to one search; a pause of a second starts
// anew, and so does a letter that no item continues with.
TEST_F(List, TypedLettersAddUpToASearch)
{
    HWND hwnd = Box(0, nullptr, 12, 6);
    for (const char *psz : {"../", "new/", "noread/", "notes/", "zeta/"})
        Insert(hwnd, psz);
    WinSetFocus(hwnd);
    Play({Typed('n'), Typed('o')});
    EXPECT_EQ(Selected(hwnd), std::vector<int>{2}) << "no: noread/";
    Play({Typed('t')});
    EXPECT_EQ(Selected(hwnd), std::vector<int>{3}) << "not: notes/";
    Play({Wait(1500), Typed('z')});
    EXPECT_EQ(Selected(hwnd), std::vector<int>{4});
    Play({Wait(1500), Typed('n'), Typed('x')});
    EXPECT_EQ(Selected(hwnd), std::vector<int>{1}) << "n finds new/; nothing begins with nx or x: it stays";
    Play({Typed('z')});
    EXPECT_EQ(Selected(hwnd), std::vector<int>{4}) << "x began anew and found nothing; xz neither, so z alone";
}

TEST_F(List, ScrollsFromItsBarAndTheWheel)
{
    HWND hwnd = Box();
    for (int i = 0; i < 20; ++i)
        Insert(hwnd, "item");
    HWND hwndBar = WinWindowFromID(hwnd, kListBoxVertId);
    ASSERT_TRUE(hwndBar);
    // The list holds the focus from here on, so the first SB_ENDSCROLL leaves the view alone.
    // Without the focus it would jump back to the cursor's item, as the end of this test shows.
    WinSetFocus(hwnd);
    for (int i = 0; i < 3; ++i)  // one wheel notch
        WinSendMsg(hwnd, WM_VSCROLL, MPFROMSHORT(kListBoxVertId), MPFROM2SHORT(0, SB_LINEDOWN));
    EXPECT_EQ(Top(hwnd), 3);
    EXPECT_EQ(WinSendMsg(hwndBar, SBM_QUERYPOS, 0, 0), 3);
    WinSendMsg(hwnd, WM_VSCROLL, MPFROMSHORT(kListBoxVertId), MPFROM2SHORT(0, SB_PAGEDOWN));
    EXPECT_EQ(Top(hwnd), 7);
    // The thumb position 99 is held to the last page, 20 - 4 = 16.
    WinSendMsg(hwnd, WM_VSCROLL, MPFROMSHORT(kListBoxVertId), MPFROM2SHORT(99, SB_SLIDERTRACK));
    EXPECT_EQ(Top(hwnd), 16);
    WinSendMsg(hwnd, WM_VSCROLL, MPFROMSHORT(kListBoxVertId), MPFROM2SHORT(0, SB_LINEUP));
    // The position sent along, 1, is not used: the top stays at 15.
    WinSendMsg(hwnd, WM_VSCROLL, MPFROMSHORT(kListBoxVertId), MPFROM2SHORT(1, SB_ENDSCROLL));
    EXPECT_EQ(Top(hwnd), 15);
    // Taking the focus from elsewhere brings the cursor's item back into view.
    WinSetFocus(nullptr);
    WinSendMsg(hwnd, WM_VSCROLL, MPFROMSHORT(kListBoxVertId), MPFROM2SHORT(1, SB_ENDSCROLL));
    EXPECT_EQ(WinQueryFocus(), hwnd);
    EXPECT_EQ(Top(hwnd), 0);
}

TEST_F(List, DeletingTheWidestItemNarrowsTheScrolling)
{
    HWND hwnd = Box(LS_HORZSCROLL);  // six columns of items
    Insert(hwnd, "short");
    Insert(hwnd, "a much longer item");
    // The longer item has 18 characters and six columns show, so 50 is held to 18 - 6 = 12.
    WinSendMsg(hwnd, LM_SETHSCROLL, 50, 0);
    EXPECT_EQ(WinSendMsg(hwnd, LM_QUERYHSCROLL, 0, 0), 12);
    WinSendMsg(hwnd, LM_DELETEITEM, 1, 0);
    // The five characters of "short" fit into six columns, so the old offset of 12 has to fall to
    // 0 at once, without another scroll message.
    EXPECT_EQ(WinSendMsg(hwnd, LM_QUERYHSCROLL, 0, 0), 0);
    WinSetFocus(hwnd);
    Key(hwnd, VK_END);
    EXPECT_EQ(WinSendMsg(hwnd, LM_QUERYHSCROLL, 0, 0), 0);
}

TEST_F(List, ASizeChangeKeepsTheCursorsLineInViewAndTheColumnsScrolled)
{
    HWND hwnd = Box(LS_HORZSCROLL, nullptr, 8, 11);  // nine rows of six columns
    for (const char *psz : {"a", "b", "c", "d", "e", "f", "g", "h", "i", "a much longer item"})
        Insert(hwnd, psz);
    WinSetFocus(hwnd);
    Key(hwnd, VK_PAGEDOWN, KC_CTRL);  // the cursor on the last line, the top at 1
    Key(hwnd, VK_UP);
    WinSendMsg(hwnd, LM_SETHSCROLL, 4, 0);
    ASSERT_EQ(Top(hwnd), 1);
    struct Step {
        int16_t cx, cy;
        int iTop;
        int iLeft;
    };
    // Shrunk, the cursor's line is the bottom row; grown again, the list shows more
    // above it (as far as its top can go) and the columns stay scrolled as far as the
    // width lets them.
    for (const Step &step : {Step{8, 5, 6, 4}, Step{8, 8, 4, 4}, Step{16, 14, 0, 4}, Step{18, 5, 6, 2}}) {
        WinSetWindowPos(hwnd, nullptr, 0, 0, step.cx, step.cy, SWP_SIZE);
        EXPECT_EQ(Top(hwnd), step.iTop) << step.cx << " x " << step.cy;
        EXPECT_EQ(WinSendMsg(hwnd, LM_QUERYHSCROLL, 0, 0), MRESULT(step.iLeft)) << step.cx << " x " << step.cy;
        EXPECT_EQ(Selected(hwnd), std::vector<int>{8});
    }
}

TEST_F(List, PaintsTitleItemsAndSelection)
{
    HWND hwnd = Box(0, "~Files", 8, 5);
    Insert(hwnd, "one");
    Insert(hwnd, "two");
    WinSendMsg(hwnd, LM_SELECTITEM, 1, TRUE);
    const std::vector<std::string> rows = Rows(hwnd);
    // The rows are indexed below, so a wrong count has to end the test here.
    ASSERT_EQ(rows.size(), 5u);
    // The literal is split because a hex escape takes every hex digit that follows, and the F of
    // Files would become part of it. The tilde marks the mnemonic and is not painted.
    EXPECT_EQ(rows[0].substr(0, 7), "\xDA"
                                    "Files\xC4");
    EXPECT_EQ(rows[1].substr(0, 7), "\xB3one   ");
    EXPECT_EQ(rows[2].substr(0, 7), "\xB3two   ");
    // Only item 1 is selected, so the two rows must differ in colour.
    EXPECT_NE(Attr(hwnd, 1, 1), Attr(hwnd, 1, 2));
    EXPECT_TRUE(WinSendMsg(hwnd, WM_MATCHMNEMONIC, 'f', 0));
    EXPECT_EQ(WinSendMsg(hwnd, LM_DELETEALL, 0, 0), TRUE);
    EXPECT_EQ(Rows(hwnd)[1].substr(0, 7), "\xB3      ");
}

// Counts and indexes are 32-bit: past 32,767 items nothing is cut, every index reaches
// its item, and the scroll bar's 16 bits are scaled to the whole range.
TEST_F(List, FortyThousandItemsAreAllReachable)
{
    HWND hwnd = Box(LS_THUMBSIZE);
    constexpr int kItems = 40000;
    for (int i = 0; i < kItems; ++i)
        ASSERT_EQ(Insert(hwnd, ("item" + std::to_string(i)).c_str()), i);
    EXPECT_EQ(WinSendMsg(hwnd, LM_QUERYITEMCOUNT, 0, 0), kItems);
    EXPECT_STREQ(reinterpret_cast<const char *>(WinSendMsg(hwnd, LM_QUERYITEMTEXT, MPFROMITEM(39999), 0)), "item39999");
    EXPECT_EQ(WinSendMsg(hwnd, LM_SELECTITEM, MPFROMITEM(33000), TRUE), TRUE);
    EXPECT_EQ(Selected(hwnd), std::vector<int>{33000});
    EXPECT_EQ(WinSendMsg(hwnd, LM_SEARCHSTRING, MPFROMITEM(39000, LSS_PREFIX), MPFROMP("item3999")), 39990);
    WinSendMsg(hwnd, LM_SETTOPINDEX, MPFROMITEM(kItems), 0);
    EXPECT_EQ(Top(hwnd), kItems - 4) << "past the end shows the last page";
    const HWND hwndBar = WinWindowFromID(hwnd, kListBoxVertId);
    EXPECT_EQ(WinSendMsg(hwndBar, SBM_QUERYPOS, 0, 0), 0x7FFF) << "the last page is the bar's end";
    WinSendMsg(hwnd, WM_VSCROLL, MPFROMSHORT(kListBoxVertId), MPFROM2SHORT(0x4000, SB_SLIDERTRACK));
    EXPECT_NEAR(Top(hwnd), (kItems - 4) / 2, 2) << "the middle of the bar is the middle of the list";
    WinSendMsg(hwnd, WM_VSCROLL, MPFROMSHORT(kListBoxVertId), MPFROM2SHORT(0x7FFF, SB_SLIDERTRACK));
    EXPECT_EQ(Top(hwnd), kItems - 4);
}

}  // namespace
