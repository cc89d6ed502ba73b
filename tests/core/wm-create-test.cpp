// Creating and destroying windows: the desktop, refusals, the messages in their
// order, the cell buffer, vetoes, the clean-up a dead window leaves, and stale handles.
#include "kw-text/core/resources/resource.h"
#include "tests/device/scoped-env.h"
#include "wm-fixture.h"

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

using Lines = std::vector<std::string>;

TEST_F(WmTest, FirstWindowIsTheDesktopWhateverParentItNames)
{
    // The fixture's desktop has to go first: while a desktop exists, a creation is judged by its
    // parent, as the last check of this test shows.
    ASSERT_TRUE(WinDestroyWindow(hwndDesktop));
    EXPECT_EQ(WinQueryDesktopWindow(), nullptr);
    EXPECT_FALSE(WinIsWindow(hwndDesktop));

    // The address of an int can't be a window, so success here proves that the parent argument is
    // not examined when there is no desktop.
    int iNotAWindow = 0;
    hwndDesktop = Create(reinterpret_cast<HWND>(&iNotAWindow), kPlainClass, "new desktop", 0, 0, 0, 80, 25);
    ASSERT_TRUE(hwndDesktop);
    EXPECT_EQ(WinQueryDesktopWindow(), hwndDesktop);
    EXPECT_EQ(WinQueryWindow(hwndDesktop, QW_PARENT), nullptr);
    EXPECT_EQ(WinQueryWindowUShort(hwndDesktop, QWS_DEPTH), 0);
    // The desktop is its own first and last sibling.
    EXPECT_EQ(WinQueryWindow(hwndDesktop, QW_FIRSTSIBLING), hwndDesktop);
    EXPECT_EQ(WinQueryWindow(hwndDesktop, QW_LASTSIBLING), hwndDesktop);

    // With a desktop in place again a null parent no longer makes a root, so there is one desktop
    // at a time.
    EXPECT_EQ(Create(nullptr, kPlainClass, "second root", 0, 0, 0, 5, 5), nullptr);
}

TEST_F(WmTest, CreationIsRefusedForBadClassesAndRelations)
{
    // "in A" lies one level down and "dead" is destroyed, which leaves A as the desktop's single
    // child. The checks at the end of the loop rely on that.
    HWND hwndA = Child("A", 0, 0, 5, 5);
    HWND hwndInA = Child("in A", 0, 0, 2, 2, hwndA);
    HWND hwndDead = Child("dead", 0, 0, 5, 5);
    ASSERT_TRUE(WinDestroyWindow(hwndDead));

    struct RefusalCase {
        const char *pszWhat;
        HWND hwndParent;
        const char *pszClass;
        HWND hwndInsertBehind;
    };
    const RefusalCase kCases[] = {
        {"unregistered class", hwndDesktop, "#NONE", HWND_TOP},
        {"class name compared exactly", hwndDesktop, "twin", HWND_TOP},
        {"null parent", nullptr, kPlainClass, HWND_TOP},
        {"destroyed parent", hwndDead, kPlainClass, HWND_TOP},
        {"insert behind a window of another parent", hwndDesktop, kPlainClass, hwndInA},
        {"insert behind a destroyed window", hwndDesktop, kPlainClass, hwndDead},
    };
    for (const RefusalCase &c : kCases) {
        SCOPED_TRACE(c.pszWhat);
        // Cleared in each pass, so that an empty log shows the refusal came before any message was
        // sent, WM_CREATE included.
        log.clear();
        EXPECT_EQ(Create(c.hwndParent, c.pszClass, "refused", WS_VISIBLE, 0, 0, 3, 3, nullptr, c.hwndInsertBehind),
                  nullptr);
        EXPECT_TRUE(log.empty());
        // A is still on top with nothing behind it, so the refused window was not left linked
        // among the siblings.
        EXPECT_EQ(WinQueryWindow(hwndDesktop, QW_TOP), hwndA);
        EXPECT_EQ(WinQueryWindow(hwndA, QW_NEXT), nullptr);
    }
}

