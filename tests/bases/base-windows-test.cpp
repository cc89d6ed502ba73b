// The inspector's view, dump and index windows on an in-memory screen, owned by a
// stand-in inspector that records what they send it: the status texts and their plural
// endings, the kludge and SEEN-BY colouring (rows word wrap continues included), the view
// options and what each of them asks of the inspector, the dump's selection in the
// status text, the keys that reach the inspector from each window, and closing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bases/windows/base-window-kind.h"
#include "bases/windows/base-windows.h"
#include "bases/windows/view-colouring.h"
#include "desk/desk.h"
#include "kw-text/controls/hexdump.h"
#include "kw-text/controls/mle.h"
#include "kw-text/core/input/route-playback.h"
#include "kw-text/core/painting/ps.h"
#include "kw-text/device/headless/headless-input.h"
#include "kw-text/device/input/input-device.h"
#include "tests/tools/document-fixture.h"

namespace {

struct Sent {
    uint16_t msg;
    MPARAM mp1;
    MPARAM mp2;
};

// What the stand-in inspector was sent, and the bytes it serves to a dump.
std::vector<Sent> asent;
constexpr int64_t kDumpOffset = 0x100;
std::vector<uint8_t> abDump;

MRESULT ServeDump(MPARAM mp1, HDB *phdb)
{
    if (SHORT2FROMMP(mp1) != HDN_QUERYDATA || !phdb)
        return SHORT2FROMMP(mp1) == HDN_FREEDATA ? 1 : 0;
    const int64_t lEnd = kDumpOffset + static_cast<int64_t>(abDump.size());
    if (phdb->lOff == 0) {
        phdb->lOff = phdb->lMin = kDumpOffset;
        phdb->lMax = lEnd;
    }
    if (phdb->lOff < kDumpOffset || phdb->lOff >= lEnd)
        return 0;
    phdb->pData = abDump.data() + (phdb->lOff - kDumpOffset);
    phdb->cbData = static_cast<uint16_t>(lEnd - phdb->lOff);
    return 1;
}

MRESULT StandInProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    if (msg >= WM_USER || msg == WM_COMMAND)
        asent.push_back({msg, mp1, mp2});
    if (msg == WM_DUMPREQUEST)
        return ServeDump(mp1, PVOIDFROMMP<HDB>(mp2));
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// The commands the inspector got, in order.
std::vector<uint16_t> Commands()
{
    std::vector<uint16_t> aid;
    for (const Sent &s : asent)
        if (s.msg == WM_COMMAND)
            aid.push_back(SHORT1FROMMP(s.mp1));
    return aid;
}

class BaseWindowsTest : public DocumentWindowTest {
protected:
    void SetUp() override
    {
        InpSetDevice(&input_);
        DocumentWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        DeskSetAppOptions(DeskAppOptions() | kAppOptionOpenMaximized);
        DeskSetViewOptions(0);
        asent.clear();
        ASSERT_TRUE(RegisterBaseWindows());
        ASSERT_TRUE(WinRegisterClass("StandIn", StandInProc, 0, 0));
        hwndInspector_ =
            WinCreateWindow(DeskWorkArea(), "StandIn", nullptr, 0, 0, 0, 1, 1, nullptr, HWND_TOP, 0, nullptr);
        ASSERT_TRUE(hwndInspector_);
        DeskSetStatusLine(
            WinCreateWindow(DeskWorkArea(), "#STAT", nullptr, 0, 0, 0, 80, 1, nullptr, HWND_TOP, 0, nullptr));
        ASSERT_TRUE(DeskStatusLine());
    }
    void TearDown() override
    {
        WinDestroyWindow(DeskStatusLine());
        DeskSetStatusLine(nullptr);
        WinDestroyWindow(hwndInspector_);
        DocumentWindowTest::TearDown();
        DeskSetAppOptions(DeskAppOptions() & static_cast<uint16_t>(~kAppOptionOpenMaximized));
        DeskSetViewOptions(0);
        InpSetDevice(nullptr);
    }

    static std::string Status()
    {
        return WinQueryWindowTextPtr(DeskStatusLine()) ? WinQueryWindowTextPtr(DeskStatusLine()) : "";
    }

    static void Idle()
    {
        QMSG qmsg;
        while (WinPeekMsg(&qmsg, nullptr, 0, 0, PM_REMOVE))
            WinDispatchMsg(&qmsg);
    }

