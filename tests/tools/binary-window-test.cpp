// The binary file window on an in-memory screen: the title and the first rows of a small
// file, End showing its last line, Copy putting the selected bytes on the clipboard as
// dump lines, the status text following the selection, a file cut short while open,
// and a pipe or a device named as the file refused through the opener.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "desk/desk.h"
#include "kw-text/controls/controls.h"
#include "kw-text/core/input/route-playback.h"
#include "kw-text/core/painting/ps.h"
#include "kw-text/device/headless/headless-display.h"
#include "kw-text/device/headless/headless-input.h"
#include "kw-text/device/input/input-device.h"
#include "kw-text/device/terminal/clipboard-host.h"
#include "kw-text/kw-text.h"
#include "tests/core/ps-rows.h"
#include "tests/counting-bytes.h"
#include "tests/tools/document-fixture.h"
#include "tools/binary-window.h"

namespace {

// A host clipboard that keeps what it is given.
class KeptClipboard final : public HostClipboard {
public:
    std::vector<std::string> aszSet;
    bool IsAvailable() override { return true; }
    void Empty() override {}
    bool SetText(std::string_view sz) override
    {
        aszSet.emplace_back(sz);
        return true;
    }
    std::optional<std::string> QueryText() override { return std::nullopt; }
};

class BinaryWindowTest : public DocumentWindowTest {
protected:
    void SetUp() override
    {
        InpSetDevice(&input_);
        DocumentWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(RegisterBinaryWindow());
        DeskSetAppOptions(DeskAppOptions() | kAppOptionOpenMaximized);
        // A window that keeps the status text the windows set.
        DeskSetStatusLine(
            WinCreateWindow(WinQueryDesktopWindow(), "#STAT", nullptr, 0, 0, 0, 0, 0, nullptr, HWND_TOP, 0, nullptr));
        ASSERT_TRUE(DeskStatusLine());
    }
    void TearDown() override
    {
        WinDestroyWindow(DeskStatusLine());
        DeskSetStatusLine(nullptr);
        DocumentWindowTest::TearDown();
        DeskSetAppOptions(DeskAppOptions() & static_cast<uint16_t>(~kAppOptionOpenMaximized));
        InpSetDevice(nullptr);
    }

    std::string Write(const char *pszName, const std::string &szBytes) const
    {
        const std::string szPath = Path(pszName);
        std::ofstream(szPath, std::ios::binary) << szBytes;
        return szPath;
    }

    // Opens the file through the opener; the client of the new window.
    static HWND Open(const std::string &szPath)
    {
        if (!OpenDocument(DocOpener::Binary, szPath.c_str())) {
            ADD_FAILURE() << "the binary window did not open " << szPath;
            return nullptr;
        }
        return WinQueryFocus();
    }

    static void Idle()
    {
        QMSG qmsg;
        while (WinPeekMsg(&qmsg, nullptr, 0, 0, PM_REMOVE))
            WinDispatchMsg(&qmsg);
    }

    // The client's rows as text, character 0 as a blank, trailing blanks dropped.
    static std::vector<std::string> Rows(HWND hwnd)
    {
        Idle();
        std::vector<std::string> rows = PsRows(hwnd);
        for (std::string &row : rows)
            row.erase(row.find_last_not_of(' ') + 1);
        return rows;
    }

    // The bytes a line shows: the address of the second row while the view is at the top.
    static int64_t LineBytes(HWND hwnd)
    {
        const std::vector<std::string> rows = Rows(hwnd);
        return rows.size() < 2 || rows[1].size() < 8 ? 1 : std::stoll(rows[1].substr(0, 8), nullptr, 16);
    }

    // The last row that shows bytes starts with the address of the range's last line.
    static ::testing::AssertionResult LastLineShown(HWND hwnd, int64_t lSize, int64_t cbLine)
    {
        const std::vector<std::string> rows = Rows(hwnd);
        char szAddress[16];
        std::snprintf(szAddress, sizeof szAddress, "%08llX: ", static_cast<long long>((lSize - 1) / cbLine * cbLine));
        std::string szLast;
        for (const std::string &row : rows)
            if (!row.empty())
                szLast = row;
        if (szLast.rfind(szAddress, 0) != 0)
            return ::testing::AssertionFailure() << "the last row is \"" << szLast << "\"";
        return ::testing::AssertionSuccess();
    }

