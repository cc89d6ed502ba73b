// The shared document handlers on real frames in the work area: the maximised state
// that passes to the newly active document, minimising that hands the activation on,
// scroll bars that follow activation, the movement limits and icon dragging, and the
// close box.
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
    auto mouse = [&](uint16_t msg, int16_t x, int16_t y) {
        return WinSendMsg(hwndA, msg, MPFROM2SHORT(static_cast<uint16_t>(x), static_cast<uint16_t>(y)), 0);
    };
    EXPECT_EQ(mouse(WM_BUTTON1DOWN, 1, 1), 1);
    EXPECT_EQ(WinQueryCapture(), hwndA);
    mouse(WM_MOUSEMOVE, 4, 0);  // three right, one up
    SWP swp;
    WinQueryWindowPos(hwndA, &swp);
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
    EXPECT_EQ(swp.x, 0);

    EXPECT_EQ(mouse(WM_BUTTON1DBLCLK, 1, 1), 1);
    EXPECT_FALSE(HasStyle(hwndA, WS_MINIMIZED));
}

TEST_F(DocWindow, TheIconIsABoxWithTheTitle)
{
    HWND hwndA = OpenTestDocument("Abc", 10, 5, 30, 10);
    Command(hwndA, SC_MINIMIZE);
    PS *pps = WinQueryWindowPS(hwndA);
    ASSERT_TRUE(pps);
    DocPaintIcon(hwndA, pps, "Abc");
    EXPECT_EQ(RowText(hwndA, 0), "\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xBB");
    EXPECT_EQ(RowText(hwndA, 1), std::string("\xBA") + "Abc" + std::string(3, '\0') + "\xBA");
}

TEST_F(DocWindow, TheCloseBoxTakesThePlaceOfTheSystemMenu)
{
    HWND hwndA = OpenTestDocument("A", 10, 5, 30, 10);
    HWND hwndBox = WinWindowFromID(hwndA, FID_SYSMENU);
    ASSERT_TRUE(hwndBox);
    ASSERT_EQ(menus[hwndBox].size(), 1u);
    EXPECT_EQ(menus[hwndBox][0].id, SC_CLOSE);
    EXPECT_EQ(menus[hwndBox][0].szText, "\xFE");
    EXPECT_EQ(WinQueryWindowULong(hwndBox, QWL_STYLE) & (MS_ACTIONBAR | MS_NOSAVEBITS), MS_ACTIONBAR | MS_NOSAVEBITS);
}

}  // namespace
