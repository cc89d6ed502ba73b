// The help window on an in-memory screen: opening a help file, the window title and
// status text, links followed by Tab and Enter into another file and back through the
// history, a link to a file alone, the next-topic command at the end, the help tables
// behind F1, and the topic list's filter.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "desk/desk.h"
#include "kw-text/controls/tree.h"
#include "kw-text/dialogs/help-internal.h"
#include "kw-text/kw-text.h"
#include "res/hc/hc-compile.h"
#include "res/orx-ids.h"
#include "tests/core/ps-rows.h"
#include "tests/tools/document-fixture.h"
#include "tools/help-window.h"

namespace {

class HelpWindowTest : public DocumentWindowTest {
protected:
    void SetUp() override
    {
        WinProvideHelpClass();
        DocumentWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(RegisterHelpWindow());
        DeskSetAppOptions(DeskAppOptions() | kAppOptionOpenMaximized);
    }
    void TearDown() override
    {
        DocumentWindowTest::TearDown();
        DeskSetAppOptions(DeskAppOptions() & static_cast<uint16_t>(~kAppOptionOpenMaximized));
    }

    std::string WriteHelp(const char *pszName, const std::string &szSource) const
    {
        const HcResult result = HcCompile({{pszName, szSource}});
        EXPECT_TRUE(result.aszErrors.empty()) << (result.aszErrors.empty() ? "" : result.aszErrors[0]);
        const std::string szPath = Path(pszName);
        std::ofstream(szPath, std::ios::binary)
            .write(reinterpret_cast<const char *>(result.abFile.data()),
                   static_cast<std::streamsize>(result.abFile.size()));
        return szPath;
    }

