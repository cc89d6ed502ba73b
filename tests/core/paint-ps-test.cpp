// The cell buffer and its primitives: creation rules, clipping to the bounds, the
// character/attribute options, boxes, overlapping copies and the dirty bitmap.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kw-text/core/painting/paint-internal.h"
#include "kw-text/core/painting/ps.h"
#include "kw-text/kw-text.h"
#include "tests/core/ps-rows.h"

namespace {

// The fill runs over the whole cell vector, outside the bounds too, so a '.' in an expected row
// marks a cell that no primitive has written. When PsCreate refuses the arguments the null pointer
// goes back unfilled, and the caller has to check it.
PsPtr MakePS(int16_t cx, int16_t cy, uint16_t usCell = 0x0700 | '.', const RECTL *prclBounds = nullptr, uint16_t fs = 0)
{
    const SIZEL sizl{cx, cy};
    PsPtr pps(PsCreate(nullptr, &sizl, prclBounds, fs));
    if (pps)
        std::fill(pps->cells.begin(), pps->cells.end(), usCell);
    return pps;
}

// Asks PsIsDirty cell by cell instead of reading the bitmap words, so the whole-buffer flags count
// too and unused bits at a row's end don't show.
std::vector<std::string> DirtyRows(const PS &ps)
{
    std::vector<std::string> rows;
    for (int y = 0; y < ps.cy; ++y) {
        std::string row;
        for (int x = 0; x < ps.cx; ++x)
            row += PsIsDirty(ps, x, y) ? '#' : '-';
        rows.push_back(row);
    }
    return rows;
}

using Rows_ = std::vector<std::string>;

}  // namespace

TEST(PsCreate, SizeAndBoundsRules)
{
    const SIZEL sizl{8, 4};
    // Right and bottom are inclusive: columns 2 to 5 and rows 1 to 3 give the 4 by 3 size expected
    // below when no size is passed.
    const RECTL rclInside{2, 1, 5, 3};
    const RECTL rclOutside{6, 1, 9, 3};

    PsPtr ppsSize(PsCreate(nullptr, &sizl, nullptr, 0));
    ASSERT_TRUE(ppsSize);
    EXPECT_EQ(ppsSize->rclBounds, (RECTL{0, 0, 7, 3}));
    EXPECT_EQ(ppsSize->cells.size(), 32u);
    EXPECT_TRUE(ppsSize->fs & PSF_OWNCELLS);

    PsPtr ppsBounds(PsCreate(nullptr, nullptr, &rclInside, 0));
    ASSERT_TRUE(ppsBounds);
    EXPECT_EQ(ppsBounds->cx, 4);
    EXPECT_EQ(ppsBounds->cy, 3);

    PsPtr ppsBoth(PsCreate(nullptr, &sizl, &rclInside, 0));
    ASSERT_TRUE(ppsBoth);
    EXPECT_EQ(ppsBoth->cx, 8);
    EXPECT_EQ(ppsBoth->rclBounds, rclInside);

    // Column 9 lies past the last column, 7: bounds that don't fit the size are refused, not
    // trimmed.
    EXPECT_FALSE(PsCreate(nullptr, &sizl, &rclOutside, 0));
    EXPECT_FALSE(PsCreate(nullptr, nullptr, nullptr, 0));
    const SIZEL sizlEmpty{0, 4};
    EXPECT_FALSE(PsCreate(nullptr, &sizlEmpty, nullptr, 0));

    // Supplied cells are used in place and not owned.
    std::vector<uint16_t> cells(32, 0x0741);
    PsPtr ppsOver(PsCreate(cells.data(), &sizl, nullptr, 0));
    ASSERT_TRUE(ppsOver);
    EXPECT_FALSE(ppsOver->fs & PSF_OWNCELLS);
    // The write has to show up in the caller's vector, which is declared before the buffer and so
    // outlives it.
    PsFillCells(ppsOver.get(), 0, 0, 1, 0x0742, 0);
    EXPECT_EQ(cells[0], 0x0742);
}

