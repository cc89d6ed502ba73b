// Move/size tracking: the rules for sizes and boundaries, keyboard and mouse moving and
// sizing through the tracking loop, accepting and cancelling, the focus, WM_QUIT, and
// the outline on the screen.
#include <string>
#include <vector>

#include "core/track-fixture.h"
#include "kw-text/core/tracking/win-track.h"

namespace {

constexpr const char *kBoxClass = "TBox";
constexpr RECTL kBoxRect{10, 3, 21, 7};  // the box's place on the desktop

// Set while a press on the box is to start tracking on the desktop, as a press on a
// title bar does; the result of that tracking.
TRACKINFO *ptiOnPress = nullptr;
BOOL fAcceptedOnPress = FALSE;

MRESULT BoxProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_BUTTON1DOWN:
        if (ptiOnPress)
            fAcceptedOnPress = WinTrackRect(WinQueryWindow(hwnd, QW_PARENT), nullptr, ptiOnPress);
        return TRUE;
    case WM_PAINT:
        PsDrawBox(PVOIDFROMMP<PS>(mp1), nullptr, nullptr, 0x1F42, PSO_FILL);
        WinInvalidateRect(hwnd, nullptr, FALSE);
        return TRUE;
    case WM_TIMER:
        // The box takes the focus when its timer fires (a window elsewhere that grabs
        // the focus in the middle of tracking).
        WinSetFocus(hwnd);
        WinStopTimer(hwnd, SHORT1FROMMP(mp1));
        return TRUE;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// A record as a frame fills it for its parent: the keep-visible amounts 1, one cell per
// arrow key, the desktop as the boundary.
TRACKINFO FrameInfo(uint16_t fs, RECTL rcTrack = kBoxRect)
{
    TRACKINFO ti;
    ti.fs = fs;
    ti.rcTrack = rcTrack;
    ti.rcBoundary = RECTL{0, 0, 39, 11};
    ti.cxGrid = ti.cyGrid = 1;
    ti.cxKeepRight = ti.cyKeepBottom = ti.cxKeepLeft = ti.cyKeepTop = 1;
    return ti;
}

class TrackTest : public ToolkitTest {
protected:
    HWND hwndBox = nullptr;
    HWND hwndOther = nullptr;

    void SetUp() override
    {
        ToolkitTest::SetUp();
        ASSERT_TRUE(WinRegisterClass(kBoxClass, BoxProc, 0, 0));
        hwndBox = WinCreateWindow(hwndDesktop, kBoxClass, nullptr, WS_VISIBLE, kBoxRect.xLeft, kBoxRect.yTop, 12, 5,
                                  nullptr, HWND_TOP, 1, nullptr);
        hwndOther = WinCreateWindow(hwndDesktop, kBoxClass, nullptr, 0, 0, 0, 1, 1, nullptr, HWND_TOP, 2, nullptr);
        ASSERT_TRUE(hwndBox && hwndOther);
        WinSetFocus(hwndOther);
        Idle();
    }

    BOOL Track(TRACKINFO &ti, std::initializer_list<UserStep> steps)
    {
        input.script.assign(steps);
        return WinTrackRect(hwndDesktop, nullptr, &ti);
    }

    // Tracking begun by the press that starts the script, through the main loop.
    BOOL TrackFromPress(TRACKINFO &ti, std::initializer_list<UserStep> steps)
    {
        ptiOnPress = &ti;
        fAcceptedOnPress = FALSE;
        Play(steps);
        ptiOnPress = nullptr;
        return fAcceptedOnPress;
    }
};

// ---------------------------------------------------------------------------------
// The rules on their own.

TEST(TrackRules, NormalisingBringsTheRectangleWithinSizesAndBoundary)
{
    struct Case {
        const char *pszName;
        RECTL rcTrack;
        int16_t cxMin, cyMin, cxMax, cyMax;
        uint16_t fs;
        RECTL rcExpected;
    };
    const Case kCases[] = {
        {"empty becomes one cell", RECTL{}, 0, 0, 0, 0, 0, RECTL{0, 0, 0, 0}},
        {"grown to the minimum from the top-left", RECTL{10, 10, 11, 11}, 5, 3, 0, 0, 0, RECTL{7, 9, 11, 11}},
        {"cut to the maximum at the top-left", RECTL{0, 0, 39, 9}, 1, 1, 20, 5, 0, RECTL{20, 5, 39, 9}},
        {"cut to the boundary", RECTL{35, 10, 44, 14}, 1, 1, 0, 0, TF_ALLINBOUNDARY, RECTL{35, 10, 39, 11}},
        {"partly inside is enough", RECTL{35, 10, 44, 14}, 1, 1, 0, 0, TF_PARTINBOUNDARY, RECTL{35, 10, 44, 14}},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.pszName);
        TRACKINFO ti = FrameInfo(c.fs, c.rcTrack);
        ti.cxMinTrack = c.cxMin;
        ti.cyMinTrack = c.cyMin;
        ti.cxMaxTrack = c.cxMax;
        ti.cyMaxTrack = c.cyMax;
        TrackNormalise(ti);
        EXPECT_EQ(ti.rcTrack, c.rcExpected);
        EXPECT_GE(ti.cxMinTrack, 1);
        EXPECT_GE(ti.cxMaxTrack, ti.cxMinTrack);
    }
}

