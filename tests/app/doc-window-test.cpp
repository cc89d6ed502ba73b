// The shared document handlers on real frames in the work area: the maximised state
// that passes to the newly active document, minimising that hands the activation on,
// scroll bars that follow activation, the movement limits and icon dragging, and the
// close box.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "desk/desk.h"
#include "res/orx-ids.h"
#include "tests/app/desktop-fixture.h"
#include "tests/app/test-document.h"

namespace {

class DocWindow : public DesktopTest {
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        ASSERT_TRUE(TestDocumentRegisterClass());
        ASSERT_TRUE(CreateOrxDesktop());
        ASSERT_TRUE(DeskWorkArea());
    }
    static HWND ClientOf(HWND hwndFrame) { return WinWindowFromID(hwndFrame, FID_CLIENT); }
    static bool HasStyle(HWND hwnd, uint32_t fl) { return (WinQueryWindowULong(hwnd, QWL_STYLE) & fl) != 0; }
    static bool Shown(HWND hwndFrame, uint16_t id) { return HasStyle(WinWindowFromID(hwndFrame, id), WS_VISIBLE); }
    static void Command(HWND hwndFrame, uint16_t usCommand)
    {
        WinSendMsg(hwndFrame, WM_SYSCOMMAND, MPFROMSHORT(usCommand), 0);
    }
};

TEST_F(DocWindow, TheMaximisedStatePassesToTheNewlyActiveDocument)
{
    HWND hwndA = OpenTestDocument("A", 2, 2, 30, 10);
    HWND hwndB = OpenTestDocument("B", 40, 2, 30, 10);
    ASSERT_TRUE(hwndA && hwndB);
    EXPECT_EQ(DeskActiveDoc(), ClientOf(hwndB));
    Command(hwndB, SC_MAXIMIZE);
    ASSERT_TRUE(HasStyle(hwndB, WS_MAXIMIZED));
    // A maximised document hides its horizontal scroll bar (the options at start).
    EXPECT_TRUE(Shown(hwndB, FID_VERTSCROLL));
    EXPECT_FALSE(Shown(hwndB, FID_HORZSCROLL));
    EXPECT_FALSE(HasStyle(hwndB, FS_SIZEBORDER));

    WinSetFocus(ClientOf(hwndA));
    EXPECT_EQ(DeskActiveDoc(), ClientOf(hwndA));
    EXPECT_FALSE(HasStyle(hwndB, WS_MAXIMIZED));
    EXPECT_TRUE(HasStyle(hwndA, WS_MAXIMIZED));
    // The border marks the active document.
    EXPECT_TRUE(HasStyle(hwndA, FS_BORDER));
    EXPECT_TRUE(HasStyle(hwndB, FS_DLGBORDER));

    // Without the option the state stays where it is.
    DeskSetAppOptions(DeskAppOptions() & static_cast<uint16_t>(~kAppOptionMaxFollows));
    WinSetFocus(ClientOf(hwndB));
    EXPECT_TRUE(HasStyle(hwndA, WS_MAXIMIZED));
    EXPECT_FALSE(HasStyle(hwndB, WS_MAXIMIZED));
}

TEST_F(DocWindow, OnlyTheActiveDocumentShowsItsScrollBars)
{
    HWND hwndA = OpenTestDocument("A", 2, 2, 30, 10);
    HWND hwndB = OpenTestDocument("B", 40, 2, 30, 10);
    EXPECT_TRUE(Shown(hwndB, FID_VERTSCROLL) && Shown(hwndB, FID_HORZSCROLL));
    EXPECT_FALSE(Shown(hwndA, FID_VERTSCROLL) || Shown(hwndA, FID_HORZSCROLL));

    // Minimised and restored while inactive: shown again without scroll bars.
    Command(hwndA, SC_MINIMIZE);
    ASSERT_TRUE(HasStyle(hwndA, WS_MINIMIZED));
    EXPECT_FALSE(Shown(hwndA, FID_TITLEBAR));
    EXPECT_FALSE(HasStyle(ClientOf(hwndA), WS_VISIBLE));
    EXPECT_FALSE(WinIsWindowEnabled(ClientOf(hwndA)));
    WinSetFocus(ClientOf(hwndB));
    Command(hwndA, SC_RESTORE);
    EXPECT_EQ(DeskActiveDoc(), ClientOf(hwndB));
    EXPECT_TRUE(Shown(hwndA, FID_TITLEBAR));
    EXPECT_TRUE(HasStyle(ClientOf(hwndA), WS_VISIBLE));
    EXPECT_FALSE(Shown(hwndA, FID_VERTSCROLL) || Shown(hwndA, FID_HORZSCROLL));
    WinSetFocus(ClientOf(hwndA));
    EXPECT_TRUE(Shown(hwndA, FID_VERTSCROLL) && Shown(hwndA, FID_HORZSCROLL));
}

