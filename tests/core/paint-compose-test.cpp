// Composition onto the screen: z-order and the clipping styles, hidden ancestors,
// hiding and saved screens, and the paths from invalidation to the display (the update
// rectangle, WS_SYNCPAINT, the deferred refresh).
#include "paint-fixture.h"

#include "kw-text/core/painting/paint-internal.h"

namespace {

using Rows_ = std::vector<std::string>;

// The bare desktop as Screen() returns it: 6 rows of 20 cells, matching kPaintScreen and the '.'
// that SetUp gives the desktop window. A change to either must be made here too.
const Rows_ kEmptyDesktop(6, std::string(20, '.'));

}  // namespace

TEST_F(PaintTest, SiblingsOverlapInZOrderAndALowerOneStaysUnder)
{
    EXPECT_EQ(Screen(), kEmptyDesktop);
    // A covers columns 2 to 7 and rows 1 to 3, B columns 5 to 10 and rows 2 to 4. Window() inserts
    // at the top by default, so B, created later, wins the shared columns 5 to 7.
    HWND hwndA = Window(nullptr, 'A', 0x1F, WS_VISIBLE | WS_CLIPSIBLINGS, 2, 1, 6, 3);
    HWND hwndB = Window(nullptr, 'B', 0x2F, WS_VISIBLE | WS_CLIPSIBLINGS, 5, 2, 6, 3);
    ASSERT_TRUE(hwndA && hwndB);
    Idle();
    EXPECT_EQ(Screen(), (Rows_{
                            "....................",
                            "..AAAAAA............",
                            "..AAABBBBBB.........",
                            "..AAABBBBBB.........",
                            ".....BBBBBB.........",
                            "....................",
                        }));
    // Two hex digits per cell: two desktop cells, three of A, six of B and nine of the desktop
    // again. Attributes are clipped together with the characters.
    EXPECT_EQ(Attributes()[2], "07071F1F1F2F2F2F2F2F2F070707070707070707");

    // The lower window changes: the part of it under the higher one stays hidden.
    Repaint(hwndA, 'a', 0x1F);
    Idle();
    EXPECT_EQ(Screen(), (Rows_{
                            "....................",
                            "..aaaaaa............",
                            "..aaaBBBBBB.........",
                            "..aaaBBBBBB.........",
                            ".....BBBBBB.........",
                            "....................",
                        }));

    // Without WS_CLIPSIBLINGS a lower window's cells go over the higher one.
    Window(nullptr, 'C', 0x3F, WS_VISIBLE, 9, 3, 4, 2, HWND_BOTTOM);
    // C lies at the bottom of the z-order and covers columns 9 to 12. B reaches to column 10, so
    // columns 9 and 10 are the cells C takes from it.
    Idle();
    EXPECT_EQ(Screen()[3], "..aaaBBBBCCCC.......");
}

// Two equal parents, one with WS_CLIPCHILDREN and one without, get the same treatment, so any
// difference on the screen comes from that style.
TEST_F(PaintTest, ClipChildrenKeepsAParentsRepaintOffItsChildren)
{
    HWND hwndClip = Window(nullptr, 'P', 0x1F, WS_VISIBLE | WS_CLIPCHILDREN, 1, 1, 8, 3);
    Window(hwndClip, 'c', 0x4F, WS_VISIBLE, 1, 1, 2, 1);
    HWND hwndPlain = Window(nullptr, 'Q', 0x1F, WS_VISIBLE, 11, 1, 8, 3);
    Window(hwndPlain, 'd', 0x4F, WS_VISIBLE, 1, 1, 2, 1);
    Idle();
    // Both look right at first, because the children were created, and so composed, after their
    // parents.
    EXPECT_EQ(Screen()[2], ".PccPPPPP..QddQQQQQ.");

    // Just the parents repaint. The children are not marked, so nothing puts 'd' back once Q has
    // been composed over it, while P leaves out the two cells of its child.
    Repaint(hwndClip, 'p', 0x1F);
    Repaint(hwndPlain, 'q', 0x1F);
    Idle();
    EXPECT_EQ(Screen(), (Rows_{
                            "....................",
                            ".pppppppp..qqqqqqqq.",
                            ".pccppppp..qqqqqqqq.",
                            ".pppppppp..qqqqqqqq.",
                            "....................",
                            "....................",
                        }));
}