TEST(PsPrimitives, TextClipsToTheBoundsAndKeepsWhatTheOptionsSay)
{
    PsPtr pps = MakePS(6, 3);
    // A length of -1 takes the text up to its terminator. Starting at column -2, "ab" falls off
    // the left and "cd" lands in columns 0 and 1.
    PsWriteText(pps.get(), -2, 0, "abcd", -1, 0x1F00, 0);
    PsWriteText(pps.get(), 5, 0, "xyz", 3, 0x1F00, 0);
    PsWriteText(pps.get(), 0, 1, "pq", -1, 0x2F00, PSO_VERTICAL);
    PsWriteText(pps.get(), 3, -5, "never", -1, 0x1F00, 0);
    PsWriteText(pps.get(), 3, 2, "CH", -1, 0x4F00, PSO_CHARONLY);
    EXPECT_EQ(PsRows(*pps), (Rows_{"cd...x", "p.....", "q..CH."}));
    EXPECT_EQ(pps->At(0, 0), 0x1F63);
    EXPECT_EQ(pps->At(0, 2), 0x2F71);
    EXPECT_EQ(pps->At(3, 2), 0x0743) << "characters only keep the attribute";

    // Cell (1,0) held 0x1F64, a 'd'; only its high byte changes, giving 0x3064.
    PsFillCells(pps.get(), 1, 0, 3, 0x3000, PSO_ATTRONLY);
    EXPECT_EQ(pps->At(1, 0), 0x3064) << "attributes only keep the character";
    EXPECT_EQ(pps->At(3, 0), 0x302E);
    // The count of 50 runs downwards here and stops after the three rows, replacing the 'x'
    // written earlier.
    PsFillCells(pps.get(), 5, 0, 50, 0x0723, PSO_VERTICAL);
    EXPECT_EQ(PsRows(*pps), (Rows_{"cd...#", "p....#", "q..CH#"}));

    // A field writes at most its width and fills the rest with the cell.
    PsWriteTextField(pps.get(), 0, 1, "ab", -1, 4, 0x075F, 0);
    // Five characters are offered to a field three wide, so "abc" is written and the 'C' in column
    // 3 survives.
    PsWriteTextField(pps.get(), 0, 2, "abcdef", 5, 3, 0x075F, 0);
    EXPECT_EQ(PsRows(*pps), (Rows_{"cd...#", "ab__.#", "abcCH#"}));

    EXPECT_NO_FATAL_FAILURE(PsWriteText(nullptr, 0, 0, "x", -1, 0, 0));
}

TEST(PsPrimitives, DrawingIsRelativeToTheBoundsAndStaysInside)
{
    const RECTL rclBounds{2, 1, 5, 2};
    PsPtr pps = MakePS(8, 4, 0x0700 | '.', &rclBounds);
    // Column -1 of the bounds is column 1 of the buffer, which is inside the buffer but outside
    // the bounds, so it must stay '.'. Of the 20 cells only columns 2 to 5 are filled.
    PsFillCells(pps.get(), -1, 0, 20, 0x0700 | '=', 0);
    // Relative (3,1) is buffer cell (5,2), the last one within the bounds, so only the 't' fits.
    PsWriteText(pps.get(), 3, 1, "tail", -1, 0x0700, 0);
    EXPECT_EQ(PsRows(*pps), (Rows_{"........", "..====..", ".....t..", "........"}));
}

TEST(PsPrimitives, BoxesFillThenDrawEdgesThenCorners)
{
    constexpr const char *kBox = "ABCDtblr";  // corners TL TR BL BR, edges top bottom left right
    PsPtr pps = MakePS(7, 5);
    const RECTL rcl{1, 1, 5, 3};
    PsDrawBox(pps.get(), &rcl, kBox, 0x1F00 | ' ', PSO_FILL | PSO_BORDER);
    EXPECT_EQ(PsRows(*pps), (Rows_{".......", ".AtttB.", ".l   r.", ".CbbbD.", "......."}));
    EXPECT_EQ(pps->At(3, 2), 0x1F20);

    // One cell: the bottom-right corner comes last.
    PsPtr ppsOne = MakePS(1, 1);
    PsDrawBox(ppsOne.get(), nullptr, kBox, 0x0720, PSO_FILL | PSO_BORDER);
    EXPECT_EQ(PsRows(*ppsOne), (Rows_{"D"}));

    // The border alone, characters only, partly outside: what is inside is drawn.
    PsPtr ppsOut = MakePS(4, 3, 0x4E00 | '.');
    const RECTL rclOut{-1, 1, 2, 5};
    // The box spans columns -1 to 2 and rows 1 to 5, so its left and bottom edges are outside.
    // Without PSO_FILL the interior keeps its dots.
    PsDrawBox(ppsOut.get(), &rclOut, kBox, 0x0700, PSO_BORDER | PSO_CHARONLY);
    EXPECT_EQ(PsRows(*ppsOut), (Rows_{"....", "ttB.", "..r."}));
    EXPECT_EQ(ppsOut->At(0, 1), 0x4E00 | 't');
}

