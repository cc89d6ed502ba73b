// The message box: its button sets and results, Escape and Enter, and a text too
// long for the screen, as the headless screen shows it.
#include <string>
#include <vector>

#include "tests/core/dialog-fixture.h"

namespace {

class MessageBoxTest : public DialogTest {
public:
    static MessageBoxTest *pBoxTest;
    std::vector<std::string> screenSeen;  // the screen when the box's loop got its first key
    std::vector<uint16_t> ausFilterCodes;
    std::vector<uint16_t> ausHelp;  // the window ids the help hook was called with
    HWND hwndBoxSeen = nullptr;
    int16_t yBoxSeen = -1;  // the box's row then
    MRESULT mrTrackInfo = -1;

protected:
    HWND hwndOwner = nullptr;

    void SetUp() override
    {
        pBoxTest = this;
        DialogTest::SetUp();
        ASSERT_TRUE(WinRegisterClass("TBoxOwner", OwnerProc, 0, 0));
        hwndOwner = WinCreateWindow(hwndDesktop, "TBoxOwner", nullptr, 0, 0, 0, 0, 0, nullptr, HWND_TOP, 1, nullptr);
        ASSERT_TRUE(WinSetHook(HookProc(Filter), HK_MSGFILTER));
    }

    void TearDown() override
    {
        WinReleaseHook(HookProc(Filter), HK_MSGFILTER);
        DialogTest::TearDown();
        pBoxTest = nullptr;
    }

    uint16_t Box(const char *pszText, uint16_t fsStyle, std::initializer_list<UserStep> steps,
                 const char *pszCaption = " Note ")
    {
        screenSeen.clear();
        // A wait first lets the loop find its queue empty and compose the screen.
        input.script.push_back(Wait(10));
        input.script.insert(input.script.end(), steps);
        return WinMessageBox(hwndDesktop, hwndOwner, pszText, pszCaption, 77, fsStyle);
    }

    static BOOL Filter(QMSG *pqmsg, uint16_t usCode)
    {
        MessageBoxTest *pt = pBoxTest;
        pt->ausFilterCodes.push_back(usCode);
        if (pqmsg->msg == WM_CHAR && pt->screenSeen.empty()) {
            pt->screenSeen = pt->Screen();
            pt->hwndBoxSeen = WinQuerySysModalWindow();
            SWP swp;
            if (WinQueryWindowPos(pt->hwndBoxSeen, &swp))
                pt->yBoxSeen = swp.y;
            TRACKINFO ti;
            pt->mrTrackInfo = WinSendMsg(pt->hwndBoxSeen, WM_QUERYTRACKINFO, TF_MOVE, MPFROMP(&ti));
        }
        return FALSE;
    }

    static MRESULT OwnerProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
    {
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }

    static BOOL RecordHelp(uint16_t, uint16_t idTopic, uint16_t, uint16_t, uint16_t)
    {
        pBoxTest->ausHelp.push_back(idTopic);
        return TRUE;
    }