    // The view's text, stored as it is given.
    static void SetText(HWND hwnd, const std::string &sz)
    {
        WinSendMsg(hwnd, MLM_FORMAT, MPFROMSHORT(MLFIE_NOTRANS), 0);
        WinSendMsg(hwnd, MLM_SETIMPORTEXPORT, MPFROMP(sz.data()), MPFROMLONG(static_cast<uint32_t>(sz.size())));
        IPT ipt = 0;
        WinSendMsg(hwnd, MLM_IMPORT, MPFROMP(&ipt), MPFROMLONG(static_cast<uint32_t>(sz.size())));
        WinSendMsg(hwnd, MLM_SETIMPORTEXPORT, 0, 0);
    }

    static const PS &Painted(HWND hwnd)
    {
        WinInvalidateWindow(hwnd, FALSE);
        Idle();
        return *WinQueryWindowPS(hwnd);
    }

    // Each row's attribute at column x: 'k' the kludge colour, 'n' the text colour, 's'
    // the selection's, '?' anything else.
    static std::string RowColours(HWND hwnd, int x, int cRows)
    {
        const PS &ps = Painted(hwnd);
        std::string sz;
        for (int y = 0; y < cRows && y < ps.cy; ++y) {
            const auto usAttr = static_cast<uint16_t>(ps.At(x, y) & 0xFF00);
            sz += usAttr == BaseWindowColor(7)   ? 'k'
                  : usAttr == BaseWindowColor(4) ? 'n'
                  : usAttr == BaseWindowColor(6) ? 's'
                                                 : '?';
        }
        return sz;
    }

