// Accelerator tables: matching a key record against the entries, the command the
// record becomes, the frames' tables reached through WM_TRANSLATEACCEL, and the
// toolkit's system table.
#include "route-fixture.h"

namespace {

using Lines = std::vector<std::string>;

// A WM_CHAR record as the keyboard makes it.
QMSG CharRecord(uint16_t fsKey, uint8_t bScan, uint8_t bChar, uint16_t vk)
{
    QMSG qmsg;
    // This handle differs from the 0x42 the matching tests translate for, so a rewritten hwnd can
    // be told from one left alone.
    qmsg.hwnd = HandleFromValue(0x1234);
    qmsg.msg = WM_CHAR;
    // A character or virtual key of 0 means the record has none, and its flag stays off; the scan
    // code flag is always on. Alt+F4 as CharRecord(KC_ALT, 0x3E, 0, VK_F4) so carries KC_ALT,
    // KC_SCANCODE and KC_VIRTUALKEY, but not KC_CHAR. The repeat count is 1.
    qmsg.mp1 = CharMsgMp1(static_cast<uint16_t>(fsKey | KC_SCANCODE | (bChar ? KC_CHAR : 0) | (vk ? KC_VIRTUALKEY : 0)),
                          1, bScan);
    qmsg.mp2 = CharMsgMp2(bChar, vk);
    return qmsg;
}

ACCELTABLE Table(std::initializer_list<ACCEL> accels)
{
    ACCELTABLE acct;
    // The entries keep the order of the list, which matters because the first match wins.
    acct.aaccel = accels;
    return acct;
}

struct MatchCase {
    const char *pszWhat;
    // The entry is given as its flags, its key and its command; fMatch says whether it takes the
    // record beside it.
    ACCEL acc;
    QMSG qmsg;
    bool fMatch;
};

TEST(AccelMatch, EntriesMatchKeyReleaseAndShiftStateExactly)
{
    constexpr uint8_t kScanX = 0x2D;
    constexpr uint8_t kScanF = 0x21;
    constexpr uint8_t kScanF4 = 0x3E;
    // Shift, Ctrl and Alt must be exactly those of the entry, while the case of a letter does not
    // matter. A character entry falls back to the scan code only when the typed character is not a
    // Latin letter: 0xE7 on the X key matches 'X', but 'z' on that key does not. Key releases
    // match only lone-key entries, and only when the release is a lone one. In the case with both
    // key flags the record's scan code equals VK_F4, so it would match if the scan code were
    // looked at.
    const MatchCase kCases[] = {
        {"character x matches x", {AF_CHAR, 'X', 1}, CharRecord(0, kScanX, 'x', 0), true},
        {"and X (Caps Lock)", {AF_CHAR, 'X', 1}, CharRecord(0, kScanX, 'X', 0), true},
        {"but not Ctrl+X", {AF_CHAR, 'X', 1}, CharRecord(KC_CTRL, kScanX, 'x', 0), false},
        {"nor Shift+X", {AF_CHAR, 'X', 1}, CharRecord(KC_SHIFT, kScanX, 'X', 0), false},
        {"Alt+X with Alt", {AF_CHAR | AF_ALT, 'X', 1}, CharRecord(KC_ALT, kScanX, 'x', 0), true},
        {"nor its release", {AF_CHAR, 'X', 1}, CharRecord(KC_KEYUP | KC_LONEKEY, kScanX, 0, 0), false},
        {"Alt+F4",
         {AF_VIRTUALKEY | AF_ALT | AF_SYSCOMMAND, VK_F4, 0x8004},
         CharRecord(KC_ALT, kScanF4, 0, VK_F4),
         true},
        {"F4 alone is not Alt+F4", {AF_VIRTUALKEY | AF_ALT, VK_F4, 1}, CharRecord(0, kScanF4, 0, VK_F4), false},
        {"Alt+X typed on a Cyrillic layout (ch)",
         {AF_CHAR | AF_ALT, 'X', 1},
         CharRecord(KC_ALT, kScanX, 0xE7, 0),
         true},
        {"a Cyrillic letter on another key", {AF_CHAR | AF_ALT, 'X', 1}, CharRecord(KC_ALT, kScanF, 0xA0, 0), false},
        {"a Latin letter counts as itself", {AF_CHAR | AF_ALT, 'X', 1}, CharRecord(KC_ALT, kScanX, 'z', 0), false},
        {"scan code, whatever the layout",
         {AF_SCANCODE | AF_ALT, kScanX, 1},
         CharRecord(KC_ALT, kScanX, 0xE7, 0),
         true},
        {"virtual key before scan code",
         {AF_VIRTUALKEY | AF_SCANCODE, VK_F4, 1},
         CharRecord(0, VK_F4, 0, VK_F5),
         false},
        {"no key flag: any key", {AF_CONTROL, 0, 1}, CharRecord(KC_CTRL, kScanF, 'f', 0), true},
        {"lone Alt release",
         {AF_VIRTUALKEY | AF_LONEKEY, VK_ALT, 1},
         CharRecord(KC_KEYUP | KC_LONEKEY, 0x38, 0, VK_ALT),
         true},
        {"Alt released after Alt+F",
         {AF_VIRTUALKEY | AF_LONEKEY, VK_ALT, 1},
         CharRecord(KC_KEYUP, 0x38, 0, VK_ALT),
         false},
        {"lone-key entry, key press",
         {AF_VIRTUALKEY | AF_LONEKEY, VK_ALT, 1},
         CharRecord(KC_ALT, 0x38, 0, VK_ALT),
         false},
        {"lone-key release, ordinary entry",
         {AF_VIRTUALKEY, VK_ALT, 1},
         CharRecord(KC_KEYUP | KC_LONEKEY, 0x38, 0, VK_ALT),
         false},
        {"F4 let go while Alt is held",
         {AF_VIRTUALKEY | AF_ALT | AF_SYSCOMMAND, VK_F4, 0x8004},
         CharRecord(KC_KEYUP | KC_ALT, kScanF4, 0, VK_F4),
         false},
        {"a release that is not lone, any-key entry", {0, 0, 1}, CharRecord(KC_KEYUP, kScanF, 0, 0), false},
    };
    for (const MatchCase &c : kCases) {
        SCOPED_TRACE(c.pszWhat);
        ACCELTABLE acct = Table({c.acc});
        ACCELTABLE *pacct = WinCreateAccelTable(&acct);
        ASSERT_TRUE(pacct);
        // A match rewrites the record in place, so the call works on a copy and the case keeps the
        // original to compare with.
        QMSG qmsg = c.qmsg;
        EXPECT_EQ(WinTranslateAccel(HandleFromValue(0x42), pacct, &qmsg), c.fMatch ? TRUE : FALSE);
        if (!c.fMatch) {
            EXPECT_EQ(qmsg.mp1, c.qmsg.mp1) << "the record is left as it was";
        }
        WinDestroyAccelTable(pacct);
    }
}

TEST(AccelMatch, TheFirstMatchingEntryRewritesTheRecordIntoItsCommand)
{
    // Alt+F4 stands in the table twice. The first entry must win, so 0x8004 is expected as a
    // system command and 0x99 must not turn up. The entry's flags choose the message: AF_HELP
    // gives WM_HELP, AF_SYSCOMMAND gives WM_SYSCOMMAND, and neither gives WM_COMMAND.
    ACCELTABLE acct = Table({
        {AF_CHAR | AF_HELP, 'H', 0x77},
        {AF_VIRTUALKEY | AF_ALT | AF_SYSCOMMAND, VK_F4, 0x8004},
        {AF_VIRTUALKEY | AF_ALT, VK_F4, 0x99},
        {AF_CHAR, 'Q', 0x105},
    });
    const HWND hwnd = HandleFromValue(0x42);
    struct Case {
        QMSG qmsg;
        uint16_t msg;
        uint16_t cmd;
    };
    const Case kCases[] = {
        {CharRecord(KC_ALT, 0x3E, 0, VK_F4), WM_SYSCOMMAND, 0x8004},
        {CharRecord(0, 0x23, 'h', 0), WM_HELP, 0x77},
        {CharRecord(0, 0x10, 'q', 0), WM_COMMAND, 0x105},
    };
    for (const Case &c : kCases) {
        QMSG qmsg = c.qmsg;
        ASSERT_TRUE(WinTranslateAccel(hwnd, &acct, &qmsg));
        EXPECT_EQ(qmsg.hwnd, hwnd);
        EXPECT_EQ(qmsg.msg, c.msg);
        // The command replaces the key flags in mp1, and mp2 now names an accelerator as the
        // source instead of holding the character and virtual key.
        EXPECT_EQ(qmsg.mp1, MPFROMSHORT(c.cmd));
        EXPECT_EQ(qmsg.mp2, MPFROM2SHORT(CMDSRC_ACCELERATOR, 0));
    }
    // This record would match the Q entry, so only its changed message number can be the reason
    // for the refusal.
    QMSG qmsg = CharRecord(0, 0x10, 'q', 0);
    qmsg.msg = WM_BUTTON1DOWN;
    EXPECT_FALSE(WinTranslateAccel(hwnd, &acct, &qmsg)) << "only WM_CHAR records";
    EXPECT_FALSE(WinTranslateAccel(hwnd, nullptr, &qmsg));
}

// A frame-like window that keeps an accelerator table and answers WM_TRANSLATEACCEL
// with it, as frames do.
class AccelRouteTest : public RouteTest {
protected:
    // The fixture owns this table once a frame has been given it. There is room for one, so a test
    // can let only one window answer as a frame.
    ACCELTABLE *pacctFrame = nullptr;

