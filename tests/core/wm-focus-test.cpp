// The focus-change protocol: the messages in their order, each FC_* flag, the chain
// of frames around a nested frame, the saved focus, the system-modal rule, and the
// focus leaving a window that is disabled.
#include "wm-fixture.h"

#include <algorithm>

namespace {

using Lines = std::vector<std::string>;

class WmFocusTest : public WmTest {
protected:
    HWND hwndF1 = nullptr, hwndC1 = nullptr, hwndF2 = nullptr, hwndC2 = nullptr;

    void SetUp() override
    {
        WmTest::SetUp();
        hwndF1 = Child("F1", 0, 0, 40, 20, nullptr, kFrameClass);
        hwndC1 = Child("C1", 1, 1, 38, 18, hwndF1);
        hwndF2 = Child("F2", 40, 0, 40, 20, nullptr, kFrameClass);
        hwndC2 = Child("C2", 1, 1, 38, 18, hwndF2);
        StartInC1();
    }

    // Focus in C1, F1 active and on top, F2 inactive.
    void StartInC1()
    {
        ASSERT_TRUE(WinSetFocus(hwndC1));
        WinSetWindowUShort(hwndF1, QWS_FRAMEFLAGS, FF_ACTIVE);
        WinSetWindowUShort(hwndF2, QWS_FRAMEFLAGS, 0);
        WinSetWindowPos(hwndF1, HWND_TOP, 0, 0, 0, 0, SWP_ZORDER | SWP_NOADJUST);
        ASSERT_EQ(WinQueryActiveWindow(), hwndF1);
        log.clear();
    }

