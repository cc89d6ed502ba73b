// The file open dialog at work: entering directories, wildcards, choosing files by
// name and from the lists, the information line, errors, and the keyboard.
#include <sys/stat.h>

#include "dialogs/filedlg-dialog-fixture.h"
#include "kw-text/device/display/host-text.h"
#include "kw-text/support/path.h"
#include "support/scoped-codepage.h"

namespace {

using Names = std::vector<std::string>;

// The text of every message box that was up, read while its loop ran.
std::vector<std::string> aBoxTexts;

class FileDialog : public FileDialogTest {
protected:
    void SetUp() override
    {
        FileDialogTest::SetUp();
        dir.File("a.txt", "hello");
        dir.File("b.doc");
        dir.File("with  blanks.txt");
        dir.File(std::string("ctl\x01\x1B[2J\xC3\xA9.txt"));
        dir.Mkdir("sub/deeper");
        dir.File("sub/inner.txt");
        aBoxTexts.clear();
        WinSetHook(HookProc(&BoxFilter), HK_MSGFILTER);
    }
    void TearDown() override
    {
        WinReleaseHook(HookProc(&BoxFilter), HK_MSGFILTER);
        FileDialogTest::TearDown();
    }

    // The box's text is its item 0, beside the button that has the focus.
    static BOOL BoxFilter(QMSG *, uint16_t usCode)
    {
        if (usCode == MSGF_MESSAGEBOX) {
            const char *psz = WinQueryWindowTextPtr(WinWindowFromID(WinQueryWindow(WinQueryFocus(), QW_PARENT), 0));
            aBoxTexts.push_back(psz ? psz : "");
        }
        return FALSE;
    }
    static bool BoxShowed(const std::string &str)
    {
        return std::find(aBoxTexts.begin(), aBoxTexts.end(), str) != aBoxTexts.end();
    }
};

TEST_F(FileDialog, OpensOnTheDirectoryWithBothLists)
{
    Open(" Pick one ");
    EXPECT_TRUE(ScreenHas(" Pick one "));
    EXPECT_EQ(ItemText(DID_FILEDLG_NAME), "*.*");
    EXPECT_EQ(ListItems(DID_FILEDLG_FILES),
              (Names{"a.txt", "b.doc", std::string("ctl\x01\x1B[2J\xC3\xA9.txt"), "with  blanks.txt"}));
    const Names aDirs = ListItems(DID_FILEDLG_DIRS);
    ASSERT_GE(aDirs.size(), 3u);
    EXPECT_EQ(aDirs[0], "../");
    // Then the places (home, the start-up folder), the subdirectories and the drives.
    const auto itSub = std::find(aDirs.begin(), aDirs.end(), "sub/");
    ASSERT_NE(itSub, aDirs.end());
    for (auto it = aDirs.begin() + 1; it != itSub; ++it)
        EXPECT_TRUE(*it == "~/" || it->starts_with('/')) << *it;
    ASSERT_NE(itSub + 1, aDirs.end());
    EXPECT_EQ(itSub[1], "[/]");  // the drives follow the directories
    EXPECT_EQ(ItemText(DID_FILEDLG_DIRECTORY), dir.Dir() + "*.*");
    // The name with control bytes is drawn as those bytes' glyphs, never cut or dropped.
    EXPECT_TRUE(ScreenHas(std::string("ctl\x01\x1B[2J\xC3\xA9.txt")));
}

TEST_F(FileDialog, EntersADirectoryByNameAndAWildcardChangesTheMask)
{
    Open();
    Enter("sub");
    EXPECT_FALSE(Dismissed());
    EXPECT_EQ(FileDlgState().szDirectory, dir.Dir("sub"));
    EXPECT_EQ(ItemText(DID_FILEDLG_NAME), "*.*");
    EXPECT_EQ(ListItems(DID_FILEDLG_FILES), Names{"inner.txt"});
    const Names aSubDirs = ListItems(DID_FILEDLG_DIRS);
    EXPECT_NE(std::find(aSubDirs.begin(), aSubDirs.end(), "deeper/"), aSubDirs.end());

    Enter("..\\*.TXT");
    EXPECT_EQ(FileDlgState().szDirectory, dir.Dir());
    EXPECT_EQ(FileDlgState().szExtMask, ".TXT");
    EXPECT_EQ(ListItems(DID_FILEDLG_FILES),
              (Names{"a.txt", std::string("ctl\x01\x1B[2J\xC3\xA9.txt"), "with  blanks.txt"}));
    EXPECT_EQ(ItemText(DID_FILEDLG_DIRECTORY), dir.Dir() + "*.TXT");
}

TEST_F(FileDialog, ParentAtTheRootStaysThere)
{
    FileDlgState().szDirectory = "/";
    Open();
    EXPECT_NE(ListItems(DID_FILEDLG_DIRS).front(), "../");
    Enter("..");
    EXPECT_EQ(FileDlgState().szDirectory, "/");
    EXPECT_FALSE(Dismissed());
}

TEST_F(FileDialog, ChoosesNamesWithBlanksAndControlBytesExactly)
{
    Open();
    SelectItem(DID_FILEDLG_FILES, "with  blanks.txt");
    EXPECT_EQ(ItemText(DID_FILEDLG_NAME), "with  blanks.txt");
    Play({Key(VK_ENTER)});  // the list's Enter acts as Ok
    ASSERT_TRUE(Dismissed());
    EXPECT_EQ(Result(), DID_OK);
    EXPECT_EQ(FileDlgChosenPath(), dir.Dir() + "with  blanks.txt");

    FileDlgState().szFileSpec = "*.*";
    WinDestroyWindow(hwndDlg);
    Open();
    const std::string szOdd = "ctl\x01\x1B[2J\xC3\xA9.txt";
    SelectItem(DID_FILEDLG_FILES, szOdd);
    WinSendMsg(hwndDlg, WM_COMMAND, MPFROMSHORT(DID_OK), MPFROM2SHORT(CMDSRC_PUSHBUTTON, FALSE));
    ASSERT_TRUE(Dismissed());
    EXPECT_EQ(FileDlgChosenPath(), dir.Dir() + szOdd);
}

TEST_F(FileDialog, TheInformationLineDescribesEntriesAndVanishedOnes)
{
    Open();
    SelectItem(DID_FILEDLG_FILES, "a.txt");
    EXPECT_EQ(ItemText(DID_FILEDLG_INFO).substr(0, 23), "a.txt        5 B       ");
    SelectItem(DID_FILEDLG_DIRS, "sub/");
    EXPECT_EQ(ItemText(DID_FILEDLG_INFO).substr(0, 23), "sub          SubDir    ");
    EXPECT_EQ(ItemText(DID_FILEDLG_NAME), "sub/*.*");
    EXPECT_EQ(WinSendDlgItemMsg(hwndDlg, DID_FILEDLG_FILES, LM_QUERYSELECTION, MPFROMITEM(LIT_FIRST), 0),
              LIT_NONE);  // the other list lets go
    SelectItem(DID_FILEDLG_DIRS, "[/]");
    EXPECT_EQ(ItemText(DID_FILEDLG_NAME), "/*.*");
    EXPECT_EQ(ItemText(DID_FILEDLG_INFO).substr(0, 2), "/ ");

    // With the caller's way of telling, the line also says what the file is.
    WinDestroyWindow(hwndDlg);
    FILEDLGINFO fdi;
    fdi.pfnFileKind = [](const char *pszPath) -> std::string {
        return std::string(pszPath).ends_with(".txt") ? "text" : "other";
    };
    hwndDlg = WinLoadDlg(hwndDesktop, hwndDesktop, FileDlgProc, BuiltResourceFile().c_str(), IDD_FILEDLG, &fdi);
    ASSERT_TRUE(hwndDlg);
    SelectItem(DID_FILEDLG_FILES, "a.txt");
    EXPECT_TRUE(ItemText(DID_FILEDLG_INFO).ends_with("  text")) << ItemText(DID_FILEDLG_INFO);

    std::filesystem::remove(dir.Path() / "b.doc");
    SelectItem(DID_FILEDLG_FILES, "b.doc");
    EXPECT_EQ(ItemText(DID_FILEDLG_INFO), "b.doc        Vanished");
    std::filesystem::remove_all(dir.Path() / "sub");
    SelectItem(DID_FILEDLG_DIRS, "sub/");
    EXPECT_EQ(ItemText(DID_FILEDLG_INFO), "Root Directory");
}

// A name's control bytes show on the information line as glyphs, the line feed too, and
// the whole of a long name as far as the line goes; the directory line likewise.
TEST_F(FileDialog, TheInformationLineShowsControlBytesAsGlyphsAndTheWholeName)
{
    dir.Mkdir("fold\ner");
    dir.File("fold\ner/line\nfeed\r\x01 and a name of forty characters.txt", "hello");
    FileDlgState().szDirectory = dir.Dir() + "fold\ner/";
    Open();
    SelectItem(DID_FILEDLG_FILES, "line\nfeed\r\x01 and a name of forty characters.txt");
    Idle();
    EXPECT_TRUE(ScreenHas("line\nfeed\r\x01 and a name of forty characters.txt 5 B"));
    EXPECT_TRUE(ScreenHas("fold\ner/*.*"));
}

TEST_F(FileDialog, ANoSelectionReportClearsOnlyTheInformationLine)
{
    Open();
    const std::string szListed = ItemText(DID_FILEDLG_DIRECTORY);
    for (const auto &[id, pszEntry] : {std::pair{DID_FILEDLG_FILES, "a.txt"}, std::pair{DID_FILEDLG_DIRS, "sub/"}}) {
        SelectItem(id, pszEntry);
        ASSERT_NE(ItemText(DID_FILEDLG_INFO), "");
        const auto i = WinSendDlgItemMsg(hwndDlg, id, LM_QUERYSELECTION, MPFROMITEM(LIT_FIRST), 0);
        WinSendDlgItemMsg(hwndDlg, id, LM_SELECTITEM, MPFROMITEM(i), FALSE);
        WinSendMsg(hwndDlg, WM_CONTROL, MPFROM2SHORT(id, LN_SELECT), 0);
        EXPECT_EQ(ItemText(DID_FILEDLG_INFO), "") << pszEntry;
        EXPECT_EQ(ItemText(DID_FILEDLG_DIRECTORY), szListed) << pszEntry;
    }
}

TEST_F(FileDialog, AnInvalidDirectoryIsReportedAndChangesNothing)
{
    Open();
    WinSetFocus(WinWindowFromID(hwndDlg, DID_FILEDLG_NAME));
    WinSetDlgItemText(hwndDlg, DID_FILEDLG_NAME, "");
    Type("nowhere/x.txt");
    Play({Key(VK_ENTER), Key(VK_ENTER)});  // Ok, then the message box's Ok
    EXPECT_TRUE(BoxShowed("Invalid drive or directory\n\nNo such file or directory")) << "the system's reason follows";
    EXPECT_FALSE(Dismissed());
    EXPECT_EQ(FileDlgState().szDirectory, dir.Dir());
    EXPECT_EQ(FileDlgState().szFileSpec, "*.*");
    EXPECT_EQ(WinQueryFocus(), WinWindowFromID(hwndDlg, DID_FILEDLG_NAME));
}

TEST_F(FileDialog, AnUnreadableDirectoryShowsItsError)
{
    dir.File("closed/x.txt");
    ASSERT_EQ(chmod((dir.Path() / "closed").c_str(), 0111), 0);
    Open();
    RunUnprivileged([this] {
        Enter("closed");
        return FileDlgState().szDirectory == dir.Dir("closed") && ListItems(DID_FILEDLG_FILES).empty() &&
               ItemText(DID_FILEDLG_INFO).starts_with("Cannot read the directory: ") &&
               ListItems(DID_FILEDLG_DIRS).front() == "../";  // the way up is still there
    });
}

TEST_F(FileDialog, AFolderThatCannotBeEnteredSaysWhy)
{
    dir.Mkdir("locked");
    ASSERT_EQ(chmod((dir.Path() / "locked").c_str(), 0600), 0);
    Open();
    RunUnprivileged([this] {
        WinSetFocus(WinWindowFromID(hwndDlg, DID_FILEDLG_NAME));
        WinSetDlgItemText(hwndDlg, DID_FILEDLG_NAME, "");
        Type("locked");
        Play({Key(VK_ENTER), Key(VK_ENTER)});  // Ok, then the message box's Ok
        return !Dismissed() && BoxShowed("Invalid drive or directory\n\nPermission denied") &&
               FileDlgState().szDirectory == dir.Dir();
    });
}

// A paste enters the name field as text: its first line only, and its line feed
// presses nothing. The key typed after it does.
TEST_F(FileDialog, APasteOnlyEntersTheNameField)
{
    Open();
    WinSetDlgItemText(hwndDlg, DID_FILEDLG_NAME, "");
    for (const UserStep &step : Pasted("readme.txt\nUPPER.TXT"))
        input.script.push_back(step);
    Play({});
    EXPECT_FALSE(Dismissed());
    EXPECT_EQ(ItemText(DID_FILEDLG_NAME), "readme.txt");
    Play({Key(VK_ENTER)});
    ASSERT_TRUE(Dismissed());
    EXPECT_EQ(FileDlgChosenPath(), dir.Dir() + "readme.txt");
}

// Enter in the name field means OK, whichever button had the focus before.
TEST_F(FileDialog, EnterInTheNameFieldIsOkAfterTheFocusPassedOtherButtons)
{
    for (const uint16_t idPassed : {uint16_t(DID_CANCEL), uint16_t(DID_FILEDLG_SEARCH)}) {
        Open();
        WinSetFocus(WinWindowFromID(hwndDlg, idPassed));
        Enter("a.txt");
        ASSERT_TRUE(Dismissed()) << "after " << idPassed;
        EXPECT_EQ(Result(), DID_OK) << "after " << idPassed;
        EXPECT_EQ(FileDlgChosenPath(), dir.Dir() + "a.txt");
        WinDestroyWindow(hwndDlg);
        FileDlgState().szDirectory = dir.Dir();
    }
}

// A name chosen from a list is the name on disk: a backslash, an asterisk or a
// question mark in it is part of it.
TEST_F(FileDialog, ANameFromAListIsOpenedAsItStands)
{
    for (const std::string szName : {"a\\b.txt", "star*.txt", "what?.txt"}) {
        dir.File(szName);
        dir.File("a/b.txt");
        Open();
        SelectItem(DID_FILEDLG_FILES, szName);
        WinSetFocus(WinWindowFromID(hwndDlg, DID_FILEDLG_NAME));
        Play({Key(VK_ENTER)});
        ASSERT_TRUE(Dismissed()) << szName;
        EXPECT_EQ(FileDlgChosenPath(), dir.Dir() + szName);
        WinDestroyWindow(hwndDlg);
        FileDlgState() = FILEDLGSTATE{};
        FileDlgState().szDirectory = dir.Dir();
    }
    dir.File("odd\\dir*/inside.txt");
    Open();
    SelectItem(DID_FILEDLG_DIRS, "odd\\dir*/");
    WinSetFocus(WinWindowFromID(hwndDlg, DID_FILEDLG_DIRS));
    Play({Key(VK_ENTER)});
    EXPECT_FALSE(Dismissed());
    EXPECT_EQ(FileDlgState().szDirectory, dir.Dir() + "odd\\dir*/");
    EXPECT_EQ(ListItems(DID_FILEDLG_FILES), Names{"inside.txt"});
    EXPECT_EQ(ListItems(DID_FILEDLG_DIRS).front(), "../");
    SelectItem(DID_FILEDLG_DIRS, "../");
    Play({Key(VK_ENTER)});
    EXPECT_EQ(FileDlgState().szDirectory, dir.Dir());
}

// After the lists were refilled nothing is selected; Enter on a list takes the item
// its cursor is on.
TEST_F(FileDialog, EnterOnARefilledListTakesItsCursorItem)
{
    Open();
    Enter("*.txt");
    WinSetFocus(WinWindowFromID(hwndDlg, DID_FILEDLG_FILES));
    Play({Key(VK_ENTER)});
    ASSERT_TRUE(Dismissed());
    EXPECT_EQ(FileDlgChosenPath(), dir.Dir() + "a.txt");
}

// The home folder and the start-up folder stand at the top of the directories list,
// after the way up, and take the user there.
// Enter on a list takes its highlighted item even when the name field was edited
// after the item was picked; Enter in the field still takes what it holds.
TEST_F(FileDialog, EnterOnAListTakesItsItemWhateverTheFieldHolds)
{
    struct Case {
        uint16_t idList;  // where the focus is for Enter; 0: the name field
        const char *pszItem;
        uint16_t idItemList;
        std::string szChosen;  // the file chosen, or the folder entered
    };
    const Case kCases[] = {
        {DID_FILEDLG_FILES, "a.txt", DID_FILEDLG_FILES, dir.Dir() + "a.txt"},
        {DID_FILEDLG_DIRS, "sub/", DID_FILEDLG_DIRS, dir.Dir() + "sub/"},
        {0, "a.txt", DID_FILEDLG_FILES, dir.Dir() + "b.doc"},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(std::string(c.pszItem) + (c.idList ? " from its list" : " then Enter in the field"));
        Open();
        SelectItem(c.idItemList, c.pszItem);
        WinSetFocus(WinWindowFromID(hwndDlg, DID_FILEDLG_NAME));
        WinSetDlgItemText(hwndDlg, DID_FILEDLG_NAME, "");
        Type(c.idList ? "whatwastyped" : "b.doc");
        if (c.idList)
            WinSetFocus(WinWindowFromID(hwndDlg, c.idList));
        Play({Key(VK_ENTER)});
        if (c.idItemList == DID_FILEDLG_FILES) {
            ASSERT_TRUE(Dismissed());
            EXPECT_EQ(FileDlgChosenPath(), c.szChosen);
        } else {
            EXPECT_FALSE(Dismissed());
            EXPECT_EQ(FileDlgState().szDirectory, c.szChosen);
            EXPECT_EQ(ListItems(DID_FILEDLG_FILES), Names{"inner.txt"});
        }
        EXPECT_TRUE(aBoxTexts.empty()) << aBoxTexts.front();
        WinDestroyWindow(hwndDlg);
        FileDlgState() = FILEDLGSTATE{};
        FileDlgState().szDirectory = dir.Dir();
    }
}

TEST_F(FileDialog, HomeAndTheStartUpFolderAreOffered)
{
    const char *pszHome = std::getenv("HOME");
    const std::string szHomeBefore = pszHome ? pszHome : "";
    setenv("HOME", (dir.Dir() + "sub").c_str(), 1);
    std::string szStart;
    ASSERT_TRUE(QueryCurrentDir(0, szStart));
    FileDlgState().szDirectory = dir.Dir("sub/deeper");
    Open();
    const Names aDirs = ListItems(DID_FILEDLG_DIRS);
    ASSERT_GE(aDirs.size(), 3u);
    EXPECT_EQ(aDirs[1], "~/");
    EXPECT_EQ(aDirs[2], szStart == "/" ? "/" : szStart + "/");
    SelectItem(DID_FILEDLG_DIRS, "~/");
    EXPECT_EQ(ItemText(DID_FILEDLG_NAME), "~/*.*");
    EXPECT_TRUE(ItemText(DID_FILEDLG_INFO).starts_with("~")) << ItemText(DID_FILEDLG_INFO);
    WinSetFocus(WinWindowFromID(hwndDlg, DID_FILEDLG_DIRS));
    Play({Key(VK_ENTER)});
    EXPECT_EQ(FileDlgState().szDirectory, dir.Dir("sub"));
    EXPECT_EQ(ListItems(DID_FILEDLG_DIRS)[1], szStart == "/" ? "/" : szStart + "/") << "home is listed: no ~/";
    if (pszHome)
        setenv("HOME", szHomeBefore.c_str(), 1);
    else
        unsetenv("HOME");
}

TEST_F(FileDialog, ATildeIsTheHomeFolder)
{
    const char *pszHome = std::getenv("HOME");
    const std::string szHomeBefore = pszHome ? pszHome : "";
    setenv("HOME", (dir.Dir() + "sub").c_str(), 1);
    Open();
    Enter("~");
    EXPECT_EQ(FileDlgState().szDirectory, dir.Dir("sub"));
    Enter("~/deeper");
    EXPECT_EQ(FileDlgState().szDirectory, dir.Dir("sub/deeper"));
    Enter("~/inner.txt");
    EXPECT_TRUE(Dismissed());
    EXPECT_EQ(FileDlgChosenPath(), dir.Dir("sub") + "inner.txt");
    if (pszHome)
        setenv("HOME", szHomeBefore.c_str(), 1);
    else
        unsetenv("HOME");
}

TEST_F(FileDialog, SearchAndCancel)
{
    Open();
    WinSetFocus(WinWindowFromID(hwndDlg, DID_FILEDLG_SEARCH));
    Play({Key(VK_ENTER), Key(VK_ENTER)});
    EXPECT_TRUE(BoxShowed("File search is not implemented yet..."));
    EXPECT_FALSE(Dismissed());
    Play({Key(VK_ESC)});
    ASSERT_TRUE(Dismissed());
    EXPECT_EQ(Result(), DID_CANCEL);
}

TEST_F(FileDialog, ArrowsMoveTheFocusAsTabDoes)
{
    Open();
    const HWND hwndName = WinWindowFromID(hwndDlg, DID_FILEDLG_NAME);
    EXPECT_EQ(WinQueryFocus(), hwndName);
    WinSetFocus(WinWindowFromID(hwndDlg, DID_FILEDLG_SEARCH));
    Play({Key(VK_RIGHT)});  // past the last button to the first tab stop, not round the group
    EXPECT_EQ(WinQueryFocus(), hwndName);
    const auto sel = uint32_t(WinSendMsg(hwndName, EM_QUERYSEL, 0, 0));
    EXPECT_EQ(sel, uint32_t(ItemText(DID_FILEDLG_NAME).size()) << 16);  // gaining the focus selects it all
    Play({Key(VK_UP)});
    EXPECT_EQ(WinQueryFocus(), WinWindowFromID(hwndDlg, DID_FILEDLG_SEARCH));
}

// More files than 16 bits count are all listed, and the last can be chosen.
TEST_F(FileDialog, FortyThousandFiles)
{
    dir.Mkdir("big");
    for (int i = 0; i < 40000; ++i)
        dir.EmptyFile("big/m" + std::to_string(i) + ".msg");
    FileDlgState().szDirectory = dir.Dir("big");
    Open();
    const auto c = WinSendDlgItemMsg(hwndDlg, DID_FILEDLG_FILES, LM_QUERYITEMCOUNT, 0, 0);
    EXPECT_EQ(c, 40000);
    EXPECT_TRUE(ScreenHas("m0.msg"));
    EXPECT_EQ(ItemText(DID_FILEDLG_INFO), "");
    const HWND hwndFiles = WinWindowFromID(hwndDlg, DID_FILEDLG_FILES);
    WinSetFocus(hwndFiles);
    WinSendMsg(hwndFiles, WM_CHAR, CharMsgMp1(KC_VIRTUALKEY | KC_CTRL, 1, 0), CharMsgMp2(0, VK_PAGEDOWN));
    Idle();
    EXPECT_EQ(ItemText(DID_FILEDLG_NAME), "m39999.msg") << "the last in natural order";
    EXPECT_TRUE(ScreenHas("m39999.msg"));
}

TEST_F(FileDialog, APathOfFourThousandCharactersOpens)
{
    std::string szSub;
    while (dir.Dir().size() + szSub.size() < 4000)
        szSub += std::string(120, 'p') + "/";
    dir.File(szSub + "deep.txt");
    const std::string szFile = dir.Dir(szSub) + "deep.txt";
    ASSERT_GE(szFile.size(), 4000u);
    Open();
    Enter(dir.Dir(szSub));
    EXPECT_EQ(FileDlgState().szDirectory, dir.Dir(szSub));
    const std::string szLine = ItemText(DID_FILEDLG_DIRECTORY);
    EXPECT_LE(szLine.size(), 59u);
    EXPECT_NE(szLine.find("/.../"), std::string::npos);
    EXPECT_TRUE(szLine.ends_with("/*.*"));
    Enter(szFile);
    ASSERT_TRUE(Dismissed());
    EXPECT_EQ(FileDlgChosenPath(), szFile);
}

// After the terminal changed size the dialog is centred again, and a frame that is not
// centred is pulled back so its title row is on the screen.
TEST_F(FileDialog, AResizedScreenBringsTheDialogBackIntoView)
{
    const auto Position = [](HWND hwnd) {
        SWP swp;
        WinQueryWindowPos(hwnd, &swp);
        return POINTL{swp.x, swp.y};
    };
    const auto Resize = [this](int16_t cx, int16_t cy) {
        display.SetSize(ScreenSize{uint16_t(cx), uint16_t(cy)});
        EXPECT_TRUE(WinCheckScreenSize());
        Idle();
    };
    Resize(200, 60);
    FRAMECDATA fcd{kFrameCDataSize, FCF_TITLEBAR | FCF_DLGBORDER, 0, nullptr};
    const HWND hwndOther =
        WinCreateWindow(hwndDesktop, "#FWIN", " Other ", WS_VISIBLE, 150, 50, 30, 6, nullptr, HWND_TOP, 5, &fcd);
    ASSERT_TRUE(hwndOther);
    Open();
    SWP swp;
    ASSERT_TRUE(WinQueryWindowPos(hwndDlg, &swp));
    EXPECT_EQ(Position(hwndDlg), (POINTL{int16_t((200 - swp.cx) / 2), int16_t((60 - swp.cy) / 2)}));

    Resize(60, 20);
    EXPECT_EQ(Position(hwndDlg), (POINTL{0, 0})) << "larger than the screen: its corner stays in";
    EXPECT_EQ(Position(hwndOther), (POINTL{30, 14}));
    EXPECT_TRUE(ScreenHas(" Open File "));

    Resize(80, 25);
    // Opened on the tall screen it was taller than 25 rows: it fits the screen again,
    // centred, its buttons on it.
    SWP swpNow;
    ASSERT_TRUE(WinQueryWindowPos(hwndDlg, &swpNow));
    EXPECT_LT(swpNow.cy, swp.cy);
    EXPECT_LE(swpNow.cy, 25);
    EXPECT_EQ(Position(hwndDlg), (POINTL{int16_t((80 - swpNow.cx) / 2), int16_t((25 - swpNow.cy) / 2)}));
    EXPECT_TRUE(ScreenHas("Ok"));
    EXPECT_EQ(Position(hwndOther), (POINTL{30, 14})) << "in view already: left where it is";
}

// In a UTF-8 locale the names show through the screen's code page; a name chosen from
// the list, or typed in the page's letters, opens the name on disk.
TEST_F(FileDialog, Utf8NamesShowInTheCodePageAndOpenAsTheyAreOnDisk)
{
    const bool fBefore = HostTextIsUtf8();
    SetHostTextUtf8(true);
    const ScopedCodePage cp(CodePage::Cp866);
    const std::string szHost = "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82.txt";  // Privet, in UTF-8
    const std::string szShown = "\x8F\xE0\xA8\xA2\xA5\xE2.txt";                         // the same in 866
    const std::string szForeign = "\xE6\x97\xA5.txt";                                   // a letter 866 lacks
    dir.File(szHost);
    dir.File(szForeign);
    Open();
    const Names aFiles = ListItems(DID_FILEDLG_FILES);
    EXPECT_NE(std::find(aFiles.begin(), aFiles.end(), szShown), aFiles.end());
    EXPECT_NE(std::find(aFiles.begin(), aFiles.end(), "\xFE.txt"), aFiles.end()) << "one replacement glyph";
    EXPECT_TRUE(ScreenHas(szShown));

    SelectItem(DID_FILEDLG_FILES, "\xFE.txt");
    EXPECT_EQ(ItemText(DID_FILEDLG_NAME), "\xFE.txt");
    WinSetFocus(WinWindowFromID(hwndDlg, DID_FILEDLG_NAME));
    Play({Key(VK_ENTER)});
    ASSERT_TRUE(Dismissed());
    EXPECT_EQ(FileDlgChosenPath(), dir.Dir() + szForeign) << "the name on disk";
    WinDestroyWindow(hwndDlg);

    FileDlgState().szDirectory = dir.Dir();
    Open();
    Enter(szShown);
    ASSERT_TRUE(Dismissed());
    EXPECT_EQ(FileDlgChosenPath(), dir.Dir() + szHost) << "typed in the page's letters";
    SetHostTextUtf8(fBefore);
}

// Dot files are hidden until Ctrl+H shows them; Ctrl+H again hides them.
TEST_F(FileDialog, CtrlHShowsAndHidesTheDotFiles)
{
    dir.File(".profile");
    dir.Mkdir(".config");
    Open();
    const auto Has = [this](uint16_t idList, const std::string &str) {
        const Names a = ListItems(idList);
        return std::find(a.begin(), a.end(), str) != a.end();
    };
    EXPECT_FALSE(Has(DID_FILEDLG_FILES, ".profile"));
    EXPECT_FALSE(Has(DID_FILEDLG_DIRS, ".config/"));
    const auto CtrlH = [] {
        WinSendMsg(WinQueryFocus(), WM_CHAR, CharMsgMp1(KC_CHAR | KC_CTRL | KC_SCANCODE, 1, 0x23), CharMsgMp2('h', 0));
    };
    CtrlH();
    EXPECT_TRUE(Has(DID_FILEDLG_FILES, ".profile"));
    EXPECT_TRUE(Has(DID_FILEDLG_DIRS, ".config/"));
    EXPECT_EQ(ItemText(DID_FILEDLG_NAME), "*.*") << "the name field is left as it was";
    CtrlH();
    EXPECT_FALSE(Has(DID_FILEDLG_FILES, ".profile"));
}

// Tab in the name field completes a name only one entry begins with, lists the
// candidates when several do, and moves on when nothing is to be completed.
TEST_F(FileDialog, TabCompletesTheTypedName)
{
    dir.File("notes.txt");
    dir.Mkdir("noread");
    Open();
    const HWND hwndName = WinWindowFromID(hwndDlg, DID_FILEDLG_NAME);
    const auto TypeThenTab = [&](const std::string &str) {
        WinSetFocus(hwndName);
        WinSetDlgItemText(hwndDlg, DID_FILEDLG_NAME, "");
        Type(str);
        Play({Key(VK_TAB)});
    };
    TypeThenTab("a.");
    EXPECT_EQ(ItemText(DID_FILEDLG_NAME), "a.txt");
    EXPECT_EQ(WinQueryFocus(), hwndName);
    TypeThenTab("su");
    EXPECT_EQ(ItemText(DID_FILEDLG_NAME), "sub/") << "a directory with its separator";
    TypeThenTab("sub/in");
    EXPECT_EQ(ItemText(DID_FILEDLG_NAME), "sub/inner.txt");
    TypeThenTab("no");
    EXPECT_EQ(ItemText(DID_FILEDLG_NAME), "no");
    EXPECT_EQ(ItemText(DID_FILEDLG_INFO), "2 begin so: noread/ notes.txt");
    EXPECT_EQ(WinQueryFocus(), hwndName);
    TypeThenTab("zzz");
    EXPECT_EQ(WinQueryFocus(), WinWindowFromID(hwndDlg, DID_FILEDLG_FILES)) << "nothing to complete: Tab moves on";
    EXPECT_EQ(ItemText(DID_FILEDLG_NAME), "zzz");
}

// On a tall screen the lists are taller; the buttons stay below them.
TEST_F(FileDialog, ListsGrowOnATallScreen)
{
    const auto Height = [this](uint16_t id) {
        SWP swp;
        WinQueryWindowPos(WinWindowFromID(hwndDlg, id), &swp);
        return int(swp.cy);
    };
    Open();
    const int cyListAt25 = Height(DID_FILEDLG_FILES);
    WinDestroyWindow(hwndDlg);
    display.SetSize(ScreenSize{100, 60});
    ASSERT_TRUE(WinCheckScreenSize());
    Open();
    SWP swpDlg, swpOk, swpList;
    WinQueryWindowPos(hwndDlg, &swpDlg);
    WinQueryWindowPos(WinWindowFromID(hwndDlg, DID_OK), &swpOk);
    WinQueryWindowPos(WinWindowFromID(hwndDlg, DID_FILEDLG_FILES), &swpList);
    EXPECT_EQ(swpDlg.cy, 45);
    EXPECT_EQ(Height(DID_FILEDLG_FILES), cyListAt25 + 24);
    EXPECT_EQ(Height(DID_FILEDLG_DIRS), cyListAt25 + 24);
    EXPECT_GT(swpOk.y, swpList.y + swpList.cy);
    EXPECT_LT(swpOk.y, swpDlg.cy - 1);
    EXPECT_EQ(swpDlg.y, (60 - 45) / 2);

    // The screen shrinks: the dialog fits it again, OK on the screen; it grows back.
    display.SetSize(ScreenSize{80, 25});
    ASSERT_TRUE(WinCheckScreenSize());
    WinQueryWindowPos(hwndDlg, &swpDlg);
    WinQueryWindowPos(WinWindowFromID(hwndDlg, DID_OK), &swpOk);
    EXPECT_LE(swpDlg.y + swpDlg.cy, 25);
    EXPECT_LT(swpDlg.y + swpOk.y, 25) << "OK is on the screen";
    EXPECT_EQ(Height(DID_FILEDLG_FILES), cyListAt25);
    display.SetSize(ScreenSize{100, 60});
    ASSERT_TRUE(WinCheckScreenSize());
    WinQueryWindowPos(hwndDlg, &swpDlg);
    EXPECT_EQ(swpDlg.cy, 45);
    EXPECT_EQ(Height(DID_FILEDLG_FILES), cyListAt25 + 24);
}

}  // namespace
