// The scroll bar on the screen and through its messages: the drawn bar for positions,
// ranges and thumb sizes (read back as text), colours and the disabled state, the 16-
// and 32-bit setting and query messages, and the creation data.
#include <functional>
#include <limits>

#include "controls/scrollbar-fixture.h"

namespace {

constexpr int32_t kMinL = std::numeric_limits<int32_t>::min();
constexpr int32_t kMaxL = std::numeric_limits<int32_t>::max();

// The step through uint32_t zero-extends: where MPARAM is wider than 32 bits, -1 becomes
// 0xFFFFFFFF instead of being sign-extended.
MPARAM Long(int32_t l) { return static_cast<MPARAM>(static_cast<uint32_t>(l)); }
MPARAM Short(int16_t s) { return MPFROMSHORT(static_cast<uint16_t>(s)); }
// Each value keeps its 16 bits on the way into its word, so -10 travels as 0xFFF6; the bar has to
// read the words as signed to get it back.
MPARAM Shorts(int16_t s1, int16_t s2) { return MPFROM2SHORT(static_cast<uint16_t>(s1), static_cast<uint16_t>(s2)); }

TEST_F(ScrollBarTest, DrawnBars)
{
    struct Case {
        const char *pszName;
        std::function<void(HWND)> setup;
        const char *pszExpected;  // a horizontal bar of 12 cells
    };
    // The track has 10 cells, so a thumb of one cell can start at cells 0 to 9, and a fraction of
    // a cell rounds up. Position 50 of 100 gives 50 * 9 / 100 = 4.5 and cell 5; position 1 gives
    // 0.09 and cell 1, so cell 0 means exactly the minimum. A thumb of 5 cells has only 5 cells of
    // travel left and starts at cell 5 for the maximum.
    const Case kCases[] = {
        {"default: range 0 to 100 at 0", [](HWND) {}, "<#:::::::::>"},
        {"at the maximum", [](HWND h) { WinSendMsg(h, SBM_SETPOS, Short(100), 0); }, "<:::::::::#>"},
        {"half way rounds up", [](HWND h) { WinSendMsg(h, SBM_SETPOS, Short(50), 0); }, "<:::::#::::>"},
        {"one above the minimum moves a cell", [](HWND h) { WinSendMsg(h, SBM_SETPOS, Short(1), 0); }, "<:#::::::::>"},
        {"half visible", [](HWND h) { WinSendMsg(h, SBM_SETTHUMBSIZE, Shorts(5, 10), 0); }, "<#####:::::>"},
        {"half visible at the end",
         [](HWND h) {
             WinSendMsg(h, SBM_SETTHUMBSIZE, Shorts(5, 10), 0);
             WinSendMsg(h, SBM_SETPOS, Short(100), 0);
         },
         "<:::::#####>"},
        {"all visible", [](HWND h) { WinSendMsg(h, SBM_SETTHUMBSIZE32, 10, 10); }, "<##########>"},
        {"visible cut to the total", [](HWND h) { WinSendMsg(h, SBM_SETTHUMBSIZE32, 70, 50); }, "<##########>"},
        {"negative visible counts as none", [](HWND h) { WinSendMsg(h, SBM_SETTHUMBSIZE, Shorts(-3, 10), 0); },
         "<#:::::::::>"},
        {"one position", [](HWND h) { WinSendMsg(h, SBM_SETSCROLLBAR, Short(5), Shorts(5, 5)); }, "<#:::::::::>"},
        {"whole 32-bit range at 0",
         [](HWND h) {
             // From kMinL to kMaxL is 2^32 - 1, more than an int32_t holds, so these cases fail if
             // the bar subtracts in 32 signed bits. Position 0 lies 2^31 above the minimum, just
             // over half way: 4.5 cells and a little, rounded up to 5.
             WinSendMsg(h, SBM_SETRANGE32, Long(kMinL), Long(kMaxL));
             WinSendMsg(h, SBM_SETPOS32, 0, 0);
         },
         "<:::::#::::>"},
        {"whole 32-bit range one above the minimum",
         [](HWND h) {
             WinSendMsg(h, SBM_SETRANGE32, Long(kMinL), Long(kMaxL));
             // The range has to come first: this position lies far below the default minimum of 0.
             WinSendMsg(h, SBM_SETPOS32, Long(kMinL + 1), 0);
         },
         "<:#::::::::>"},
        {"whole 32-bit range at the maximum",
         [](HWND h) {
             WinSendMsg(h, SBM_SETRANGE32, Long(kMinL), Long(kMaxL));
             WinSendMsg(h, SBM_SETPOS32, Long(kMaxL), 0);
         },
         "<:::::::::#>"},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.pszName);
        HWND hwnd = Bar(SBS_HORZ, 2, 1, 12, 1);
        c.setup(hwnd);
        Idle();
        EXPECT_EQ(BarRow(2, 1, 12), c.pszExpected);
        // The next case puts its bar on the same screen cells, so this one has to go first.
        WinDestroyWindow(hwnd);
    }
    EXPECT_TRUE(notes.empty()) << "the setting messages notify nobody";
}

