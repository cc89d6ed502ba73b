// The item helpers: texts and decimal numbers of a dialog's entry fields, the signed
// and unsigned readings, and ids that no item has.
#include <cstring>

#include "tests/core/dialog-fixture.h"

namespace {

// Writes texts and numbers into entry field 20 of a freshly built dialog and reads them back
// through the matching queries. The tests keep no other state, so each sets the field before
// reading it. Output variables start with marker values, which show whether a failed query left
// them alone.
constexpr uint16_t kFieldId = 20;

class DialogItemsTest : public DialogTest {
protected:
    HWND hwndDlg = nullptr;

    void SetUp() override
    {
        // The base must run first: creating the dialog sends WM_INITDLG to DlgProc, which
        // dereferences the pCurrent set there.
        DialogTest::SetUp();
        // The child counts shape the tree: the frame's 2 covers ids 20 and 21, and the group box's
        // 1 takes id 22. A wrong count would put id 22 at another level.
        hwndDlg = Create(DlgTemplate({
            {"#FWIN", nullptr, WS_VISIBLE, 0, 0, 40, 8, 1, 2, DlgFrameData(kDlgFrameFlags)},
            {"#EFLD", "", WS_VISIBLE | WS_TABSTOP, 1, 1, 30, 1, kFieldId},
            // A child of the group box is no item of the dialog: ids are looked up
            // among the dialog's own children only.
            {"#STAT", "Box", uint32_t{WS_VISIBLE} | SS_GROUPBOX, 1, 3, 30, 3, 21, 1},
            {"#EFLD", "5", WS_VISIBLE, 1, 1, 10, 1, 22},
        }));
        ASSERT_TRUE(hwndDlg);
    }
};

TEST_F(DialogItemsTest, NumbersAreReadAsTheRulesSay)
{
    // Both readings share fOk, so a value too big for 16 bits still succeeds as a short and is
    // merely cut.
    struct Case {
        const char *pszText;
        BOOL fSigned;
        BOOL fOk;
        int32_t lValue;  // when fOk
        int16_t sValue;  // the short reading's low 16 bits
    };
    constexpr int32_t kUnset = 4242;
    // The short column keeps the low 16 bits: 70000 - 65536 = 4464, and -32769 + 65536 = 32767.
    // White space is skipped before a number but refused after it; a lone minus reads as 0, while
    // an empty text fails.
    const Case aCases[] = {
        {"12", FALSE, TRUE, 12, 12},
        {"  -12", TRUE, TRUE, -12, -12},
        {"  -12", FALSE, FALSE, kUnset, kUnset},
        {"12 ", TRUE, FALSE, kUnset, kUnset},
        {"-", TRUE, TRUE, 0, 0},
        {"", TRUE, FALSE, kUnset, kUnset},
        {" \t\n\v\f\r", TRUE, FALSE, kUnset, kUnset},
        {"\t\r\n7", FALSE, TRUE, 7, 7},
        {"+5", TRUE, FALSE, kUnset, kUnset},
        {"1-2", TRUE, FALSE, kUnset, kUnset},
        {"--1", TRUE, FALSE, kUnset, kUnset},
        {"65535", FALSE, TRUE, 65535, -1},
        {"70000", TRUE, TRUE, 70000, 4464},
        {"-32769", TRUE, TRUE, -32769, 32767},
        {"4294967295", FALSE, TRUE, -1, -1},
        {"4294967296", FALSE, TRUE, 0, 0},  // 32 bits, no overflow check: it wraps
        {"-2147483648", TRUE, TRUE, INT32_MIN, 0},
    };
    for (const Case &c : aCases) {
        ASSERT_TRUE(WinSetDlgItemText(hwndDlg, kFieldId, c.pszText));
        int32_t l = kUnset;
        int16_t s = kUnset;
        EXPECT_EQ(WinQueryDlgItemLong(hwndDlg, kFieldId, &l, c.fSigned), c.fOk) << '"' << c.pszText << '"';
        EXPECT_EQ(WinQueryDlgItemShort(hwndDlg, kFieldId, &s, c.fSigned), c.fOk) << '"' << c.pszText << '"';
        EXPECT_EQ(l, c.lValue) << '"' << c.pszText << '"';
        EXPECT_EQ(s, c.sValue) << '"' << c.pszText << '"';
    }
}

TEST_F(DialogItemsTest, NumbersAreWrittenSignedOrUnsigned)
{
    struct Case {
        bool fShort;
        int32_t lValue;
        BOOL fSigned;
        const char *pszText;
    };
    // Unsigned rows print the same bits without a sign: the short -32768 is 0x8000, hence 32768.
    const Case aCases[] = {
        {false, -1, TRUE, "-1"},        {false, -1, FALSE, "4294967295"}, {false, INT32_MIN, TRUE, "-2147483648"},
        {true, -1, TRUE, "-1"},         {true, -1, FALSE, "65535"},  // zero-extended
        {true, -32768, FALSE, "32768"}, {true, 300, TRUE, "300"},
    };
    for (const Case &c : aCases) {
        const BOOL fOk = c.fShort ? WinSetDlgItemShort(hwndDlg, kFieldId, static_cast<int16_t>(c.lValue), c.fSigned)
                                  : WinSetDlgItemLong(hwndDlg, kFieldId, c.lValue, c.fSigned);
        EXPECT_TRUE(fOk);
        EXPECT_STREQ(WinQueryDlgItemTextPtr(hwndDlg, kFieldId), c.pszText);
        EXPECT_EQ(WinQueryDlgItemTextLength(hwndDlg, kFieldId), std::strlen(c.pszText));
    }
}

TEST_F(DialogItemsTest, TextsAreCopiedAndCut)
{
    ASSERT_TRUE(WinSetDlgItemText(hwndDlg, kFieldId, "abcdef"));
    char szBuffer[8];
    // The filler proves that the query writes the terminator: without one, "abc" would run on into
    // the x's.
    std::memset(szBuffer, 'x', sizeof szBuffer);
    // The size counts the terminator and the result does not: 4 bytes hold 3 characters.
    EXPECT_EQ(WinQueryDlgItemText(hwndDlg, kFieldId, 4, szBuffer), 3);
    EXPECT_STREQ(szBuffer, "abc");
    EXPECT_EQ(WinQueryDlgItemText(hwndDlg, kFieldId, sizeof szBuffer, szBuffer), 6);
    EXPECT_STREQ(szBuffer, "abcdef");
    EXPECT_EQ(WinSendDlgItemMsg(hwndDlg, kFieldId, WM_QUERYDLGCODE, 0, 0), DLGC_ENTRYFIELD);
}

TEST_F(DialogItemsTest, IdsThatNoItemHasChangeNothing)
{
    // Id 99 exists nowhere; id 22 exists, but one level too deep for the lookup.
    for (uint16_t id : {uint16_t{99}, uint16_t{22}}) {
        int32_t l = 7;
        int16_t s = 7;
        // Unlike the numbers, the buffer does change on failure: it must come back as an empty
        // string.
        char szBuffer[4] = "xyz";
        EXPECT_FALSE(WinSetDlgItemText(hwndDlg, id, "1")) << id;
        EXPECT_EQ(WinQueryDlgItemTextPtr(hwndDlg, id), nullptr) << id;
        EXPECT_EQ(WinQueryDlgItemTextLength(hwndDlg, id), 0) << id;
        EXPECT_EQ(WinQueryDlgItemText(hwndDlg, id, sizeof szBuffer, szBuffer), 0) << id;
        EXPECT_STREQ(szBuffer, "");
        EXPECT_FALSE(WinQueryDlgItemLong(hwndDlg, id, &l, TRUE)) << id;
        EXPECT_FALSE(WinQueryDlgItemShort(hwndDlg, id, &s, TRUE)) << id;
        EXPECT_FALSE(WinSetDlgItemLong(hwndDlg, id, 1, TRUE)) << id;
        EXPECT_FALSE(WinSetDlgItemShort(hwndDlg, id, 1, TRUE)) << id;
        EXPECT_EQ(WinSendDlgItemMsg(hwndDlg, id, WM_QUERYDLGCODE, 0, 0), 0) << id;
        EXPECT_EQ(l, 7);
        EXPECT_EQ(s, 7);
    }
    // Reached through its real parent, the nested field still holds "5", so none of the writes
    // above landed in it.
    EXPECT_STREQ(WinQueryWindowTextPtr(WinWindowFromID(Item(hwndDlg, 21), 22)), "5");
}

}  // namespace
