// A send to a handle that is not a live window ends the program with exit code 255
// and a trace of the handle and the message.
#include "msgq-fixture.h"

#include <sys/mman.h>
#include <unistd.h>

namespace {

MRESULT NoProc(HWND, uint16_t, MPARAM, MPARAM) { return 0; }

struct BadHandleCase {
    const char *pszName;
    uint16_t usSignature;
    bool fProc;
    const char *pszProblems;  // the lines between the handle and msg
};
constexpr BadHandleCase kBadHandles[] = {
    {"destroyed", kWndSignatureDead, true, "Invalid signature\r\n"},
    {"null procedure", kWndSignatureLive, false, " null pfnwp\r\n"},
    {"both", 0x1234, false, "Invalid signature\r\n null pfnwp\r\n"},
};

// The abort line goes to standard output; the death test reads standard error.
void SendWithOutputToStderr(HWND hwnd)
{
    dup2(STDERR_FILENO, STDOUT_FILENO);
    WinSendMsg(hwnd, 0x0123, 0x12345678, 0xABCD0042);
}

std::string ExpectedTrace(const std::string &szProblems)
{
    return "ABORT AT win-msgq\\([0-9]+\\) WinSendMsg: Invalid hwnd=\\[[0-9a-f]{9}\\]\r\n" + szProblems +
           "msg=0x0123\r\n"
           "mp1=0x12345678 SHORT1FROMMP\\(mp1\\)=0x5678 SHORT2FROMMP\\(mp1\\)=0x1234\r\n"
           "mp2=0xabcd0042 SHORT1FROMMP\\(mp2\\)=0x0042 SHORT2FROMMP\\(mp2\\)=0xabcd\r\n";
}

TEST(MsgqDeathTest, SendToABadHandleAbortsWithATrace)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const BadHandleCase &c : kBadHandles) {
        SCOPED_TRACE(c.pszName);
        HWND hwnd = WndAllocateRecord();
        ASSERT_TRUE(hwnd);
        hwnd->usSignature = c.usSignature;
        hwnd->pfnwp = c.fProc ? NoProc : nullptr;
        EXPECT_EXIT(SendWithOutputToStderr(hwnd), testing::ExitedWithCode(255), ExpectedTrace(c.pszProblems));
        WndReleaseRecord(hwnd);
    }
    // The input handle is never read as a window record.
    EXPECT_EXIT(SendWithOutputToStderr(HWND_INPUT), testing::ExitedWithCode(255),
                "Invalid hwnd=\\[fffffffff\\]\r\nInvalid signature\r\nmsg=");
}

TEST(MsgqDeathTest, HandleOutsideTheWindowPoolIsRefusedUnread)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A page that cannot be read at all, and a live-looking record that is not the pool's.
    void *pvPage = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(pvPage, MAP_FAILED);
    EXPECT_EXIT(SendWithOutputToStderr(static_cast<HWND>(pvPage)), testing::ExitedWithCode(255),
                ExpectedTrace("Invalid signature\r\n"));
    WND wndForeign;
    wndForeign.usSignature = kWndSignatureLive;
    wndForeign.pfnwp = NoProc;
    EXPECT_EXIT(SendWithOutputToStderr(&wndForeign), testing::ExitedWithCode(255),
                ExpectedTrace("Invalid signature\r\n"));
    munmap(pvPage, 4096);
}

}  // namespace
