// The DOS screen window on an in-memory screen: the image with its colours and the
// cursor cell marked, no image, keyboard and mouse selections (cells, whole rows,
// auto-scroll above the window), Copy, the keys that scroll, Space handing the shell to
// the desktop, a second open raising the first, and a new capture starting over.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "desk/desk.h"
#include "kw-text/core/painting/ps.h"
#include "kw-text/device/input/keys.h"
#include "kw-text/kw-text.h"
#include "tests/core/ps-rows.h"
#include "tests/tools/document-fixture.h"
#include "tools/screen-image.h"
#include "tools/screen-window.h"

namespace {

// An image of cx x cy cells: row y reads "row y" followed by blanks, grey on black; the
// first cell of row 1 is yellow on blue.
CellImage NumberedImage(uint16_t cx, uint16_t cy)
{
    CellImage img;
    img.cx = cx;
    img.cy = cy;
    img.cells.assign(size_t(cx) * cy, MakeCell(' ', 0x07));
    for (int y = 0; y < cy; ++y) {
        const std::string sz = "row " + std::to_string(y);
        for (size_t x = 0; x < sz.size() && x < cx; ++x)
            img.cells[size_t(y) * cx + x] = MakeCell(static_cast<uint8_t>(sz[x]), 0x07);
    }
    img.cells[cx] = MakeCell('r', 0x1E);
    return img;
}

class ScreenWindowTest : public DocumentWindowTest {
protected:
    void SetUp() override
    {
        DocumentWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(RegisterScreenWindow());
        DeskSetAppOptions(DeskAppOptions() | kAppOptionOpenMaximized);
        DeskSetStatusLine(
            WinCreateWindow(WinQueryDesktopWindow(), "#STAT", nullptr, 0, 0, 0, 0, 0, nullptr, HWND_TOP, 0, nullptr));
        ASSERT_TRUE(DeskStatusLine());
    }
    void TearDown() override
    {
        WinDestroyWindow(DeskStatusLine());
        DeskSetStatusLine(nullptr);
        DocumentWindowTest::TearDown();
        DeskSetAppOptions(DeskAppOptions() & static_cast<uint16_t>(~kAppOptionOpenMaximized));
        ScreenKeepImage(std::nullopt);
    }

