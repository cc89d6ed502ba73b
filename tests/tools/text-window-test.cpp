// The text window on an in-memory screen: line ends as the file has them become line
// feeds in the control and CR LF in the saved file, the changed mark follows edits and
// saves in the flag and the close box, the edit commands reach the control, and a file
// with NUL bytes and a 1 MB line opens whole.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "desk/desk.h"
#include "kw-text/controls/controls.h"
#include "kw-text/device/headless/headless-display.h"
#include "kw-text/kw-text.h"
#include "tests/tools/document-fixture.h"
#include "tools/text-window.h"

namespace {

std::string ReadAll(const std::string &szPath)
{
    std::ifstream in(szPath, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

class TextWindowTest : public DocumentWindowTest {
protected:
    void SetUp() override
    {
        DocumentWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(RegisterTextWindow());
    }

    // Opens the file; the client of the new window.
    HWND Open(const std::string &szPath)
    {
        if (!TextOpen(szPath.c_str())) {
            ADD_FAILURE() << "TextOpen failed";
            return nullptr;
        }
        return WinQueryFocus();
    }

    // The control's text with its line feeds as they are stored.
    static std::string ControlText(HWND hwnd)
    {
        std::string sz(static_cast<size_t>(WinSendMsg(hwnd, MLM_QUERYTEXTLENGTH, 0, 0)) + 16, '\0');
        WinSendMsg(hwnd, MLM_SETIMPORTEXPORT, MPFROMP(sz.data()), MPFROMLONG(uint32_t(sz.size())));
        WinSendMsg(hwnd, MLM_FORMAT, MPFROMSHORT(MLFIE_NOTRANS), 0);
        IPT ipt = 0;
        uint32_t cb = 0xFFFFFFFF;
        sz.resize(static_cast<size_t>(WinSendMsg(hwnd, MLM_EXPORT, MPFROMP(&ipt), MPFROMP(&cb))));
        WinSendMsg(hwnd, MLM_SETIMPORTEXPORT, 0, 0);
        return sz;
    }
};

TEST_F(TextWindowTest, LineEndsBecomeLineFeedsOnOpenAndCrLfOnSave)
{
    struct Case {
        const char *pszName;
        std::string szFile;
        std::string szShown;
        std::string szSaved;
    };
    const Case aCases[] = {
        {"CR LF", "one\r\ntwo\r\n", "one\ntwo\n", "one\r\ntwo\r\n"},
        {"LF", "one\ntwo", "one\ntwo", "one\r\ntwo"},
        {"lone CR", "one\rtwo\r\n", "onetwo\n", "onetwo\r\n"},
        {"empty", "", "", ""},
    };
    for (const Case &c : aCases) {
        const std::string szPath = Path("lines.txt");
        std::ofstream(szPath, std::ios::binary) << c.szFile;
        const HWND hwnd = Open(szPath);
        ASSERT_TRUE(hwnd) << c.pszName;
        EXPECT_EQ(ControlText(hwnd), c.szShown) << c.pszName;
        EXPECT_EQ(TextQueryState(hwnd) & kTextChanged, 0) << c.pszName;
        EXPECT_EQ(TextQueryName(hwnd), szPath);
        EXPECT_EQ(WinSendMsg(hwnd, WM_COMMAND, MPFROMSHORT(IDM_SAVE), 0), 1);
        EXPECT_EQ(ReadAll(szPath), c.szSaved) << c.pszName;
        WinDestroyWindow(WinQueryWindow(hwnd, QW_PARENT));
    }
}

TEST_F(TextWindowTest, TheChangedMarkFollowsEditsAndSaves)
{
    const std::string szPath = Path("mark.txt");
    std::ofstream(szPath, std::ios::binary) << "text\r\n";
    const HWND hwnd = Open(szPath);
    ASSERT_TRUE(hwnd);
    const HWND hwndFrame = WinQueryWindow(hwnd, QW_PARENT);
    EXPECT_STREQ(WinQueryWindowTextPtr(hwndFrame), (" " + szPath + " ").c_str());
    EXPECT_EQ(TextStatusText(hwnd), "Editing file " + szPath);

    WinSendMsg(hwnd, MLM_INSERT, MPFROMP("new "), 0);
    EXPECT_EQ(TextQueryState(hwnd) & kTextChanged, kTextChanged);
    EXPECT_TRUE(WinSendMsg(hwnd, MLM_QUERYCHANGED, 0, 0));
    EXPECT_EQ(ReadAll(szPath), "text\r\n") << "nothing is written before a save";

    WinSendMsg(hwnd, WM_COMMAND, MPFROMSHORT(IDM_SAVE), 0);
    EXPECT_EQ(ReadAll(szPath), "new text\r\n");
    EXPECT_EQ(TextQueryState(hwnd) & kTextChanged, 0);
    EXPECT_FALSE(WinSendMsg(hwnd, MLM_QUERYCHANGED, 0, 0));

    // Select all and clear through the commands: the text is gone and changed again.
    // The desktop's menus learn what the window offers: everything, and a selection
    // only while one is there.
    constexpr uint16_t kOffered = kDocCanSave | kDocCanEdit | kDocCanCopy;
    EXPECT_EQ(WinSendMsg(hwnd, WM_QUERYDOCCOMMANDS, 0, 0), MRESULT(kOffered));
    WinSendMsg(hwnd, WM_COMMAND, MPFROMSHORT(IDM_SELECT_ALL), 0);
    EXPECT_EQ(WinSendMsg(hwnd, MLM_QUERYSEL, MPFROMSHORT(MLFQS_MAXSEL), 0), MRESULT(9));
    EXPECT_EQ(WinSendMsg(hwnd, WM_QUERYDOCCOMMANDS, 0, 0), MRESULT(kOffered | kDocHasSelection));
    WinSendMsg(hwnd, WM_COMMAND, MPFROMSHORT(IDM_CLEAR), 0);
    EXPECT_EQ(ControlText(hwnd), "");
    EXPECT_EQ(TextQueryState(hwnd) & kTextChanged, kTextChanged);
    EXPECT_EQ(WinSendMsg(hwnd, WM_QUERYDOCCOMMANDS, 0, 0), MRESULT(kOffered));
}

TEST_F(TextWindowTest, AFileWithNulBytesAndAMegabyteLineOpensWhole)
{
    std::string szText(1 << 20, 'x');
    szText[10] = '\0';
    szText[20] = '\x1A';
    szText += "\r\nend";
    const std::string szPath = Path("odd.bin");
    std::ofstream(szPath, std::ios::binary) << szText;
    const HWND hwnd = Open(szPath);
    ASSERT_TRUE(hwnd);
    std::string szExpected = szText;
    szExpected.erase(szExpected.size() - 5, 1);  // the CR before the last line
    EXPECT_EQ(ControlText(hwnd), szExpected);
    WinUpdateScreen(DeskWorkArea(), TRUE);
}

// The frame's scroll bars are the text's: their range follows the lines, and a line
// down from the frame's vertical bar scrolls the text.
TEST_F(TextWindowTest, TheFramesScrollBarsScrollTheText)
{
    std::string szText;
    for (int i = 0; i < 100; ++i)
        szText += "line " + std::to_string(i) + "\n";
    const std::string szPath = Path("long.txt");
    std::ofstream(szPath, std::ios::binary) << szText;
    const HWND hwnd = Open(szPath);
    ASSERT_TRUE(hwnd);
    const HWND hwndVert = WinWindowFromID(WinQueryWindow(hwnd, QW_PARENT), FID_VERTSCROLL);
    ASSERT_TRUE(hwndVert);
    EXPECT_GT(WinSendMsg(hwndVert, SBM_QUERYRANGE32, MPFROMLONG(FALSE), 0), 50);
    EXPECT_EQ(WinSendMsg(hwndVert, SBM_QUERYPOS32, 0, 0), 0);

    WinSendMsg(WinQueryWindow(hwnd, QW_PARENT), WM_VSCROLL, MPFROMSHORT(FID_VERTSCROLL), MPFROM2SHORT(0, SB_LINEDOWN));
    EXPECT_EQ(WinSendMsg(hwnd, MLM_QUERYFIRSTCHAR, MPFROMLONG(TRUE), 0), MRESULT(7));  // "line 0\n"
    EXPECT_EQ(WinSendMsg(hwndVert, SBM_QUERYPOS32, 0, 0), 1);
}

}  // namespace