    // The rows of the screen the box covers.
    std::vector<std::string> BoxRows(int y, int cy) const
    {
        std::vector<std::string> rows;
        for (int i = 0; i < cy; ++i)
            rows.push_back(screenSeen.at(static_cast<size_t>(y + i)).substr(14, 52));
        return rows;
    }
};

MessageBoxTest *MessageBoxTest::pBoxTest = nullptr;

TEST_F(MessageBoxTest, EachButtonSetShowsItsButtonsAndEndsWithTheirIds)
{
    struct Case {
        uint16_t fsStyle;
        const char *pszButtonRow;
        std::initializer_list<UserStep> steps;
        uint16_t usResult;
    };
    const Case aCases[] = {
        {MB_OK,
         "                    \x11"
         "   Ok   \x10"
         "                    ",
         {Key(VK_ESC)},
         MBID_OK},
        {MB_OKCANCEL,
         "          \x11"
         "   Ok   \x10"
         "          < Cancel >          ",
         {Key(VK_ESC)},
         MBID_CANCEL},
        {MB_RETRYCANCEL,
         "          \x11"
         " Retry  \x10"
         "          < Cancel >          ",
         {Key(VK_ENTER)},
         MBID_RETRY},
        {MB_ABORTRETRYIGNORE,
         "     \x11"
         " Abort  \x10"
         "     < Retry  >     < Ignore >     ",
         {Key(VK_TAB), Key(VK_TAB), Key(VK_ENTER)},
         MBID_IGNORE},
        // Escape does nothing without a Cancel button among several.
        {MB_YESNO,
         "          \x11"
         "  Yes   \x10"
         "          <   No   >          ",
         {Key(VK_ESC), Key(VK_TAB), Key(VK_ENTER)},
         MBID_NO},
        {MB_YESNOCANCEL,
         "     \x11"
         "  Yes   \x10"
         "     <   No   >     < Cancel >     ",
         {Key(VK_ESC)},
         MBID_CANCEL},
        {MB_CANCEL,
         "                    \x11"
         " Cancel \x10"
         "                    ",
         {Key(VK_ENTER)},
         MBID_CANCEL},
        {MB_ENTER,
         "                    \x11"
         " Enter  \x10"
         "                    ",
         {Key(VK_ESC)},
         MBID_ENTER},
        {MB_ENTERCANCEL,
         "          \x11"
         " Enter  \x10"
         "          < Cancel >          ",
         {Key(VK_RIGHT), Key(VK_ENTER)},
         MBID_CANCEL},
    };
    for (const Case &c : aCases) {
        ausFilterCodes.clear();
        EXPECT_EQ(Box("Go on?", c.fsStyle, c.steps), c.usResult) << "style " << c.fsStyle;
        ASSERT_FALSE(screenSeen.empty()) << "style " << c.fsStyle;
        EXPECT_EQ(BoxRows(9, 7)[5].substr(1, 50), c.pszButtonRow) << "style " << c.fsStyle;
        EXPECT_TRUE(input.script.empty()) << "style " << c.fsStyle;
        EXPECT_EQ(WinQueryWindow(hwndDesktop, QW_TOP), hwndOwner) << "the box is gone";
        EXPECT_EQ(WinQuerySysModalWindow(), nullptr);
        EXPECT_NE(std::find(ausFilterCodes.begin(), ausFilterCodes.end(), MSGF_MESSAGEBOX), ausFilterCodes.end());
    }
}

// The default button moves with MB_DEFBUTTON2/3 (the third winning over the second); a
// Help button sends WM_HELP to the owner and leaves the box up; a box with MB_TIMEOUT
// answers as Escape would once the time has run; only a MB_MOVEABLE box can be moved.
TEST_F(MessageBoxTest, DefaultButtonsHelpTimeOutAndMoving)
{
    struct DefaultCase {
        uint16_t fsStyle;
        uint16_t usResult;
    };
    constexpr DefaultCase kDefaults[] = {
        {MB_YESNOCANCEL, MBID_YES},
        {MB_YESNOCANCEL | MB_DEFBUTTON2, MBID_NO},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, MBID_CANCEL},
        {MB_YESNOCANCEL | MB_DEFBUTTON2 | MB_DEFBUTTON3, MBID_CANCEL},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, MBID_RETRY},
    };
    for (const DefaultCase &c : kDefaults)
        EXPECT_EQ(Box("Go on?", c.fsStyle, {Key(VK_ENTER)}), c.usResult) << "style " << c.fsStyle;

    // Help is the last button; Enter or Space on it asks the help hook, with the box's
    // id, and keeps the box, which Escape then ends.
    ASSERT_TRUE(WinSetHook(HookProc(RecordHelp), HK_HELP));
    for (const uint16_t vkPress : {VK_ENTER, VK_SPACE}) {
        ausHelp.clear();
        EXPECT_EQ(Box("Go on?", MB_OKCANCEL | MB_HELP, {Key(VK_TAB), Key(VK_TAB), Key(vkPress), Key(VK_ESC)}),
                  MBID_CANCEL);
        EXPECT_NE(BoxRows(9, 7)[5].find("Help"), std::string::npos) << "a Help button is shown";
        EXPECT_EQ(ausHelp, std::vector<uint16_t>{77}) << "help asked once, for the box, key " << vkPress;
    }
    WinReleaseHook(HookProc(RecordHelp), HK_HELP);

    const uint32_t ulBefore = input.ulNow;
    EXPECT_EQ(Box("Go on?", MB_OKCANCEL | MB_TIMEOUT, {}), MBID_CANCEL);
    EXPECT_GE(input.ulNow - ulBefore, uint32_t(WinQuerySysValue(SV_MSGBOXTIMEOUT)));

    EXPECT_EQ(Box("Go on?", MB_OK, {Key(VK_ENTER)}), MBID_OK);
    EXPECT_EQ(mrTrackInfo, MRESULT(FALSE)) << "a box without MB_MOVEABLE cannot be moved";
    EXPECT_EQ(Box("Go on?", MB_OK | MB_MOVEABLE, {Key(VK_ENTER)}), MBID_OK);
    EXPECT_EQ(mrTrackInfo, MRESULT(TRUE)) << "a MB_MOVEABLE box can be moved";
}

