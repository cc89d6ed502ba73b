// Frame layout: where the frame controls and the client go for every combination of
// controls and border styles, the title's place between the system menu and the
// buttons, the insets of WinCalcFrameRect and the smallest frame.
#include "tests/core/frame-fixture.h"

namespace {

class FrameLayout : public FrameTest {
protected:
    // Where a frame control is, in frame coordinates; empty when absent or hidden.
    static RECTL ControlRect(HWND hwndFrame, uint16_t id)
    {
        HWND hwnd = WinWindowFromID(hwndFrame, id);
        if (!hwnd || !(WinQueryWindowULong(hwnd, QWL_STYLE) & WS_VISIBLE))
            return RECTL{};
        return RectOf(hwnd);
    }

    // A menu bar made by hand, as a loaded one would stand.
    HWND AddMenuBar(HWND hwndFrame)
    {
        return WinCreateWindow(hwndFrame, "#MENU", "bar", uint32_t{WS_VISIBLE} | MS_ACTIONBAR, 0, 0, 0, 0, hwndFrame,
                               HWND_BOTTOM, FID_MENU, nullptr);
    }
};

bool Overlap(const RECTL &a, const RECTL &b)
{
    RECTL rcl;
    return WinIntersectRect(&rcl, &a, &b) != FALSE;
}

std::string Show(const RECTL &rcl)
{
    return "(" + std::to_string(rcl.xLeft) + "," + std::to_string(rcl.yTop) + "," + std::to_string(rcl.xRight) + "," +
           std::to_string(rcl.yBottom) + ")";
}

// Every combination of the seven frame controls with each border style: nothing
// leaves the frame, nothing overlaps, the top controls share the top row, the menu bar
// sits right above the client and the client is what WinCalcFrameRect says.
TEST_F(FrameLayout, EveryCombinationOfControlsFitsWithoutOverlap)
{
    constexpr uint32_t kControls[] = {FCF_SYSMENU,   FCF_TITLEBAR,   FCF_MINBUTTON,
                                      FCF_MAXBUTTON, FCF_VERTSCROLL, FCF_HORZSCROLL};
    constexpr uint32_t kBorders[] = {0, FCF_BORDER, FCF_DLGBORDER, FCF_SIZEBORDER};
    constexpr uint16_t kIds[] = {FID_SYSMENU,    FID_TITLEBAR,   FID_MINMAX, FID_MENU,
                                 FID_VERTSCROLL, FID_HORZSCROLL, FID_CLIENT};
    for (uint32_t fBorder : kBorders) {
        for (unsigned mask = 0; mask < 128; ++mask) {
            uint32_t fl = fBorder;
            for (unsigned i = 0; i < 6; ++i)
                if (mask & (1u << i))
                    fl |= kControls[i];
            HWND hwndFrame = Frame(nullptr, fl, "Title", 5, 3, 40, 12);
            ASSERT_TRUE(hwndFrame);
            ASSERT_TRUE(Client(hwndFrame));
            if (mask & 64) {
                ASSERT_TRUE(AddMenuBar(hwndFrame));
            }
            WinSendMsg(hwndFrame, WM_UPDATEFRAME, 0, 0);
            const std::string where = "flags " + Hex(fl);

            RECTL rclFrame, rclClient;
            WinQueryWindowRect(hwndFrame, &rclFrame);
            rclClient = rclFrame;
            WinCalcFrameRect(hwndFrame, &rclClient, TRUE);
            EXPECT_EQ(ControlRect(hwndFrame, FID_CLIENT), rclClient) << where;
            std::vector<RECTL> placed;
            for (uint16_t id : kIds) {
                const RECTL rcl = ControlRect(hwndFrame, id);
                if (WinIsRectEmpty(&rcl))
                    continue;
                EXPECT_TRUE(rcl.xLeft >= 0 && rcl.yTop >= 0 && rcl.xRight <= 39 && rcl.yBottom <= 11)
                    << where << " id " << Hex(id) << " at " << Show(rcl);
                for (const RECTL &other : placed)
                    EXPECT_FALSE(Overlap(rcl, other)) << where << " id " << Hex(id) << " at " << Show(rcl);
                placed.push_back(rcl);
                if (id == FID_SYSMENU || id == FID_TITLEBAR || id == FID_MINMAX) {
                    EXPECT_EQ(rcl.yTop, 0) << where << " id " << Hex(id);
                }
                if (id == FID_MENU) {
                    EXPECT_EQ(rcl.yBottom + 1, rclClient.yTop) << where;
                }
            }
            ASSERT_TRUE(WinDestroyWindow(hwndFrame));
        }
    }
}

struct LayoutCase {
    const char *pszName;
    uint32_t fl;
    const char *pszTitle;
    RECTL rclSysMenu, rclTitle, rclButtons, rclVert, rclHorz, rclClient;
};

// Frames of 40 x 12 with every system value at its default of 1.
const LayoutCase kLayouts[] = {
    // The title is centred in the frame: 20 - 4, one further left for an odd title in
    // an even frame.
    {"sizeborder, all top controls",
     FCF_SIZEBORDER | FCF_SYSMENU | FCF_TITLEBAR | FCF_MINBUTTON | FCF_MAXBUTTON,
     "Nine char",
     {1, 0, 1, 0},
     {15, 0, 23, 0},
     {37, 0, 38, 0},
     {},
     {},
     {1, 1, 38, 10}},
    // No border: the scroll bars take the right column and the bottom row.
    {"scroll bars without border",
     FCF_TITLEBAR | FCF_VERTSCROLL | FCF_HORZSCROLL,
     "T",
     {},
     {19, 0, 19, 0},
     {},
     {39, 1, 39, 10},
     {0, 11, 38, 11},
     {0, 1, 38, 10}},
    // A long title loses what would run under the buttons and the system menu.
    {"title cut by the controls",
     FCF_BORDER | FCF_SYSMENU | FCF_TITLEBAR | FCF_MAXBUTTON,
     "A title much longer than the frame is wide",
     {1, 0, 1, 0},
     {2, 0, 37, 0},
     {38, 0, 38, 0},
     {},
     {},
     {1, 1, 38, 10}},
    // Scroll bars over a border lie on the border itself.
    {"dialog border with scroll bars",
     FCF_DLGBORDER | FCF_VERTSCROLL | FCF_HORZSCROLL,
     nullptr,
     {},
     {},
     {},
     {39, 1, 39, 10},
     {1, 11, 38, 11},
     {1, 1, 38, 10}},
};

TEST_F(FrameLayout, ControlsStandWhereTheLayoutPutsThem)
{
    for (const LayoutCase &c : kLayouts) {
        HWND hwndFrame = Frame(nullptr, c.fl, c.pszTitle, 0, 0, 40, 12);
        ASSERT_TRUE(hwndFrame) << c.pszName;
        ASSERT_TRUE(Client(hwndFrame));
        WinSendMsg(hwndFrame, WM_UPDATEFRAME, 0, 0);
        EXPECT_EQ(ControlRect(hwndFrame, FID_SYSMENU), c.rclSysMenu) << c.pszName;
        EXPECT_EQ(ControlRect(hwndFrame, FID_TITLEBAR), c.rclTitle) << c.pszName;
        EXPECT_EQ(ControlRect(hwndFrame, FID_MINMAX), c.rclButtons) << c.pszName;
        EXPECT_EQ(ControlRect(hwndFrame, FID_VERTSCROLL), c.rclVert) << c.pszName;
        EXPECT_EQ(ControlRect(hwndFrame, FID_HORZSCROLL), c.rclHorz) << c.pszName;
        EXPECT_EQ(ControlRect(hwndFrame, FID_CLIENT), c.rclClient) << c.pszName;
        WinDestroyWindow(hwndFrame);
    }
}

TEST_F(FrameLayout, TitleSpanRunsBetweenSystemMenuAndButtons)
{
    HWND hwndFrame = Frame(nullptr, FCF_SIZEBORDER | FCF_SYSMENU | FCF_TITLEBAR | FCF_MINBUTTON, "x", 0, 0, 30, 8,
                           uint32_t{WS_VISIBLE} | FS_TITLESPAN);
    ASSERT_TRUE(hwndFrame);
    WinSendMsg(hwndFrame, WM_UPDATEFRAME, 0, 0);
    EXPECT_EQ(ControlRect(hwndFrame, FID_TITLEBAR), (RECTL{2, 0, 27, 0}));
}

TEST_F(FrameLayout, MenuBarSpansTheClientAndTheFrameWithoutBorder)
{
    HWND hwndFrame = Frame(nullptr, FCF_TITLEBAR | FCF_VERTSCROLL, "M", 0, 0, 30, 8);
    ASSERT_TRUE(hwndFrame && Client(hwndFrame) && AddMenuBar(hwndFrame));
    WinSendMsg(hwndFrame, WM_UPDATEFRAME, 0, 0);
    // Without a border the bar reaches over the scroll bar's column.
    EXPECT_EQ(ControlRect(hwndFrame, FID_MENU), (RECTL{0, 1, 29, 1}));
    EXPECT_EQ(ControlRect(hwndFrame, FID_CLIENT), (RECTL{0, 2, 28, 7}));
    EXPECT_EQ(ControlRect(hwndFrame, FID_VERTSCROLL), (RECTL{29, 2, 29, 7}));
}

TEST_F(FrameLayout, SizeNeverFallsBelowTheMinimum)
{
    HWND hwndFrame = Frame(nullptr, FCF_SIZEBORDER | FCF_TITLEBAR | FCF_VERTSCROLL | FCF_HORZSCROLL, "m", 0, 0, 20, 10);
    ASSERT_TRUE(hwndFrame);
    // A client of 2 columns (two arrows) and 2 rows, grown by one cell on each side:
    // the border, the title bar over the top border, the bars over the others.
    WinSetWindowPos(hwndFrame, nullptr, 0, 0, 1, 1, SWP_SIZE);
    EXPECT_EQ(RectOf(hwndFrame), (RECTL{0, 0, 3, 3}));
}

TEST_F(FrameLayout, CalcFrameRectGrowsAndShrinksByTheSameInsets)
{
    HWND hwndFrame = Frame(nullptr, FCF_BORDER | FCF_TITLEBAR | FCF_HORZSCROLL, "c", 0, 0, 20, 10);
    ASSERT_TRUE(hwndFrame);
    RECTL rcl{3, 4, 12, 9};
    WinCalcFrameRect(hwndFrame, &rcl, TRUE);
    EXPECT_EQ(rcl, (RECTL{4, 5, 11, 8}));
    WinCalcFrameRect(hwndFrame, &rcl, FALSE);
    EXPECT_EQ(rcl, (RECTL{3, 4, 12, 9}));
}

}  // namespace