TEST_F(ScrollBarTest, ShortBarsAndVerticalBars)
{
    struct Case {
        const char *pszName;
        uint32_t flStyle;
        int16_t cCells;
        int16_t cMinThumb;
        const char *pszExpected;
    };
    // Two cells go to the arrows and the rest is track. Five cells leave a track of 3, so a
    // minimum thumb of 4 is cut to 3; two cells leave no track and no thumb at all. The vertical
    // bars of 6 cells have a track of 4.
    const Case kCases[] = {
        {"two cells: only the arrows", SBS_HORZ, 2, 1, "<>"},
        {"three cells: a track of one", SBS_HORZ, 3, 1, "<#>"},
        {"a minimum thumb longer than the track", SBS_HORZ, 5, 4, "<###>"},
        {"vertical", SBS_VERT, 6, 1, "^#:::v"},
        {"vertical with a longer minimum", SBS_VERT, 6, 2, "^##::v"},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.pszName);
        // The minimum thumb length is a system value of its own for each direction, and it is set
        // before the bar is created and drawn.
        WinSetSysValue(c.flStyle & SBS_VERT ? SV_CYVSLIDER : SV_CXHSLIDER, c.cMinThumb);
        const bool fVert = (c.flStyle & SBS_VERT) != 0;
        // The length goes into the height of a vertical bar and into the width of a horizontal
        // one; the other side is one cell.
        HWND hwnd = fVert ? Bar(c.flStyle, 30, 2, 1, c.cCells) : Bar(c.flStyle, 2, 1, c.cCells, 1);
        EXPECT_EQ(fVert ? BarColumn(30, 2, c.cCells) : BarRow(2, 1, c.cCells), c.pszExpected);
        WinDestroyWindow(hwnd);
    }
}

TEST_F(ScrollBarTest, ThickBarsFillAcrossAndRedrawOnlyTheThumb)
{
    HWND hwnd = Bar(SBS_VERT, 30, 2, 2, 6);
    EXPECT_EQ(BarColumn(30, 2, 6), "^#:::v");
    EXPECT_EQ(BarColumn(31, 2, 6), "^#:::v");
    // The track has 4 rows, so the thumb jumps from its first to its last. Both columns must show
    // the new thumb and also get the track back where the old one stood.
    WinSendMsg(hwnd, SBM_SETPOS, Short(100), 0);
    Idle();
    EXPECT_EQ(BarColumn(30, 2, 6), "^:::#v");
    EXPECT_EQ(BarColumn(31, 2, 6), "^:::#v");
}

