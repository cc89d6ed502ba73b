// The default window procedure, showing and hiding, the system values and the alarm.
#include "kw-text/core/menus/menu.h"
#include "kw-text/core/queue/msgq-internal.h"
#include "wm-fixture.h"

namespace {

using Lines = std::vector<std::string>;

TEST_F(WmTest, DefaultProcedureAnswersByItsTable)
{
    HWND hwnd = Child("W", 0, 0, 4, 4);
    // Edges are inclusive, so a right edge of -1 with a left edge of 0 gives a width of -1 - 0 + 1
    // = 0. The second rectangle covers 0 to 3, which is 4 by 4.
    RECTL rclEmpty{0, 0, -1, -1};
    RECTL rclFull{0, 0, 3, 3};
    struct AnswerCase {
        const char *pszWhat;
        uint16_t msg;
        MPARAM mp1, mp2;
        MRESULT mrExpected;
    };
    // The procedure is called directly, so no handler stands in between. WM_CONTROLPOINTER hands
    // back its mp2, the 77, and a message outside the table gives 0.
    const AnswerCase kCases[] = {
        {"timer", WM_TIMER, 1, 0, TRUE},
        {"menu select", WM_MENUSELECT, 0, 0, TRUE},
        {"control pointer: the default", WM_CONTROLPOINTER, 1, 77, 77},
        {"arrange rectangle empty", WM_QUERYARRANGERECT, MPFROMP(&rclEmpty), 0, FALSE},
        {"arrange rectangle", WM_QUERYARRANGERECT, MPFROMP(&rclFull), 0, TRUE},
        {"hit test, enabled", WM_HITTEST, 0, 0, HT_NORMAL},
        {"not listed", 0x00FE, 1, 2, 0},
        {"create", WM_CREATE, 0, 0, 0},
        {"mouse move", WM_MOUSEMOVE, 0, 0, TRUE},
        {"next in focus chain: the parent", WM_QUERYFOCUSCHAIN, QFC_NEXTINCHAIN, 0, MRFROMP(hwndDesktop)},
        {"unknown focus chain query", WM_QUERYFOCUSCHAIN, 9, 0, 0},
    };
    for (const AnswerCase &c : kCases)
        EXPECT_EQ(WinDefWindowProc(hwnd, c.msg, c.mp1, c.mp2), c.mrExpected) << c.pszWhat;

    // W itself stays enabled. Disabling its parent alone changes the hit test from HT_NORMAL to
    // HT_ERROR.
    WinEnableWindow(hwndDesktop, FALSE);
    EXPECT_EQ(WinDefWindowProc(hwnd, WM_HITTEST, 0, 0), HT_ERROR);
    WinEnableWindow(hwndDesktop, TRUE);

    // The record is filled beforehand, with its own address as the control data pointer, so the
    // zeros and nulls checked below must have been written by the default procedure.
    WNDPARAMS wprm{WPM_TEXT, 5, "abc", 3, &wprm};
    EXPECT_EQ(WinDefWindowProc(hwnd, WM_QUERYWINDOWPARAMS, MPFROMP(&wprm), 0), 0);
    EXPECT_EQ(wprm.fsStatus, 0);
    EXPECT_EQ(wprm.cchText, 0);
    EXPECT_EQ(wprm.pszText, nullptr);
    EXPECT_EQ(wprm.pCtlData, nullptr);
}

TEST_F(WmTest, DefaultProcedurePassesSomeMessagesUpward)
{
    HWND hwndP = Child("P", 0, 0, 10, 10);
    HWND hwnd = Child("W", 0, 0, 4, 4, hwndP);
    // The parent gives a different answer for each message number, so the result of the send shows
    // both that the parent was reached and with which message. Keys and button presses are left to
    // the normal handling.
    handlers[hwndP] = [](HWND, uint16_t msg, MPARAM mp1, MPARAM) -> std::optional<MRESULT> {
        if (msg == WM_QUERYFOCUSCHAIN && SHORT1FROMMP(mp1) == QFC_ACTIVE)
            return 0x51;
        return msg == WM_CHAR || msg == WM_BUTTON1DOWN ? std::nullopt : std::optional<MRESULT>(0x40 + msg);
    };
    for (uint16_t msg : {WM_QUERYCOLORS, WM_SYSCOMMAND, WM_HELP, WM_FLASHWINDOW, WM_FOCUSCHANGE, WM_TRANSLATEACCEL,
                         WM_QUERYFRAMECTLCOUNT}) {
        log.clear();
        // W has no handler, so the message goes through the default procedure to P, once and with
        // both parameters unchanged. For a message numbered 0x10 the answer would be 0x50.
        EXPECT_EQ(WinSendMsg(hwnd, msg, 3, 4), 0x40 + msg) << MessageName(msg);
        ASSERT_EQ(LogOf(hwndP, msg).size(), 1u);
        EXPECT_EQ(LogOf(hwndP, msg)[0].mp1, 3u);
        EXPECT_EQ(LogOf(hwndP, msg)[0].mp2, 4u);
    }
    // This query is passed on to the parent, unlike QFC_NEXTINCHAIN, which the default procedure
    // answers itself with the parent's handle.
    EXPECT_EQ(WinSendMsg(hwnd, WM_QUERYFOCUSCHAIN, QFC_ACTIVE, MPFROMHWND(hwnd)), 0x51);
    // The desktop has nobody above it.
    EXPECT_EQ(WinSendMsg(hwndDesktop, WM_SYSCOMMAND, 3, 4), 0);
}

TEST_F(WmTest, DefaultProcedurePassesKeysAndClicksToTheOwnerUnlessModalityForbids)
{
    HWND hwndOwner = Child("owner", 0, 0, 10, 10);
    HWND hwndModal = Child("modal", 0, 0, 10, 10);
    // Its parent is the desktop and its owner is a sibling. An answer of 9 therefore proves that
    // the message took the path to the owner and not the one to the parent.
    HWND hwndOwned = Create(hwndDesktop, kPlainClass, "owned", WS_VISIBLE, 0, 0, 4, 4, hwndOwner);
    handlers[hwndOwner] = [](HWND, uint16_t msg, MPARAM, MPARAM) -> std::optional<MRESULT> {
        return msg == WM_CHAR || msg == WM_BUTTON2UP ? std::optional<MRESULT>(9) : std::nullopt;
    };
    EXPECT_EQ(WinSendMsg(hwndOwned, WM_CHAR, 1, 2), 9);
    EXPECT_EQ(WinSendMsg(hwndOwned, WM_BUTTON2UP, 1, 2), 9);
    EXPECT_EQ(WinSendMsg(hwndOwner, WM_CHAR, 1, 2), 9);  // it answers its own
    EXPECT_EQ(WinSendMsg(hwndModal, WM_CHAR, 1, 2), 0);  // no owner

    // The modal window is not the owner here, so the key stops at the default procedure and gives
    // 0. Once the owner itself is the modal window, the key passes again.
    WinSetSysModalWindow(hwndModal);
    EXPECT_EQ(WinSendMsg(hwndOwned, WM_CHAR, 1, 2), 0);
    WinSetSysModalWindow(hwndOwner);
    EXPECT_EQ(WinSendMsg(hwndOwned, WM_CHAR, 1, 2), 9);
    WinSetSysModalWindow(nullptr);

    // An owner that is gone is not written to.
    ASSERT_TRUE(WinDestroyWindow(hwndOwner));
    // The owned window is a child of the desktop and outlives its owner, so it can still be sent
    // to. The default procedure must notice the dead owner, because a send to a destroyed window
    // ends the program.
    EXPECT_EQ(WinSendMsg(hwndOwned, WM_CHAR, 1, 2), 0);
}

TEST_F(WmTest, DefaultProcedureCloseColoursAndPaint)
{
    HWND hwnd = Child("W", 0, 0, 4, 2);

    // The default answer to WM_CLOSE posts WM_QUIT to the desktop. It does not destroy the window,
    // which the rest of this test goes on using.
    EXPECT_EQ(WinSendMsg(hwnd, WM_CLOSE, 0, 0), TRUE);
    QMSG qmsg;
    ASSERT_TRUE(WinPeekMsg(&qmsg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(qmsg.hwnd, hwndDesktop);

    handlers[hwnd] = [](HWND, uint16_t msg, MPARAM, MPARAM) -> std::optional<MRESULT> {
        return msg == WM_SETCOLORS ? std::optional<MRESULT>(0x77) : std::nullopt;
    };
    log.clear();
    // The 0x77 comes from the handler for WM_SETCOLORS: the default procedure sends that message
    // to the same window and returns its answer.
    EXPECT_EQ(WinSendMsg(hwnd, WM_SYSCOLORCHANGE, 0, 0), 0x77);
    ASSERT_EQ(LogOf(hwnd, WM_SETCOLORS).size(), 1u);
    // The value 1 is TRUE in the first short and 0 in the second, so a change of the system
    // colours asks for a repaint.
    EXPECT_EQ(LogOf(hwnd, WM_SETCOLORS)[0].mp1, 1u);
    // With the handler in place the next sends would get 0x77 and never reach the default
    // procedure.
    handlers.erase(hwnd);

    // Colours set without a repaint request: no WM_PAINT; with one: a repaint.
    log.clear();
    EXPECT_EQ(WinSendMsg(hwnd, WM_SETCOLORS, MPFROM2SHORT(FALSE, CSC_STATIC), 0), TRUE);
    EXPECT_TRUE(LogOf(hwnd, WM_PAINT).empty());
    EXPECT_EQ(WinSendMsg(hwnd, WM_SETCOLORS, MPFROM2SHORT(TRUE, CSC_STATIC), 0), TRUE);
    EXPECT_EQ(LogOf(hwnd, WM_PAINT).size(), 1u);

    // The default paint blanks the whole buffer.
    auto *pps = static_cast<PS *>(WinQueryWindowPtr(hwnd, QWP_PS));
    ASSERT_TRUE(pps);
    // Each cell first gets the letter A, 0x41 in the low byte, so a cell that the paint skipped
    // would show up.
    pps->cells.assign(pps->cells.size(), 0x0741);
    EXPECT_EQ(WinSendMsg(hwnd, WM_PAINT, MPFROMP(pps), MPFROM2SHORT(4, 2)), TRUE);
    // Only the low byte, the character, is compared with a space; the high byte holds the colours.
    for (uint16_t cell : pps->cells)
        EXPECT_EQ(cell & 0xFF, 0x20);
}

TEST_F(WmTest, ShowingAndHidingSendWmShowOnlyOnAChange)
{
    HWND hwnd = Child("W", 0, 0, 4, 4);
    log.clear();
    // The window was created visible, so this call succeeds without changing anything and sends
    // nothing.
    EXPECT_TRUE(WinShowWindow(hwnd, TRUE));
    EXPECT_TRUE(log.empty());
    // Two calls but one WM_SHOW: the second finds the window already hidden and still reports
    // success.
    EXPECT_TRUE(WinShowWindow(hwnd, FALSE));
    EXPECT_TRUE(WinShowWindow(hwnd, FALSE));
    EXPECT_EQ(TraceWithParams({WM_SHOW}), (Lines{"W WM_SHOW(0, 0)"}));

    // Updating switched off and on: hidden without a repaint, then shown.
    WinShowWindow(hwnd, TRUE);
    log.clear();
    EXPECT_TRUE(WinEnableWindowUpdate(hwnd, FALSE));
    EXPECT_FALSE(WinQueryWindowULong(hwnd, QWL_STYLE) & WS_VISIBLE);
    EXPECT_TRUE(WinEnableWindowUpdate(hwnd, TRUE));
    EXPECT_TRUE(WinQueryWindowULong(hwnd, QWL_STYLE) & WS_VISIBLE);
    // WM_PAINT is traced as well and does not appear, so W gets no repaint request when it is
    // switched back on either.
    EXPECT_EQ(TraceWithParams({WM_SHOW, WM_PAINT}), (Lines{"W WM_SHOW(0, 0)", "W WM_SHOW(1, 0)"}));
}

TEST_F(WmTest, SystemValuesStartAtTheirDefaults)
{
    struct DefaultCase {
        int16_t index;
        int16_t value;
    };
    // Pairs of index and expected value. Indices missing from the table, such as 27 to 29, are not
    // checked in the loop.
    constexpr DefaultCase kDefaults[] = {
        {0, 0},    {1, 385}, {2, 0},   {3, 0},    {4, 1},     {5, 1},     {6, 1},   {7, 1},    {8, 1},    {9, 550},
        {10, 550}, {11, 55}, {12, 0},  {13, 880}, {14, 1760}, {15, 440},  {16, 55}, {17, 110}, {18, 110}, {19, 1},
        {20, 80},  {21, 25}, {22, 1},  {23, 1},   {24, 1},    {25, 1},    {26, 1},  {30, 1},   {35, 1},   {36, 80},
        {37, 25},  {38, 8},  {39, 3},  {40, 1},   {41, 1},    {42, 8},    {43, 8},  {44, 0},   {45, 0},   {46, -1},
        {47, -1},  {48, -1}, {49, 16}, {50, 0},   {51, 0},    {56, 5000}, {57, 0},  {69, 0},
    };
    // Two values are moved off their defaults first; otherwise the comparison would hold even if
    // WinInitialize restored nothing.
    WinSetSysValue(SV_DBLCLKTIME, 1);
    WinSetSysValue(69, 3);
    ASSERT_TRUE(WinInitialize(WI_NOSYSACCEL));  // starting again restores every default
    for (const DefaultCase &c : kDefaults)
        EXPECT_EQ(WinQuerySysValue(c.index), c.value) << "system value " << c.index;
    // The cursor value has no fixed number here; it only has to differ from zero.
    EXPECT_NE(WinQuerySysValue(SV_CURSORHIDDEN), 0);

    // 69 is the highest index accepted, and a negative value is stored as it is. For 70, -1 and
    // 1000 the set fails and the query gives 0, which can't be told apart from a stored 0.
    EXPECT_TRUE(WinSetSysValue(69, -7));
    EXPECT_EQ(WinQuerySysValue(69), -7);
    for (int16_t index : {int16_t(70), int16_t(-1), int16_t(1000)}) {
        EXPECT_FALSE(WinSetSysValue(index, 5));
        EXPECT_EQ(WinQuerySysValue(index), 0);
    }
}

TEST_F(WmTest, AlarmsSoundThroughTheDeviceWithTheirToneAndLength)
{
    EXPECT_TRUE(WinAlarm(WA_WARNING));
    EXPECT_TRUE(WinAlarm(WA_NOTE));
    EXPECT_TRUE(WinAlarm(WA_ERROR));
    // An unknown alarm kind reports success but makes no sound: four calls, three tones.
    EXPECT_TRUE(WinAlarm(3));
    using Tone = std::pair<uint16_t, uint16_t>;
    // The tones are the defaults of system values 13 to 15 and the lengths those of 16 to 18, so
    // the warning is 880 for 55.
    EXPECT_EQ(dev.aAlarms, (std::vector<Tone>{{880, 55}, {1760, 110}, {440, 110}}));

    // The tone and length are looked up when the alarm sounds, so a change takes effect with the
    // next call.
    WinSetSysValue(SV_NOTEFREQ, 1000);
    WinSetSysValue(SV_NOTEDURATION, 20);
    dev.aAlarms.clear();
    WinAlarm(WA_NOTE);
    EXPECT_EQ(dev.aAlarms, (std::vector<Tone>{{1000, 20}}));

    // Switching the alarm off silences the device, but the caller still gets TRUE.
    WinSetSysValue(SV_ALARM, 0);
    dev.aAlarms.clear();
    EXPECT_TRUE(WinAlarm(WA_ERROR));
    EXPECT_TRUE(dev.aAlarms.empty());
}

TEST_F(WmTest, ClassesAreRegisteredOnceAndDescribed)
{
    // The plain class is registered already, and a second registration is refused with null
    // instead of replacing the first. A class without a procedure is refused too.
    EXPECT_EQ(WinRegisterClass(kPlainClass, WmTest::Proc, 0, 0), nullptr);
    EXPECT_EQ(WinRegisterClass("TNoProc", nullptr, 0, 0), nullptr);
    CLASSINFO ci;
    WINCLASS *pcls = WinQueryClassInfo(kFrameClass, &ci);
    ASSERT_TRUE(pcls);
    EXPECT_EQ(ci.flClassStyle, CS_FRAME | CS_HITTEST);
    EXPECT_EQ(ci.pfnWindowProc, &WmTest::Proc);
    EXPECT_EQ(ci.cbWindowData, kFrameWords);
    // The info record is optional: with null the call only looks the class up and returns the same
    // pointer.
    EXPECT_EQ(WinQueryClassInfo(kFrameClass, nullptr), pcls);
    EXPECT_EQ(WinQueryClassInfo("TNone", &ci), nullptr);
    EXPECT_TRUE(WinIsFrameWindow(Child("F", 0, 0, 2, 2, nullptr, kFrameClass)));
    EXPECT_FALSE(WinIsFrameWindow(Child("W", 0, 0, 2, 2)));

    // The toolkit's classes are registered by WinInitialize once their modules are in,
    // with the style each module gives; a withdrawn class is not registered.
    EXPECT_FALSE(WinProvideToolkitClass(nullptr, WmTest::Proc, 4));
    EXPECT_FALSE(WinProvideToolkitClass("", WmTest::Proc, 4));
    ASSERT_TRUE(WinProvideToolkitClass("#STAT", WmTest::Proc, 22));
    ASSERT_TRUE(WinProvideToolkitClass("#MENU", WmTest::Proc, 26, kToolkitClassStyle | WS_SAVEBITS));
    ASSERT_TRUE(WinProvideToolkitClass("#BTTN", WmTest::Proc, 32));
    // A null procedure is accepted here and withdraws the class provided just before, whereas
    // WinRegisterClass refuses one.
    ASSERT_TRUE(WinProvideToolkitClass("#BTTN", nullptr, 0));
    ASSERT_TRUE(WinInitialize(WI_NOSYSACCEL));
    // Withdrawing after the start keeps these classes from being offered to a later one. Those
    // already registered stay, as the lookups below show.
    WinProvideToolkitClass("#STAT", nullptr, 0);
    WinProvideToolkitClass("#MENU", nullptr, 0);
    ASSERT_TRUE(WinQueryClassInfo("#STAT", &ci));
    EXPECT_EQ(ci.flClassStyle, 0x38000018u);
    EXPECT_EQ(ci.cbWindowData, 22);
    ASSERT_TRUE(WinQueryClassInfo("#MENU", &ci));
    EXPECT_EQ(ci.flClassStyle, 0x3C000010u);
    EXPECT_EQ(WinQueryClassInfo("#BTTN", nullptr), nullptr);
}

// WinTerminate leaves nothing behind for the next WinInitialize: every piece of state
// below was set and must read as at the start.
TEST_F(WmTest, TerminateReturnsTheToolkitToItsStartState)
{
    HWND hwndChild = Child("C", 0, 0, 4, 2);
    // The plus sign turns the lambda into a plain function pointer, which can then be converted to
    // the hook type.
    ASSERT_TRUE(WinSetHook(HookProc(+[](QMSG *, uint16_t) -> BOOL { return FALSE; }), HK_INPUT));
    ASSERT_TRUE(WinStartTimer(hwndChild, 1, 100));
    // This timer belongs to no window, so destroying the desktop and its child below does not
    // account for its removal.
    ASSERT_TRUE(WinStartTimer(nullptr, 0, 100));
    WinEnableInput(nullptr, FALSE);
    WinSetSystemOptions(WSO_HOSTCLIPBOARD, WSO_HOSTCLIPBOARD);
    MenuMode().hwndRoot = hwndChild;
    ASSERT_TRUE(WinProvideToolkitClass("#STAT", WmTest::Proc, 22));
    EXPECT_TRUE(WinDestroyWindow(hwndDesktop));
    WinDestroyMsgQueue();
    // The child went down with the desktop, so this is a stale handle. It serves only as a
    // non-null value that WinTerminate has to clear.
    ASSERT_TRUE(WinSetSysModalWindow(hwndChild));  // a destroyed window would clear it

    ASSERT_TRUE(WinTerminate(WI_NOSYSACCEL));
    EXPECT_FALSE(MsgqHookInstalled(HK_INPUT));
    // UINT32_MAX means that no timer is waiting.
    EXPECT_EQ(MsgqTimeToNextTimer(WinGetCurrentTime()), UINT32_MAX);
    EXPECT_EQ(WinQuerySysModalWindow(), nullptr);
    EXPECT_TRUE(WinQueryInputEnabled(nullptr));
    EXPECT_EQ(WinQuerySystemOptions(), 0);
    EXPECT_EQ(MenuMode().hwndRoot, nullptr);
    EXPECT_EQ(WinQueryClassInfo(kPlainClass, nullptr), nullptr);

    // A toolkit class handed in before the first start must be handed in again.
    ASSERT_TRUE(WinCreateMsgQueue(nullptr, 32));
    // The start follows a new message queue, because the old one was destroyed before
    // WinTerminate.
    ASSERT_TRUE(WinInitialize(WI_NOSYSACCEL));
    EXPECT_EQ(WinQueryClassInfo("#STAT", nullptr), nullptr);
}

}  // namespace
