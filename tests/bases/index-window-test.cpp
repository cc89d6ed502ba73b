// The inspectors with their real index window on the in-memory screen: each step the
// inspector takes brings the current record's line into view, highlighted, while the
// focus stays with the inspector.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bases/hudson/hudson-inspector.h"
#include "bases/inspector/inspector-messages.h"
#include "bases/jam/jam-inspector.h"
#include "bases/squish/squish-inspector.h"
#include "bases/windows/base-window-kind.h"
#include "bases/windows/base-windows.h"
#include "kw-text/controls/tree.h"
#include "kw-text/core/input/route-playback.h"
#include "kw-text/core/painting/ps.h"
#include "tests/bases/inspector-fixture.h"

namespace {

class IndexWindowTest : public InspectorTest {
protected:
    void SetUp() override
    {
        InspectorTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(RegisterBaseWindows());
        SetInspectorWindowMakers({.pfnView = ViewCreate, .pfnDump = DumpCreate, .pfnIndex = IndxCreate});
    }

    // The index window's row of the line, if it is on screen, and whether it is painted
    // in the selection's colour there.
    struct Shown {
        bool fOnScreen = false;
        bool fHighlighted = false;
    };
    static Shown LineShown(HWND hwndIndx, int32_t iItem)
    {
        // What the window painted of itself: nothing here asks it to paint again.
        Idle();
        const PS &ps = *WinQueryWindowPS(hwndIndx);
        const auto iTop = int32_t(uint32_t(WinSendMsg(hwndIndx, TM_QUERYTOPINDEX, 0, 0)));
        const int32_t iRow = iItem - iTop;
        Shown shown;
        shown.fOnScreen = iRow >= 0 && iRow < ps.cy;
        if (shown.fOnScreen)
            shown.fHighlighted = (ps.At(3, iRow) & 0xFF00) == BaseWindowColor(6);
        return shown;
    }
};

TEST_F(IndexWindowTest, EachStepShowsTheCurrentLineHighlightedAndKeepsTheFocus)
{
    enum Format { kSquish, kJam, kHudson };
    const struct {
        const char *pszFormat;
        Format format;
    } kCases[] = {{"Squish", kSquish}, {"JAM", kJam}, {"Hudson", kHudson}};
    constexpr int32_t kMessages = 300;
    for (const auto &c : kCases) {
        SCOPED_TRACE(c.pszFormat);
        const std::vector<TestMessage> msgs = SampleMessages(kMessages);
        HWND hwndDlg = nullptr;
        switch (c.format) {
        case kSquish:
            hwndDlg =
                InspectorOpen(std::make_unique<SquishInspector>(SquishDataPath(Write(BuildSquish("ECHO", msgs)))));
            break;
        case kJam:
            hwndDlg =
                InspectorOpen(std::make_unique<JamInspector>(JamHeaderPath(Write(BuildJam("ECHO", msgs), "ECHO.JHR"))));
            break;
        case kHudson:
            EXPECT_TRUE(WriteBaseFiles(szDir_ + "/", BuildHudson(msgs).files));
            hwndDlg = InspectorOpen(std::make_unique<HudsonInspector>(HudsonBaseFolder(szDir_ + "/")));
            break;
        }
        ASSERT_TRUE(hwndDlg);
        Command(hwndDlg, IDM_VIEW_INDEX);
        const HWND hwndIndx = InspectorOf(hwndDlg)->hwndIndx;
        ASSERT_TRUE(hwndIndx);
        // The first message's line on opening.
        EXPECT_EQ(WinSendMsg(hwndIndx, TM_QUERYSELECTION, MPFROMITEM(-1), 0), 1);
        EXPECT_TRUE(LineShown(hwndIndx, 1).fOnScreen);
        EXPECT_TRUE(LineShown(hwndIndx, 1).fHighlighted);

        // Alt+End in the inspector: the last message's line comes into view, in the
        // selection's colour, and the inspector keeps the keys.
        WinSetActiveWindow(hwndDlg);
        const HWND hwndFocus = WinQueryFocus();
        ASSERT_TRUE(WinIsChild(hwndFocus, hwndDlg) || hwndFocus == hwndDlg);
        ASSERT_TRUE(InpRunScript(input_, InputScript().Key("Alt+End")));
        const auto iLast = int32_t(uint32_t(WinSendMsg(hwndIndx, TM_QUERYSELECTION, MPFROMITEM(-1), 0)));
        EXPECT_GE(iLast, kMessages - 1);
        const Shown last = LineShown(hwndIndx, iLast);
        EXPECT_GT(WinSendMsg(hwndIndx, TM_QUERYTOPINDEX, 0, 0), 0) << "scrolled";
        EXPECT_TRUE(last.fOnScreen);
        EXPECT_TRUE(last.fHighlighted);
        EXPECT_EQ(WinQueryFocus(), hwndFocus);

        // Alt+Home back: the first line again.
        ASSERT_TRUE(InpRunScript(input_, InputScript().Key("Alt+Home")));
        EXPECT_TRUE(LineShown(hwndIndx, 1).fOnScreen);
        EXPECT_TRUE(LineShown(hwndIndx, 1).fHighlighted);
        EXPECT_FALSE(LineShown(hwndIndx, iLast).fOnScreen);
        WinDestroyWindow(WinQueryWindow(hwndIndx, QW_PARENT));
        WinDestroyWindow(hwndDlg);
        Idle();
    }
}

TEST_F(IndexWindowTest, ASizeChangeKeepsTheCurrentLineInViewWhenItWas)
{
    const HWND hwndDlg = InspectorOpen(
        std::make_unique<SquishInspector>(SquishDataPath(Write(BuildSquish("ECHO", SampleMessages(60))))));
    ASSERT_TRUE(hwndDlg);
    Command(hwndDlg, IDM_VIEW_INDEX);
    const HWND hwndIndx = InspectorOf(hwndDlg)->hwndIndx;
    ASSERT_TRUE(hwndIndx);
    const HWND hwndFrame = WinQueryWindow(hwndIndx, QW_PARENT);
    WinSetWindowPos(hwndFrame, nullptr, 0, 0, 80, 25, SWP_MOVE | SWP_SIZE);
    Command(hwndDlg, IDM_VIEW_LAST);
    const auto iLast = int32_t(uint32_t(WinSendMsg(hwndIndx, TM_QUERYSELECTION, MPFROMITEM(-1), 0)));
    ASSERT_TRUE(LineShown(hwndIndx, iLast).fOnScreen);
    WinSetWindowPos(hwndFrame, nullptr, 0, 0, 80, 8, SWP_SIZE);
    EXPECT_TRUE(LineShown(hwndIndx, iLast).fOnScreen);
    EXPECT_TRUE(LineShown(hwndIndx, iLast).fHighlighted);

    // Scrolled away from it, the index stays where the user took it.
    WinSendMsg(hwndIndx, TM_SETTOPINDEX, MPFROMITEM(10), 0);
    WinSetWindowPos(hwndFrame, nullptr, 0, 0, 80, 6, SWP_SIZE);
    EXPECT_EQ(WinSendMsg(hwndIndx, TM_QUERYTOPINDEX, 0, 0), 10);
    WinDestroyWindow(hwndFrame);
    WinDestroyWindow(hwndDlg);
}

}  // namespace