    static void Idle()
    {
        QMSG qmsg;
        while (WinPeekMsg(&qmsg, nullptr, 0, 0, PM_REMOVE))
            WinDispatchMsg(&qmsg);
    }
    static std::string Row(HWND hwnd, size_t i)
    {
        Idle();
        std::vector<std::string> rows = PsRows(hwnd);
        if (i >= rows.size())
            return "";
        std::string sz = rows[i];
        sz.erase(sz.find_last_not_of(' ') + 1);
        return sz;
    }
    static std::string Title(HWND hwnd) { return WinQueryWindowTextPtr(WinQueryWindow(hwnd, QW_PARENT)); }
    static void Key(HWND hwnd, uint16_t vk, uint16_t fs = 0)
    {
        WinSendMsg(hwnd, WM_CHAR, MPFROMSHORT(static_cast<uint16_t>(KC_VIRTUALKEY | fs)), MPFROM2SHORT(0, vk));
    }
    static int32_t Topic(HWND hwnd) { return HlGet(hwnd)->iTopic; }
    // The help commands of the frame's menu that are enabled, as a string of their
    // last digits ("1256": Contents, Topics, Previous, Next).
    static std::string Enabled(HWND hwnd)
    {
        const HWND hwndMenu = WinWindowFromID(WinQueryWindow(hwnd, QW_PARENT), FID_MENU);
        std::string sz;
        for (uint16_t id = HCMD_CONTENTS; id <= HCMD_NEXTTOPIC; ++id)
            if (!WinSendMsg(hwndMenu, MM_QUERYITEMATTR, MPFROM2SHORT(id, TRUE), MIA_DISABLED))
                sz += static_cast<char>('0' + (id & 0xF));
        return sz;
    }
};

TEST_F(HelpWindowTest, FollowsLinksAcrossFilesAndBack)
{
    const std::string szA = WriteHelp("a.hlp", "@title File A\n"
                                               "@topic contents : A contents\n"
                                               "Start here. See [the second file](b.hlp!second) or [more](more).\n"
                                               "@topic more : More of A\nMore.\n");
    WriteHelp("b.hlp", "@title File B\n"
                       "@topic contents : B contents\nB.\n"
                       "@topic second : B second\nBack to [file A](a.hlp!) from here.\n");
    // Links name their files by bare name: they are found beside the current file,
    // whatever the working folder.
    ASSERT_EQ(chdir("/"), 0);

    ASSERT_TRUE(OpenHelp(szA.c_str(), nullptr));
    const HWND hwnd = WinQueryHelpControl();
    ASSERT_TRUE(hwnd);
    EXPECT_EQ(Title(hwnd), " A contents in File A ");
    EXPECT_EQ(Row(hwnd, 0), "Start here. See the second file or more.");
    // Topic 0 of two, no history: Contents, Topics and Next.
    EXPECT_EQ(Enabled(hwnd), "126");
    EXPECT_EQ(DeskActiveKind(), kKindHelp);
    // The desktop passes the control's report on to the window, which keeps the titles
    // for its status text.
    WinSendMsg(hwnd, WM_HELPACTIVATE, MPFROMP("A contents"), MPFROMP("File A"));
    EXPECT_EQ(HelpStatusText(hwnd), "Viewing topic \"A contents\"");
    WinSendMsg(hwnd, WM_HELPACTIVATE, MPFROMP(""), MPFROMP("File A"));
    EXPECT_EQ(HelpStatusText(hwnd), "Viewing help \"File A\"");

    // Tab selects the first link; Enter follows it into b.hlp.
    Key(hwnd, VK_TAB);
    Key(hwnd, VK_ENTER);
    EXPECT_EQ(Title(hwnd), " B second in File B ");
    EXPECT_EQ(Row(hwnd, 0), "Back to file A from here.");
    // The last topic, with a history: all but Next.
    EXPECT_EQ(Enabled(hwnd), "12345");

    // "a.hlp!" with no context: file A's topic 0.
    Key(hwnd, VK_TAB);
    Key(hwnd, VK_NEWLINE);
    EXPECT_EQ(Title(hwnd), " A contents in File A ");

    // Backspace walks the history back across the files.
    Key(hwnd, VK_BACKSPACE);
    EXPECT_EQ(Title(hwnd), " B second in File B ");
    Key(hwnd, VK_BACKSPACE);
    EXPECT_EQ(Title(hwnd), " A contents in File A ");
    EXPECT_TRUE(HlGet(hwnd)->history.empty());

    // Shift+Tab wraps to the last link on the screen; Ctrl+Down is the next topic, and
    // on the last topic it does nothing and pushes nothing.
    Key(hwnd, VK_BACKTAB);
    Key(hwnd, VK_ENTER);
    EXPECT_EQ(Title(hwnd), " More of A in File A ");
    const size_t cHistory = HlGet(hwnd)->history.size();
    Key(hwnd, VK_DOWN, KC_CTRL);
    EXPECT_EQ(Topic(hwnd), 1);
    EXPECT_EQ(HlGet(hwnd)->history.size(), cHistory);
    Key(hwnd, VK_HOME, KC_CTRL);
    EXPECT_EQ(Topic(hwnd), 0);

    // The window is found again: a second open shows the context in the same window.
    ASSERT_TRUE(OpenHelp(szA.c_str(), "MORE"));
    EXPECT_EQ(WinQueryHelpControl(), hwnd);
    EXPECT_EQ(Topic(hwnd), 1);
}

TEST_F(HelpWindowTest, CopiesTheSelectionAsDrawn)
{
    const std::string szA = WriteHelp("c.hlp", "@topic contents : C\n@indent 2\nfirst line\n\nsecond line\n");
    ASSERT_TRUE(OpenHelp(szA.c_str(), nullptr));
    const HWND hwnd = WinQueryHelpControl();
    ASSERT_TRUE(hwnd);
    HelpState &st = *HlGet(hwnd);
    st.fSel = true;
    st.selStart = {0, 2};
    st.selEnd = {2, 7};
    EXPECT_EQ(WinSendMsg(hwnd, WM_QUERYDOCCOMMANDS, 0, 0), MRESULT(kDocCanCopy | kDocHasSelection));
    Key(hwnd, VK_INSERT, KC_CTRL);
    ASSERT_TRUE(WinOpenClipbrd());
    auto psz = static_cast<const char *>(WinQueryClipbrdData(CF_TEXT));
    EXPECT_EQ(std::string(psz ? psz : ""), "first line\n\n  second");
    WinEmptyClipbrd();
    WinCloseClipbrd();
    // The Edit menu's Copy, passed on by the desktop, copies the same.
    st.selEnd = {0, 6};
    EXPECT_EQ(WinSendMsg(hwnd, WM_COMMAND, MPFROMSHORT(IDM_COPY), 0), 1);
    ASSERT_TRUE(WinOpenClipbrd());
    psz = static_cast<const char *>(WinQueryClipbrdData(CF_TEXT));
    EXPECT_EQ(std::string(psz ? psz : ""), "first");
    WinEmptyClipbrd();
    WinCloseClipbrd();
}

TEST_F(HelpWindowTest, HelpTablesLeadEachWindowToItsContext)
{
    EXPECT_EQ(HelpContextFor(-1, 0, 0), "desktop");
    EXPECT_EQ(HelpContextFor(-2, IDA_TEXT, 0x8008), "text-window");
    EXPECT_EQ(HelpContextFor(-1, IDA_BINARY, 0x8008), "binary-window");
    // The dump shares the binary window's frame id; its kind names its own entry.
    EXPECT_EQ(HelpContextFor(-1, IDH_DUMP, 0x8008), "dump-window");
    EXPECT_EQ(HelpContextFor(-3, IDM_FILE, IDM_OPEN_FILE), "menu-file");
    // An id without an entry falls back to the toolkit's own handling.
    EXPECT_EQ(HelpContextFor(-1, 4321, 0), "");
    EXPECT_FALSE(HelpHook(static_cast<uint16_t>(-1), 4321, 0, 0, 0));
}

TEST_F(HelpWindowTest, TheTopicListFiltersWhateverTheCase)
{
    const HWND hwndTree = WinCreateWindow(DeskWorkArea(), "#TREE", nullptr, WS_VISIBLE, 0, 0, 40, 10, DeskWorkArea(),
                                          HWND_TOP, 1, nullptr);
    ASSERT_TRUE(hwndTree);
    const char *apsz[] = {"Contents", "The Window list", "Text window", "\x86\xA5\xAB\xA0\xAD\xA8\xA5"};
    for (const char *psz : apsz) {
        TREEITEM item;
        item.pszText = psz;
        WinSendMsg(hwndTree, TM_INSERTITEM, MPFROMITEM(-1), MPFROMP(&item));
    }
    auto shown = [&]() {
        std::vector<int> ai;
        for (int i = 0; i < 4; ++i)
            if (!(WinSendMsg(hwndTree, TM_QUERYITEMSTATE, MPFROMITEM(i), TIS_HIDDEN) & TIS_HIDDEN))
                ai.push_back(i);
        return ai;
    };
    EXPECT_EQ(HlFilterTopics(hwndTree, "WINDOW"), 2);
    EXPECT_EQ(shown(), (std::vector<int>{1, 2}));
    EXPECT_EQ(WinSendMsg(hwndTree, TM_QUERYSELECTION, MPFROMITEM(-1), 0), 1);
    // Cyrillic: small and capital letters find the same title.
    EXPECT_EQ(HlFilterTopics(hwndTree, "\xA6\x85\x8B"), 1);
    EXPECT_EQ(HlFilterTopics(hwndTree, "\xA6\xA6"), 0);
    EXPECT_EQ(HlFilterTopics(hwndTree, "\x86\x85\x8B"), 1);
    EXPECT_EQ(shown(), (std::vector<int>{3}));
    EXPECT_EQ(HlFilterTopics(hwndTree, "nothing like it"), 0);
    EXPECT_EQ(WinSendMsg(hwndTree, TM_QUERYSELECTION, MPFROMITEM(-1), 0), -1);
    EXPECT_EQ(HlFilterTopics(hwndTree, ""), 4);
    WinDestroyWindow(hwndTree);
}

}  // namespace

