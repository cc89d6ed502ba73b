// Creation records read field by field: every length that is known bounds the read,
// and a record from a template is little-endian whatever it claims.
#include <gtest/gtest.h>

#include <vector>

#include "kw-text/controls/controls.h"
#include "kw-text/controls/ctldata.h"
#include "kw-text/controls/scrollbar.h"
#include "tests/controls/control-fixture.h"

namespace {

struct ReadCase {
    const char *pszName;
    std::vector<uint8_t> ab;
    uint16_t cbCtlData;  // 0: built in memory
    uint16_t cbLimit;
    uint16_t usField2;  // the 16-bit field at offset 2 (default 0xEEEE)
    uint32_t ulField4;  // the 32-bit field at offset 4 (default 0xEEEEEEEE)
};

const ReadCase kReads[] = {
    {"a whole record", {8, 0, 0x34, 0x12, 1, 2, 3, 4}, 8, 8, 0x1234, 0x04030201},
    {"cb claims more than the bytes given", {40, 0, 0x34, 0x12, 1, 2}, 6, 6, 0x1234, 0xEEEEEEEE},
    {"cb claims more than the layout", {0xFF, 0xFF, 5, 0, 1, 2, 3, 4, 9, 9}, 10, 8, 5, 0x04030201},
    {"a short cb keeps later fields' defaults", {4, 0, 5, 0, 1, 2, 3, 4}, 8, 4, 5, 0xEEEEEEEE},
    {"one byte is no record", {8}, 1, 0, 0xEEEE, 0xEEEEEEEE},
    {"a record built in memory trusts its cb", {6, 0, 7, 0, 1, 2, 3, 4}, 0, 6, 7, 0xEEEEEEEE},
};

TEST(CtlData, ReadsOnlyWhatEveryLengthAllows)
{
    for (const ReadCase &c : kReads) {
        const CtlDataReader rd(c.ab.data(), c.cbCtlData, 8);
        EXPECT_EQ(rd.Limit(), c.cbLimit) << c.pszName;
        EXPECT_EQ(rd.U16(2, 0xEEEE), c.usField2) << c.pszName;
        EXPECT_EQ(rd.U32(4, 0xEEEEEEEE), c.ulField4) << c.pszName;
    }
    EXPECT_EQ(CtlDataReader(nullptr, 0, 8).Limit(), 0);
}

class CtlDataControls : public ControlTest {};

// The scroll bar takes what its record carries and keeps the defaults for the rest,
// from a record built in code and from template bytes whose cb claims more than there is.
TEST_F(CtlDataControls, ScrollBarReadsShortAndOverclaimingRecords)
{
    SBCDATA cdata;
    cdata.cb = 4;  // only the first position
    cdata.posFirst = 10;
    cdata.posLast = 20;  // not read
    HWND hwnd = Make("#SBAR", nullptr, SBS_VERT, 0, 0, 1, 6, &cdata);
    ASSERT_TRUE(hwnd);
    EXPECT_EQ(WinSendMsg(hwnd, SBM_QUERYRANGE, 0, 0), MRFROM2SHORT(10, 100));

    // Template bytes: cb says 12, but only 6 bytes are there (cb, first, last).
    const uint8_t ab[] = {12, 0, 2, 0, 9, 0};
    CREATESTRUCT cs;
    cs.pCtlData = const_cast<uint8_t *>(ab);
    cs.cbCtlData = sizeof ab;
    EXPECT_EQ(WinScrollBarWndProc(hwnd, WM_CREATE, MPFROMP(ab), MPFROMP(&cs)), 0);
    EXPECT_EQ(WinSendMsg(hwnd, SBM_QUERYRANGE, 0, 0), MRFROM2SHORT(2, 9));
    EXPECT_EQ(WinSendMsg(hwnd, SBM_QUERYPOS, 0, 0), 2);
}

TEST_F(CtlDataControls, StaticTakesItsHandleFromTemplateBytes)
{
    HWND hwnd = Make("#STAT", "x", 0, 0, 0, 3, 1);
    ASSERT_TRUE(hwnd);
    const uint8_t abWhole[] = {6, 0, 0x78, 0x56, 0x34, 0x12};
    CREATESTRUCT cs;
    cs.cbCtlData = sizeof abWhole;
    WinSendMsg(hwnd, WM_CREATE, MPFROMP(abWhole), MPFROMP(&cs));
    EXPECT_EQ(WinSendMsg(hwnd, SM_QUERYHANDLE, 0, 0), 0x12345678);

    WinSendMsg(hwnd, SM_SETHANDLE, 0, 0);
    cs.cbCtlData = 4;  // the handle is cut off
    WinSendMsg(hwnd, WM_CREATE, MPFROMP(abWhole), MPFROMP(&cs));
    EXPECT_EQ(WinSendMsg(hwnd, SM_QUERYHANDLE, 0, 0), 0);
}

}  // namespace
