// The text cursor: ownership, the show counter, and its place on the display following
// its window, its clip rectangle and the windows that cover it.
#include "paint-fixture.h"

TEST_F(PaintTest, CursorBelongsToOneWindowAndShowsOnlyWhenCountedUp)
{
    HWND hwnd = Window(nullptr, 'W', 0x1F, WS_VISIBLE | kClipAll, 3, 2, 6, 3);
    HWND hwndOther = Window(nullptr, 'O', 0x1F, WS_VISIBLE | kClipAll, 12, 2, 4, 2);
    Idle();

    ASSERT_TRUE(WinCreateCursor(hwnd, 1, 1, 6, 7, 0, nullptr));
    EXPECT_EQ(display.Cursor(), (TextCursor{4, 3, CursorStyle::Hidden})) << "a new cursor waits for its show";
    CURSORINFO ci;
    EXPECT_EQ(WinQueryCursorInfo(&ci), hwnd);
    EXPECT_EQ(ci.x, 1);
    EXPECT_EQ(ci.cy, 7);
    EXPECT_EQ(ci.rclClip, (RECTL{0, 0, 5, 2}));

    EXPECT_TRUE(WinShowCursor(hwnd, TRUE));
    EXPECT_EQ(WinQuerySysValue(SV_CURSORLEVEL), 0);
    EXPECT_EQ(display.Cursor(), (TextCursor{4, 3, CursorStyle::Underline}));

    // Only the owner may change it.
    EXPECT_FALSE(WinCreateCursor(hwndOther, 0, 0, 0, 7, 0, nullptr));
    EXPECT_FALSE(WinCreateCursor(hwndOther, 0, 0, 0, 0, CURSOR_SETPOS, nullptr));
    EXPECT_FALSE(WinShowCursor(hwndOther, FALSE));
    EXPECT_FALSE(WinDestroyCursor(hwndOther));
    EXPECT_FALSE(WinCreateCursor(hwnd, 0, 0, 0, 7, CURSOR_FLASH, nullptr));
    EXPECT_EQ(display.Cursor(), (TextCursor{4, 3, CursorStyle::Underline}));

    EXPECT_TRUE(WinCreateCursor(hwnd, 2, 0, 0, 0, CURSOR_SETPOS, nullptr));
    EXPECT_EQ(display.Cursor(), (TextCursor{5, 2, CursorStyle::Underline}));
    EXPECT_TRUE(WinShowCursor(hwnd, FALSE));
    EXPECT_EQ(display.Cursor().style, CursorStyle::Hidden);
    EXPECT_TRUE(WinShowCursor(hwnd, TRUE));

    EXPECT_TRUE(WinDestroyCursor(hwnd));
    EXPECT_EQ(display.Cursor().style, CursorStyle::Hidden);
    EXPECT_EQ(WinQuerySysValue(SV_CURSORLEVEL), -1);
    EXPECT_EQ(WinQueryCursorInfo(&ci), nullptr);
    EXPECT_EQ(ci.hwnd, nullptr);
    EXPECT_EQ(ci.rclClip, (RECTL{0, 0, 0, 0}));

    // Once free, another window may take it; destroying that window takes it away.
    EXPECT_TRUE(WinCreateCursor(hwndOther, 0, 0, 0, 7, 0, nullptr));
    WinDestroyWindow(hwndOther);
    EXPECT_EQ(WinQueryCursorInfo(nullptr), nullptr);
}

TEST_F(PaintTest, OwnerThatRecreatesItsCursorKeepsItShownOrHidden)
{
    HWND hwnd = Window(nullptr, 'W', 0x1F, WS_VISIBLE | kClipAll, 3, 2, 6, 3);
    Idle();
    ASSERT_TRUE(WinCreateCursor(hwnd, 1, 1, 6, 7, 0, nullptr));
    ASSERT_TRUE(WinShowCursor(hwnd, TRUE));

    // Insert mode: the same window asks for a block shape.
    ASSERT_TRUE(WinCreateCursor(hwnd, 2, 1, 0, 7, 0, nullptr));
    EXPECT_EQ(WinQuerySysValue(SV_CURSORLEVEL), 0);
    EXPECT_EQ(display.Cursor(), (TextCursor{5, 3, CursorStyle::Block}));

    // Hidden (a window that hides it while it paints) stays hidden through a re-creation.
    ASSERT_TRUE(WinShowCursor(hwnd, FALSE));
    ASSERT_TRUE(WinCreateCursor(hwnd, 2, 1, 6, 7, 0, nullptr));
    EXPECT_EQ(WinQuerySysValue(SV_CURSORLEVEL), -1);
    EXPECT_EQ(display.Cursor().style, CursorStyle::Hidden);
    ASSERT_TRUE(WinShowCursor(hwnd, TRUE));
    EXPECT_EQ(display.Cursor(), (TextCursor{5, 3, CursorStyle::Underline}));

    // After a destroy the next cursor starts hidden again.
    ASSERT_TRUE(WinDestroyCursor(hwnd));
    ASSERT_TRUE(WinCreateCursor(hwnd, 2, 1, 6, 7, 0, nullptr));
    EXPECT_EQ(display.Cursor().style, CursorStyle::Hidden);
    EXPECT_TRUE(WinDestroyCursor(hwnd));
}

TEST_F(PaintTest, CursorFollowsItsWindowAndHidesWhenCoveredOrClipped)
{
    HWND hwnd = Window(nullptr, 'W', 0x1F, WS_VISIBLE | kClipAll, 3, 2, 6, 3);
    HWND hwndMenu = Window(nullptr, 'M', 0x70, WS_SAVEBITS | kClipAll, 2, 1, 5, 3);
    Idle();
    const RECTL rclClip{0, 0, 3, 2};
    ASSERT_TRUE(WinCreateCursor(hwnd, 1, 1, 0, 7, 0, &rclClip));
    WinShowCursor(hwnd, TRUE);
    EXPECT_EQ(display.Cursor(), (TextCursor{4, 3, CursorStyle::Block}));

    WinSetWindowPos(hwnd, nullptr, 10, 1, 0, 0, SWP_MOVE);
    EXPECT_EQ(display.Cursor(), (TextCursor{11, 2, CursorStyle::Block}));
    WinSetWindowPos(hwnd, nullptr, 3, 2, 0, 0, SWP_MOVE);

    // A menu over the cursor's cell hides it until the menu goes away.
    WinShowWindow(hwndMenu, TRUE);
    EXPECT_EQ(display.Cursor().style, CursorStyle::Hidden);
    WinShowWindow(hwndMenu, FALSE);
    EXPECT_EQ(display.Cursor(), (TextCursor{4, 3, CursorStyle::Block}));

    // Outside the clip rectangle it is hidden; so is the cursor of a hidden window.
    WinCreateCursor(hwnd, 4, 1, 0, 0, CURSOR_SETPOS, nullptr);
    EXPECT_EQ(display.Cursor().style, CursorStyle::Hidden);
    WinCreateCursor(hwnd, 3, 1, 0, 0, CURSOR_SETPOS, nullptr);
    EXPECT_EQ(display.Cursor(), (TextCursor{6, 3, CursorStyle::Block}));
    WinShowWindow(hwnd, FALSE);
    EXPECT_EQ(display.Cursor().style, CursorStyle::Hidden);
    WinShowWindow(hwnd, TRUE);
    EXPECT_EQ(display.Cursor().style, CursorStyle::Block);
}