TEST_F(ScrollBarTest, ColoursAndTheDisabledState)
{
    HWND hwnd = Bar(SBS_HORZ, 2, 1, 6, 1);
    // Each cell takes two hex digits, so the substring from 4 covers the six cells from column 2.
    // The two arrows and the thumb, next to the first arrow, read 0F; the three track cells read
    // the same digits swapped, F0.
    EXPECT_EQ(display.RowAttributes(1).substr(4, 12), "0F0FF0F0F00F");
    // Disabled: system colour 17's attribute, and the parent gets the clicks.
    WinEnableWindow(hwnd, FALSE);
    Idle();
    EXPECT_EQ(display.RowAttributes(1).substr(4, 12), "7F7FF7F7F77F");
    EXPECT_EQ(WinSendMsg(hwnd, WM_HITTEST, 0, 0), HT_TRANSPARENT);
    WinEnableWindow(hwnd, TRUE);
    EXPECT_EQ(WinSendMsg(hwnd, WM_HITTEST, 0, 0), HT_NORMAL);

    // Cells of another colour set are refused; the scroll bar's own are taken.
    const uint16_t ausCells[] = {0x1E00, 0x7000};
    EXPECT_EQ(WinSendMsg(hwnd, WM_SETCOLORS, MPFROM2SHORT(TRUE, 0x8008), MPFROMP(ausCells)), 0);
    // The bar is enabled, so only the first cell's colour 0x1E shows below, as E1 on arrows and
    // thumb and 1E on the track; the second cell's 0x70 does not appear.
    EXPECT_EQ(WinSendMsg(hwnd, WM_SETCOLORS, MPFROM2SHORT(TRUE, 0x8007), MPFROMP(ausCells)), TRUE);
    Idle();
    EXPECT_EQ(display.RowAttributes(1).substr(4, 12), "E1E11E1E1EE1");
    EXPECT_EQ(WinSendMsg(hwnd, WM_QUERYDLGCODE, 0, 0), 0x0080);
}

TEST_F(ScrollBarTest, TheParentMayChangeTheDefaultColours)
{
    usQueryColor = 0x4A00;
    HWND hwnd = Bar(SBS_HORZ, 0, 0, 4, 1, nullptr, hwndOwner);
    ASSERT_TRUE(hwnd);
    // The bar sits at 0, 0 of the owner, so moving the owner to column 2, row 1 brings the bar
    // there too. Its four cells are then the eight digits from 4: arrow, thumb, one track cell,
    // arrow.
    WinSetWindowPos(hwndOwner, HWND_TOP, 2, 1, 6, 1, SWP_MOVE | SWP_SIZE | SWP_SHOW);
    Idle();
    EXPECT_EQ(display.RowAttributes(1).substr(4, 8), "A4A44AA4");
}

