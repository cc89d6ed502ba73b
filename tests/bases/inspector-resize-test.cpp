// The three inspectors after the terminal changes size: opened on a big screen and
// taken down to 80 x 25 and up to 132 x 43, each dialog is laid out as one opened at
// the new size (every control and the windows it placed), lies whole in the work area
// with nothing cut off, and keeps its focus, its texts, its list's line in view and
// a window the user moved within reach; an icon comes back at the new size.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bases/hudson/hudson-inspector.h"
#include "bases/inspector/inspector-messages.h"
#include "desk/desk.h"
#include "desk/doc-window.h"
#include "kw-text/controls/listbox.h"
#include "kw-text/device/input/keys.h"
#include "res/orx-ids.h"
#include "tests/bases/inspector-fixture.h"

namespace {

enum class Kind { Squish, Jam, Hudson };

struct KindCase {
    const char *pszName;
    Kind kind;
    uint16_t idField;  // a value that must keep its text
    uint16_t idList;   // a list whose cursor's line must stay in view, or 0
    uint16_t idFocus;  // where the focus is put and must stay
};
constexpr KindCase kKinds[] = {
    {"Squish", Kind::Squish, IDC_SQ_SUBJECT, 0, IDC_SQ_VIEW},
    {"JAM", Kind::Jam, IDC_JAM_ATTR_TEXT, IDC_JAM_SUBFIELDS, IDC_JAM_SUBFIELDS},
    {"Hudson", Kind::Hudson, IDC_HU_SUBJECT, IDC_HU_BOARDS, IDC_HU_BOARDS},
};

struct Box {
    uint16_t id;
    SWP swp;
    bool operator==(const Box &other) const
    {
        return id == other.id && swp.x == other.swp.x && swp.y == other.swp.y && swp.cx == other.swp.cx &&
               swp.cy == other.swp.cy;
    }
};
std::ostream &operator<<(std::ostream &os, const Box &box)
{
    return os << box.id << " at " << box.swp.x << "," << box.swp.y << " size " << box.swp.cx << "x" << box.swp.cy;
}

SWP PosOf(HWND hwnd)
{
    SWP swp{};
    WinQueryWindowPos(hwnd, &swp);
    return swp;
}

HWND FrameOf(HWND hwndClient) { return WinQueryWindow(hwndClient, QW_PARENT); }

class InspectorResizeTest : public InspectorTest {
protected:
    void SetUp() override
    {
        InspectorTest::SetUp();
        if (HasFatalFailure())
            return;
        TestMessage msg;
        msg.subject = "Kept through every size";
        for (int i = 0; i < 12; ++i)  // more subfields than the small list shows
            msg.kludges.push_back("PATH: 5020/" + std::to_string(i));
        const std::vector<TestMessage> msgs{msg, TestMessage{}};
        WriteBaseFiles(szDir_ + "/", BuildSquish("ECHO", msgs).files);
        WriteBaseFiles(szDir_ + "/", BuildJam("ECHO", msgs).files);
        WriteBaseFiles(szDir_ + "/", BuildHudson(msgs).files);
    }

    HWND Open(Kind kind)
    {
        switch (kind) {
        case Kind::Squish:
            return OpenSquish(Path("ECHO.SQD"), true);
        case Kind::Jam:
            return OpenJam(Path("ECHO.JHR"), true);
        case Kind::Hudson:
            break;
        }
        const HWND hwndDlg = InspectorOpen(std::make_unique<HudsonInspector>(HudsonBaseFolder(szDir_ + "/")));
        if (hwndDlg)
            for (const uint16_t id : {IDM_DUMP_VIEW, IDM_VIEW_DUMP, IDM_VIEW_INDEX})
                Command(hwndDlg, id);
        return hwndDlg;
    }

    // The terminal takes the size: the screen hears of it, then the work area (the
    // main window) takes it and keeps its windows in view.
    void Resize(int16_t cx, int16_t cy)
    {
        display_.SetSize(ScreenSize{uint16_t(cx), uint16_t(cy)});
        WinCheckScreenSize();
        WinSetWindowPos(DeskWorkArea(), nullptr, 0, 0, cx, cy, SWP_SIZE);
        DocKeepInView(DeskWorkArea());
        Idle();
    }

    // The dialog's place and every control's, in their order.
    static std::vector<Box> Layout(HWND hwndDlg)
    {
        std::vector<Box> boxes{{WinQueryWindowUShort(hwndDlg, QWS_ID), PosOf(hwndDlg)}};
        for (HWND hwnd = WinQueryWindow(hwndDlg, QW_TOP); hwnd; hwnd = WinQueryWindow(hwnd, QW_NEXT))
            boxes.push_back({WinQueryWindowUShort(hwnd, QWS_ID), PosOf(hwnd)});
        return boxes;
    }