    static HWND Open()
    {
        if (!OpenDocument(DocOpener::DosScreen, nullptr)) {
            ADD_FAILURE() << "the DOS screen window did not open";
            return nullptr;
        }
        return ScreenWindow();
    }
    static void Idle()
    {
        QMSG qmsg;
        while (WinPeekMsg(&qmsg, nullptr, 0, 0, PM_REMOVE))
            WinDispatchMsg(&qmsg);
    }
    static std::vector<std::string> Rows(HWND hwnd)
    {
        std::vector<std::string> rows = PsRows(hwnd);
        for (std::string &row : rows)
            row.erase(row.find_last_not_of(' ') + 1);
        return rows;
    }
    static uint8_t AttrAt(HWND hwnd, int x, int y) { return CellAttr(WinQueryWindowPS(hwnd)->At(x, y)); }
    static SIZEL View(HWND hwnd)
    {
        RECTL rcl;
        WinQueryWindowRect(hwnd, &rcl);
        return SIZEL{static_cast<int16_t>(rcl.xRight + 1), static_cast<int16_t>(rcl.yBottom + 1)};
    }
    static SCREENSTATE State(HWND hwnd)
    {
        SCREENSTATE st;
        EXPECT_TRUE(ScreenQueryState(hwnd, &st));
        return st;
    }
    static void Key(HWND hwnd, uint16_t vk, uint16_t fs = 0)
    {
        WinSendMsg(hwnd, WM_CHAR, MPFROMSHORT(static_cast<uint16_t>(KC_VIRTUALKEY | fs)), MPFROM2SHORT(0, vk));
    }
    static void Mouse(HWND hwnd, uint16_t msg, int x, int y)
    {
        WinSendMsg(hwnd, msg, MPFROM2SHORT(static_cast<uint16_t>(x), static_cast<uint16_t>(y)), 0);
    }
    static std::string Clipboard()
    {
        if (!WinOpenClipbrd())
            return "(the clipboard does not open)";
        const char *psz = static_cast<const char *>(WinQueryClipbrdData(CF_TEXT));
        std::string sz = psz ? psz : "";
        WinCloseClipbrd();
        return sz;
    }
    static void SetClipboard(const char *psz)
    {
        ASSERT_TRUE(WinOpenClipbrd());
        WinEmptyClipbrd();
        WinSetClipbrdData(WinAllocClipbrdText(psz, std::char_traits<char>::length(psz)), CF_TEXT, CFI_CLIPBRDFREE);
        WinCloseClipbrd();
    }
    static std::string StatusText()
    {
        const char *psz = WinQueryWindowTextPtr(DeskStatusLine());
        return psz ? psz : "";
    }
};

TEST_F(ScreenWindowTest, WithoutAnImageSaysSoAndASecondOpenRaisesTheFirst)
{
    const HWND hwnd = Open();
    ASSERT_TRUE(hwnd);
    Idle();
    EXPECT_STREQ(WinQueryWindowTextPtr(WinQueryWindow(hwnd, QW_PARENT)), " DOS Screen ");
    EXPECT_EQ(DeskActiveDoc(), hwnd);
    EXPECT_EQ(DeskActiveKind(), kKindDosScreen);
    EXPECT_EQ(StatusText(), "Viewing DOS Screen 0x0 -- press Space for shell");
    const std::vector<std::string> rows = Rows(hwnd);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0], "Screen image is not available");
    // Nothing is marked where there is no image, and Copy has nothing to take.
    EXPECT_EQ(AttrAt(hwnd, 0, 0), CellAttr(WinQuerySysColor(4)));
    SetClipboard("kept");
    WinSendMsg(hwnd, WM_COMMAND, MPFROMSHORT(IDM_COPY), 0);
    EXPECT_EQ(Clipboard(), "kept");

    EXPECT_TRUE(OpenDocument(DocOpener::DosScreen, nullptr));
    EXPECT_EQ(ScreenWindow(), hwnd);
    int cFrames = 0;
    for (HWND hwndChild = WinQueryWindow(DeskWorkArea(), QW_TOP); hwndChild;
         hwndChild = WinQueryWindow(hwndChild, QW_NEXT))
        cFrames += WinWindowFromID(hwndChild, FID_CLIENT) ? 1 : 0;
    EXPECT_EQ(cFrames, 1);
    WinDestroyWindow(WinQueryWindow(hwnd, QW_PARENT));
    EXPECT_EQ(ScreenWindow(), nullptr);
}