TEST_F(WmTest, VisibleChildGetsItsMessagesInOrder)
{
    HWND hwnd = Create(hwndDesktop, kMoveClass, "W", WS_VISIBLE, 2, 1, 10, 3);
    ASSERT_TRUE(hwnd);
    EXPECT_EQ(Trace({WM_CREATE, WM_ADJUSTWINDOWPOS, WM_MOVE, WM_SIZE, WM_PAINT, WM_SHOW}),
              (Lines{"W WM_CREATE", "W WM_ADJUSTWINDOWPOS", "W WM_MOVE", "W WM_SIZE", "W WM_PAINT", "W WM_SHOW"}));

    ASSERT_EQ(LogOf(hwnd, WM_SIZE).size(), 1u);
    // WM_SIZE carries the old size in mp1 and the new one in mp2. A new window starts from no
    // area, hence 0 by 0 and then 10 by 3.
    const LoggedMsg size = LogOf(hwnd, WM_SIZE)[0];
    EXPECT_EQ(size.mp1, MPFROM2SHORT(0, 0));
    EXPECT_EQ(size.mp2, MPFROM2SHORT(10, 3));
    const LoggedMsg paint = LogOf(hwnd, WM_PAINT).at(0);
    EXPECT_EQ(paint.mp1, MPFROMP(WinQueryWindowPtr(hwnd, QWP_PS)));
    EXPECT_EQ(paint.mp2, MPFROM2SHORT(10, 3));
    EXPECT_EQ(LogOf(hwnd, WM_SHOW).at(0).mp1, MPFROMSHORT(TRUE));

    // The right and bottom edges are inclusive: 2 + 10 - 1 = 11 and 1 + 3 - 1 = 3.
    EXPECT_EQ(RectOf(hwnd), (RECTL{2, 1, 11, 3}));
    auto *pps = static_cast<PS *>(WinQueryWindowPtr(hwnd, QWP_PS));
    ASSERT_TRUE(pps);
    // One cell for each position: 10 columns times 3 rows.
    EXPECT_EQ(pps->cells.size(), 30u);
    EXPECT_TRUE(WinQueryWindowULong(hwnd, QWL_STYLE) & WS_VISIBLE);
}

