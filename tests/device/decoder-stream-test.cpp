// The decoder as a stream: input split anywhere, the ESC timeout on an injected
// clock, bracketed paste, malformed and over-long sequences, terminal replies.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "decoder-fixture.h"

using namespace std::literals;
using namespace decoder_test;

namespace {

using Strings = std::vector<std::string>;

// Keys, mouse, replies, paste, UTF-8 and bad sequences mixed, as a terminal may send them.
constexpr std::string_view kMixedInput =
    "a\033[1;5A\033OP\033x\033[<0;10;5M\033[<0;10;5m\033[?62;22c\u0444\033[21~"
    "\033[200~pa\033[Ast\r\ne\033[201~\033[27;5;13~\033P>|XTerm(379)\033\\"
    "\033[?2026;2$y\033[1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17;18A\033]0;title\007"
    "\033[[B\033[M !!\033[M#!!\xc3(\033\033[B\033[2$\u2591Z"sv;

std::string Replies(const InputDecoder &decoder)
{
    std::string str;
    for (const TerminalReply &reply : decoder.Replies()) {
        str += std::to_string(int(reply.kind)) + ":";
        for (size_t i = 0; i < reply.cParams; ++i)
            str += std::to_string(reply.aParams[i]) + ",";
        str += reply.szText + ";";
    }
    return str;
}

DecoderSettings MouseReportsOn()
{
    DecoderSettings settings;
    settings.fMouseReports = true;  // the X10 reports in the mixed input count
    return settings;
}

TEST(DecoderStream, SplitAtEveryByteDecodesTheSame)
{
    InputDecoder whole(MouseReportsOn());
    whole.Feed(kMixedInput, kStart);
    whole.Tick(kStart + 10000);
    ASSERT_GT(whole.Records().size(), 30u);
    ASSERT_EQ(whole.Replies().size(), 3u);

    for (size_t cbChunk : {1, 2, 3, 5, 7}) {
        SCOPED_TRACE("chunks of " + std::to_string(cbChunk));
        InputDecoder split(MouseReportsOn());
        for (size_t i = 0; i < kMixedInput.size(); i += cbChunk)
            split.Feed(kMixedInput.substr(i, cbChunk), kStart);
        split.Tick(kStart + 10000);
        EXPECT_EQ(Describe(split.Records()), Describe(whole.Records()));
        EXPECT_EQ(Replies(split), Replies(whole));
    }
}

TEST(DecoderStream, LoneEscapeWaitsForItsTimeout)
{
    InputDecoder decoder;
    decoder.Feed("\033", 1000);
    EXPECT_TRUE(decoder.Records().empty());
    ASSERT_TRUE(decoder.Deadline());
    EXPECT_EQ(*decoder.Deadline(), 1025u);
    decoder.Tick(1024);
    EXPECT_TRUE(decoder.Records().empty());
    decoder.Tick(1025);
    ASSERT_EQ(decoder.Records().size(), 2u);
    EXPECT_EQ(decoder.Records()[0].vk, VK_ESC);
    EXPECT_EQ(decoder.Records()[0].time, 1000u);  // the time the key came
    EXPECT_FALSE(decoder.Deadline());

    // Two ESCs alone are two Esc keys.
    EXPECT_EQ(Decode("\033\033").size(), 4u);
}

TEST(DecoderStream, EscapeFollowedInTimeIsAPrefix)
{
    // The rest of a sequence, or the key after an Alt prefix, arriving in a later read
    // before the timeout is handled.
    InputDecoder decoder;
    decoder.Feed("\033", 1000);
    decoder.Feed("[A", 1010);
    ASSERT_EQ(decoder.Records().size(), 2u);
    EXPECT_EQ(decoder.Records()[0].vk, VK_UP);

    InputDecoder alt;
    alt.Feed("\033", 1000);
    alt.Feed("x", 1020);
    ASSERT_EQ(alt.Records().size(), 2u);
    EXPECT_EQ(alt.Records()[0].fsKey & KC_ALT, KC_ALT);

    // Input after a long pause does not join an ESC that was never settled.
    InputDecoder late;
    late.Feed("\033", 1000);
    late.Feed("x", 5000);
    ASSERT_EQ(late.Records().size(), 4u);
    EXPECT_EQ(late.Records()[0].vk, VK_ESC);
    EXPECT_EQ(late.Records()[2].fsKey & KC_ALT, 0);
}

TEST(DecoderStream, PasteStaysText)
{
    const std::vector<InputRecord> records = Decode("\033[200~a\033[Ab\r\nc\033\033[201~");
    Strings texts;
    for (const InputRecord &rec : records) {
        EXPECT_TRUE(rec.fPasted);
        if (!(rec.fsKey & KC_KEYUP))
            texts.push_back(rec.vk ? "vk" + std::to_string(rec.vk) : std::string(1, char(rec.usChar)));
    }
    // The ESC inside is dropped and "[A" stays two characters; CR LF is one Enter.
    EXPECT_EQ(texts, (Strings{"a", "[", "A", "b", "vk8", "c"}));

    // After the end marker, sequences are keys again.
    const std::vector<InputRecord> after = Decode("\033[200~x\033[201~\033[A");
    ASSERT_EQ(after.size(), 4u);
    EXPECT_EQ(after[2].vk, VK_UP);
    EXPECT_FALSE(after[2].fPasted);
}

// The first record of each paste says so, whether the paste begins with plain text, a
// control or a character beyond ASCII; nothing else does.
TEST(DecoderStream, EachPasteMarksItsFirstRecord)
{
    const std::vector<InputRecord> records = Decode("\033[200~ab\r\033[201~\033[200~\rc\033[201~\033[200~\xC3\xA9"
                                                    "d\033[201~x");
    Strings marked;
    for (const InputRecord &rec : records)
        if (rec.fPasteStart)
            marked.push_back(rec.vk ? "vk" + std::to_string(rec.vk) : std::string(1, char(rec.usChar)));
    ASSERT_EQ(marked.size(), 3u);
    EXPECT_EQ(marked[0], "a");
    EXPECT_EQ(marked[1], "vk" + std::to_string(VK_NEWLINE));
    EXPECT_NE(marked[2], "d") << "the letter beyond ASCII comes first";
    EXPECT_TRUE(records.front().fPasteStart);
}

TEST(DecoderStream, PastedTextGivesTheRecordsTypingGives)
{
    // Every printable character twice (so toggles go on and off), typed and pasted.
    std::string text;
    for (int i = 0; i < 2; ++i)
        for (char ch = ' '; ch < 0x7F; ++ch)
            text += ch;
    std::vector<InputRecord> pasted = Decode("\033[200~" + text + "\033[201~");
    for (InputRecord &rec : pasted) {
        EXPECT_TRUE(rec.fPasted);
        rec.fPasted = false;
    }
    EXPECT_EQ(Describe(pasted), Describe(Decode(text)));

    // A key held during the paste (kitty reports it) is seen by every pasted key.
    DecoderSettings kitty;
    kitty.fKitty = true;
    EXPECT_EQ(Describe(Decode("\033[57441;2u\033[200~a\033[201~", kitty)),
              (Strings{"key vk|scan|shift|toggle scan=2A ch=00 vk=09",
                       "key char|scan|shift|toggle scan=1E ch=61 vk=00 pasted",
                       "key scan|shift|up scan=1E ch=00 vk=00 pasted"}));
}

TEST(DecoderStream, PasteWithoutAnEndIsClosedWhenInputPauses)
{
    InputDecoder decoder;
    decoder.Feed("\033[200~x", 1000);
    ASSERT_TRUE(decoder.Deadline());
    decoder.Tick(*decoder.Deadline());
    EXPECT_FALSE(decoder.Deadline());
    decoder.Feed("\033[A", 3000);
    ASSERT_EQ(decoder.Records().size(), 4u);
    EXPECT_EQ(decoder.Records()[2].vk, VK_UP);
}

TEST(DecoderStream, MalformedSequencesAreDroppedWhole)
{
    const std::string svOverlong = "\033[" + std::string(5000, '1') + "~";
    const std::string svTooMany = "\033[" + std::string(40, ';') + "A";
    const std::string_view kBad[] = {
        svOverlong,
        svTooMany,
        "\033[?1;2X",        // an unknown private sequence
        "\033[1;2\x18",      // cancelled
        "\033[12;40R",       // a cursor report nobody asked for
        "\033[99~",          // no such key
        "\033]0;title\007",  // a window title string
        "\033]52;c;YWJj\033\\",
        "\033P0$r\033\\",  // a status string refused
        "\033[1:2:3:4:5:6:7:8:9u",
        "\xc3(",      // a truncated UTF-8 character: only "(" survives
        "\033O\033",  // SS3 cut short by ESC: Alt+O, and the ESC is the q's Alt
    };
    for (std::string_view sv : kBad) {
        SCOPED_TRACE(Printable(sv.substr(0, 40)));
        const std::string input = std::string(sv) + "q";
        InputDecoder decoder;
        decoder.Feed(input, kStart);
        decoder.Tick(kStart + 10000);
        // Whatever the bad part left, the q after it is a q, and nothing before the q
        // is a stray printable character other than what the comment names.
        ASSERT_GE(decoder.Records().size(), 2u);
        const InputRecord &last = decoder.Records()[decoder.Records().size() - 2];
        EXPECT_EQ(last.usChar, 'q');
        for (size_t i = 0; i + 2 < decoder.Records().size(); ++i) {
            const InputRecord &rec = decoder.Records()[i];
            const bool fAllowed = rec.usChar == 0 || rec.usChar == '(' || rec.usChar == 'O';
            EXPECT_TRUE(fAllowed) << Describe(rec);
        }
        EXPECT_TRUE(decoder.Replies().empty());
    }
}

TEST(DecoderStream, UnterminatedStringIsDroppedAfterTheSequenceTimeout)
{
    InputDecoder decoder;
    decoder.Feed("\033]0;never ends", 1000);
    ASSERT_TRUE(decoder.Deadline());
    EXPECT_EQ(*decoder.Deadline(), 1250u);
    decoder.Tick(1250);
    decoder.Feed("q", 1300);
    ASSERT_EQ(decoder.Records().size(), 2u);
    EXPECT_EQ(decoder.Records()[0].usChar, 'q');
}

TEST(DecoderStream, RepliesAreKeptApartFromKeys)
{
    DecoderSettings settings;
    settings.fFocusReports = true;  // the focus-in at the end counts
    InputDecoder decoder(settings);
    decoder.Feed("a\033[?62;22c\033[>41;379;0c\033[?31u\033[?2026;2$y\033[>4;2m\033P>|kitty(0.26.5)\033\\"
                 "\033[?12;40R\033[I\033P1$r2 q\033\\b",
                 kStart);
    ASSERT_EQ(decoder.Records().size(), 4u);
    EXPECT_EQ(decoder.Records()[0].usChar, 'a');
    EXPECT_EQ(decoder.Records()[2].usChar, 'b');
    EXPECT_EQ(Replies(decoder), "0:62,22,;1:41,379,0,;2:31,;4:2026,2,;5:4,2,;6:kitty(0.26.5);3:12,40,;7:;9:2 q;");
}

TEST(DecoderStream, CursorReportOnlyWhenAskedFor)
{
    InputDecoder decoder;
    decoder.Feed("\033[1;5R", kStart);  // Ctrl+F3
    EXPECT_EQ(decoder.Records().size(), 2u);
    EXPECT_TRUE(decoder.Replies().empty());

    decoder.ExpectCursorReport();
    decoder.Feed("\033[1;5R\033[1;5R", kStart);  // the answer, then Ctrl+F3 again
    EXPECT_EQ(decoder.Records().size(), 4u);
    ASSERT_EQ(decoder.Replies().size(), 1u);
    EXPECT_EQ(decoder.Replies()[0].kind, ReplyKind::CursorPosition);
    EXPECT_EQ(decoder.Replies()[0].Param(1), 5u);

    // An expected report that never came is forgotten at the device attributes.
    decoder.ExpectCursorReport();
    decoder.Feed("\033[?62c\033[1;5R", kStart);
    EXPECT_EQ(decoder.Records().size(), 6u);
}

TEST(DecoderStream, TakeHandsOverAndEmpties)
{
    InputDecoder decoder;
    decoder.Feed("ab\033[?1c", kStart);
    std::vector<InputRecord> records;
    std::vector<TerminalReply> replies;
    decoder.TakeRecords(records);
    decoder.TakeReplies(replies);
    EXPECT_EQ(records.size(), 4u);
    EXPECT_EQ(replies.size(), 1u);
    EXPECT_TRUE(decoder.Records().empty());
    EXPECT_TRUE(decoder.Replies().empty());
}

}  // namespace