TEST(TrackRules, FollowingThePointer)
{
    struct Case {
        const char *pszName;
        uint16_t fs;  // sides and boundary flag
        POINTL ptl;
        int16_t cxKeep;  // keep-visible columns at both side edges
        RECTL rcExpected;
    };
    // The box is 10..21 x 3..7; the pointer grabbed it 2 columns and 1 row from its corner;
    // the boundary is 0..29 x 0..11; sizes between 4 x 2 and 20 x 10.
    const Case kCases[] = {
        {"moved with the grab kept", TF_MOVE, {20, 8}, 1, RECTL{18, 7, 29, 11}},
        {"moved right stops with the kept column inside", TF_MOVE | TF_PARTINBOUNDARY, {40, 4}, 1, RECTL{29, 3, 40, 7}},
        {"with three columns kept", TF_MOVE | TF_PARTINBOUNDARY, {40, 4}, 3, RECTL{27, 3, 38, 7}},
        {"moved left stops likewise", TF_MOVE | TF_PARTINBOUNDARY, {-30, 4}, 3, RECTL{-9, 3, 2, 7}},
        {"moved all inside", TF_MOVE | TF_ALLINBOUNDARY, {40, 20}, 1, RECTL{18, 7, 29, 11}},
        {"left side past the right one stops at the minimum", TF_LEFT, {30, 5}, 1, RECTL{18, 3, 21, 7}},
        {"left side held at the maximum", TF_LEFT, {-5, 5}, 1, RECTL{2, 3, 21, 7}},
        {"bottom side up to the minimum", TF_BOTTOM, {15, 0}, 1, RECTL{10, 3, 21, 4}},
        {"corner", TF_RIGHT | TF_BOTTOM, {25, 9}, 1, RECTL{10, 3, 25, 9}},
        {"sized side stops at the boundary", TF_TOP | TF_ALLINBOUNDARY, {15, -5}, 1, RECTL{10, 0, 21, 7}},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.pszName);
        TRACKINFO ti = FrameInfo(c.fs & ~TF_MOVE);
        ti.rcBoundary = RECTL{0, 0, 29, 11};
        ti.cxMinTrack = 4;
        ti.cyMinTrack = 2;
        ti.cxMaxTrack = 20;
        ti.cyMaxTrack = 10;
        ti.cxKeepLeft = ti.cxKeepRight = c.cxKeep;
        EXPECT_EQ(TrackFollowPointer(ti, c.fs & TF_MOVE, c.ptl, POINTL{2, 1}), c.rcExpected);
    }
}

// ---------------------------------------------------------------------------------
// Tracking with the keys and the mouse.

TEST_F(TrackTest, KeyboardMovingStepsByTheGridAndEnterAccepts)
{
    TRACKINFO ti = FrameInfo(TF_MOVE | TF_SETPOINTERPOS | TF_PARTINBOUNDARY);
    EXPECT_TRUE(Track(ti, {Key(VK_RIGHT), Key(VK_RIGHT), Key(VK_DOWN), Key(VK_LEFT), Key(VK_DOWN), Key(VK_ENTER)}));
    EXPECT_EQ(ti.rcTrack, (RECTL{11, 5, 22, 9}));
    // The pointer went to the centre and travelled with the keys.
    EXPECT_EQ(input.ptlPointer, (POINTL{16, 7}));
    EXPECT_EQ(WinQueryFocus(), hwndOther);
    EXPECT_EQ(WinSystemState().hwndCapture, nullptr);
    EXPECT_EQ(WinQueryWindowPtr(hwndDesktop, QWP_PFNWP), reinterpret_cast<void *>(ToolkitTest::DesktopProc));
}