TEST_F(WmTest, CreateStructCarriesTheMergedStyleAndPlacesTheWindow)
{
    CREATESTRUCT csSeen;
    uint32_t flStyleDuringCreate = 0;
    int iCtlData = 7;
    anyHandler = [&](HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2) -> std::optional<MRESULT> {
        // The cast alone reads nothing. The test below checks the message before it touches
        // pcs->id, because mp2 is a CREATESTRUCT only for WM_CREATE. The id keeps "below", which
        // passes through this handler too, out of the checks.
        auto *pcs = PVOIDFROMMP<CREATESTRUCT>(mp2);
        if (msg != WM_CREATE || pcs->id != 42)
            return std::nullopt;
        EXPECT_EQ(PVOIDFROMMP(mp1), &iCtlData);
        // A copy is kept because the handler changes the record right afterwards, and the checks
        // below want the values as they were handed in.
        csSeen = *pcs;
        flStyleDuringCreate = WinQueryWindowULong(hwnd, QWL_STYLE);
        // A procedure may choose its own place, as the frame does.
        pcs->x = 4;
        pcs->y = 5;
        pcs->cx = 6;
        pcs->cy = 2;
        // Zero lets the creation go on; a nonzero answer to WM_CREATE would refuse the window.
        return 0;
    };
    // This window serves as the owner and as the sibling to get behind: HWND_BOTTOM must place the
    // new window after it.
    HWND hwndBelow = Child("below", 0, 0, 1, 1);
    HWND hwnd = WinCreateWindow(hwndDesktop, kPlainClass, "text", WS_VISIBLE | WS_TABSTOP | 0x0003, 1, 1, 9, 9,
                                hwndBelow, HWND_BOTTOM, 42, &iCtlData);
    ASSERT_TRUE(hwnd);

    // The record holds the caller's bits joined with those of the class, WS_VISIBLE among them,
    // although the window's own style still lacks that bit at this moment.
    EXPECT_EQ(csSeen.flStyle, WS_VISIBLE | WS_TABSTOP | 0x0003 | kPlainClassStyle);
    // The window itself is not visible yet while WM_CREATE runs.
    EXPECT_EQ(flStyleDuringCreate, WS_TABSTOP | 0x0003 | kPlainClassStyle);
    EXPECT_EQ(csSeen.id, 42);
    EXPECT_EQ(csSeen.cbCtlData, 0) << "a record built in memory: its own cb counts";
    EXPECT_STREQ(csSeen.pszText, "text");
    EXPECT_STREQ(csSeen.pszClass, kPlainClass);
    EXPECT_EQ(csSeen.hwndParent, hwndDesktop);
    EXPECT_EQ(csSeen.hwndOwner, hwndBelow);
    EXPECT_EQ(csSeen.hwndInsertBehind, HWND_BOTTOM);
    // The place chosen by the handler wins over the 1, 1, 9, 9 of the call: from 4, 5 with size 6
    // by 2 the inclusive edges are 4 + 6 - 1 = 9 and 5 + 2 - 1 = 6.
    EXPECT_EQ(RectOf(hwnd), (RECTL{4, 5, 9, 6}));
    EXPECT_EQ(WinQueryWindow(hwnd, QW_OWNER), hwndBelow);
    EXPECT_EQ(WinQueryWindow(hwndBelow, QW_LASTSIBLING), hwnd);
    EXPECT_EQ(WinQueryWindowUShort(hwnd, QWS_ID), 42);
}

TEST_F(WmTest, TemplateItemHandsItsControlDataWithTheBytesLeftInTheTemplate)
{
    std::vector<CREATESTRUCT> acsSeen;
    anyHandler = [&](HWND, uint16_t msg, MPARAM mp1, MPARAM mp2) -> std::optional<MRESULT> {
        if (msg == WM_CREATE) {
            // Records are copied in the order of creation, so the index below tells which window a
            // record belongs to. mp1 must be the same pointer as the record's pCtlData.
            acsSeen.push_back(*PVOIDFROMMP<CREATESTRUCT>(mp2));
            EXPECT_EQ(PVOIDFROMMP(mp1), acsSeen.back().pCtlData);
        }
        return std::nullopt;
    };
    const uint8_t abTemplate[40] = {};
    DLGITEMINFO item;
    item.pszClass = kPlainClass;
    item.pszText = "item";
    item.flStyle = WS_VISIBLE;
    item.x = 2;
    item.cx = 5;
    item.cy = 1;
    item.id = 77;
    // The control data begins at offset 34 of a 40-byte template, which leaves the 6 bytes given
    // as cbCtlData.
    item.pCtlData = abTemplate + 34;
    item.cbCtlData = 6;
    HWND hwndOwner = Child("owner", 0, 0, 1, 1);
    HWND hwnd = WinCreateDlgItemWindow(item, hwndDesktop, hwndOwner);
    ASSERT_TRUE(hwnd);
    // The second item has no control data: a null pointer goes with a count of zero. It is made
    // inside the first item, which also owns it.
    item.pCtlData = nullptr;
    item.cbCtlData = 0;
    ASSERT_TRUE(WinCreateDlgItemWindow(item, hwnd, hwnd));

    ASSERT_EQ(acsSeen.size(), 3u);  // the owner, then the two items
    EXPECT_EQ(acsSeen[1].pCtlData, abTemplate + 34);
    EXPECT_EQ(acsSeen[1].cbCtlData, 6);
    EXPECT_EQ(acsSeen[1].id, 77);
    EXPECT_EQ(acsSeen[1].hwndOwner, hwndOwner);
    EXPECT_EQ(acsSeen[1].hwndInsertBehind, HWND_TOP);
    // item.y was not set and row 0 is expected. The width of 5 ends at column 2 + 5 - 1 = 6, and
    // the height of 1 ends on the row it starts on.
    EXPECT_EQ(RectOf(hwnd), (RECTL{2, 0, 6, 0}));
    EXPECT_EQ(acsSeen[2].pCtlData, nullptr);
    EXPECT_EQ(acsSeen[2].cbCtlData, 0);
    EXPECT_EQ(acsSeen[2].hwndParent, hwnd);
}