TEST_F(PaintTest, ParentClipShowsOnlyWhatLiesInsideTheAncestors)
{
    // Child positions are relative to the parent, which covers screen columns 2 to 7. X therefore
    // starts at column 6 and keeps two of its five cells, Y starts at column 12 and keeps none,
    // and Z runs from column 5 to 10, three cells past the edge.
    HWND hwndParent = Window(nullptr, 'P', 0x1F, WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 2, 1, 6, 3);
    // Partly outside its parent, and wholly outside it.
    HWND hwndPart = Window(hwndParent, 'X', 0x4F, WS_VISIBLE | kClipAll, 4, 1, 5, 1);
    HWND hwndOut = Window(hwndParent, 'Y', 0x4F, WS_VISIBLE | kClipAll, 10, 0, 2, 2);
    // Without the style, the same child spills over.
    HWND hwndSpill = Window(hwndParent, 'Z', 0x4F, WS_VISIBLE | WS_CLIPSIBLINGS, 3, 2, 6, 1, HWND_BOTTOM);
    ASSERT_TRUE(hwndPart && hwndOut && hwndSpill);
    Idle();
    EXPECT_EQ(Screen(), (Rows_{
                            "....................",
                            "..PPPPPP............",
                            "..PPPPXX............",
                            "..PPPZZZZZZ.........",
                            "....................",
                            "....................",
                        }));
    // The dirty bits are cleared by composing cells, and no cell of this window was composed, so
    // they have to survive the idle refresh.
    EXPECT_TRUE(PsIsDirty(*hwndOut->pps, 0, 0)) << "a window that cannot show keeps its dirty bits";

    // A sibling of the parent that lies above it covers the child too, although the
    // child is composed after it.
    Window(nullptr, 'S', 0x2F, WS_VISIBLE, 7, 0, 3, 3);
    // S covers columns 7 to 9, and X shows in columns 6 and 7. After the repaint one 'x' is left
    // in column 6: clipping must look at windows above the ancestors, not just at the child's own
    // siblings.
    Idle();
    Repaint(hwndPart, 'x', 0x4F);
    Idle();
    EXPECT_EQ(Screen()[2], "..PPPPxSSS..........");
}

// The child has WS_VISIBLE throughout, so its own style is not enough to decide whether it shows;
// the hidden parent must be taken into account.
TEST_F(PaintTest, WindowsUnderAHiddenAncestorNeverReachTheScreen)
{
    HWND hwndParent = Window(nullptr, 'P', 0x1F, kClipAll, 2, 1, 6, 3);
    HWND hwndChild = Window(hwndParent, 'C', 0x4F, WS_VISIBLE | kClipAll, 1, 1, 2, 1);
    Idle();
    Repaint(hwndChild, 'c', 0x4F);
    // An explicit update succeeds even though there is nothing to show; the result does not tell
    // whether cells reached the display.
    EXPECT_TRUE(WinUpdateScreen(hwndChild, FALSE));
    Idle();
    EXPECT_EQ(Screen(), kEmptyDesktop);

    WinShowWindow(hwndParent, TRUE);
    Idle();
    // The child appears with 'c', the cell it was given while its parent was hidden, so changes
    // made out of sight are not lost.
    EXPECT_EQ(Screen()[2], "..PccPPP............");

    // Hiding recomposes the parent, destroying too.
    WinShowWindow(hwndParent, FALSE);
    Idle();
    EXPECT_EQ(Screen(), kEmptyDesktop);
    WinShowWindow(hwndParent, TRUE);
    Idle();
    WinDestroyWindow(hwndParent);
    Idle();
    EXPECT_EQ(Screen(), kEmptyDesktop);

    // Hiding the desktop blanks the screen at once.
    WinShowWindow(hwndDesktop, FALSE);
    EXPECT_EQ(Screen(), Rows_(6, std::string(20, ' ')));
    // Screen() turns character 0 into a blank, so the raw cell is checked as well: it holds
    // character 0 with attribute 07, not a space.
    EXPECT_EQ(display.Cell(0, 0), 0x0700);
}

