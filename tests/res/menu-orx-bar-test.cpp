// ORX's own menu bar (resource 1 of the file the build puts beside the program) as real
// menu windows on an 80 x 25 headless screen: opened with the lone Alt, walked with
// the arrows through every pull-down, and an item chosen; the main window's pop-up.
#include <cstdlib>
#include <filesystem>

#include "tests/core/menu-fixture.h"
#include "tests/res/built-resources.h"

namespace {

class OrxMenuBar : public MenuTest {
protected:
    void SetUp() override
    {
        screen = ScreenSize{80, 25};
        MenuTest::SetUp();
        szFile = BuiltResourceFile();
        ASSERT_FALSE(szFile.empty()) << "ORX_BINARY is not set (run the tests through ctest)";
        ASSERT_TRUE(std::filesystem::exists(szFile)) << szFile;
        ASSERT_TRUE(PlaceBar(WinLoadMenu(hwndFrame, szFile.c_str(), 1), MS_SHOWMNEMONIC));
    }

    // The selected item of the menu holding the capture.
    int Current() const { return static_cast<int>(Selected(Capture())); }

    std::string szFile;
};

TEST_F(OrxMenuBar, WalkEveryPullDownAndChoose)
{
    // Help stands at the right end, after the separator's line.
    const std::string szBar = display.RowText(0);
    EXPECT_EQ(szBar.find(" File "), 0u);
    EXPECT_EQ(szBar.substr(szBar.size() - 6), " Help ");
    EXPECT_NE(szBar.find("│ Help "), std::string::npos);

    LoneAlt();
    EXPECT_EQ(Current(), 100);
    std::vector<int> aidBar;
    for (int i = 0; i < 4; ++i) {
        Key(VK_RIGHT);
        aidBar.push_back(Current());
    }
    EXPECT_EQ(aidBar, (std::vector<int>{200, 800, 900, 100}));

    // Down the File menu from its first item round to it again, over three separators.
    Key(VK_DOWN);
    HWND hwndFile = SubMenuOf(hwndBar, 100);
    ASSERT_EQ(Capture(), hwndFile);
    std::vector<int> aidFile{Current()};
    for (int i = 0; i < 11; ++i) {
        Key(VK_DOWN);
        aidFile.push_back(Current());
    }
    EXPECT_EQ(aidFile, (std::vector<int>{126, 121, 122, 123, 124, 125, 101, 102, 104, 103, 105, 126}));
    EXPECT_EQ(Rows(1, 2), (std::vector<std::string>{
                              "┌─────────────────────┐" + std::string(57, '.'),
                              "│ Open...          F3 │" + std::string(57, '.'),
                          }));
    EXPECT_EQ(Rows(14, 16), (std::vector<std::string>{
                                "├─────────────────────┤" + std::string(57, '.'),
                                "│ Exit          Alt+X │" + std::string(57, '.'),
                                "└─────────────────────┘" + std::string(57, '.'),
                            }));

    // On to the Window menu, where its list item has a mnemonic of its own.
    Key(VK_RIGHT);
    Key(VK_RIGHT);
    EXPECT_EQ(Capture(), SubMenuOf(hwndBar, 800));
    EXPECT_EQ(Current(), 801);
    Char('w');
    EXPECT_EQ(MenuMode().hwndRoot, nullptr);
    EXPECT_EQ(WinQueryFocus(), hwndClient);
    EXPECT_EQ(notes.back(), "COMMAND 809 source 2");
}

TEST_F(OrxMenuBar, MainWindowPopUp)
{
    const POINTL ptl{70, 20};
    HWND hwndPopup = WinPopupMenu(hwndFrame, szFile.c_str(), 910, &ptl);
    ASSERT_TRUE(hwndPopup);
    Pump();
    RECTL rcl;
    WinQueryWindowRect(hwndPopup, &rcl);
    WinMapWindowPoints(hwndPopup, nullptr, &rcl, 2);
    EXPECT_EQ(rcl.xRight, 79);
    EXPECT_EQ(rcl.yBottom, 24);  // ten rows from row 20 would pass the bottom
    Char('h');
    EXPECT_FALSE(WinIsWindow(hwndPopup));
    EXPECT_EQ(notes.back(), "COMMAND 900 source 2");
}

}  // namespace
