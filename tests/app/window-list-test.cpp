// The window list: every titled window of the work area, topmost first and trimmed;
// with none the dialog says so and ends as cancelled; a chosen window is raised.
#include "app/window-list.h"
#include "desk/boxes.h"
#include "desk/doc-open.h"
#include "kw-text/controls/listbox.h"
#include "kw-text/device/headless/headless-display.h"
#include "kw-text/device/input/keys.h"
#include "tests/app/desktop-fixture.h"
#include "tests/app/test-document.h"

namespace {

class WindowList : public DesktopTest {
protected:
    void SetUp() override
    {
        WinProvideListBoxClass();
        WinProvideButtonClass();
        DesktopTest::SetUp();
        ASSERT_TRUE(TestDocumentRegisterClass());
        ASSERT_TRUE(CreateOrxDesktop());
    }
    HWND NewList()
    {
        return WinCreateWindow(hwndDesktop, "#LBOX", nullptr, WS_VISIBLE, 0, 0, 40, 10, nullptr, HWND_TOP,
                               IDC_WINDOW_LIST, nullptr);
    }
    static std::string ItemText(HWND hwndList, int16_t i)
    {
        const char *psz =
            PVOIDFROMMP<const char>(static_cast<MPARAM>(WinSendMsg(hwndList, LM_QUERYITEMTEXT, MPFROMITEM(i), 0)));
        return psz ? psz : "(null)";
    }
    static HWND ItemWindow(HWND hwndList, int16_t i)
    {
        return HWNDFROMMP(static_cast<MPARAM>(WinSendMsg(hwndList, LM_QUERYITEMHANDLE, MPFROMITEM(i), 0)));
    }
};

TEST_F(WindowList, ListsFiftyWindowsTopmostFirstWithTheirTitlesTrimmed)
{
    HWND hwndList = NewList();
    ASSERT_TRUE(hwndList);
    EXPECT_EQ(FillWindowList(hwndList), 0);

    std::vector<HWND> ahwnd;
    for (int i = 0; i < 50; ++i) {
        const std::string strTitle = "  Window " + std::to_string(i) + "  ";
        ahwnd.push_back(OpenTestDocument(strTitle.c_str(), static_cast<int16_t>(i % 10), 2, 20, 5));
        ASSERT_TRUE(ahwnd.back());
    }
    OpenTestDocument("", 0, 0, 10, 5);  // no title: not listed
    EXPECT_EQ(FillWindowList(hwndList), 50);
    EXPECT_EQ(ItemText(hwndList, 0), "Window 49");
    EXPECT_EQ(ItemWindow(hwndList, 0), ahwnd[49]);
    EXPECT_EQ(ItemText(hwndList, 49), "Window 0");
    EXPECT_EQ(ItemWindow(hwndList, 49), ahwnd[0]);
}

// The dialog is centred and sized to the terminal: the template's size at 80 x 25,
// bigger on a big one, never beyond a small one.
TEST(WindowListLayout, CentredAndSizedToTheScreen)
{
    struct Case {
        int cx, cy;
        RECTL rclDialog;
        int16_t cxList, cyList;
    };
    const Case kCases[] = {
        {80, 25, {18, 5, 61, 18}, 38, 9},
        {200, 60, {50, 15, 149, 44}, 94, 25},
        {60, 19, {8, 2, 51, 15}, 38, 9},
        {40, 12, {0, 0, 39, 11}, 34, 7},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(std::to_string(c.cx) + " x " + std::to_string(c.cy));
        const WindowListLayout lay = LayOutWindowList(c.cx, c.cy);
        EXPECT_EQ(lay.rclDialog, c.rclDialog);
        EXPECT_EQ(lay.cxList, c.cxList);
        EXPECT_EQ(lay.cyList, c.cyList);
        const int cyDialog = lay.rclDialog.yBottom - lay.rclDialog.yTop + 1;
        EXPECT_EQ(lay.yButtons, cyDialog - 3) << "the buttons on the row above the border";
    }
}

// Only the blanks that pad a title are trimmed: a control byte at either end of a
// name is part of it (a file name may end in a line feed).
TEST_F(WindowList, ControlBytesAtTheEndsOfANameStay)
{
    HWND hwndList = NewList();
    ASSERT_TRUE(hwndList);
    const char *const apszTitles[] = {" /tmp/notes\n ", " /tmp/tab\t ", "\r/tmp/cr.txt", " \x1b "};
    for (const char *psz : apszTitles)
        ASSERT_TRUE(OpenTestDocument(psz, 0, 0, 20, 5));
    ASSERT_EQ(FillWindowList(hwndList), 4);
    EXPECT_EQ(ItemText(hwndList, 0), "\x1b");
    EXPECT_EQ(ItemText(hwndList, 1), "\r/tmp/cr.txt");
    EXPECT_EQ(ItemText(hwndList, 2), "/tmp/tab\t");
    EXPECT_EQ(ItemText(hwndList, 3), "/tmp/notes\n");
}

// Long paths in one deep folder are shortened from the left to the list's width (40
// columns less a border and the scroll bar), so their file names tell them apart.
TEST_F(WindowList, LongPathsAreShortenedFromTheLeftKeepingTheirNames)
{
    HWND hwndList = NewList();
    ASSERT_TRUE(hwndList);
    const std::string strDir = "/var/spool/fidonet/outbound/areas/echomail/";
    ASSERT_TRUE(OpenTestDocument((strDir + "net_dev.txt").c_str(), 0, 0, 20, 5));
    ASSERT_TRUE(OpenTestDocument((strDir + "local.txt").c_str(), 1, 1, 20, 5));
    ASSERT_EQ(FillWindowList(hwndList), 2);
    EXPECT_EQ(ItemText(hwndList, 0), ".../outbound/areas/echomail/local.txt");
    EXPECT_EQ(ItemText(hwndList, 1), ".../areas/echomail/net_dev.txt");
}

TEST_F(WindowList, WithNoWindowsTheDialogSaysSoAndEndsCancelled)
{
    // A text saved by someone else stays theirs: the list takes back only what it put up.
    StatusSetText("saved");
    ASSERT_TRUE(StatusPushText("shown"));
    // The message box answers by itself after its time-out.
    EXPECT_EQ(DlgBox(WindowListDlgProc, IDD_WINDOW_LIST, nullptr), DID_CANCEL);
    EXPECT_EQ(DeskActiveDoc(), nullptr);
    EXPECT_EQ(StatusText(), "shown");
    EXPECT_TRUE(StatusPopText());
    EXPECT_EQ(StatusText(), "saved");
    EXPECT_FALSE(StatusPopText());
}

// The user picks the icon, first in the list as it lies above the windows: the dialog
// loop's filter selects it and presses Ok.
TEST_F(WindowList, TheChosenWindowIsRestoredAndActivated)
{
    HWND hwndA = OpenTestDocument("A", 2, 2, 30, 10);
    HWND hwndB = OpenTestDocument("B", 40, 2, 30, 10);
    WinSendMsg(hwndA, WM_SYSCOMMAND, MPFROMSHORT(SC_MINIMIZE), 0);
    // While the list is up the status line says what it is for; the text from before
    // comes back when it goes.
    StatusSetText("before");
    static bool fChosen;
    static std::string strWhileUp;
    fChosen = false;
    strWhileUp.clear();
    auto choose = [](QMSG *, uint16_t usCode) -> BOOL {
        if (usCode != MSGF_DIALOGBOX || fChosen)
            return FALSE;
        fChosen = true;
        strWhileUp = StatusText();
        HWND hwndDlg = WinQueryActiveWindow();
        WinSendMsg(WinWindowFromID(hwndDlg, IDC_WINDOW_LIST), LM_SELECTITEM, MPFROMITEM(0), MPFROMSHORT(TRUE));
        WinPostMsg(hwndDlg, WM_COMMAND, MPFROMSHORT(DID_OK), 0);
        return FALSE;
    };
    PFNMSGFILTERHOOK pfn = choose;
    ASSERT_TRUE(WinSetHook(HookProc(pfn), HK_MSGFILTER));
    WinSendMsg(hwndDesktop, WM_COMMAND, MPFROMSHORT(IDM_WIN_LIST), 0);
    WinReleaseHook(HookProc(pfn), HK_MSGFILTER);
    EXPECT_TRUE(fChosen);
    EXPECT_FALSE(WinQueryWindowULong(hwndA, QWL_STYLE) & WS_MINIMIZED);
    EXPECT_EQ(WinQueryActiveWindow(), hwndA);
    EXPECT_EQ(DeskActiveDoc(), WinWindowFromID(hwndA, FID_CLIENT));
    EXPECT_EQ(strWhileUp, kWindowListStatus);
    EXPECT_EQ(StatusText(), "before");
    EXPECT_FALSE(StatusPopText());
    (void)hwndB;
}

// The dialog on an in-memory screen, loaded as the desktop's command loads it but left
// to the test's own loop, so the terminal can change size while it is up.
class WindowListOnScreen : public WindowList {
protected:
    HeadlessDisplay display{ScreenSize{80, 25}};
    HWND hwndDlg = nullptr;

