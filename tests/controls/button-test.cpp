// The button: what each kind paints, check states and their notices, automatic radio
// groups, clicks by mouse (out and back in) and by Space, the default push button and
// the disabled state.
#include "kw-text/controls/button.h"
#include "tests/controls/control-fixture.h"

namespace {

// Drives the button class by messages, keys and mouse events and compares its cells, its answers
// and what its owner received. The fixture's owner window appends notifications to notices and
// commands to commands, so tests clear these lists before the step they judge. Painting and check
// states run from tables, with one control created, tested and destroyed for each row.
class Btn : public ControlTest {};

// One control and the cells it must show: rows has cy strings of cx characters each, blanks
// included.
struct PaintCase {
    const char *pszName;
    const char *pszText;
    uint32_t flStyle;
    int16_t cx, cy;
    uint16_t usCheck;
    std::vector<std::string> rows;
};

// Side marks take one column each, so a push button 6 wide leaves 4 for text and "Longer" becomes
// "Long". A check box spends three columns on its mark and one on a blank, then pads: "Chk" in 8
// columns ends with one blank.
const PaintCase kPaints[] = {
    {"push button with side marks by default", "Ok", 0, 6, 1, 0, {"< Ok >"}},
    {"the default push button's arrow marks", "Ok", BS_DEFAULT, 6, 1, 0, {"\x11 Ok \x10"}},
    {"a mnemonic's tilde takes no column", "~Go", 0, 6, 1, 0, {"< Go >"}},
    {"a long text is cut to the inner width", "Longer", 0, 6, 1, 0, {"<Long>"}},
    {"push button in a frame",
     "Ok",
     BS_FRAME,
     6,
     3,
     0,
     {"\xDA\xC4\xC4\xC4\xC4\xB7", "\xB3 Ok \xBA", "\xD4\xCD\xCD\xCD\xCD\xBC"}},
    {"no frame", "Ok", BS_NOFRAME, 4, 1, 0, {" Ok "}},
    {"check box checked", "Chk", BS_CHECKBOX, 8, 1, 1, {"[X] Chk "}},
    {"three-state box indeterminate", "T", BS_3STATE, 5, 1, 2, {"[?] T"}},
    {"radio button given 2 stores checked", "R", BS_RADIOBUTTON, 5, 1, 2, {"(\x07) R"}},
    {"frame bits are dropped for a check box", "C", BS_CHECKBOX | BS_FRAME, 5, 1, 0, {"[ ] C"}},
};

TEST_F(Btn, EachKindPaintsItsMarksAndText)
{
    for (const PaintCase &c : kPaints) {
        HWND hwnd = Make("#BTTN", c.pszText, c.flStyle, 0, 0, c.cx, c.cy);
        ASSERT_TRUE(hwnd) << c.pszName;
        // Sent to push buttons too, with state 0, so that one loop serves all kinds.
        WinSendMsg(hwnd, BM_SETCHECK, c.usCheck, 0);
        EXPECT_EQ(Rows(hwnd), c.rows) << c.pszName;
        WinDestroyWindow(hwnd);
    }
}

// sets and answers run in step: answers[i] is what the button returns for sets[i], the state
// before that message.
struct CheckCase {
    const char *pszName;
    uint32_t flStyle;
    std::vector<uint16_t> sets;    // BM_SETCHECK one after another
    std::vector<MRESULT> answers;  // the previous states
    uint16_t usFinal;
    size_t cNotices;  // BN_CHECKCHANGED sent
};

// Check box, step by step: 5 is stored as 1 and notifies, 1 changes nothing and is silent, 0
// notifies. That makes two notices for three messages. In the three-state row 7 is stored as 2, so
// the following 2 is no change either.
const CheckCase kChecks[] = {
    {"check box: any non-zero is checked", BS_CHECKBOX, {5, 1, 0}, {0, 1, 1}, 0, 2},
    {"three-state: 2 and above are indeterminate", BS_3STATE, {7, 2, 1}, {0, 2, 2}, 1, 2},
    {"radio: 2 stores checked", BS_RADIOBUTTON, {2}, {0}, 1, 1},
};

TEST_F(Btn, SetCheckStoresByKindAndNotifiesChanges)
{
    for (const CheckCase &c : kChecks) {
        HWND hwnd = Make("#BTTN", "x", c.flStyle, 0, 0, 6, 1);
        notices.clear();
        for (size_t i = 0; i < c.sets.size(); ++i)
            EXPECT_EQ(WinSendMsg(hwnd, BM_SETCHECK, c.sets[i], 0), c.answers[i]) << c.pszName << " step " << i;
        EXPECT_EQ(WinSendMsg(hwnd, BM_QUERYCHECK, 0, 0), c.usFinal) << c.pszName;
        EXPECT_EQ(notices.size(), c.cNotices) << c.pszName;
        WinDestroyWindow(hwnd);
    }
}

TEST_F(Btn, AutomaticControlsCycleOnClick)
{
    HWND hwndCheck = Make("#BTTN", "c", BS_AUTOCHECKBOX, 0, 0, 6, 1);
    HWND hwnd3 = Make("#BTTN", "t", BS_AUTO3STATE, 0, 1, 6, 1);
    std::vector<MRESULT> states;
    for (int i = 0; i < 3; ++i) {
        WinSendMsg(hwndCheck, BM_CLICK, 0, 0);
        WinSendMsg(hwnd3, BM_CLICK, 0, 0);
        // Packs both states into one number, the check box in the tens and the three-state box in
        // the units.
        states.push_back(WinSendMsg(hwndCheck, BM_QUERYCHECK, 0, 0) * 10 + WinSendMsg(hwnd3, BM_QUERYCHECK, 0, 0));
    }
    // The check box goes 1, 0, 1 and the three-state box 1, 2, 0, which gives 11, 2 and 10.
    EXPECT_EQ(states, (std::vector<MRESULT>{11, 2, 10}));
    EXPECT_FALSE(WinSendMsg(hwndCheck, BM_QUERYHILITE, 0, 0));
}

// Three automatic radio buttons in one group after a plain one of another group.
TEST_F(Btn, AutoRadioUnchecksItsGroupOnly)
{
    // WS_GROUP starts a group here and again at the first of the three, which separates this
    // button from them.
    HWND hwndOther = Make("#BTTN", "o", BS_AUTORADIOBUTTON | WS_GROUP, 0, 0, 6, 1, nullptr, 10);
    HWND ahwnd[3];
    for (int i = 0; i < 3; ++i)
        ahwnd[i] = Make("#BTTN", "r", BS_AUTORADIOBUTTON | (i == 0 ? static_cast<uint32_t>(WS_GROUP) : 0u), 0,
                        static_cast<int16_t>(i + 1), 6, 1, nullptr, static_cast<uint16_t>(11 + i));
    WinSendMsg(hwndOther, BM_SETCHECK, 1, 0);
    WinSendMsg(ahwnd[0], BM_SETCHECK, 1, 0);
    // The index is that of the checked button in the group, whichever member is asked.
    EXPECT_EQ(WinSendMsg(ahwnd[2], BM_QUERYCHECKINDEX, 0, 0), 0);
    notices.clear();
    WinSendMsg(ahwnd[2], BM_CLICK, 0, 0);
    EXPECT_EQ(WinSendMsg(ahwnd[0], BM_QUERYCHECK, 0, 0), 0);
    EXPECT_EQ(WinSendMsg(ahwnd[2], BM_QUERYCHECK, 0, 0), 1);
    EXPECT_EQ(WinSendMsg(hwndOther, BM_QUERYCHECK, 0, 0), 1);
    // The button losing its check, id 11, notifies before the clicked one, id 13.
    EXPECT_EQ(notices, (std::vector<Notice>{{11, BN_CHECKCHANGED}, {13, BN_CHECKCHANGED}}));
    EXPECT_EQ(WinSendMsg(ahwnd[1], BM_QUERYCHECKINDEX, 0, 0), 2);
    EXPECT_EQ(WinSendMsg(hwndOther, BM_QUERYCHECKINDEX, 0, 0), 0);
}

TEST_F(Btn, MouseClickCountsOnlyWhenReleasedInside)
{
    // Covers columns 2 to 7 of row 2, so (3, 2) is inside and (20, 8) outside.
    HWND hwnd = Make("#BTTN", "Ok", 0, 2, 2, 6, 1, nullptr, 42);
    Play({Button(WM_BUTTON1DOWN, 3, 2), MoveTo(20, 8), MoveTo(3, 2), Button(WM_BUTTON1UP, 3, 2)});
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].first, WM_COMMAND);
    EXPECT_EQ(SHORT1FROMMP(commands[0].second), 42);
    // The press also brings the focus, and its notice comes before the click's.
    EXPECT_EQ(Codes(), (std::vector<uint16_t>{BN_SETFOCUS, BN_PRESSED}));

    commands.clear();
    Play({Button(WM_BUTTON1DOWN, 3, 2), MoveTo(20, 8)});
    // The button is still held, but the highlight is gone while the pointer is outside.
    EXPECT_FALSE(WinSendMsg(hwnd, BM_QUERYHILITE, 0, 0));
    Play({Button(WM_BUTTON1UP, 20, 8)});
    EXPECT_TRUE(commands.empty());
    EXPECT_EQ(WinQueryCapture(), nullptr);
}

