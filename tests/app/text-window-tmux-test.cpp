// The text window end to end in a real terminal (tmux): a file named on the command line
// opens in it, an edit saved with F2 is on disk with the file's CR LF line ends, the
// save question keeps or drops a changed text on exit, F2 asks before overwriting a file
// that sed -i replaced, and a hang-up with a changed text leaves a saved copy beside the
// file that the next open mentions.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "run-program.h"
#include "tmux-session.h"

namespace {

using namespace std::chrono_literals;

std::string ReadAll(const std::string &szPath)
{
    std::ifstream in(szPath, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

class TextWindowE2e : public ::testing::Test {
protected:
    void SetUp() override
    {
        char szTemplate[] = "/tmp/orx-text-e2e-XXXXXX";
        ASSERT_NE(mkdtemp(szTemplate), nullptr);
        szDir_ = szTemplate;
        szFile_ = szDir_ + "/notes.txt";
        std::ofstream(szFile_, std::ios::binary) << kOriginal;
    }
    void TearDown() override { std::system(("rm -rf '" + szDir_ + "'").c_str()); }

    // orx on the file in tmux, its process id written where the test finds it; szEnv
    // sets more of its environment ("NAME=VALUE ").
    std::unique_ptr<TmuxSession> Start(const std::string &szEnv = {})
    {
        const std::string szCommand = "sh -c 'echo $$ > " + szDir_ + "/pid; " + szEnv + "XDG_STATE_HOME=" + szDir_ +
                                      "/state exec " + OrxBinary() + " " + szFile_ + "'";
        auto tmux = std::make_unique<TmuxSession>(szCommand, 80, 25);
        return tmux;
    }
    pid_t OrxPid() const { return static_cast<pid_t>(std::atoi(ReadAll(szDir_ + "/pid").c_str())); }

    static constexpr const char *kOriginal = "first line\r\nsecond line\r\n";
    std::string szDir_;
    std::string szFile_;
};

TEST_F(TextWindowE2e, AnEditSavedWithF2IsOnDisk)
{
    auto tmux = Start();
    ASSERT_TRUE(tmux->Started());
    ASSERT_TRUE(tmux->ScreenShows("second line"));
    EXPECT_TRUE(tmux->ScreenShows("Editing file " + szFile_));
    tmux->SendKeys({"NEW "}, true);
    ASSERT_TRUE(tmux->ScreenShows("NEW first line"));
    tmux->SendKeys({"F2"});
    EXPECT_TRUE(WaitUntil([&] { return ReadAll(szFile_) == "NEW first line\r\nsecond line\r\n"; }, 5s))
        << ReadAll(szFile_) << "\nthe file's own CR LF line ends are kept";
    // Saved: leaving asks nothing.
    tmux->SendKeys({"M-x"});
    ASSERT_TRUE(tmux->WaitForExit()) << tmux->CaptureText();
    EXPECT_EQ(tmux->ExitStatus(), 0);
}

TEST_F(TextWindowE2e, TheSaveQuestionKeepsSavesOrDropsAChangedText)
{
    auto tmux = Start();
    ASSERT_TRUE(tmux->Started());
    ASSERT_TRUE(tmux->ScreenShows("second line"));
    tmux->SendKeys({"X"}, true);
    ASSERT_TRUE(tmux->ScreenShows("Xfirst line"));

    // Cancel, the default: the program goes on with the text.
    tmux->SendKeys({"M-x"});
    ASSERT_TRUE(tmux->ScreenShows("Save changes to file:"));
    tmux->SendKeys({"Enter"});
    EXPECT_TRUE(WaitUntil([&] { return tmux->CaptureText().find("Save changes") == std::string::npos; }, 5s));
    EXPECT_TRUE(tmux->ScreenShows("Xfirst line"));

    // Don't save (its mnemonic N): the program ends and the file is as it was.
    tmux->SendKeys({"M-x"});
    ASSERT_TRUE(tmux->ScreenShows("Save changes to file:"));
    EXPECT_TRUE(tmux->ScreenShows("Don't save")) << tmux->CaptureText();
    tmux->SendKeys({"n"});
    ASSERT_TRUE(tmux->WaitForExit()) << tmux->CaptureText();
    EXPECT_EQ(ReadAll(szFile_), kOriginal);
    EXPECT_NE(access((szFile_ + ".orx-saved").c_str(), F_OK), 0);
}

// A paste never answers the question: not its line feed, nor its "n" (the No
// button's mnemonic). The box is still up for the Escape typed after it.
TEST_F(TextWindowE2e, APasteIntoTheSaveQuestionAnswersNothing)
{
    auto tmux = Start();
    ASSERT_TRUE(tmux->Started());
    ASSERT_TRUE(tmux->ScreenShows("second line"));
    tmux->SendKeys({"X"}, true);
    ASSERT_TRUE(tmux->ScreenShows("Xfirst line"));
    tmux->SendKeys({"M-x"});
    ASSERT_TRUE(tmux->ScreenShows("Save changes to file:"));
    tmux->Paste("no\ntext\n");
    tmux->SendKeys({"Tab"});  // typed: moves the focus in the box that is still up
    ASSERT_TRUE(tmux->ScreenShows("Save changes to file:"));
    tmux->SendKeys({"Escape"});
    EXPECT_TRUE(WaitUntil([&] { return tmux->CaptureText().find("Save changes") == std::string::npos; }, 5s))
        << tmux->FramedScreen();
    EXPECT_TRUE(tmux->ScreenShows("Xfirst line")) << "the program goes on with the text";
    EXPECT_EQ(ReadAll(szFile_), kOriginal);
    tmux->SendKeys({"M-x"});
    ASSERT_TRUE(tmux->ScreenShows("Save changes to file:"));
    tmux->SendKeys({"n"});
    ASSERT_TRUE(tmux->WaitForExit()) << tmux->CaptureText();
}

// sed -i replaces the file by a rename while the window has changes: F2 asks, and
// Cancel keeps sed's text on disk.
TEST_F(TextWindowE2e, F2AsksBeforeOverwritingAFileReplacedBySed)
{
    auto tmux = Start();
    ASSERT_TRUE(tmux->Started());
    ASSERT_TRUE(tmux->ScreenShows("second line"));
    tmux->SendKeys({"typed "}, true);
    ASSERT_TRUE(tmux->ScreenShows("typed first line"));
    ASSERT_EQ(std::system(("sed -i s/second/SECOND/ '" + szFile_ + "'").c_str()), 0);
    tmux->SendKeys({"F2"});
    ASSERT_TRUE(tmux->ScreenShows("File was changed on disk since it was read:"));
    EXPECT_TRUE(tmux->ScreenShows("Overwrite it with this text?"));
    tmux->SendKeys({"Escape"});
    EXPECT_TRUE(WaitUntil([&] { return tmux->CaptureText().find("changed on disk") == std::string::npos; }, 5s));
    EXPECT_EQ(ReadAll(szFile_), "first line\r\nSECOND line\r\n");

    // Asked again, Ok overwrites.
    tmux->SendKeys({"F2"});
    ASSERT_TRUE(tmux->ScreenShows("File was changed on disk since it was read:"));
    tmux->SendKeys({"Left", "Enter"});
    EXPECT_TRUE(WaitUntil([&] { return ReadAll(szFile_) == "typed first line\r\nsecond line\r\n"; }, 5s))
        << ReadAll(szFile_);
}

TEST_F(TextWindowE2e, AHangUpWithAChangedTextLeavesASavedCopyThatTheNextOpenMentions)
{
    auto tmux = Start();
    ASSERT_TRUE(tmux->Started());
    ASSERT_TRUE(tmux->ScreenShows("second line"));
    tmux->SendKeys({"CHANGED "}, true);
    ASSERT_TRUE(tmux->ScreenShows("CHANGED first line"));
    const pid_t pid = OrxPid();
    ASSERT_GT(pid, 0);
    ASSERT_EQ(kill(pid, SIGHUP), 0);
    ASSERT_TRUE(tmux->WaitForExit()) << tmux->CaptureText();
    EXPECT_EQ(ReadAll(szFile_), kOriginal) << "the file itself is never written";
    EXPECT_EQ(ReadAll(szFile_ + ".orx-saved"), "CHANGED first line\r\nsecond line\r\n");
    tmux.reset();

    tmux = Start();
    ASSERT_TRUE(tmux->Started());
    EXPECT_TRUE(tmux->ScreenShows("Unsaved changes were kept in a copy:"));
    EXPECT_TRUE(tmux->ScreenShows("notes.txt.orx-saved"));
}

// A hang-up whose copy can go nowhere (every copy name beside the file is taken, the
// state directory cannot be made) says so on the main screen once the terminal is back.
TEST_F(TextWindowE2e, AHangUpWithNowhereToKeepTheChangesSaysSoOnTheMainScreen)
{
    std::ofstream(szFile_ + ".orx-saved") << "older";
    for (int i = 2; i <= 100; ++i)
        std::ofstream(szFile_ + ".orx-saved-" + std::to_string(i)) << "older";
    std::ofstream(szDir_ + "/state", std::ios::binary) << "a file, so no folder can be made under it";

    auto tmux = Start();
    ASSERT_TRUE(tmux->Started());
    ASSERT_TRUE(tmux->ScreenShows("Unsaved changes were kept in a copy:"));  // the hundred older copies
    tmux->SendKeys({"Enter"});
    ASSERT_TRUE(tmux->ScreenShows("second line"));
    tmux->SendKeys({"LOST "}, true);
    ASSERT_TRUE(tmux->ScreenShows("LOST first line"));
    ASSERT_EQ(kill(OrxPid(), SIGHUP), 0);
    ASSERT_TRUE(tmux->WaitForExit()) << tmux->CaptureText();
    EXPECT_TRUE(tmux->ScreenShows("unsaved changes LOST")) << tmux->CaptureText();
    EXPECT_EQ(ReadAll(szFile_), kOriginal);
}

// The file of an unchanged window is made unreadable, later removed, while another
// window is active: coming back keeps the text and says why, once for each cause, and
// F2 then writes the text, as the window still shows it, back to its file.
TEST_F(TextWindowE2e, AFileThatCannotBeReadAgainKeepsItsTextInTheWindow)
{
    const std::string szOther = szDir_ + "/other.txt";
    std::ofstream(szOther, std::ios::binary) << "other\n";
    // The program runs as nobody where the tests run as root, who reads every file.
    const std::string szAs = geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
    ASSERT_EQ(chmod(szDir_.c_str(), 0777), 0);
    ASSERT_EQ(chmod(szFile_.c_str(), 0666), 0);
    ASSERT_EQ(chmod(szOther.c_str(), 0666), 0);
    TmuxSession tmux("sh -c 'exec " + szAs + "env XDG_STATE_HOME=" + szDir_ + "/state " + OrxBinary() + " " + szFile_ +
                         " " + szOther + "'",
                     80, 25);
    ASSERT_TRUE(tmux.Started());
    ASSERT_TRUE(tmux.ScreenShows("Editing file " + szOther));
    const auto comeBack = [&] {
        tmux.SendKeys({"M-F6"});
        ASSERT_TRUE(tmux.ScreenShows("Editing file " + szOther));
        tmux.SendKeys({"M-F6"});
    };
    tmux.SendKeys({"M-F6"});
    ASSERT_TRUE(tmux.ScreenShows("Editing file " + szFile_));

    ASSERT_EQ(chmod(szFile_.c_str(), 0), 0);
    comeBack();
    ASSERT_TRUE(tmux.ScreenShows("File changed on disk, not reloaded:"));
    EXPECT_TRUE(tmux.ScreenShows("Permission denied"));
    tmux.SendKeys({"Enter"});
    EXPECT_TRUE(WaitUntil([&] { return tmux.CaptureText().find("not reloaded") == std::string::npos; }, 5s));
    EXPECT_TRUE(tmux.ScreenShows("second line"));
    comeBack();
    // No box this time: the typing reaches the text.
    ASSERT_TRUE(tmux.ScreenShows("Editing file " + szFile_));
    tmux.SendKeys({"X"}, true);
    ASSERT_TRUE(tmux.ScreenShows("Xfirst line")) << "told once";

    ASSERT_EQ(unlink(szFile_.c_str()), 0);
    comeBack();
    ASSERT_TRUE(tmux.ScreenShows("No such file or directory"));
    tmux.SendKeys({"Enter"});
    EXPECT_TRUE(WaitUntil([&] { return tmux.CaptureText().find("not reloaded") == std::string::npos; }, 5s));
    tmux.SendKeys({"F2"});
    EXPECT_TRUE(WaitUntil([&] { return ReadAll(szFile_) == "Xfirst line\r\nsecond line\r\n"; }, 5s))
        << ReadAll(szFile_);
    tmux.SendKeys({"M-x"});
    ASSERT_TRUE(tmux.WaitForExit()) << tmux.CaptureText();
}

// The Find and Go to line boxes come back with what was typed last, selected: what the
// user types next replaces it.
TEST_F(TextWindowE2e, TheSearchBoxesTakeANewTextOverTheLastOne)
{
    std::ofstream(szFile_, std::ios::binary) << "alpha\nbeta\ngamma\n";
    auto tmux = Start();
    ASSERT_TRUE(tmux->Started());
    ASSERT_TRUE(tmux->ScreenShows("gamma"));
    tmux->SendKeys({"C-f"});
    ASSERT_TRUE(tmux->ScreenShows("Match case"));
    tmux->SendKeys({"beta"}, true);
    tmux->SendKeys({"Enter"});
    ASSERT_TRUE(WaitUntil([&] { return tmux->CaptureText().find("Match case") == std::string::npos; }, 5s));
    tmux->SendKeys({"C-f"});
    ASSERT_TRUE(tmux->ScreenShows("Match case"));
    tmux->SendKeys({"gamma"}, true);
    tmux->SendKeys({"Enter"});
    ASSERT_TRUE(WaitUntil([&] { return tmux->CaptureText().find("Match case") == std::string::npos; }, 5s));
    tmux->SendKeys({"X"}, true);  // typed over the match
    EXPECT_TRUE(tmux->ScreenShows("beta")) << tmux->FramedScreen();
    EXPECT_TRUE(WaitUntil([&] { return tmux->CaptureText().find("gamma") == std::string::npos; }, 5s))
        << tmux->FramedScreen();

    tmux->SendKeys({"C-g"});
    ASSERT_TRUE(tmux->ScreenShows("Go to Line"));
    tmux->SendKeys({"2", "Enter"});
    ASSERT_TRUE(WaitUntil([&] { return tmux->CaptureText().find("Go to Line") == std::string::npos; }, 5s));
    tmux->SendKeys({"C-g"});
    ASSERT_TRUE(tmux->ScreenShows("Go to Line"));
    tmux->SendKeys({"1", "Enter"});
    ASSERT_TRUE(WaitUntil([&] { return tmux->CaptureText().find("Go to Line") == std::string::npos; }, 5s))
        << tmux->FramedScreen();
    tmux->SendKeys({"Y"}, true);
    EXPECT_TRUE(tmux->ScreenShows("Yalpha")) << tmux->FramedScreen();
}

// Save As starts in the file's folder with its name filled in and selected: Enter asks
// before overwriting the file itself, a name typed over it saves beside the file.
TEST_F(TextWindowE2e, SaveAsStartsWithTheFilesOwnName)
{
    auto tmux = Start();
    ASSERT_TRUE(tmux->Started());
    ASSERT_TRUE(tmux->ScreenShows("second line"));
    tmux->SendKeys({"M-f"});
    ASSERT_TRUE(tmux->ScreenShows("Save as..."));
    tmux->SendKeys({"a"});
    ASSERT_TRUE(tmux->ScreenShows("Save File As"));
    EXPECT_TRUE(tmux->ScreenShows("[notes.txt")) << tmux->FramedScreen();
    EXPECT_TRUE(tmux->ScreenShows(szDir_ + "/*.*")) << "the file's folder is listed";
    tmux->SendKeys({"Enter"});
    ASSERT_TRUE(tmux->ScreenShows("Overwrite existing file ?"));
    tmux->SendKeys({"Escape"});
    ASSERT_TRUE(WaitUntil([&] { return tmux->CaptureText().find("Overwrite") == std::string::npos; }, 5s));

    tmux->SendKeys({"M-f"});
    ASSERT_TRUE(tmux->ScreenShows("Save as..."));
    tmux->SendKeys({"a"});
    ASSERT_TRUE(tmux->ScreenShows("[notes.txt"));
    tmux->SendKeys({"copy.txt"}, true);
    tmux->SendKeys({"Enter"});
    EXPECT_TRUE(tmux->ScreenShows(" " + szDir_ + "/copy.txt ")) << "the title names the new file";
    EXPECT_EQ(ReadAll(szDir_ + "/copy.txt"), kOriginal);
}

// A file on a read-only mount opens read-only; Save As puts it elsewhere, where the text
// can be edited and saved.
TEST_F(TextWindowE2e, AReadOnlyFileSavedAsElsewhereCanBeEdited)
{
    const std::string szRo = szDir_ + "/ro";
    ASSERT_EQ(mkdir(szRo.c_str(), 0755), 0);
    std::ofstream(szRo + "/r.txt", std::ios::binary) << kOriginal;
    if (mount(szRo.c_str(), szRo.c_str(), nullptr, MS_BIND, nullptr) != 0)
        GTEST_SKIP() << "no read-only mount can be made here";
    const bool fReadOnly = mount(nullptr, szRo.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
    struct Unmount {
        std::string sz;
        ~Unmount() { umount2(sz.c_str(), MNT_DETACH); }
    } unmount{szRo};
    if (!fReadOnly)
        GTEST_SKIP() << "no read-only mount can be made here";
    szFile_ = szRo + "/r.txt";
    auto tmux = Start();
    ASSERT_TRUE(tmux->Started());
    ASSERT_TRUE(tmux->ScreenShows("[Read-only: no write permission]"));
    ASSERT_TRUE(tmux->ScreenShows("Viewing file"));
    tmux->SendKeys({"M-f"});
    ASSERT_TRUE(tmux->ScreenShows("Save as..."));
    tmux->SendKeys({"a"});
    ASSERT_TRUE(tmux->ScreenShows("[r.txt"));
    tmux->SendKeys({szDir_ + "/mine.txt"}, true);
    tmux->SendKeys({"Enter"});
    ASSERT_TRUE(tmux->ScreenShows("Editing file " + szDir_ + "/mine.txt")) << tmux->FramedScreen();
    EXPECT_EQ(ReadAll(szDir_ + "/mine.txt"), kOriginal);
    tmux->SendKeys({"X"}, true);
    ASSERT_TRUE(tmux->ScreenShows("Xfirst line"));
    tmux->SendKeys({"F2"});
    EXPECT_TRUE(WaitUntil([&] { return ReadAll(szDir_ + "/mine.txt") == "Xfirst line\r\nsecond line\r\n"; }, 5s))
        << ReadAll(szDir_ + "/mine.txt");
    EXPECT_EQ(ReadAll(szFile_), kOriginal);
}

// Word wrap turned on after an edit starts the undo history again; undoing what was
// typed after it must not make the text look saved, or leaving would drop the edit.
TEST_F(TextWindowE2e, AnUndoAfterTurningWrapOnKeepsTheTextChanged)
{
    auto tmux = Start();
    ASSERT_TRUE(tmux->Started());
    ASSERT_TRUE(tmux->ScreenShows("second line"));
    tmux->SendKeys({"EDIT "}, true);
    ASSERT_TRUE(tmux->ScreenShows("EDIT first line"));
    const auto [y, x] = tmux->Locate("second line");
    ASSERT_GE(y, 0);
    tmux->SendMouse(x, y, 2, false);
    tmux->SendMouse(x, y, 2, true);
    ASSERT_TRUE(tmux->ScreenShows("Word wrap"));
    tmux->SendKeys({"w"});
    ASSERT_TRUE(WaitUntil([&] { return tmux->CaptureText().find("Word wrap") == std::string::npos; }, 5s));
    tmux->SendKeys({"Q"}, true);
    ASSERT_TRUE(tmux->ScreenShows("EDIT Qfirst line"));
    tmux->SendKeys({"C-z"});
    ASSERT_TRUE(WaitUntil([&] { return tmux->CaptureText().find("Qfirst") == std::string::npos; }, 5s));
    tmux->SendKeys({"M-x"});
    EXPECT_TRUE(tmux->ScreenShows("Save changes to file:")) << "the edit before the wrap is not saved";
    tmux->SendKeys({"s"});
    ASSERT_TRUE(tmux->WaitForExit()) << tmux->FramedScreen();
    EXPECT_EQ(ReadAll(szFile_), "EDIT first line\r\nsecond line\r\n");
}

// In a UTF-8 locale a character typed above ASCII into a file of ASCII alone is saved
// as UTF-8, not as the screen's code page byte.
TEST_F(TextWindowE2e, ACharacterTypedIntoAnAsciiFileIsSavedAsUtfEight)
{
    auto tmux = Start("LC_ALL=C.UTF-8 ");
    ASSERT_TRUE(tmux->Started());
    ASSERT_TRUE(tmux->ScreenShows("second line"));
    tmux->SendKeys({"caf\xC3\xA9 "}, true);
    ASSERT_TRUE(tmux->ScreenShows("caf\xC3\xA9 first line"));
    tmux->SendKeys({"F2"});
    EXPECT_TRUE(WaitUntil([&] { return ReadAll(szFile_) == "caf\xC3\xA9 first line\r\nsecond line\r\n"; }, 5s))
        << ReadAll(szFile_);
}

// A save in place that was killed while it wrote (kill -9) leaves the file half written
// and its backup beside it: opening the file says where the old text is.
TEST_F(TextWindowE2e, OpeningAFileWhoseSaveWasCutShortNamesTheBackup)
{
    std::ofstream(szFile_, std::ios::binary) << "NEW first line\r\nsecond li";
    std::ofstream(szDir_ + "/.notes.txt.orx-backup-Ab12Cd", std::ios::binary) << kOriginal;
    std::ofstream(szDir_ + "/.other.txt.orx-backup-Ab12Cd", std::ios::binary) << "another file's";
    auto tmux = Start();
    ASSERT_TRUE(tmux->Started());
    ASSERT_TRUE(tmux->ScreenShows("A save was cut short; the old file is kept in:"));
    EXPECT_TRUE(tmux->ScreenShows(".notes.txt.orx-backup-A"));  // the box wraps the long name
    EXPECT_EQ(tmux->CaptureText().find(".other.txt"), std::string::npos) << tmux->FramedScreen();
    tmux->SendKeys({"Enter"});
    EXPECT_TRUE(tmux->ScreenShows("Editing file " + szFile_));
    EXPECT_EQ(ReadAll(szDir_ + "/.notes.txt.orx-backup-Ab12Cd"), kOriginal) << "the backup is the user's to remove";
}

// A hang-up on a full disk keeps the copy in the state directory; the next start names it
// once, and opening its file does not name it a second time.
TEST_F(TextWindowE2e, ACopyInTheStateDirectoryIsNamedOnceAtTheNextStart)
{
    const std::string szSmall = szDir_ + "/small";
    ASSERT_EQ(mkdir(szSmall.c_str(), 0755), 0);
    if (mount("tmpfs", szSmall.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "no small file system can be mounted here";
    struct Unmount {
        std::string sz;
        ~Unmount() { umount2(sz.c_str(), MNT_DETACH); }
    } unmount{szSmall};
    szFile_ = szSmall + "/full.txt";
    std::ofstream(szFile_, std::ios::binary) << std::string(50000, 'f') << "\n";
    auto tmux = Start();
    ASSERT_TRUE(tmux->Started());
    ASSERT_TRUE(tmux->ScreenShows("Editing file"));
    tmux->SendKeys({"KEPT"}, true);
    ASSERT_TRUE(tmux->ScreenShows("KEPTfff"));
    ASSERT_EQ(kill(OrxPid(), SIGHUP), 0);
    ASSERT_TRUE(tmux->WaitForExit()) << tmux->CaptureText();
    ASSERT_TRUE(tmux->ScreenShows("unsaved changes kept in " + szDir_ + "/state/orx/")) << tmux->FramedScreen();
    tmux.reset();

    tmux = Start();
    ASSERT_TRUE(tmux->Started());
    ASSERT_TRUE(tmux->ScreenShows("Unsaved changes were kept in a copy:"));
    tmux->SendKeys({"Enter"});
    ASSERT_TRUE(tmux->ScreenShows("Editing file"));
    tmux->SendKeys({"TYPED"}, true);  // reaches the text only when no second box is up
    EXPECT_TRUE(tmux->ScreenShows("TYPEDfff")) << tmux->FramedScreen();
}

// A copy an earlier run had to keep in the state directory is named at the next start.
TEST_F(TextWindowE2e, TheNextStartNamesACopyKeptInTheStateDirectory)
{
    ASSERT_EQ(std::system(("mkdir -p '" + szDir_ + "/state/orx'").c_str()), 0);
    std::ofstream(szDir_ + "/state/orx/kept.txt.0123456789abcdef.orx-saved") << "kept";
    auto tmux = Start();
    ASSERT_TRUE(tmux->Started());
    EXPECT_TRUE(tmux->ScreenShows("Unsaved changes were kept in a copy:"));
    EXPECT_TRUE(tmux->ScreenShows("456789abcdef.orx-saved"));  // the box wraps the long name
}

}  // namespace