    static void Key(HWND hwnd, uint16_t vk, uint16_t fs = 0)
    {
        WinSendMsg(hwnd, WM_CHAR, MPFROMSHORT(static_cast<uint16_t>(KC_VIRTUALKEY | fs)), MPFROM2SHORT(0, vk));
    }
    static void Select(HWND hwnd, int64_t lStart, int64_t lEnd)
    {
        WinSendMsg(hwnd, HDM_SETSEL, static_cast<MPARAM>(lStart), static_cast<MPARAM>(lEnd));
    }

    static std::pair<int64_t, int64_t> Select0(HWND hwnd)
    {
        return {static_cast<int64_t>(WinSendMsg(hwnd, HDM_QUERYSEL, FALSE, 0)),
                static_cast<int64_t>(WinSendMsg(hwnd, HDM_QUERYSEL, TRUE, 0))};
    }
    static std::string StatusText()
    {
        const char *psz = DeskStatusLine() ? WinQueryWindowTextPtr(DeskStatusLine()) : nullptr;
        return psz ? psz : "";
    }

    // Sends a command to the client while the script answers the dialog or box it opens.
    void CommandWithScript(HWND hwnd, uint16_t idCommand, const InputScript &script)
    {
        ASSERT_TRUE(InpPlayScript(input_, script));
        WinSendMsg(hwnd, WM_COMMAND, MPFROMSHORT(idCommand), 0);
        InpStopScript();
    }

    static int64_t CursorOf(HWND hwnd) { return static_cast<int64_t>(WinSendMsg(hwnd, HDM_QUERYCURSOR, 0, 0)); }

    static bool RowShown(HWND hwnd, const std::string &szStart)
    {
        for (const std::string &row : Rows(hwnd))
            if (row.rfind(szStart, 0) == 0)
                return true;
        return false;
    }

    HeadlessInput input_;
};

TEST_F(BinaryWindowTest, ShowsTheFileAndItsEndAndCopiesTheSelection)
{
    const std::string szPath = Write("counting.bin", CountingBytes(600));
    const HWND hwnd = Open(szPath);
    ASSERT_TRUE(hwnd);
    EXPECT_STREQ(WinQueryWindowTextPtr(WinQueryWindow(hwnd, QW_PARENT)), (" " + szPath + " ").c_str());
    EXPECT_EQ(DeskActiveDoc(), hwnd);
    EXPECT_EQ(DeskActiveKind(), kKindBinary);
    EXPECT_EQ(BinaryStatusText(hwnd), "Offset 00000000 (0) of 00000258 (600): " + szPath);

    std::vector<std::string> rows = Rows(hwnd);
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[0].substr(0, 57), "00000000: 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F");
    const int64_t cbLine = LineBytes(hwnd);
    EXPECT_FALSE(LastLineShown(hwnd, 600, cbLine));

    // End shows the last line.
    Key(hwnd, VK_END);
    EXPECT_TRUE(LastLineShown(hwnd, 600, cbLine));

    // A selection of 0x10..0x1F: the status text counts 16 bytes at 00000010, and the
    // cursor is on its end.
    Select(hwnd, 0x10, 0x1F);
    EXPECT_EQ(BinaryStatusText(hwnd), "Offset 0000001F (31) of 00000258 (600), 16 selected at 00000010: " + szPath);
    EXPECT_EQ(WinSendMsg(hwnd, WM_QUERYDOCCOMMANDS, 0, 0), MRESULT(kDocCanCopy | kDocHasSelection));

    // Copy through the frame's accelerator command: the clipboard and the host get dump
    // lines of exactly the selected bytes.
    KeptClipboard host;
    ClipSetHost(&host);
    WinSetSystemOptions(WSO_HOSTCLIPBOARD, WSO_HOSTCLIPBOARD);
    Select(hwnd, 0x2E, 0x31);
    EXPECT_EQ(WinSendMsg(hwnd, WM_COMMAND, MPFROMSHORT(IDM_COPY), 0), 1);
    const std::string szExpected = BinaryCopyText(0x2E, reinterpret_cast<const uint8_t *>("\x2E\x2F\x30\x31"), 4);
    EXPECT_EQ(szExpected, "0000002E  2E 2F 30 31" + std::string(12 * 3, ' ') + "  ./01\n");
    ASSERT_EQ(host.aszSet.size(), 1u);
    EXPECT_EQ(host.aszSet[0], szExpected);
    ASSERT_TRUE(WinOpenClipbrd());
    const auto *psz = static_cast<const char *>(WinQueryClipbrdData(CF_TEXT));
    EXPECT_EQ(std::string(psz ? psz : ""), szExpected);
    WinEmptyClipbrd();
    WinCloseClipbrd();
    WinSetSystemOptions(0, WSO_HOSTCLIPBOARD);
    ClipSetHost(nullptr);
}