TEST_F(ScrollBarTest, SettingAndQueryMessages)
{
    HWND hwnd = Bar(SBS_VERT, 30, 2, 1, 6);
    auto query = [hwnd](uint16_t msg, MPARAM mp1 = 0) { return WinSendMsg(hwnd, msg, mp1, 0); };

    // SBM_SETSCROLLBAR: a maximum below the minimum empties the range at the minimum.
    EXPECT_EQ(WinSendMsg(hwnd, SBM_SETSCROLLBAR, Short(50), Shorts(10, 5)), TRUE);
    // With TRUE in mp1 the 32-bit range query gives the minimum, with FALSE the maximum. Both are
    // 10 here, and the position of 50 is pulled down to it.
    EXPECT_EQ(query(SBM_QUERYRANGE32, TRUE), 10);
    EXPECT_EQ(query(SBM_QUERYRANGE32, FALSE), 10);
    EXPECT_EQ(query(SBM_QUERYPOS32), 10);

    // 16-bit words are signed.
    WinSendMsg(hwnd, SBM_SETSCROLLBAR, Short(-5), Shorts(-10, 10));
    EXPECT_EQ(query(SBM_QUERYPOS32), -5);
    // The 16-bit answer is the bare word, not sign-extended: -5 comes back as 0xFFFB, while the
    // 32-bit query above gives -5 itself.
    EXPECT_EQ(query(SBM_QUERYPOS), 0xFFFB);
    EXPECT_EQ(query(SBM_QUERYRANGE), MRFROM2SHORT(0xFFF6, 10));
    WinSendMsg(hwnd, SBM_SETPOS, Short(-30), 0);
    EXPECT_EQ(query(SBM_QUERYPOS32), -10);

    // The 16-bit queries give the low words of 32-bit values.
    WinSendMsg(hwnd, SBM_SETRANGE32, 0, 0x12345678);
    WinSendMsg(hwnd, SBM_SETPOS32, 0x12345, 0);
    EXPECT_EQ(query(SBM_QUERYPOS), 0x2345);
    EXPECT_EQ(query(SBM_QUERYRANGE), MRFROM2SHORT(0, 0x5678));
    EXPECT_EQ(query(SBM_QUERYPOS32), 0x12345);

    // A new range clamps the position again.
    WinSendMsg(hwnd, SBM_SETRANGE32, Long(-100), Long(-200));
    // The maximum of -200 lies below the minimum of -100, so the range is empty at -100 and the
    // old position 0x12345 drops to it.
    EXPECT_EQ(query(SBM_QUERYRANGE32, FALSE), -100);
    EXPECT_EQ(query(SBM_QUERYPOS32), -100);
    WinSendMsg(hwnd, SBM_SETRANGE32, Long(kMinL), Long(kMaxL));
    EXPECT_EQ(query(SBM_QUERYRANGE32, TRUE), kMinL);
    EXPECT_EQ(query(SBM_QUERYRANGE32, FALSE), kMaxL);

    // The two numbers between the 16- and 32-bit sets are not the scroll bar's.
    EXPECT_EQ(query(0x01A4), 0);
    EXPECT_EQ(query(0x01A5), 0);
    EXPECT_TRUE(notes.empty());
}

TEST_F(ScrollBarTest, CreationData)
{
    struct Case {
        const char *pszName;
        std::vector<int16_t> aData;  // empty: no creation data
        int32_t lMin, lMax, lPos;
        const char *pszExpected;
    };
    // The words are the record's size in bytes, minimum, maximum, position, visible part and
    // total. A size of 6 covers only the first three: the 99 is ignored and the default position 0
    // is clamped to 20, where a used 99 would have ended at 30. In the whole record, position 3 is
    // 8 of 10 above the minimum: 7.2 cells, rounded up to 8.
    const Case kCases[] = {
        {"none: 0 to 100", {}, 0, 100, 0, "<#:::::::::>"},
        {"the whole record", {12, -5, 5, 3, 0, 0}, -5, 5, 3, "<::::::::#:>"},
        {"a thumb share", {12, 0, 10, 0, 1, 2}, 0, 10, 0, "<#####:::::>"},
        {"only the range", {6, 20, 30, 99, 5, 5}, 20, 30, 20, "<#:::::::::>"},
        {"a size of 0 takes nothing", {0, 20, 30, 25, 0, 0}, 0, 100, 0, "<#:::::::::>"},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.pszName);
        std::vector<int16_t> aData = c.aData;
        // An empty vector must pass a null pointer, since data() of an empty vector need not be
        // null. The copy is there because the case table is const, and it outlives the creation
        // call.
        HWND hwnd = Bar(SBS_HORZ, 2, 1, 12, 1, aData.empty() ? nullptr : aData.data());
        ASSERT_TRUE(hwnd);
        EXPECT_EQ(WinSendMsg(hwnd, SBM_QUERYRANGE32, TRUE, 0), c.lMin);
        EXPECT_EQ(WinSendMsg(hwnd, SBM_QUERYRANGE32, FALSE, 0), c.lMax);
        EXPECT_EQ(WinSendMsg(hwnd, SBM_QUERYPOS32, 0, 0), c.lPos);
        EXPECT_EQ(BarRow(2, 1, 12), c.pszExpected);
        WinDestroyWindow(hwnd);
    }
}

}  // namespace
