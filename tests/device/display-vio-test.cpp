// The Vio calls on the headless display: display memory that follows the screen size,
// frames and cursor reaching the device, cursor shapes, and the data tables the painting
// layer reads (cursor shapes, colour maps).
#include <gtest/gtest.h>

#include "kw-text/device/display/colour-maps.h"
#include "kw-text/device/display/cursor-shapes.h"
#include "kw-text/device/display/display.h"
#include "kw-text/device/headless/headless-display.h"

namespace {

// Drives the Vio calls against a headless display of 40 by 10 cells and checks what reached it.
// The fixture makes its own display the current device before a test and puts the former one back
// afterwards. Cells written into screen memory get to the display through VioShowBuffer, while the
// cursor and bell calls get there without it. The cursor shape and colour map tables are checked
// directly, with no device.
class VioTest : public testing::Test {
protected:
    void SetUp() override { pdevOld_ = VioSetDevice(&display_); }
    void TearDown() override
    {
        // Closing comes before the swap, while display_ is still the installed device. This also
        // runs after tests where VioOpen failed or was never called. display_ dies with the
        // fixture, so the old device has to be back by then.
        VioClose();
        VioSetDevice(pdevOld_);
    }

    HeadlessDisplay display_{ScreenSize{40, 10}};
    DisplayDevice *pdevOld_ = nullptr;
};

TEST_F(VioTest, MemoryFollowsTheReportedSizeAndReachesTheScreenOnShow)
{
    ASSERT_TRUE(VioOpen());
    uint16_t cx = 0, cy = 0;
    VioQueryScreenSize(&cx, &cy);
    EXPECT_EQ(cx, 40);
    EXPECT_EQ(cy, 10);
    uint16_t *pus = VioScreenMemory();
    EXPECT_EQ(VioScreenMemory(), pus) << "same size, same memory";
    const char *pszText = "Hi \x01\xC9\xCD";
    // Starts at row 2, column 5, which is cell 40 * 2 + 5 = 85. The six characters fill columns 5
    // to 10 and leave 29 blanks.
    for (int i = 0; pszText[i]; ++i)
        pus[40 * 2 + 5 + i] = MakeCell(uint8_t(pszText[i]), 0x1E);
    EXPECT_EQ(display_.Frames(), 0) << "memory writes alone show nothing";
    ASSERT_TRUE(VioShowBuffer());
    EXPECT_EQ(display_.RowText(2), std::string(5, ' ') + "Hi ☺╔═" + std::string(29, ' '));
    // Two hex digits stand for one cell, so offset 8 is column 4: still 07, then 1E for columns 5
    // to 7.
    EXPECT_EQ(display_.RowAttributes(2).substr(8, 8), "071E1E1E");
    EXPECT_EQ(display_.RowAttributes(0).substr(0, 4), "0707") << "memory starts as grey blanks";

    // The terminal was resized: memory follows at the next size query.
    display_.SetSize({100, 30});
    EXPECT_EQ(VioScreenMemory(), pus) << "not before the size is asked for";
    VioQueryScreenSize(&cx, &cy);
    EXPECT_EQ(cx, 100);
    // Memory is asked for again because pus was obtained for 40 * 10 = 400 cells, and this writes
    // cell 2999, the last of 100 * 30.
    VioScreenMemory()[100 * 29 + 99] = MakeCell('Z', 0x4F);
    VioShowBuffer();
    EXPECT_EQ(display_.ShownSize(), (ScreenSize{100, 30}));
    EXPECT_EQ(display_.Cell(99, 29), MakeCell('Z', 0x4F));
}

TEST_F(VioTest, ADisplayThatReportsNoSizeIsEightyByTwentyFive)
{
    display_.SetSize({0, 0});
    uint16_t cx = 0, cy = 0;
    VioQueryScreenSize(&cx, &cy);
    EXPECT_EQ(cx, 80);
    EXPECT_EQ(cy, 25);
}

TEST_F(VioTest, ADisplayThatCannotOpenSaysWhy)
{
    display_.FailOpen("/dev/tty is not a terminal.");
    EXPECT_FALSE(VioOpen());
    EXPECT_STREQ(VioQueryOpenError(), "/dev/tty is not a terminal.");
    EXPECT_FALSE(VioShowBuffer());
}

TEST_F(VioTest, CursorShapeAndPositionReachTheDisplayAtOnce)
{
    ASSERT_TRUE(VioOpen());
    VioSetCursorShape(6, 7);
    VioSetCursorPos(12, 3);
    EXPECT_EQ(display_.Cursor(), (TextCursor{12, 3, CursorStyle::Underline}));
    VioSetCursorShape(0x20, 0x00);
    EXPECT_EQ(display_.Cursor().style, CursorStyle::Hidden);
    uint8_t bFirst = 0, bLast = 0;
    VioGetCursorShape(&bFirst, &bLast);
    // The shape reads back as the number that was set, not as the style derived from it.
    EXPECT_EQ(bFirst, 0x20);
    int16_t x = 0, y = 0;
    VioGetCursorPos(&x, &y);
    EXPECT_EQ(x, 12);
    EXPECT_EQ(y, 3);
    VioBell();
    EXPECT_EQ(display_.Bells(), 1);
}

TEST(CursorShapes, EveryShapeOfTheTablesHasItsStyle)
{
    for (int bKind : {3, 5, 6, 10, 11, 12, 0, int(kAdapterTerminal)}) {
        const CursorShapes shapes = CursorShapesForAdapter(uint8_t(bKind));
        EXPECT_EQ(CursorStyleFromShape(shapes.usFullBlock), CursorStyle::Block) << int(bKind);
        EXPECT_EQ(CursorStyleFromShape(shapes.usHalfBlock), CursorStyle::HalfBlock) << int(bKind);
        EXPECT_EQ(CursorStyleFromShape(shapes.usUnderline), CursorStyle::Underline) << int(bKind);
        EXPECT_EQ(CursorStyleFromShape(shapes.usHidden), CursorStyle::Hidden) << int(bKind);
    }
    EXPECT_EQ(CursorShapesForAdapter(kAdapterTerminal).usUnderline, 0x0607);
    EXPECT_EQ(CursorShapesForAdapter(5).usUnderline, 0x0708);
    EXPECT_EQ(CursorShapesForAdapter(11).usHidden, 0xFFFF);
}

TEST(ColourMaps, IndexesAreInOrderAndNeverThirtyEightToForty)
{
    for (ColourMap map : {ColourMap::Default, ColourMap::Gray, ColourMap::White}) {
        // Starting at -1 lets index 0 pass; the strict comparison below also rejects duplicates.
        int iLast = -1;
        for (const ColourMapEntry &e : ColourMapEntries(map)) {
            EXPECT_GT(e.bIndex, iLast);
            EXPECT_TRUE(e.bIndex < 38 || (e.bIndex > 40 && e.bIndex < 48)) << int(e.bIndex);
            EXPECT_EQ(e.usCell & 0xFF, 0) << "colour maps hold attributes only";
            iLast = e.bIndex;
        }
    }
    // Indexes 0 to 37 and 41 to 47 make 38 + 7 = 45, so 45 strictly rising entries leave no
    // permitted index out.
    EXPECT_EQ(std::size(kColourMapDefault), 45u);
    EXPECT_EQ(std::size(kColourMapGray), 45u);
    EXPECT_EQ(std::size(kColourMapWhite), 6u);
}

}  // namespace
