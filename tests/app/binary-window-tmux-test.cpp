// The binary file window end to end in a real terminal (tmux): a binary file named on
// the command line opens in it, End shows its end, and a selection made with the keys
// goes to the terminal's clipboard with Ctrl+Ins; a file cut short while open leaves
// the keys working and the selection clamped; on a big terminal the last row is painted.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "run-program.h"
#include "tests/counting-bytes.h"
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
        std::ofstream(szFile_, std::ios::binary) << CountingBytes(4000) + "THE-END!";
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

TEST_F(BinaryWindowE2e, AFileCutShortWhileOpenKeepsTheKeysWorkingAndTheSelectionClamped)
{
    std::ofstream(szFile_, std::ios::binary) << CountingBytes(100000);
    TmuxSession tmux(OrxBinary() + " " + szFile_, 80, 25);
    ASSERT_TRUE(tmux.Started());
    ASSERT_TRUE(tmux.ScreenShows("of 000186A0 (100000)"));
    tmux.SendKeys({"M-F10", "End"});
    ASSERT_TRUE(tmux.WaitForRow(23, "00018690: 90 91 92"));
    // A click on the fourth byte of row 000185E0, then Shift+End selects from it to the
    // end.
    ASSERT_TRUE(tmux.WaitForRow(12, "000185E0: E0 E1 E2 E3"));
    tmux.Click(20, 12);
    ASSERT_TRUE(tmux.ScreenShows("Offset 000185E3 (99811)"));
    tmux.SendKeys({"S-End"});
    ASSERT_TRUE(tmux.ScreenShows("Offset 0001869F (99999) of 000186A0 (100000), 189 selected"));

    ASSERT_EQ(truncate(szFile_.c_str(), 50000), 0);
    // Up asks for bytes that are gone: the view goes to the new end, the cursor and the
    // selection with it.
    tmux.SendKeys({"Up"});
    ASSERT_TRUE(tmux.ScreenShows("Offset 0000C34F (49999) of 0000C350 (50000), 1 selected"));
    EXPECT_TRUE(tmux.WaitForRow(23, "0000C340: 40 41 42"));
    // The keys go on working: Up, PgUp and End.
    tmux.SendKeys({"Up"});
    EXPECT_TRUE(tmux.WaitForRow(23, "0000C330: 30 31 32"));
    tmux.SendKeys({"PPage"});
    EXPECT_TRUE(tmux.WaitForRow(2, "0000C080: 80 81 82"));
    tmux.SendKeys({"End"});
    EXPECT_TRUE(tmux.WaitForRow(23, "0000C340: 40 41 42"));
    // Copy takes the clamped selection: the file's last byte.
    tmux.SendKeys({"C-IC"});
    const std::string szExpected = "0000C34F  4F" + std::string(15 * 3, ' ') + "  O\n";
    EXPECT_TRUE(WaitUntil([&] { return tmux.Buffer() == szExpected; }, 5s)) << "buffer: \"" << tmux.Buffer() << "\"";

    tmux.SendKeys({"M-x"});
    ASSERT_TRUE(tmux.WaitForExit()) << tmux.CaptureText();
}

// At 300 x 120 the maximised window's every row is painted: after End the last row of
// the dump holds the file's last line and the row above it the line before.
TEST_F(BinaryWindowE2e, OnABigTerminalEndPaintsTheLastRow)
{
    std::ofstream(szFile_, std::ios::binary) << CountingBytes(1 << 20);
    TmuxSession tmux(OrxBinary() + " " + szFile_, 300, 120);
    ASSERT_TRUE(tmux.Started());
    ASSERT_TRUE(tmux.ScreenShows("of 00100000 (1048576)"));
    tmux.SendKeys({"M-F10"});
    ASSERT_TRUE(tmux.WaitForRow(2, "00000000: 00 01 02"));
    // 32 bytes a line in 300 columns.
    EXPECT_TRUE(tmux.WaitForRow(3, "00000020: 20 21 22"));
    tmux.SendKeys({"End"});
    EXPECT_TRUE(tmux.WaitForRow(118, "000FFFE0: E0 E1 E2")) << tmux.FramedScreen();
    EXPECT_NE(tmux.Row(117).find("000FFFC0: C0 C1 C2"), std::string::npos);
    tmux.SendKeys({"M-x"});
    ASSERT_TRUE(tmux.WaitForExit()) << tmux.CaptureText();
}

}  // namespace