TEST_F(TrackTest, KeysPastALimitLeaveNoDeadPressesBehind)
{
    // The rectangle stops at a limit however often the key is pressed; the first press
    // the other way moves it again at once.
    struct Case {
        const char *pszName;
        uint16_t fs;
        std::vector<UserStep> steps;
        RECTL rcExpected;
    };
    std::vector<UserStep> aMoveRight(40, Key(VK_RIGHT));
    aMoveRight.push_back(Key(VK_LEFT));
    aMoveRight.push_back(Key(VK_ENTER));
    // Left chooses the left side; it is pushed right up to the minimum width of 4.
    std::vector<UserStep> aSizeLeft(21, Key(VK_RIGHT));
    aSizeLeft.front() = Key(VK_LEFT);
    aSizeLeft.push_back(Key(VK_LEFT));
    aSizeLeft.push_back(Key(VK_ENTER));
    std::vector<UserStep> aSizeTop(12, Key(VK_UP));
    aSizeTop.push_back(Key(VK_DOWN));
    aSizeTop.push_back(Key(VK_ENTER));
    const Case kCases[] = {
        {"moved against the kept column", TF_MOVE | TF_SETPOINTERPOS | TF_PARTINBOUNDARY, aMoveRight,
         RECTL{38, 3, 49, 7}},
        {"a side held at the minimum size", TF_SETPOINTERPOS | TF_PARTINBOUNDARY, aSizeLeft, RECTL{17, 3, 21, 7}},
        {"a side held at the boundary", TF_SETPOINTERPOS | TF_ALLINBOUNDARY, aSizeTop, RECTL{10, 1, 21, 7}},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.pszName);
        TRACKINFO ti = FrameInfo(c.fs);
        ti.cxMinTrack = 4;
        input.script.assign(c.steps.begin(), c.steps.end());
        EXPECT_TRUE(WinTrackRect(hwndDesktop, nullptr, &ti));
        EXPECT_EQ(ti.rcTrack, c.rcExpected);
    }
}

// An arrow held while the program was busy comes once with its repeat count and moves
// the rectangle as many steps.
TEST_F(TrackTest, AnArrowWithARepeatCountMovesThatManySteps)
{
    TRACKINFO ti = FrameInfo(TF_MOVE | TF_SETPOINTERPOS | TF_PARTINBOUNDARY);
    ASSERT_TRUE(
        WinPostMsg(HWND_INPUT, WM_CHAR, CharMsgMp1(KC_VIRTUALKEY | KC_SCANCODE, 3, 0), CharMsgMp2(0, VK_RIGHT)));
    input.script.assign({Key(VK_ENTER)});
    EXPECT_TRUE(WinTrackRect(hwndDesktop, nullptr, &ti));
    EXPECT_EQ(ti.rcTrack, (RECTL{13, 3, 24, 7}));
}

TEST_F(TrackTest, CancellingLeavesTheOriginalRectangle)
{
    struct Case {
        const char *pszName;
        std::vector<UserStep> steps;
    };
    const Case kCases[] = {
        {"Escape", {Key(VK_RIGHT), Key(VK_DOWN), Key(VK_ESC)}},
        {"button 2", {MoveTo(25, 9), Button(WM_BUTTON2UP, 25, 9)}},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.pszName);
        TRACKINFO ti = FrameInfo(TF_MOVE | TF_SETPOINTERPOS | TF_PARTINBOUNDARY);
        input.script.assign(c.steps.begin(), c.steps.end());
        EXPECT_FALSE(WinTrackRect(hwndDesktop, nullptr, &ti));
        EXPECT_EQ(ti.rcTrack, kBoxRect);
        EXPECT_EQ(WinQueryFocus(), hwndOther);
    }
}

TEST_F(TrackTest, MouseTwitchDuringKeyboardMovingDoesNotSnapTheRectangle)
{
    // The keys put the pointer at (16, 5); the real mouse sits at (2, 1). Its first
    // report takes nothing along; after it the mouse moves the rectangle from there.
    TRACKINFO ti = FrameInfo(TF_MOVE | TF_SETPOINTERPOS | TF_PARTINBOUNDARY);
    EXPECT_TRUE(Track(ti, {Key(VK_RIGHT), MoveTo(2, 1), Key(VK_ENTER)}));
    EXPECT_EQ(ti.rcTrack, (RECTL{11, 3, 22, 7}));

    ti = FrameInfo(TF_MOVE | TF_SETPOINTERPOS | TF_PARTINBOUNDARY);
    EXPECT_TRUE(Track(ti, {Key(VK_RIGHT), MoveTo(2, 1), MoveTo(4, 2), Key(VK_LEFT), MoveTo(5, 2), Key(VK_ENTER)}));
    EXPECT_EQ(ti.rcTrack, (RECTL{12, 4, 23, 8})) << "right 1, mouse +2 +1, left 1, the twitch after it ignored";
}