// The frame answers its client's colour query with colour slots 4, 5 and 6; a
// minimised frame shows the kind's icon title.
TEST_F(BinaryWindowTest, TheFrameGivesTheColoursAndTheIconOfTheKind)
{
    const HWND hwnd = Open(Write("colours.bin", CountingBytes(20)));
    ASSERT_TRUE(hwnd);
    const HWND hwndFrame = WinQueryWindow(hwnd, QW_PARENT);
    ASSERT_NE(DocKindOf(hwnd), nullptr);
    EXPECT_EQ(DocKindOf(hwnd)->fsKind, kKindBinary);

    uint16_t acells[4] = {1, 1, 1, 1};
    EXPECT_EQ(WinSendMsg(hwndFrame, WM_QUERYCOLORS, MPFROM2SHORT(FID_CLIENT, CSC_HEXDUMP), MPFROMP(acells)), 1);
    EXPECT_EQ(acells[HCC_NORMAL], WinQuerySysColor(4) & 0xFF00);
    EXPECT_EQ(acells[HCC_MARK], WinQuerySysColor(5) & 0xFF00);
    EXPECT_EQ(acells[HCC_SELECTED], WinQuerySysColor(6) & 0xFF00);

    WinSendMsg(hwndFrame, WM_SYSCOMMAND, MPFROMSHORT(SC_MINIMIZE), 0);
    Idle();
    const std::vector<std::string> rows = PsRows(hwndFrame);
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[1].substr(1, std::string(kBinaryIconTitle).size()), kBinaryIconTitle);
}

TEST_F(BinaryWindowTest, CopyTextWidensTheOffsetOnlyWhenNeededAndEndsEveryLine)
{
    const std::string sz = CountingBytes(18);
    const auto *pb = reinterpret_cast<const uint8_t *>(sz.data());
    EXPECT_EQ(BinaryCopyText(0, pb, 18), "00000000  00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F  ................\n"
                                         "00000010  10 11" +
                                             std::string(14 * 3, ' ') + "  ..\n");
    EXPECT_EQ(BinaryCopyText(0x1FFFFFFFF, pb + 0x41 - 0x41, 0).size(), 0u);
    const std::string szAbc = "AB";
    EXPECT_EQ(BinaryCopyText(0x1FFFFFFF0, reinterpret_cast<const uint8_t *>(szAbc.data()), 2),
              "1FFFFFFF0  41 42" + std::string(14 * 3, ' ') + "  AB\n");
}

TEST_F(BinaryWindowTest, AFileCutShortWhileOpenShowsWhatIsLeft)
{
    const std::string szPath = Write("shrinks.bin", CountingBytes(40000));
    const HWND hwnd = Open(szPath);
    ASSERT_TRUE(hwnd);
    const int64_t cbLine = LineBytes(hwnd);
    Key(hwnd, VK_END);
    ASSERT_EQ(truncate(szPath.c_str(), 100), 0);
    // Back to the start: the next block has the new length, and the end is the new end.
    Key(hwnd, VK_HOME);
    Key(hwnd, VK_END);
    EXPECT_TRUE(LastLineShown(hwnd, 100, cbLine));
    // Removed altogether: the open file still answers, nothing breaks.
    ASSERT_EQ(unlink(szPath.c_str()), 0);
    Key(hwnd, VK_HOME);
    EXPECT_EQ(Rows(hwnd)[0].substr(0, 13), "00000000: 00 ");
    WinDestroyWindow(WinQueryWindow(hwnd, QW_PARENT));
}

TEST_F(BinaryWindowTest, APipeOrADeviceIsRefusedWithAnErrorBox)
{
    const std::string szFifo = szDir_ + "/pipe";
    ASSERT_EQ(mkfifo(szFifo.c_str(), 0600), 0);
    for (const std::string &szPath : {szFifo, std::string("/dev/null"), szDir_ + "/missing"}) {
        // The box waits for a key: Enter closes it.
        ASSERT_TRUE(InpPlayScript(input_, InputScript().Key("Enter")));
        EXPECT_FALSE(OpenDocument(DocOpener::Binary, szPath.c_str())) << szPath;
        EXPECT_EQ(WinQueryWindow(DeskWorkArea(), QW_TOP), DeskStatusLine()) << szPath << ": a window was left";
        InpStopScript();
    }
}