TEST_F(DocWindow, MinimisingTheActiveDocumentActivatesTheNextOne)
{
    HWND hwndA = OpenTestDocument("A", 2, 2, 30, 10);
    HWND hwndB = OpenTestDocument("B", 40, 2, 30, 10);
    Command(hwndB, SC_MINIMIZE);
    EXPECT_EQ(WinQueryActiveWindow(), hwndA);
    EXPECT_EQ(DeskActiveDoc(), ClientOf(hwndA));
    EXPECT_EQ(WinQueryFocus(), ClientOf(hwndA));

    // The last one left as a document keeps the focus on its icon.
    Command(hwndA, SC_MINIMIZE);
    EXPECT_EQ(WinQueryFocus(), hwndA);
    EXPECT_EQ(NextDocWindow(hwndA), nullptr);

    // Restored, the client takes the focus back.
    Command(hwndA, SC_RESTORE);
    EXPECT_EQ(WinQueryFocus(), ClientOf(hwndA));
}

TEST_F(DocWindow, MinimisingAMaximisedDocumentPassesTheStateOn)
{
    HWND hwndA = OpenTestDocument("A", 2, 2, 30, 10);
    HWND hwndB = OpenTestDocument("B", 40, 2, 30, 10);
    Command(hwndB, SC_MAXIMIZE);
    Command(hwndB, SC_MINIMIZE);
    EXPECT_TRUE(HasStyle(hwndB, WS_MINIMIZED));
    EXPECT_TRUE(HasStyle(hwndA, WS_MAXIMIZED));
    EXPECT_EQ(DeskActiveDoc(), ClientOf(hwndA));
}

TEST_F(DocWindow, ADocumentDialogRestoresTheMaximisedDocumentButStaysAsItIs)
{
    HWND hwndA = OpenTestDocument("A", 2, 2, 30, 10);
    Command(hwndA, SC_MAXIMIZE);
    HWND hwndDlg = OpenTestDocumentDialog("Inspector", 40, 2, 30, 10);
    ASSERT_TRUE(hwndDlg);
    EXPECT_EQ(DeskActiveDoc(), hwndDlg);
    EXPECT_FALSE(HasStyle(hwndA, WS_MAXIMIZED));
    EXPECT_FALSE(HasStyle(hwndDlg, WS_MAXIMIZED));
    // A dialog refuses to be maximised.
    Command(hwndDlg, SC_MAXIMIZE);
    EXPECT_FALSE(HasStyle(hwndDlg, WS_MAXIMIZED));

    // Minimised, its controls and title go and the activation passes to the document;
    // restored, it is active again with its controls.
    HWND hwndItem = WinWindowFromID(hwndDlg, 1);
    Command(hwndDlg, SC_MINIMIZE);
    EXPECT_TRUE(HasStyle(hwndDlg, WS_MINIMIZED));
    EXPECT_FALSE(HasStyle(hwndItem, WS_VISIBLE));
    EXPECT_FALSE(Shown(hwndDlg, FID_TITLEBAR));
    EXPECT_EQ(DeskActiveDoc(), ClientOf(hwndA));
    Command(hwndDlg, SC_RESTORE);
    EXPECT_TRUE(HasStyle(hwndItem, WS_VISIBLE));
    EXPECT_TRUE(WinIsWindowEnabled(hwndItem));
    EXPECT_EQ(DeskActiveDoc(), hwndDlg);
    EXPECT_EQ(WinQueryFocus(), hwndItem);
}

