// The hex dump control: its line layout, the blocks it asks its owner for at the start,
// middle and end of a range, a range shorter than a line, an owner that gives nothing
// or breaks the block contract, cursor and selection across block edges, marks, the
// keys in both modes, a mouse drag with auto-scroll, a range past 4 GB on a scaled bar,
// and giving blocks back.
#include <map>
#include <memory>
#include <tuple>

#include "kw-text/controls/hexdump-internal.h"
#include "kw-text/controls/hexdump.h"
#include "kw-text/controls/scrollbar.h"
#include "tests/controls/control-fixture.h"

namespace {

// A 27-column window shows four bytes a line: "00000000: 41 42 43 44  ABCD".
constexpr int16_t kWidth4 = 27;

struct Request {
    int64_t lOff;
    uint16_t cb;
    friend bool operator==(const Request &, const Request &) = default;
};

std::ostream &operator<<(std::ostream &os, const Request &r) { return os << "{" << r.lOff << ", " << r.cb << "}"; }

class HexDump : public ControlTest {
public:
    static HexDump *pHex;

    // The range the owner serves: lSize bytes, byte i being (i & 0xFF) unless the data
    // vector says otherwise; every block is exactly as long as asked (cut at the end).
    int64_t lSize = 0;
    std::vector<uint8_t> data;
    bool fRefuse = false;
    bool fOverlong = false;
    bool fWhole = false;  // serves everything from the offset on, as a small file's owner does
    int cOwnerDoubleClicks = 0;
    std::vector<Request> requests;
    std::map<const uint8_t *, std::unique_ptr<uint8_t[]>> held;
    int cFreed = 0;
    int cFinalFree = 0;
    HWND hwndHex = nullptr;

protected:
    void SetUp() override
    {
        pHex = this;
        ControlTest::SetUp();
        ASSERT_TRUE(WinRegisterClass("THexOwner", HexOwnerProc, 0, 0));
        hwndOwner = WinCreateWindow(hwndDesktop, "THexOwner", nullptr, 0, 0, 0, 0, 0, nullptr, HWND_TOP, 2, nullptr);
    }
    void TearDown() override
    {
        ControlTest::TearDown();
        pHex = nullptr;
    }

    HWND Dump(uint32_t flStyle, int16_t cx = kWidth4, int16_t cy = 4)
    {
        hwndHex = Make("#HEXD", nullptr, flStyle, 0, 0, cx, cy);
        return hwndHex;
    }
    // A press and release, then the second press as the device reports a double click.
    void DoubleClick(int16_t x, int16_t y)
    {
        Play({MoveTo(x, y), Button(WM_BUTTON1DOWN, x, y), Button(WM_BUTTON1UP, x, y), Button(WM_BUTTON1DBLCLK, x, y),
              Button(WM_BUTTON1UP, x, y)});
    }
    MRESULT Send(uint16_t msg, int64_t l1 = 0, int64_t l2 = 0)
    {
        return WinSendMsg(hwndHex, msg, static_cast<MPARAM>(l1), static_cast<MPARAM>(l2));
    }
    int64_t Cursor() { return Send(HDM_QUERYCURSOR); }
    std::pair<int64_t, int64_t> Sel() { return {Send(HDM_QUERYSEL, FALSE), Send(HDM_QUERYSEL, TRUE)}; }
    HdState &State() { return *HdGet(hwndHex); }
    std::vector<std::string> Shown()
    {
        Idle();
        return Rows(hwndHex);
    }

    uint8_t ByteAt(int64_t l) const
    {
        return static_cast<size_t>(l) < data.size() ? data[static_cast<size_t>(l)] : static_cast<uint8_t>(l & 0xFF);
    }

    MRESULT Answer(HDB &hdb)
    {
        requests.push_back({hdb.lOff, hdb.cbData});
        if (fRefuse)
            return 0;
        if (hdb.lOff == 0)
            hdb.lMin = 0;
        hdb.lMax = lSize;
        if (hdb.lOff >= lSize)
            return 0;
        const int64_t cbWanted = fWhole ? kHexDumpMaxBlock : hdb.cbData;
        const auto cb = static_cast<uint16_t>(std::min<int64_t>(cbWanted, lSize - hdb.lOff) + (fOverlong ? 1 : 0));
        auto p = std::make_unique<uint8_t[]>(cb);
        for (uint16_t i = 0; i < cb; ++i)
            p[i] = ByteAt(hdb.lOff + i);
        hdb.pData = p.get();
        hdb.cbData = cb;
        held.emplace(p.get(), std::move(p));
        return 1;
    }