    void SetUp() override
    {
        VioSetDevice(&display);
        ASSERT_TRUE(VioOpen());
        WindowList::SetUp();
    }
    void TearDown() override
    {
        WindowList::TearDown();
        VioClose();
        VioSetDevice(nullptr);
    }
    static void Idle()
    {
        QMSG qmsg;
        while (WinPeekMsg(&qmsg, nullptr, 0, 0, PM_REMOVE))
            WinDispatchMsg(&qmsg);
    }
    void OpenList()
    {
        hwndDlg = WinLoadDlg(hwndDesktop, hwndDesktop, WindowListDlgProc, DeskResFile(), IDD_WINDOW_LIST, nullptr);
        ASSERT_TRUE(hwndDlg);
        WinShowWindow(hwndDlg, TRUE);
        Idle();
    }
    void Resize(uint16_t cx, uint16_t cy)
    {
        display.SetSize(ScreenSize{cx, cy});
        WinPostMsg(HWND_INPUT, WM_SCREENCHANGED, 0, 0);
        Idle();
    }
    static RECTL Rect(HWND hwnd)
    {
        SWP swp;
        WinQueryWindowPos(hwnd, &swp);
        return RECTL{swp.x, swp.y, static_cast<int16_t>(swp.x + swp.cx - 1), static_cast<int16_t>(swp.y + swp.cy - 1)};
    }
    // The screen's row y from column x, each cell's character byte.
    std::string ScreenRow(int y, int x = 0) const
    {
        std::string str;
        for (int i = x; i < display.ShownSize().cx; ++i)
            str += static_cast<char>(CellChar(display.Cell(i, y)));
        return str;
    }
};

// After a change of the terminal's size the dialog is sized and centred for the new
// screen as it was for the one it opened on, its buttons on it, and the titles are
// shortened to the list's new width; the selection stays.
TEST_F(WindowListOnScreen, FitsTheScreenAgainAfterAResize)
{
    const std::string strDir = "/var/spool/fidonet/outbound/areas/echomail/";
    ASSERT_TRUE(OpenTestDocument((" " + strDir + "net_dev.txt ").c_str(), 0, 0, 20, 5));
    ASSERT_TRUE(OpenTestDocument((" " + strDir + "local.txt ").c_str(), 1, 1, 20, 5));
    OpenList();
    HWND hwndList = WinWindowFromID(hwndDlg, IDC_WINDOW_LIST);
    WinSendMsg(hwndList, LM_SELECTITEM, MPFROMITEM(1), MPFROMSHORT(TRUE));
    EXPECT_EQ(Rect(hwndDlg), LayOutWindowList(80, 25).rclDialog);
    EXPECT_EQ(ItemText(hwndList, 1), ".../areas/echomail/net_dev.txt");

    const std::string strWhole = strDir + "net_dev.txt", strShort = ".../areas/echomail/net_dev.txt";
    struct Case {
        uint16_t cx, cy;
        std::string strShown;  // the second item
    };
    const Case kCases[] = {{200, 60, strWhole}, {60, 20, strShort}, {80, 25, strShort}};
    for (const Case &c : kCases) {
        SCOPED_TRACE(std::to_string(c.cx) + " x " + std::to_string(c.cy));
        Resize(c.cx, c.cy);
        const WindowListLayout lay = LayOutWindowList(c.cx, c.cy);
        EXPECT_EQ(Rect(hwndDlg), lay.rclDialog);
        const RECTL rclList = Rect(hwndList);
        EXPECT_EQ(rclList.xRight - rclList.xLeft + 1, lay.cxList);
        EXPECT_EQ(rclList.yBottom - rclList.yTop + 1, lay.cyList);
        EXPECT_EQ(Rect(WinWindowFromID(hwndDlg, DID_CANCEL)).yTop, lay.yButtons);
        EXPECT_EQ(ItemText(hwndList, 1), c.strShown);
        EXPECT_EQ(WinSendMsg(hwndList, LM_QUERYSELECTION, MPFROMITEM(LIT_FIRST), 0), MRESULT(1));
        // The Cancel button is drawn where the layout puts it.
        const int yCancel = lay.rclDialog.yTop + lay.yButtons;
        EXPECT_NE(ScreenRow(yCancel, lay.rclDialog.xLeft).find("Cancel"), std::string::npos) << ScreenRow(yCancel);
    }
}

// A line feed at the end of a name shows as its glyph in the list.
TEST_F(WindowListOnScreen, AControlByteInANameShowsAsItsGlyph)
{
    ASSERT_TRUE(OpenTestDocument(" /tmp/notes\n ", 0, 0, 20, 5));
    OpenList();
    const RECTL rclDlg = Rect(hwndDlg);
    bool fShown = false;
    for (int y = rclDlg.yTop; y <= rclDlg.yBottom; ++y)
        fShown = fShown || ScreenRow(y, rclDlg.xLeft).find("/tmp/notes\n") != std::string::npos;
    std::string strScreen;
    for (int y = 0; y < 25; ++y)
        strScreen += ScreenRow(y) + "|\n";
    EXPECT_TRUE(fShown) << strScreen;
}

}  // namespace

