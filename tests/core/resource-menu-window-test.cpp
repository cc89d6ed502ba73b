// WinCreateMenu and WinLoadMenu with real windows: the menu bar and its submenus are
// "#MENU" windows made with the ids, parents and owners a frame expects, filled in
// template order through MM_INSERTITEM (a recording stand-in for the menu class).
#include "kw-text/core/resources/resource-decode.h"
#include "tests/core/resource-fixture.h"
#include "tests/core/wm-fixture.h"

namespace {

// One MM_INSERTITEM as it arrived. The item and its text are copied by value, so a test can still
// compare them after WinCreateMenu has returned.
struct Inserted {
    HWND hwndMenu;
    MENUITEM mi;
    std::string szText;
};

class ResourceMenuWindows : public WmTest {
protected:
    void SetUp() override
    {
        WmTest::SetUp();
        // The windows WinCreateMenu makes are of class "#MENU"; registering that name with the
        // fixture's procedure is what lets the handler below see their insertions.
        ASSERT_TRUE(WinRegisterClass("#MENU", Proc, 0, 26));
        hwndFrame = Child("frame", 0, 0, 40, 10);
        ASSERT_TRUE(hwndFrame);
        // The stand-in copies each item while the message lasts, as the menu class must.
        anyHandler = [this](HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2) -> std::optional<MRESULT> {
            if (msg != MM_INSERTITEM)
                return std::nullopt;
            // Recorded before the failure check, so a refused item is in the list too: with
            // iFailAt at 2, the list ends with two entries.
            aInserted.push_back(Inserted{hwnd, *PVOIDFROMMP<MENUITEM>(mp1), PVOIDFROMMP<const char>(mp2)});
            if (static_cast<int>(aInserted.size()) == iFailAt)
                return MRESULT(-2);
            // The index counts through all menus together, not per menu: ~Help is answered 3
            // although it is the bar's second item.
            return MRESULT(aInserted.size() - 1);
        };
    }

    static uint16_t Id(HWND hwnd) { return WinQueryWindowUShort(hwnd, QWS_ID); }

