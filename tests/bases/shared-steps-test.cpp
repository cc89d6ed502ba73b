// The pure steps the inspectors and `orx --check` share: the view conversion of the
// three formats, the text and dump ranges with their marks, the target checks and the
// index windows' lines, each from a table of cases.
#include <gtest/gtest.h>

#include <string>

#include "bases/readers/index-lines.h"
#include "bases/readers/jam-reader.h"
#include "bases/readers/ranges.h"
#include "bases/readers/view-text.h"
#include "tests/bases/check-fixture.h"

namespace {

// Runs the shared steps on small inputs built by hand, with headers filled in directly and reads
// served from memory, so each expected number can be worked out from the case beside it. Convert
// drives the view cases: it feeds the input in blocks of cbBlock bytes, which must not be 0 or the
// loop would not advance, and collects the output in one string. It takes the converter by value,
// so one converter can serve several runs, each starting from its initial state. SaneBase and
// Frame supply the Squish headers that the range and target tests then vary.
std::string Convert(ViewConverter conv, std::string_view in, size_t cbBlock = 512)
{
    std::string out;
    for (size_t i = 0; i < in.size(); i += cbBlock) {
        const auto part = in.substr(i, cbBlock);
        conv.Feed(ByteSpan(reinterpret_cast<const uint8_t *>(part.data()), part.size()), out);
    }
    return out;
}

// The strings are std::string because a case may hold a NUL, which would end a plain C string.
// cbCtrl matters only when fSquish is set.
struct ViewCase {
    const char *pszName;
    bool fSquish;
    uint32_t cbCtrl;
    bool fKeepSoftCr;
    std::string in;
    std::string out;
};

// The control length of 23 is 15 bytes for the first kludge, 7 for the second and 1 for the NUL,
// so "Hi" is the first byte of text. Squish text that does not open with a kludge gets a line end
// in front; plain text does not. Some literals are split because a hex escape takes in every hex
// digit that follows: "\x01A" would be a single character.
const ViewCase kViews[] = {
    {"two kludges, then a text line", true, 23, false, std::string("\x01MSGID: 1:2/3 1\x01PID: X") + '\0' + "Hi\r",
     std::string("\x01MSGID: 1:2/3 1\n\x01PID: X") + '\0' + "\nHi\n"},
    {"no control information", true, 0, false, "Hi\rthere", "\nHi\nthere"},
    {"a kludge after a line end stays on its line", true, 0, false,
     "\x01"
     "A\r\x01"
     "B",
     "\x01"
     "A\n\x01"
     "B"},
    {"soft CR dropped", true, 0, false,
     "a\x8D"
     "b",
     "\nab"},
    {"soft CR kept", true, 0, true,
     "a\x8D"
     "b",
     "\na\x8D"
     "b"},
    {"JAM: CR LF is one line end", false, 0, false, "one\r\ntwo\r\n", "one\ntwo\n"},
    {"JAM: a bare LF is no line end", false, 0, false, "one\ntwo", "onetwo"},
    {"JAM: soft CR dropped", false, 0, false,
     "a\x8D"
     "b",
     "ab"},
    {"JAM: soft CR kept", false, 0, true,
     "a\x8D"
     "b",
     "a\x8D"
     "b"},
    {"JAM: a kludge stays where it is", false, 0, false, "x\x01y", "x\x01y"},
};

TEST(ViewConversion, FollowsEachFormatsRules)
{
    for (const auto &c : kViews) {
        const auto conv =
            c.fSquish ? ViewConverter::Squish(c.cbCtrl, c.fKeepSoftCr) : ViewConverter::Plain(c.fKeepSoftCr);
        EXPECT_EQ(Convert(conv, c.in), c.out) << c.pszName;
        // Fed a byte at a time, the text comes out the same: the state crosses blocks.
        EXPECT_EQ(Convert(conv, c.in, 1), c.out) << c.pszName << ", byte by byte";
    }
}

TEST(ViewText, LoadsInBlocksBoundsTheTextAndReportsAFailedRead)
{
    const std::string text(5000, 'a');
    std::vector<std::pair<uint64_t, size_t>> reads;
    const RangeReader read = [&](uint64_t pos, std::span<uint8_t> ab) -> ReadResult<size_t> {
        reads.emplace_back(pos, ab.size());
        // Reads from 4096 on fail. The error carries the offset, the bytes wanted and the 3 bytes
        // that did arrive.
        if (pos >= 4096)
            return ReadError{1000 + pos, ab.size(), 3};
        const size_t cb = std::min<size_t>(ab.size(), text.size() - pos);
        std::fill_n(ab.begin(), cb, 'a');
        return cb;
    };
    // The limit of 1500 is below the 4000 bytes available, so the text is cut there and marked as
    // cut, without an error.
    const ViewText cut = LoadViewText(read, 4000, ViewConverter::Plain(false), 1500);
    EXPECT_EQ(cut.text, std::string(1500, 'a'));
    EXPECT_TRUE(cut.fCut);
    EXPECT_FALSE(cut.error);
    for (const auto &[pos, cb] : reads)
        EXPECT_LE(cb, 512u) << pos;

    // Eight blocks of 512 succeed and the ninth, at 4096, fails. OffAfter adds the 3 bytes read to
    // the error's offset, giving 1000 + 4096 + 3.
    const ViewText failed = LoadViewText(read, 5000, ViewConverter::Plain(false));
    ASSERT_TRUE(failed.error);
    EXPECT_EQ(failed.error->OffAfter(), 1000u + 4096u + 3u);
    EXPECT_EQ(failed.error->cbWant, 512u);
    EXPECT_TRUE(failed.text.empty());  // the view is emptied
}

TEST(ViewText, HudsonTakesEachRecordsCountedCharacters)
{
    auto msgs = SampleMessages(2);
    msgs[1].kludges.clear();
    // 303 characters do not fit in one record, which holds 255 after its length byte, so the run
    // of x must continue across the boundary without the next length byte showing up in it.
    msgs[1].text = std::string(300, 'x') + "\r\ny";
    const BuiltBase built = BuildHudson(msgs);
    MemoryBaseDir dir(built.files);
    auto info = dir.Open(kMsgInfoName), hdr = dir.Open(kMsgHdrName), txt = dir.Open(kMsgTxtName);
    HudsonReader rd(*info, hdr.get(), txt.get(), nullptr, nullptr);
    const auto h = rd.ReadHeader(1);
    ASSERT_TRUE(h);
    EXPECT_EQ(LoadHudsonViewText(rd, *h, false).text, std::string(300, 'x') + "\ny");
    // Without a text file the load has to report an error, not an empty text.
    HudsonReader noText(*info, hdr.get(), nullptr, nullptr, nullptr);
    EXPECT_TRUE(LoadHudsonViewText(noText, *h, false).error);
}

// These sizes are behind the numbers in the tests: targets run from 256 up to but not including
// 10000, and a frame's content starts 28 bytes after the frame.
SquishBaseHeader SaneBase()
{
    SquishBaseHeader base{};
    base.cbHeader = 256;
    base.endFrame = 10000;
    base.cbFrameHeader = 28;
    return base;
}

// The valid id is needed to get any range at all. cbFrame is the room in the frame, cbMsg the part
// of it that the message uses.
SquishFrameHeader Frame(uint32_t cbFrame, uint32_t cbMsg)
{
    SquishFrameHeader frame{};
    frame.id = kSquishFrameId;
    frame.cbFrame = cbFrame;
    frame.cbMsg = cbMsg;
    return frame;
}

TEST(Ranges, SquishTextAndDumpRangesAndTheTail)
{
    using S = RangeAnswer::State;
    const SquishBaseHeader base = SaneBase();
    const struct {
        uint32_t cbFrame, cbMsg;
        S text;
        uint64_t cbText;
        S dump;
        uint64_t cbDump;
        const char *pszError;
    } kCases[] = {
        {300, 250, S::Ok, 12, S::Ok, 62, ""},
        {300, 0, S::Empty, 0, S::Ok, 62, ""},
        {300, 100, S::BadLength, 0, S::Ok, 62, "Invalid message length: 100"},
        {100, 100, S::BadLength, 0, S::BadLength, 0, "Invalid message length: 100"},
    };
    // The text starts 28 + 238 bytes after the frame, past the frame header and the message
    // header. Its length is cbMsg - 238, so 250 gives 12; the dump takes cbFrame - 238, so 300
    // gives 62. A cbMsg of 0 is an empty message, while 100 is too short for the message header
    // and is an error. The dump looks at cbFrame alone and stays available in the third row.
    for (const auto &c : kCases) {
        const auto frame = Frame(c.cbFrame, c.cbMsg);
        const auto text = SquishTextRange(base, 1000, frame);
        EXPECT_EQ(text.state, c.text) << c.cbMsg;
        EXPECT_EQ(text.range.off, 1000u + 28 + 238);
        EXPECT_EQ(text.range.cb, c.cbText);
        EXPECT_EQ(text.Error(), c.pszError);
        const auto dump = SquishDumpRange(base, 1000, frame);
        EXPECT_EQ(dump.state, c.dump);
        EXPECT_EQ(dump.range.cb, c.cbDump);
    }
    EXPECT_EQ(SquishDumpRange(base, 1000, Frame(100, 100)).Error(), "Invalid frame length: 100");
    auto wrongId = Frame(300, 250);
    wrongId.id = 0;
    EXPECT_EQ(SquishTextRange(base, 1000, wrongId).state, S::No);

    // The tail after the message, both ends included: it stops at the frame's last byte.
    const auto tail = SquishTailMarks(base, 1000, Frame(300, 250));
    ASSERT_EQ(tail.size(), 1u);
    EXPECT_EQ(tail[0].first, 1000u + 28 + 250);
    EXPECT_EQ(tail[0].last, 1000u + 28 + 299);
    EXPECT_TRUE(SquishTailMarks(base, 1000, Frame(300, 300)).empty());
}

TEST(Ranges, JamAndHudsonTextRanges)
{
    JamBaseHeader base{};
    base.signature = kJamSignature;
    JamMsgHeader msg{};
    msg.signature = kJamSignature;
    msg.txtOffset = 77;
    msg.txtLen = 5;
    EXPECT_EQ(JamTextRange(base, msg).state, RangeAnswer::State::Ok);
    EXPECT_EQ(JamTextRange(base, msg).range.End(), 82u);
    msg.txtLen = 0;
    EXPECT_EQ(JamTextRange(base, msg).state, RangeAnswer::State::Empty);
    base.signature = 0;
    // The length is still 0 here, so the bad signature takes precedence over Empty.
    EXPECT_EQ(JamTextRange(base, msg).state, RangeAnswer::State::No);

    HudsonInfo info{};
    HudsonHeader hdr{};
    hdr.startRec = 2;
    hdr.numRecs = 3;
    EXPECT_EQ(HudsonTextRange(info, hdr).state, RangeAnswer::State::No);  // an empty base
    info.totalMsgs = 1;
    // Records are 256 bytes and counted from 0: record 2 starts at 512, and three of them make 768
    // bytes.
    EXPECT_EQ(HudsonTextRange(info, hdr).range.off, 512u);
    EXPECT_EQ(HudsonTextRange(info, hdr).range.cb, 768u);
}

TEST(Ranges, HudsonRecordMarks)
{
    std::vector<uint8_t> block(3 * 256);
    block[0] = 255;  // full: only its length byte
    block[256] = 0;  // empty: bytes 1-255 too
    block[512] = 10;
    // The block is taken to start at file offset 1024. Every record gets a mark for its length
    // byte and, unless full, a second for the unused bytes: the third starts at 1536, its 10
    // characters end at 1546, and the rest is 1547 to 1791.
    const auto marks = HudsonDumpMarks(1024, block);
    const std::vector<std::pair<uint64_t, uint64_t>> expected = {
        {1024, 1024}, {1280, 1280}, {1281, 1535}, {1536, 1536}, {1547, 1791}};
    ASSERT_EQ(marks.size(), expected.size());
    for (size_t i = 0; i < marks.size(); ++i)
        EXPECT_EQ(std::make_pair(marks[i].first, marks[i].last), expected[i]) << i;
}

TEST(Ranges, TargetChecks)
{
    const SquishBaseHeader base = SaneBase();
    EXPECT_TRUE(SquishTargetOk(base, 256));
    EXPECT_TRUE(SquishTargetOk(base, 9999));
    EXPECT_FALSE(SquishTargetOk(base, 10000));
    EXPECT_FALSE(SquishTargetOk(base, 0));
    // Targets are signed, so a step back past the start arrives as a negative number and is
    // refused.
    EXPECT_FALSE(SquishTargetOk(base, -5));
    SquishBaseHeader insane = base;
    insane.cbHeader = 100;
    EXPECT_TRUE(SquishTargetOk(insane, 0));  // an insane header lets every target through

    JamBaseHeader jam{};
    jam.signature = kJamSignature;
    EXPECT_TRUE(JamTargetOk(jam, 2000, 1024));
    EXPECT_FALSE(JamTargetOk(jam, 2000, 2000));
    EXPECT_FALSE(JamTargetOk(jam, 1024, 0));  // last of a base with only its header
    // Next after a subfield length of 0xFFFFFFF0: summed in 64 bits, past the file.
    JamMsgHeader msg{};
    msg.subfieldLen = 0xFFFFFFF0;
    // The sum is 1024 + 76 + 0xFFFFFFF0 = 4294968380, far past the 1 MiB file. In 32 bits it would
    // wrap to 1084 and pass as a valid target.
    EXPECT_FALSE(JamTargetOk(jam, 1u << 20, int64_t(JamNextHeader(1024, msg))));
    jam.signature = 0;
    EXPECT_TRUE(JamTargetOk(jam, 2000, -1));

    HudsonInfo info{};
    // With no messages counted, the target is not checked, even though 5000 lies far past the 187
    // bytes of the file.
    EXPECT_TRUE(HudsonTargetOk(info, 187, 5000));
    info.totalMsgs = 3;
    EXPECT_TRUE(HudsonTargetOk(info, 500, HudsonLastTarget(500)));  // 313: not a multiple of 187
    EXPECT_FALSE(HudsonTargetOk(info, 374, 374));                   // next from the last header
    // A file shorter than one 187-byte header has no last header to go to.
    EXPECT_FALSE(HudsonTargetOk(info, 100, HudsonLastTarget(100)));
}

TEST(IndexLines, LayoutsOfTheThreeFormats)
{
    // The second value is printed as signed, so 0xFFFFFFFF shows as -1. The top bit of the hash
    // decides the last column: 0x80000001 gives yes, 1 gives no, and the hash itself is printed
    // with the bit left in.
    EXPECT_EQ(SquishIndexLine(3, {0x1234, 0xFFFFFFFF, 0x80000001}),
              "3      \xB3 00001234 \xB3 -1          \xB3 80000001 \xB3 yes");
    EXPECT_EQ(SquishIndexLine(12, {0x100, 7, 1}), "12     \xB3 00000100 \xB3 7           \xB3 00000001 \xB3 no");
    // Either an offset of 0 or a message id of 0xFFFFFFFF makes an entry inactive.
    EXPECT_TRUE(SquishIndexInactive({0, 5, 0}));
    EXPECT_TRUE(SquishIndexInactive({0x100, 0xFFFFFFFF, 0}));
    EXPECT_FALSE(SquishIndexInactive({0x100, 5, 0}));
    // 51 is also the length of the header line below, so the two frame the rows at equal width;
    // the JAM pair shares 32 and the Hudson pair 50.
    EXPECT_EQ(SquishIndexFooterLine().size(), 51u);
    EXPECT_EQ(SquishIndexHeaderLine(), "msgn \xC4\xC4\xC2 offs \xC4\xC4\xC4\xC4\xC2 umsg \xC4\xC4\xC4\xC4\xC4\xC4\xC4"
                                       "\xC2 hash \xC4\xC4\xC4\xC4\xC2 read \xC4");

    // The number shown is the base number plus the record's position, 1 + 4 = 5. The record holds
    // the CRC first, but the line shows the offset first.
    EXPECT_EQ(JamIndexLine(1, 4, {0xABCD, 0x400}), "5          \xB3 00000400 \xB3 0000abcd");
    EXPECT_TRUE(JamIndexInactive({0, kJamNoHeader}));
    EXPECT_EQ(JamIndexHeaderLine(), "msgn \xC4\xC4\xC4\xC4\xC4\xC4\xC2 offs \xC4\xC4\xC4\xC4\xC2 crc32 \xC4\xC4");
    EXPECT_EQ(JamIndexFooterLine().size(), 32u);

    EXPECT_EQ(HudsonIndexLine({17, 3}, {"Sysop", "Sysop"}), "17    \xB3 003   \xB3 Sysop");
    // The number 0xFFFF marks the entry as inactive, even though its second value is an ordinary
    // 1.
    EXPECT_TRUE(HudsonIndexInactive({0xFFFF, 1}));
    EXPECT_EQ(HudsonIndexHeaderLine().size(), 50u);
    EXPECT_EQ(HudsonIndexFooterLine().size(), 50u);
}

}  // namespace
