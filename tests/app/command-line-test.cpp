// The program as a command: usage and banner, and the fatal line when start-up fails.
#include <gtest/gtest.h>

#include <regex>

#include "app/banner.h"
#include "run-program.h"

namespace {

// Runs the program with different arguments and compares its exit status, output and error text
// with what is expected. Status 0 goes with help and version, 2 with a refused long option, 255
// with a start-up that ended early. The last checks call the text functions directly, for the
// banner's form and line widths. The usage is spelled out again here and compared whole, so a
// change to the program's wording must be made here too.
constexpr const char *kUsage = "Usage: ORX [options] [file[s]]\n\n"
                               "      /H /?        - display this help screen\n"
                               "      /O<g|w>      - use gray|white color map\n"
                               "      /VM<mode[h]> - video mode number (dec or hex)\n"
                               "      /VF<font>    - font to load {8x8|8x14|8x16}\n";

TEST(CommandLine, HelpPrintsBannerAndUsageAndExitsZero)
{
    // Help is found with either prefix, in either case and at any position, even beside a file
    // name. The first argument labels a failure, so no list may be empty.
    const std::vector<std::vector<std::string>> kLines = {
        {"/h"}, {"-?"}, {"x.sqd", "/?"}, {"/H"}, {"/OG", "-h", "missing.jhr"},
    };
    for (const auto &args : kLines) {
        ProgramRun run = RunProgram(OrxBinary(), args);
        EXPECT_EQ(run.iExitCode, 0) << args[0];
        EXPECT_EQ(run.szOut, BannerText() + kUsage) << args[0];
        EXPECT_EQ(run.szErr, "") << args[0];
    }
}

TEST(CommandLine, LongHelpAndVersionPrintAndExitZeroWithoutATerminal)
{
    // TERM=dumb ends any start of the screen with status 1: these end before that.
    struct Case {
        std::vector<std::string> args;
        std::string szOut;
    };
    const std::vector<Case> kCases = {
        {{"--help"}, BannerText() + kUsage},
        {{"x.sqd", "/OG", "--help"}, BannerText() + kUsage},
        {{"--version"}, BannerTitle() + "\n"},
        {{"--version", "--bogus"}, BannerTitle() + "\n"},  // the first long option decides
        {{"--version", "/?"}, BannerTitle() + "\n"},
    };
    for (const Case &c : kCases) {
        ProgramRun run = RunProgram(OrxBinary(), c.args, {"TERM=dumb"});
        EXPECT_EQ(run.iExitCode, 0) << c.args[0];
        EXPECT_EQ(run.szOut, c.szOut) << c.args[0];
        EXPECT_EQ(run.szErr, "") << c.args[0];
    }
}

TEST(CommandLine, UnknownLongOptionIsAnErrorNotAFile)
{
    struct Case {
        std::vector<std::string> args;
        std::string szErr;
    };
    // Long names must match exactly: case counts, unlike /H, and "=all" is not cut off. The escape
    // byte has to come back as the four printable characters \x1b, or the message itself would
    // clear the screen.
    const std::vector<Case> kCases = {
        {{"--bogus"}, "orx: unknown option '--bogus'\nTry 'orx --help' for the options.\n"},
        {{"echo.sqd", "--Help"}, "orx: unknown option '--Help'\nTry 'orx --help' for the options.\n"},
        {{"--help=all"}, "orx: unknown option '--help=all'\nTry 'orx --help' for the options.\n"},
        {{"--bogus", "--version"}, "orx: unknown option '--bogus'\nTry 'orx --help' for the options.\n"},
        {{"--\x1b[2J"}, "orx: unknown option '--\\x1b[2J'\nTry 'orx --help' for the options.\n"},
        {{"echo.sqd", "--check"}, "orx: --check must be the first argument: orx --check [--json] [--strict] PATH...\n"},
    };
    for (const Case &c : kCases) {
        ProgramRun run = RunProgram(OrxBinary(), c.args);
        EXPECT_EQ(run.iExitCode, 2) << c.args.back();
        EXPECT_EQ(run.szOut, "") << c.args.back();
        EXPECT_EQ(run.szErr, c.szErr) << c.args.back();
    }
}

TEST(CommandLine, AbsolutePathsAndFilesAfterTheEndMarkStartTheProgram)
{
    // Without a terminal start-up ends at the screen: what matters is that the program
    // started instead of taking the path for /H and printing the usage.
    for (const std::vector<std::string> &args :
         {std::vector<std::string>{"/home/me/echo.sqd"}, std::vector<std::string>{"--", "/h"},
          std::vector<std::string>{"--", "--bogus", "--help"}}) {
        ProgramRun run = RunProgram(OrxBinary(), args);
        // 255 tells a start that got as far as the screen from the usage's 0 and a refused
        // option's 2.
        EXPECT_EQ(run.iExitCode, 255) << args.back();
        EXPECT_EQ(run.szOut.find("Usage:"), std::string::npos) << run.szOut;
    }
}

TEST(CommandLine, BannerStartsWithTheTitleLineAndTheBuildTime)
{
    const std::string szBanner = BannerText();
    // The dot does not match a line end, so the group takes only non-empty lines and the last \n
    // demands one blank line at the end.
    static const std::regex reTitle(
        "\nOrxan v1\\.05a/DPMI, [A-Z][a-z]{2} [0-3][0-9] [0-9]{4}, [0-2][0-9]:[0-5][0-9]:[0-5][0-9]\n(.+\n)+\n");
    EXPECT_TRUE(std::regex_match(szBanner, reTitle)) << szBanner;
    // The compiler's date pads a one-digit day with a space; without the zero the pattern above
    // would fail on the first nine days of a month.
    EXPECT_EQ(BuildDateText("Nov  2 1999"), "Nov 02 1999");
    EXPECT_EQ(BuildDateText("Dec 16 2026"), "Dec 16 2026");
    // Every line of what the program prints fits an 80-column terminal without wrapping.
    for (const std::string &sz : {szBanner, UsageText(), CreditsText()}) {
        size_t iStart = 0;
        // The length is the distance between line ends in bytes, so 79 is the longest that passes.
        for (size_t iEnd; (iEnd = sz.find('\n', iStart)) != std::string::npos; iStart = iEnd + 1)
            EXPECT_LT(iEnd - iStart, 80u) << sz.substr(iStart, iEnd - iStart);
    }
}

TEST(CommandLine, StartUpFailureEndsWithTheFatalLineAnd255)
{
    ProgramRun run = RunProgram(OrxBinary(), {"/VM3"});
    EXPECT_EQ(run.iExitCode, 255);
    // The source line may change freely. The match must cover the whole output, so a banner or
    // usage printed around the fatal line fails the test.
    static const std::regex reFatal("\r\nABORT AT orx\\.c\\([0-9]+\\) [^\a]+\a\r\n");
    EXPECT_TRUE(std::regex_match(run.szOut, reFatal)) << run.szOut;
}

}  // namespace
