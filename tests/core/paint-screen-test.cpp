// The screen side of WinInitialize and WinTerminate with their option bits, the system
// colours, and a change of the screen's size while running.
#include "paint-fixture.h"

#include "kw-text/core/menus/menus.h"
#include "kw-text/core/painting/paint-internal.h"
#include "kw-text/device/display/colour-maps.h"

namespace {

// The display and the input device alone, for tests that start the window system
// themselves.
class ScreenStartTest : public ToolkitFixture {
protected:
    PaintTestDevice input;
    HeadlessDisplay display{kPaintScreen};

    void SetUp() override { UseDevices(input, &display); }

    // Something on the screen that WinTerminate may or may not clear.
    void ShowSomething()
    {
        PsFillCells(WinQueryScreenPS(), 0, 0, 5, 0x1F00 | 'x', 0);
        VioShowBuffer();
    }
};

struct TerminateCase {
    uint16_t fsInit;
    uint16_t fsTerm;
    bool fCleared;
    TextCursor cursor;
};

}  // namespace

TEST_F(ScreenStartTest, TerminatePutsTheScreenAndCursorBackAsTheOptionsSay)
{
    constexpr TerminateCase kCases[] = {
        {WI_NOSYSACCEL, 0, true, {0, 0, CursorStyle::Underline}},  // the application's pair
        {WI_NOSYSACCEL | WI_SAVECURSORPOS, WI_SAVECURSORPOS, true, {5, 4, CursorStyle::Underline}},  // saved, restored
        {WI_NOSYSACCEL, WI_SAVECURSORPOS, true, {0, 0, CursorStyle::Underline}},  // restored only if both asked
        {WI_NOSYSACCEL, WI_KEEPSCREEN, false, {0, 0, CursorStyle::Underline}},    // the screen is left as it is
    };
    for (const TerminateCase &c : kCases) {
        SCOPED_TRACE(testing::Message() << "init " << c.fsInit << " term " << c.fsTerm);
        VioSetCursorPos(5, 4);
        VioSetCursorShape(6, 7);
        ASSERT_TRUE(WinInitialize(c.fsInit));
        EXPECT_EQ(display.Cursor().style, CursorStyle::Hidden) << "the toolkit shows the cursor itself";
        ShowSomething();
        EXPECT_TRUE(WinTerminate(c.fsTerm));
        EXPECT_EQ(display.Cell(0, 0), c.fCleared ? 0x0700 : (0x1F00 | 'x'));
        if (c.fCleared) {
            EXPECT_EQ(display.Cell(19, 5), 0x0700);
        }
        EXPECT_EQ(display.Cursor(), c.cursor);
        EXPECT_EQ(WinQueryScreenPS(), nullptr);
    }
}

// A terminal leaves its alternate screen as it closes, so a blank frame written at the
// end would never be seen: none is written, and the cursor is still put back.
TEST_F(ScreenStartTest, TerminateWritesNoFrameToAScreenThatGoesAwayAtClose)
{
    display.SetKeepsScreenAfterClose(false);
    ASSERT_TRUE(WinInitialize(WI_NOSYSACCEL));
    ShowSomething();
    const int cFramesBefore = display.Frames();
    EXPECT_TRUE(WinTerminate(0));
    EXPECT_EQ(display.Frames(), cFramesBefore);
    EXPECT_EQ(display.Cell(0, 0), 0x1F00 | 'x');
    EXPECT_EQ(display.Cursor(), (TextCursor{0, 0, CursorStyle::Underline}));
    EXPECT_EQ(WinQueryScreenPS(), nullptr);
}

TEST_F(ScreenStartTest, InitializeSetsTheScreenValuesAndColourSets)
{
    ASSERT_TRUE(WinInitialize(WI_NOSYSACCEL));
    const PS *pps = WinQueryScreenPS();
    ASSERT_TRUE(pps);
    EXPECT_EQ(pps->cx, 20);
    EXPECT_EQ(pps->cy, 6);
    EXPECT_FALSE(pps->fs & PSF_OWNCELLS) << "the screen buffer lies over the display memory";
    for (int16_t sv : {SV_CXSCREEN, SV_CXFULLSCREEN})
        EXPECT_EQ(WinQuerySysValue(sv), 20);
    for (int16_t sv : {SV_CYSCREEN, SV_CYFULLSCREEN})
        EXPECT_EQ(WinQuerySysValue(sv), 6);
    // A terminal is an adapter of no listed kind.
    EXPECT_EQ(WinQuerySysValue(SV_CURSORFULL), 0x0007);
    EXPECT_EQ(WinQuerySysValue(SV_CURSORHALF), 0x0407);
    EXPECT_EQ(WinQuerySysValue(SV_CURSORUNDERLINE), 0x0607);
    EXPECT_EQ(WinQuerySysValue(SV_CURSORHIDDEN), 0x2000);

    EXPECT_EQ(WinQuerySysColor(0), 0x8700);
    EXPECT_EQ(WinQuerySysColor(1), 0xBF00);
    EXPECT_EQ(WinQuerySysColor(47), 0x0C00);
    for (int16_t index : {38, 39, 40, 48, 59})
        EXPECT_EQ(WinQuerySysColor(index), 0) << index;
    EXPECT_TRUE(WinSetSysColor(59, 0x1234));
    EXPECT_EQ(WinQuerySysColor(59), 0x1234);
    EXPECT_FALSE(WinSetSysColor(60, 0x1234));
    EXPECT_FALSE(WinSetSysColor(-1, 0x1234));
    EXPECT_EQ(WinQuerySysColor(60), 0);
    WinTerminate(WI_NOSYSACCEL);

    // No screen buffer, and the monochrome set.
    ASSERT_TRUE(WinInitialize(WI_NOSCREENBUFFER | WI_NOSYSACCEL | WI_MONOCHROME));
    EXPECT_EQ(WinQueryScreenPS(), nullptr);
    EXPECT_EQ(WinQuerySysColor(0), 0x07B0);
    EXPECT_EQ(WinQuerySysColor(21), 0x0400);
    WinTerminate(WI_NOSCREENBUFFER | WI_NOSYSACCEL);
}

