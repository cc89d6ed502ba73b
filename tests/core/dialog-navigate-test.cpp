// Keyboard navigation in a dialog: Tab and Backtab over the tab stops, the arrows
// inside a group, mnemonics, Enter and Escape with and without default and cancel
// buttons, and WM_INITDLG's focus.
#include "tests/core/dialog-fixture.h"

namespace {

// Only the first item of a group carries WS_GROUP, and the group runs to the next item that has
// it. The label uses this style, so the label and the entry field after it form the first group.
constexpr uint32_t kGroupStart = WS_VISIBLE | WS_GROUP;
// Neither WS_GROUP nor WS_TABSTOP is included here. The first radio button adds both itself, which
// makes 102 to 104 one group with a single tab stop.
constexpr uint32_t kRadio = WS_VISIBLE | BS_AUTORADIOBUTTON;

// In template order: a label with a mnemonic, an entry field, three radio buttons in
// a group, a check box and a disabled button, then OK (default) and Cancel.
Bytes FormTemplate()
{
    // The 9 in the frame's line is its child count and must match the items below it, because the
    // template stores a pre-order list with no other nesting mark. The groups come out as 100-101,
    // 102-104, 105-106 and DID_OK with 3; the tests' expected ids depend on this order.
    return DlgTemplate({
        {"#FWIN", " Form ", WS_VISIBLE, 5, 2, 50, 14, 700, 9, DlgFrameData(kDlgFrameFlags)},
        {"#STAT", "~Name:", kGroupStart | DT_MNEMONIC, 2, 1, 6, 1, 100},
        {"#EFLD", "", WS_VISIBLE | WS_TABSTOP, 9, 1, 20, 1, 101},
        {"#BTTN", "~Red", kRadio | WS_GROUP | WS_TABSTOP, 2, 3, 10, 1, 102},
        {"#BTTN", "~Green", kRadio, 2, 4, 10, 1, 103},
        {"#BTTN", "~Blue", kRadio, 2, 5, 10, 1, 104},
        {"#BTTN", "~Wrap", WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_AUTOCHECKBOX, 2, 7, 10, 1, 105},
        {"#BTTN", "~Lock", kPush | WS_DISABLED, 14, 7, 10, 1, 106},
        {"#BTTN", "OK", kPush | WS_GROUP | BS_DEFAULT, 2, 10, 8, 1, DID_OK},
        {"#BTTN", "~Apply", kPush, 12, 10, 10, 1, 3},
    });
}

// Each test gets a newly created form and an empty log, so a focus change or check mark made by
// one test does not carry over into the next.
class DialogNavigateTest : public DialogTest {
protected:
    HWND hwndDlg = nullptr;

    void SetUp() override
    {
        // The base SetUp must run before Create: it stores pCurrent, which DlgProc dereferences as
        // soon as WM_INITDLG arrives.
        DialogTest::SetUp();
        hwndDlg = Create(FormTemplate());
        ASSERT_TRUE(hwndDlg);
        // Creation has already logged "initdlg"; dropping it lets the tests compare the log with
        // commands alone.
        log.clear();
    }