// Window > Minimize (Alt+F9) and Zoom (Alt+F10) restore a minimised inspector: the
// state is read from the dialog itself, which is its own frame.
TEST_F(DocWindow, TheWindowMenuRestoresAMinimisedDocumentDialog)
{
    HWND hwndDlg = OpenTestDocumentDialog("Inspector", 10, 2, 30, 10);
    ASSERT_TRUE(hwndDlg);
    for (uint16_t idCommand : {IDM_WIN_MINIMIZE, IDM_WIN_MAXIMIZE}) {
        SCOPED_TRACE(idCommand);
        Command(hwndDlg, SC_MINIMIZE);
        ASSERT_TRUE(HasStyle(hwndDlg, WS_MINIMIZED));
        ASSERT_EQ(DeskActiveDoc(), hwndDlg);
        WinSendMsg(hwndDesktop, WM_COMMAND, MPFROMSHORT(idCommand), 0);
        EXPECT_FALSE(HasStyle(hwndDlg, WS_MINIMIZED | WS_MAXIMIZED));
    }
}

TEST_F(DocWindow, TrackingLimitsFollowTheState)
{
    HWND hwndA = OpenTestDocument("A", 10, 5, 30, 10);
    RECTL rclMain;
    WinQueryWindowRect(DeskWorkArea(), &rclMain);
    TRACKINFO ti;
    ASSERT_TRUE(WinSendMsg(hwndA, WM_QUERYTRACKINFO, MPFROMSHORT(TF_MOVE), MPFROMP(&ti)));
    // Pushed out by up to its size, less 8 columns of its title bar and its top row.
    EXPECT_EQ(ti.rcBoundary,
              (RECTL{static_cast<int16_t>(rclMain.xLeft - 22), rclMain.yTop, static_cast<int16_t>(rclMain.xRight + 22),
                     static_cast<int16_t>(rclMain.yBottom + 9)}));
    EXPECT_TRUE(ti.fs & TF_ALLINBOUNDARY);
    EXPECT_FALSE(ti.fs & TF_PARTINBOUNDARY);

    Command(hwndA, SC_MINIMIZE);
    ASSERT_TRUE(WinSendMsg(hwndA, WM_QUERYTRACKINFO, MPFROMSHORT(TF_MOVE), MPFROMP(&ti)));
    EXPECT_EQ(ti.rcBoundary, rclMain);

    Command(hwndA, SC_MAXIMIZE);
    EXPECT_EQ(WinSendMsg(hwndA, WM_QUERYTRACKINFO, MPFROMSHORT(TF_MOVE), MPFROMP(&ti)), 0);
}

// The work area shrinks (the terminal did): each window comes back until its title bar
// is in view, and a maximised one takes the new size.
TEST_F(DocWindow, AfterTheWorkAreaShrinksEveryWindowIsBackInView)
{
    HWND hwndFar = OpenTestDocument("far", 60, 18, 15, 5);
    HWND hwndMax = OpenTestDocument("max", 0, 0, 20, 5);
    Command(hwndMax, SC_MAXIMIZE);
    ASSERT_TRUE(HasStyle(hwndMax, WS_MAXIMIZED));
    WinSetWindowPos(DeskWorkArea(), nullptr, 0, 0, 40, 10, SWP_SIZE);
    RECTL rclMain;
    WinQueryWindowRect(DeskWorkArea(), &rclMain);
    SWP swp;
    WinQueryWindowPos(hwndFar, &swp);
    EXPECT_LE(swp.x, rclMain.xRight - 7) << "eight columns of its title bar in view";
    EXPECT_LE(swp.y, rclMain.yBottom) << "its title bar's row in view";
    WinQueryWindowPos(hwndMax, &swp);
    EXPECT_TRUE(HasStyle(hwndMax, WS_MAXIMIZED));
    EXPECT_LE(swp.x + swp.cx, rclMain.xRight + 2) << "the maximised window follows the new width";
    EXPECT_LE(swp.y + swp.cy, rclMain.yBottom + 2);
}