TEST_F(BinaryWindowTest, GoToPutsTheCursorOnTheOffsetAndShowsItsLine)
{
    const HWND hwnd = Open(Write("goto.bin", CountingBytes(100000)));
    ASSERT_TRUE(hwnd);
    EXPECT_EQ(LineBytes(hwnd), 16);  // lines of 16 bytes in 80 columns
    CommandWithScript(hwnd, IDM_BINARY_GOTO, InputScript().Text("0x1f08").Key("Enter"));
    EXPECT_EQ(CursorOf(hwnd), 0x1F08);
    EXPECT_TRUE(RowShown(hwnd, "00001F00: 00 01 02"));
    CommandWithScript(hwnd, IDM_BINARY_GOTO, InputScript().Text("-8").Key("Enter"));
    EXPECT_EQ(CursorOf(hwnd), 0x1F00);
    // What is not an offset, or lies outside the file, keeps the dialog open.
    CommandWithScript(hwnd, IDM_BINARY_GOTO,
                      InputScript()
                          .Text("zz")
                          .Key("Enter")
                          .Keys({"Backspace", "Backspace"})
                          .Text("100000")
                          .Key("Enter")
                          .Keys({"Backspace", "Backspace", "Backspace", "Backspace", "Backspace", "Backspace"})
                          .Text("end")
                          .Key("Enter"));
    EXPECT_EQ(CursorOf(hwnd), 99999);
    EXPECT_TRUE(RowShown(hwnd, "00018690: 90 91 92"));
    // Esc leaves the cursor where it was.
    CommandWithScript(hwnd, IDM_BINARY_GOTO, InputScript().Text("0").Key("Esc"));
    EXPECT_EQ(CursorOf(hwnd), 99999);
}

TEST_F(BinaryWindowTest, FindSelectsHexBytesAndTextAndEscStopsALongSearch)
{
    std::string sz(200000, '\0');
    sz.replace(70000, 4, "SD\xAE\xAF");
    sz.replace(150000, 4, "SD\xAE\xAF");
    sz.replace(180000, 5, "HeLLo");
    const HWND hwnd = Open(Write("find.bin", sz));
    ASSERT_TRUE(hwnd);
    CommandWithScript(hwnd, IDM_BINARY_FIND, InputScript().Text("53 44 AE AF").Key("Enter"));
    EXPECT_EQ(Select0(hwnd), std::make_pair(int64_t{70000}, int64_t{70003}));
    EXPECT_EQ(CursorOf(hwnd), 70000);
    EXPECT_TRUE(RowShown(hwnd, "00011170: 53 44 AE AF"));
    // Find next passes the match at the cursor.
    WinSendMsg(hwnd, WM_COMMAND, MPFROMSHORT(IDM_BINARY_FINDNEXT), 0);
    EXPECT_EQ(CursorOf(hwnd), 150000);
    WinSendMsg(hwnd, WM_COMMAND, MPFROMSHORT(IDM_BINARY_FINDNEXT), 0);
    EXPECT_EQ(CursorOf(hwnd), 150000);  // nothing after it
    // Text without regard to case, backwards from the end.
    WinSendMsg(hwnd, HDM_SETCURSOR, static_cast<MPARAM>(int64_t{199999}), 0);
    CommandWithScript(hwnd, IDM_BINARY_FIND,
                      InputScript()
                          .Keys({"End", "Shift+Home"})
                          .Text("hello")
                          .Keys({"Tab", "Space", "Tab", "Space", "Tab", "Space", "Enter"}));
    EXPECT_EQ(Select0(hwnd), std::make_pair(int64_t{180000}, int64_t{180004}));
    // Pattern that is not hex: the dialog stays and says so; Esc ends it.
    CommandWithScript(hwnd, IDM_BINARY_FIND,
                      InputScript().Keys({"End", "Shift+Home"}).Text("5").Keys({"Tab", "Space", "Enter", "Esc"}));
    EXPECT_EQ(CursorOf(hwnd), 180000);

    // A file longer than one timer tick searches: the status line shows how far it is,
    // and Esc stops it.
    const std::string szBig = Path("big.bin");
    {
        std::ofstream(szBig, std::ios::binary) << "x";
        ASSERT_EQ(truncate(szBig.c_str(), int64_t{256} << 20), 0);
    }
    const HWND hwndBig = Open(szBig);
    ASSERT_TRUE(hwndBig);
    CommandWithScript(hwndBig, IDM_BINARY_FIND, InputScript().Text("53 44 AE AF").Key("Enter"));
    EXPECT_EQ(StatusText(), "Finding 53 44 AE AF: 25% (Esc stops)");
    Key(hwndBig, VK_ESC);
    EXPECT_EQ(StatusText(), "Find of 53 44 AE AF stopped at 25%");
    Idle();
    EXPECT_EQ(StatusText(), "Find of 53 44 AE AF stopped at 25%");
}

