// Window words with their negative indexes, subclassing, and the window text through
// the window-parameter messages.
#include "wm-fixture.h"

#include <cstring>

#include "kw-text/core/painting/paint-hooks.h"

namespace {

TEST_F(WmTest, WindowWordsAreBytesOfTheClassDataOnly)
{
    HWND hwnd = Child("W", 0, 0, 4, 4);
    EXPECT_EQ(WinQueryWindowULong(hwnd, 0), 0u);
    // The last offset where two bytes still fit: 14 + 2 = 16.
    EXPECT_EQ(WinQueryWindowUShort(hwnd, kPlainWords - 2), 0u);

    ASSERT_TRUE(WinSetWindowULong(hwnd, 0, 0x11223344));
    // The low half lies at the lower offset, so the words overlay one another as plain
    // little-endian bytes.
    EXPECT_EQ(WinQueryWindowUShort(hwnd, 0), 0x3344);
    EXPECT_EQ(WinQueryWindowUShort(hwnd, 2), 0x1122);
    // Only bits in the mask change: 0x3344 keeps 0x0304, the data gives 0xF000, together 0xF304.
    // The upper half, 0x1122, is outside the mask.
    ASSERT_TRUE(WinSetWindowBits(hwnd, 0, 0x0000FF00, 0x0000F0F0));
    EXPECT_EQ(WinQueryWindowULong(hwnd, 0), 0x1122F304u);
    int iTarget = 0;
    ASSERT_TRUE(WinSetWindowPtr(hwnd, 8, &iTarget));
    EXPECT_EQ(WinQueryWindowPtr(hwnd, 8), &iTarget);

    // Past the end of the 16 bytes: nothing is read or written.
    EXPECT_FALSE(WinSetWindowULong(hwnd, kPlainWords - 2, 0xFFFFFFFF));
    EXPECT_FALSE(WinSetWindowUShort(hwnd, kPlainWords, 0xFFFF));
    // This refusal rests on 8-byte pointers: 12 + 8 is past 16, while 12 + 4 would fit.
    EXPECT_FALSE(WinSetWindowPtr(hwnd, kPlainWords - 4, &iTarget));
    EXPECT_EQ(WinQueryWindowULong(hwnd, kPlainWords - 2), 0u);
    EXPECT_EQ(WinQueryWindowPtr(hwnd, kPlainWords - 4), nullptr);
    // A negative index must not be taken as an offset in front of the words.
    EXPECT_EQ(WinQueryWindowUShort(hwnd, -3), 0u);
    EXPECT_EQ(WinQueryWindowULong(hwnd, -2), 0u);
}

TEST_F(WmTest, NegativeIndexesReachTheRecordsOwnFields)
{
    HWND hwndParent = Child("P", 0, 0, 10, 10);
    HWND hwnd = Child("W", 0, 0, 4, 4, hwndParent);

    EXPECT_EQ(WinQueryWindowULong(hwnd, QWL_STYLE), WS_VISIBLE | kPlainClassStyle);
    // WS_GROUP is in the data but not in the mask, so it stays out; 0x0100 is in the mask but not
    // in the data, so it is cleared.
    ASSERT_TRUE(WinSetWindowBits(hwnd, QWL_STYLE, WS_DISABLED | WS_GROUP, WS_DISABLED | 0x0100));
    EXPECT_EQ(WinQueryWindowULong(hwnd, QWL_STYLE), WS_VISIBLE | WS_DISABLED | (kPlainClassStyle & ~0x0100u));
    EXPECT_FALSE(WinIsWindowEnabled(hwnd));
    // Writing the whole style drops WS_DISABLED, and the enabled state follows the style bit
    // directly.
    ASSERT_TRUE(WinSetWindowULong(hwnd, QWL_STYLE, WS_VISIBLE));
    EXPECT_TRUE(WinIsWindowEnabled(hwnd));

    // An id with its top bit set must come back unsigned and still be found by the look-up.
    ASSERT_TRUE(WinSetWindowUShort(hwnd, QWS_ID, 0x8008));
    EXPECT_EQ(WinQueryWindowUShort(hwnd, QWS_ID), 0x8008);
    EXPECT_EQ(WinWindowFromID(hwndParent, 0x8008), hwnd);
    EXPECT_EQ(WinQueryWindowUShort(hwnd, QWS_DEPTH), 2);

    EXPECT_EQ(WinQueryWindowPtr(hwnd, QWP_PFNWP), reinterpret_cast<void *>(&WmTest::Proc));
    // The buffer is replaced, not freed; the old one is the caller's again.
    PS *ppsOwn = PaintCreateWindowPS(2, 2);
    // The old buffer is kept so that it can go back before ppsOwn is destroyed; otherwise the
    // window would be left pointing to a destroyed buffer.
    auto *ppsOld = static_cast<PS *>(WinQueryWindowPtr(hwnd, QWP_PS));
    ASSERT_TRUE(WinSetWindowPtr(hwnd, QWP_PS, ppsOwn));
    EXPECT_EQ(WinQueryWindowPtr(hwnd, QWP_PS), ppsOwn);
    ASSERT_TRUE(WinSetWindowPtr(hwnd, QWP_PS, ppsOld));
    PaintDestroyWindowPS(ppsOwn);
}

// A procedure put in front of another: it counts and hands everything on.
PFNWP pfnwpBeforeCounting = nullptr;
int cCountedMessages = 0;
// WM_USER + 1 is answered here and goes no further. Everything else needs pfnwpBeforeCounting to
// be set, since it is called without a null check.
MRESULT CountingProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    ++cCountedMessages;
    return msg == WM_USER + 1 ? 99 : pfnwpBeforeCounting(hwnd, msg, mp1, mp2);
}