// A box whose buttons are labelled by the caller: a button grows to its text, the row
// stays centred, the mnemonics answer and the results are still the set's ids; a null
// text keeps the set's own, and a set without labels keeps the standard places.
TEST_F(MessageBoxTest, LabelledButtonsTakeTheirTextsAndAnswerTheSetsIds)
{
    const char *const apszSave[] = {"~Save", "Do~n't save", "Cancel"};
    auto typed = [](char ch) { return CharStep(CharMsgMp1(KC_CHAR, 1, 0), CharMsgMp2(static_cast<uint8_t>(ch), 0)); };
    auto labelled = [&](uint16_t fsStyle, std::span<const char *const> apsz, std::initializer_list<UserStep> steps) {
        screenSeen.clear();
        input.script.push_back(Wait(10));
        input.script.insert(input.script.end(), steps);
        return WinMessageBoxLabelled(hwndDesktop, hwndOwner, "Save it?", " Note ", 77, fsStyle, apsz);
    };
    struct Case {
        const char *pszWhat;
        std::initializer_list<UserStep> steps;
        uint16_t usResult;
    };
    const Case kCases[] = {
        {"Enter on the default", {Key(VK_ENTER)}, MBID_CANCEL},
        {"the S mnemonic", {typed('s')}, MBID_YES},
        {"the N mnemonic", {typed('n')}, MBID_NO},
        {"Y is no button's", {typed('y'), Key(VK_ESC)}, MBID_CANCEL},
    };
    for (const Case &c : kCases) {
        EXPECT_EQ(labelled(MB_YESNOCANCEL | MB_DEFBUTTON3, apszSave, c.steps), c.usResult) << c.pszWhat;
        EXPECT_TRUE(input.script.empty()) << c.pszWhat;
    }
    ASSERT_FALSE(screenSeen.empty());
    EXPECT_EQ(BoxRows(9, 7)[5].substr(1, 50), "   <  Save  >     < Don't save >     \x11"
                                              " Cancel \x10"
                                              "   ");

    const char *const apszFirst[] = {"~Go", nullptr};
    EXPECT_EQ(labelled(MB_OKCANCEL, apszFirst, {Key(VK_ENTER)}), MBID_OK);
    EXPECT_EQ(BoxRows(9, 7)[5].substr(1, 50), "          \x11"
                                              "   Go   \x10"
                                              "          < Cancel >          ");
}

TEST_F(MessageBoxTest, ATextTooLongForTheScreenIsCutAtTheScreensHeight)
{
    std::string szText;
    for (int i = 0; i < 60; ++i)
        szText += "line " + std::to_string(i) + "\n";
    EXPECT_EQ(Box(szText.c_str(), MB_OK, {Key(VK_ENTER)}), MBID_OK);
    ASSERT_EQ(screenSeen.size(), 25u);
    EXPECT_EQ(screenSeen[0].substr(14, 1), "\xDA") << "the box fills the screen's rows";
    EXPECT_EQ(screenSeen[24].substr(14, 1), "\xC0");
    EXPECT_NE(screenSeen[2].find("line 0"), std::string::npos);
    EXPECT_NE(screenSeen[20].find("line 18"), std::string::npos) << "19 rows of text";
    EXPECT_NE(screenSeen[23].find("Ok"), std::string::npos);
}