    void AnswerAsFrame(HWND hwndFrame)
    {
        handlers[hwndFrame] = [this](HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM) -> std::optional<MRESULT> {
            switch (msg) {
            case WM_SETACCELTABLE:
                // The table held so far is freed before the new one takes its place. At the first
                // call there is none, so this relies on WinDestroyAccelTable accepting null.
                WinDestroyAccelTable(pacctFrame);
                pacctFrame = PVOIDFROMMP<ACCELTABLE>(mp1);
                return TRUE;
            case WM_QUERYACCELTABLE:
                return MRFROMP(pacctFrame);
            case WM_TRANSLATEACCEL:
                // mp1 points to the key record itself, so a match changes the very message that is
                // being routed. The handle passed is the frame's, which is why the command goes to
                // the frame and not to the window with the focus.
                if (WinTranslateAccel(hwnd, pacctFrame, PVOIDFROMMP<QMSG>(mp1)))
                    return TRUE;
                // Without a match the handler claims nothing, so the key can still be tried
                // elsewhere or stay a key.
                return std::nullopt;
            }
            return std::nullopt;
        };
    }

    void TearDown() override
    {
        // The table is freed last, so that it still exists while the base class takes its windows
        // down.
        RouteTest::TearDown();
        WinDestroyAccelTable(pacctFrame);
    }
};

TEST_F(AccelRouteTest, KeysBecomeTheCommandsOfTheFrameWhoseTableMatched)
{
    HWND hwndFrame = Window("frame", hwndDesktop, 10, 5, 30, 10);
    HWND hwndField = Window("field", hwndFrame, 1, 1, 10, 1);
    AnswerAsFrame(hwndFrame);
    ACCELTABLE acct = Table({{AF_VIRTUALKEY | AF_ALT | AF_SYSCOMMAND, VK_F4, 0x8004}, {AF_CHAR | AF_ALT, 'X', 0x105}});
    // The created table passes to the frame's handler, which keeps the pointer; the test must not
    // free it. The local acct is only the pattern it is made from.
    ASSERT_TRUE(WinSetAccelTable(hwndFrame, WinCreateAccelTable(&acct)));
    EXPECT_EQ(WinQueryAccelTable(hwndFrame), pacctFrame);
    ASSERT_TRUE(WinSetFocus(hwndField));

    dev.Type(InputScript().Key("Alt+F4").Key("Alt+x").Key("y"));
    // Each key gives two records, press and release. Only the press of Alt+F4 and of Alt+x becomes
    // a command for the frame; the releases still reach the field as WM_CHAR, and so do both
    // records of y, which has no entry.
    EXPECT_EQ(TakeDescribed(), (Lines{
                                   "frame WM_SYSCOMMAND 0x8004 src 3",
                                   "field WM_CHAR",
                                   "frame WM_COMMAND 0x105 src 3",
                                   "field WM_CHAR",
                                   "field WM_CHAR",
                                   "field WM_CHAR",
                               }));

    // Under a capture keys are not translated.
    ASSERT_TRUE(WinSetCapture(hwndField));
    dev.Type(InputScript().Key("Alt+x"));
    EXPECT_EQ(TakeDescribed(), (Lines{"field WM_CHAR", "field WM_CHAR"}));
}

TEST_F(AccelRouteTest, WithoutASystemTableUnmatchedKeysStayKeys)
{
    EXPECT_EQ(WinQueryAccelTable(nullptr), nullptr) << "option 0x08 leaves it out";
    // No window has been given the focus in this test, so the keys arrive at the desktop.
    dev.Type(InputScript().Key("Alt+F4"));
    EXPECT_EQ(TakeDescribed(), (Lines{"desktop WM_CHAR", "desktop WM_CHAR"}));

    ACCELTABLE acct = Table({{AF_VIRTUALKEY | AF_SHIFT | AF_SYSCOMMAND, VK_F4, 0x8013}});
    // A null window handle stands for the system table, both here and in the query.
    ASSERT_TRUE(WinSetAccelTable(nullptr, WinCreateAccelTable(&acct)));
    dev.Type(InputScript().Key("Shift+F4"));
    // The press becomes a system command for the desktop, where the key would have gone; the
    // release does not match and stays a key.
    EXPECT_EQ(TakeDescribed(), (Lines{"desktop WM_SYSCOMMAND 0x8013 src 3", "desktop WM_CHAR"}));
    ASSERT_TRUE(WinSetAccelTable(nullptr, nullptr));
    EXPECT_EQ(WinQueryAccelTable(nullptr), nullptr);
}

class SystemAccelTest : public AccelRouteTest {
protected:
    // GoogleTest constructs the fixture before it calls SetUp(), so the options are already
    // cleared when the set-up runs. Without option 0x08 the system table is loaded.
    SystemAccelTest() { fsInitialize = 0; }
};

TEST_F(SystemAccelTest, TheSystemTableTranslatesWhatNoFrameTookForTheFocusWindow)
{
    const ACCELTABLE *pacct = WinQueryAccelTable(nullptr);
    ASSERT_TRUE(pacct);
    // The cases below reach eight of these entries: Alt+F5 to Alt+F10, Shift+F4 and Shift+F5.
    // Alt+F4 is taken by the frame's table first.
    EXPECT_EQ(pacct->aaccel.size(), 9u);
    HWND hwndFrame = Window("frame", hwndDesktop, 10, 5, 30, 10);
    HWND hwndField = Window("field", hwndFrame, 1, 1, 10, 1);
    AnswerAsFrame(hwndFrame);
    // The command 0x1234 is not one the system table is expected to give, so the result shows
    // which table translated Alt+F4.
    ACCELTABLE acct = Table({{AF_VIRTUALKEY | AF_ALT | AF_SYSCOMMAND, VK_F4, 0x1234}});
    WinSetAccelTable(hwndFrame, WinCreateAccelTable(&acct));
    ASSERT_TRUE(WinSetFocus(hwndField));

    // The frame's own Alt+F4 comes first; the system table's keys serve the rest.
    const struct {
        const char *pszKey;
        const char *pszFirst;
    } kCases[] = {
        {"Alt+F4", "frame WM_SYSCOMMAND 0x1234 src 3"},   {"Alt+F5", "field WM_SYSCOMMAND 0x8008 src 3"},
        {"Alt+F6", "field WM_SYSCOMMAND 0x8005 src 3"},   {"Alt+F7", "field WM_SYSCOMMAND 0x8001 src 3"},
        {"Alt+F8", "field WM_SYSCOMMAND 0x8000 src 3"},   {"Alt+F9", "field WM_SYSCOMMAND 0x8002 src 3"},
        {"Alt+F10", "field WM_SYSCOMMAND 0x8003 src 3"},  {"Shift+F5", "field WM_SYSCOMMAND 0x8012 src 3"},
        {"Shift+F4", "field WM_SYSCOMMAND 0x8013 src 3"}, {"F5", "field WM_CHAR"},
    };
    for (const auto &c : kCases) {
        SCOPED_TRACE(c.pszKey);
        dev.Type(InputScript().Key(c.pszKey));
        const Lines lines = TakeDescribed();
        // Press and release make two lines. The count is asserted, not just expected, because the
        // next check reads the first of them, the press.
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0], c.pszFirst);
    }
}

}  // namespace