TEST_F(TrackTest, KeyboardSizingChoosesASideWithTheFirstArrow)
{
    TRACKINFO ti = FrameInfo(TF_SETPOINTERPOS | TF_PARTINBOUNDARY);
    ti.cxMinTrack = 4;
    // Down chooses the bottom, two more move it; Right chooses the right side, Left
    // moves it back one; Up then moves the bottom again, as it is active.
    EXPECT_TRUE(
        Track(ti, {Key(VK_DOWN), Key(VK_DOWN), Key(VK_DOWN), Key(VK_RIGHT), Key(VK_LEFT), Key(VK_UP), Key(VK_ENTER)}));
    EXPECT_EQ(ti.rcTrack, (RECTL{10, 3, 20, 8}));
}

TEST_F(TrackTest, TheMouseMovesAndSizesAndButtonOneAccepts)
{
    // Moving: the pointer keeps its offset from the corner where it was pressed, also
    // when the terminal sent the whole quick drag in one write, so the pointer had gone
    // on before the press was handled.
    TRACKINFO ti = FrameInfo(TF_MOVE | TF_PARTINBOUNDARY);
    EXPECT_TRUE(
        TrackFromPress(ti, {Button(WM_BUTTON1DOWN, 12, 4), MoveTo(16, 6), MoveTo(20, 8), Button(WM_BUTTON1UP, 20, 8)}));
    EXPECT_EQ(ti.rcTrack, (RECTL{18, 7, 29, 11}));
    ti = FrameInfo(TF_MOVE | TF_PARTINBOUNDARY);
    EXPECT_TRUE(TrackFromPress(
        ti, {Burst(3), Button(WM_BUTTON1DOWN, 12, 4), MoveTo(16, 6), MoveTo(20, 8), Button(WM_BUTTON1UP, 20, 8)}));
    EXPECT_EQ(ti.rcTrack, (RECTL{18, 7, 29, 11})) << "press and moves in one read";
    ti = FrameInfo(TF_MOVE | TF_PARTINBOUNDARY);
    EXPECT_TRUE(TrackFromPress(
        ti, {Burst(4), Button(WM_BUTTON1DOWN, 12, 4), MoveTo(16, 6), MoveTo(20, 8), Button(WM_BUTTON1UP, 20, 8)}));
    EXPECT_EQ(ti.rcTrack, (RECTL{18, 7, 29, 11})) << "the whole drag in one read";

    // Sizing with no side chosen: the pointer starts in the middle (15, 5), where the
    // real mouse is not: its first report (3, 2) only ties it to that pointer. Leaving
    // through the bottom edge makes the bottom follow; a release elsewhere puts it there.
    ti = FrameInfo(TF_SETPOINTERPOS | TF_PARTINBOUNDARY);
    EXPECT_TRUE(Track(ti, {MoveTo(3, 2), MoveTo(3, 3), MoveTo(3, 6), Button(WM_BUTTON1UP, 3, 7)}));
    EXPECT_EQ(ti.rcTrack, (RECTL{10, 3, 21, 10}));

    // A pointer that starts outside chooses nothing until it has been inside. The
    // program last saw it at (30, 9).
    Play({MoveTo(30, 9)});
    ti = FrameInfo(TF_PARTINBOUNDARY);
    EXPECT_TRUE(Track(ti, {MoveTo(25, 9), MoveTo(20, 6), MoveTo(20, 1), Button(WM_BUTTON1UP, 20, 1)}));
    EXPECT_EQ(ti.rcTrack, (RECTL{10, 1, 21, 7}));
}

TEST_F(TrackTest, LosingTheFocusCancelsAndTheFocusStaysWhereItWent)
{
    WinStartTimer(hwndBox, 1, 100);
    TRACKINFO ti = FrameInfo(TF_MOVE | TF_SETPOINTERPOS | TF_PARTINBOUNDARY);
    EXPECT_FALSE(Track(ti, {Key(VK_RIGHT), Wait(200)}));
    EXPECT_EQ(ti.rcTrack, kBoxRect);
    EXPECT_EQ(WinQueryFocus(), hwndBox);
}