TEST(PsPrimitives, CopyRectClipsToBothBuffersAndHandlesOverlap)
{
    PsPtr pps = MakePS(6, 3);
    PsWriteText(pps.get(), 0, 0, "abcdef", -1, 0x0700, 0);
    PsWriteText(pps.get(), 0, 1, "ghijkl", -1, 0x0700, 0);
    PsWriteText(pps.get(), 0, 2, "mnopqr", -1, 0x0700, 0);

    // Down and right by one within the same buffer: each cell is read before it is
    // overwritten.
    PsPtr ppsSame = MakePS(6, 3);
    PsCopyRect(ppsSame.get(), pps.get(), nullptr, nullptr, 0);
    const POINTL ptlDownRight{1, 1};
    // A plain forward copy would smear: 'a' would go to (1,1) and from there to (2,2), where 'h'
    // is expected.
    PsCopyRect(ppsSame.get(), ppsSame.get(), &ptlDownRight, nullptr, 0);
    EXPECT_EQ(PsRows(*ppsSame), (Rows_{"abcdef", "gabcde", "mghijk"}));

    // Up and left.
    PsPtr ppsBack = MakePS(6, 3);
    PsCopyRect(ppsBack.get(), pps.get(), nullptr, nullptr, 0);
    const RECTL rclLower{1, 1, 5, 2};
    // With no target point the 5 by 2 block lands at the origin. This overlap needs the opposite
    // order: copied backwards, (1,1) would become 'o' before (0,0) had read its 'h'.
    PsCopyRect(ppsBack.get(), ppsBack.get(), nullptr, &rclLower, 0);
    EXPECT_EQ(PsRows(*ppsBack), (Rows_{"hijklf", "nopqrl", "mnopqr"}));

    // Into a smaller buffer at a negative point: the source is cut on both sides.
    PsPtr ppsSmall = MakePS(3, 2);
    const POINTL ptlNeg{-2, 1};
    // Source column 2 lands in column 0, so 'a' and 'b' are cut on the left and 'f' on the right.
    // Source row 0 goes to row 1, leaving no room for the others.
    PsCopyRect(ppsSmall.get(), pps.get(), &ptlNeg, nullptr, 0);
    EXPECT_EQ(PsRows(*ppsSmall), (Rows_{"...", "cde"}));
}

TEST(PsDirtyMap, MarksClearsAndTheWholeBufferStates)
{
    const SIZEL sizl{20, 3};
    PsPtr pps(PsCreate(nullptr, &sizl, nullptr, PSF_DIRTYMAP | PSF_ALLCLEAN));
    ASSERT_TRUE(pps);
    EXPECT_EQ(pps->cwDirtyRow, 2) << "a row of 20 cells takes two 16-bit words";
    EXPECT_TRUE(pps->fs & PSF_ALLCLEAN);

    // Columns 14 to 17 straddle two words: 14 and 15 are the lowest two bits of the first, 16 and
    // 17 the highest two of the second.
    PsMarkDirty(*pps, {14, 0, 17, 1});
    EXPECT_FALSE(pps->fs & PSF_ALLCLEAN);
    EXPECT_EQ(pps->dirty[0], 0x0003) << "the leftmost cell is the most significant bit";
    EXPECT_EQ(pps->dirty[1], 0xC000);
    // The rectangle reaches past the buffer and is clipped; in row 1 only column 14 stays dirty.
    PsClearDirty(*pps, {15, 1, 30, 5});
    EXPECT_EQ(DirtyRows(*pps), (Rows_{"--------------####--", "--------------#-----", "--------------------"}));

    PsMarkAllDirty(*pps);
    EXPECT_TRUE(pps->fs & PSF_ALLDIRTY);
    EXPECT_EQ(pps->dirty[1], 0xF000) << "no bits past the row's last cell";
    // Clearing a single cell is enough to end the all-dirty state.
    PsClearDirty(*pps, {0, 0, 0, 0});
    EXPECT_FALSE(pps->fs & PSF_ALLDIRTY);
    PsClearAllDirty(*pps);
    EXPECT_TRUE(pps->fs & PSF_ALLCLEAN);

    PsPtr ppsDirty(PsCreate(nullptr, &sizl, nullptr, PSF_DIRTYMAP | PSF_ALLDIRTY));
    EXPECT_TRUE(PsIsDirty(*ppsDirty, 19, 2));
}

TEST(PsChangeFlags, ANewBufferWithItsOwnCopyOfTheCells)
{
    PsPtr pps = MakePS(4, 2, 0x0700 | 'x');
    // The second argument gives the new flag values and the third selects which flags change.
    PsPtr ppsNew(PsChangeFlags(pps.get(), PSF_DIRTYMAP | PSF_ALLDIRTY, PSF_DIRTYMAP | PSF_ALLDIRTY));
    ASSERT_TRUE(ppsNew);
    EXPECT_TRUE(ppsNew->HasDirtyMap());
    EXPECT_TRUE(PsIsDirty(*ppsNew, 3, 1));
    EXPECT_EQ(PsRows(*ppsNew), PsRows(*pps));
    PsFillCells(ppsNew.get(), 0, 0, 1, 0x0700 | 'y', 0);
    EXPECT_EQ(pps->At(0, 0), 0x0700 | 'x') << "the old buffer is not touched";

    // PSF_DIRTYMAP is selected with value 0, which drops the map; without one, PsIsDirty answers
    // false.
    PsPtr ppsPlain(PsChangeFlags(ppsNew.get(), 0, PSF_DIRTYMAP));
    ASSERT_TRUE(ppsPlain);
    EXPECT_FALSE(ppsPlain->HasDirtyMap());
    EXPECT_FALSE(PsIsDirty(*ppsPlain, 0, 0));
}
