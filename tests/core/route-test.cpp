// Input routing from the device to the windows: keys to the focus, clicks to the
// window under the pointer or the capture, hit-testing, the double-click rule, the
// system-modal window, the journal, and the device records' way into the ring.
#include "route-fixture.h"

#include "kw-text/core/queue/msgq-internal.h"

namespace {

using Lines = std::vector<std::string>;

// Key and Click hand back a fresh script by value, so a test can go on chaining from it, as in
// Click(42, 6).Wait(1000).Click(0, 0). Nothing reaches the device until the script is given to
// dev.Type.
InputScript Key(std::string_view szName) { return InputScript().Key(szName); }
InputScript Click(int x, int y, int iButton = 1) { return InputScript().Click(x, y, iButton); }

// The three steps climb the order of preference one at a time: nothing set, then an active window,
// then a focus. Each step leaves the earlier settings in place, so it also shows that the later
// one wins.
TEST_F(RouteTest, KeysGoToTheFocusElseTheActiveWindowElseTheDesktopWhileEnabled)
{
    HWND hwndFrame = Window("frame", hwndDesktop, 10, 5, 30, 10);
    HWND hwndField = Window("field", hwndFrame, 1, 1, 10, 1);

    dev.Type(Key("a"));
    EXPECT_EQ(TakeDescribed(), (Lines{"desktop WM_CHAR", "desktop WM_CHAR"})) << "press and release";
    // Written straight into the system state so that no focus is set along with it. With a focus
    // window the fallback to the active window would not be tested.
    WinSystemState().hwndActive = hwndFrame;
    dev.Type(Key("a"));
    EXPECT_EQ(TakeDescribed(), (Lines{"frame WM_CHAR", "frame WM_CHAR"}));
    ASSERT_TRUE(WinSetFocus(hwndField));
    dev.Type(Key("a"));
    EXPECT_EQ(TakeDescribed(), (Lines{"field WM_CHAR", "field WM_CHAR"}));

    // A disabled focus window, or one under a disabled ancestor, loses the keys. (The
    // window manager moves the focus off a window it disables; it is put back here.)
    WinEnableWindow(hwndFrame, FALSE);
    // Here the field itself is still enabled and its parent is not, which is the ancestor case.
    // The keys are dropped and do not fall back to the active window or the desktop.
    WinSystemState().hwndFocus = hwndField;
    dev.Type(Key("a"));
    EXPECT_EQ(TakeDescribed(), Lines{});
    WinEnableWindow(hwndFrame, TRUE);
    // The frame is enabled again first, so this time the field's own disabled state is the sole
    // reason for losing the key.
    WinEnableWindow(hwndField, FALSE);
    WinSystemState().hwndFocus = hwndField;
    dev.Type(Key("a"));
    EXPECT_EQ(TakeDescribed(), Lines{});
}

// Parent offsets add up on the way down. The child at 2,1 in a frame at 10,5 starts at desktop
// cell 12,6, so a click on 13,7 reaches it as 1,1.
TEST_F(RouteTest, ClicksGoToTheDeepestVisibleWindowUnderThePointerInItsCoordinates)
{
    HWND hwndFrame = Window("frame", hwndDesktop, 10, 5, 30, 10);
    Window("child", hwndFrame, 2, 1, 10, 3);
    // Created without WS_VISIBLE. It covers desktop columns 30 to 34 and rows 6 to 10, so the
    // click on 31,7 below falls inside it and must pass to the frame, as 21,2.
    Window("hidden", hwndFrame, 20, 1, 5, 5, kRoutePlain, 0);

    dev.Type(Click(13, 7));
    dev.Type(InputScript().Wait(1000).Click(11, 5).Wait(1000).Click(0, 0).Wait(1000).Click(31, 7));
    EXPECT_EQ(TakeDescribed(), (Lines{
                                   "child WM_BUTTON1DOWN 1,1 0",
                                   "child WM_BUTTON1UP 1,1 0",
                                   "frame WM_BUTTON1DOWN 1,0 0",
                                   "frame WM_BUTTON1UP 1,0 0",
                                   "desktop WM_BUTTON1DOWN 0,0 0",
                                   "desktop WM_BUTTON1UP 0,0 0",
                                   "frame WM_BUTTON1DOWN 21,2 0",
                                   "frame WM_BUTTON1UP 21,2 0",
                               }));
    // The pointer's own move is reported once, where it ended.
    dev.Type(InputScript().MoveTo(14, 8));
    // Moves are asked for here, because TakeDescribed leaves them out by default. The child starts
    // at 12,6, so 14,8 becomes 2,2.
    EXPECT_EQ(TakeDescribed(true), (Lines{"child WM_MOUSEMOVE 2,2 0"}));
}

TEST_F(RouteTest, NoVisibleDesktopTakesNoClick)
{
    // With the root of the window tree hidden there is no window to fall back on. The click must
    // vanish altogether: a message with a null window would show up in the list as "null
    // WM_BUTTON1DOWN".
    WinShowWindow(hwndDesktop, FALSE);
    dev.Type(Click(3, 3));
    EXPECT_EQ(TakeDescribed(), Lines{});
}

TEST_F(RouteTest, CaptureTakesEveryMouseMessageUntilReleasedAndTheReleaseReportsAMove)
{
    HWND hwndLeft = Window("left", hwndDesktop, 10, 5, 10, 5);
    HWND hwndRight = Window("right", hwndDesktop, 40, 5, 10, 5);

    ASSERT_TRUE(WinSetCapture(hwndLeft));
    EXPECT_TRUE(WinSetCapture(hwndLeft)) << "the holder may ask again";
    EXPECT_FALSE(WinSetCapture(hwndRight));
    // The refused request must leave the first holder in place, not merely answer FALSE.
    EXPECT_EQ(WinQueryCapture(), hwndLeft);

    dev.Type(Click(42, 6).Wait(1000).Click(0, 0));
    // Coordinates stay relative to the holder even outside it: 42,6 is 32,1 for a window at 10,5,
    // and 0,0 is -10,-5. Code that handles captured mouse messages has to read them as signed
    // values.
    EXPECT_EQ(TakeDescribed(), (Lines{
                                   "left WM_BUTTON1DOWN 32,1 0",
                                   "left WM_BUTTON1UP 32,1 0",
                                   "left WM_BUTTON1DOWN -10,-5 0",
                                   "left WM_BUTTON1UP -10,-5 0",
                               }));

    // Leaves the pointer over the right window while the left one holds the capture. This position
    // is what the release below reports.
    dev.Type(InputScript().MoveTo(42, 6));
    EXPECT_EQ(TakeDescribed(true), (Lines{"left WM_MOUSEMOVE 32,1 0"}));
    ASSERT_TRUE(WinSetCapture(nullptr));
    EXPECT_EQ(WinQueryCapture(), nullptr);
    // The queue was emptied just before the release, so this move comes from the release itself.
    // It tells the window now under the pointer, at 42 - 40 and 6 - 5, that the pointer is there.
    EXPECT_EQ(TakeDescribed(true), (Lines{"right WM_MOUSEMOVE 2,1 0"})) << "no movement, yet a move";
    EXPECT_TRUE(WinSetCapture(hwndRight));

    // A destroyed holder gives the capture up.
    WinDestroyWindow(hwndRight);
    EXPECT_EQ(WinQueryCapture(), nullptr);
    // Had the destroyed window stayed on as holder, this request would be refused like the one for
    // the right window above.
    EXPECT_TRUE(WinSetCapture(hwndLeft));
}

// What the hit-test walk makes of one click on a window inside a plain parent.
struct HitCase {
    const char *pszName;
    const char *pszClass;
    bool fDisabled;
    std::optional<MRESULT> mrHit;  // the window's own WM_HITTEST answer
    // What the queue yields for one press and release; an empty list means the click was lost.
    Lines expected;
    // Alarms for the whole click. A lost press and its lost release together count 1, since the
    // release makes no sound.
    int cAlarms;
};

// Each case puts a new control under the same click and compares both the messages and the alarms.
// Where mrHit is empty no handler is installed, so Proc passes WM_HITTEST on to WinDefWindowProc
// and the default answer decides.
TEST_F(RouteTest, HitTestingDecidesWhoTakesTheClick)
{
    // The control sits at 5,2 in a parent at 10,5, so at desktop cell 15,7. The click on 16,8 is
    // 1,1 for the control and 6,3 for the parent, which is how the transparent case shows that the
    // coordinates were worked out again.
    const HitCase kCases[] = {
        {"enabled plain window",
         kRoutePlain,
         false,
         std::nullopt,
         {"ctl WM_BUTTON1DOWN 1,1 0", "ctl WM_BUTTON1UP 1,1 0"},
         0},
        {"disabled plain window: silently lost", kRoutePlain, true, std::nullopt, {}, 0},
        {"disabled, default answer HT_ERROR: lost, the press alarms", kRouteHitTest, true, std::nullopt, {}, 1},
        {"enabled, default answer",
         kRouteHitTest,
         false,
         std::nullopt,
         {"ctl WM_BUTTON1DOWN 1,1 0", "ctl WM_BUTTON1UP 1,1 0"},
         0},
        {"HT_TRANSPARENT: the parent, in its coordinates",
         kRouteHitTest,
         true,
         MRESULT(HT_TRANSPARENT),
         {"parent WM_BUTTON1DOWN 6,3 0", "parent WM_BUTTON1UP 6,3 0"},
         0},
        {"HT_DISCARD: lost without a sound", kRouteHitTest, false, MRESULT(HT_DISCARD), {}, 0},
        {"any other answer goes along in mp2",
         kRouteHitTest,
         false,
         MRESULT(5),
         {"ctl WM_BUTTON1DOWN 1,1 5", "ctl WM_BUTTON1UP 1,1 5"},
         0},
    };
    HWND hwndParent = Window("parent", hwndDesktop, 10, 5, 30, 10);
    for (const HitCase &c : kCases) {
        SCOPED_TRACE(c.pszName);
        // The class is fixed when a window is created, so each case needs its own control. It is
        // destroyed at the end of the pass, which leaves a single control under the click.
        HWND hwndCtl = Window("ctl", hwndParent, 5, 2, 8, 3, c.pszClass);
        ASSERT_TRUE(hwndCtl);
        WinEnableWindow(hwndCtl, c.fDisabled ? FALSE : TRUE);
        if (c.mrHit) {
            const MRESULT mrHit = *c.mrHit;
            handlers[hwndCtl] = [mrHit](HWND, uint16_t msg, MPARAM, MPARAM) -> std::optional<MRESULT> {
                if (msg == WM_HITTEST)
                    return mrHit;
                // An empty answer makes Proc carry on to WinDefWindowProc, so the control behaves
                // normally for everything but the hit test.
                return std::nullopt;
            };
        }
        // The device's count runs on through the cases, so the difference is compared and not the
        // total.
        const int cAlarmsBefore = dev.Alarms();
        // Every case clicks the same cell. The pause keeps a press from pairing with the click of
        // the case before and arriving as a double click.
        dev.Advance(1000);
        dev.Type(Click(16, 8));
        EXPECT_EQ(TakeDescribed(), c.expected);
        EXPECT_EQ(dev.Alarms() - cAlarmsBefore, c.cAlarms);
        // Handlers are found by window handle, so the entry goes before its window does. Otherwise
        // it would still answer during the destruction, and for a later window given the same
        // handle.
        handlers.erase(hwndCtl);
        WinDestroyWindow(hwndCtl);
    }
}

// A double click uses up the pair: the third press starts afresh instead of pairing with the
// second. The script has no waits, so time alone would allow it.
TEST_F(RouteTest, ThreeQuickClicksGiveDownDoubleClickDown)
{
    Window("target", hwndDesktop, 10, 5, 10, 5);
    dev.Type(Click(12, 6).Click(12, 6).Click(12, 6));
    EXPECT_EQ(TakeDescribed(), (Lines{
                                   "target WM_BUTTON1DOWN 2,1 0",
                                   "target WM_BUTTON1UP 2,1 0",
                                   "target WM_BUTTON1DBLCLK 2,1 0",
                                   "target WM_BUTTON1UP 2,1 0",
                                   "target WM_BUTTON1DOWN 2,1 0",
                                   "target WM_BUTTON1UP 2,1 0",
                               }));
    // Too slow, or on another cell: two first clicks.
    dev.Type(Click(12, 6, 2).Wait(400).Click(12, 6, 2).Click(13, 6, 2));
    // The first two clicks share a cell but lie 400 apart. The third follows the second at once
    // but one column further on, 13 - 10 = 3. Failing either condition is enough.
    EXPECT_EQ(TakeDescribed(), (Lines{
                                   "target WM_BUTTON2DOWN 2,1 0",
                                   "target WM_BUTTON2UP 2,1 0",
                                   "target WM_BUTTON2DOWN 2,1 0",
                                   "target WM_BUTTON2UP 2,1 0",
                                   "target WM_BUTTON2DOWN 3,1 0",
                                   "target WM_BUTTON2UP 3,1 0",
                               }));
}

TEST_F(RouteTest, DoubleClickWhoseFirstClickWentElsewhereIsAFirstClick)
{
    dev.Type(Click(12, 6));
    EXPECT_EQ(TakeDescribed(), (Lines{"desktop WM_BUTTON1DOWN 12,6 0", "desktop WM_BUTTON1UP 12,6 0"}));
    // A window appears under the pointer between the two clicks.
    HWND hwndPopup = Window("popup", hwndDesktop, 10, 5, 10, 5);
    // Same cell, same button and no wait, so time and place would make this a double click. The
    // window is the one thing that differs, and the popup must not get a DBLCLK without having
    // seen a first press.
    dev.Type(Click(12, 6));
    EXPECT_EQ(TakeDescribed(), (Lines{"popup WM_BUTTON1DOWN 2,1 0", "popup WM_BUTTON1UP 2,1 0"}));

    // Under a capture the double click stays one.
    dev.Advance(1000);
    dev.Type(Click(1, 1));
    EXPECT_EQ(TakeDescribed(), (Lines{"desktop WM_BUTTON1DOWN 1,1 0", "desktop WM_BUTTON1UP 1,1 0"}));
    // Again the first click went to the desktop and the second goes to the popup, but now because
    // of the capture. The change of window does not turn the second press back into a first click
    // here.
    ASSERT_TRUE(WinSetCapture(hwndPopup));
    dev.Type(Click(1, 1));
    EXPECT_EQ(TakeDescribed(), (Lines{"popup WM_BUTTON1DBLCLK -9,-4 0", "popup WM_BUTTON1UP -9,-4 0"}));
}

TEST_F(RouteTest, SystemModalWindowTakesAllInputAndShowsTheBlockedPointer)
{
    HWND hwndOutside = Window("outside", hwndDesktop, 0, 0, 10, 5);
    HWND hwndModal = Window("modal", hwndDesktop, 20, 5, 20, 10);
    HWND hwndInside = Window("inside", hwndModal, 1, 1, 5, 1);
    // From here on input is accepted for the modal window and its children alone; the steps below
    // try the mouse and then the keyboard, each outside and inside.
    ASSERT_TRUE(WinSetSysModalWindow(hwndModal));

    dev.Type(Click(2, 2));
    EXPECT_EQ(TakeDescribed(), Lines{});
    // The blocked click leaves its trace in the pointer's shape, although no message was queued
    // for it.
    EXPECT_EQ(WinQueryPointer(), SPTR_MODALBLOCK);
    dev.Type(InputScript().Wait(1000).Click(22, 6));
    // The modal window is at 20,5 and its child at 1,1 within it, so the child starts at 21,6 and
    // the click on 22,6 is its 1,0. Children of the modal window still take input in their own
    // right.
    EXPECT_EQ(TakeDescribed(), (Lines{"inside WM_BUTTON1DOWN 1,0 0", "inside WM_BUTTON1UP 1,0 0"}));

    // The focus is put outside the modal window by writing the state directly. The key is then
    // lost; it is not redirected to the modal window.
    WinSystemState().hwndFocus = hwndOutside;
    dev.Type(Key("x"));
    EXPECT_EQ(TakeDescribed(), Lines{});
    WinSystemState().hwndFocus = hwndInside;
    dev.Type(Key("x"));
    EXPECT_EQ(TakeDescribed(), (Lines{"inside WM_CHAR", "inside WM_CHAR"}));
}

// The hook is a plain function with no link to the test object, so its records gather in a
// variable of the namespace. It outlives a test, hence the clear before the hook is set.
std::vector<QMSG> aqmsgJournal;
// Keeps a copy, because the test looks at the records after the hook has returned.
void RecordJournal(const QMSG *pqmsg) { aqmsgJournal.push_back(*pqmsg); }

TEST_F(RouteTest, JournalSeesEachRoutedButtonAndKeyOnceWhenItIsRemoved)
{
    HWND hwndTarget = Window("target", hwndDesktop, 10, 5, 10, 5);
    WinSystemState().hwndFocus = hwndTarget;
    aqmsgJournal.clear();
    ASSERT_TRUE(WinSetHook(HookProc(RecordJournal), HK_JOURNALRECORD));
    dev.Type(InputScript().MoveTo(11, 6).Click(12, 6).Key("q"));
    QMSG qmsg;
    // PM_NOREMOVE leaves the message in the queue, so the Take below still gets the whole
    // sequence, starting with the move.
    ASSERT_TRUE(WinPeekMsg(&qmsg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_TRUE(aqmsgJournal.empty()) << "a look does not count";
    EXPECT_EQ(Describe(Take()), (Lines{
                                    "target WM_MOUSEMOVE 2,1 0",
                                    "target WM_BUTTON1DOWN 2,1 0",
                                    "target WM_BUTTON1UP 2,1 0",
                                    "target WM_CHAR",
                                    "target WM_CHAR",
                                }));
    // Four records for five messages: the move was routed and taken but is not journalled. Key and
    // button records carry the window already chosen for them.
    EXPECT_EQ(Describe(aqmsgJournal), (Lines{
                                          "target WM_BUTTON1DOWN 2,1 0",
                                          "target WM_BUTTON1UP 2,1 0",
                                          "target WM_CHAR",
                                          "target WM_CHAR",
                                      }));
    // The same record holds both positions: mp1 has 2,1 for the window at 10,5, while ptl has the
    // desktop cell 12,6.
    EXPECT_EQ(aqmsgJournal[0].ptl, (POINTL{12, 6})) << "the record keeps desktop coordinates";
    WinReleaseHook(HookProc(RecordJournal), HK_JOURNALRECORD);
}

// A press, a drag and a release read from the terminal at once: the window still sees
// the pointer arrive where each button changed before the button does, so a window
// holding the capture knows where the drag ended.
TEST_F(RouteTest, ButtonsReadTogetherComeAfterAMoveToWhereTheyHappened)
{
    HWND hwndTarget = Window("target", hwndDesktop, 10, 5, 10, 5);
    dev.Type(InputScript().MoveTo(11, 6).Drag(12, 6, 15, 6).Click(15, 7));
    // The first move reads 2,1 and not 1,1: the stop at 11,6 was overtaken by the press at 12,6
    // before anything was read. The later moves, to 15,6 and 15,7, each come just ahead of the
    // button that changed there. Take is described directly because TakeDescribed would hide the
    // moves.
    EXPECT_EQ(Describe(Take()), (Lines{
                                    "target WM_MOUSEMOVE 2,1 0",
                                    "target WM_BUTTON1DOWN 2,1 0",
                                    "target WM_MOUSEMOVE 5,1 0",
                                    "target WM_BUTTON1UP 5,1 0",
                                    "target WM_MOUSEMOVE 5,2 0",
                                    "target WM_BUTTON1DOWN 5,2 0",
                                    "target WM_BUTTON1UP 5,2 0",
                                }));
    WinDestroyWindow(hwndTarget);
}

TEST_F(RouteTest, KeyHeldWhileTheProgramIsBusyBecomesOneRecordWithAGrowingCount)
{
    // A terminal that reports repeats (the kitty protocol): press, three repeats, release.
    dev.Settings().fKitty = true;
    // In these reports 97 is the code of 'a', the 1 after the semicolon means no modifiers, and
    // the last figure is the event: 1 press, 2 repeat, 3 release. Five reports are to become three
    // records: press, repeats, release.
    dev.Type("\x1b[97;1:1u\x1b[97;1:2u\x1b[97;1:2u\x1b[97;1:2u\x1b[97;1:3u");
    const std::vector<QMSG> aqmsg = Take();
    ASSERT_EQ(aqmsg.size(), 3u);
    // The press carries neither flag. The repeats stay apart from it in a record marked
    // KC_PREVDOWN, so a window can tell the first stroke from the held key.
    EXPECT_EQ(KeyFlagsFromMp(aqmsg[0].mp1) & (KC_PREVDOWN | KC_KEYUP), 0);
    EXPECT_EQ(RepeatFromMp(aqmsg[0].mp1), 1);
    EXPECT_EQ(KeyFlagsFromMp(aqmsg[1].mp1) & (KC_PREVDOWN | KC_KEYUP), KC_PREVDOWN);
    EXPECT_EQ(RepeatFromMp(aqmsg[1].mp1), 3) << "the repeats counted into one record";
    EXPECT_EQ(CharFromMp(aqmsg[1].mp2), 'a');
    EXPECT_EQ(KeyFlagsFromMp(aqmsg[2].mp1) & KC_KEYUP, KC_KEYUP);

    // A WM_CHAR posted to a window after the first repeat is the newest one in the
    // ring: the next repeat is not counted into the record before it. What was posted
    // is taken before the raw input, whatever came first.
    dev.Type("\x1b[98;1:1u\x1b[98;1:2u");
    // Reads the press and first repeat of 'b' into the ring now, so that the posted WM_CHAR really
    // comes after them.
    dev.Poll();
    ASSERT_TRUE(WinPostMsg(hwndDesktop, WM_CHAR, 0, 0));
    dev.Type("\x1b[98;1:2u\x1b[98;1:3u");
    const std::vector<QMSG> aqmsgPosted = Take();
    // The posted record, the press, the first repeat, the second repeat and the release. Without
    // the posted one between them the two repeats would share a record and there would be three
    // others, not four.
    ASSERT_EQ(aqmsgPosted.size(), 5u);
    EXPECT_EQ(aqmsgPosted[0].mp1, 0u) << "the posted record, unchanged and first";
    EXPECT_EQ(RepeatFromMp(aqmsgPosted[2].mp1), 1);
    EXPECT_EQ(KeyFlagsFromMp(aqmsgPosted[3].mp1) & (KC_PREVDOWN | KC_KEYUP), KC_PREVDOWN);
}

// A terminal without releases sends each repeat of a held key as a press and its
// release: a press whose previous press and release still wait counts into that press,
// and its own release is dropped. Pasted keys, other modifiers, other characters and
// keys that act once per record keep records of their own.
TEST_F(RouteTest, RepeatsFromATerminalWithoutReleasesCountIntoTheWaitingPress)
{
    struct Case {
        const char *pszWhat;
        std::string szInput;
        std::vector<uint8_t> acRepeat;  // each record's repeat count, releases as 0
        size_t cPasted = 0;             // how many of the first records were pasted
    };
    // Every letter typed stands for a press and a release. For "aaaa" the last three presses count
    // into the first and their releases are dropped, giving {4, 0}. For "aab" the 'b' cannot join,
    // giving {2, 0, 1, 0}. With 300 dashes the count stops at 255 and a second record takes the
    // remaining 45.
    const Case kCases[] = {
        {"a held key", "aaaa", {4, 0}},
        {"Page Down held", "\x1b[6~\x1b[6~\x1b[6~", {3, 0}},
        {"another character", "aab", {2, 0, 1, 0}},
        {"the same key with Shift", "aaA", {2, 0, 1, 0}},
        {"the same key with Ctrl", "a\x01", {1, 0, 1, 0}},
        {"pasted", "\x1b[200~aaa\x1b[201~", {1, 0, 1, 0, 1, 0}, 6},
        {"typed after a paste", "\x1b[200~a\x1b[201~aa", {1, 0, 2, 0}, 2},
        {"Escape, which acts once per record", "\x1b\x1b", {1, 0, 1, 0}},
        {"Enter", "\r\r", {1, 0, 1, 0}},
        {"more presses than a count holds: none is lost", std::string(300, '-'), {255, 0, 45, 0}},
        {"Alt+Right, a command", "\x1b[1;3C\x1b[1;3C", {1, 0, 1, 0}},
        {"Right without Alt", "\x1b[C\x1b[C", {2, 0}},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.pszWhat);
        dev.Type(c.szInput);
        std::vector<uint8_t> acRepeat;
        // Take empties the queue, so no press is left waiting for the next case to count into.
        for (const QMSG &qmsg : Take()) {
            ASSERT_EQ(qmsg.msg, WM_CHAR);
            // Before the push, the size of acRepeat is the index of this record. With cPasted = 2,
            // records 0 and 1 must carry the mark and the typed ones after them must not.
            EXPECT_EQ(KeyIsPasted(qmsg.mp1), acRepeat.size() < c.cPasted) << "the paste mark reaches the window";
            acRepeat.push_back((KeyFlagsFromMp(qmsg.mp1) & KC_KEYUP) ? 0 : RepeatFromMp(qmsg.mp1));
        }
        EXPECT_EQ(acRepeat, c.acRepeat);
    }

    // Once the release was taken, the next press starts a record of its own, and its
    // release is not lost to the one dropped before.
    dev.Type("aa");
    // Both presses have to be read before the first record is taken, so that they fold into one
    // press and one release. The two WinGetMsg calls then take exactly these.
    dev.Poll();
    QMSG qmsg;
    ASSERT_TRUE(WinGetMsg(&qmsg, nullptr, 0, 0));
    ASSERT_TRUE(WinGetMsg(&qmsg, nullptr, 0, 0));
    dev.Type("a");
    std::vector<uint8_t> acRepeat;
    for (const QMSG &qmsgKey : Take())
        acRepeat.push_back((KeyFlagsFromMp(qmsgKey.mp1) & KC_KEYUP) ? 0 : RepeatFromMp(qmsgKey.mp1));
    // The 1 shows that the press did not join a record already taken. The 0 shows that its release
    // came through, so dropping the earlier release left nothing behind.
    EXPECT_EQ(acRepeat, (std::vector<uint8_t>{1, 0}));
}

TEST_F(RouteTest, DisabledInputQueuesNoKeysOrButtonsButKeepsTheKeyState)
{
    EXPECT_TRUE(WinQueryInputEnabled(nullptr));
    ASSERT_TRUE(WinEnableInput(nullptr, FALSE));
    EXPECT_FALSE(WinQueryInputEnabled(nullptr));
    // Pressed without a release, so that the button is still down when the key state is asked.
    dev.Type(InputScript().Key("a").Press(5, 5));
    EXPECT_EQ(TakeDescribed(), Lines{});
    EXPECT_EQ(WinGetKeyState(nullptr, VK_BUTTON1), 0x8000) << "the button is down all the same";
    // Posted to HWND_INPUT, the message goes through the input routing and ends at the desktop.
    // MessageName has no entry for WM_USER, so it appears as its number.
    ASSERT_TRUE(WinPostMsg(HWND_INPUT, WM_USER, 0, 0));
    EXPECT_EQ(TakeDescribed(), (Lines{"desktop msg 0x1000"})) << "other input still goes";
    WinEnableInput(nullptr, TRUE);
    dev.Type(InputScript().Release(5, 5));
    // The release is delivered though its press never was, so a window can see an UP without a
    // DOWN. The key and press from the disabled time do not turn up late either.
    EXPECT_EQ(TakeDescribed(), (Lines{"desktop WM_BUTTON1UP 5,5 0"}));
}

TEST_F(RouteTest, SwappedButtonsExchangeTheMessagesAndTheKeyState)
{
    WinSetSysValue(SV_SWAPBUTTON, 1);
    dev.Type(InputScript().Press(5, 5, 1));
    // Asked before any message is taken: the state already shows the device's button 1 as button
    // 2, in step with the messages expected below.
    EXPECT_EQ(WinGetKeyState(nullptr, VK_BUTTON2), 0x8000);
    EXPECT_EQ(WinGetKeyState(nullptr, VK_BUTTON1), 0);
    dev.Type(InputScript().Release(5, 5, 1).Click(5, 5, 2).Click(5, 5, 3));
    // Buttons 1 and 2 change places and button 3 stays. The clicks follow each other on one cell
    // without a wait, yet none is a double click, because each is a different button.
    EXPECT_EQ(TakeDescribed(), (Lines{
                                   "desktop WM_BUTTON2DOWN 5,5 0",
                                   "desktop WM_BUTTON2UP 5,5 0",
                                   "desktop WM_BUTTON1DOWN 5,5 0",
                                   "desktop WM_BUTTON1UP 5,5 0",
                                   "desktop WM_BUTTON3DOWN 5,5 0",
                                   "desktop WM_BUTTON3UP 5,5 0",
                               }));
    WinSetSysValue(SV_SWAPBUTTON, 0);
}

// A frame-like window with a client and a vertical scroll bar child that it owns; the
// bar answers as a scroll bar does.
TEST_F(RouteTest, WheelScrollsTheWindowUnderThePointerAsItsScrollBarsArrowsWould)
{
    HWND hwndFrame = Window("frame", hwndDesktop, 10, 5, 30, 10);
    HWND hwndClient = Window("client", hwndFrame, 0, 0, 29, 10);
    // Created directly because the Window helper passes neither an owner nor an id. Here the frame
    // is the owner, and 0x8008 is the id that comes back in the scroll messages.
    HWND hwndBar = WinCreateWindow(hwndFrame, kRoutePlain, "bar", WS_VISIBLE | SBS_VERT, 29, 0, 1, 10, hwndFrame,
                                   HWND_TOP, 0x8008, nullptr);
    HWND hwndOther = Window("other", hwndDesktop, 50, 5, 10, 10);
    ASSERT_TRUE(hwndClient && hwndBar && hwndOther);
    // The bar is of the plain test class, so it has to say through WM_QUERYDLGCODE that it is a
    // scroll bar.
    handlers[hwndBar] = [](HWND, uint16_t msg, MPARAM, MPARAM) -> std::optional<MRESULT> {
        return msg == WM_QUERYDLGCODE ? std::optional<MRESULT>(DLGC_SCROLLBAR) : std::nullopt;
    };
    std::vector<std::string> aszScrolls;
    // Holds aszScrolls by reference, a local that ends with the test body. TearDown therefore has
    // to clear the handlers before it destroys the windows, as it does.
    handlers[hwndFrame] = [&](HWND, uint16_t msg, MPARAM mp1, MPARAM mp2) -> std::optional<MRESULT> {
        // Written as direction, bar id, command, position: one line down is "V 32776", then
        // SB_LINEDOWN, then 0.
        if (msg == WM_VSCROLL || msg == WM_HSCROLL)
            aszScrolls.push_back(std::string(msg == WM_VSCROLL ? "V " : "H ") + std::to_string(SHORT1FROMMP(mp1)) +
                                 " " + std::to_string(SHORT2FROMMP(mp2)) + " " + std::to_string(SHORT1FROMMP(mp2)));
        return std::nullopt;
    };
    const std::string szDown = "V " + std::to_string(0x8008) + " " + std::to_string(SB_LINEDOWN) + " 0";
    const std::string szUp = "V " + std::to_string(0x8008) + " " + std::to_string(SB_LINEUP) + " 0";
    // SGR wheel reports: 64 up, 65 down, 66 left, 67 right; cells counted from 1.
    auto wheel = [&](int iButton, int x, int y) {
        // wheel(65, 12, 7) sends ESC [<65;13;8M, a notch down at cell 12,7.
        dev.Type(InputScript().Bytes("\x1b[<" + std::to_string(iButton) + ";" + std::to_string(x + 1) + ";" +
                                     std::to_string(y + 1) + "M"));
        // Taking from the queue is what routes the notch, so this must come before the scrolls are
        // collected.
        EXPECT_EQ(TakeDescribed(), Lines{}) << "carried out, not delivered";
        std::vector<std::string> asz;
        // The swap also empties the list, so each call returns the scrolls of its own notch.
        asz.swap(aszScrolls);
        return asz;
    };

    EXPECT_EQ(wheel(65, 12, 7), (std::vector<std::string>(3, szDown))) << "three lines a notch";
    EXPECT_EQ(wheel(64, 39, 7), (std::vector<std::string>(3, szUp))) << "over the bar itself";
    EXPECT_EQ(wheel(66, 12, 7), std::vector<std::string>{}) << "no horizontal bar";
    EXPECT_EQ(wheel(65, 52, 7), std::vector<std::string>{}) << "a window without a bar";

    // With a capture set the wheel acts from the capture window, wherever the pointer is.
    ASSERT_TRUE(WinSetCapture(hwndClient));
    // The pointer is over the other window, which has no bar. The three lines come from the bar
    // beside the client, the capture window.
    EXPECT_EQ(wheel(65, 52, 7), (std::vector<std::string>(3, szDown)));
    ASSERT_TRUE(WinSetCapture(nullptr));
    // Clears away the move that giving up the capture reports.
    Take();

    // A disabled bar's arrows do nothing.
    WinEnableWindow(hwndBar, FALSE);
    EXPECT_EQ(wheel(65, 12, 7), std::vector<std::string>{});
}

TEST_F(RouteTest, DeviceScreenChangeReachesTheDesktopAndQuitEndsTheLoop)
{
    // The new size is set on the display before the message is posted with empty parameters. The
    // 100 and 30 the desktop receives are thus read from the display.
    display.SetSize(ScreenSize{100, 30});
    ASSERT_TRUE(WinPostMsg(HWND_INPUT, WM_SCREENCHANGED, 0, 0));
    EXPECT_EQ(TakeDescribed(), Lines{}) << "carried out, not delivered";
    // The queue returned nothing, so the message is looked for in what Proc wrote down: it was
    // sent to the desktop directly.
    ASSERT_FALSE(received.empty());
    EXPECT_EQ(Describe(received.back()), "desktop WM_SCREENCHANGED");
    EXPECT_EQ(received.back().mp1, MPFROM2SHORT(100, 30));

    ASSERT_TRUE(WinPostMsg(HWND_INPUT, WM_QUIT, 0, 0));
    QMSG qmsg;
    // FALSE ends a message loop, and the message is filled in all the same.
    EXPECT_FALSE(WinGetMsg(&qmsg, nullptr, 0, 0));
    EXPECT_EQ(qmsg.msg, WM_QUIT);
}

// There are no steps here because SetUp did the work: it created the queue after WinInitialize,
// and that order keeps these values from being reset.
TEST_F(RouteTest, MouseAppearsWhenTheQueueStartsTheDevice)
{
    EXPECT_EQ(WinQuerySysValue(SV_MOUSEPRESENT), 1);
    EXPECT_EQ(WinQuerySysValue(SV_CMOUSEBUTTONS), 3);
}

TEST(PointerShape, CellUnderThePointer)
{
    struct Case {
        uint16_t usCell;
        uint16_t usShape;
        uint16_t usExpected;
    };
    // A cell has its colours in the high byte and its character in the low one. Inverting flips
    // the bits rather than swapping the two colours: 0x1F becomes 0xE0, and keeping 0x77 of it
    // gives 0x60. In the same way 0x07 gives 0x70 and 0x00 gives 0x77. The blocked pointer also
    // puts 0x58, an 'X', in place of the character.
    constexpr Case kCases[] = {
        {0x1F41, SPTR_DEFAULT, 0x6041},  // white on blue 'A': colours inverted, bright bit gone
        {0x0720, SPTR_DEFAULT, 0x7020},
        {0x1F41, SPTR_MODALBLOCK, 0x6058},  // the character replaced too
        {0x0000, SPTR_MODALBLOCK, 0x7758},
    };
    for (const Case &c : kCases)
        EXPECT_EQ(WinPointerCell(c.usCell, c.usShape), c.usExpected) << std::hex << c.usCell << " " << c.usShape;

    const uint16_t usOld = WinSetPointer(SPTR_MODALBLOCK);
    // WinSetPointer returns the shape it replaces, so this call both checks the one before and
    // restores the old shape. No fixture does that for this test.
    EXPECT_EQ(WinSetPointer(usOld), SPTR_MODALBLOCK);
    // The level is a running count, so it is compared with its starting value: showing adds one
    // and hiding takes one off, and a balanced pair leaves it as it was.
    const int16_t sLevel = WinQuerySysValue(SV_POINTERLEVEL);
    WinShowPointer(TRUE);
    EXPECT_EQ(WinQuerySysValue(SV_POINTERLEVEL), sLevel + 1);
    WinShowPointer(FALSE);
    EXPECT_EQ(WinQuerySysValue(SV_POINTERLEVEL), sLevel);
}

}  // namespace