TEST_F(ScreenWindowTest, ShowsTheImageWithItsColoursAndSelectsAndCopiesWithKeys)
{
    ScreenKeepImage(NumberedImage(120, 40));
    const HWND hwnd = Open();
    ASSERT_TRUE(hwnd);
    Idle();
    EXPECT_EQ(StatusText(), "Viewing DOS Screen 120x40 -- press Space for shell");
    std::vector<std::string> rows = Rows(hwnd);
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(rows[0], "row 0");
    EXPECT_EQ(rows[2], "row 2");
    // The cursor cell is marked; the others keep the image's colours.
    EXPECT_EQ(AttrAt(hwnd, 0, 0), CellAttr(WinQuerySysColor(6)));
    EXPECT_EQ(AttrAt(hwnd, 0, 1), 0x1E);
    EXPECT_EQ(AttrAt(hwnd, 1, 1), 0x07);

    // Shift+Right twice and Shift+Down once: columns 0-2 of rows 0 and 1.
    Key(hwnd, VK_RIGHT, KC_SHIFT);
    Key(hwnd, VK_RIGHT, KC_SHIFT);
    Key(hwnd, VK_DOWN, KC_SHIFT);
    EXPECT_EQ(State(hwnd).rclSel, (RECTL{0, 0, 2, 1}));
    EXPECT_EQ(AttrAt(hwnd, 2, 1), CellAttr(WinQuerySysColor(6)));
    EXPECT_EQ(AttrAt(hwnd, 3, 1), 0x07);
    EXPECT_EQ(WinSendMsg(hwnd, WM_QUERYDOCCOMMANDS, 0, 0), MRESULT(kDocCanCopy | kDocHasSelection));
    Key(hwnd, VK_INSERT, KC_CTRL);
    EXPECT_EQ(Clipboard(), "row\nrow\n");

    // A key that came three times at once counts three times.
    WinSendMsg(hwnd, WM_CHAR, CharMsgMp1(KC_VIRTUALKEY | KC_SHIFT, 3, 0), MPFROM2SHORT(0, VK_RIGHT));
    EXPECT_EQ(State(hwnd).rclSel, (RECTL{0, 0, 5, 1}));

    // A key without Shift leaves a single cell, which copies nothing.
    Key(hwnd, VK_RIGHT);
    EXPECT_EQ(State(hwnd).rclSel, (RECTL{6, 1, 6, 1}));
    SetClipboard("kept");
    WinSendMsg(hwnd, WM_COMMAND, MPFROMSHORT(IDM_COPY), 0);
    EXPECT_EQ(Clipboard(), "kept");

    // Select all takes the whole image; every row loses its trailing blanks.
    WinSendMsg(hwnd, WM_COMMAND, MPFROMSHORT(IDM_SELECT_ALL), 0);
    WinSendMsg(hwnd, WM_COMMAND, MPFROMSHORT(IDM_COPY), 0);
    std::string szAll;
    for (int y = 0; y < 40; ++y)
        szAll += "row " + std::to_string(y) + "\n";
    EXPECT_EQ(Clipboard(), szAll);
}

TEST_F(ScreenWindowTest, MovementKeysScrollTheViewWithinTheImage)
{
    ScreenKeepImage(NumberedImage(300, 100));
    const HWND hwnd = Open();
    ASSERT_TRUE(hwnd);
    const SIZEL sizl = View(hwnd);
    ASSERT_LT(sizl.cy, 50);
    ASSERT_LT(sizl.cx, 150);

    // PgDn: the view and the cursor move one window height.
    Key(hwnd, VK_PAGEDOWN);
    EXPECT_EQ(State(hwnd).ptlScroll, (POINTL{0, sizl.cy}));
    EXPECT_EQ(State(hwnd).ptlCursor, (POINTL{0, sizl.cy}));
    EXPECT_EQ(Rows(hwnd)[0], "row " + std::to_string(sizl.cy));
    // Ctrl+PgDn: the last row and the last position.
    Key(hwnd, VK_PAGEDOWN, KC_CTRL);
    EXPECT_EQ(State(hwnd).ptlScroll, (POINTL{0, static_cast<int16_t>(100 - sizl.cy)}));
    EXPECT_EQ(State(hwnd).ptlCursor, (POINTL{0, 99}));
    // PgDn at the end: the view stays, the cursor goes to the bottom visible row.
    Key(hwnd, VK_UP);
    Key(hwnd, VK_PAGEDOWN);
    EXPECT_EQ(State(hwnd).ptlCursor, (POINTL{0, 99}));
    // End: the last column, scrolled to the last position; Home back.
    Key(hwnd, VK_END);
    EXPECT_EQ(State(hwnd).ptlCursor.x, 299);
    EXPECT_EQ(State(hwnd).ptlScroll.x, 300 - sizl.cx);
    Key(hwnd, VK_HOME);
    EXPECT_EQ(State(hwnd).ptlCursor.x, 0);
    EXPECT_EQ(State(hwnd).ptlScroll.x, 0);
    // Ctrl+Up scrolls the image up a row without moving the cursor; Ctrl+PgUp goes home.
    Key(hwnd, VK_PAGEUP, KC_CTRL);
    EXPECT_EQ(State(hwnd).ptlScroll, (POINTL{0, 0}));
    EXPECT_EQ(State(hwnd).ptlCursor, (POINTL{0, 0}));
    Key(hwnd, VK_UP, KC_CTRL);
    EXPECT_EQ(State(hwnd).ptlScroll, (POINTL{0, 1}));
    // Up from the top row of the view (the cursor is out of sight above it) scrolls back.
    Key(hwnd, VK_DOWN);
    Key(hwnd, VK_DOWN);
    Key(hwnd, VK_UP);
    Key(hwnd, VK_UP);
    EXPECT_EQ(State(hwnd).ptlCursor, (POINTL{0, 0}));
    EXPECT_EQ(State(hwnd).ptlScroll, (POINTL{0, 0}));

    // The scroll bar's commands move the view too.
    WinSendMsg(hwnd, WM_VSCROLL, 0, MPFROM2SHORT(5, SB_SLIDERPOSITION));
    EXPECT_EQ(State(hwnd).ptlScroll.y, 5);
    WinSendMsg(hwnd, WM_VSCROLL, 0, MPFROM2SHORT(0, SB_LINEUP));
    EXPECT_EQ(State(hwnd).ptlScroll.y, 4);
    WinSendMsg(hwnd, WM_HSCROLL, 0, MPFROM2SHORT(0, SB_PAGEDOWN));
    EXPECT_EQ(State(hwnd).ptlScroll.x, sizl.cx);
}

