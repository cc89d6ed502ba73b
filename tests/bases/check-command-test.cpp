// `orx --check` run as a program: the sample bases are clean, a damaged base gives its
// findings and exit code 1, an unreadable one exit code 2; and JSON strings are escaped.
#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <fstream>

#include "app/check-command.h"
#include "tests/app/run-program.h"
#include "tests/bases/builder/base-builder.h"

namespace {

std::string SamplesDir() { return ORX_SAMPLES_DIR; }

class TempDir : public TempFolder {
public:
    TempDir() : TempFolder("orx-check") {}
};

TEST(CheckCommand, SampleBasesAreCleanInEveryNamingForm)
{
    const std::string dir = SamplesDir();
    // A file of the base in another case, the name without an extension, the folder.
    const auto run = RunProgram(OrxBinary(), {"--check", dir + "/squish/echo.sqi", dir + "/jam/ECHO", dir + "/hudson"});
    EXPECT_EQ(run.iExitCode, 0) << run.szOut;
    EXPECT_EQ(run.szOut, "checked 3 base(s), 107 message(s): 0 damage, 0 note(s)\n");
}

TEST(CheckCommand, DamagedBaseGivesOneLinePerFinding)
{
    TempDir tmp;
    BuiltBase built = BuildSquish("echo", SampleMessages(8));
    PutU16(built.files["echo.SQD"], built.offsets[4] + 26, 7);
    ASSERT_TRUE(WriteBaseFiles(tmp.Path(), built.files));
    const std::string sqd = tmp.Path() + "/echo.SQD";

    const auto run = RunProgram(OrxBinary(), {"--check", tmp.Path() + "/ECHO.sqd"});
    char szOffset[16];
    std::snprintf(szOffset, sizeof szOffset, "0x%08llx", static_cast<unsigned long long>(built.offsets[4]));
    EXPECT_EQ(run.szOut, sqd + ": msg 4 at " + szOffset + ": note: sqd.frame.reserved: is 0x00000007, not 0\n" +
                             "checked 1 base(s), 7 message(s): 0 damage, 1 note(s)\n");
    // A note alone passes; --strict fails on it.
    EXPECT_EQ(run.iExitCode, 0);
    EXPECT_EQ(RunProgram(OrxBinary(), {"--check", "--strict", sqd}).iExitCode, 1);

    const auto json = RunProgram(OrxBinary(), {"--check", "--json", sqd});
    EXPECT_EQ(json.iExitCode, 0);
    EXPECT_EQ(json.szOut, "{\"path\":\"" + sqd + "\",\"msg\":4,\"offset\":" + std::to_string(built.offsets[4]) +
                              ",\"severity\":\"note\",\"field\":\"sqd.frame.reserved\",\"control\":1228,\"controls\":["
                              "1228],\"what\":\"is 0x00000007, not 0\",\"what_hex\":\"" +
                              HexBytes("is 0x00000007, not 0") +
                              "\"}\n{\"summary\":{\"bases\":1,\"messages\":7,\"damage\":0,\"notes\":1,"
                              "\"unreadable\":0}}\n");

    // Damage fails without --strict.
    PutU32(built.files["echo.SQD"], built.offsets[2] + 4, 0x7FFFFFF0);
    ASSERT_TRUE(WriteBaseFiles(tmp.Path(), built.files));
    EXPECT_EQ(RunProgram(OrxBinary(), {"--check", sqd}).iExitCode, 1);
}

TEST(CheckCommand, UnreadableBaseAndBadCommandLineExitWith2)
{
    TempDir tmp;
    const auto missing = RunProgram(OrxBinary(), {"--check", tmp.Path() + "/nothing.jhr", SamplesDir() + "/jam/echo"});
    EXPECT_EQ(missing.iExitCode, 2);
    EXPECT_NE(missing.szOut.find("nothing.jhr: can't read the base: "), std::string::npos) << missing.szOut;
    EXPECT_EQ(RunProgram(OrxBinary(), {"--check"}).iExitCode, 2);
    EXPECT_EQ(RunProgram(OrxBinary(), {"--check", tmp.Path()}).iExitCode, 2);  // a folder without a Hudson base
    // A Hudson base that lost its MsgInfo.bbs is named as such.
    std::ofstream(tmp.Path() + "/MSGHDR.BBS", std::ios::binary) << std::string(187, '\0');
    const auto lost = RunProgram(OrxBinary(), {"--check", tmp.Path()});
    EXPECT_EQ(lost.iExitCode, 2);
    EXPECT_NE(lost.szOut.find("can't open MsgInfo.bbs"), std::string::npos) << lost.szOut;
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

TEST(CheckCommand, BasesAsTheTwoLibrariesWriteThemPassWithNotes)
{
    TempDir tmp;
    const auto msgs = SampleMessages(12);
    const struct {
        const char *pszName;
        WriterStyle style;
    } kStyles[] = {{"first", FirstLibraryStyle()}, {"second", SecondLibraryStyle()}};
    for (const auto &style : kStyles) {
        const std::string dir = tmp.Path() + "/" + style.pszName;
        std::filesystem::create_directory(dir);
        auto few = msgs;
        few.resize(3);  // no deleted message: the free-chain fields are 0
        ASSERT_TRUE(WriteBaseFiles(dir, BuildSquish("area", msgs, style.style).files));
        ASSERT_TRUE(WriteBaseFiles(dir, BuildSquish("fresh", few, style.style).files));
        ASSERT_TRUE(WriteBaseFiles(dir, BuildJam("area", msgs, style.style).files));
        const auto run = RunProgram(OrxBinary(), {"--check", dir + "/area.sqd", dir + "/fresh.sqd", dir + "/area.jhr"});
        EXPECT_EQ(run.iExitCode, 0) << style.pszName << ":\n" << run.szOut;
        EXPECT_EQ(run.szOut.find(": damage: "), std::string::npos) << run.szOut;
        EXPECT_NE(run.szOut.find(": note: sqd.base.free-frame: "), std::string::npos) << run.szOut;
        EXPECT_EQ(RunProgram(OrxBinary(), {"--check", "--strict", dir + "/fresh.sqd"}).iExitCode, 1);
    }
}

TEST(CheckCommand, HelpGivesEverySeverity)
{
    const auto run = RunProgram(OrxBinary(), {"--check", "--help"});
    EXPECT_EQ(run.iExitCode, 0);
    for (const CheckInfo &info : AllChecks()) {
        const std::string row = std::string(info.pszField) + " ";
        const size_t i = run.szOut.find("  " + row);
        ASSERT_NE(i, std::string::npos) << info.pszField;
        const std::string line = run.szOut.substr(i, run.szOut.find('\n', i) - i);
        EXPECT_NE(line.find(std::string(" ") + std::string(SeverityName(info.severity)) + " "), std::string::npos)
            << line;
    }
}

TEST(CheckCommand, JsonTextIsDecodedFromTheCodePageAndExactInHex)
{
    Finding finding{Check::HudsonToIdxName,      "MSGTOIDX.BBS", 2, 72, "is \"A\xC3\xA4\x84\"",
                    {{"index", "A\xC3\xA4\x84"}}};
    const std::string json = FindingJson(finding, CodePage::Cp437);
    EXPECT_NE(json.find("\"what\":\"is \\\"A\u251c\u00f1\u00e4\\\"\""), std::string::npos) << json;
    EXPECT_NE(json.find("{\"name\":\"index\",\"text\":\"A\u251c\u00f1\u00e4\",\"hex\":\"41c3a484\"}"),
              std::string::npos)
        << json;
    // Code page 866: the same bytes are Cyrillic letters.
    EXPECT_NE(FindingJson(finding, CodePage::Cp866).find("\"text\":\"A\u251c\u0434\u0414\""), std::string::npos);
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
    EXPECT_EQ(JsonCodePageString("a\x01\x7F\xB3", CodePage::Cp437), "\"a\\u0001\\u007f\u2502\"");
}

}  // namespace