namespace {

// About shows two boxes, the title and attribution first, the credits after; a document
// kind without a window shows the error box with the path.
TEST_F(WindowList, AboutAndTheNotAvailableBoxShowTheirTexts)
{
    static std::vector<std::string> aTexts;
    aTexts.clear();
    auto note = [](QMSG *, uint16_t usCode) -> BOOL {
        HWND hwndBox = WinQueryActiveWindow();
        if (usCode != MSGF_MESSAGEBOX ||
            (!aTexts.empty() && aTexts.back().rfind(WinQueryWindowTextPtr(hwndBox), 0) == 0))
            return FALSE;
        const char *pszText = WinQueryDlgItemTextPtr(hwndBox, 0);
        aTexts.push_back(std::string(WinQueryWindowTextPtr(hwndBox)) + "|" + (pszText ? pszText : ""));
        WinPostMsg(hwndBox, WM_CHAR, MPFROM2SHORT(KC_VIRTUALKEY, 1), MPFROM2SHORT(0, VK_ESC));
        return FALSE;
    };
    PFNMSGFILTERHOOK pfn = note;
    ASSERT_TRUE(WinSetHook(HookProc(pfn), HK_MSGFILTER));
    WinSendMsg(hwndDesktop, WM_COMMAND, MPFROMSHORT(IDM_ABOUT), 0);
    EXPECT_FALSE(OpenDocument(DocOpener::Jam, "/bases/net.jhr"));
    WinReleaseHook(HookProc(pfn), HK_MSGFILTER);
    ASSERT_EQ(aTexts.size(), 3u);
    EXPECT_EQ(aTexts[0].rfind(" About ORX.EXE |Orxan v1.05a/DPMI\n", 0), 0u) << aTexts[0];
    EXPECT_EQ(aTexts[1].rfind(" Credits |", 0), 0u) << aTexts[1];
    EXPECT_NE(aTexts[1].find("JAM"), std::string::npos) << aTexts[1];
    EXPECT_EQ(aTexts[2], std::string(" Error! |") + kNotAvailableText + "\n\n/bases/net.jhr");
}

}  // namespace
