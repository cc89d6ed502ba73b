// The command-line scanner and the /VM and /VF values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app-state.h"
#include "app/options.h"
#include "tests/support/scoped-codepage.h"

namespace {

// Holds a command line and makes it the saved one for the scan calls.
class CommandLine {
public:
    // All strings go in before any pointer is taken: a growing vector moves its strings, and a
    // short string's characters can lie inside the string object, so pointers taken during the
    // first loop could dangle.
    CommandLine(std::initializer_list<const char *> args)
    {
        strings_.emplace_back("orx");
        for (const char *psz : args)
            strings_.emplace_back(psz);
        for (std::string &sz : strings_)
            argv_.push_back(sz.data());
        argcSaved = static_cast<int>(argv_.size());
        argvSaved = argv_.data();
    }
    // The saved globals point into this object, so they are cleared before its members die. Tests
    // that need several command lines give each its own block, so one is gone before the next is
    // saved.
    ~CommandLine()
    {
        argcSaved = 0;
        argvSaved = nullptr;
    }

private:
    // Owns the characters that argv_ points at, so it must not change once the constructor has
    // filled argv_.
    std::vector<std::string> strings_;
    std::vector<char *> argv_;
};

TEST(ScanOption, FindsOptionsWhereverTheyStandCaseInsensitive)
{
    CommandLine cmd{"x.sqd", "-vm108h", "/?", "/VF8x14", "/vm3"};
    // An empty string means the option is there with nothing after it; nullptr means it is absent.
    EXPECT_STREQ(ScanOption('?', 0), "");
    EXPECT_EQ(ScanOption('H', 0), nullptr);
    EXPECT_STREQ(ScanOption('V', 'M'), "108h");  // the first match wins
    EXPECT_STREQ(ScanOption('v', 'f'), "8x14");
    // With 0 as the second letter only V is compared, so the m of "-vm108h" comes back as part of
    // the value.
    EXPECT_STREQ(ScanOption('V', 0), "m108h");
    EXPECT_EQ(ScanOption('O', 'G'), nullptr);
}

TEST(ScanOption, FileNamesAndBareSignsAreNotOptions)
{
    CommandLine cmd{"vm3", "/", "-"};
    EXPECT_EQ(ScanOption('V', 'M'), nullptr);
    // In a bare "/" the character after the sign is the terminator, which must not count as a
    // match for a searched '\0'.
    EXPECT_EQ(ScanOption('\0', 0), nullptr);
}

TEST(ScanOption, AbsolutePathsAndArgumentsAfterTheEndMarkAreFiles)
{
    struct ArgCase {
        const char *pszArg;
        bool fOption;
    };
    const ArgCase aCases[] = {
        {"/h", true},  // no further "/", no such file
        {"-h", true},
        {"-/x", true},                 // "-" always starts an option
        {"/home/me/echo.sqd", false},  // read as /H before
        {"/srv/fido/echo.sqd", false},
        {"/tmp", false},  // an existing file without a further "/"
        {"echo.sqd", false},
        {"--", false},   // the end mark itself
        {"/og", false},  // after "--": files whatever they look like
        {"-vm3", false},
    };
    std::vector<std::string> aszArgs{"orx"};
    for (const ArgCase &c : aCases)
        aszArgs.emplace_back(c.pszArg);
    std::vector<char *> apszArgs;
    for (std::string &sz : aszArgs)
        apszArgs.push_back(sz.data());
    const int argc = static_cast<int>(apszArgs.size());
    // The result is the index of "--" itself: with "orx" at 0, the seven arguments before the mark
    // take 1 to 7.
    EXPECT_EQ(OptionsEnd(argc, apszArgs.data()), 8);
    // Argument i belongs to aCases[i - 1], since index 0 is the program name. The "/h" and "/tmp"
    // rows also depend on the machine: the first must not exist there, the second must.
    for (int i = 1; i < argc; ++i)
        EXPECT_EQ(IsOptionArgument(argc, apszArgs.data(), i), aCases[i - 1].fOption) << apszArgs[size_t(i)];

    CommandLine cmd{"/home/me/echo.sqd", "-OW", "--", "/og", "-vm3"};
    EXPECT_EQ(ScanOption('H', 0), nullptr);
    EXPECT_STREQ(ScanOption('O', 'W'), "");
    EXPECT_EQ(ScanOption('O', 'G'), nullptr);
    EXPECT_EQ(ScanOption('V', 'M'), nullptr);
}

TEST(ScanOption, CyrillicLettersCompareThroughTheUpperCaseTable)
{
    const ScopedCodePage cp(CodePage::Cp866);
    // Upper-casing under page 866 turns A0 into 80 and E0 into 90, the two letters searched for
    // below.
    CommandLine cmd{"/\xA0\xE0"};  // small a and small er of code page 866
    EXPECT_STREQ(ScanOption('\x80', '\x90'), "");
}

struct VideoModeCase {
    const char *pszValue;
    bool fOk;
    uint16_t usMode;
};
// The limit is 16 bits in both notations: 65535 fits and 65536 does not, while 1ffffh is 131071.
constexpr VideoModeCase kVideoModes[] = {
    {"3", true, 3},      {"108h", true, 0x108},  {"108H", true, 0x108},
    {"0h", true, 0},     {"65535", true, 65535}, {"1ffffh", false, 0},  // does not fit a mode number
    {"65536", false, 0}, {"0x10", false, 0},                            // x is not a digit
    {"A0h", false, 0},                                                  // must start with a decimal digit
    {"", false, 0},      {"h", false, 0},        {"12a", false, 0},     // hex digits need the trailing h
    {"1 2", false, 0},   {"-3", false, 0},
};

TEST(ParseVideoMode, AcceptsDecimalAndTrailingHOnly)
{
    for (const VideoModeCase &c : kVideoModes) {
        // Both start values are ones no row yields, so an untouched variable can be told from a
        // written one. Success fills only the output; failure leaves the output alone and sets
        // usVideoMode to 0.
        usVideoMode = 0x55;
        uint16_t usMode = 0xBEEF;
        EXPECT_EQ(ParseVideoMode(c.pszValue, &usMode), c.fOk ? TRUE : FALSE) << c.pszValue;
        if (c.fOk) {
            EXPECT_EQ(usMode, c.usMode) << c.pszValue;
            EXPECT_EQ(usVideoMode, 0x55) << c.pszValue;
        } else {
            EXPECT_EQ(usMode, 0xBEEF) << c.pszValue;
            EXPECT_EQ(usVideoMode, 0) << c.pszValue;
        }
    }
}

TEST(FontTable, ExactCaseSensitiveNames)
{
    EXPECT_EQ(FontHeightFromName("8x8"), 8);
    EXPECT_EQ(FontHeightFromName("8x14"), 14);
    EXPECT_EQ(FontHeightFromName("8x16"), 16);
    EXPECT_EQ(FontHeightFromName("8X8"), 0);
    // A mere beginning of "8x14" or "8x16" is not a match; 0 stands for an unknown name.
    EXPECT_EQ(FontHeightFromName("8x1"), 0);
    EXPECT_EQ(FontHeightFromName(""), 0);
}

TEST(ColourMapOption, GrayWinsOverWhite)
{
    {
        // White is given first here, yet Gray is the result.
        CommandLine cmd{"/OW", "/OG"};
        EXPECT_EQ(ColourMapFromOptions(), ColourMap::Gray);
    }
    {
        CommandLine cmd{"-ow"};
        EXPECT_EQ(ColourMapFromOptions(), ColourMap::White);
    }
    {
        CommandLine cmd{"/O"};
        EXPECT_EQ(ColourMapFromOptions(), ColourMap::Default);
    }
}

TEST(DeviceOptions, OnlyTheFirstBangOptionAndItsThirdCharacterCount)
{
    {
        // K is the third character and counts; the M after it is ignored.
        CommandLine cmd{"/!KM"};
        DeviceOptions opts = DeviceOptionsFromCommandLine();
        EXPECT_TRUE(opts.fNoKeyboardHooks);
        EXPECT_FALSE(opts.fNoMouseHandler);
    }
    {
        CommandLine cmd{"/!m", "/!K"};
        DeviceOptions opts = DeviceOptionsFromCommandLine();
        EXPECT_FALSE(opts.fNoKeyboardHooks);
        EXPECT_TRUE(opts.fNoMouseHandler);
    }
    {
        // An unknown letter still uses up the one option that counts, so the "/!K" behind it has
        // no effect.
        CommandLine cmd{"-!x", "/!K"};
        DeviceOptions opts = DeviceOptionsFromCommandLine();
        EXPECT_FALSE(opts.fNoKeyboardHooks);
        EXPECT_FALSE(opts.fNoMouseHandler);
    }
}

}  // namespace