    static MRESULT HexOwnerProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
    {
        HexDump *pt = pHex;
        if (msg == WM_BUTTON1DBLCLK)
            ++pt->cOwnerDoubleClicks;
        if (msg == WM_CONTROL) {
            auto *phdb = PVOIDFROMMP<HDB>(mp2);
            switch (SHORT2FROMMP(mp1)) {
            case HDN_QUERYDATA:
                return pt->Answer(*phdb);
            case HDN_FREEDATA:
                if (!phdb) {
                    ++pt->cFinalFree;
                    return 1;
                }
                EXPECT_EQ(pt->held.erase(phdb->pData), 1u) << "a block given back twice or never given";
                ++pt->cFreed;
                return 1;
            }
            pt->notices.push_back(Notice{SHORT1FROMMP(mp1), SHORT2FROMMP(mp1)});
            return 0;
        }
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
};

HexDump *HexDump::pHex = nullptr;

struct LayoutCase {
    const char *pszName;
    uint32_t flStyle;
    int64_t lMax;
    int cx;
    int cbLine;
    const char *pszAddr;  // the address of offset lMax - 1
};

const LayoutCase kLayouts[] = {
    {"16 bytes in 80 columns", 0, 0x100, 80, 16, "000000FF:"},
    {"narrower than one byte still shows one", 0, 0x100, 5, 1, "000000FF:"},
    {"fewer than 8 bytes: as many as fit", 0, 0x100, 34, 5, "000000FF:"},
    {"8 bytes up to 15", 0, 0x100, 74, 8, "000000FF:"},
    {"32 bytes at most with the hex column", 0, 0x100, 300, 32, "000000FF:"},
    {"characters only: 64 in 80 columns", HDS_NOHEX, 0x100, 80, 64, "000000FF:"},
    {"300 columns stop at 256 bytes", HDS_NOADDR | HDS_NOHEX, 0x100, 300, 256, ""},
    {"no hex and no characters", HDS_NOHEX | HDS_NOCHAR, 0x100, 80, 0, "000000FF:"},
    {"characters only", HDS_NOHEX | HDS_NOADDR, 0x100, 16, 16, ""},
    {"short address", HDS_SHORTADDR, 0x12345, 80, 16, "2344:"},
    {"far address", HDS_FARADDR, 0x12345, 80, 16, "0001:2344 "},
    {"4 GB exactly keeps eight digits", 0, 0x100000000, 80, 16, "FFFFFFFF:"},
    {"past 4 GB the address widens", 0, 0x100000001, 80, 16, "100000000:"},
    {"far address past 4 GB", HDS_FARADDR, 0x1000000001, 80, 16, "100000:0000 "},
    {"far address past 4 GB, 74 columns", HDS_FARADDR, 0x1000000001, 74, 8, "100000:0000 "},
};

TEST_F(HexDump, LaysOutColumns)
{
    for (const LayoutCase &c : kLayouts) {
        const HdColumns cols = HdColumns::For(c.flStyle, c.lMax);
        EXPECT_EQ(cols.BytesPerLine(c.cx), c.cbLine) << c.pszName;
        EXPECT_EQ(cols.Address(c.flStyle, c.lMax - 1), c.pszAddr) << c.pszName;
        EXPECT_EQ(cols.cxAddr, static_cast<int>(std::string(c.pszAddr).size())) << c.pszName;
    }
}

TEST_F(HexDump, PaintsARangeShorterThanALine)
{
    lSize = 3;
    data = {'A', 0x00, 0x07};
    Dump(0, kWidth4, 2);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"00000000: 41 00 07     A \x07 ", std::string(kWidth4, ' ')}));
    EXPECT_EQ(requests, (std::vector<Request>{{0, 8}}));
    // The cursor and End stop at the last byte.
    Key(hwndHex, VK_END);
    EXPECT_EQ(Cursor(), 2);
    Key(hwndHex, VK_DOWN);
    EXPECT_EQ(Cursor(), 2);
}