TEST_F(PaintTest, SavedScreenComesBackWithoutAnyRepaint)
{
    HWND hwndUnder = Window(nullptr, 'U', 0x1F, WS_VISIBLE | kClipAll, 1, 1, 10, 4);
    HWND hwndMenu = Window(nullptr, 'M', 0x70, WS_SAVEBITS | kClipAll, 4, 2, 5, 2);
    Idle();
    const Rows_ before = Screen();

    // Drops the counts from creation. The menu was painted then, so neither showing nor hiding it
    // should need a WM_PAINT.
    cPaints.clear();
    WinShowWindow(hwndMenu, TRUE);
    Idle();
    EXPECT_EQ(Screen()[2], ".UUUMMMMMUU.........");
    // No Idle() before the check: the saved cells go back inside the hiding call and do not wait
    // for the deferred refresh.
    WinShowWindow(hwndMenu, FALSE);
    EXPECT_EQ(Screen(), before) << "put back at once";
    EXPECT_TRUE(cPaints.empty()) << "no window was asked to paint";
    Idle();
    EXPECT_EQ(Screen(), before);

    // When the window under it changes meanwhile, the saved cells are stale: they are
    // dropped and the parent is composed again instead.
    WinShowWindow(hwndMenu, TRUE);
    Idle();
    // The repaint happens beneath the open menu. Putting the saved cells back would bring 'U' up
    // again in columns 4 to 8, so the row of 'u' below proves that they were not used.
    Repaint(hwndUnder, 'u', 0x1F);
    Idle();
    EXPECT_EQ(Screen()[2], ".uuuMMMMMuu.........");
    WinShowWindow(hwndMenu, FALSE);
    Idle();
    EXPECT_EQ(Screen()[2], ".uuuuuuuuuu.........");
}

TEST_F(PaintTest, InvalidatedRectanglesReachTheScreenOnceAtTheNextIdleMoment)
{
    HWND hwnd = Window(nullptr, 'W', 0x1F, WS_VISIBLE | kClipAll, 2, 1, 8, 3);
    Idle();
    EXPECT_EQ(hwnd->rclUpdate, RECTL{}) << "composed: nothing pending";

    // The buffer changes whole, but only two overlapping rectangles are marked.
    PsFillCells(hwnd->pps, 0, 0, 8, 0x1F00 | '0', 0);
    PsFillCells(hwnd->pps, 0, 1, 8, 0x1F00 | '1', 0);
    PsFillCells(hwnd->pps, 0, 2, 8, 0x1F00 | '2', 0);
    // Rectangles include their right and bottom edges: this one is columns 1 to 3 of rows 0 and 1,
    // the next columns 2 to 5 of row 1.
    const RECTL rcl1{1, 0, 3, 1};
    const RECTL rcl2{2, 1, 5, 1};
    WinInvalidateRect(hwnd, &rcl1, FALSE);
    WinInvalidateRect(hwnd, &rcl2, FALSE);
    EXPECT_EQ(hwnd->rclUpdate, (RECTL{1, 0, 5, 1})) << "the union's bounding box";
    EXPECT_EQ(Screen()[1], "..WWWWWWWW..........") << "nothing before the queue runs dry";

    const int cFrames = display.Frames();
    Idle();
    EXPECT_EQ(display.Frames(), cFrames + 1);
    // The bounding box is not what gets composed. Columns 4 and 5 of the window's row 0 lie inside
    // it but in neither rectangle, so they still show 'W'; the dirty bits decide cell by cell.
    EXPECT_EQ(Screen(), (Rows_{
                            "....................",
                            "..W000WWWW..........",
                            "..W11111WW..........",
                            "..WWWWWWWW..........",
                            "....................",
                            "....................",
                        }));
    EXPECT_EQ(hwnd->rclUpdate, RECTL{});
    Idle();
    EXPECT_EQ(display.Frames(), cFrames + 1) << "nothing new, no frame";

    // Validating clears the bits and shrinks the update rectangle where it can.
    WinInvalidateRect(hwnd, nullptr, FALSE);
    const RECTL rclTop{0, 0, 7, 1};
    WinValidateRect(hwnd, &rclTop, FALSE);
    // Rows 0 and 1 are whole rows at the edge of the box, so removing them leaves a rectangle
    // again, row 2 alone.
    EXPECT_EQ(hwnd->rclUpdate, (RECTL{0, 2, 7, 2}));
    Idle();
    // Validated cells stay as they were on the screen: the buffer holds '1' across this row, but
    // the unmarked 'W' cells remain.
    EXPECT_EQ(Screen()[2], "..W11111WW..........");
    EXPECT_EQ(Screen()[3], "..22222222..........");

    // A hidden window marks nothing.
    WinShowWindow(hwnd, FALSE);
    Idle();
    WinInvalidateRect(hwnd, nullptr, FALSE);
    EXPECT_EQ(hwnd->rclUpdate, RECTL{});
}