TEST_F(WmTest, EmptyWindowHasNoBufferUntilItGetsASize)
{
    // Without an area there is nothing to paint and no change from the initial 0 by 0, so neither
    // WM_PAINT nor WM_SIZE is sent.
    HWND hwnd = Child("W", 3, 3, 0, 0);
    ASSERT_TRUE(hwnd);
    EXPECT_EQ(WinQueryWindowPtr(hwnd, QWP_PS), nullptr);
    EXPECT_TRUE(LogOf(hwnd, WM_PAINT).empty());
    EXPECT_TRUE(LogOf(hwnd, WM_SIZE).empty());

    log.clear();
    // The first real size allocates the buffer, 10 times 3 cells, and the old size reported with
    // WM_SIZE is still 0 by 0.
    ASSERT_TRUE(WinSetWindowPos(hwnd, nullptr, 0, 0, 10, 3, SWP_SIZE));
    auto *pps = static_cast<PS *>(WinQueryWindowPtr(hwnd, QWP_PS));
    ASSERT_TRUE(pps);
    EXPECT_EQ(pps->cells.size(), 30u);
    ASSERT_EQ(LogOf(hwnd, WM_SIZE).size(), 1u);
    EXPECT_EQ(LogOf(hwnd, WM_SIZE)[0].mp1, MPFROM2SHORT(0, 0));
    EXPECT_EQ(LogOf(hwnd, WM_PAINT).size(), 1u);

    // A window that answers WM_SIZE paints for itself.
    handlers[hwnd] = [](HWND, uint16_t msg, MPARAM, MPARAM) -> std::optional<MRESULT> {
        // A nonzero answer holds back the WM_PAINT that would follow. An empty optional leaves the
        // message to the normal handling.
        return msg == WM_SIZE ? std::optional<MRESULT>(1) : std::nullopt;
    };
    log.clear();
    ASSERT_TRUE(WinSetWindowPos(hwnd, nullptr, 0, 0, 4, 4, SWP_SIZE));
    EXPECT_EQ(Trace({WM_SIZE, WM_PAINT}), (Lines{"W WM_SIZE"}));

    // Back to no area: the buffer goes.
    ASSERT_TRUE(WinSetWindowPos(hwnd, nullptr, 0, 0, 0, 4, SWP_SIZE));
    // One zero side is enough: 0 columns by 4 rows has no cells, so the pointer must read null and
    // not refer to an empty buffer.
    EXPECT_EQ(WinQueryWindowPtr(hwnd, QWP_PS), nullptr);
}

