// Names from the host as a user meets them in a real terminal (tmux, a UTF-8 locale): a
// file whose name holds a line feed and UTF-8 letters shows that name on one line, the
// line feed as its glyph and the letters as themselves, in the window's title, on the
// status line and in the box that reports a second such name missing.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "run-program.h"
#include "tmux-session.h"

namespace {

class HostNamesE2e : public ::testing::Test {
protected:
    void SetUp() override
    {
        char szTemplate[] = "/tmp/orx-names-XXXXXX";
        ASSERT_NE(mkdtemp(szTemplate), nullptr);
        szDir_ = szTemplate;
    }
    void TearDown() override { std::system(("rm -rf '" + szDir_ + "'").c_str()); }

    std::string szDir_;
};

TEST_F(HostNamesE2e, ANameWithALineFeedAndUtfEightShowsOnOneLineEverywhere)
{
    const std::string szName = szDir_ + "/a\nb caf\xC3\xA9.txt";
    std::ofstream(szName, std::ios::binary) << "the text\n";
    // The names go on the command line through a script: single quotes keep the line
    // feeds as they are.
    const std::string szScript = szDir_ + "/run.sh";
    std::ofstream(szScript) << "LANG=C.UTF-8 LC_ALL=C.UTF-8 XDG_STATE_HOME='" << szDir_ << "/state' exec '"
                            << OrxBinary() << "' '" << szName << "' '" << szDir_ << "/gone\nx caf\xC3\xA9.txt'\n";
    TmuxSession tmux("sh " + szScript, 80, 25);
    ASSERT_TRUE(tmux.Started());
    // The box of the missing file comes first; its name stays on one row.
    ASSERT_TRUE(tmux.ScreenShows("/gone\u25D9x caf\u00E9.txt"));
    tmux.SendKeys({"Enter"});
    ASSERT_TRUE(tmux.ScreenShows("the text"));
    EXPECT_TRUE(tmux.ScreenShows("/a\u25D9b caf\u00E9.txt "));
    // On the title bar: the row just above the window's first line of text.
    EXPECT_EQ(tmux.Locate("/a\u25D9b caf\u00E9.txt ").first + 1, tmux.Locate("the text").first) << tmux.FramedScreen();
    EXPECT_TRUE(tmux.ScreenShows("Editing file " + szDir_ + "/a\u25D9b caf\u00E9.txt"));
    tmux.SendKeys({"M-x"});
    ASSERT_TRUE(tmux.WaitForExit()) << tmux.CaptureText();
}

}  // namespace