TEST_F(ScreenStartTest, ColourMapsWriteOverTheDefaultsOnlyWhereTheySay)
{
    struct MapCase {
        ColourMap map;
        uint16_t usBackground;  // index 0
        uint16_t usWindow;      // index 1: the white map leaves the toolkit's default
        uint16_t usMenu;        // index 31
    };
    constexpr MapCase kMaps[] = {
        {ColourMap::Default, 0x0700, 0x7B00, 0x3B00},
        {ColourMap::Gray, 0x8700, 0x7000, 0x0F00},
        {ColourMap::White, 0x0700, 0xBF00, 0xF000},
    };
    for (const MapCase &c : kMaps) {
        ASSERT_TRUE(WinInitialize(WI_NOSYSACCEL));
        for (const ColourMapEntry &e : ColourMapEntries(c.map))
            EXPECT_TRUE(WinSetSysColor(e.bIndex, e.usCell));
        EXPECT_EQ(WinQuerySysColor(0), c.usBackground);
        EXPECT_EQ(WinQuerySysColor(1), c.usWindow);
        EXPECT_EQ(WinQuerySysColor(31), c.usMenu);
        EXPECT_EQ(WinQuerySysColor(39), 0) << "no map sets 38 to 40";
        WinTerminate(WI_NOSYSACCEL);
    }
}

TEST_F(PaintTest, DefaultPaintUsesTheWindowColour)
{
    ASSERT_TRUE(WinRegisterClass("PDef", WinDefWindowProc, 0, 0));
    WinSetSysColor(SYSCLR_WINDOW, 0x5A00);
    HWND hwnd =
        WinCreateWindow(hwndDesktop, "PDef", nullptr, WS_VISIBLE | kClipAll, 1, 1, 3, 2, nullptr, HWND_TOP, 0, nullptr);
    ASSERT_TRUE(hwnd);
    Idle();
    EXPECT_EQ(Screen()[1], ".   ................");
    EXPECT_EQ(display.Cell(2, 2), 0x5A20);
}

TEST_F(PaintTest, AScreenOfAnotherSizeGetsANewBufferAndTheDesktopFollows)
{
    std::vector<MPARAM> aChanges;
    handlers[hwndDesktop] = [&](HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM) -> std::optional<MRESULT> {
        if (msg != WM_SCREENCHANGED)
            return std::nullopt;
        // What the frame does for the desktop.
        aChanges.push_back(mp1);
        EXPECT_TRUE(WinRenewScreenPS());
        WinSetWindowPos(hwnd, nullptr, 0, 0, static_cast<int16_t>(SHORT1FROMMP(mp1)),
                        static_cast<int16_t>(SHORT2FROMMP(mp1)), SWP_SIZE);
        return 0;
    };
    Window(nullptr, 'W', 0x1F, WS_VISIBLE | kClipAll, 1, 1, 3, 1);
    Idle();
    EXPECT_FALSE(WinCheckScreenSize()) << "same size: nothing to do";

    display.SetSize({24, 7});
    EXPECT_TRUE(WinCheckScreenSize());
    ASSERT_EQ(aChanges.size(), 1u);
    EXPECT_EQ(aChanges[0], MPFROM2SHORT(24, 7));
    EXPECT_EQ(WinQuerySysValue(SV_CXSCREEN), 24);
    EXPECT_EQ(WinQuerySysValue(SV_CYFULLSCREEN), 7);
    Idle();
    EXPECT_EQ(display.ShownSize(), (ScreenSize{24, 7}));
    EXPECT_EQ(Screen(), (std::vector<std::string>{
                            "........................",
                            ".WWW....................",
                            "........................",
                            "........................",
                            "........................",
                            "........................",
                            "........................",
                        }));
    EXPECT_FALSE(WinCheckScreenSize());
}

namespace {

// A selected disabled menu item must not look like a selected enabled one: its
// foreground differs in brightness, not only in a shade terminals draw alike.
TEST_F(ScreenStartTest, ASelectedDisabledMenuItemLooksDisabled)
{
    PaintLoadSysColors(false);
    for (const int16_t iFirst : {int16_t(SYSCLR_PULLDOWNFIRST), int16_t(SYSCLR_MENUBARFIRST)}) {
        SCOPED_TRACE(iFirst);
        const uint16_t usSelText = WinQuerySysColor(static_cast<int16_t>(iFirst + MCC_SELTEXT));
        const uint16_t usSelDisabled = WinQuerySysColor(static_cast<int16_t>(iFirst + MCC_SELDISABLED));
        EXPECT_EQ(usSelDisabled & 0xF000, usSelText & 0xF000) << "the selection's background";
        const unsigned uFore = (usSelDisabled >> 8) & 0x0F;
        EXPECT_TRUE(uFore == 0x08) << std::hex << usSelDisabled << ": dark grey, never light grey or white";
    }
}

}  // namespace