TEST_F(WmTest, SubclassingPutsAProcedureInFrontOfTheOldOne)
{
    HWND hwnd = Child("W", 0, 0, 4, 4);
    cCountedMessages = 0;
    pfnwpBeforeCounting = WinSubclassWindow(hwnd, CountingProc);
    EXPECT_EQ(pfnwpBeforeCounting, &WmTest::Proc);
    // Drops what creating the window logged, so the size below counts only the two messages sent
    // here.
    log.clear();
    EXPECT_EQ(WinSendMsg(hwnd, WM_USER, 0, 0), 0);
    EXPECT_EQ(WinSendMsg(hwnd, WM_USER + 1, 0, 0), 99);
    EXPECT_EQ(cCountedMessages, 2);
    EXPECT_EQ(log.size(), 1u);  // the old procedure saw only what was handed on

    // A null procedure would end the program at the next message: refused.
    EXPECT_EQ(WinSubclassWindow(hwnd, nullptr), nullptr);
    EXPECT_FALSE(WinSetWindowPtr(hwnd, QWP_PFNWP, nullptr));
    EXPECT_EQ(WinQueryWindowPtr(hwnd, QWP_PFNWP), reinterpret_cast<void *>(&CountingProc));
    EXPECT_EQ(WinSubclassWindow(hwnd, pfnwpBeforeCounting), &CountingProc);
}

TEST_F(WmTest, WindowTextTravelsThroughTheWindowParameterMessages)
{
    HWND hwnd = Child("W", 0, 0, 4, 4);
    std::string strText;
    // Plays a control that keeps its own text. An empty optional means the message was not handled
    // here.
    handlers[hwnd] = [&](HWND, uint16_t msg, MPARAM mp1, MPARAM) -> std::optional<MRESULT> {
        // Other messages may carry something else in mp1, so the pointer is followed only after
        // msg has been checked.
        auto *pwprm = PVOIDFROMMP<WNDPARAMS>(mp1);
        if (msg == WM_SETWINDOWPARAMS && (pwprm->fsStatus & WPM_TEXT)) {
            // Copied by length, so the window's text does not depend on the caller's buffer
            // afterwards.
            strText.assign(pwprm->pszText, pwprm->cchText);
            return TRUE;
        }
        if (msg == WM_QUERYWINDOWPARAMS) {
            // Only the fields asked for are filled. The pointer leads into strText itself and
            // holds until that string changes.
            if (pwprm->fsStatus & WPM_TEXT)
                pwprm->pszText = strText.c_str();
            if (pwprm->fsStatus & WPM_CCHTEXT)
                pwprm->cchText = static_cast<uint16_t>(strText.size());
            return TRUE;
        }
        return std::nullopt;
    };
    EXPECT_TRUE(WinSetWindowText(hwnd, "Orxan"));
    EXPECT_EQ(strText, "Orxan");
    EXPECT_STREQ(WinQueryWindowTextPtr(hwnd), "Orxan");
    EXPECT_EQ(WinQueryWindowTextLength(hwnd), 5);

    // A window that leaves the messages to the default procedure has no text.
    HWND hwndPlain = Child("plain", 0, 0, 4, 4);
    // Without a handler setting fails, and the queries answer null and 0.
    EXPECT_FALSE(WinSetWindowText(hwndPlain, "x"));
    EXPECT_EQ(WinQueryWindowTextPtr(hwndPlain), nullptr);
    EXPECT_EQ(WinQueryWindowTextLength(hwndPlain), 0);
}

}  // namespace