TEST_F(ScreenWindowTest, MouseSelectsCellsOrWholeRowsAndScrollsAboveTheWindow)
{
    ScreenKeepImage(NumberedImage(120, 40));
    const HWND hwnd = Open();
    ASSERT_TRUE(hwnd);

    // A drag from (2, 1) to (5, 3) selects that rectangle.
    Mouse(hwnd, WM_BUTTON1DOWN, 2, 1);
    EXPECT_EQ(WinQueryCapture(), hwnd);
    EXPECT_TRUE(State(hwnd).fs & SCRF_MOUSESEL);
    Mouse(hwnd, WM_MOUSEMOVE, 5, 3);
    Mouse(hwnd, WM_BUTTON1UP, 5, 3);
    EXPECT_EQ(WinQueryCapture(), nullptr);
    EXPECT_EQ(State(hwnd).rclSel, (RECTL{2, 1, 5, 3}));
    EXPECT_EQ(State(hwnd).fs & (SCRF_MOUSESEL | SCRF_DIRECTIONS), 0);
    WinSendMsg(hwnd, WM_COMMAND, MPFROMSHORT(IDM_COPY), 0);
    EXPECT_EQ(Clipboard(), "w 1\nw 2\nw 3\n");

    // A double click selects whole rows, and dragging extends them by rows.
    Mouse(hwnd, WM_BUTTON1DOWN, 4, 2);
    Mouse(hwnd, WM_BUTTON1UP, 4, 2);
    Mouse(hwnd, WM_BUTTON1DBLCLK, 4, 2);
    EXPECT_EQ(State(hwnd).rclSel, (RECTL{0, 2, 119, 2}));
    Mouse(hwnd, WM_MOUSEMOVE, 1, 4);
    EXPECT_EQ(State(hwnd).rclSel, (RECTL{0, 2, 119, 4}));
    Mouse(hwnd, WM_BUTTON1UP, 1, 4);
    EXPECT_EQ(State(hwnd).fs & SCRF_ROWS, 0);

    // Held above the window, each auto-repeat step scrolls one row back and the
    // selection follows to the new top row.
    Key(hwnd, VK_PAGEDOWN);
    const int16_t yScroll = State(hwnd).ptlScroll.y;
    ASSERT_GT(yScroll, 2);
    Mouse(hwnd, WM_BUTTON1DOWN, 3, 2);
    Mouse(hwnd, WM_MOUSEMOVE, 3, -1);
    EXPECT_TRUE(State(hwnd).fs & SCRF_ABOVE);
    POINTL ptlAbove{3, -1};
    WinMapWindowPoints(hwnd, nullptr, &ptlAbove, 1);
    WinSetPointerPos(nullptr, &ptlAbove);
    WinSendMsg(hwnd, WM_TIMER, MPFROMSHORT(TID_AUTOREPEAT), 0);
    WinSendMsg(hwnd, WM_TIMER, MPFROMSHORT(TID_AUTOREPEAT), 0);
    EXPECT_EQ(State(hwnd).ptlScroll.y, yScroll - 2);
    EXPECT_EQ(State(hwnd).rclSel, (RECTL{3, static_cast<int16_t>(yScroll - 3), 3, static_cast<int16_t>(yScroll + 2)}));
    EXPECT_EQ(Rows(hwnd)[0], "row " + std::to_string(yScroll - 2));
    // Losing the focus ends the drag.
    WinSetFocus(nullptr);
    EXPECT_EQ(WinQueryCapture(), nullptr);
    EXPECT_EQ(State(hwnd).fs & (SCRF_MOUSESEL | SCRF_DIRECTIONS), 0);
}