TEST_F(Btn, SpaceClicksOnEveryRepeatAndSwallowsItsRelease)
{
    // With both styles set, the command sent is WM_SYSCOMMAND and not WM_HELP.
    HWND hwnd = Make("#BTTN", "Ok", BS_SYSCOMMAND | BS_HELP, 0, 0, 6, 1, nullptr, 5);
    for (int i = 0; i < 3; ++i)
        Key(hwnd, VK_SPACE, i ? KC_PREVDOWN : 0);
    // The release is answered as handled although it adds no command; Space with Ctrl is left to
    // others.
    EXPECT_TRUE(Key(hwnd, VK_SPACE, KC_KEYUP));
    EXPECT_FALSE(Key(hwnd, VK_SPACE, KC_CTRL));
    // Commands are posted, so the queue must be emptied before they are counted.
    Idle();
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[0].first, WM_SYSCOMMAND);
}

TEST_F(Btn, FocusMakesTheOnlyDefaultAndDisabledLetsClicksThrough)
{
    HWND hwndA = Make("#BTTN", "A", BS_DEFAULT, 0, 0, 5, 1);
    HWND hwndB = Make("#BTTN", "B", 0, 0, 1, 5, 1);
    HWND hwndCheck = Make("#BTTN", "C", BS_CHECKBOX, 0, 2, 5, 1);
    WinSetFocus(hwndB);
    EXPECT_FALSE(WinQueryWindowULong(hwndA, QWL_STYLE) & BS_DEFAULT);
    EXPECT_TRUE(WinQueryWindowULong(hwndB, QWL_STYLE) & BS_DEFAULT);
    // A check box cannot be the default, so taking the focus leaves the mark on B.
    WinSetFocus(hwndCheck);
    EXPECT_TRUE(WinQueryWindowULong(hwndB, QWL_STYLE) & BS_DEFAULT);
    EXPECT_EQ(WinSendMsg(hwndCheck, BM_SETDEFAULT, TRUE, 0), FALSE);
    EXPECT_EQ(WinSendMsg(hwndB, WM_QUERYDLGCODE, 0, 0), DLGC_BUTTON | DLGC_PUSHBUTTON | DLGC_DEFAULT);

    WinEnableWindow(hwndA, FALSE);
    // A transparent answer lets the mouse reach what lies beneath the disabled button.
    EXPECT_EQ(WinSendMsg(hwndA, WM_HITTEST, 0, 0), HT_TRANSPARENT);
    EXPECT_EQ(WinSendMsg(hwndA, WM_MATCHMNEMONIC, 'a', 0), FALSE);
}

TEST_F(Btn, CreationDataSetsTheStates)
{
    BTNCDATA cdata;
    cdata.fsCheckState = 1;
    cdata.fsHiliteState = 1;
    HWND hwnd = Make("#BTTN", "~Yes", BS_CHECKBOX, 0, 0, 8, 1, &cdata);
    EXPECT_EQ(WinSendMsg(hwnd, BM_QUERYCHECK, 0, 0), 1);
    EXPECT_TRUE(WinSendMsg(hwnd, BM_QUERYHILITE, 0, 0));
    // The mnemonic is Y in the text and matches a small y.
    EXPECT_TRUE(WinSendMsg(hwnd, WM_MATCHMNEMONIC, 'y', 0));
    // The length covers only the length field itself, so the states still set in the record must
    // be ignored.
    cdata.cb = 2;  // neither state is given
    HWND hwndShort = Make("#BTTN", "x", BS_CHECKBOX, 0, 1, 8, 1, &cdata);
    EXPECT_EQ(WinSendMsg(hwndShort, BM_QUERYCHECK, 0, 0), 0);
}

}  // namespace