    HeadlessInput input_;
    HWND hwndInspector_ = nullptr;
};

TEST(BaseWindowStatus, TextsTakeTheirPluralEndings)
{
    struct Case {
        std::string szText;
        const char *pszExpected;
    };
    const Case kCases[] = {
        {ViewStatusText(0x1F4, 1, "a.sqd"), "Viewing msg at 000001f4 of 1 byte in a.sqd"},
        {ViewStatusText(0, 2, "a.sqd"), "Viewing msg at 00000000 of 2 bytes in a.sqd"},
        {ViewStatusText(0x123456789, 0, "a.sqd"), "Viewing msg at 123456789 of 0 bytes in a.sqd"},
        {DumpStatusText(0x100, 1, -1, -1, "a.sqd"), "Dumping msg at 00000100 of 1 byte in a.sqd"},
        {DumpStatusText(0x100, 28, 0x104, 0x104, "a.sqd"), "Dumping msg at 00000100 of 28 bytes in a.sqd"},
        {DumpStatusText(0x100, 28, 0x104, 0x107, "a.sqd"), "Selected 4 bytes at 00000104 in a.sqd"},
        {IndxStatusText(1, "a.sqi"), "Viewing index of 1 entry in a.sqi"},
        {IndxStatusText(0, "a.sqi"), "Viewing index of 0 entries in a.sqi"},
        {IndxStatusText(2, "a.sqi"), "Viewing index of 2 entries in a.sqi"},
    };
    for (const Case &c : kCases)
        EXPECT_EQ(c.szText, c.pszExpected);

    // The path shows through the screen's code page.
    const bool fBefore = HostTextIsUtf8();
    SetHostTextUtf8(true);
    EXPECT_EQ(ViewStatusText(0, 2, "/b/caf\xC3\xA9.jdt"), "Viewing msg at 00000000 of 2 bytes in /b/caf\x82.jdt");
    EXPECT_EQ(IndxStatusText(2, "/b/caf\xC3\xA9.jdx"), "Viewing index of 2 entries in /b/caf\x82.jdx");
    SetHostTextUtf8(fBefore);
}

TEST(BaseWindowColouring, OnlyKludgesAndSeenByLinesAreControlLines)
{
    struct Case {
        const char *pszLineStart;
        bool fControl;
    };
    constexpr Case kCases[] = {
        {"\x01MSGID: 2:5020/1 1234", true},
        {"\x01", true},
        {"SEEN-BY: 5020/1", true},
        {"SEEN-BY:5020/1", false},
        {"seen-by: 5020/1", false},
        {" SEEN-BY: 5020/1", false},
        {" \x01MSGID:", false},
        {"", false},
        {"Text", false},
    };
    for (const Case &c : kCases)
        EXPECT_EQ(ViewIsControlLine(c.pszLineStart), c.fControl) << c.pszLineStart;
}

TEST_F(BaseWindowsTest, TheViewShowsItsRangeAndTheWholePathAsGiven)
{
    // Longer than a DOS path, in lower case: shown whole and as it is.
    const std::string szPath = "/var/spool/fido/" + std::string(90, 'x') + "/Echo.sqd";
    const HWND hwnd = ViewCreate(hwndInspector_, szPath.c_str());
    ASSERT_TRUE(hwnd);
    const HWND hwndFrame = WinQueryWindow(hwnd, QW_PARENT);
    EXPECT_EQ(WinQueryWindow(hwndFrame, QW_OWNER), hwndInspector_);
    EXPECT_STREQ(WinQueryWindowTextPtr(hwndFrame), " View Message ");
    EXPECT_EQ(DeskActiveDoc(), hwnd);
    EXPECT_EQ(DeskActiveKind(), kKindView);
    EXPECT_EQ(BaseWindowPath(hwnd), szPath);

    EXPECT_EQ(WinSendMsg(hwnd, WM_VIEWTEXTRANGE, 0x1F4, 1), 1);
    EXPECT_EQ(Status(), "Viewing msg at 000001f4 of 1 byte in " + szPath);
    WinSendMsg(hwnd, WM_VIEWTEXTRANGE, 0x1F4, 2);
    EXPECT_EQ(Status(), "Viewing msg at 000001f4 of 2 bytes in " + szPath);
}

TEST_F(BaseWindowsTest, KludgeAndSeenByRowsTakeTheKludgeColourOnEveryWrappedRow)
{
    ASSERT_NE(BaseWindowColor(4), BaseWindowColor(7)) << "the colours must differ for this test";
    DeskSetViewOptions(kViewWordWrap);
    const HWND hwnd = ViewCreate(hwndInspector_, "a.sqd");
    ASSERT_TRUE(hwnd);
    const int cx = WinQueryWindowPS(hwnd)->cx;
    ASSERT_GT(cx, 20);
    // A kludge two and a half rows long, a line with SEEN-BY inside it, a SEEN-BY
    // line, an empty line and a line of text.
    const std::string szKludge = "\x01MSGID:1:2/3" + std::string(static_cast<size_t>(cx) * 5 / 2 - 12, 'k');
    SetText(hwnd, szKludge + "\nHello SEEN-BY: 1/2 is only text\nSEEN-BY: 5020/1 2 3\n\nText\n");
    const auto iptRow1 = static_cast<IPT>(WinSendMsg(hwnd, MLM_CHARFROMLINE, 1, 0));
    // Word wrap put two soft breaks into the kludge: the fourth row starts after them.
    ASSERT_EQ(WinSendMsg(hwnd, MLM_CHARFROMLINE, 3, 0), static_cast<MRESULT>(szKludge.size() + 2 + 1))
        << "the kludge should take three rows";

    // At the first column and at the last (a blank past the text) alike.
    EXPECT_EQ(RowColours(hwnd, 0, 7), "kkknknn");
    EXPECT_EQ(RowColours(hwnd, cx - 1, 7), "kkknknn");

    // Scrolled so the top row continues the kludge: still coloured.
    WinSendMsg(hwnd, MLM_SETFIRSTCHAR, iptRow1, 0);
    EXPECT_EQ(RowColours(hwnd, 0, 4), "kknk");

    // The selection keeps its own colour inside a kludge row.
    WinSendMsg(hwnd, MLM_SETSEL, iptRow1, iptRow1 + 3);
    EXPECT_EQ(RowColours(hwnd, 0, 2), "sk");
    EXPECT_EQ(RowColours(hwnd, 5, 1), "k");
}

TEST_F(BaseWindowsTest, WrapAndSoftReturnsReloadTheTextShowingControlsOnlyRepaints)
{
    const HWND hwnd = ViewCreate(hwndInspector_, "a.sqd");
    const HWND hwndOther = ViewCreate(hwndInspector_, "b.sqd");
    ASSERT_TRUE(hwnd && hwndOther);
    SetText(hwnd, "ab\ncd\n");
    asent.clear();

    // Word wrap: both views follow, each asks its inspector to load the text again with
    // the accelerator as the command's source.
    WinSendMsg(hwnd, WM_COMMAND, MPFROMSHORT(IDM_VIEW_WRAP), 0);
    EXPECT_EQ(DeskViewOptions(), kViewWordWrap);
    EXPECT_TRUE(WinQueryWindowULong(hwnd, QWL_STYLE) & MLS_WORDWRAP);
    EXPECT_TRUE(WinQueryWindowULong(hwndOther, QWL_STYLE) & MLS_WORDWRAP);
    EXPECT_EQ(Commands(), (std::vector<uint16_t>{IDM_VIEW_REFRESH, IDM_VIEW_REFRESH}));
    for (const Sent &s : asent)
        EXPECT_EQ(SHORT1FROMMP(s.mp2), CMDSRC_ACCELERATOR);

    // Soft returns: the text changes too.
    asent.clear();
    WinSendMsg(hwnd, WM_COMMAND, MPFROMSHORT(IDM_VIEW_SOFTCR), 0);
    EXPECT_EQ(DeskViewOptions(), kViewWordWrap | kViewSoftReturns);
    EXPECT_EQ(Commands(), (std::vector<uint16_t>{IDM_VIEW_REFRESH, IDM_VIEW_REFRESH}));

    // Tabs and line ends: only drawn, nothing asked of the inspector.
    asent.clear();
    EXPECT_EQ(static_cast<uint8_t>(Painted(hwnd).At(2, 0)), ' ');
    WinSendMsg(hwnd, WM_COMMAND, MPFROMSHORT(IDM_VIEW_SHOWCTL), 0);
    EXPECT_EQ(DeskViewOptions(), kViewWordWrap | kViewSoftReturns | kViewShowControls);
    EXPECT_TRUE(WinQueryWindowULong(hwndOther, QWL_STYLE) & MLS_SHOWCONTROLS);
    EXPECT_TRUE(Commands().empty());
    EXPECT_EQ(static_cast<uint8_t>(Painted(hwnd).At(2, 0)), 0x0D);

    // Off again: the style follows the options back.
    WinSendMsg(hwnd, WM_COMMAND, MPFROMSHORT(IDM_VIEW_WRAP), 0);
    EXPECT_FALSE(WinQueryWindowULong(hwndOther, QWL_STYLE) & MLS_WORDWRAP);
    EXPECT_TRUE(WinQueryWindowULong(hwndOther, QWL_STYLE) & MLS_SHOWCONTROLS);
}

TEST_F(BaseWindowsTest, TheDumpShowsItsAreaOrTheSelectionAndFollowsTheHexOption)
{
    abDump.assign(64, 0x41);
    const HWND hwnd = DumpCreate(hwndInspector_, "a.sqd");
    ASSERT_TRUE(hwnd);
    EXPECT_STREQ(WinQueryWindowTextPtr(WinQueryWindow(hwnd, QW_PARENT)), " Dump Message ");
    EXPECT_EQ(DeskActiveKind(), kKindDump);
    EXPECT_EQ(WinSendMsg(hwnd, WM_DUMPRANGE, kDumpOffset, 64), 1);
    WinSendMsg(hwnd, HDM_REFRESH, 0, 0);
    EXPECT_EQ(Status(), "Dumping msg at 00000100 of 64 bytes in a.sqd");
    // The control's data requests reached the inspector.
    bool fAsked = false;
    for (const Sent &s : asent)
        fAsked |= s.msg == WM_DUMPREQUEST && SHORT2FROMMP(s.mp1) == HDN_QUERYDATA && SHORT1FROMMP(s.mp1) == FID_CLIENT;
    EXPECT_TRUE(fAsked);
    EXPECT_EQ(static_cast<uint8_t>(Painted(hwnd).At(10, 0)), '4');  // "00000100: 41 ..."

    WinSendMsg(hwnd, HDM_SETSEL, static_cast<MPARAM>(int64_t{0x104}), static_cast<MPARAM>(int64_t{0x107}));
    EXPECT_EQ(Status(), "Selected 4 bytes at 00000104 in a.sqd");
    WinSendMsg(hwnd, HDM_SETSEL, static_cast<MPARAM>(int64_t{-1}), static_cast<MPARAM>(int64_t{-1}));
    EXPECT_EQ(Status(), "Dumping msg at 00000100 of 64 bytes in a.sqd");

    // No hex column: the characters follow the address at once.
    WinSendMsg(hwnd, WM_COMMAND, MPFROMSHORT(IDM_DUMP_NOHEX), 0);
    EXPECT_EQ(DeskViewOptions(), kViewNoHex);
    EXPECT_TRUE(WinQueryWindowULong(hwnd, QWL_STYLE) & HDS_NOHEX);
    EXPECT_EQ(static_cast<uint8_t>(Painted(hwnd).At(10, 0)), 'A');
    WinSendMsg(hwnd, WM_COMMAND, MPFROMSHORT(IDM_DUMP_NOHEX), 0);
    EXPECT_FALSE(WinQueryWindowULong(hwnd, QWL_STYLE) & HDS_NOHEX);
    EXPECT_TRUE(Commands() == (std::vector<uint16_t>{}));
}

TEST_F(BaseWindowsTest, TheBaseKeysReachTheInspectorFromEachWindow)
{
    struct Case {
        HWND (*pfnCreate)(HWND, const char *);
        const char *pszKey;
        uint16_t idExpected;
    };
    const Case kCases[] = {
        {ViewCreate, "F5", IDM_VIEW_REFRESH},           {ViewCreate, "Alt+Home", IDM_VIEW_FIRST},
        {ViewCreate, "Alt+End", IDM_VIEW_LAST},         {ViewCreate, "Alt+Right", IDM_VIEW_NEXT},
        {ViewCreate, "Alt+Left", IDM_VIEW_PREV},        {ViewCreate, "Alt+d", IDM_VIEW_DUMP},
        {ViewCreate, "Alt+i", IDM_VIEW_INDEX},          {DumpCreate, "F5", IDM_DUMP_REFRESH},
        {DumpCreate, "Alt+Home", IDM_DUMP_FIRST},       {DumpCreate, "Alt+End", IDM_DUMP_LAST},
        {DumpCreate, "Alt+PageUp", IDM_DUMP_FIRSTFREE}, {DumpCreate, "Alt+PageDown", IDM_DUMP_LASTFREE},
        {DumpCreate, "Alt+Right", IDM_DUMP_NEXT},       {DumpCreate, "Alt+Left", IDM_DUMP_PREV},
        {DumpCreate, "Alt+v", IDM_DUMP_VIEW},           {DumpCreate, "Alt+i", IDM_DUMP_INDEX},
    };
    abDump.assign(16, 0);
    for (const Case &c : kCases) {
        const HWND hwnd = c.pfnCreate(hwndInspector_, "a.sqd");
        ASSERT_TRUE(hwnd);
        asent.clear();
        ASSERT_TRUE(InpRunScript(input_, InputScript().Key(c.pszKey))) << c.pszKey;
        ASSERT_EQ(Commands(), std::vector<uint16_t>{c.idExpected}) << c.pszKey;
        EXPECT_EQ(SHORT1FROMMP(asent.back().mp2), CMDSRC_ACCELERATOR);
        WinDestroyWindow(WinQueryWindow(hwnd, QW_PARENT));
    }
}

TEST_F(BaseWindowsTest, TheIndexCountsItsEntriesAndPassesTheChosenLineOn)
{
    const HWND hwnd = IndxCreate(hwndInspector_, "a.sqi");
    ASSERT_TRUE(hwnd);
    EXPECT_STREQ(WinQueryWindowTextPtr(WinQueryWindow(hwnd, QW_PARENT)), " Message Index ");
    EXPECT_EQ(DeskActiveKind(), kKindIndex);
    EXPECT_EQ(WinSendMsg(hwnd, WM_INDXSIZE, 1, 12), 1);
    EXPECT_EQ(Status(), "Viewing index of 1 entry in a.sqi");
    WinSendMsg(hwnd, WM_INDXSIZE, 0, 0);
    EXPECT_EQ(Status(), "Viewing index of 0 entries in a.sqi");

    // Two lines, the second grey (an empty record): it takes the grey colour.
    const TREEITEM aitem[] = {{0, "1      \xB3 00000100", 0x100}, {TIS_GREY, "2      \xB3 00000000", 0}};
    for (const TREEITEM &item : aitem)
        ASSERT_GE(static_cast<int32_t>(WinSendMsg(hwnd, TM_INSERTITEM, MPFROMITEM(-1, 0), MPFROMP(&item))), 0);
    WinSendMsg(hwnd, WM_INDXSIZE, 2, 24);
    EXPECT_EQ(Status(), "Viewing index of 2 entries in a.sqi");
    // ('k' is colour slot 7, the grey lines' colour too.)
    EXPECT_EQ(RowColours(hwnd, 3, 2), "nk");

    // Enter on the first line: the tree's notification reaches the inspector unchanged.
    asent.clear();
    ASSERT_TRUE(InpRunScript(input_, InputScript().Key("Enter")));
    bool fChosen = false;
    for (const Sent &s : asent)
        fChosen |= s.msg == WM_INDXSELECT && SHORT1FROMMP(s.mp1) == FID_CLIENT && SHORT2FROMMP(s.mp1) == TN_ENTER &&
                   SHORT1FROMMP(s.mp2) == 0;
    EXPECT_TRUE(fChosen);
}

// A grey line (a record with no message) is never passed on as chosen: choosing it
// beeps, by double click or Enter; a double click beside the lines does not.
TEST_F(BaseWindowsTest, ChoosingAGreyIndexLineBeeps)
{
    DeskSetAppOptions(DeskAppOptions() | kAppOptionErrorBeep);
    const HWND hwnd = IndxCreate(hwndInspector_, "a.sqi");
    ASSERT_TRUE(hwnd);
    const TREEITEM aitem[] = {{0, "1      \xB3 00000100", 0x100}, {TIS_GREY, "2      \xB3 00000000", 0}};
    for (const TREEITEM &item : aitem)
        ASSERT_GE(static_cast<int32_t>(WinSendMsg(hwnd, TM_INSERTITEM, MPFROMITEM(-1, 0), MPFROMP(&item))), 0);
    POINTL ptl{0, 0};
    WinMapWindowPoints(hwnd, WinQueryDesktopWindow(), &ptl, 1);
    const auto chosen = [&] {
        bool f = false;
        for (const Sent &sent : asent)
            f |= sent.msg == WM_INDXSELECT && SHORT2FROMMP(sent.mp1) == TN_ENTER;
        asent.clear();
        return f;
    };
    struct Case {
        const char *pszWhat;
        InputScript script;
        bool fChosen;
        int cBeeps;
    };
    const Case kCases[] = {
        {"double click on the grey line", InputScript().DoubleClick(int(ptl.x) + 4, int(ptl.y) + 1), false, 1},
        {"double click below the lines", InputScript().DoubleClick(int(ptl.x) + 4, int(ptl.y) + 4), false, 0},
        {"Enter on the grey line", InputScript().Key("Enter"), false, 1},
        {"double click on the first line", InputScript().DoubleClick(int(ptl.x) + 4, int(ptl.y)), true, 0},
    };
    for (const Case &c : kCases) {
        asent.clear();
        const int cBefore = input_.Alarms();
        ASSERT_TRUE(InpRunScript(input_, c.script)) << c.pszWhat;
        EXPECT_EQ(chosen(), c.fChosen) << c.pszWhat;
        EXPECT_EQ(input_.Alarms() - cBefore, c.cBeeps) << c.pszWhat;
    }
}

TEST_F(BaseWindowsTest, ClosingTellsTheInspectorAndANewWindowStartsAfresh)
{
    const HWND hwnd = ViewCreate(hwndInspector_, "a.sqd");
    ASSERT_TRUE(hwnd);
    WinSendMsg(hwnd, WM_VIEWTEXTRANGE, 0x40, 10);
    asent.clear();
    EXPECT_EQ(WinSendMsg(hwnd, WM_CLOSE, 0, 0), 0);
    EXPECT_FALSE(WinIsWindow(hwnd));
    std::vector<HWND> ahwndClosed;
    for (const Sent &s : asent)
        if (s.msg == WM_VIEWCLOSED)
            ahwndClosed.push_back(HWNDFROMMP(s.mp1));
    EXPECT_EQ(ahwndClosed, std::vector<HWND>{hwnd});
    EXPECT_EQ(DeskActiveDoc(), nullptr);
    EXPECT_EQ(DeskActiveKind(), 0);

    const HWND hwndAgain = ViewCreate(hwndInspector_, "a.sqd");
    ASSERT_TRUE(hwndAgain);
    EXPECT_EQ(BaseWindowStatusText(hwndAgain), "Viewing msg at 00000000 of 0 bytes in a.sqd");

    // The inspector going first: the window goes with its frame without telling anyone.
    const HWND hwndDump = DumpCreate(hwndInspector_, "a.sqd");
    ASSERT_TRUE(hwndDump);
    WinDestroyWindow(hwndInspector_);
    hwndInspector_ = nullptr;
    EXPECT_EQ(WinSendMsg(hwndDump, WM_COMMAND, MPFROMSHORT(IDM_DUMP_NEXT), 0), 0);
    WinDestroyWindow(WinQueryWindow(hwndDump, QW_PARENT));
    EXPECT_FALSE(WinIsWindow(hwndDump));
}

}  // namespace
