// The binary file window end to end in a real terminal (tmux): a binary file named on
// the command line opens in it, End shows its end, and a selection made with the keys
// goes to the terminal's clipboard with Ctrl+Ins.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "run-program.h"
#include "tests/wait-until.h"
#include "tmux-session.h"

namespace {

using namespace std::chrono_literals;

class BinaryWindowE2e : public ::testing::Test {
protected:
    void SetUp() override
    {
        char szTemplate[] = "/tmp/orx-binary-e2e-XXXXXX";
        ASSERT_NE(mkdtemp(szTemplate), nullptr);
        szDir_ = szTemplate;
        szFile_ = szDir_ + "/data.bin";
        // 4000 counting bytes (a NUL among them makes it binary), then a marker that
        // only the end shows: 4008 bytes.
        std::string sz;
        for (int i = 0; i < 4000; ++i)
            sz += static_cast<char>(i & 0xFF);
        sz += "THE-END!";
        std::ofstream(szFile_, std::ios::binary) << sz;
    }
    void TearDown() override { std::system(("rm -rf '" + szDir_ + "'").c_str()); }

    std::string szDir_;
    std::string szFile_;
};

TEST_F(BinaryWindowE2e, OpensABinaryFileShowsItsEndAndCopiesASelection)
{
    TmuxSession tmux(OrxBinary() + " " + szFile_, 80, 25);
    ASSERT_TRUE(tmux.Started());
    ASSERT_TRUE(tmux.ScreenShows("Offset 00000000 (0) of 00000FA8 (4008): /tmp/"));
    EXPECT_TRUE(tmux.ScreenShows("00000000: 00 01 02 03"));
    EXPECT_EQ(tmux.CaptureText().find("THE-END!"), std::string::npos);

    // End scrolls the view to the file's end.
    tmux.SendKeys({"End"});
    ASSERT_TRUE(tmux.ScreenShows("THE-END!"));

    // The cursor came along to the top row of the last page: Shift+End selects from
    // there to the last byte; then Shift+Left from the end selects the last four bytes,
    // which Ctrl+Ins copies.
    tmux.SendKeys({"S-End"});
    ASSERT_TRUE(tmux.ScreenShows("Offset 00000FA7 (4007) of 00000FA8 (4008), 80 selected"));
    tmux.SendKeys({"End"});
    tmux.SendKeys({"S-Left", "S-Left", "S-Left"});
    ASSERT_TRUE(tmux.ScreenShows("Offset 00000FA4 (4004) of 00000FA8 (4008), 4 selected"));
    tmux.SendKeys({"C-IC"});
    const std::string szExpected = "00000FA4  45 4E 44 21" + std::string(12 * 3, ' ') + "  END!\n";
    EXPECT_TRUE(WaitUntil([&] { return tmux.Buffer() == szExpected; }, 5s)) << "buffer: \"" << tmux.Buffer() << "\"";

    tmux.SendKeys({"M-x"});
    ASSERT_TRUE(tmux.WaitForExit()) << tmux.CaptureText();
    EXPECT_EQ(tmux.ExitStatus(), 0);
}

// A pipe named on the command line: no wait for a writer, the error box says why, and
// the desktop stays.
TEST_F(BinaryWindowE2e, APipeOnTheCommandLineIsRefusedWithoutWaiting)
{
    const std::string szFifo = szDir_ + "/pipe";
    ASSERT_EQ(mkfifo(szFifo.c_str(), 0600), 0);
    TmuxSession tmux(OrxBinary() + " " + szFifo, 80, 25);
    ASSERT_TRUE(tmux.Started());
    ASSERT_TRUE(tmux.ScreenShows("Can't open file:"));
    EXPECT_TRUE(tmux.ScreenShows("a device or a pipe"));
    tmux.SendKeys({"Enter"});
    EXPECT_TRUE(WaitUntil([&] { return tmux.CaptureText().find("Can't open file:") == std::string::npos; }, 5s));
    tmux.SendKeys({"M-x"});
    ASSERT_TRUE(tmux.WaitForExit()) << tmux.CaptureText();
    EXPECT_EQ(tmux.ExitStatus(), 0);
}

}  // namespace
