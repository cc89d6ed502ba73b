// The desktop: the layout of menu bar, work area and status line (also after a
// resize), the work area's status text, menu help and the text it puts back, the
// enabling rules, the window commands to the active document, closing the program
// with each document's veto, and the lone Alt key.
#include "kw-text/device/input/keys.h"
#include "tests/app/desktop-fixture.h"

namespace {

class Desktop : public DesktopTest {
protected:
    static bool Disabled(uint16_t id)
    {
        for (const auto &[hwnd, items] : menus)
            for (const FakeMenuItem &item : items)
                if (item.id == id)
                    return (item.afAttribute & MIA_DISABLED) != 0;
        ADD_FAILURE() << "no item " << id;
        return false;
    }
    static HWND SubMenu(HWND hwndBar, uint16_t id)
    {
        for (const FakeMenuItem &item : menus[hwndBar])
            if (item.id == id)
                return item.hwndSubMenu;
        return nullptr;
    }
    // A document window in the work area whose answer to WM_CLOSE is given.
    HWND Document(const char *pszName, MRESULT mrClose, bool fDestroyOnClose)
    {
        HWND hwnd = Child(pszName, 2, 2, 20, 5, hwndMain);
        handlers[hwnd] = [mrClose, fDestroyOnClose](HWND h, uint16_t msg, MPARAM, MPARAM) -> std::optional<MRESULT> {
            if (msg != WM_CLOSE)
                return std::nullopt;
            if (fDestroyOnClose)
                WinDestroyWindow(h);
            return mrClose;
        };
        return hwnd;
    }
    bool QuitPosted()
    {
        QMSG qmsg;
        while (WinPeekMsg(&qmsg, nullptr, 0, 0, PM_REMOVE))
            if (qmsg.msg == WM_QUIT)
                return true;
        return false;
    }
};

TEST_F(Desktop, LaysOutMenuBarWorkAreaAndStatusLineAndFollowsResize)
{
    ASSERT_TRUE(CreateOrxDesktop());
    HWND hwndBar = WinWindowFromID(hwndDesktop, FID_MENU);
    ASSERT_TRUE(hwndBar && hwndMain && hwndStatus);
    EXPECT_EQ(RectOf(hwndBar), (RECTL{0, 0, 79, 0}));
    EXPECT_EQ(RectOf(hwndMain), (RECTL{0, 1, 79, 23}));
    EXPECT_EQ(RectOf(hwndStatus), (RECTL{0, 24, 79, 24}));
    EXPECT_TRUE(WinQueryWindowULong(hwndBar, QWL_STYLE) & 0x0010);
    EXPECT_EQ(WinQueryFocus(), hwndMain);
    EXPECT_EQ(StatusText(), kMainStatusText);
    // The work area is shaded with the light-shade character.
    EXPECT_EQ(RowText(hwndMain, 5), std::string(80, '\xB0'));

    // A resize leaves the pointer where the terminal's mouse is, inside the screen.
    POINTL ptl{40, 12};
    WinSetPointerPos(nullptr, &ptl);
    WinSetWindowPos(hwndDesktop, nullptr, 0, 0, 100, 30, SWP_SIZE);
    EXPECT_EQ(RectOf(hwndBar), (RECTL{0, 0, 99, 0}));
    EXPECT_EQ(RectOf(hwndMain), (RECTL{0, 1, 99, 28}));
    EXPECT_EQ(RectOf(hwndStatus), (RECTL{0, 29, 99, 29}));
    WinQueryPointerPos(nullptr, &ptl);
    EXPECT_EQ(ptl.x, 40);
    EXPECT_EQ(ptl.y, 12);
    WinSetWindowPos(hwndDesktop, nullptr, 0, 0, 30, 10, SWP_SIZE);
    WinQueryPointerPos(nullptr, &ptl);
    EXPECT_EQ(ptl.x, 29);
    EXPECT_EQ(ptl.y, 9);
}

TEST_F(Desktop, MenuHelpShowsEachItemsTextAndPutsTheOldTextBack)
{
    ASSERT_TRUE(CreateOrxDesktop());
    HWND hwndBar = WinWindowFromID(hwndDesktop, FID_MENU);
    HWND hwndFile = SubMenu(hwndBar, 100);
    ASSERT_TRUE(hwndFile);
    auto select = [&](int id, HWND hwndMenu) {
        WinSendMsg(hwndDesktop, WM_MENUSELECT, MPFROM2SHORT(static_cast<uint16_t>(id), FALSE), MPFROMHWND(hwndMenu));
    };
    select(100, hwndBar);
    EXPECT_EQ(StatusText(), "Open bases and files, run a shell, leave the program");
    select(126, hwndFile);
    EXPECT_EQ(StatusText(), "Open a message base or a file; its type decides how");
    select(105, hwndFile);
    EXPECT_EQ(StatusText(), "Close every window and leave the program");
    select(4321, hwndFile);
    EXPECT_EQ(StatusText(), "No status bar help for id 4321");
    // A chosen item changes nothing; the pull-down going away clears the line, the bar
    // going away puts back what was there before the menu.
    EXPECT_TRUE(WinSendMsg(hwndDesktop, WM_MENUSELECT, MPFROM2SHORT(105, TRUE), MPFROMHWND(hwndFile)));
    EXPECT_EQ(StatusText(), "No status bar help for id 4321");
    select(-1, hwndFile);
    EXPECT_EQ(StatusText(), "");
    select(-1, hwndBar);
    EXPECT_EQ(StatusText(), kMainStatusText);
    // A second menu session saves afresh.
    StatusSetText("before");
    select(800, hwndBar);
    select(-1, hwndBar);
    EXPECT_EQ(StatusText(), "before");
}

TEST_F(Desktop, EnablingRulesFollowTheActiveDocument)
{
    ASSERT_TRUE(CreateOrxDesktop());
    HWND hwndBar = WinWindowFromID(hwndDesktop, FID_MENU);
    auto init = [&](uint16_t idMenu) {
        WinSendMsg(hwndDesktop, WM_INITMENU, MPFROMSHORT(idMenu), MPFROMHWND(SubMenu(hwndBar, idMenu)));
    };
    init(800);
    for (uint16_t id = 801; id <= 808; ++id)
        EXPECT_TRUE(Disabled(id)) << id;
    EXPECT_FALSE(Disabled(809));
    init(100);
    EXPECT_TRUE(Disabled(101));
    init(200);
    EXPECT_TRUE(Disabled(203));

    hwndActive = Child("doc", 0, 0, 10, 5, hwndMain);
    fsActiveKind = kKindDosScreen;  // a DOS screen window: copy and select all, no editing
    init(800);
    for (uint16_t id = 801; id <= 808; ++id)
        EXPECT_FALSE(Disabled(id)) << id;
    init(200);
    EXPECT_FALSE(Disabled(203));
    EXPECT_FALSE(Disabled(206));
    EXPECT_TRUE(Disabled(202));
    EXPECT_TRUE(Disabled(204));

    // A text window may paste only what the clipboard holds as text.
    fsActiveKind = kKindText;
    handlers[hwndActive] = [](HWND, uint16_t msg, MPARAM mp1, MPARAM) -> std::optional<MRESULT> {
        if (msg != MLM_QUERYSEL)
            return std::nullopt;
        return SHORT1FROMMP(mp1) == MLFQS_MINSEL ? 0 : 4;  // four characters selected
    };
    ASSERT_TRUE(WinOpenClipbrd());
    WinEmptyClipbrd();
    WinCloseClipbrd();
    init(200);
    EXPECT_FALSE(Disabled(202));
    EXPECT_TRUE(Disabled(204));
    ASSERT_TRUE(WinOpenClipbrd());
    EXPECT_TRUE(WinSetClipbrdData(WinAllocClipbrdText("x", 1), CF_TEXT, CFI_CLIPBRDFREE));
    WinCloseClipbrd();
    init(200);
    EXPECT_FALSE(Disabled(204));
    ASSERT_TRUE(WinOpenClipbrd());
    WinEmptyClipbrd();
    WinCloseClipbrd();
}

// Cut, Copy and Clear need a selection in a text or message view window; the window
// is asked for its selection's start (1) and end (2).
TEST_F(Desktop, EditCommandsNeedASelectionInTextAndViewWindows)
{
    ASSERT_TRUE(CreateOrxDesktop());
    HWND hwndBar = WinWindowFromID(hwndDesktop, FID_MENU);
    hwndActive = Child("doc", 0, 0, 10, 5, hwndMain);
    MRESULT mrStart = 0, mrEnd = 0;
    handlers[hwndActive] = [&](HWND, uint16_t msg, MPARAM mp1, MPARAM) -> std::optional<MRESULT> {
        if (msg != MLM_QUERYSEL)
            return std::nullopt;
        return SHORT1FROMMP(mp1) == 1 ? mrStart : SHORT1FROMMP(mp1) == 2 ? mrEnd : 0;
    };
    struct Case {
        uint16_t fsKind;
        MRESULT mrStart, mrEnd;
        bool fCutClearEnabled, fCopyEnabled;
    };
    constexpr Case kCases[] = {
        {kKindText, 3, 3, false, false},      // text, nothing selected
        {kKindText, 5, 3, false, false},      // text, start beyond the end
        {kKindText, 3, 7, true, true},        // text, three characters selected
        {kKindView, 0, 0, false, false},      // message view, nothing selected
        {kKindView, 0, 9, false, true},       // message view, selected: copy only
        {kKindDosScreen, 0, 0, false, true},  // DOS screen: not asked
    };
    for (const Case &c : kCases) {
        fsActiveKind = c.fsKind;
        mrStart = c.mrStart;
        mrEnd = c.mrEnd;
        WinSendMsg(hwndDesktop, WM_INITMENU, MPFROMSHORT(200), MPFROMHWND(SubMenu(hwndBar, 200)));
        EXPECT_EQ(!Disabled(202), c.fCutClearEnabled) << c.fsKind << " " << c.mrStart << "-" << c.mrEnd;
        EXPECT_EQ(!Disabled(205), c.fCutClearEnabled) << c.fsKind << " " << c.mrStart << "-" << c.mrEnd;
        EXPECT_EQ(!Disabled(203), c.fCopyEnabled) << c.fsKind << " " << c.mrStart << "-" << c.mrEnd;
    }
}

TEST_F(Desktop, WindowCommandsGoToTheActiveDocument)
{
    ASSERT_TRUE(CreateOrxDesktop());
    HWND hwndFrame = Child("frame", 0, 0, 20, 8, hwndMain);
    hwndActive = Child("doc", 1, 1, 10, 5, hwndFrame);
    // The stand-in document keeps its system commands (a plain window would pass them up).
    handlers[hwndActive] = [](HWND, uint16_t msg, MPARAM, MPARAM) -> std::optional<MRESULT> {
        return msg == WM_SYSCOMMAND ? std::optional<MRESULT>(0) : std::nullopt;
    };
    struct Case {
        uint16_t idCommand;
        uint16_t msg;
        uint16_t usSent;
    };
    constexpr Case kCases[] = {
        {801, WM_SYSCOMMAND, SC_MAXIMIZE}, {802, WM_SYSCOMMAND, SC_MINIMIZE}, {803, WM_SYSCOMMAND, SC_MOVE},
        {804, WM_SYSCOMMAND, SC_SIZE},     {805, WM_SYSCOMMAND, SC_CLOSE},    {806, WM_SYSCOMMAND, SC_NEXT},
        {807, WM_SYSCOMMAND, SC_CASCADE},  {808, WM_SYSCOMMAND, SC_TILE},     {924, WM_COMMAND, 924},
    };
    for (const Case &c : kCases) {
        log.clear();
        WinSendMsg(hwndDesktop, WM_COMMAND, MPFROMSHORT(c.idCommand), 0);
        const std::vector<LoggedMsg> sent = LogOf(hwndActive, c.msg);
        ASSERT_EQ(sent.size(), 1u) << c.idCommand;
        EXPECT_EQ(SHORT1FROMMP(sent[0].mp1), c.usSent) << c.idCommand;
    }
    // Zoom and minimize restore a frame that is already in that state.
    WinSetWindowBits(hwndFrame, QWL_STYLE, WS_MAXIMIZED, WS_MAXIMIZED);
    log.clear();
    WinSendMsg(hwndDesktop, WM_COMMAND, MPFROMSHORT(801), 0);
    ASSERT_EQ(LogOf(hwndActive, WM_SYSCOMMAND).size(), 1u);
    EXPECT_EQ(SHORT1FROMMP(LogOf(hwndActive, WM_SYSCOMMAND)[0].mp1), SC_RESTORE);

    // Without an active document a document command does nothing, and Close closes all.
    hwndActive = nullptr;
    EXPECT_EQ(WinSendMsg(hwndDesktop, WM_COMMAND, MPFROMSHORT(924), 0), 0);
    EXPECT_EQ(WinSendMsg(hwndDesktop, WM_COMMAND, MPFROMSHORT(805), 0), 1);
    QMSG qmsg;
    ASSERT_TRUE(WinPeekMsg(&qmsg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(qmsg.msg, WM_CLOSE);
    EXPECT_EQ(qmsg.hwnd, hwndDesktop);
}

TEST_F(Desktop, ClosingAsksEveryDocumentAndOneMayRefuse)
{
    ASSERT_TRUE(CreateOrxDesktop());
    HWND hwndA = Document("A", 0, true);
    HWND hwndRefuses = Document("refuses", 1, false);
    HWND hwndC = Document("C", 0, true);
    ASSERT_TRUE(hwndA && hwndRefuses && hwndC);
    // C is on top: it closes; the one that refuses stops the walk before A.
    EXPECT_EQ(WinSendMsg(hwndDesktop, WM_CLOSE, 0, 0), 0);
    EXPECT_FALSE(WinIsWindow(hwndC));
    EXPECT_TRUE(WinIsWindow(hwndRefuses));
    EXPECT_TRUE(WinIsWindow(hwndA));
    EXPECT_FALSE(QuitPosted());

    handlers[hwndRefuses] = [](HWND h, uint16_t msg, MPARAM, MPARAM) -> std::optional<MRESULT> {
        if (msg != WM_CLOSE)
            return std::nullopt;
        WinDestroyWindow(h);
        return 0;
    };
    EXPECT_EQ(WinSendMsg(hwndDesktop, WM_CLOSE, 0, 0), 1);
    EXPECT_EQ(WinQueryWindow(hwndMain, QW_TOP), nullptr);
    EXPECT_TRUE(QuitPosted());
    // Exit goes the same way.
    WinSendMsg(hwndDesktop, WM_COMMAND, MPFROMSHORT(105), 0);
    EXPECT_TRUE(QuitPosted());
}

TEST_F(Desktop, LoneAltGivesTheMenuBarTheFocusOnThisHost)
{
    ASSERT_TRUE(CreateOrxDesktop());
    HWND hwndBar = WinWindowFromID(hwndDesktop, FID_MENU);
    WinSendMsg(hwndDesktop, WM_CHAR, MPFROMSHORT(KC_KEYUP | KC_LONEKEY | KC_VIRTUALKEY), MPFROM2SHORT(0, VK_ALT));
    EXPECT_EQ(WinQueryFocus(), hwndBar);
    EXPECT_EQ(WinSendMsg(hwndDesktop, WM_IDLE, 0, 0), 0);
}

}  // namespace