namespace {

TEST_F(HelpWindowTest, KeysAndTheBarScrollTheText)
{
    std::string szSource = "@topic contents : Long\n@pre\n";
    for (int i = 0; i < 60; ++i)
        szSource += "line " + std::to_string(i) + " " + std::string(static_cast<size_t>(2 * i), 'x') + "\n";
    szSource += "@end\n";
    // A window in its first place, not maximised, as the program opens it.
    DeskSetAppOptions(DeskAppOptions() & static_cast<uint16_t>(~kAppOptionOpenMaximized));
    ASSERT_TRUE(OpenHelp(WriteHelp("long.hlp", szSource).c_str(), nullptr));
    const HWND hwnd = WinQueryHelpControl();
    ASSERT_TRUE(hwnd);
    EXPECT_EQ(Row(hwnd, 0), "line 0");
    Key(hwnd, VK_DOWN);
    EXPECT_EQ(Row(hwnd, 0), "line 1 xx");
    Key(hwnd, VK_END);
    const HelpState &st = *HlGet(hwnd);
    EXPECT_EQ(st.iTop, st.Lines() - st.Rows());
    Key(hwnd, VK_HOME);
    EXPECT_EQ(Row(hwnd, 0), "line 0");
    // The frame's bar scrolls it too, as the wheel's notches do.
    const HWND hwndBar = WinWindowFromID(WinQueryWindow(hwnd, QW_PARENT), FID_VERTSCROLL);
    WinSendMsg(hwnd, WM_VSCROLL, MPFROMSHORT(FID_VERTSCROLL), MPFROM2SHORT(0, SB_LINEDOWN));
    EXPECT_EQ(Row(hwnd, 0), "line 1 xx");
    EXPECT_EQ(WinSendMsg(hwndBar, SBM_QUERYPOS, 0, 0), 1);
    // Right scrolls a column of the long lines.
    Key(hwnd, VK_RIGHT);
    EXPECT_EQ(Row(hwnd, 0), "ine 1 xx");
}

}  // namespace

