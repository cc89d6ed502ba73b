// Menu layout: mnemonics and accelerator texts in item texts, where bar and pull-down
// items stand, and what a bar and an open pull-down look like on the screen.
#include "tests/core/menu-fixture.h"

namespace {

struct TextCase {
    const char *pszText;
    bool fBar;
    uint16_t cchDisplay;
    const char *pszLabel;
    const char *pszAccel;
    int iMnemonic;
};

constexpr TextCase kTexts[] = {
    {"~Open...\tF3", false, 10, "Open...", "F3", 0},
    {"E~xit\tAlt+X", false, 10, "Exit", "Alt+X", 1},
    {"Plain", false, 5, "Plain", "", -1},
    {"a~b~c", false, 4, "ab~c", "", 1},                   // only the first "~"
    {"Save\tCtrl+~S", false, 12, "Save", "Ctrl+~S", -1},  // a "~" after the tab is text
    {"Trail~", false, 6, "Trail~", "", -1},               // nothing after it to mark
    {"~\tF1", false, 4, "~", "F1", -1},                   // the tab is not a mnemonic
    {" ~File\tx ", true, 8, " File\tx ", "", 1},          // a bar has no accelerator column
};

TEST(MenuText, MnemonicsAndAcceleratorTexts)
{
    for (const TextCase &tc : kTexts) {
        SCOPED_TRACE(tc.pszText);
        EXPECT_EQ(MenuDisplayLength(tc.pszText), tc.cchDisplay);
        const MenuTextParts parts = SplitMenuText(tc.pszText, tc.fBar);
        EXPECT_EQ(parts.szLabel, tc.pszLabel);
        EXPECT_EQ(parts.szAccel, tc.pszAccel);
        EXPECT_EQ(parts.iMnemonic, tc.iMnemonic);
    }
}

MenuItem TextItem(const std::string &szText)
{
    MenuItem item;
    item.afStyle = MIS_TEXT;
    item.text = szText;
    item.cchDisplay = MenuDisplayLength(szText);
    return item;
}

MenuItem SeparatorItem()
{
    MenuItem item;
    item.afStyle = MIS_SEPARATOR;
    return item;
}

TEST(MenuLayout, FirstBarSeparatorPushesTheRestToTheRightEnd)
{
    std::vector<MenuItem> aItems{TextItem(" ~File "), SeparatorItem(), TextItem(" ~Help "), SeparatorItem(),
                                 TextItem("x")};
    LayoutMenuBar(aItems, 30, 1);
    EXPECT_EQ(aItems[0].rcl, (RECTL{0, 0, 5, 0}));
    // 0..5, the separator at 6, Help 7..12, a separator at 13, x at 14: 15 free columns.
    EXPECT_EQ(aItems[1].rcl, (RECTL{6, 0, 21, 0}));
    EXPECT_EQ(aItems[2].rcl, (RECTL{22, 0, 27, 0}));
    EXPECT_EQ(aItems[3].rcl, (RECTL{28, 0, 28, 0}));
    EXPECT_EQ(aItems[4].rcl, (RECTL{29, 0, 29, 0}));
    EXPECT_FALSE(aItems[1].afStyle & MIS_BARSEPARATOR);
    EXPECT_TRUE(aItems[3].afStyle & MIS_BARSEPARATOR);

    // A bar too narrow for its items: nothing grows, nothing moves back.
    LayoutMenuBar(aItems, 10, 2);
    EXPECT_EQ(aItems[1].rcl, (RECTL{6, 0, 6, 1}));
    EXPECT_EQ(aItems[4].rcl, (RECTL{14, 0, 14, 1}));
}

TEST(MenuLayout, PullDownSizeFollowsTheWidestItem)
{
    // Display lengths 7 and 10: the wider ends in column 11; 14 columns, 4 rows.
    std::vector<MenuItem> aItems{TextItem("~Save\tF2"), TextItem("~Open...\tF3")};
    const SIZEL sizl = LayoutPullDown(aItems);
    EXPECT_EQ(sizl.cx, 14);
    EXPECT_EQ(sizl.cy, 4);
    EXPECT_EQ(aItems[0].rcl, (RECTL{2, 1, 8, 1}));
    EXPECT_EQ(aItems[1].rcl, (RECTL{2, 2, 11, 2}));

    std::vector<MenuItem> aNone;
    const SIZEL sizlEmpty = LayoutPullDown(aNone);
    EXPECT_EQ(sizlEmpty.cy, 2);
}

class MenuScreen : public MenuTest {};

// The sample bar on a 40-column screen: the separator's line in column 33, Help after it.
const std::string kBarRow = " File  Edit " + std::string(21, ' ') + "│ Help ";

// The attribute of a menu colour cell with its default system colour.
uint8_t MenuColour(int iFirst, int iCell)
{
    return static_cast<uint8_t>(WinQuerySysColor(static_cast<int16_t>(iFirst + iCell)) >> 8);
}

TEST_F(MenuScreen, BarAndPullDownRows)
{
    MakeBar(SampleBar());
    EXPECT_EQ(Rows(0, 1), (std::vector<std::string>{
                              kBarRow,
                              "........................................",
                          }));
    Char('f', KC_ALT);
    // Labels from column 2, accelerator texts ending two columns before the border,
    // the submenu mark beside the border, separators joined to it.
    EXPECT_EQ(Rows(0, 8), (std::vector<std::string>{
                              kBarRow,
                              "┌────────────┐..........................",
                              "│ Open... F3 │..........................",
                              "│ Save    F2 │..........................",
                              "├────────────┤..........................",
                              "│ Recent    ►│..........................",
                              "├────────────┤..........................",
                              "│ Exit Alt+X │..........................",
                              "└────────────┘..........................",
                          }));
    Key(VK_RIGHT);
    EXPECT_EQ(Rows(1, 4), (std::vector<std::string>{
                              "......┌──────┐..........................",
                              "......│ Cut  │..........................",
                              "......│√Copy │..........................",
                              "......└──────┘..........................",
                          }));
}

TEST_F(MenuScreen, ColoursOfSelectedDisabledAndMnemonicCells)
{
    MakeBar(SampleBar());
    const auto Attr = [this](int x, int y) { return display.Attribute(x, y); };
    const auto Bar = [](int iCell) { return MenuColour(SYSCLR_MENUBARFIRST, iCell); };
    const auto Pull = [](int iCell) { return MenuColour(SYSCLR_PULLDOWNFIRST, iCell); };
    // Outside menu mode a bar without MS_SHOWMNEMONIC shows no mnemonic colour.
    EXPECT_EQ(Attr(1, 0), Bar(MCC_TEXT));

    Char('f', KC_ALT);
    // File is selected; its pull-down holds the capture, so the bar's mnemonics are
    // plain and the pull-down's are marked.
    EXPECT_EQ(Attr(0, 0), Bar(MCC_SELTEXT));
    EXPECT_EQ(Attr(1, 0), Bar(MCC_SELTEXT));
    EXPECT_EQ(Attr(7, 0), Bar(MCC_TEXT));
    EXPECT_EQ(Attr(0, 1), Pull(MCC_BACKGROUND));
    // Open is selected: its text and its mnemonic O.
    EXPECT_EQ(Attr(2, 2), Pull(MCC_SELMNEMONIC));
    EXPECT_EQ(Attr(3, 2), Pull(MCC_SELTEXT));
    // Save is disabled: text and mnemonic alike; selected, the selected disabled colour.
    EXPECT_EQ(Attr(2, 3), Pull(MCC_DISABLED));
    EXPECT_EQ(Attr(3, 3), Pull(MCC_DISABLED));
    EXPECT_EQ(Attr(2, 7), Pull(MCC_TEXT));
    EXPECT_EQ(Attr(3, 7), Pull(MCC_MNEMONIC));
    Key(VK_DOWN);
    EXPECT_EQ(Attr(3, 3), Pull(MCC_SELDISABLED));
}

TEST_F(MenuScreen, BarWithShowMnemonicMarksItsLettersOutsideMenuMode)
{
    MakeBar(SampleBar(), MS_SHOWMNEMONIC);
    EXPECT_EQ(display.Attribute(1, 0), MenuColour(SYSCLR_MENUBARFIRST, MCC_MNEMONIC));
    EXPECT_EQ(display.Attribute(2, 0), MenuColour(SYSCLR_MENUBARFIRST, MCC_TEXT));
}

}  // namespace