    Lines FocusTrace() const { return TraceWithParams({WM_FOCUSCHANGE, WM_SETFOCUS, WM_SETSELECTION, WM_ACTIVATE}); }
};

TEST_F(WmFocusTest, FocusMovesToAnotherFrame)
{
    ASSERT_TRUE(WinSetFocus(hwndC2));
    EXPECT_EQ(FocusTrace(), (Lines{
                                "C1 WM_FOCUSCHANGE(C1, 0)",
                                "F1 WM_FOCUSCHANGE(C1, 0)",  // passed up by the default procedure
                                "C1 WM_SETFOCUS(C2, 0)",
                                "C1 WM_SETSELECTION(0, 0)",
                                "F1 WM_ACTIVATE(0, F1)",
                                "C2 WM_FOCUSCHANGE(C2, 10000)",
                                "F2 WM_FOCUSCHANGE(C2, 10000)",
                                "F2 WM_ACTIVATE(1, F2)",
                                "C2 WM_SETSELECTION(1, 0)",
                                "C2 WM_SETFOCUS(C1, 1)",
                            }));
    EXPECT_EQ(WinQueryFocus(), hwndC2);
    EXPECT_EQ(WinQueryActiveWindow(), hwndF2);
    EXPECT_EQ(WinQueryWindow(hwndDesktop, QW_TOP), hwndF2);
    EXPECT_EQ(WinQueryWindowPtr(hwndF2, QWP_FOCUSSAVE), hwndC2);

    // Within one frame the activation stays.
    HWND hwndOther = Child("C2b", 0, 0, 1, 1, hwndF2);
    log.clear();
    ASSERT_TRUE(WinSetFocus(hwndOther));
    EXPECT_EQ(Trace({WM_ACTIVATE, WM_ADJUSTWINDOWPOS}), Lines{});
    // The same window again: nothing at all.
    log.clear();
    ASSERT_TRUE(WinSetFocus(hwndOther));
    EXPECT_TRUE(log.empty());
}

TEST_F(WmFocusTest, EachFlagLeavesOutItsMessage)
{
    ASSERT_TRUE(WinFocusChange(hwndC2, 0));
    const Lines baseline = FocusTrace();
    StartInC1();

    struct FlagCase {
        uint16_t fl;
        const char *pszLeftOut;
    };
    constexpr FlagCase kFlags[] = {
        {FC_NOSETFOCUS, "C2 WM_SETFOCUS(C1, 1)"},        {FC_NOLOSEFOCUS, "C1 WM_SETFOCUS(C2, 0)"},
        {FC_NOSETACTIVE, "F2 WM_ACTIVATE(1, F2)"},       {FC_NOLOSEACTIVE, "F1 WM_ACTIVATE(0, F1)"},
        {FC_NOSETSELECTION, "C2 WM_SETSELECTION(1, 0)"}, {FC_NOLOSESELECTION, "C1 WM_SETSELECTION(0, 0)"},
    };
    for (const FlagCase &c : kFlags) {
        SCOPED_TRACE(c.pszLeftOut);
        ASSERT_TRUE(WinFocusChange(hwndC2, c.fl));
        Lines expected;
        for (const std::string &line : baseline) {
            if (line == c.pszLeftOut)
                continue;
            // The flags travel in the low word of WM_FOCUSCHANGE's mp2.
            std::string withFlags = line;
            const size_t at = withFlags.find("WM_FOCUSCHANGE(");
            if (at != std::string::npos) {
                const size_t comma = withFlags.find(", ");
                const bool fGaining = withFlags.find("10000") != std::string::npos;
                withFlags = withFlags.substr(0, comma + 2) + Hex(MPFROM2SHORT(c.fl, fGaining)) + ")";
            }
            expected.push_back(withFlags);
        }
        EXPECT_EQ(FocusTrace(), expected);
        EXPECT_EQ(WinQueryFocus(), hwndC2);
        EXPECT_EQ(WinQueryActiveWindow(), hwndF2);
        StartInC1();
    }

    // Not brought to the top: the z-order stays and nobody is asked to adjust.
    ASSERT_TRUE(WinFocusChange(hwndC2, FC_NOBRINGTOTOP));
    EXPECT_EQ(WinQueryWindow(hwndDesktop, QW_TOP), hwndF1);
    EXPECT_EQ(Trace({WM_ADJUSTWINDOWPOS}), Lines{});
    EXPECT_EQ(Trace({WM_ACTIVATE}), (Lines{"F1 WM_ACTIVATE", "F2 WM_ACTIVATE"}));
}

TEST_F(WmFocusTest, FramesAroundANestedFrameFollowItsActivation)
{
    HWND hwndO = Child("O", 0, 20, 80, 5, nullptr, kFrameClass);
    HWND hwndOC = Child("OC", 1, 1, 78, 3, hwndO);
    HWND hwndI = Child("I", 1, 0, 30, 3, hwndOC, kFrameClass);
    HWND hwndIC = Child("IC", 1, 1, 28, 1, hwndI);
    log.clear();

    ASSERT_TRUE(WinSetFocus(hwndIC));
    EXPECT_EQ(WinQueryActiveWindow(), hwndI);
    EXPECT_EQ(TraceWithParams({WM_ACTIVATE}),
              (Lines{"F1 WM_ACTIVATE(0, F1)", "I WM_ACTIVATE(1, I)", "O WM_ACTIVATE(1, O)"}));
    // The outer frame heard which window got the focus, after the focus was set.
    const Lines focusLines = TraceWithParams({WM_FOCUSCHANGE, WM_SETFOCUS});
    ASSERT_FALSE(focusLines.empty());
    EXPECT_EQ(focusLines.back(), "O WM_FOCUSCHANGE(IC, 10000)");
    EXPECT_EQ(WinQueryWindow(hwndDesktop, QW_TOP), hwndO);
    EXPECT_EQ(WinQueryWindow(hwndOC, QW_TOP), hwndI);

    log.clear();
    ASSERT_TRUE(WinSetFocus(hwndC2));
    EXPECT_EQ(TraceWithParams({WM_ACTIVATE}),
              (Lines{"I WM_ACTIVATE(0, I)", "O WM_ACTIVATE(0, O)", "F2 WM_ACTIVATE(1, F2)"}));
    const Lines lines = TraceWithParams({WM_FOCUSCHANGE});
    EXPECT_NE(std::find(lines.begin(), lines.end(), "O WM_FOCUSCHANGE(IC, 0)"), lines.end());
}

TEST_F(WmFocusTest, ActivatingAFrameGivesTheFocusBackToItsSavedWindow)
{
    HWND hwndC1b = Child("C1b", 0, 0, 1, 1, hwndF1);
    ASSERT_TRUE(WinSetFocus(hwndC1b));
    ASSERT_TRUE(WinSetFocus(hwndC2));
    ASSERT_TRUE(WinSetActiveWindow(hwndF1));
    EXPECT_EQ(WinQueryFocus(), hwndC1b);
    EXPECT_EQ(WinQueryActiveWindow(), hwndF1);

    // A saved window that is gone leaves the focus to the frame itself.
    ASSERT_TRUE(WinSetFocus(hwndC2));
    ASSERT_TRUE(WinDestroyWindow(hwndC1b));
    ASSERT_TRUE(WinSetActiveWindow(hwndC1));
    EXPECT_EQ(WinQueryFocus(), hwndF1);

    // A click passed to the default procedure activates the window's frame.
    WinSendMsg(hwndC2, WM_BUTTON1DOWN, MPFROM2SHORT(3, 3), 0);
    EXPECT_EQ(WinQueryActiveWindow(), hwndF2);

    ASSERT_TRUE(WinSetActiveWindow(nullptr));
    EXPECT_EQ(WinQueryFocus(), nullptr);
    EXPECT_EQ(WinQueryActiveWindow(), nullptr);
}

TEST_F(WmFocusTest, SystemModalStateMovesWithTheActivation)
{
    WinSetSysModalWindow(hwndF1);
    ASSERT_TRUE(WinSetFocus(hwndC2));
    EXPECT_EQ(WinQuerySysModalWindow(), hwndF2);
    // A focus outside every frame does not end it.
    ASSERT_TRUE(WinSetFocus(nullptr));
    EXPECT_EQ(WinQuerySysModalWindow(), hwndF2);
}

TEST_F(WmFocusTest, DisablingTheFrameAroundTheFocusLeavesNoFocus)
{
    HWND hwndDeep = Child("deep", 0, 0, 2, 2, hwndC1);
    ASSERT_TRUE(WinSetFocus(hwndDeep));
    log.clear();
    ASSERT_TRUE(WinEnableWindow(hwndF1, FALSE));
    EXPECT_EQ(WinQueryFocus(), nullptr);
    EXPECT_EQ(TraceWithParams({WM_ENABLE}), (Lines{"F1 WM_ENABLE(0, 0)"}));
    EXPECT_FALSE(WinIsWindowEnabled(hwndDeep));
    EXPECT_TRUE(WinIsWindowEnabled(hwndC2));
    // Asking for the state it has already: no message.
    log.clear();
    ASSERT_TRUE(WinEnableWindow(hwndF1, FALSE));
    EXPECT_TRUE(log.empty());

    // Disabling a window beside the focus leaves the focus alone.
    ASSERT_TRUE(WinEnableWindow(hwndF1, TRUE));
    ASSERT_TRUE(WinSetFocus(hwndC2));
    ASSERT_TRUE(WinEnableWindow(hwndF1, FALSE));
    EXPECT_EQ(WinQueryFocus(), hwndC2);
}

}  // namespace