TEST_F(BinaryWindowTest, CopySaysWhenItTookLessThanTheSelection)
{
    const HWND hwnd = Open(Write("copy.bin", CountingBytes(100000)));
    ASSERT_TRUE(hwnd);
    KeptClipboard host;
    ClipSetHost(&host);
    WinSetSystemOptions(WSO_HOSTCLIPBOARD, WSO_HOSTCLIPBOARD);
    Select(hwnd, 0, 99999);
    // The box that says so waits for Enter; it informs, so it is no " Error! ".
    static std::string szCaption;
    szCaption.clear();
    constexpr PFNMSGFILTERHOOK pfnCaption = [](QMSG *, uint16_t usCode) -> BOOL {
        if (usCode == MSGF_MESSAGEBOX && szCaption.empty())
            if (const char *psz = WinQueryWindowTextPtr(WinQuerySysModalWindow()))
                szCaption = psz;
        return FALSE;
    };
    ASSERT_TRUE(WinSetHook(HookProc(pfnCaption), HK_MSGFILTER));
    CommandWithScript(hwnd, IDM_COPY, InputScript().Key("Enter"));
    WinReleaseHook(HookProc(pfnCaption), HK_MSGFILTER);
    EXPECT_EQ(szCaption, kMsgBoxNoteCaption);
    const int64_t cbLimit = BinaryCopyLimit(0, 100000);
    EXPECT_EQ(cbLimit % 16, 0);
    ASSERT_EQ(host.aszSet.size(), 1u);
    EXPECT_LE(host.aszSet[0].size(), kOsc52MaxText);
    EXPECT_EQ(host.aszSet[0], BinaryCopyText(0, reinterpret_cast<const uint8_t *>(CountingBytes(100000).data()),
                                             static_cast<size_t>(cbLimit)));
    EXPECT_EQ(BinaryCopyNote(cbLimit, 100000, false),
              "Copied the first " + std::string(cbLimit == 55184 ? "55,184" : "?") +
                  " of the 100,000 bytes selected: the terminal's clipboard takes no more.");
    EXPECT_EQ(BinaryCopyNote(16, 16, true),
              "Copied 16 bytes to ORX's own clipboard: the terminal's clipboard did not take them.");
    EXPECT_EQ(BinaryCopyNote(16, 16, false), "");
    WinSetSystemOptions(0, WSO_HOSTCLIPBOARD);
    ClipSetHost(nullptr);
}

// A name with UTF-8 letters and a line feed shows through the screen's code page in
// the title and on the status line; the file opened is the one on disk.
TEST_F(BinaryWindowTest, AUtfEightNameShowsInTheCodePage)
{
    const bool fBefore = HostTextIsUtf8();
    SetHostTextUtf8(true);
    const std::string szPath = Write("caf\xC3\xA9\n.bin", CountingBytes(16));
    const HWND hwnd = Open(szPath);
    SetHostTextUtf8(fBefore);
    ASSERT_TRUE(hwnd);
    const std::string szShown = szPath.substr(0, szPath.rfind('/') + 1) + "caf\x82\n.bin";
    EXPECT_STREQ(WinQueryWindowTextPtr(WinQueryWindow(hwnd, QW_PARENT)), (" " + szShown + " ").c_str());
    SetHostTextUtf8(true);
    EXPECT_EQ(BinaryStatusText(hwnd), "Offset 00000000 (0) of 00000010 (16): " + szShown);
    SetHostTextUtf8(fBefore);
    EXPECT_EQ(BinaryQueryName(hwnd), szPath);
}

TEST_F(BinaryWindowTest, AFileWithoutALengthIsReadToItsEnd)
{
    // The system says 0 bytes; the file has content all the same.
    const HWND hwnd = Open("/proc/self/status");
    ASSERT_TRUE(hwnd);
    EXPECT_NE(std::string(WinQueryWindowTextPtr(WinQueryWindow(hwnd, QW_PARENT)))
                  .find("(no length given: read to its end, 4 MiB at most)"),
              std::string::npos);
    EXPECT_EQ(Rows(hwnd)[0].substr(0, 21), "00000000: 4E 61 6D 65");  // "Name:"
}

}  // namespace