TEST_F(WmTest, RefusedCreationIsUndoneEvenIfDestructionIsVetoed)
{
    anyHandler = [&](HWND hwnd, uint16_t msg, MPARAM, MPARAM) -> std::optional<MRESULT> {
        // The desktop is left out, so the answers below concern only the windows made in this
        // test.
        if (hwnd == hwndDesktop)
            return std::nullopt;
        // The window is recognised by name because its handle is not known to the test yet: Create
        // has not returned. The name also stops the nested creation of "inner" from entering this
        // branch again.
        if (msg == WM_CREATE && NameOf(hwnd) == "refuser") {
            // It makes a child of its own first; that one goes too.
            Create(hwnd, kPlainClass, "inner", WS_VISIBLE, 0, 0, 2, 2);
            // Nonzero refuses the creation, at a point where "inner" already exists and has to be
            // cleaned up along with its parent.
            return 1;
        }
        if (msg == WM_DESTROY)
            return 1;  // a veto that is not heard here
        return std::nullopt;
    };
    EXPECT_EQ(Create(hwndDesktop, kPlainClass, "refuser", WS_VISIBLE, 0, 0, 5, 5), nullptr);
    // "inner" is created inside the handler of "refuser", so its WM_CREATE comes second.
    // Destruction then runs from parent to child, and each window gets its WM_DESTROY although the
    // answer is ignored.
    EXPECT_EQ(Trace({WM_CREATE, WM_DESTROY}),
              (Lines{"refuser WM_CREATE", "inner WM_CREATE", "refuser WM_DESTROY", "inner WM_DESTROY"}));
    EXPECT_EQ(WinQueryWindow(hwndDesktop, QW_TOP), nullptr);
}

TEST_F(WmTest, DestructionGoesFromTheWindowToItsChildrenFirstChildFirst)
{
    HWND hwndP = Child("P", 0, 0, 20, 10);
    // B is made before A on purpose: a newer sibling goes on top, so the order of destruction
    // differs from the order of creation.
    HWND hwndB = Child("B", 0, 0, 5, 5, hwndP);
    HWND hwndA = Child("A", 0, 0, 5, 5, hwndP);  // on top of B
    HWND hwndA1 = Child("A1", 0, 0, 2, 2, hwndA);
    log.clear();

    ASSERT_TRUE(WinDestroyWindow(hwndP));
    // Each window is hidden just before its own WM_DESTROY. A is the first child of P, and its
    // whole subtree, here A1, is finished before the walk reaches B.
    EXPECT_EQ(Trace({WM_SHOW, WM_DESTROY}), (Lines{"P WM_SHOW", "P WM_DESTROY", "A WM_SHOW", "A WM_DESTROY",
                                                   "A1 WM_SHOW", "A1 WM_DESTROY", "B WM_SHOW", "B WM_DESTROY"}));
    for (HWND hwnd : {hwndP, hwndA, hwndA1, hwndB}) {
        EXPECT_FALSE(WinIsWindow(hwnd));
        // The record stays readable and says it is dead, which is what a send checks.
        EXPECT_EQ(hwnd->usSignature, kWndSignatureDead);
    }
    EXPECT_EQ(WinQueryWindow(hwndDesktop, QW_TOP), nullptr);
}

TEST_F(WmTest, VetoedDestructionLeavesTheWindowHiddenAndAlive)
{
    HWND hwndP = Child("P", 0, 0, 20, 10);
    HWND hwndB = Child("B", 0, 0, 5, 5, hwndP);
    HWND hwndA = Child("A", 0, 0, 5, 5, hwndP);
    bool fVeto = true;
    // The flag is captured by reference, so the test can lift the veto later without replacing the
    // handler.
    handlers[hwndB] = [&](HWND, uint16_t msg, MPARAM, MPARAM) -> std::optional<MRESULT> {
        return msg == WM_DESTROY && fVeto ? std::optional<MRESULT>(1) : std::nullopt;
    };

    // A veto further down stops the walk but does not roll it back. P was hidden, then A was
    // destroyed, then B refused, and the call fails with P still alive and B as its remaining
    // child.
    EXPECT_FALSE(WinDestroyWindow(hwndP));
    EXPECT_TRUE(WinIsWindow(hwndP));
    EXPECT_FALSE(WinQueryWindowULong(hwndP, QWL_STYLE) & WS_VISIBLE);
    EXPECT_FALSE(WinIsWindow(hwndA));  // the first child went before B refused
    EXPECT_TRUE(WinIsWindow(hwndB));
    EXPECT_EQ(WinQueryWindow(hwndP, QW_TOP), hwndB);

    fVeto = false;
    // The destruction can simply be asked for again; it carries on with what the first attempt
    // left.
    EXPECT_TRUE(WinDestroyWindow(hwndP));
    EXPECT_FALSE(WinIsWindow(hwndB));
}