    HWND hwndFrame = nullptr;
    std::vector<Inserted> aInserted;
    // Which insertion is answered with -2, counted from 1. The default -1 equals no list size, so
    // nothing fails.
    int iFailAt = -1;
};

// Each level is a count word followed by its items, and an item is three words and a
// zero-terminated text. A MIS_SUBMENU item is followed directly by its submenu's own count and
// items, after which the outer level goes on.
Bytes BarTemplate()
{
    Bytes ab;
    auto item = [&](uint16_t id, uint16_t afStyle, uint16_t afAttr, const std::string &sz) {
        PutU16(ab, id);
        PutU16(ab, afStyle);
        PutU16(ab, afAttr);
        PutText(ab, sz);
    };
    // Counts ~File and ~Help; the two nested items belong to the count after ~File.
    PutU16(ab, 2);
    item(100, MIS_TEXT | MIS_SUBMENU, 0, "~File");
    PutU16(ab, 2);
    item(101, MIS_TEXT, 0, "~Open\tF3");
    item(105, MIS_TEXT, MIA_DISABLED, "E~xit\tAlt+X");
    item(900, MIS_TEXT | MIS_HELP, 0, "~Help");
    return ab;
}

TEST_F(ResourceMenuWindows, BarAndSubmenusAreFrameMenuWindows)
{
    const Bytes ab = BarTemplate();
    const HWND hwndBar = WinCreateMenu(hwndFrame, ab.data(), ab.size());
    ASSERT_TRUE(hwndBar);
    EXPECT_EQ(Id(hwndBar), FID_MENU);
    EXPECT_EQ(WinQueryWindow(hwndBar, QW_PARENT), hwndFrame);
    EXPECT_EQ(WinQueryWindow(hwndBar, QW_OWNER), hwndFrame);
    EXPECT_EQ(WinQueryWindowULong(hwndBar, QWL_STYLE) & 0xFFFF, MS_ACTIONBAR);
    EXPECT_EQ(WinWindowFromID(hwndFrame, FID_MENU), hwndBar);

    // Has to stop the test on a mismatch: the loop below indexes aExpected, which has four rows,
    // by the size of aInserted.
    ASSERT_EQ(aInserted.size(), 4u);
    // The handle is already in ~File's item when that is inserted, so the submenu window exists
    // before its item does, while its own items follow afterwards.
    const HWND hwndFile = aInserted[0].mi.hwndSubMenu;
    ASSERT_TRUE(hwndFile);
    EXPECT_EQ(Id(hwndFile), 100);
    EXPECT_EQ(WinQueryWindow(hwndFile, QW_PARENT), hwndBar);
    EXPECT_EQ(WinQueryWindow(hwndFile, QW_OWNER), hwndBar);
    EXPECT_EQ(WinQueryWindowULong(hwndFile, QWL_STYLE) & 0xFFFF, 0u);

    struct Expected {
        HWND hwndMenu;
        uint16_t id, afStyle, afAttribute;
        const char *pszText;
    };
    const Expected aExpected[] = {
        {hwndBar, 100, MIS_TEXT | MIS_SUBMENU, 0, "~File"},
        {hwndFile, 101, MIS_TEXT, 0, "~Open\tF3"},
        {hwndFile, 105, MIS_TEXT, MIA_DISABLED, "E~xit\tAlt+X"},
        {hwndBar, 900, MIS_TEXT | MIS_HELP, 0, "~Help"},
    };
    for (size_t i = 0; i < aInserted.size(); ++i) {
        const Inserted &ins = aInserted[i];
        EXPECT_EQ(ins.hwndMenu, aExpected[i].hwndMenu) << i;
        EXPECT_EQ(ins.mi.iPosition, -1) << i;
        EXPECT_EQ(ins.mi.id, aExpected[i].id) << i;
        EXPECT_EQ(ins.mi.afStyle, aExpected[i].afStyle) << i;
        EXPECT_EQ(ins.mi.afAttribute, aExpected[i].afAttribute) << i;
        EXPECT_EQ(ins.szText, aExpected[i].pszText) << i;
        if (i > 0) {
            EXPECT_EQ(ins.mi.hwndSubMenu, nullptr) << i;
        }
    }
}

TEST_F(ResourceMenuWindows, AFailedInsertionEndsTheFillButKeepsTheBar)
{
    // The second insertion is the submenu's first item, so this also shows that a failure inside a
    // submenu ends the fill of the bar around it.
    iFailAt = 2;
    const Bytes ab = BarTemplate();
    const HWND hwndBar = WinCreateMenu(hwndFrame, ab.data(), ab.size());
    ASSERT_TRUE(hwndBar);
    EXPECT_EQ(aInserted.size(), 2u);  // File, then Open answers -2: Exit and Help never come
}

TEST_F(ResourceMenuWindows, ABrokenTemplateCreatesNothing)
{
    Bytes ab = BarTemplate();
    // Takes "lp" and the terminator off the last text. The three items before it are whole, so the
    // empty list shows that nothing is created or inserted ahead of the broken end.
    ab.resize(ab.size() - 3);
    EXPECT_EQ(WinCreateMenu(hwndFrame, ab.data(), ab.size()), nullptr);
    EXPECT_EQ(WinQueryWindow(hwndFrame, QW_TOP), nullptr);
    EXPECT_TRUE(aInserted.empty());
    EXPECT_EQ(WinCreateMenu(hwndFrame, nullptr, 10), nullptr);
}

TEST_F(ResourceMenuWindows, LoadedFromTheFile)
{
    ScratchDir dir;
    // With no program file to fall back on, the menu can come from M.RES alone, and the missing id
    // 2 below has to give null.
    ProgramPathScope program(dir.Path("no-such-program"));
    const std::string szFile = dir.Write("M.RES", Concat({Record(RT_MENU, 1, BarTemplate())}));
    const HWND hwndBar = WinLoadMenu(hwndFrame, szFile.c_str(), 1);
    ASSERT_TRUE(hwndBar);
    EXPECT_EQ(aInserted.size(), 4u);
    EXPECT_EQ(WinLoadMenu(hwndFrame, szFile.c_str(), 2), nullptr);
}

}  // namespace
