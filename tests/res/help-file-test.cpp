// The help file's round trip through the compiler and the reader: compression of
// bodies of every size, the decoder's errors, context strings found whatever their
// case (Latin and Cyrillic), the compiler's messages with file and line, and the
// layout of non-wrapping paragraphs and words longer than the line.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "kw-text/controls/help-layout.h"
#include "kw-text/controls/help-lzh.h"
#include "res/hc/hc-encode.h"
#include "tests/res/help-fixture.h"

namespace {

std::vector<uint8_t> Decoded(const std::vector<uint8_t> &abStored, size_t cb, LzhResult &result)
{
    std::vector<uint8_t> ab(cb);
    result = LzhDecode(abStored, false, ab);
    return ab;
}

std::vector<uint8_t> Text(size_t cb)
{
    static const std::string kWords = "the quick brown fox jumps over the lazy dog while sysops read echomail ";
    std::vector<uint8_t> ab;
    for (size_t i = 0; ab.size() < cb; ++i)
        ab.push_back(static_cast<uint8_t>(kWords[(i * 7 + i / 13) % kWords.size()]));
    return ab;
}

std::vector<uint8_t> Random(size_t cb, unsigned uSeed)
{
    std::mt19937 gen(uSeed);
    std::vector<uint8_t> ab(cb);
    for (uint8_t &b : ab)
        b = static_cast<uint8_t>(gen());
    return ab;
}

TEST(HelpCompression, RoundTripsEverySize)
{
    struct Case {
        const char *pszName;
        std::vector<uint8_t> ab;
    };
    const std::vector<Case> cases = {
        {"empty", {}},
        {"one byte", {'x'}},
        {"4096 text", Text(4096)},
        {"64 KB text", Text(65535)},
        {"blanks (the ring's own fill)", std::vector<uint8_t>(10000, ' ')},
        {"random 1", Random(1, 1)},
        {"random 4096", Random(4096, 2)},
        {"random 65535", Random(65535, 3)},
        {"zeros past the ring", std::vector<uint8_t>(70000, 0)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pszName);
        const std::vector<uint8_t> abStored = LzhEncode(c.ab);
        LzhResult result = LzhResult::EndOfFile;
        EXPECT_EQ(Decoded(abStored, c.ab.size(), result), c.ab);
        EXPECT_EQ(result, LzhResult::Ok);
    }
    // Text shrinks well; random bytes do not, and the compiler stores those as they are.
    EXPECT_LT(LzhEncode(Text(65535)).size(), 65535u / 3);
}

TEST(HelpCompression, DecoderErrors)
{
    const std::vector<uint8_t> ab = Text(3000);
    const std::vector<uint8_t> abStored = LzhEncode(ab);
    // Past the stored size the stream gives zero bits: never the end of the file.
    {
        std::vector<uint8_t> abOut(ab.size());
        EXPECT_NE(LzhDecode(std::span(abStored).first(abStored.size() / 2), false, abOut), LzhResult::EndOfFile);
    }
    // The file ending inside the stored bytes is an error.
    {
        std::vector<uint8_t> abOut(ab.size());
        EXPECT_EQ(LzhDecode(std::span(abStored).first(abStored.size() / 2), true, abOut), LzhResult::EndOfFile);
    }
    // A match that runs past the size the topic record gives is an error: the text is
    // made of repeats, so some match straddles almost any cut.
    {
        const std::vector<uint8_t> abRepeats(500, 'a');
        const std::vector<uint8_t> abPacked = LzhEncode(abRepeats);
        std::vector<uint8_t> abOut(100);
        EXPECT_EQ(LzhDecode(abPacked, false, abOut), LzhResult::Overrun);
    }
    // A title is read into a window of its own; a full window is no error, and
    // decoding stops at the first zero after three bytes.
    {
        std::vector<uint8_t> abBody = {5, 0, 'A', 'B', 0};
        const std::vector<uint8_t> abMore = Text(600);
        abBody.insert(abBody.end(), abMore.begin(), abMore.end());
        const std::vector<uint8_t> abPacked = LzhEncode(abBody);
        std::vector<uint8_t> abWindow(254);
        size_t cb = 0;
        EXPECT_EQ(LzhDecode(abPacked, false, abWindow, true, &cb), LzhResult::Ok);
        EXPECT_EQ(cb, 5u);
    }
}

// A source with topics whose context strings differ only in case from the ones asked
// for, in Latin and in Cyrillic (code page 866: a small "zhe" is 0xA6, the capital 0x86;
// "yo" 0xF1 and 0xF0).
TEST(HelpFileReader, FindsContextsWhateverTheirCase)
{
    const std::string szSource = "@title Test\n"
                                 "@topic contents : Contents\nFirst.\n"
                                 "@topic Main-Window : The main window\nSecond.\n"
                                 "@topic \xA6\xF1\xA0 : Cyrillic\nThird.\n";
    const std::vector<uint8_t> ab = CompileHelp(szSource);
    HelpError err = HelpError::None;
    const std::unique_ptr<HelpFile> pfile = ReadHelp(ab, err);
    ASSERT_TRUE(pfile) << HelpErrorText(err);
    EXPECT_EQ(pfile->Title(), "Test");
    EXPECT_EQ(pfile->TopicCount(), 3);
    struct Case {
        const char *psz;
        HelpFile::Lookup lookup;
        uint16_t iTopic;
    };
    const Case cases[] = {
        {"main-window", HelpFile::Lookup::Found, 1},
        {"MAIN-WINDOW", HelpFile::Lookup::Found, 1},
        {"Main-Window", HelpFile::Lookup::Found, 1},
        {"\x86\xF0\x80", HelpFile::Lookup::Found, 2},
        {"\xA6\xF1\xA0", HelpFile::Lookup::Found, 2},
        {"CONTENTS", HelpFile::Lookup::Found, 0},
        {"", HelpFile::Lookup::Found, 0},
        {"main-windo", HelpFile::Lookup::NotFound, 0},
        {"\xA6\xF1", HelpFile::Lookup::NotFound, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.psz);
        uint16_t iTopic = 99;
        EXPECT_EQ(pfile->FindContext(c.psz, iTopic), c.lookup);
        if (c.lookup == HelpFile::Lookup::Found) {
            EXPECT_EQ(iTopic, c.iTopic);
        }
    }
    EXPECT_EQ(pfile->TopicTitle(1), "The main window");
    std::vector<uint8_t> abBody;
    ASSERT_EQ(pfile->ReadTopic(2, abBody), HelpError::None);
    EXPECT_EQ(HelpBodyTitle(abBody), "Cyrillic");
    EXPECT_EQ(pfile->ReadTopic(3, abBody), HelpError::BadTopic);
}

// The key is the published CRC-32 step over upper-cased bytes, without the final
// inversion, top bit cleared: "A" from the standard table.
TEST(HelpFileReader, ContextKeyIsTheCrcOfTheUpperCasedString)
{
    EXPECT_EQ(HelpContextKey(""), 0x7FFFFFFFu);
    // CRC-32 of "A" is 0xD3D99E8B; without the final inversion, 0x2C266174.
    EXPECT_EQ(HelpContextKey("a"), 0x2C266174u);
    EXPECT_EQ(HelpContextKey("A"), HelpContextKey("a"));
}

TEST(HelpFileReader, RefusesDamagedFiles)
{
    std::vector<uint8_t> ab = CompileHelp("@topic a : A\nText of a topic, long enough to be compressed well, "
                                          "long enough to be compressed well.\n");
    HelpError err = HelpError::None;
    {
        std::vector<uint8_t> abBad = ab;
        abBad[4] = 'X';
        EXPECT_FALSE(ReadHelp(abBad, err));
        EXPECT_EQ(err, HelpError::Invalid);
    }
    {
        std::vector<uint8_t> abShort(ab.begin(), ab.begin() + 6);
        EXPECT_FALSE(ReadHelp(abShort, err));
        EXPECT_EQ(err, HelpError::CantRead);
    }
    {
        std::vector<uint8_t> abSmall = ab;
        abSmall[0] = 40;
        abSmall[1] = 0;
        EXPECT_FALSE(ReadHelp(abSmall, err));
        EXPECT_EQ(err, HelpError::Invalid);
    }
    // A body cut off by the end of the file: reading it is an error, never a read past
    // the file.
    {
        std::vector<uint8_t> abCut(ab.begin(), ab.end() - 5);
        const std::unique_ptr<HelpFile> pfile = ReadHelp(abCut, err);
        ASSERT_TRUE(pfile);
        std::vector<uint8_t> abBody;
        const HelpError errTopic = pfile->ReadTopic(0, abBody);
        EXPECT_TRUE(errTopic == HelpError::Uncompress || errTopic == HelpError::CantRead) << HelpErrorText(errTopic);
    }
    EXPECT_STREQ(HelpErrorText(HelpError::Uncompress), "Error uncompressing topic in help file:");
}

TEST(HelpCompiler, ReportsMistakesWithFileAndLine)
{
    struct Case {
        const char *pszSource;
        const char *pszError;
    };
    const Case cases[] = {
        {"text first\n", "test.hsrc:1: text before the first @topic"},
        {"@topic a : A\n\nSee [b](nowhere).\n", "test.hsrc:3: no topic has the context string \"nowhere\""},
        {"@topic a : A\n@topic A : B\n", "test.hsrc:2: the context string \"A\" is given twice"},
        {"@topic a A\n", "test.hsrc:1: @topic needs its context strings, a colon and its title"},
        {"@topic a : A\n@indent 99\n", "test.hsrc:2: @indent takes a number from 0 to 15"},
        {"@topic a : A\n@pre\nx\n", "test.hsrc:2: @pre without @end"},
        {"@topic a : A\n{1 open\n", "test.hsrc:2: a colour run is not closed with }"},
        {"@topic a : A\n@bogus\n", "test.hsrc:2: unknown directive @bogus"},
        {"", "test.hsrc: the help source has no topic"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pszSource);
        const std::vector<std::string> asz = HelpErrors(c.pszSource);
        ASSERT_FALSE(asz.empty());
        EXPECT_EQ(asz[0], c.pszError);
    }
}

// The lines of topic 0 of a source, laid out cx columns wide, as drawn.
std::vector<std::string> Lines(const std::string &szSource, int cx)
{
    const std::vector<uint8_t> ab = CompileHelp(szSource);
    HelpError err = HelpError::None;
    const std::unique_ptr<HelpFile> pfile = ReadHelp(ab, err);
    std::vector<uint8_t> abBody;
    if (!pfile || pfile->ReadTopic(0, abBody) != HelpError::None)
        return {};
    const HelpLayout lay = HelpLayOut(abBody, cx);
    std::vector<std::string> lines;
    for (size_t i = 0; i < lay.lines.size(); ++i)
        lines.push_back(HelpLinesText(abBody, lay, static_cast<int32_t>(i), 0, static_cast<int32_t>(i), 0xFFFF));
    return lines;
}

TEST(HelpLayout, WrapsKeepsAndCuts)
{
    // Words wrap before the limit (cx - 1), blanks staying at the end of the line.
    EXPECT_EQ(Lines("@topic a : A\naaa bbb ccc ddd\n", 9), (std::vector<std::string>{"aaa bbb ", "ccc ddd"}));
    // A word longer than the limit is cut at it.
    EXPECT_EQ(Lines("@topic a : A\nabcdefghijklmnopqrst\n", 9),
              (std::vector<std::string>{"abcdefgh", "ijklmnop", "qrst"}));
    // The limit is at least 8 columns however narrow the window.
    EXPECT_EQ(Lines("@topic a : A\nabcdefghij\n", 3), (std::vector<std::string>{"abcdefgh", "ij"}));
    // A paragraph that does not wrap keeps its line whole, past the window's edge.
    const std::vector<std::string> pre = Lines("@topic a : A\n@pre\n" + std::string(40, 'x') + " tail\n@end\n", 20);
    EXPECT_EQ(pre, (std::vector<std::string>{std::string(40, 'x') + " tail"}));
    // Indents apply to every line; paragraphs stand one empty line apart; tabs go to
    // the next multiple of 8.
    EXPECT_EQ(Lines("@topic a : A\n@indent 2\none two three\n\n@pre\na\tb\n@end\n", 12),
              (std::vector<std::string>{"  one two ", "  three", "", "  a       b"}));
}

TEST(HelpLayout, LinksCoverTheirCellsAcrossLines)
{
    const std::vector<uint8_t> ab = CompileHelp("@topic a : A\nsee [the other topic](b) now\n@topic b : B\nB.\n");
    HelpError err = HelpError::None;
    const std::unique_ptr<HelpFile> pfile = ReadHelp(ab, err);
    ASSERT_TRUE(pfile);
    std::vector<uint8_t> abBody;
    ASSERT_EQ(pfile->ReadTopic(0, abBody), HelpError::None);
    const HelpLayout lay = HelpLayOut(abBody, 14);
    ASSERT_EQ(lay.links.size(), 1u);
    const HelpLink &link = lay.links[0];
    // "see the other " / "topic now": the link starts at column 4 of line 0 and ends
    // at column 4 of line 1.
    EXPECT_EQ(link.iLineFirst, 0);
    EXPECT_EQ(link.xFirst, 4);
    EXPECT_EQ(link.iLineLast, 1);
    EXPECT_EQ(link.xLast, 4);
    // Its hidden run holds topic 1.
    const size_t offTarget = link.offRun + 2 + abBody[link.offRun + 1];
    EXPECT_EQ(abBody[offTarget] & HRF_HIDDEN, HRF_HIDDEN);
    EXPECT_EQ(abBody[offTarget + 2], 1);
}

}  // namespace
