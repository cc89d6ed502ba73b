// The debug log: what "KW-LOG" selects, the log file's header, lines and closing
// lines, the fall-back to the desktop, and the desktop's line-length limit.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "kw-text/support/aux-util.h"

namespace {

std::vector<std::string> &ShownLines()
{
    static std::vector<std::string> lines;
    return lines;
}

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
        AuxSetLogDisplay(nullptr);
        ShownLines().clear();
        std::string strTemplate = ::testing::TempDir() + "orx-log-XXXXXX";
        ASSERT_NE(mkdtemp(strTemplate.data()), nullptr);
        dir = strTemplate;
    }
    void TearDown() override
    {
        AuxLogReset();
        AuxSetLogDisplay(nullptr);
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
    AuxSetLogDisplay(ShowLine);
    AuxLog("first %d", 1);
    // Every line is flushed at once: the file holds it before the log is closed.
    EXPECT_THAT(ReadFile(path), ::testing::EndsWith("first 1\n"));
    AuxLog("%s", "second");
    AuxLogClose();
    AuxLog("after close");

    const std::string strLog = ReadFile(path);
    EXPECT_THAT(strLog, ::testing::MatchesRegex(
                            "old line\n"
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
    AuxSetLogDisplay(ShowLine);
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

TEST_F(AuxLogTest, WhereTheLinesGo)
{
    struct TargetCase {
        std::string strValue;
        bool fShown;
    };
    const TargetCase kTargets[] = {
        {"*", false},
        {"*" + (dir / "star.log").string(), false},  // "*" discards, whatever follows
        {"+", true},
        {"+anything", true},
        {"", true},                                   // no file name: the desktop
        {(dir / "no-such-dir" / "x.log").string(), true},
        {dir.string(), true},                         // a directory cannot be a log
    };
    for (const TargetCase &target : kTargets) {
        AuxLogReset();
        ShownLines().clear();
        SetLogVariable(target.strValue);
        AuxSetLogDisplay(ShowLine);
        AuxLog("line %s", "one");
        EXPECT_EQ(ShownLines().size(), target.fShown ? 1u : 0u) << '"' << target.strValue << '"';
        if (target.fShown) {
            EXPECT_EQ(ShownLines()[0], "line one");
        }
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "star.log"));
    EXPECT_FALSE(std::filesystem::exists(dir / "no-such-dir"));
}

TEST_F(AuxLogTest, DesktopLinesAreDroppedWhileNoDisplayIsInstalled)
{
    SetLogVariable("+");
    AuxLog("%s", std::string(600, 'x').c_str());  // too long, but nowhere to show it
    AuxSetLogDisplay(ShowLine);
    AuxLog("shown");
    EXPECT_THAT(ShownLines(), ::testing::ElementsAre("shown"));
}

TEST_F(AuxLogTest, FileLinesHaveNoLengthLimit)
{
    const auto path = dir / "long.log";
    SetLogVariable(path.string());
    AuxSetLogDisplay(ShowLine);
    const std::string strLong(2000, 'y');
    AuxLog("%s", strLong.c_str());
    AuxLogClose();
    EXPECT_THAT(ReadFile(path), ::testing::HasSubstr(";\n" + strLong + "\n;\n"));
}

TEST_F(AuxLogTest, DesktopLineOf511IsShownAnd512EndsTheProgram)
{
    SetLogVariable("+");
    AuxSetLogDisplay(ShowLine);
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