namespace {

// The control on its own, as a dialog would hold it: a border with its title, a bar
// of its own, and Tab and Esc left to the dialog.
TEST_F(HelpWindowTest, AControlOfItsOwnDrawsItsBorderAndLeavesTabToTheDialog)
{
    const std::string szPath =
        WriteHelp("own.hlp", "@topic contents : Own\nSee [more](more).\n@topic more : More\nM.\n");
    HELPCTLDATA hcd;
    hcd.pszHelpFile = szPath.c_str();
    const HWND hwnd =
        WinCreateWindow(DeskWorkArea(), "#HELP", "~Topic", WS_VISIBLE | HLS_BORDER | HLS_VSCROLL | HLS_DLGTAB, 0, 0, 30,
                        8, DeskWorkArea(), HWND_TOP, 7, &hcd);
    ASSERT_TRUE(hwnd);
    EXPECT_EQ(WinQueryHelpControl(), hwnd);
    EXPECT_EQ(Row(hwnd, 0).substr(0, 9), "\xDA"
                                         "Topic\xC4\xC4\xC4");
    EXPECT_EQ(Row(hwnd, 1).substr(1, 9), "See more.");
    Key(hwnd, VK_TAB);
    EXPECT_FALSE(HlGet(hwnd)->fSel);
    // Esc is the dialog's too: the control stays.
    Key(hwnd, VK_ESC);
    EXPECT_TRUE(WinIsWindow(hwnd));
    // Ctrl+Right still moves to the link, and Space follows it.
    Key(hwnd, VK_RIGHT, KC_CTRL);
    EXPECT_TRUE(HlGet(hwnd)->fSel);
    Key(hwnd, VK_SPACE);
    EXPECT_EQ(HlGet(hwnd)->iTopic, 1);
    WinDestroyWindow(hwnd);
    EXPECT_EQ(WinQueryHelpControl(), nullptr);
}

}  // namespace

namespace {

// What the desktop of the next test was told.
struct DesktopLog {
    std::string szFixedName;
    std::vector<std::string> aszErrorNames;
    std::vector<std::string> aszActivated;
    PFNWP pfnOld = nullptr;
};
DesktopLog *pDesktopLog = nullptr;

MRESULT LoggingDesktopProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_HELPERROR: {
        auto *pszName = PVOIDFROMMP<char>(mp1);
        pDesktopLog->aszErrorNames.emplace_back(pszName);
        if (pDesktopLog->szFixedName.empty())
            return 0;
        std::snprintf(pszName, static_cast<size_t>(mp2) + 1, "%s", pDesktopLog->szFixedName.c_str());
        pDesktopLog->szFixedName.clear();
        return 1;
    }
    case WM_HELPACTIVATE:
        pDesktopLog->aszActivated.push_back(std::string(PVOIDFROMMP<const char>(mp1)) + " in " +
                                            PVOIDFROMMP<const char>(mp2));
        return 0;
    }
    return pDesktopLog->pfnOld(hwnd, msg, mp1, mp2);
}

// A help file that cannot be found is asked of the desktop, which may give another
// name; every topic shown is reported to it.
TEST_F(HelpWindowTest, TheDesktopMayNameTheFileThatWasNotFound)
{
    DesktopLog log;
    pDesktopLog = &log;
    log.pfnOld = WinSubclassWindow(WinQueryDesktopWindow(), LoggingDesktopProc);
    log.szFixedName = WriteHelp("found.hlp", "@title Found\n@topic contents : Found it\nYes.\n");
    ASSERT_TRUE(OpenHelp(Path("lost").c_str(), nullptr));
    const HWND hwnd = WinQueryHelpControl();
    ASSERT_TRUE(hwnd);
    // The extension was added before the name was asked about.
    EXPECT_EQ(log.aszErrorNames, (std::vector<std::string>{Path("lost.hlp")}));
    EXPECT_EQ(Title(hwnd), " Found it in Found ");
    EXPECT_EQ(log.aszActivated, (std::vector<std::string>{"Found it in Found"}));
    WinSubclassWindow(WinQueryDesktopWindow(), log.pfnOld);
    pDesktopLog = nullptr;
}

}  // namespace