TEST_F(TrackTest, QuitEndsTrackingAndStaysForTheMainLoop)
{
    WinPostMsg(hwndDesktop, WM_QUIT, 0, 0);
    TRACKINFO ti = FrameInfo(TF_MOVE | TF_SETPOINTERPOS);
    EXPECT_FALSE(Track(ti, {}));
    QMSG qmsg;
    ASSERT_TRUE(WinPeekMsg(&qmsg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(qmsg.hwnd, hwndDesktop);
}

TEST_F(TrackTest, RefusesWhileACaptureIsHeldAndOnlyCorrectsWhenValidating)
{
    TRACKINFO ti = FrameInfo(TF_MOVE);
    ASSERT_TRUE(WinSetCapture(hwndBox));
    EXPECT_FALSE(Track(ti, {}));
    WinSetCapture(nullptr);

    ti = FrameInfo(TF_VALIDATE | TF_ALLINBOUNDARY, RECTL{35, 10, 44, 14});
    EXPECT_TRUE(Track(ti, {}));
    EXPECT_EQ(ti.rcTrack, (RECTL{35, 10, 39, 11}));
    EXPECT_EQ(ti.cxKeyboard, WinQuerySysValue(SV_CXSIZEBORDER));
}

// ---------------------------------------------------------------------------------
// The outline.

std::vector<std::string> *pScreenDuringTracking = nullptr;
ToolkitTest *pTestForHook = nullptr;

class TrackOutlineTest : public TrackTest {
protected:
    std::vector<std::string> screenDuring;

    // Looks at the screen when the Enter that ends tracking comes along.
    static BOOL Filter(QMSG *pqmsg, uint16_t usCode)
    {
        if (usCode == 8 && pqmsg->msg == WM_CHAR && VirtualKeyFromMp(pqmsg->mp2) == VK_ENTER)
            *pScreenDuringTracking = static_cast<TrackOutlineTest *>(pTestForHook)->Screen();
        return FALSE;
    }
};

TEST_F(TrackOutlineTest, TheOutlineCoversTheBorderCellsAndGoesWithoutATrace)
{
    const std::vector<std::string> screenBefore = Screen();
    pScreenDuringTracking = &screenDuring;
    pTestForHook = this;
    ASSERT_TRUE(WinSetHook(HookProc(&TrackOutlineTest::Filter), HK_MSGFILTER));
    TRACKINFO ti = FrameInfo(TF_MOVE | TF_SETPOINTERPOS | TF_PARTINBOUNDARY);
    // A moment with nothing to do before Enter: what the keys changed reaches the
    // display once the queue has run dry.
    EXPECT_TRUE(Track(ti, {Key(VK_RIGHT), Key(VK_RIGHT), Wait(10), Wait(10), Wait(10), Key(VK_ENTER)}));
    WinReleaseHook(HookProc(&TrackOutlineTest::Filter), HK_MSGFILTER);

    const std::string s(12, '\xB1');
    const std::vector<std::string> expected = {
        "........................................",
        "........................................",
        "........................................",
        "..........BB" + s + "................",
        "..........BB\xB1"
        "BBBBBBBBB.\xB1"
        "................",
        "..........BB\xB1"
        "BBBBBBBBB.\xB1"
        "................",
        "..........BB\xB1"
        "BBBBBBBBB.\xB1"
        "................",
        "..........BB" + s + "................",
        "........................................",
        "........................................",
        "........................................",
        "........................................",
    };
    EXPECT_EQ(screenDuring, expected);
    EXPECT_EQ(Screen(), screenBefore);
    EXPECT_EQ(WinQuerySysValue(SV_POINTERSTATE48), -1);
}

TEST_F(TrackOutlineTest, WindowsRepaintedDuringTrackingDoNotWipeTheOutline)
{
    pScreenDuringTracking = &screenDuring;
    pTestForHook = this;
    ASSERT_TRUE(WinSetHook(HookProc(&TrackOutlineTest::Filter), HK_MSGFILTER));
    TRACKINFO ti = FrameInfo(TF_MOVE | TF_SETPOINTERPOS | TF_PARTINBOUNDARY);
    // The box repaints itself under the outline while tracking runs.
    WinPostMsg(hwndBox, WM_PAINT, MPFROMP(WinQueryWindowPS(hwndBox)), 0);
    // The paint, the pointer's move to the centre, then a moment with nothing to do:
    // the screen is composed before Enter comes.
    EXPECT_TRUE(Track(ti, {Wait(10), Wait(10), Wait(10), Key(VK_ENTER)}));
    WinReleaseHook(HookProc(&TrackOutlineTest::Filter), HK_MSGFILTER);
    ASSERT_EQ(screenDuring.size(), 12u);
    EXPECT_EQ(screenDuring[3], ".........." + std::string(12, '\xB1') + "..................");
    EXPECT_EQ(screenDuring[5], "..........\xB1"
                               "BBBBBBBBBB\xB1"
                               "..................");
}

}  // namespace