TEST_F(DocWindow, AnIconIsDraggedWithTheMouseAndStopsAtTheEdges)
{
    HWND hwndA = OpenTestDocument("A", 10, 5, 30, 10);
    Command(hwndA, SC_MINIMIZE);
    ASSERT_TRUE(HasStyle(hwndA, WS_MINIMIZED));
    const SWP swpIcon = [&] {
        SWP swp;
        WinQueryWindowPos(hwndA, &swp);
        return swp;
    }();
    // Coordinates are relative to the icon, with y growing downwards. The casts keep the bit
    // pattern of negative values when they are packed into the message parameter.
    auto mouse = [&](uint16_t msg, int16_t x, int16_t y) {
        return WinSendMsg(hwndA, msg, MPFROM2SHORT(static_cast<uint16_t>(x), static_cast<uint16_t>(y)), 0);
    };
    // The press at 1,1 sets the grab point; later moves count from it.
    EXPECT_EQ(mouse(WM_BUTTON1DOWN, 1, 1), 1);
    EXPECT_EQ(WinQueryCapture(), hwndA);
    mouse(WM_MOUSEMOVE, 4, 0);  // three right, one up
    SWP swp;
    WinQueryWindowPos(hwndA, &swp);
    // From the grab point, 4 - 1 = 3 columns right and 0 - 1 = -1 row.
    EXPECT_EQ(swp.x, swpIcon.x + 3);
    EXPECT_EQ(swp.y, swpIcon.y - 1);
    mouse(WM_MOUSEMOVE, -200, -200);  // far beyond the top-left corner
    WinQueryWindowPos(hwndA, &swp);
    EXPECT_EQ(swp.x, 0);
    EXPECT_EQ(swp.y, 0);
    EXPECT_EQ(mouse(WM_BUTTON1UP, 1, 1), 1);
    EXPECT_EQ(WinQueryCapture(), nullptr);
    // Without the capture the pointer's movement does not drag.
    mouse(WM_MOUSEMOVE, 20, 10);
    WinQueryWindowPos(hwndA, &swp);
    // Had the drag still been on, a move to 20,10 would have shifted the icon 19 columns from the
    // grab point.
    EXPECT_EQ(swp.x, 0);

    EXPECT_EQ(mouse(WM_BUTTON1DBLCLK, 1, 1), 1);
    EXPECT_FALSE(HasStyle(hwndA, WS_MINIMIZED));
}