TEST_F(HexDump, AnEmptyRangeShowsBlankRowsAndIgnoresKeys)
{
    lSize = 0;
    Dump(0, kWidth4, 2);
    EXPECT_EQ(Shown(), (std::vector<std::string>(2, std::string(kWidth4, ' '))));
    Key(hwndHex, VK_END);
    Key(hwndHex, VK_DOWN);
    EXPECT_EQ(Cursor(), 0);
    EXPECT_EQ(Sel(), std::make_pair(int64_t{-1}, int64_t{-1}));
}

TEST_F(HexDump, AskedBlocksFollowTheViewAtStartMiddleAndEnd)
{
    lSize = 1000;
    Dump(HDS_BROWSE, kWidth4, 4);
    Idle();
    // The first request starts afresh at 0 for one page; paging asks only for the page
    // shown, and the end's page is cut at the range's end.
    Key(hwndHex, VK_PAGEDOWN);
    Send(HDM_SETCURSOR, 500);
    Key(hwndHex, VK_END);
    EXPECT_EQ(requests, (std::vector<Request>{{0, 16}, {16, 16}, {488, 16}, {984, 16}}));
    // End at the end asks once more, in case the range grew.
    requests.clear();
    Key(hwndHex, VK_END);
    EXPECT_EQ(requests, (std::vector<Request>{{984, 16}}));
    EXPECT_EQ(cFreed, 4);
    EXPECT_EQ(Shown()[3], "000003E4: E4 E5 E6 E7  \xE4\xE5\xE6\xE7");
    // The block at the end holds the last page; only its first row moves into view again.
    EXPECT_EQ(held.size(), 1u);
}

TEST_F(HexDump, RefusedAndOverlongBlocksLeaveTheOldOne)
{
    lSize = 100;
    Dump(0, kWidth4, 2);
    Idle();
    fRefuse = true;
    Key(hwndHex, VK_END);
    EXPECT_EQ(State().lBlockOff, 0);
    EXPECT_EQ(Shown()[0], "00000000: 00 01 02 03   \x01\x02\x03");
    fRefuse = false;
    fOverlong = true;  // a block reaching past the range's end is given back untaken
    Key(hwndHex, VK_END);
    EXPECT_EQ(State().lBlockOff, 0);
    EXPECT_TRUE(held.size() == 1);
}

TEST_F(HexDump, CursorAndSelectionCrossBlockEdges)
{
    lSize = 64;
    Dump(HDS_ALWAYSSEL, kWidth4, 2);  // two rows: each block holds 8 bytes
    Idle();
    Key(hwndHex, VK_DOWN);
    Key(hwndHex, VK_DOWN, KC_SHIFT);  // selects 4..8, crossing into the next block
    Key(hwndHex, VK_RIGHT, KC_SHIFT);
    EXPECT_EQ(Cursor(), 9);
    EXPECT_EQ(Sel(), std::make_pair(int64_t{4}, int64_t{9}));
    EXPECT_EQ(State().lBlockOff, 4);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"00000004: 04 05 06 07  \x04\x05\x06\x07",
                                                 "00000008: 08 09 0A 0B  \x08\x09\x0A\x0B"}));
    // Selected bytes take the selection colour, the blank before the first one does not.
    const uint8_t attrSel = static_cast<uint8_t>(WinQuerySysColor(16) >> 8);
    const uint8_t attrNormal = static_cast<uint8_t>(WinQuerySysColor(14) >> 8);
    const std::vector<std::tuple<int, int, uint8_t>> cells = {
        {9, 0, attrNormal}, {10, 0, attrSel},    {12, 0, attrSel}, {12, 1, attrSel},
        {14, 1, attrSel},   {15, 1, attrNormal}, {24, 1, attrSel}, {25, 1, attrNormal}};
    for (auto [x, y, a] : cells)
        EXPECT_EQ(Attr(hwndHex, x, y), a) << "column " << x << " row " << y;
    // A key without Shift ends the selection's extension but keeps it.
    Key(hwndHex, VK_UP);
    Key(hwndHex, VK_UP);
    EXPECT_EQ(Cursor(), 1);
    EXPECT_EQ(State().lBlockOff, 0);
    EXPECT_EQ(Sel(), std::make_pair(int64_t{4}, int64_t{9}));
    // Start after end is stored the other way round; the cursor goes to the end given.
    Send(HDM_SETSEL, 30, 20);
    EXPECT_EQ(Sel(), std::make_pair(int64_t{20}, int64_t{30}));
    EXPECT_EQ(Cursor(), 20);
    Send(HDM_SETSEL, -1, -1);
    EXPECT_EQ(Sel(), std::make_pair(int64_t{-1}, int64_t{-1}));
}

