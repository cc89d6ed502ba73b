// Coordinates: mapping points between windows far apart in the tree, finding the
// window under a point through hidden and overlapping windows, and the rectangle
// helpers.
#include "wm-fixture.h"

namespace {

// Checks point mapping and hit testing on a fixed tree of windows, then the rectangle helpers on
// plain values. SetUp places each window relative to its parent, so its desktop origin is the sum
// of the origins up the chain: A11 sits at (10+2+1, 5+1+1) = (13, 7) and B1 at (40+3, 2+3) = (43,
// 5). The expected values in both tables are worked out from these origins and must be
// recalculated when a window moves.
class WmMapTest : public WmTest {
protected:
    // desktop
    //   A (10, 5)            B (40, 2)
    //     A1 (2, 1)            B1 (3, 3)
    //       A11 (1, 1)
    HWND hwndA = nullptr, hwndA1 = nullptr, hwndA11 = nullptr, hwndB = nullptr, hwndB1 = nullptr;

    void SetUp() override
    {
        // Has to run first: it registers the classes and creates the desktop that Child uses as
        // the default parent.
        WmTest::SetUp();
        hwndA = Child("A", 10, 5, 20, 10);
        hwndA1 = Child("A1", 2, 1, 10, 6, hwndA);
        hwndA11 = Child("A11", 1, 1, 4, 3, hwndA1);
        hwndB = Child("B", 40, 2, 30, 15);
        hwndB1 = Child("B1", 3, 3, 10, 5, hwndB);
    }