    // Puts the focus on one item, sends the key to the dialog, and tells where the
    // focus went.
    uint16_t FocusAfter(uint16_t idFrom, uint16_t vk)
    {
        // The focus is set anew for each call, so the rows of a table do not depend on one
        // another. The key goes to the dialog window and not to the focused item, which tests the
        // dialog's own handling.
        WinSetFocus(Item(hwndDlg, idFrom));
        SendKey(hwndDlg, vk);
        return FocusId();
    }
};

TEST_F(DialogNavigateTest, TabBacktabAndArrowsWalkTheTabStopsAndGroups)
{
    struct Case {
        uint16_t idFrom;
        uint16_t vk;
        uint16_t idTo;
    };
    // Tab from 103 passes 104, which has no WS_TABSTOP, and reaches 105. Backtab from 104 ends at
    // 101 and not at 102, the tab stop of its own group, because the search begins at the group's
    // first item. Backtab from DID_OK passes the disabled 106. The arrows need no tab stop: 102
    // down gives 103, and 104 down wraps to 102.
    const Case aCases[] = {
        // Tab: each group's tab stop, past the disabled button; the last wraps.
        {101, VK_TAB, 102},
        {103, VK_TAB, 105},
        {105, VK_TAB, DID_OK},
        {DID_OK, VK_TAB, 3},
        {3, VK_TAB, 101},
        // Backtab starts from the group's first item.
        {101, VK_BACKTAB, 3},
        {104, VK_BACKTAB, 101},
        {DID_OK, VK_BACKTAB, 105},
        {105, VK_BACKTAB, 102},
        // Arrows stay inside the group and wrap there.
        {102, VK_DOWN, 103},
        {103, VK_RIGHT, 104},
        {104, VK_DOWN, 102},
        {102, VK_UP, 104},
        {103, VK_LEFT, 102},
        {DID_OK, VK_RIGHT, 3},
        {3, VK_RIGHT, DID_OK},
    };
    for (const Case &c : aCases)
        EXPECT_EQ(FocusAfter(c.idFrom, c.vk), c.idTo) << "from " << c.idFrom << " key " << c.vk;
}

TEST_F(DialogNavigateTest, TabFromOutsideTheDialogTakesTheFirstTabStop)
{
    // With the focus outside the dialog there is no current item to step from, so Tab falls back
    // to the first tab stop. That is 101, as the label 100 has no WS_TABSTOP.
    WinSetFocus(hwndDesktop);
    SendKey(hwndDlg, VK_TAB);
    EXPECT_EQ(FocusId(), 101);
    EXPECT_EQ(WinEnumDlgItem(hwndDlg, nullptr, EDI_FIRSTTABITEM), Item(hwndDlg, 101));
    EXPECT_EQ(WinEnumDlgItem(hwndDlg, nullptr, EDI_LASTTABITEM), Item(hwndDlg, 3));
    EXPECT_EQ(WinEnumDlgItem(hwndDlg, hwndDesktop, EDI_NEXTTABITEM), nullptr) << "not an item of the dialog";
    // The start item is valid here, so the null result comes from the enumeration code 8 alone.
    EXPECT_EQ(WinEnumDlgItem(hwndDlg, Item(hwndDlg, 101), 8), nullptr);
}

TEST_F(DialogNavigateTest, MnemonicsFocusOrClickTheirItem)
{
    // The label's mnemonic is written "~Name:", so a lower-case letter matches a capital one. A
    // static text does not take the focus itself, which is why 101 gets it.
    SendChar(hwndDlg, 'n');
    EXPECT_EQ(FocusId(), 101) << "the label hands the focus to the field after it";
    SendChar(hwndDlg, 'G');
    EXPECT_EQ(FocusId(), 103);
    EXPECT_EQ(WinSendDlgItemMsg(hwndDlg, 103, BM_QUERYCHECK, 0, 0), 1) << "a button's mnemonic clicks it";
    SendChar(hwndDlg, 'w');
    EXPECT_EQ(WinSendDlgItemMsg(hwndDlg, 105, BM_QUERYCHECK, 0, 0), 1);
    // The focus is still on 105 from the click by 'w', so an unchanged id shows that the disabled
    // 106 was passed over.
    SendChar(hwndDlg, 'l');
    EXPECT_EQ(FocusId(), 105) << "a disabled item is skipped";
    EXPECT_TRUE(log.empty());
    SendChar(hwndDlg, 'a');
    Idle();  // the button posts its command
    // The comparison covers the whole log after Idle, so a command posted by one of the earlier
    // radio or check box clicks would show up here as an extra entry.
    EXPECT_EQ(log, (std::vector<std::string>{"command 3"}));
    // DlgProc logs WM_COMMAND and then passes it on to WinDefDlgProc; the result and the dismissed
    // flag come from that default handling.
    EXPECT_EQ(WinQueryWindowUShort(hwndDlg, QWS_DLGRESULT), 3);
    EXPECT_TRUE(WinQueryWindowUShort(hwndDlg, QWS_DLGFLAGS) & FDF_DISMISSED);
}

// A pasted key that reaches the dialog is used up: a letter clicks no mnemonic, Enter
// presses no default button, Tab and Escape do nothing.
TEST_F(DialogNavigateTest, PastedKeysNeitherClickNorMove)
{
    WinSetFocus(Item(hwndDlg, 105));
    // The pasted mark is or-ed into the finished mp1, since it is not one of the key flags that
    // CharMsgMp1 takes.
    const auto Pasted = [this](uint16_t fs, uint16_t usChar, uint16_t vk) {
        return WinSendMsg(hwndDlg, WM_CHAR, CharMsgMp1(fs, 1, 0) | kInpKeyPasted, CharMsgMp2(usChar, vk));
    };
    EXPECT_EQ(Pasted(KC_CHAR, 'g', 0), TRUE);
    EXPECT_EQ(Pasted(KC_CHAR | KC_VIRTUALKEY, 0x0D, VK_NEWLINE), TRUE);
    EXPECT_EQ(Pasted(KC_CHAR | KC_VIRTUALKEY, 0x09, VK_TAB), TRUE);
    EXPECT_EQ(Pasted(KC_CHAR | KC_VIRTUALKEY, 0x1B, VK_ESC), TRUE);
    // Buttons post their commands, so the queue has to be emptied before an empty log proves
    // anything.
    Idle();
    EXPECT_EQ(FocusId(), 105);
    EXPECT_EQ(WinSendDlgItemMsg(hwndDlg, 103, BM_QUERYCHECK, 0, 0), 0);
    EXPECT_TRUE(log.empty()) << "no command";
    // The counter-check: the same letter without the pasted mark does click, so the mark is what
    // held it back above.
    SendChar(hwndDlg, 'g');
    EXPECT_EQ(FocusId(), 103) << "the same letter typed clicks";
}

// Enter and Escape in dialogs with and without default and cancel buttons: the
// command each sends, none when it sends nothing.
TEST_F(DialogTest, EnterAndEscapeFindTheirButtons)
{
    struct Case {
        const char *pszWhat;
        std::vector<DlgItemSpec> aButtons;
        const char *pszEnter;
        const char *pszEscape;
    };
    // Enter sends the default button's id, or command 0 if there is no default. Escape sends the
    // id of the push button with id 2; failing that, the id of a lone push button, as with 7; with
    // two push buttons and no id 2 it sends nothing. A check box does not count as a push button,
    // so in the last case 9 is the lone one and answers both keys.
    const Case aCases[] = {
        {"default OK and Cancel",
         {{"#BTTN", "OK", kPush | BS_DEFAULT, 1, 1, 6, 1, DID_OK}, {"#BTTN", "Cancel", kPush, 8, 1, 8, 1, DID_CANCEL}},
         "command 1",
         "command 2"},
        {"no default push button",
         {{"#BTTN", "Go", kPush, 1, 1, 6, 1, 5}, {"#BTTN", "Stop", kPush, 8, 1, 8, 1, 6}},
         "command 0",
         nullptr},
        {"one push button, not id 2", {{"#BTTN", "Close", kPush, 1, 1, 8, 1, 7}}, "command 0", "command 7"},
        {"id 2 is a check box",
         {{"#BTTN", "Keep", WS_VISIBLE | WS_TABSTOP | BS_CHECKBOX, 1, 1, 8, 1, DID_CANCEL},
          {"#BTTN", "Done", kPush | BS_DEFAULT, 10, 1, 8, 1, 9}},
         "command 9",
         "command 9"},
    };
    for (const Case &c : aCases) {
        // The child count is the buttons plus the entry field, so two buttons give 3. The field
        // comes first and takes the initial focus, which keeps a focused button from deciding what
        // Enter does.
        std::vector<DlgItemSpec> aItems{{"#FWIN", nullptr, WS_VISIBLE, 0, 0, 30, 6, 1,
                                         static_cast<uint16_t>(c.aButtons.size() + 1), DlgFrameData(kDlgFrameFlags)},
                                        {"#EFLD", "", WS_VISIBLE | WS_TABSTOP | WS_GROUP, 1, 3, 10, 1, 40}};
        aItems.insert(aItems.end(), c.aButtons.begin(), c.aButtons.end());
        HWND hwndDlg = Create(DlgTemplate(aItems));
        ASSERT_TRUE(hwndDlg) << c.pszWhat;
        ASSERT_EQ(FocusId(), 40) << c.pszWhat;
        for (const auto &[vk, pszExpected] : {std::pair{VK_ENTER, c.pszEnter}, std::pair{VK_ESC, c.pszEscape}}) {
            log.clear();
            EXPECT_EQ(SendKey(hwndDlg, vk), TRUE) << c.pszWhat;
            // A null expectation becomes an empty log. There is no Idle after SendKey, so the
            // command must reach the procedure while the key is being handled.
            const std::vector<std::string> expected =
                pszExpected ? std::vector<std::string>{pszExpected} : std::vector<std::string>{};
            EXPECT_EQ(log, expected) << c.pszWhat << " key " << vk;
        }
        WinDestroyWindow(hwndDlg);
    }
}

// Backtab is exactly Tab backwards, also where no group starts before the focus, and
// in a row of buttons of which only the first starts the group (a message box's).
TEST_F(DialogTest, BacktabIsTabBackwardsWithOrWithoutAGroup)
{
    HWND hwndDlg = Create(DlgTemplate({
        {"#FWIN", nullptr, WS_VISIBLE, 0, 0, 30, 6, 1, 3, DlgFrameData(kDlgFrameFlags)},
        {"#EFLD", "", WS_VISIBLE | WS_TABSTOP, 1, 1, 10, 1, 10},
        {"#EFLD", "", WS_VISIBLE | WS_TABSTOP, 1, 2, 10, 1, 11},
        {"#EFLD", "", WS_VISIBLE | WS_TABSTOP | WS_GROUP, 1, 3, 10, 1, 12},
    }));
    ASSERT_TRUE(hwndDlg);
    // Only item 12 starts a group here, so 11 has no group start at or before it. Backtab must
    // still step to 10 and then wrap to 12.
    WinSetFocus(Item(hwndDlg, 11));
    SendKey(hwndDlg, VK_BACKTAB);
    EXPECT_EQ(FocusId(), 10);
    SendKey(hwndDlg, VK_BACKTAB);
    EXPECT_EQ(FocusId(), 12) << "wraps to the last tab stop";
    WinSetFocus(Item(hwndDlg, 11));
    SendKey(hwndDlg, VK_UP);
    EXPECT_EQ(FocusId(), 11) << "no group before it: the item itself";
    WinDestroyWindow(hwndDlg);

    // 21 and 22 are tab stops of their own inside the group that 20 starts. Backtab from 22 must
    // therefore stop at 21, unlike the form's radio buttons, where it leaves the group.
    hwndDlg = Create(DlgTemplate({
        {"#FWIN", nullptr, WS_VISIBLE, 0, 0, 40, 6, 1, 4, DlgFrameData(kDlgFrameFlags)},
        {"#EFLD", "", WS_VISIBLE | WS_TABSTOP | WS_GROUP, 1, 1, 10, 1, 10},
        {"#BTTN", "Ok", kPush | WS_GROUP, 1, 3, 8, 1, 20},
        {"#BTTN", "Cancel", kPush, 10, 3, 8, 1, 21},
        {"#BTTN", "Search", kPush, 20, 3, 8, 1, 22},
    }));
    ASSERT_TRUE(hwndDlg);
    const uint16_t aidTab[] = {10, 20, 21, 22};
    for (size_t i = 0; i < std::size(aidTab); ++i) {
        // The modulo closes the ring: for i = 3, Tab from 22 must reach 10, and Backtab from 10
        // must return to 22.
        const uint16_t idFrom = aidTab[i], idNext = aidTab[(i + 1) % std::size(aidTab)];
        WinSetFocus(Item(hwndDlg, idFrom));
        SendKey(hwndDlg, VK_TAB);
        EXPECT_EQ(FocusId(), idNext) << "Tab from " << idFrom;
        SendKey(hwndDlg, VK_BACKTAB);
        EXPECT_EQ(FocusId(), idFrom) << "Backtab from " << idNext;
    }
}

TEST_F(DialogTest, TabStopsThatAllRefuseTheFocusLeaveItWhereItIs)
{
    // Two items are disabled and the third is a static text that has WS_TABSTOP but does not take
    // the focus. The search must end after going round once without success.
    HWND hwndDlg = Create(DlgTemplate({
        {"#FWIN", nullptr, WS_VISIBLE, 0, 0, 30, 6, 1, 3, DlgFrameData(kDlgFrameFlags)},
        {"#BTTN", "A", kPush | WS_DISABLED | WS_GROUP, 1, 1, 5, 1, 10},
        {"#STAT", "B", WS_VISIBLE | WS_TABSTOP, 1, 2, 5, 1, 11},
        {"#BTTN", "C", kPush | WS_DISABLED, 1, 3, 5, 1, 12},
    }));
    ASSERT_TRUE(hwndDlg);
    WinSetFocus(hwndDesktop);
    for (uint16_t vk : {VK_TAB, VK_BACKTAB, VK_DOWN, VK_UP}) {
        // The key counts as handled even though the focus did not move.
        EXPECT_EQ(SendKey(hwndDlg, vk), TRUE);
        EXPECT_EQ(WinQueryFocus(), hwndDesktop) << "key " << vk;
    }
}

TEST_F(DialogTest, InitDlgProposesTheFirstTabStopAndMayKeepTheFocus)
{
    const Bytes ab = DlgTemplate({
        {"#FWIN", nullptr, WS_VISIBLE, 0, 0, 30, 6, 1, 3, DlgFrameData(kDlgFrameFlags)},
        {"#BTTN", "Off", kPush | WS_DISABLED | WS_GROUP, 1, 1, 5, 1, 10},
        {"#EFLD", "", WS_VISIBLE | WS_TABSTOP, 1, 2, 10, 1, 11},
        {"#EFLD", "", WS_VISIBLE | WS_TABSTOP, 1, 3, 10, 1, 12},
    });
    int iParams = 0;
    HWND hwndDlg = Create(ab, &iParams);
    ASSERT_TRUE(hwndDlg);
    // The proposed item is the disabled 10, while the focus ends up on 11: the proposal in mp1
    // does not take into account whether the item can accept the focus.
    EXPECT_EQ(hwndInitProposed, Item(hwndDlg, 10));
    EXPECT_EQ(pInitParams, &iParams);
    EXPECT_EQ(FocusId(), 11) << "FALSE: the first item that can take the focus";
    WinDestroyWindow(hwndDlg);

    mrInitDlg = TRUE;
    idInitFocus = 12;
    hwndDlg = Create(ab);
    ASSERT_TRUE(hwndDlg);
    EXPECT_EQ(FocusId(), 12) << "TRUE: the procedure's own choice stays";
    WinDestroyWindow(hwndDlg);

    // DlgProc checks this flag before idInitFocus, so the 12 left from the previous step has no
    // effect. Create must return null and not the handle of a destroyed window.
    fDestroyOnInit = true;
    EXPECT_EQ(Create(ab), nullptr);
    // A null top child means the desktop has no windows left, which holds only because both
    // earlier dialogs were destroyed above.
    EXPECT_EQ(WinQueryWindow(hwndDesktop, QW_TOP), nullptr);
}

TEST_F(DialogTest, WithoutADialogProcedureNothingIsSubclassedOrInitialised)
{
    // Create is not used because it passes DlgProc. The template is a temporary that lives until
    // the end of the full expression, so its data pointer stays valid for the whole call.
    HWND hwndDlg =
        WinCreateDlg(hwndDesktop, nullptr, nullptr,
                     DlgTemplate({{"#FWIN", nullptr, WS_VISIBLE, 0, 0, 30, 6, 1, 1, DlgFrameData(kDlgFrameFlags)},
                                  {"#EFLD", "", WS_VISIBLE | WS_TABSTOP, 1, 2, 10, 1, 11}})
                         .data(),
                     nullptr);
    ASSERT_TRUE(hwndDlg);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(WinQueryWindowPtr(hwndDlg, QWP_PFNWP), reinterpret_cast<void *>(WinFrameWndProc));
    WinDestroyWindow(hwndDlg);
}

}  // namespace
