// The window list: every titled window of the work area, topmost first and trimmed;
// with none the dialog says so and ends as cancelled; a chosen window is raised.
#include "app/window-list.h"
#include "desk/boxes.h"
#include "desk/doc-open.h"
#include "kw-text/controls/listbox.h"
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
        const std::string strTitle = "  Window " + std::to_string(i) + " \t";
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
    // The message box answers by itself after its time-out.
    EXPECT_EQ(DlgBox(WindowListDlgProc, IDD_WINDOW_LIST, nullptr), DID_CANCEL);
    EXPECT_EQ(DeskActiveDoc(), nullptr);
}

// The user picks the second window: the dialog loop's filter selects it and presses Ok.
TEST_F(WindowList, TheChosenWindowIsRestoredAndActivated)
{
    HWND hwndA = OpenTestDocument("A", 2, 2, 30, 10);
    HWND hwndB = OpenTestDocument("B", 40, 2, 30, 10);
    WinSendMsg(hwndA, WM_SYSCOMMAND, MPFROMSHORT(SC_MINIMIZE), 0);
    static bool fChosen;
    fChosen = false;
    auto choose = [](QMSG *, uint16_t usCode) -> BOOL {
        if (usCode != MSGF_DIALOGBOX || fChosen)
            return FALSE;
        fChosen = true;
        HWND hwndDlg = WinQueryActiveWindow();
        WinSendMsg(WinWindowFromID(hwndDlg, IDC_WINDOW_LIST), LM_SELECTITEM, MPFROMITEM(1), MPFROMSHORT(TRUE));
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
    (void)hwndB;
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
