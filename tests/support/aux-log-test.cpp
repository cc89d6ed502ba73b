// The debug log: what "KW-LOG" selects, how the log file is opened, its header, lines
// and closing lines, the fall-back to the desktop, and the desktop's line-length limit.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "kw-text/support/aux-util.h"

namespace {

std::vector<std::string> &ShownLines()
{
    static std::vector<std::string> lines;
    return lines;
}

// Whether the desktop's row exists, as the painting layer would answer.
bool fRowExists = true;

BOOL HasRow() { return fRowExists ? TRUE : FALSE; }

BOOL ShowLine(const char *pszLine)
{
    ShownLines().emplace_back(pszLine);
    return TRUE;
}

std::string ReadFile(const std::filesystem::path &path)
{
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Each test starts with "KW-LOG" unread, no display and a scratch directory.
class AuxLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AuxLogReset();
        AuxSetLogDisplay(nullptr, nullptr);
        fRowExists = true;
        ShownLines().clear();
        std::string strTemplate = ::testing::TempDir() + "orx-log-XXXXXX";
        ASSERT_NE(mkdtemp(strTemplate.data()), nullptr);
        dir = strTemplate;
    }
    void TearDown() override
    {
        AuxLogReset();
        AuxSetLogDisplay(nullptr, nullptr);
        unsetenv("KW-LOG");
        std::filesystem::remove_all(dir);
    }
    static void SetLogVariable(const std::string &strValue) { setenv("KW-LOG", strValue.c_str(), 1); }

    std::filesystem::path dir;
};

TEST_F(AuxLogTest, FileGetsHeaderLinesAndClosingLines)
{
    const auto path = dir / "orx.log";
    std::ofstream(path) << "old line\n";  // appended to, not replaced
    SetLogVariable(path.string());
    AuxSetLogDisplay(HasRow, ShowLine);
    AuxLog("first %d", 1);
    // Every line is flushed at once: the file holds it before the log is closed.
    EXPECT_THAT(ReadFile(path), ::testing::EndsWith("first 1\n"));
    AuxLog("%s", "second");
    AuxLogClose();
    AuxLog("after close");

    const std::string strLog = ReadFile(path);
    EXPECT_THAT(strLog, ::testing::MatchesRegex("old line\n"
                                                ";\n"
                                                "; KW-TEXT v3\\.03a \\([a-z+]+ [0-9.]+, [A-Za-z]+\\) log created: "
                                                "(Sun|Mon|Tue|Wed|Thu|Fri|Sat) [A-Z][a-z][a-z] [ 123][0-9] "
                                                "[0-2][0-9]:[0-5][0-9]:[0-6][0-9] [0-9]{4}\n"
                                                ";\n"
                                                "first 1\n"
                                                "second\n"
                                                ";\n; KW-TEXT log closed\n;\n"));
    EXPECT_THAT(strLog, ::testing::HasSubstr(std::string("(") + AuxBuildEnvironment() + ")"));
    EXPECT_TRUE(ShownLines().empty());
}

TEST_F(AuxLogTest, EnvironmentIsReadOnlyOnce)
{
    AuxSetLogDisplay(HasRow, ShowLine);
    unsetenv("KW-LOG");
    AuxLog("not logged");
    SetLogVariable("+");
    AuxLog("still not logged");  // the variable came too late
    EXPECT_TRUE(ShownLines().empty());

    AuxLogReset();
    AuxLog("now shown");
    AuxLogClose();
    AuxLog("off again");
    EXPECT_THAT(ShownLines(), ::testing::ElementsAre("now shown"));
}

// The notice the desktop shows first when the named file is not used.
std::string NoticeFor(const std::string &strName, const std::string &strWhy)
{
    return "KW-LOG: " + strName + " not used (" + strWhy + "); logging here";
}

TEST_F(AuxLogTest, WhereTheLinesGo)
{
    struct TargetCase {
        std::string strValue;
        std::vector<std::string> shown;
    };
    const std::string strMissing = (dir / "no-such-dir" / "x.log").string();
    const TargetCase kTargets[] = {
        {"*", {}},
        {"*" + (dir / "star.log").string(), {}},  // "*" discards, whatever follows
        {"+", {"line one"}},
        {"+anything", {"line one"}},
        {"", {"line one"}},  // no file name: the desktop, with nothing to explain
        {strMissing, {NoticeFor(strMissing, std::strerror(ENOENT)), "line one"}},
        {dir.string(), {NoticeFor(dir.string(), std::strerror(EISDIR)), "line one"}},
    };
    for (const TargetCase &target : kTargets) {
        AuxLogReset();
        ShownLines().clear();
        SetLogVariable(target.strValue);
        AuxSetLogDisplay(HasRow, ShowLine);
        AuxLog("line %s", "one");
        EXPECT_EQ(ShownLines(), target.shown) << '"' << target.strValue << '"';
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "star.log"));
    EXPECT_FALSE(std::filesystem::exists(dir / "no-such-dir"));
}