TEST_F(PaintTest, SyncPaintComposesAtOnceAndChildrenFollowTheirParentsMark)
{
    HWND hwndSync = Window(nullptr, 'S', 0x1F, WS_VISIBLE | WS_SYNCPAINT | kClipAll, 1, 1, 4, 2);
    HWND hwndLazy = Window(nullptr, 'L', 0x1F, WS_VISIBLE | kClipAll, 8, 1, 6, 3);
    HWND hwndChild = Window(hwndLazy, 'c', 0x4F, WS_VISIBLE | kClipAll, 1, 1, 3, 1);
    Idle();

    PsFillCells(hwndSync->pps, 0, 0, 4, 0x1F00 | 's', 0);
    WinInvalidateRect(hwndSync, nullptr, FALSE);
    EXPECT_EQ(Screen()[1], ".ssss...LLLLLL......") << "composed without waiting";

    PsFillCells(hwndLazy->pps, 0, 1, 6, 0x1F00 | 'l', 0);
    PsFillCells(hwndChild->pps, 0, 0, 3, 0x4F00 | 'k', 0);
    const RECTL rclRow{0, 1, 5, 1};
    // TRUE extends the mark to children. The row crosses the child at columns 1 to 3, and since
    // the parent clips its children, those cells could not change through the parent's own
    // composition.
    WinInvalidateRect(hwndLazy, &rclRow, TRUE);
    // Without WS_SYNCPAINT both windows still show their old cells here.
    EXPECT_EQ(Screen()[2], ".SSSS...LcccLL......");
    Idle();
    EXPECT_EQ(Screen()[2], ".SSSS...lkkkll......") << "the child's part of the rectangle was marked too";
}

// Only a window that was visible can uncover or restack what shows: a window shown
// under others leaves them unmarked and stays under them, a hidden one moves without
// touching the screen, and a visible one that moves gives back the cells it left.
TEST_F(PaintTest, OnlyAWindowThatWasVisibleRecomposesWhatLiesAroundIt)
{
    HWND hwndA = Window(nullptr, 'A', 0x1F, WS_VISIBLE | WS_CLIPSIBLINGS, 2, 1, 6, 3);
    ASSERT_TRUE(hwndA);
    Idle();

    HWND hwndB = Window(nullptr, 'B', 0x2F, WS_VISIBLE | WS_CLIPSIBLINGS, 5, 2, 6, 3, HWND_BOTTOM);
    ASSERT_TRUE(hwndB);
    HWND hwndC = Window(nullptr, 'C', 0x3F, WS_CLIPSIBLINGS, 0, 0, 2, 1);
    ASSERT_TRUE(hwndC);
    ASSERT_TRUE(WinSetWindowPos(hwndC, HWND_TOP, 14, 4, 3, 2, SWP_MOVE | SWP_SIZE | SWP_ZORDER));
    EXPECT_TRUE(WinIsRectEmpty(&hwndA->rclUpdate)) << "the window above was marked for composing again";
    EXPECT_TRUE(WinIsRectEmpty(&hwndDesktop->rclUpdate)) << "the parent was marked for composing again";
    Idle();
    EXPECT_EQ(Screen(), (Rows_{
                            "....................",
                            "..AAAAAA............",
                            "..AAAAAABBB.........",
                            "..AAAAAABBB.........",
                            ".....BBBBBB.........",
                            "....................",
                        }));

    ASSERT_TRUE(WinShowWindow(hwndC, TRUE));
    ASSERT_TRUE(WinSetWindowPos(hwndA, nullptr, 0, 3, 0, 0, SWP_MOVE));
    Idle();
    EXPECT_EQ(Screen(), (Rows_{
                            "....................",
                            "....................",
                            ".....BBBBBB.........",
                            "AAAAAABBBBB.........",
                            "AAAAAABBBBB...CCC...",
                            "AAAAAA........CCC...",
                        }));
}
