// A document kind of the tests' own on the static control, through the procedures every
// kind shares: its record made and found, activation with the active document and the
// status text, the commands it offers, its colours, its notifications, and WM_CLOSE.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desk/desk.h"
#include "res/orx-ids.h"
#include "tests/tools/document-fixture.h"

namespace {

struct Notified {
    MPARAM mp1, mp2;
};
std::vector<Notified> aNotified;
bool fSelected = false;

MRESULT TestKindProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2);

std::string StatusOf(HWND hwnd) { return "Showing " + DocQueryName(hwnd); }
bool HasSelection(HWND) { return fSelected; }
MRESULT Notify(HWND, MPARAM mp1, MPARAM mp2)
{
    aNotified.push_back({mp1, mp2});
    return 7;
}

constexpr DocColour kColours[] = {{0, 7}, {2, 5}};
constexpr uint16_t kKindTest = 0x8000;  // a bit no real kind has

constexpr DocKind kTestKind{
    .fsKind = kKindTest,
    .pszBaseClass = "#STAT",
    .pszClass = "=TKnd",
    .pszIconTitle = " Test ",
    .idAccel = IDA_TEXT,
    .idPopup = IDM_HELP_POPUP,
    .usColorSet = CSC_STATIC,
    .colours = kColours,
    .fsCommands = kDocCanCopy,
    .pfnClientProc = TestKindProc,
    .pfnStatusText = StatusOf,
    .pfnHasSelection = HasSelection,
    .pfnNotify = Notify,
    .pfnNewData = nullptr,
};

MRESULT TestKindProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    return DocClientProc(kTestKind, hwnd, msg, mp1, mp2);
}

class DocKindTest : public DocumentWindowTest {
protected:
    void SetUp() override
    {
        DocumentWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(DocRegisterKind(kTestKind));
        hwndStatus_ =
            WinCreateWindow(DeskWorkArea(), "#STAT", "", WS_VISIBLE, 0, 24, 80, 1, nullptr, HWND_TOP, 99, nullptr);
        DeskSetStatusLine(hwndStatus_);
        aNotified.clear();
        fSelected = false;
    }
    void TearDown() override
    {
        DeskSetStatusLine(nullptr);
        DocumentWindowTest::TearDown();
    }
    HWND hwndStatus_ = nullptr;
};

TEST_F(DocKindTest, TheSharedProceduresServeAKindOfItsOwn)
{
    const HWND hwnd = DocCreateWindow(kTestKind, WS_VISIBLE, nullptr);
    ASSERT_TRUE(hwnd);
    const HWND hwndFrame = WinQueryWindow(hwnd, QW_PARENT);
    EXPECT_EQ(DocKindOf(hwnd), &kTestKind);
    EXPECT_EQ(DocKindOf(hwndStatus_), nullptr);
    ASSERT_TRUE(DocQueryData(kTestKind, hwnd));
    DocQueryData(kTestKind, hwnd)->szName = "name.txt";
    EXPECT_EQ(DocQueryName(hwnd), "name.txt");

    // Activation makes it the active document and shows its status text.
    WinShowWindow(hwndFrame, TRUE);
    WinSetFocus(hwnd);
    EXPECT_EQ(DeskActiveDoc(), hwnd);
    EXPECT_EQ(DeskActiveKind(), kKindTest);
    EXPECT_STREQ(WinQueryWindowTextPtr(hwndStatus_), "Showing name.txt");

    // What it offers, with the selection as the kind says.
    EXPECT_EQ(WinSendMsg(hwnd, WM_QUERYDOCCOMMANDS, 0, 0), MRESULT(kDocCanCopy));
    fSelected = true;
    EXPECT_EQ(WinSendMsg(hwnd, WM_QUERYDOCCOMMANDS, 0, 0), MRESULT(kDocCanCopy | kDocHasSelection));

    // Its colour cells for its colour set only; the others stay as they were.
    uint16_t acells[3] = {1, 1, 1};
    EXPECT_EQ(WinSendMsg(hwndFrame, WM_QUERYCOLORS, MPFROM2SHORT(FID_CLIENT, CSC_STATIC), MPFROMP(acells)), 1);
    EXPECT_EQ(acells[0], WinQuerySysColor(7) & 0xFF00);
    EXPECT_EQ(acells[1], 1);
    EXPECT_EQ(acells[2], WinQuerySysColor(5) & 0xFF00);

    // The client's notifications reach the kind as they came, with its answer; another
    // control's do not.
    EXPECT_EQ(WinSendMsg(hwndFrame, WM_CONTROL, MPFROM2SHORT(FID_CLIENT, 5), MPFROMLONG(42)), 7);
    ASSERT_EQ(aNotified.size(), 1u);
    EXPECT_EQ(aNotified[0].mp1, MPFROM2SHORT(FID_CLIENT, 5));
    EXPECT_EQ(aNotified[0].mp2, MPFROMLONG(42));
    EXPECT_EQ(WinSendMsg(hwndFrame, WM_CONTROL, MPFROM2SHORT(3, 5), 0), 0);
    EXPECT_EQ(aNotified.size(), 1u);

    // WM_CLOSE destroys the frame, and the active document goes with it.
    EXPECT_EQ(WinSendMsg(hwnd, WM_CLOSE, 0, 0), 0);
    EXPECT_FALSE(WinIsWindow(hwndFrame));
    EXPECT_EQ(DeskActiveDoc(), nullptr);
    EXPECT_EQ(DeskActiveKind(), 0);
}

}  // namespace