// Zoom, Move and Size are offered only where the active window carries them out: an
// inspector is never maximised nor sized, a maximised document neither moved nor sized,
// an icon only moved. The others are always offered.
TEST_F(DocWindow, TheWindowMenuOffersOnlyWhatTheActiveWindowCanDo)
{
    HWND hwndDlg = OpenTestDocumentDialog("Inspector", 10, 2, 30, 10);
    HWND hwndDoc = OpenTestDocument("A", 2, 2, 30, 10);
    ASSERT_TRUE(hwndDlg && hwndDoc);
    struct Case {
        const char *pszName;
        HWND hwndFrame;
        uint16_t usState;  // the system command that brings the frame into the state
        bool fZoom, fMove, fSize;
    };
    const Case kCases[] = {
        {"inspector", hwndDlg, SC_RESTORE, false, true, false},
        {"inspector's icon", hwndDlg, SC_MINIMIZE, true, true, false},
        {"document", hwndDoc, SC_RESTORE, true, true, true},
        {"maximised document", hwndDoc, SC_MAXIMIZE, true, false, false},
        {"document's icon", hwndDoc, SC_MINIMIZE, true, true, false},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.pszName);
        Command(c.hwndFrame, c.usState);
        WinSetActiveWindow(c.hwndFrame);
        InitMenu(IDM_WINDOW);
        EXPECT_EQ(!Disabled(IDM_WIN_MAXIMIZE), c.fZoom);
        EXPECT_EQ(!Disabled(IDM_WIN_MOVE), c.fMove);
        EXPECT_EQ(!Disabled(IDM_WIN_SIZE), c.fSize);
        for (uint16_t id : {IDM_WIN_MINIMIZE, IDM_WIN_CLOSE, IDM_WIN_NEXT, IDM_WIN_CASCADE, IDM_WIN_TILE})
            EXPECT_FALSE(Disabled(id)) << id;
        Command(c.hwndFrame, SC_RESTORE);
    }

    // Their keys only beep there: no tracking begins, the window stays as it is.
    WinSetActiveWindow(hwndDlg);
    ASSERT_EQ(DeskActiveDoc(), hwndDlg);
    const RECTL rclBefore = RectOf(hwndDlg);
    dev.aAlarms.clear();
    for (uint16_t id : {IDM_WIN_SIZE, IDM_WIN_MAXIMIZE}) {
        WinSendMsg(hwndDesktop, WM_COMMAND, MPFROMSHORT(id), MPFROM2SHORT(CMDSRC_ACCELERATOR, 0));
        EXPECT_EQ(WinQueryCapture(), nullptr);
    }
    EXPECT_EQ(dev.aAlarms.size(), 2u);
    EXPECT_EQ(RectOf(hwndDlg), rclBefore);
    EXPECT_FALSE(HasStyle(hwndDlg, WS_MAXIMIZED));
}

// The icons sit along the bottom of the work area: they keep their distance from it
// when the terminal grows or shrinks, and stay in the area.
TEST_F(DocWindow, IconsFollowTheBottomOfTheWorkArea)
{
    HWND hwndA = OpenTestDocument("A", 2, 2, 30, 10);
    HWND hwndB = OpenTestDocument("B", 40, 2, 30, 10);
    Command(hwndA, SC_MINIMIZE);
    Command(hwndB, SC_MINIMIZE);
    // One icon dragged a row up from the grid.
    WinSetWindowPos(hwndB, nullptr, RectOf(hwndB).xLeft, static_cast<int16_t>(RectOf(hwndB).yTop - 1), 0, 0, SWP_MOVE);
    auto fromBottom = [](HWND hwnd) { return RectOf(DeskWorkArea()).yBottom - RectOf(hwnd).yBottom; };
    const int dyA = fromBottom(hwndA), dyB = fromBottom(hwndB);
    const int16_t xA = RectOf(hwndA).xLeft;
    for (auto [cx, cy] : {std::pair<int16_t, int16_t>{100, 40}, {80, 25}, {60, 12}}) {
        SCOPED_TRACE(std::to_string(cx) + " x " + std::to_string(cy));
        WinSetWindowPos(hwndDesktop, nullptr, 0, 0, cx, cy, SWP_SIZE);
        EXPECT_EQ(fromBottom(hwndA), dyA);
        EXPECT_EQ(fromBottom(hwndB), dyB);
        EXPECT_EQ(RectOf(hwndA).xLeft, xA);
    }
    // A work area lower than the icons' distance keeps them whole at its top.
    WinSetWindowPos(hwndDesktop, nullptr, 0, 0, 60, 6, SWP_SIZE);
    const RECTL rclArea = RectOf(DeskWorkArea());
    for (HWND hwnd : {hwndA, hwndB}) {
        EXPECT_GE(RectOf(hwnd).yTop, 0);
        EXPECT_LE(RectOf(hwnd).yBottom, rclArea.yBottom - rclArea.yTop);
    }
}

// The z-order of the work area's children, topmost first.
std::vector<HWND> ZOrder()
{
    std::vector<HWND> ahwnd;
    for (HWND hwnd = WinQueryWindow(DeskWorkArea(), QW_TOP); hwnd; hwnd = WinQueryWindow(hwnd, QW_NEXT))
        ahwnd.push_back(hwnd);
    return ahwnd;
}