TEST_F(HexDump, MarksJoinOnlyWhenTheyOverlap)
{
    Dump(0);
    auto marks = [&] {
        std::vector<std::pair<int64_t, int64_t>> v;
        HDMARK am[8];
        const auto c = Send(HDM_QUERYMARKS, reinterpret_cast<intptr_t>(am), 8);
        for (MRESULT i = 0; i < c; ++i)
            v.emplace_back(am[i].lStart, am[i].lEnd);
        return v;
    };
    using V = std::vector<std::pair<int64_t, int64_t>>;
    EXPECT_TRUE(Send(HDM_ADDMARK, 0, 9));
    EXPECT_TRUE(Send(HDM_ADDMARK, 5, 20));
    EXPECT_EQ(marks(), (V{{0, 20}}));
    EXPECT_TRUE(Send(HDM_ADDMARK, 21, 30));
    EXPECT_TRUE(Send(HDM_ADDMARK, 40, 50));
    EXPECT_EQ(marks(), (V{{0, 20}, {21, 30}, {40, 50}}));
    EXPECT_TRUE(Send(HDM_ADDMARK, 25, 45));  // joins the last two, not the adjacent first
    EXPECT_EQ(marks(), (V{{0, 20}, {21, 50}}));
    EXPECT_FALSE(Send(HDM_ADDMARK, 9, 8));
    // A list set whole is taken as it is, neither sorted nor joined.
    const HDMARK am[] = {{7, 9}, {1, 8}};
    const HDMARKS list{2, am};
    EXPECT_TRUE(Send(HDM_SETMARKS, reinterpret_cast<intptr_t>(&list)));
    EXPECT_EQ(marks(), (V{{7, 9}, {1, 8}}));
    EXPECT_TRUE(Send(HDM_SETMARKS, 0));
    EXPECT_EQ(marks(), V{});
}

TEST_F(HexDump, MarksAtBlockEdgesKeepTheirBlanksInside)
{
    lSize = 64;
    Dump(0, kWidth4, 2);
    Send(HDM_ADDMARK, 2, 5);    // begins before the block that will be held
    Send(HDM_ADDMARK, 11, 13);  // runs past its end
    Idle();
    Key(hwndHex, VK_DOWN);
    Key(hwndHex, VK_DOWN);
    ASSERT_EQ(State().lBlockOff, 4);
    Shown();
    const uint8_t attrMark = static_cast<uint8_t>(WinQuerySysColor(15) >> 8);
    const uint8_t attrNormal = static_cast<uint8_t>(WinQuerySysColor(14) >> 8);
    // Row 0 holds 4..7, row 1 8..11. A line's first blank and the blank before a mark's
    // start stay normal; the blanks between marked bytes are marked.
    const std::vector<std::tuple<int, int, uint8_t>> cells = {
        {9, 0, attrNormal},  {10, 0, attrMark}, {12, 0, attrMark},   {14, 0, attrMark},
        {15, 0, attrNormal}, {24, 0, attrMark}, {25, 0, attrNormal}, {17, 1, attrNormal},
        {18, 1, attrNormal}, {19, 1, attrMark}, {26, 1, attrMark},   {25, 1, attrNormal}};
    for (auto [x, y, a] : cells)
        EXPECT_EQ(Attr(hwndHex, x, y), a) << "column " << x << " row " << y;
}