// The name comes from the environment: what is planted at it must not be written to.
TEST_F(AuxLogTest, OnlyARegularFileIsUsedAndANewOneIsTheUsersAlone)
{
    const auto pathTarget = dir / "target";
    std::ofstream(pathTarget) << "keep\n";
    const auto pathLink = dir / "link.log";
    std::filesystem::create_symlink(pathTarget, pathLink);
    const auto pathFifo = dir / "fifo.log";
    ASSERT_EQ(mkfifo(pathFifo.c_str(), 0600), 0);
    // With a reader present a FIFO opens at once; it is refused for its kind.
    const int fdReader = open(pathFifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(fdReader, 0);

    struct RefusedCase {
        std::string strName;
        std::string strWhy;
    };
    const RefusedCase kRefused[] = {
        {pathLink.string(), "it is a symbolic link"},
        {pathFifo.string(), "it is not a regular file"},
        {"/dev/null", "it is not a regular file"},
    };
    for (const RefusedCase &refused : kRefused) {
        AuxLogReset();
        ShownLines().clear();
        SetLogVariable(refused.strName);
        AuxSetLogDisplay(HasRow, ShowLine);
        AuxLog("secret %d", 7);
        EXPECT_THAT(ShownLines(), ::testing::ElementsAre(NoticeFor(refused.strName, refused.strWhy), "secret 7"))
            << refused.strName;
    }
    AuxLogReset();
    char ach[16];
    EXPECT_LE(read(fdReader, ach, sizeof ach), 0) << "nothing reached the FIFO";
    close(fdReader);
    EXPECT_EQ(ReadFile(pathTarget), "keep\n");

    // A new log file is readable by its owner only, whatever the umask allows.
    const auto pathNew = dir / "new.log";
    const mode_t maskOld = umask(0);
    SetLogVariable(pathNew.string());
    AuxLog("first");
    umask(maskOld);
    struct stat st;
    ASSERT_EQ(stat(pathNew.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
}

// A FIFO nobody reads would hold the first line for ever if the open waited for a
// reader; the alarm turns such a wait into a failure.
TEST_F(AuxLogTest, AFifoWithoutAReaderDoesNotBlock)
{
    const auto pathFifo = dir / "lonely.log";
    ASSERT_EQ(mkfifo(pathFifo.c_str(), 0600), 0);
    SetLogVariable(pathFifo.string());
    EXPECT_EXIT(
        {
            alarm(5);
            AuxSetLogDisplay(HasRow, ShowLine);
            AuxLog("line");
            std::exit(ShownLines().size() == 2 && ShownLines()[1] == "line" ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(AuxLogTest, DesktopLinesGoNowhereWhileThereIsNoRow)
{
    SetLogVariable("+");
    AuxLog("%s", std::string(600, 'x').c_str());  // too long, but nowhere to show it
    AuxSetLogDisplay(HasRow, ShowLine);
    fRowExists = false;  // installed, but the desktop has no cell buffer yet
    AuxLog("%s", std::string(600, 'x').c_str());
    fRowExists = true;
    AuxLog("shown");
    EXPECT_THAT(ShownLines(), ::testing::ElementsAre("shown"));
}

// The reason a file is not used waits for the first line that has a row to go to.
TEST_F(AuxLogTest, NoticeWaitsForTheRow)
{
    const std::string strMissing = (dir / "gone" / "x.log").string();
    SetLogVariable(strMissing);
    AuxSetLogDisplay(HasRow, ShowLine);
    fRowExists = false;
    AuxLog("early");
    fRowExists = true;
    AuxLog("late");
    AuxLog("later");
    EXPECT_THAT(ShownLines(), ::testing::ElementsAre(NoticeFor(strMissing, std::strerror(ENOENT)), "late", "later"));
}

TEST_F(AuxLogTest, FileLinesHaveNoLengthLimit)
{
    const auto path = dir / "long.log";
    SetLogVariable(path.string());
    AuxSetLogDisplay(HasRow, ShowLine);
    const std::string strLong(2000, 'y');
    AuxLog("%s", strLong.c_str());
    AuxLogClose();
    EXPECT_THAT(ReadFile(path), ::testing::HasSubstr(";\n" + strLong + "\n;\n"));
}

TEST_F(AuxLogTest, DesktopLineOf511IsShownAnd512EndsTheProgram)
{
    SetLogVariable("+");
    AuxSetLogDisplay(HasRow, ShowLine);
    const std::string str511(511, 'a');
    AuxLog("%s", str511.c_str());
    ASSERT_EQ(ShownLines().size(), 1u);
    EXPECT_EQ(ShownLines()[0], str511);

    const std::string str512(512, 'b');
    EXPECT_EXIT(
        {
            dup2(2, 1);  // the abort line goes to standard output; let the test see it
            AuxLog("%s", str512.c_str());
        },
        ::testing::ExitedWithCode(255),
        ::testing::HasSubstr("\r\nABORT AT aux-util(217) AuxLog: debug string is too long...\a\r\n"));
}

}  // namespace
