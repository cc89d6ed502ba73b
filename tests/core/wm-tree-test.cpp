// The tree of windows: z-order insertion and reordering, relatives, look-up by id,
// and moving a window under another parent.
#include "wm-fixture.h"

namespace {

using Names = std::vector<std::string>;

// Walks the sibling links in both directions, so a broken link in either one fails every test that
// lists children.
class WmTreeTest : public WmTest {
protected:
    // The children from the top of the z-order down, checked against the walk upward.
    Names ChildrenOf(HWND hwndParent) const
    {
        Names down;
        for (HWND hwnd = WinQueryWindow(hwndParent, QW_TOP); hwnd; hwnd = WinQueryWindow(hwnd, QW_NEXT))
            down.push_back(NameOf(hwnd));
        Names up;
        // A parent without children has no sibling to ask, so the upward walk starts from null and
        // both lists stay empty.
        HWND hwndLast = down.empty() ? nullptr : WinQueryWindow(WinQueryWindow(hwndParent, QW_TOP), QW_LASTSIBLING);
        for (HWND hwnd = hwndLast; hwnd; hwnd = WinQueryWindow(hwnd, QW_PREV))
            up.insert(up.begin(), NameOf(hwnd));
        // EXPECT rather than ASSERT, because a function that returns a value can't use ASSERT; the
        // caller still gets the downward list.
        EXPECT_EQ(down, up);
        return down;
    }
};

TEST_F(WmTreeTest, InsertionAtTopBottomAndBehindASibling)
{
    // Step by step, from the top: A; B A; B A C; B D A C; B D A E C. A sibling's handle puts the
    // new window directly below that sibling.
    HWND hwndA = Create(hwndDesktop, kPlainClass, "A", 0, 0, 0, 1, 1, nullptr, HWND_TOP);
    HWND hwndB = Create(hwndDesktop, kPlainClass, "B", 0, 0, 0, 1, 1, nullptr, HWND_TOP);
    Create(hwndDesktop, kPlainClass, "C", 0, 0, 0, 1, 1, nullptr, HWND_BOTTOM);
    Create(hwndDesktop, kPlainClass, "D", 0, 0, 0, 1, 1, nullptr, hwndB);
    Create(hwndDesktop, kPlainClass, "E", 0, 0, 0, 1, 1, nullptr, hwndA);
    EXPECT_EQ(ChildrenOf(hwndDesktop), (Names{"B", "D", "A", "E", "C"}));
    EXPECT_EQ(NameOf(WinQueryWindow(hwndA, QW_FIRSTSIBLING)), "B");
    EXPECT_EQ(NameOf(WinQueryWindow(hwndA, QW_LASTSIBLING)), "C");
    EXPECT_EQ(WinQueryWindow(hwndA, QW_PARENT), hwndDesktop);
    // A code that names no relation has to give null, not some neighbour.
    EXPECT_EQ(WinQueryWindow(hwndA, 7), nullptr);
    EXPECT_EQ(WinQueryWindow(hwndA, -1), nullptr);
    EXPECT_EQ(WinQueryWindowUShort(hwndA, QWS_DEPTH), 1);

    // Taking windows out keeps both ends of the list right.
    ASSERT_TRUE(WinDestroyWindow(hwndB));
    // B was the top and C the last, so both ends of the list must move on, to D and E.
    ASSERT_TRUE(WinDestroyWindow(WinQueryWindow(hwndA, QW_LASTSIBLING)));
    EXPECT_EQ(ChildrenOf(hwndDesktop), (Names{"D", "A", "E"}));
}

TEST_F(WmTreeTest, WindowFromIdFindsTheTopmostDirectChild)
{
    // Both windows share id 7 and the later one goes on top, so the look-up has to take the
    // z-order into account. The grandchild's id 8 is found only through its own parent.
    HWND hwndLow = Create(hwndDesktop, kPlainClass, "low", 0, 0, 0, 1, 1, nullptr, HWND_TOP, 7);
    HWND hwndHigh = Create(hwndDesktop, kPlainClass, "high", 0, 0, 0, 1, 1, nullptr, HWND_TOP, 7);
    Create(hwndLow, kPlainClass, "grandchild", 0, 0, 0, 1, 1, nullptr, HWND_TOP, 8);
    EXPECT_EQ(WinWindowFromID(hwndDesktop, 7), hwndHigh);
    EXPECT_EQ(WinWindowFromID(hwndDesktop, 8), nullptr);
    EXPECT_EQ(NameOf(WinWindowFromID(hwndLow, 8)), "grandchild");
}

TEST_F(WmTreeTest, SetWindowPosReordersSiblings)
{
    // Each new child lands on top, hence the creation in reverse order.
    HWND hwndC = Child("C", 0, 0, 1, 1);
    HWND hwndB = Child("B", 0, 0, 1, 1);
    HWND hwndA = Child("A", 0, 0, 1, 1);
    HWND hwndOther = Child("inner", 0, 0, 1, 1, hwndA);
    ASSERT_EQ(ChildrenOf(hwndDesktop), (Names{"A", "B", "C"}));

    struct ZCase {
        HWND hwnd;
        HWND hwndInsertBehind;
        BOOL fResult;
        Names expected;
    };
    // The cases run on the same windows, so each row starts from the order the row before left: A
    // B C, then C A B, then A B C again, then B A C. Moving a row changes what the later ones must
    // expect.
    const ZCase kCases[] = {
        {hwndC, HWND_TOP, TRUE, {"C", "A", "B"}},   {hwndC, HWND_BOTTOM, TRUE, {"A", "B", "C"}},
        {hwndA, hwndB, TRUE, {"B", "A", "C"}},      {hwndA, hwndA, TRUE, {"B", "A", "C"}},  // behind itself: stays
        {hwndA, hwndOther, FALSE, {"B", "A", "C"}},  // not a sibling: nothing changes
        {hwndA, nullptr, FALSE, {"B", "A", "C"}},
    };
    for (const ZCase &c : kCases) {
        SCOPED_TRACE(NameOf(c.hwnd) + " behind " + NameOf(c.hwndInsertBehind));
        // Cleared for each case, so that a refused call can be shown to have sent no message at
        // all.
        log.clear();
        EXPECT_EQ(WinSetWindowPos(c.hwnd, c.hwndInsertBehind, 0, 0, 1, 1, SWP_ZORDER), c.fResult);
        EXPECT_EQ(ChildrenOf(hwndDesktop), c.expected);
        if (!c.fResult) {
            EXPECT_TRUE(log.empty());
        }
    }

    // The desktop has no siblings to be ordered among.
    log.clear();
    // The call succeeds without doing anything, unlike the refused cases above.
    EXPECT_TRUE(WinSetWindowPos(hwndDesktop, HWND_BOTTOM, 0, 0, 80, 25, SWP_ZORDER));
    EXPECT_TRUE(log.empty());
}

TEST_F(WmTreeTest, SetParentMovesASubtreeAndRenumbersItsDepth)
{
    // Q1 lies at depth 2; W, W1 and W2 form a chain at depths 1, 2 and 3.
    HWND hwndP = Child("P", 10, 5, 30, 10);
    HWND hwndQ = Child("Q", 0, 0, 10, 10);
    HWND hwndQ1 = Child("Q1", 0, 0, 2, 2, hwndQ);
    HWND hwndW = Child("W", 1, 1, 8, 8);
    HWND hwndW1 = Child("W1", 1, 1, 4, 4, hwndW);
    HWND hwndW2 = Child("W2", 1, 1, 2, 2, hwndW1);

    // A window under itself or its own descendant would close the parent chain into a loop, and
    // the desktop has to stay the root.
    EXPECT_FALSE(WinSetParent(hwndW, hwndW, FALSE));
    EXPECT_FALSE(WinSetParent(hwndW, hwndW2, FALSE));
    EXPECT_FALSE(WinSetParent(hwndDesktop, hwndP, FALSE));
    EXPECT_TRUE(WinSetParent(hwndW, hwndDesktop, FALSE));  // already there

    ASSERT_TRUE(WinSetParent(hwndW, hwndQ1, FALSE));
    EXPECT_EQ(ChildrenOf(hwndQ1), (Names{"W"}));
    EXPECT_EQ(ChildrenOf(hwndDesktop), (Names{"Q", "P"}));
    // W goes one below Q1, to 3, and its descendants must follow: W1 to 4, W2 to 5.
    EXPECT_EQ(WinQueryWindowUShort(hwndW, QWS_DEPTH), 3);
    EXPECT_EQ(WinQueryWindowUShort(hwndW2, QWS_DEPTH), 5);
    EXPECT_TRUE(WinIsChild(hwndW2, hwndQ));

    // Inserted at the top of the new parent's children.
    Child("P1", 0, 0, 1, 1, hwndP);
    // Taking W1 out of the middle of the chain brings W2 along, now at depth 3 below P and W1, and
    // leaves W childless.
    ASSERT_TRUE(WinSetParent(hwndW1, hwndP, FALSE));
    EXPECT_EQ(ChildrenOf(hwndP), (Names{"W1", "P1"}));
    EXPECT_EQ(WinQueryWindowUShort(hwndW2, QWS_DEPTH), 3);
    EXPECT_TRUE(ChildrenOf(hwndW).empty());
    // Mapping follows the new depths: W2 at (1, 1) in W1 at (1, 1) in P at (10, 5).
    POINTL ptl{0, 0};
    // Each level adds its own origin: x is 10 + 1 + 1 = 12, y is 5 + 1 + 1 = 7.
    ASSERT_TRUE(WinMapWindowPoints(hwndW2, nullptr, &ptl, 1));
    EXPECT_EQ(ptl, (POINTL{12, 7}));
}

TEST_F(WmTreeTest, DeepChainsStopAtTheDepthLimit)
{
    HWND hwnd = hwndDesktop;
    // Each window becomes the parent of the next, so i is also the depth of the window just made.
    for (int i = 1; i <= kWndMaxDepth; ++i) {
        hwnd = WinCreateWindow(hwnd, kPlainClass, nullptr, 0, 0, 0, 0, 0, nullptr, HWND_TOP, 0, nullptr);
        // A failed level must stop the loop, or its null handle would be the next parent.
        ASSERT_TRUE(hwnd) << "level " << i;
    }
    EXPECT_EQ(WinQueryWindowUShort(hwnd, QWS_DEPTH), kWndMaxDepth);
    EXPECT_EQ(WinCreateWindow(hwnd, kPlainClass, nullptr, 0, 0, 0, 0, 0, nullptr, HWND_TOP, 0, nullptr), nullptr);
    // Nor can a subtree be hung so low that it would pass the limit.
    HWND hwndPair = Child("pair", 0, 0, 1, 1);
    Child("pair child", 0, 0, 1, 1, hwndPair);
    // The pair is two levels high. Below the window at limit - 1 its child would land at limit +
    // 1; one level further up the child lands exactly on the limit, which is allowed.
    EXPECT_FALSE(WinSetParent(hwndPair, WinQueryWindow(hwnd, QW_PARENT), FALSE));
    EXPECT_TRUE(WinSetParent(hwndPair, WinQueryWindow(WinQueryWindow(hwnd, QW_PARENT), QW_PARENT), FALSE));
}

}  // namespace