TEST_F(WmTest, DestroyedWindowLeavesNothingBehind)
{
    HWND hwndGone = Child("gone", 0, 0, 5, 5);
    HWND hwndKept = Child("kept", 0, 0, 5, 5);
    // The doomed window holds both the capture and the system modal role, so its destruction has
    // two separate references to clear.
    WinSystemState().hwndCapture = hwndGone;
    WinSetSysModalWindow(hwndGone);
    // The posts alternate between the two windows, so the clean-up has to take 1 and 3 out from
    // between the others and keep 2 and 4 in their order.
    ASSERT_TRUE(WinPostMsg(hwndGone, WM_USER, 1, 0));
    ASSERT_TRUE(WinPostMsg(hwndKept, WM_USER, 2, 0));
    ASSERT_TRUE(WinPostMsg(hwndGone, WM_USER, 3, 0));
    ASSERT_TRUE(WinPostMsg(hwndKept, WM_USER, 4, 0));
    // Both windows use timer id 1, so the clean-up must match the window as well as the id.
    ASSERT_TRUE(WinStartTimer(hwndGone, 1, 100));
    ASSERT_TRUE(WinStartTimer(hwndGone, 2, 100));
    ASSERT_TRUE(WinStartTimer(hwndKept, 1, 100));

    ASSERT_TRUE(WinDestroyWindow(hwndGone));
    EXPECT_EQ(WinSystemState().hwndCapture, nullptr);
    EXPECT_EQ(WinQuerySysModalWindow(), nullptr);
    std::vector<MPARAM> amp;
    QMSG qmsg;
    while (WinPeekMsg(&qmsg, nullptr, WM_USER, WM_USER, PM_REMOVE)) {
        EXPECT_EQ(qmsg.hwnd, hwndKept);
        amp.push_back(qmsg.mp1);
    }
    EXPECT_EQ(amp, (std::vector<MPARAM>{2, 4}));

    // Its timers went with it: the ticks that fall due reach the other window only.
    dev.ulNow += 100;
    // The clock moved on by the full interval of 100, so a surviving timer is due now. Of the
    // three that were started, one tick is expected.
    std::vector<HWND> ahwndTicks;
    while (WinPeekMsg(&qmsg, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE))
        ahwndTicks.push_back(qmsg.hwnd);
    EXPECT_EQ(ahwndTicks, std::vector<HWND>{hwndKept});
    // The same id gives opposite answers: the timer of the dead window is no longer known, while
    // that of the kept window was running until now.
    EXPECT_FALSE(WinStopTimer(hwndGone, 1));
    EXPECT_TRUE(WinStopTimer(hwndKept, 1));
}

TEST_F(WmTest, FocusStepsOutwardAsItsWindowsAreDestroyed)
{
    HWND hwndFrame = Child("F", 0, 0, 20, 10, nullptr, kFrameClass);
    HWND hwndClient = Child("C", 1, 1, 18, 8, hwndFrame);
    ASSERT_TRUE(WinSetFocus(hwndClient));
    log.clear();

    ASSERT_TRUE(WinDestroyWindow(hwndFrame));
    // Focus moves one parent at a time, not straight to the desktop. In each step the loser hears
    // first, with 0 and the new holder, then the winner, with 1 and the old holder.
    EXPECT_EQ(TraceWithParams({WM_SETFOCUS}), (Lines{"C WM_SETFOCUS(F, 0)", "F WM_SETFOCUS(C, 1)",
                                                     "F WM_SETFOCUS(desktop, 0)", "desktop WM_SETFOCUS(F, 1)"}));
    EXPECT_EQ(WinQueryFocus(), hwndDesktop);
    // The desktop takes the focus without becoming the active window.
    EXPECT_EQ(WinQueryActiveWindow(), nullptr);
}