TEST_F(HexDump, BrowseKeysScrollAndShiftKeysSelect)
{
    lSize = 100;
    Dump(HDS_BROWSE, kWidth4, 4);
    Idle();
    Key(hwndHex, VK_RIGHT, KC_SHIFT);
    Key(hwndHex, VK_DOWN);
    EXPECT_EQ(State().lTop, 4);
    EXPECT_EQ(Cursor(), 5);  // taken along to the top row, in its column
    Key(hwndHex, VK_END);
    EXPECT_EQ(State().lTop, 84);  // 25 lines, 4 shown
    EXPECT_EQ(Cursor(), 85);
    // A Shift+key after browsing selects from where the user looks.
    Key(hwndHex, VK_DOWN, KC_SHIFT);
    EXPECT_EQ(Sel(), std::make_pair(int64_t{85}, int64_t{89}));
    Key(hwndHex, VK_HOME);
    EXPECT_EQ(State().lTop, 0);
    EXPECT_EQ(Cursor(), 13);  // the bottom row
    Send(HDM_SETSEL, -1, -1);
    Send(HDM_SETCURSOR, 0);
    Key(hwndHex, VK_RIGHT, KC_SHIFT);
    Key(hwndHex, VK_RIGHT, KC_SHIFT);
    EXPECT_EQ(Sel(), std::make_pair(int64_t{0}, int64_t{2}));
    EXPECT_EQ(Codes().back(), HDN_SELCHANGE);
    // Tab goes to the character column, where Ctrl+Right goes nowhere.
    Key(hwndHex, VK_TAB);
    EXPECT_TRUE(State().fs & HF_CHARCOL);
    Key(hwndHex, VK_LEFT, KC_CTRL);
    EXPECT_FALSE(State().fs & HF_CHARCOL);
}

TEST_F(HexDump, TabRefusesAHiddenColumn)
{
    lSize = 10;
    Dump(HDS_NOCHAR);
    Idle();
    Key(hwndHex, VK_TAB);
    EXPECT_FALSE(State().fs & HF_CHARCOL);
}

TEST_F(HexDump, DragSelectsAndScrollsBelowTheArea)
{
    lSize = 64;
    Dump(0, kWidth4, 2);
    Idle();
    // Press on byte 1 in the hex column, then drag below the area.
    Play({MoveTo(13, 0), Button(WM_BUTTON1DOWN, 13, 0)});
    EXPECT_EQ(WinQueryCapture(), hwndHex);
    EXPECT_EQ(Cursor(), 1);
    Play({MoveTo(13, 5), Wait(600), Wait(60), Wait(60)});
    EXPECT_GT(State().lTop, 0);
    const auto [lStart, lEnd] = Sel();
    EXPECT_EQ(lStart, 1);
    EXPECT_EQ(lEnd, State().lTop + 4 + 1);  // the last row's byte under the pointer
    Play({Button(WM_BUTTON1UP, 13, 5)});
    EXPECT_EQ(WinQueryCapture(), nullptr);
    // A press on the gap still captures but selects nothing.
    Play({MoveTo(22, 0), Button(WM_BUTTON1DOWN, 22, 0)});
    EXPECT_EQ(WinQueryCapture(), hwndHex);
    Play({Button(WM_BUTTON1UP, 22, 0)});
    POINTL ptl{22, 0};
    EXPECT_EQ(Send(HDM_QUERYCOLUMN, reinterpret_cast<intptr_t>(&ptl)), HDC_NONE);
    ptl.x = 24;
    EXPECT_EQ(Send(HDM_QUERYCOLUMN, reinterpret_cast<intptr_t>(&ptl)), HDC_CHAR);
}

TEST_F(HexDump, ARangePastFourGigabytesScalesItsBar)
{
    lSize = int64_t{1} << 40;
    Dump(HDS_VSCROLL | HDS_VTRACK, 32, 4);  // a 10-digit address leaves four bytes a line
    Idle();
    HWND hwndBar = WinWindowFromID(hwndHex, kHexDumpVertId);
    ASSERT_TRUE(hwndBar);
    EXPECT_EQ(WinSendMsg(hwndBar, SBM_QUERYRANGE32, FALSE, 0), 0x7FFF);
    // The thumb dragged to the bottom shows the last page, whose address has 10 digits.
    WinSendMsg(hwndHex, WM_VSCROLL, MPFROM2SHORT(kHexDumpVertId, 0), MPFROM2SHORT(0x7FFF, SB_SLIDERTRACK));
    EXPECT_EQ(State().lTop, lSize - 4 * State().cbLine);
    EXPECT_EQ(Shown()[3].substr(0, 11), "FFFFFFFFFC:");
    EXPECT_EQ(WinSendMsg(hwndBar, SBM_QUERYPOS32, 0, 0), 0x7FFF);
    // Half way down the bar is half way through the range, to a line.
    WinSendMsg(hwndHex, WM_VSCROLL, MPFROM2SHORT(kHexDumpVertId, 0), MPFROM2SHORT(0x4000, SB_SLIDERTRACK));
    EXPECT_NEAR(static_cast<double>(State().lTop) / static_cast<double>(lSize), 0.5, 0.001);
    // A line down from the bar (as the wheel sends) moves one line, not one bar step.
    const int64_t lTop = State().lTop;
    WinSendMsg(hwndHex, WM_VSCROLL, MPFROM2SHORT(kHexDumpVertId, 0), MPFROM2SHORT(0, SB_LINEDOWN));
    EXPECT_EQ(State().lTop, lTop + State().cbLine);
}