TEST_F(ScreenWindowTest, SpaceAsksTheDesktopForTheShellAndANewCaptureStartsOver)
{
    ScreenKeepImage(NumberedImage(120, 40));
    const HWND hwnd = Open();
    ASSERT_TRUE(hwnd);
    Key(hwnd, VK_PAGEDOWN);
    Key(hwnd, VK_RIGHT, KC_SHIFT);
    Idle();

    Key(hwnd, VK_SPACE);
    QMSG qmsg;
    ASSERT_TRUE(WinPeekMsg(&qmsg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(qmsg.hwnd, WinQueryDesktopWindow());
    EXPECT_EQ(qmsg.msg, WM_COMMAND);
    EXPECT_EQ(SHORT1FROMMP(qmsg.mp1), IDM_DOSSHELL);

    // What a shell left is the next capture: the window shows it from its top-left cell.
    CellImage imgShell = NumberedImage(50, 10);
    imgShell.cells[0] = MakeCell('$', 0x07);
    VioKeepShellScreen(imgShell);
    EXPECT_TRUE(ScreenCapture());
    const SCREENSTATE st = State(hwnd);
    EXPECT_EQ(st.ptlCursor, (POINTL{0, 0}));
    EXPECT_EQ(st.ptlScroll, (POINTL{0, 0}));
    EXPECT_EQ(st.rclSel, (RECTL{0, 0, 0, 0}));
    EXPECT_EQ(Rows(hwnd)[0], "$ow 0");
    EXPECT_EQ(StatusText(), "Viewing DOS Screen 50x10 -- press Space for shell");

    // Released (memory short), the window says there is no image until the next one.
    EXPECT_TRUE(ScreenRelease());
    EXPECT_EQ(Rows(hwnd)[0], "Screen image is not available");
}

// The copied text of a selection: each row without its trailing blanks, character 0 as
// a blank, a line feed after every row; one cell or none copies nothing.
TEST(ScreenCopyText, RowsLoseTheirTrailingBlanksAndEndInALineFeed)
{
    CellImage img;
    img.cx = 4;
    img.cy = 3;
    const char *const apszRows[] = {"ab  ", "\0c d", "    "};
    for (const char *psz : apszRows)
        for (int x = 0; x < 4; ++x)
            img.cells.push_back(MakeCell(static_cast<uint8_t>(psz[x]), 0x07));
    struct Case {
        RECTL rcl;
        const char *pszText;
    };
    const Case aCases[] = {
        {{0, 0, 3, 2}, "ab\n c d\n\n"}, {{1, 0, 2, 1}, "b\nc\n"}, {{1, 1, 1, 1}, ""},
        {{0, 0, -1, -1}, ""},           {{2, 2, 9, 9}, "\n"},  // cut to the image: two blank cells
    };
    for (const Case &c : aCases)
        EXPECT_EQ(ScreenCopyText(img, c.rcl), c.pszText)
            << c.rcl.xLeft << "," << c.rcl.yTop << " " << c.rcl.xRight << "," << c.rcl.yBottom;
}

}  // namespace