TEST_F(WmTest, StaleAndMadeUpHandlesAreRefusedSafely)
{
    HWND hwndDead = Child("dead", 0, 0, 5, 5);
    ASSERT_TRUE(WinDestroyWindow(hwndDead));
    int iNotAWindow = 0;
    // The handle made from this buffer starts one byte in. Twice the size of WND still leaves a
    // whole record of readable bytes behind that point.
    char achBytes[2 * sizeof(WND)] = {};
    const HWND ahwndBad[] = {hwndDead,
                             reinterpret_cast<HWND>(&iNotAWindow),
                             reinterpret_cast<HWND>(achBytes + 1),
                             HWND_TOP,
                             HWND_BOTTOM,
                             HWND_INPUT,
                             nullptr};
    for (HWND hwnd : ahwndBad) {
        // The cast prints the bare address, since most of these handles don't point to a window.
        SCOPED_TRACE(testing::Message() << "handle " << static_cast<const void *>(hwnd));
        EXPECT_FALSE(WinIsWindow(hwnd));
        EXPECT_FALSE(WinSetWindowPos(hwnd, HWND_TOP, 1, 1, 1, 1, SWP_MOVE | SWP_SIZE | SWP_ZORDER));
        EXPECT_FALSE(WinShowWindow(hwnd, TRUE));
        EXPECT_FALSE(WinDestroyWindow(hwnd));
        EXPECT_EQ(WinQueryWindow(hwnd, QW_PARENT), nullptr);
        EXPECT_EQ(WinQueryWindowULong(hwnd, QWL_STYLE), 0u);
        // Here the bad handle is the window to move and the desktop is a valid parent, so the
        // refusal can only come from the first argument.
        EXPECT_FALSE(WinSetParent(hwnd, hwndDesktop, FALSE));
        EXPECT_FALSE(WinIsChild(hwnd, hwndDesktop));
    }
    // A destroyed record is not handed out again at once, so its handle stays stale.
    HWND hwndNew = Child("new", 0, 0, 5, 5);
    EXPECT_NE(hwndNew, hwndDead);
    EXPECT_FALSE(WinIsWindow(hwndDead));
}

using WmDeathTest = WmTest;

TEST_F(WmDeathTest, SendToADestroyedWindowEndsTheProgram)
{
    // In this style the child process starts the test program anew. The sanitizer reads its
    // options at start-up, so the variable set below reaches it in time.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    HWND hwndDead = Child("dead", 0, 0, 5, 5);
    ASSERT_TRUE(WinDestroyWindow(hwndDead));
    // The program ends on purpose with its windows alive; under the address sanitizer
    // the child's leak check would report them and change its exit code.
    const char *pszAsan = std::getenv("ASAN_OPTIONS");
    // Options already set are kept and the new one is added after a colon: "verbosity=1" becomes
    // "verbosity=1:detect_leaks=0". A null result from getenv must be caught, as std::string can't
    // be built from it.
    const ScopedEnv env("ASAN_OPTIONS", (std::string(pszAsan ? pszAsan : "") + ":detect_leaks=0").c_str());
    // The pattern is matched against what the child writes to standard error, which is why
    // standard output is redirected there first. The number in brackets is left open in the
    // pattern.
    EXPECT_EXIT(
        {
            dup2(STDERR_FILENO, STDOUT_FILENO);  // the abort line goes to standard output
            WinSendMsg(hwndDead, WM_USER, 0, 0);
        },
        testing::ExitedWithCode(255), "ABORT AT win-msgq\\([0-9]+\\) WinSendMsg: Invalid hwnd=.*\r\nInvalid signature");
}

}  // namespace