    // The dialog lies whole in the work area and no control passes its edges.
    static void ExpectWholeInArea(HWND hwndDlg, int16_t cx, int16_t cy, const std::string &szWhere)
    {
        const SWP swp = PosOf(hwndDlg);
        EXPECT_TRUE(swp.x >= 0 && swp.y >= 0 && swp.x + swp.cx <= cx && swp.y + swp.cy <= cy)
            << szWhere << ": the dialog at " << swp.x << "," << swp.y << " size " << swp.cx << "x" << swp.cy;
        for (HWND hwnd = WinQueryWindow(hwndDlg, QW_TOP); hwnd; hwnd = WinQueryWindow(hwnd, QW_NEXT)) {
            const SWP swpItem = PosOf(hwnd);
            EXPECT_TRUE(swpItem.x + swpItem.cx <= swp.cx && swpItem.y + swpItem.cy <= swp.cy)
                << szWhere << ": control " << WinQueryWindowUShort(hwnd, QWS_ID) << " passes the dialog's edge";
        }
    }
};

TEST_F(InspectorResizeTest, OpenedLargeEachLaysOutAsIfOpenedAtEveryNewSize)
{
    for (const KindCase &c : kKinds) {
        Resize(200, 60);
        const HWND hwndDlg = Open(c.kind);
        ASSERT_TRUE(hwndDlg) << c.pszName;
        Inspector &spy = *InspectorOf(hwndDlg);
        EXPECT_EQ(PosOf(hwndDlg).cx, 160) << c.pszName;
        const std::string szField = Field(hwndDlg, c.idField);
        const HWND hwndFocus = WinWindowFromID(hwndDlg, c.idFocus);
        WinSetFocus(hwndFocus);
        int32_t iLine = -1;
        if (c.idList) {  // the cursor to the list's last line, all of it in view
            WinSendMsg(hwndFocus, WM_CHAR, CharMsgMp1(KC_VIRTUALKEY | KC_CTRL, 1, 0), CharMsgMp2(0, VK_PAGEDOWN));
            iLine = int32_t(WinSendMsg(hwndFocus, LM_QUERYSELECTION, MPFROMITEM(LIT_FIRST), 0));
            ASSERT_GT(iLine, 4) << c.pszName;
        }
        // The index window moved by the user far into the big screen.
        WinSetWindowPos(FrameOf(spy.hwndIndx), nullptr, 150, 50, 40, 8, SWP_MOVE | SWP_SIZE);

        for (const auto &[cx, cy] : {std::pair<int16_t, int16_t>{80, 25}, {132, 43}}) {
            const std::string szWhere = std::string(c.pszName) + " at " + std::to_string(cx) + "x" + std::to_string(cy);
            Resize(cx, cy);
            EXPECT_EQ(WinQueryFocus(), hwndFocus) << szWhere;
            EXPECT_EQ(Field(hwndDlg, c.idField), szField) << szWhere;
            if (c.idList) {
                const HWND hwndList = WinWindowFromID(hwndDlg, c.idList);
                const auto iTop = int32_t(WinSendMsg(hwndList, LM_QUERYTOPINDEX, 0, 0));
                const int cRows = PosOf(hwndList).cy - 2;  // inside its border
                EXPECT_EQ(WinSendMsg(hwndList, LM_QUERYSELECTION, MPFROMITEM(LIT_FIRST), 0), MRESULT(iLine)) << szWhere;
                EXPECT_TRUE(iLine >= iTop && iLine < iTop + cRows)
                    << szWhere << ": line " << iLine << ", top " << iTop << ", " << cRows << " rows";
            }
            ExpectWholeInArea(hwndDlg, cx, cy, szWhere);
            const SWP swpIndex = PosOf(FrameOf(spy.hwndIndx));
            EXPECT_TRUE(swpIndex.y >= 0 && swpIndex.y < cy && swpIndex.x < cx) << szWhere << ": the index window";
            const std::vector<Box> layout = Layout(hwndDlg);
            const SWP swpView = PosOf(FrameOf(spy.hwndView)), swpDump = PosOf(FrameOf(spy.hwndDump));

            // A dialog opened now at this size, with its windows.
            const HWND hwndFresh = Open(c.kind);
            ASSERT_TRUE(hwndFresh) << szWhere;
            const Inspector &fresh = *InspectorOf(hwndFresh);
            EXPECT_EQ(layout, Layout(hwndFresh)) << szWhere;
            EXPECT_EQ((Box{0, swpView}), (Box{0, PosOf(FrameOf(fresh.hwndView))})) << szWhere << ": the view";
            EXPECT_EQ((Box{0, swpDump}), (Box{0, PosOf(FrameOf(fresh.hwndDump))})) << szWhere << ": the dump";
            WinDestroyWindow(hwndFresh);
            WinSetFocus(hwndFocus);
        }
        WinDestroyWindow(hwndDlg);
    }
}

TEST_F(InspectorResizeTest, AnIconComesBackLaidOutForTheNewSize)
{
    Resize(80, 25);
    const HWND hwndSmall = Open(Kind::Jam);
    ASSERT_TRUE(hwndSmall);
    const std::vector<Box> small = Layout(hwndSmall);
    WinDestroyWindow(hwndSmall);

    Resize(200, 60);
    const HWND hwndDlg = Open(Kind::Jam);
    ASSERT_TRUE(hwndDlg);
    WinSendMsg(hwndDlg, WM_SYSCOMMAND, MPFROMSHORT(SC_MINIMIZE), 0);
    ASSERT_TRUE(WinQueryWindowULong(hwndDlg, QWL_STYLE) & WS_MINIMIZED);
    Resize(80, 25);
    WinSendMsg(hwndDlg, WM_SYSCOMMAND, MPFROMSHORT(SC_RESTORE), 0);
    Idle();
    ASSERT_FALSE(WinQueryWindowULong(hwndDlg, QWL_STYLE) & WS_MINIMIZED);
    ExpectWholeInArea(hwndDlg, 80, 25, "restored");
    EXPECT_EQ(Layout(hwndDlg), small);
}

}  // namespace