// A name in a box's text holds a line feed and UTF-8: given as EscapedHostName makes
// it, it stays one line, its line feed the glyph and its letters the code page's.
TEST_F(MessageBoxTest, ANameWithALineFeedStaysOneLineOfGlyphs)
{
    const bool fBefore = HostTextIsUtf8();
    SetHostTextUtf8(true);
    const std::string szText = "Can't open file:\n\n" + EscapedHostName("/tmp/a\nb caf\xC3\xA9.txt");
    EXPECT_EQ(Box(szText.c_str(), MB_OK, {Key(VK_ENTER)}), MBID_OK);
    SetHostTextUtf8(fBefore);
    // Three lines of text: the box is nine rows high, from row 8.
    ASSERT_EQ(yBoxSeen, 8);
    const std::vector<std::string> rows = BoxRows(8, 9);
    EXPECT_NE(rows[2].find("Can't open file:"), std::string::npos) << rows[2];
    EXPECT_NE(rows[4].find("/tmp/a\nb caf\x82.txt"), std::string::npos) << rows[4];
    EXPECT_EQ(rows[6].substr(1, 50), std::string(50, '\xC4')) << "the line under the text follows at once";
}

// Pasted text never answers a box: not its line feed (Enter), its tab, nor a letter
// that is a button's mnemonic. Only the keys typed after it do.
TEST_F(MessageBoxTest, PastedKeysNeverAnswerTheBox)
{
    struct Case {
        const char *pszWhat;
        uint16_t fsStyle;
        std::string szPasted;
        uint16_t vkAfter;
        uint16_t usResult;
    };
    const Case aCases[] = {
        {"a line with a line feed", MB_OKCANCEL, "text\n", VK_ESC, MBID_CANCEL},
        {"a mnemonic and a tab", MB_YESNOCANCEL, "y\tn\r", VK_ESC, MBID_CANCEL},
        {"a lone line feed", MB_OK, "\n", VK_ENTER, MBID_OK},
    };
    for (const Case &c : aCases) {
        SCOPED_TRACE(c.pszWhat);
        screenSeen.clear();
        input.script.push_back(Wait(10));
        for (const UserStep &step : Pasted(c.szPasted))
            input.script.push_back(step);
        input.script.push_back(Wait(10));
        input.script.push_back(Key(c.vkAfter));
        EXPECT_EQ(WinMessageBox(hwndDesktop, hwndOwner, "Discard all changes in file:", nullptr, 77, c.fsStyle),
                  c.usResult);
        EXPECT_TRUE(input.script.empty()) << "the box was still up for the typed key";
    }
}

// Backtab walks the buttons exactly backwards, so the default that follows the focus
// is the button it reached.
TEST_F(MessageBoxTest, BacktabWalksTheButtonsBackwards)
{
    EXPECT_EQ(Box("Save?", MB_YESNOCANCEL, {Key(VK_BACKTAB), Key(VK_BACKTAB), Key(VK_ENTER)}), MBID_NO);
    EXPECT_EQ(Box("Save?", MB_YESNOCANCEL, {Key(VK_TAB), Key(VK_TAB), Key(VK_BACKTAB), Key(VK_ENTER)}), MBID_NO);
}

// A movable box is dragged by its title bar in a program whose desktop is no frame:
// the track runs under the desktop's capture, which the box, system-modal, must not
// keep its input from.
TEST_F(MessageBoxTest, AMovableBoxIsDraggedByItsTitleBar)
{
    EXPECT_EQ(Box("Go on?", MB_OK | MB_MOVEABLE,
                  {Button(WM_BUTTON1DOWN, 38, 9), Wait(10), MoveTo(38, 7), Wait(10), MoveTo(38, 5), Wait(10),
                   Button(WM_BUTTON1UP, 38, 5), Wait(10), Key(VK_ENTER)}),
              MBID_OK);
    EXPECT_EQ(yBoxSeen, 5) << "the box was moved up four rows before Enter";
    EXPECT_TRUE(input.script.empty());
}

}  // namespace
