// `orx --check` run as a program: the sample bases are clean, a damaged base gives its
// findings and exit code 1, an unreadable one exit code 2; and JSON strings are escaped.
#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>

#include "app/check-command.h"
#include "tests/app/run-program.h"
#include "tests/bases/builder/base-builder.h"

namespace {

std::string SamplesDir() { return ORX_SAMPLES_DIR; }

class TempDir {
public:
    TempDir()
    {
        char sz[] = "/tmp/orx-check-XXXXXX";
        path_ = ::mkdtemp(sz);
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    const std::string &Path() const { return path_; }

private:
    std::string path_;
};

TEST(CheckCommand, SampleBasesAreCleanInEveryNamingForm)
{
    const std::string dir = SamplesDir();
    // A file of the base in another case, the name without an extension, the folder.
    const auto run = RunProgram(OrxBinary(), {"--check", dir + "/squish/echo.sqi", dir + "/jam/ECHO", dir + "/hudson"});
    EXPECT_EQ(run.iExitCode, 0) << run.szOut;
    EXPECT_EQ(run.szOut, "checked 3 base(s), 107 message(s): 0 finding(s)\n");
}

TEST(CheckCommand, DamagedBaseGivesOneLinePerFinding)
{
    TempDir tmp;
    BuiltBase built = BuildSquish("echo", SampleMessages(8));
    PutU16(built.files["echo.SQD"], built.offsets[4] + 26, 7);
    ASSERT_TRUE(WriteBaseFiles(tmp.Path(), built.files));
    const std::string sqd = tmp.Path() + "/echo.SQD";

    const auto run = RunProgram(OrxBinary(), {"--check", tmp.Path() + "/ECHO.sqd"});
    EXPECT_EQ(run.iExitCode, 1);
    char szOffset[16];
    std::snprintf(szOffset, sizeof szOffset, "0x%08llx", static_cast<unsigned long long>(built.offsets[4]));
    EXPECT_EQ(run.szOut, sqd + ": msg 4 at " + szOffset + ": sqd.frame.reserved: is 0x00000007, not 0\n" +
                             "checked 1 base(s), 7 message(s): 1 finding(s)\n");

    const auto json = RunProgram(OrxBinary(), {"--check", "--json", sqd});
    EXPECT_EQ(json.iExitCode, 1);
    EXPECT_EQ(json.szOut,
              "{\"path\":\"" + sqd + "\",\"msg\":4,\"offset\":" + std::to_string(built.offsets[4]) +
                  ",\"field\":\"sqd.frame.reserved\",\"control\":1228,\"what\":\"is 0x00000007, not 0\"}\n");
}

TEST(CheckCommand, UnreadableBaseAndBadCommandLineExitWith2)
{
    TempDir tmp;
    const auto missing = RunProgram(OrxBinary(), {"--check", tmp.Path() + "/nothing.jhr", SamplesDir() + "/jam/echo"});
    EXPECT_EQ(missing.iExitCode, 2);
    EXPECT_NE(missing.szOut.find("nothing.jhr: can't read the base: "), std::string::npos) << missing.szOut;
    EXPECT_EQ(RunProgram(OrxBinary(), {"--check"}).iExitCode, 2);
    EXPECT_EQ(RunProgram(OrxBinary(), {"--check", tmp.Path()}).iExitCode, 2);  // a folder without a Hudson base
}

// A file name with an escape sequence and a line feed: the text output shows them
// escaped, on one line, so nothing in a name can drive the terminal.
TEST(CheckCommand, ControlBytesInAPathArePrintedEscaped)
{
    TempDir tmp;
    const auto run = RunProgram(OrxBinary(), {"--check", tmp.Path() + "/x\x1b[2J\ny.jhr"});
    EXPECT_EQ(run.iExitCode, 2);
    EXPECT_EQ(run.szOut.find('\x1b'), std::string::npos) << run.szOut;
    EXPECT_NE(run.szOut.find("/x\\x1b[2J\\ny.jhr: can't read the base: "), std::string::npos) << run.szOut;
    // The line for the base, then the summary: a line each.
    EXPECT_EQ(std::count(run.szOut.begin(), run.szOut.end(), '\n'), 2) << run.szOut;
}

struct JsonCase {
    const char *pszIn;
    const char *pszOut;
};
constexpr JsonCase kJson[] = {
    {"plain", "\"plain\""},
    {"a\"b\\c", "\"a\\\"b\\\\c\""},
    {"tab\there\x01", "\"tab\\u0009here\\u0001\""},
    {"\xD0\x9F\xD1\x80\xD0\xB8", "\"\xD0\x9F\xD1\x80\xD0\xB8\""},  // valid UTF-8 stays
    {"\x8F\xE0\xA8", "\"\\u008f\\u00e0\\u00a8\""},                 // code page 866 bytes
    {"\xC0\xAF", "\"\\u00c0\\u00af\""},                            // an overlong form
    {"\x7F", "\"\\u007f\""},
};

TEST(CheckCommand, JsonStringsAreEscaped)
{
    for (const auto &c : kJson)
        EXPECT_EQ(JsonString(c.pszIn), c.pszOut) << c.pszIn;
}

}  // namespace