TEST_F(HexDump, GivesEveryBlockBackAndEndsWithNull)
{
    lSize = 100;
    Dump(0);
    Idle();
    Key(hwndHex, VK_END);
    Send(HDM_REFRESH);
    WinDestroyWindow(hwndHex);
    EXPECT_TRUE(held.empty());
    EXPECT_EQ(cFinalFree, 1);
}

TEST_F(HexDump, ARangeCutShortPullsTheViewTheSelectionAndTheCursorIn)
{
    lSize = 1000;
    Dump(HDS_BROWSE | HDS_ALWAYSSEL, kWidth4, 4);
    Idle();
    Key(hwndHex, VK_END);
    Send(HDM_SETSEL, 990, 999);
    ASSERT_EQ(State().lTop, 984);
    // The owner's range shrinks under the control: the next block it asks for lies
    // past the new end, and the refusal tells it so.
    lSize = 500;
    notices.clear();
    Key(hwndHex, VK_UP);
    EXPECT_EQ(State().lMax, 500);
    EXPECT_EQ(State().lTop, 484);  // the last page of what is left
    EXPECT_EQ(Sel(), std::make_pair(int64_t{499}, int64_t{499}));
    EXPECT_EQ(Cursor(), 499);
    EXPECT_NE(std::find(Codes().begin(), Codes().end(), HDN_SELCHANGE), Codes().end());
    EXPECT_EQ(Shown()[3], "000001F0: F0 F1 F2 F3  \xF0\xF1\xF2\xF3");
    // The keys go on working from there.
    Key(hwndHex, VK_UP);
    EXPECT_EQ(State().lTop, 480);
    Key(hwndHex, VK_PAGEUP);
    EXPECT_EQ(State().lTop, 464);
    Key(hwndHex, VK_END);
    EXPECT_EQ(State().lTop, 484);
    // Cut to nothing: blank rows, and the cursor at 0.
    lSize = 0;
    Key(hwndHex, VK_UP);
    EXPECT_EQ(State().lMax, 0);
    EXPECT_EQ(Cursor(), 0);
    EXPECT_EQ(Shown(), (std::vector<std::string>(4, std::string(kWidth4, ' '))));
}

TEST_F(HexDump, APageTallerThanABlockIsAskedForInBlocks)
{
    // 256 characters a line and 80 rows: a page of 20480 bytes, more than one block.
    lSize = 100000;
    Dump(HDS_NOADDR | HDS_NOHEX, 256, 80);
    const std::vector<std::string> rows = Shown();
    EXPECT_EQ(requests, (std::vector<Request>{{0, 16384}, {16384, 4096}}));
    ASSERT_EQ(rows.size(), 80u);
    EXPECT_EQ(static_cast<uint8_t>(rows[79][5]), (79 * 256 + 5) & 0xFF);
    EXPECT_EQ(State().cbPainted, 20480u);
    // Paging down asks for the next page in two blocks again, and End reaches the end.
    requests.clear();
    Key(hwndHex, VK_PAGEDOWN);
    EXPECT_EQ(requests, (std::vector<Request>{{20480, 16384}, {36864, 4096}}));
    Key(hwndHex, VK_END);
    EXPECT_EQ(State().lTop, (100000 / 256 + 1 - 80) * 256);
    EXPECT_EQ(State().BlockEnd(), 100000);
    EXPECT_NE(Shown()[79].find_first_not_of(' '), std::string::npos);
    WinDestroyWindow(hwndHex);
    EXPECT_TRUE(held.empty());
}

