// The desktop: the layout of menu bar, work area and status line (also after a
// resize), the work area's status text, menu help and the text it puts back, the
// enabling rules, the window commands to the active document, closing the program
// with each document's veto, and the lone Alt key.
#include "desk/doc-kind.h"
#include "kw-text/device/input/keys.h"
#include "tests/app/desktop-fixture.h"

namespace {

class Desktop : public DesktopTest {
protected:
    // A document window in the work area whose answer to WM_CLOSE is given.
    HWND Document(const char *pszName, MRESULT mrClose, bool fDestroyOnClose)
    {
        HWND hwnd = Child(pszName, 2, 2, 20, 5, DeskWorkArea());
        handlers[hwnd] = [mrClose, fDestroyOnClose](HWND h, uint16_t msg, MPARAM, MPARAM) -> std::optional<MRESULT> {
            if (msg != WM_CLOSE)
                return std::nullopt;
            if (fDestroyOnClose)
                WinDestroyWindow(h);
            return mrClose;
        };
        return hwnd;
    }
    // A stand-in frame that, as a restored document frame does, may be moved and sized.
    static std::optional<MRESULT> TrackableFrame(HWND, uint16_t msg, MPARAM, MPARAM)
    {
        return msg == WM_QUERYTRACKINFO ? std::optional<MRESULT>(TRUE) : std::nullopt;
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
    ASSERT_TRUE(hwndBar && DeskWorkArea() && DeskStatusLine());
    EXPECT_EQ(RectOf(hwndBar), (RECTL{0, 0, 79, 0}));
    EXPECT_EQ(RectOf(DeskWorkArea()), (RECTL{0, 1, 79, 23}));
    EXPECT_EQ(RectOf(DeskStatusLine()), (RECTL{0, 24, 79, 24}));
    EXPECT_TRUE(WinQueryWindowULong(hwndBar, QWL_STYLE) & 0x0010);
    EXPECT_EQ(WinQueryFocus(), DeskWorkArea());
    EXPECT_EQ(StatusText(), kMainStatusText);
    // The work area is shaded with the light-shade character.
    EXPECT_EQ(RowText(DeskWorkArea(), 5), std::string(80, '\xB0'));

    // A resize leaves the pointer where the terminal's mouse is, inside the screen.
    POINTL ptl{40, 12};
    WinSetPointerPos(nullptr, &ptl);
    WinSetWindowPos(hwndDesktop, nullptr, 0, 0, 100, 30, SWP_SIZE);
    EXPECT_EQ(RectOf(hwndBar), (RECTL{0, 0, 99, 0}));
    EXPECT_EQ(RectOf(DeskWorkArea()), (RECTL{0, 1, 99, 28}));
    EXPECT_EQ(RectOf(DeskStatusLine()), (RECTL{0, 29, 99, 29}));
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
    HWND hwndFile = SubMenu(hwndBar, IDM_FILE);
    ASSERT_TRUE(hwndFile);
    auto select = [&](int id, HWND hwndMenu) {
        WinSendMsg(hwndDesktop, WM_MENUSELECT, MPFROM2SHORT(static_cast<uint16_t>(id), FALSE), MPFROMHWND(hwndMenu));
    };
    select(IDM_FILE, hwndBar);
    EXPECT_EQ(StatusText(), "Open bases and files, run a shell, leave the program");
    select(IDM_OPEN_FILE, hwndFile);
    EXPECT_EQ(StatusText(), "Open a message base or a file; its type decides how");
    select(IDM_EXIT, hwndFile);
    EXPECT_EQ(StatusText(), "Close every window and leave the program");
    select(4321, hwndFile);
    EXPECT_EQ(StatusText(), "No status bar help for id 4321");
    // A chosen item changes nothing; the pull-down going away clears the line, the bar
    // going away puts back what was there before the menu.
    EXPECT_TRUE(WinSendMsg(hwndDesktop, WM_MENUSELECT, MPFROM2SHORT(IDM_EXIT, TRUE), MPFROMHWND(hwndFile)));
    EXPECT_EQ(StatusText(), "No status bar help for id 4321");
    select(-1, hwndFile);
    EXPECT_EQ(StatusText(), "");
    select(-1, hwndBar);
    EXPECT_EQ(StatusText(), kMainStatusText);
    // A second menu session saves afresh.
    StatusSetText("before");
    select(IDM_WINDOW, hwndBar);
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
    init(IDM_WINDOW);
    for (uint16_t id = IDM_WIN_MAXIMIZE; id <= IDM_WIN_TILE; ++id)
        EXPECT_TRUE(Disabled(id)) << id;
    EXPECT_FALSE(Disabled(IDM_WIN_LIST));
    init(IDM_FILE);
    EXPECT_TRUE(Disabled(IDM_SAVE));
    init(IDM_EDIT);
    EXPECT_TRUE(Disabled(IDM_COPY));

    // The active document is asked what it offers: here copy and select all with a
    // selection, no editing (as a DOS screen window answers). Its frame lets itself be
    // moved and sized.
    HWND hwndFrame = Child("frame", 0, 0, 20, 8, DeskWorkArea());
    handlers[hwndFrame] = TrackableFrame;
    DeskSetActiveDoc(Child("doc", 1, 1, 10, 5, hwndFrame), kKindDosScreen);
    uint16_t fsOffered = kDocCanCopy | kDocHasSelection;
    handlers[DeskActiveDoc()] = [&](HWND, uint16_t msg, MPARAM, MPARAM) -> std::optional<MRESULT> {
        return msg == WM_QUERYDOCCOMMANDS ? std::optional<MRESULT>(fsOffered) : std::nullopt;
    };
    init(IDM_WINDOW);
    for (uint16_t id = IDM_WIN_MAXIMIZE; id <= IDM_WIN_TILE; ++id)
        EXPECT_FALSE(Disabled(id)) << id;
    init(IDM_EDIT);
    EXPECT_FALSE(Disabled(IDM_COPY));
    EXPECT_FALSE(Disabled(IDM_SELECT_ALL));
    EXPECT_TRUE(Disabled(IDM_CUT));
    EXPECT_TRUE(Disabled(IDM_PASTE));
    init(IDM_FILE);
    EXPECT_TRUE(Disabled(IDM_SAVE));
    EXPECT_TRUE(Disabled(IDM_SAVE_AS));

    // A document that edits may paste only what the clipboard holds as text.
    fsOffered = kDocCanSave | kDocCanEdit | kDocCanCopy | kDocHasSelection;
    ASSERT_TRUE(WinOpenClipbrd());
    WinEmptyClipbrd();
    WinCloseClipbrd();
    init(IDM_EDIT);
    EXPECT_FALSE(Disabled(IDM_CUT));
    EXPECT_TRUE(Disabled(IDM_PASTE));
    ASSERT_TRUE(WinOpenClipbrd());
    EXPECT_TRUE(WinSetClipbrdData(WinAllocClipbrdText("x", 1), CF_TEXT, CFI_CLIPBRDFREE));
    WinCloseClipbrd();
    init(IDM_EDIT);
    EXPECT_FALSE(Disabled(IDM_PASTE));
    ASSERT_TRUE(WinOpenClipbrd());
    WinEmptyClipbrd();
    WinCloseClipbrd();
    init(IDM_FILE);
    EXPECT_FALSE(Disabled(IDM_SAVE));
    EXPECT_FALSE(Disabled(IDM_SAVE_AS));
}

// Cut, Copy and Clear need a selection; Copy and Select all need a document that
// copies, Cut and Clear one that edits. The pop-up menus of the documents follow the
// same rules.
TEST_F(Desktop, EditCommandsFollowWhatTheActiveDocumentOffers)
{
    ASSERT_TRUE(CreateOrxDesktop());
    HWND hwndBar = WinWindowFromID(hwndDesktop, FID_MENU);
    DeskSetActiveDoc(Child("doc", 0, 0, 10, 5, DeskWorkArea()), kKindText);
    uint16_t fsOffered = 0;
    handlers[DeskActiveDoc()] = [&](HWND, uint16_t msg, MPARAM, MPARAM) -> std::optional<MRESULT> {
        return msg == WM_QUERYDOCCOMMANDS ? std::optional<MRESULT>(fsOffered) : std::nullopt;
    };
    struct Case {
        uint16_t fsOffered;
        bool fCutClearEnabled, fCopyEnabled, fSelectAllEnabled;
    };
    constexpr uint16_t kText = kDocCanSave | kDocCanEdit | kDocCanCopy;
    constexpr Case kCases[] = {
        {kText, false, false, true},                          // text, nothing selected
        {kText | kDocHasSelection, true, true, true},         // text, something selected
        {kDocCanCopy, false, false, true},                    // a view, nothing selected
        {kDocCanCopy | kDocHasSelection, false, true, true},  // a view, selected: copy only
        {0, false, false, false},                             // an inspector: nothing
    };
    for (const Case &c : kCases) {
        fsOffered = c.fsOffered;
        WinSendMsg(hwndDesktop, WM_INITMENU, MPFROMSHORT(IDM_EDIT), MPFROMHWND(SubMenu(hwndBar, IDM_EDIT)));
        EXPECT_EQ(!Disabled(IDM_CUT), c.fCutClearEnabled) << c.fsOffered;
        EXPECT_EQ(!Disabled(IDM_CLEAR), c.fCutClearEnabled) << c.fsOffered;
        EXPECT_EQ(!Disabled(IDM_COPY), c.fCopyEnabled) << c.fsOffered;
        EXPECT_EQ(!Disabled(IDM_SELECT_ALL), c.fSelectAllEnabled) << c.fsOffered;
    }
}

TEST_F(Desktop, WindowCommandsGoToTheActiveDocument)
{
    ASSERT_TRUE(CreateOrxDesktop());
    HWND hwndFrame = Child("frame", 0, 0, 20, 8, DeskWorkArea());
    handlers[hwndFrame] = TrackableFrame;
    DeskSetActiveDoc(Child("doc", 1, 1, 10, 5, hwndFrame), 0);
    // The stand-in document keeps its system commands (a plain window would pass them up).
    handlers[DeskActiveDoc()] = [](HWND, uint16_t msg, MPARAM, MPARAM) -> std::optional<MRESULT> {
        return msg == WM_SYSCOMMAND ? std::optional<MRESULT>(0) : std::nullopt;
    };
    struct Case {
        uint16_t idCommand;
        uint16_t msg;
        uint16_t usSent;
    };
    constexpr Case kCases[] = {
        {IDM_WIN_MAXIMIZE, WM_SYSCOMMAND, SC_MAXIMIZE},   {IDM_WIN_MINIMIZE, WM_SYSCOMMAND, SC_MINIMIZE},
        {IDM_WIN_MOVE, WM_SYSCOMMAND, SC_MOVE},           {IDM_WIN_SIZE, WM_SYSCOMMAND, SC_SIZE},
        {IDM_WIN_CLOSE, WM_SYSCOMMAND, SC_CLOSE},         {IDM_WIN_NEXT, WM_SYSCOMMAND, SC_NEXT},
        {IDM_WIN_CASCADE, WM_SYSCOMMAND, SC_CASCADE},     {IDM_WIN_TILE, WM_SYSCOMMAND, SC_TILE},
        {IDM_VIEW_REFRESH, WM_COMMAND, IDM_VIEW_REFRESH},
    };
    for (const Case &c : kCases) {
        log.clear();
        WinSendMsg(hwndDesktop, WM_COMMAND, MPFROMSHORT(c.idCommand), 0);
        const std::vector<LoggedMsg> sent = LogOf(DeskActiveDoc(), c.msg);
        ASSERT_EQ(sent.size(), 1u) << c.idCommand;
        EXPECT_EQ(SHORT1FROMMP(sent[0].mp1), c.usSent) << c.idCommand;
    }
    // Zoom and minimize restore a frame that is already in that state.
    WinSetWindowBits(hwndFrame, QWL_STYLE, WS_MAXIMIZED, WS_MAXIMIZED);
    log.clear();
    WinSendMsg(hwndDesktop, WM_COMMAND, MPFROMSHORT(IDM_WIN_MAXIMIZE), 0);
    ASSERT_EQ(LogOf(DeskActiveDoc(), WM_SYSCOMMAND).size(), 1u);
    EXPECT_EQ(SHORT1FROMMP(LogOf(DeskActiveDoc(), WM_SYSCOMMAND)[0].mp1), SC_RESTORE);

    // Without an active document a document command does nothing, Close (Ctrl+F4)
    // included: it never ends the program unasked.
    DeskSetActiveDoc(nullptr, 0);
    EXPECT_EQ(WinSendMsg(hwndDesktop, WM_COMMAND, MPFROMSHORT(IDM_VIEW_REFRESH), 0), 0);
    EXPECT_EQ(WinSendMsg(hwndDesktop, WM_COMMAND, MPFROMSHORT(IDM_WIN_CLOSE), 0), 1);
    QMSG qmsg;
    EXPECT_FALSE(WinPeekMsg(&qmsg, nullptr, WM_CLOSE, WM_QUIT, PM_NOREMOVE));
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
    EXPECT_EQ(WinQueryWindow(DeskWorkArea(), QW_TOP), nullptr);
    EXPECT_TRUE(QuitPosted());
    // Exit goes the same way.
    WinSendMsg(hwndDesktop, WM_COMMAND, MPFROMSHORT(IDM_EXIT), 0);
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