    POINTL Map(HWND hwndFrom, HWND hwndTo, POINTL ptl) const
    {
        // The call rewrites the point in place; ptl is a by-value copy, so the constant tables
        // stay intact.
        EXPECT_TRUE(WinMapWindowPoints(hwndFrom, hwndTo, &ptl, 1));
        return ptl;
    }
};

TEST_F(WmMapTest, PointsMapThroughTheNearestCommonAncestor)
{
    struct MapCase {
        const char *pszWhat;
        const char *pszFrom;
        const char *pszTo;
        POINTL ptlIn, ptlOut;
    };
    // The cousins case, traced: (1, 1) in A11 is (14, 8) on the desktop, and less B1's origin (43,
    // 5) that gives (-29, 3).
    const MapCase kCases[] = {
        {"siblings: the difference of their origins", "A", "B", {0, 0}, {-30, 3}},
        {"to the grandparent: the sum of two origins", "A11", "A", {0, 0}, {3, 2}},
        {"from the grandparent", "A", "A11", {3, 2}, {0, 0}},
        {"cousins at different depths", "A11", "B1", {1, 1}, {-29, 3}},
        {"to the desktop", "A11", "desktop", {0, 0}, {13, 7}},
        {"to itself", "B1", "B1", {4, 4}, {4, 4}},
    };
    for (const MapCase &c : kCases) {
        SCOPED_TRACE(c.pszWhat);
        EXPECT_EQ(Map(Named(c.pszFrom), Named(c.pszTo), c.ptlIn), c.ptlOut);
    }
    // A null window is the desktop.
    EXPECT_EQ(Map(nullptr, hwndA11, POINTL{13, 7}), (POINTL{0, 0}));

    // A rectangle maps as two points.
    RECTL rcl{0, 0, 3, 2};
    // The count of 2 covers both corners: (0, 0) becomes (13, 7) and (3, 2) becomes (16, 9).
    ASSERT_TRUE(WinMapWindowPoints(hwndA11, nullptr, &rcl, 2));
    EXPECT_EQ(rcl, (RECTL{13, 7, 16, 9}));

    HWND hwndDead = Child("dead", 0, 0, 1, 1);
    ASSERT_TRUE(WinDestroyWindow(hwndDead));
    POINTL ptl{1, 1};
    // A destroyed window makes the call fail, and the point must come back unchanged.
    EXPECT_FALSE(WinMapWindowPoints(hwndDead, hwndA, &ptl, 1));
    EXPECT_EQ(ptl, (POINTL{1, 1}));
}

TEST_F(WmMapTest, WindowFromPointTakesTheTopmostVisibleWindow)
{
    // Two siblings overlapping A1 inside A; the upper one is disabled, which does not
    // matter here.
    Child("low", 4, 2, 6, 4, hwndA);
    // Created after "low" and so placed above it. On the desktop "low" covers columns 14 to 19 and
    // rows 7 to 10, "high" columns 16 to 21 and rows 8 to 11.
    HWND hwndHigh = Child("high", 6, 3, 6, 4, hwndA);
    ASSERT_TRUE(WinEnableWindow(hwndHigh, FALSE));
    // Style 0 leaves out WS_VISIBLE. This window lies on top and covers all of A, so it would
    // answer for every point in A if hidden windows were not skipped.
    HWND hwndHidden = Child("hidden", 0, 0, 20, 10, hwndA, kPlainClass, 0);
    ASSERT_EQ(WinQueryWindow(hwndA, QW_TOP), hwndHidden);

    struct HitCase {
        POINTL ptl;  // desktop coordinates
        BOOL fChildren;
        const char *pszFound;
        POINTL ptlFound;  // the point in the found window's coordinates
    };
    // B1 ends at row 9 (5 + 5 - 1), so (50, 9) is its last row and (50, 10) already belongs to B.
    const HitCase kCases[] = {
        {{17, 8}, TRUE, "high", {1, 0}},                                    // low and high overlap here
        {{15, 7}, TRUE, "low", {1, 0}},    {{13, 7}, TRUE, "A11", {0, 0}},  // the hidden cover is skipped
        {{17, 8}, FALSE, "A", {7, 3}},                                      // one level only
        {{0, 0}, TRUE, "desktop", {0, 0}}, {{79, 24}, TRUE, "desktop", {79, 24}},
        {{50, 9}, TRUE, "B1", {7, 4}},     {{50, 10}, TRUE, "B", {10, 8}},
    };
    for (const HitCase &c : kCases) {
        SCOPED_TRACE(testing::Message() << "at " << c.ptl.x << ", " << c.ptl.y);
        // A copy, because the search converts the point to the found window's coordinates in
        // place.
        POINTL ptl = c.ptl;
        EXPECT_EQ(NameOf(WinWindowFromPoint(hwndDesktop, &ptl, c.fChildren)), c.pszFound);
        EXPECT_EQ(ptl, c.ptlFound);
    }

    // Outside the parent, or a hidden parent: nothing.
    POINTL ptl{80, 0};
    // The desktop's columns run from 0 to 79, so x = 80 is the first one outside.
    EXPECT_EQ(WinWindowFromPoint(nullptr, &ptl, TRUE), nullptr);
    ptl = POINTL{-1, 3};
    EXPECT_EQ(WinWindowFromPoint(hwndA, &ptl, TRUE), nullptr);
    ptl = POINTL{1, 1};
    EXPECT_EQ(WinWindowFromPoint(hwndHidden, &ptl, TRUE), nullptr);
    // A hidden window's children are skipped with it.
    Child("under hidden", 0, 0, 20, 10, hwndHidden);
    ptl = POINTL{13, 7};
    EXPECT_EQ(NameOf(WinWindowFromPoint(nullptr, &ptl, TRUE)), "A11");
}

TEST(WmRectTest, RectangleHelpers)
{
    RECTL rcl;
    // Rectangles include their right and bottom edges: 2 + 4 - 1 = 5 and 3 + 5 - 1 = 7.
    WinSetRectFromPosSize(&rcl, 2, 3, 4, 5);
    EXPECT_EQ(rcl, (RECTL{2, 3, 5, 7}));
    EXPECT_FALSE(WinIsRectEmpty(&rcl));
    // With inclusive edges 0, 0, 0, 0 would still hold one cell, so the empty rectangle ends at
    // -1.
    WinSetRectEmpty(&rcl);
    EXPECT_EQ(rcl, (RECTL{0, 0, -1, -1}));
    EXPECT_TRUE(WinIsRectEmpty(&rcl));
    // One reversed axis is enough: the right edge 4 lies before the left edge 5, although the rows
    // are in order.
    WinSetRect(&rcl, 5, 5, 4, 9);
    EXPECT_TRUE(WinIsRectEmpty(&rcl));

    struct PtCase {
        POINTL ptl;
        BOOL fIn;
    };
    const RECTL rclBox{2, 3, 5, 7};
    constexpr PtCase kPoints[] = {{{2, 3}, TRUE}, {{5, 7}, TRUE}, {{6, 7}, FALSE}, {{5, 8}, FALSE}, {{1, 5}, FALSE}};
    for (const PtCase &c : kPoints)
        EXPECT_EQ(WinPtInRect(&rclBox, &c.ptl), c.fIn) << c.ptl.x << ", " << c.ptl.y;

    struct IntersectCase {
        RECTL rcl1, rcl2, rclResult;
        BOOL fOverlap;
    };
    // In order: a partial overlap, a single shared corner cell, neighbours that touch without
    // sharing a cell (9 and 10), and an empty second rectangle.
    constexpr IntersectCase kIntersections[] = {
        {{0, 0, 9, 9}, {5, 5, 14, 14}, {5, 5, 9, 9}, TRUE},
        {{0, 0, 9, 9}, {9, 9, 9, 9}, {9, 9, 9, 9}, TRUE},
        {{0, 0, 9, 9}, {10, 0, 12, 9}, {0, 0, -1, -1}, FALSE},
        {{0, 0, 9, 9}, {3, 3, 2, 2}, {0, 0, -1, -1}, FALSE},
    };
    for (const IntersectCase &c : kIntersections) {
        // Filled with values that no case expects, so a result left unwritten would show.
        RECTL rclOut{7, 7, 7, 7};
        EXPECT_EQ(WinIntersectRect(&rclOut, &c.rcl1, &c.rcl2), c.fOverlap);
        EXPECT_EQ(rclOut, c.rclResult);
    }

    RECTL rclCopy;
    WinCopyRect(&rclCopy, &rclBox);
    EXPECT_TRUE(WinEqualRect(&rclCopy, &rclBox));
    WinOffsetRect(&rclCopy, -2, 1);
    EXPECT_EQ(rclCopy, (RECTL{0, 4, 3, 8}));
    EXPECT_FALSE(WinEqualRect(&rclCopy, &rclBox));
    // Each edge moves outwards, so the width grows from 4 to 6 and the height from 5 to 9.
    WinInflateRect(&rclCopy, 1, 2);
    EXPECT_EQ(rclCopy, (RECTL{-1, 2, 4, 10}));
}

}  // namespace