TEST_F(HexDump, ASizeChangeKeepsThePlace)
{
    // The owner hands over the whole of a small range at once: the block starts at 0
    // whatever is shown.
    lSize = 1000;
    fWhole = true;
    Dump(HDS_BROWSE, kWidth4, 4);
    Idle();
    for (int i = 0; i < 10; ++i)
        Key(hwndHex, VK_DOWN);
    ASSERT_EQ(State().lTop, 40);
    ASSERT_EQ(State().lBlockOff, 0);
    WinSetWindowPos(hwndHex, nullptr, 0, 0, 39, 6, SWP_SIZE);  // seven bytes a line
    EXPECT_EQ(State().cbLine, 7);
    EXPECT_EQ(State().lTop, 35);
    WinSetWindowPos(hwndHex, nullptr, 0, 0, kWidth4, 4, SWP_SIZE);
    EXPECT_EQ(State().lTop, 32);
    EXPECT_EQ(Shown()[0].substr(0, 10), "00000020: ");
}

TEST_F(HexDump, ADoubleClickSelectsAByteOrAWordAndGoesNoFurther)
{
    lSize = 16;
    const std::string sText = "ab  hello, world";
    data.assign(sText.begin(), sText.end());
    Dump(HDS_ALWAYSSEL | HDS_NOADDR, 34, 4);  // eight bytes a line: " 61 62 20 ..  ab  hell"
    Idle();
    // Hex column, row 1 (bytes 8..15), on the byte ','.
    const int16_t xHex = 3 * 1 + 1;
    DoubleClick(xHex, 1);
    EXPECT_EQ(Sel(), std::make_pair(int64_t{9}, int64_t{9}));
    // Character column, on the 'l' of "hello": the word, the cursor on its start.
    const int16_t xChar = 3 * 8 + 2 + 6;
    DoubleClick(xChar, 0);
    EXPECT_EQ(Sel(), std::make_pair(int64_t{4}, int64_t{8}));
    EXPECT_EQ(Cursor(), 4);
    // On a blank: the run of blanks.
    DoubleClick(xChar - 3, 0);
    EXPECT_EQ(Sel(), std::make_pair(int64_t{2}, int64_t{3}));
    EXPECT_EQ(cOwnerDoubleClicks, 0);
}

TEST_F(HexDump, ARangeThatGrowsIsFollowedByEndAndByAReload)
{
    lSize = 100;
    Dump(HDS_BROWSE, kWidth4, 4);
    Idle();
    Key(hwndHex, VK_END);
    ASSERT_EQ(State().lTop, 84);
    // One End reaches the new end of a range that grew.
    lSize = 200;
    Key(hwndHex, VK_END);
    EXPECT_EQ(State().lTop, 184);
    // A range held whole asks for nothing more; a reload takes its new length and keeps
    // the place.
    WinDestroyWindow(hwndHex);
    lSize = 20;
    fWhole = true;
    Dump(HDS_BROWSE, kWidth4, 4);
    Idle();
    lSize = 40;
    Key(hwndHex, VK_DOWN);
    Key(hwndHex, VK_DOWN);
    Key(hwndHex, VK_UP);
    EXPECT_EQ(State().lMax, 20);
    Send(HDM_SETCURSOR, 6);
    EXPECT_TRUE(Send(HDM_RELOAD));
    EXPECT_EQ(State().lMax, 40);
    EXPECT_EQ(State().lTop, 4);
    EXPECT_EQ(Cursor(), 6);
    Key(hwndHex, VK_END);
    EXPECT_EQ(State().lTop, 24);
    // End itself asks again at the end, so a range held whole that grew shows it.
    lSize = 60;
    Key(hwndHex, VK_END);
    EXPECT_EQ(State().lTop, 44);
    // Reloaded after a cut below the top: the last page of what is left.
    lSize = 10;
    Send(HDM_RELOAD);
    EXPECT_EQ(State().lMax, 10);
    EXPECT_EQ(State().lTop, 0);
    EXPECT_EQ(Cursor(), 9);
}

}  // namespace