// An inspector minimised under the window opened over its lower part: its icon lies
// above the windows, whichever is activated, and below only a maximised one. Next
// (Alt+F6) still comes to the icon in its turn.
TEST_F(DocWindow, AnIconStaysAboveTheWindowsThatCoverItsPlace)
{
    HWND hwndDlg = OpenTestDocumentDialog("Inspector", 0, 0, 80, 23);
    HWND hwndDump = OpenTestDocument("Dump", 0, 12, 80, 11);
    HWND hwndText = OpenTestDocument("Text", 5, 15, 30, 8);
    ASSERT_TRUE(hwndDlg && hwndDump && hwndText);
    WinSetActiveWindow(hwndDlg);
    Command(hwndDlg, SC_MINIMIZE);
    ASSERT_TRUE(HasStyle(hwndDlg, WS_MINIMIZED));
    const RECTL rclIcon = RectOf(hwndDlg);
    POINTL ptlIcon{rclIcon.xLeft, rclIcon.yTop};
    EXPECT_EQ(WinWindowFromPoint(DeskWorkArea(), &ptlIcon, FALSE), hwndDlg);
    for (HWND hwnd : {hwndDump, hwndText, hwndDump}) {
        WinSetActiveWindow(hwnd);
        EXPECT_EQ(ZOrder().front(), hwndDlg);
        EXPECT_EQ(ZOrder()[1], hwnd) << "the active window comes next";
    }
    Command(hwndDump, SC_MAXIMIZE);
    EXPECT_EQ(ZOrder(), (std::vector<HWND>{hwndDump, hwndDlg, hwndText}));
    Command(hwndDump, SC_RESTORE);
    EXPECT_EQ(ZOrder().front(), hwndDlg);

    // Next goes round every window and the icon, each once.
    std::vector<HWND> ahwndVisited;
    for (int i = 0; i < 3; ++i) {
        WinSendMsg(hwndDesktop, WM_COMMAND, MPFROMSHORT(IDM_WIN_NEXT), 0);
        ahwndVisited.push_back(WinQueryActiveWindow());
    }
    std::sort(ahwndVisited.begin(), ahwndVisited.end());
    std::vector<HWND> ahwndAll{hwndDlg, hwndDump, hwndText};
    std::sort(ahwndAll.begin(), ahwndAll.end());
    EXPECT_EQ(ahwndVisited, ahwndAll);
}

TEST_F(DocWindow, TheIconIsABoxWithTheTitle)
{
    HWND hwndA = OpenTestDocument("Abc", 10, 5, 30, 10);
    Command(hwndA, SC_MINIMIZE);
    PS *pps = WinQueryWindowPS(hwndA);
    ASSERT_TRUE(pps);
    DocPaintIcon(hwndA, pps, "Abc");
    // A double-line top edge eight cells wide: two corners and six line characters.
    EXPECT_EQ(RowText(hwndA, 0), "\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xBB");
    // The title takes three of the six inner cells and the rest stay zero bytes, hence the counted
    // string. "\xBA" stands apart from "Abc" because A, b and c are hex digits and would be read
    // as part of the escape.
    EXPECT_EQ(RowText(hwndA, 1), std::string("\xBA") + "Abc" + std::string(3, '\0') + "\xBA");
}

TEST_F(DocWindow, TheCloseBoxTakesThePlaceOfTheSystemMenu)
{
    HWND hwndA = OpenTestDocument("A", 10, 5, 30, 10);
    HWND hwndBox = WinWindowFromID(hwndA, FID_SYSMENU);
    ASSERT_TRUE(hwndBox);
    // Must be fatal, since the lines below index the first item.
    ASSERT_EQ(menus[hwndBox].size(), 1u);
    EXPECT_EQ(menus[hwndBox][0].id, SC_CLOSE);
    EXPECT_EQ(menus[hwndBox][0].szText, "\xFE");
    // Comparing the masked value demands both bits; HasStyle would pass with either one.
    EXPECT_EQ(WinQueryWindowULong(hwndBox, QWL_STYLE) & (MS_ACTIONBAR | MS_NOSAVEBITS), MS_ACTIONBAR | MS_NOSAVEBITS);
}

}  // namespace
