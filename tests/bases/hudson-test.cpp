// The Hudson reader: records and text records decoded from built bytes, every check on
// a base built with exactly that defect, and damaged bases that end in findings.
#include <gtest/gtest.h>

#include "bases/readers/hudson-fields.h"
#include "bases/readers/hudson-reader.h"
#include "tests/bases/check-fixture.h"

namespace {

// Builds Hudson message bases as in-memory files and checks both the reader that decodes them and
// the checker that reports their defects. Reader tests open the built files through OpenHudson and
// compare decoded records with the sample messages or with bytes laid out by hand. Checker tests
// start from a sound base, change chosen bytes through small accessors that return references into
// the built file map, and look at the findings of a check run. The edits rely on fixed record
// sizes: 187 bytes for a header, 256 for text, 3 for an index entry and 36 for a recipient entry.
BuiltBase SoundBase(size_t count = 8) { return BuildHudson(SampleMessages(count)); }

// Keeps the opened files alive for the readers made from them: Reader() passes a reference and raw
// pointers, so this object must outlive each reader. The directory is declared before the files
// and is therefore destroyed after them.
struct OpenHudson {
    explicit OpenHudson(const BuiltBase &built) : dir(built.files)
    {
        info = dir.Open("msginfo.bbs"), hdr = dir.Open("msghdr.bbs"), txt = dir.Open("msgtxt.bbs");
        idx = dir.Open("msgidx.bbs"), toidx = dir.Open("msgtoidx.bbs");
    }
    // The information file is dereferenced and so must have opened; the other four go in as
    // pointers, for which the reader also takes null.
    HudsonReader Reader() { return HudsonReader(*info, hdr.get(), txt.get(), idx.get(), toidx.get()); }
    MemoryBaseDir dir;
    std::unique_ptr<BaseFile> info, hdr, txt, idx, toidx;
};

TEST(HudsonReader, DecodesRecordsAndJoinsTextRecords)
{
    auto msgs = SampleMessages(8);
    msgs[1].text = std::string(300, 'x');  // two text records: 255 and the rest
    const BuiltBase built = BuildHudson(msgs);
    OpenHudson base(built);
    HudsonReader rd = base.Reader();

    const auto info = rd.ReadInfo();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->lowMsg, 1);
    EXPECT_EQ(info->highMsg, 8);
    // Eight records but seven messages in the totals: the record at index 3 is deleted, and the
    // deleted one is not counted.
    EXPECT_EQ(info->totalMsgs, 7);
    EXPECT_EQ(info->activeMsgs[0] + info->activeMsgs[1] + info->activeMsgs[2], 7);

    EXPECT_EQ(rd.HeaderCount(), 8u);
    // Record indexes start at 0 and message numbers at 1, so index 1 holds message 2.
    const auto hdr = rd.ReadHeader(1);
    ASSERT_TRUE(hdr);
    EXPECT_EQ(hdr->msgNum, 2);
    EXPECT_EQ(hdr->board, 2);
    EXPECT_EQ(hdr->to, msgs[1].to);
    EXPECT_EQ(hdr->from, msgs[1].from);
    EXPECT_EQ(hdr->subject, msgs[1].subject);
    EXPECT_EQ(hdr->time, "14:30");
    EXPECT_EQ(hdr->date, "03-15-26");
    EXPECT_EQ(FormatField(*FieldOfControl(kHudsonHeaderFields, 1428), hdr->bytes), msgs[1].from);
    const auto text = rd.ReadText(*hdr);
    ASSERT_TRUE(text);
    // The body is checked from the end because a MSGID control line stands before it in the stored
    // text.
    EXPECT_TRUE(text->ends_with(std::string(300, 'x')));
    EXPECT_TRUE(text->starts_with("\x01MSGID: "));

    EXPECT_EQ(rd.ReadHeader(3)->attribute & kHudsonAttrDeleted, kHudsonAttrDeleted);
    // A deleted message keeps its header with the deleted bit set, while its index entry has the
    // number replaced by the deleted marker.
    EXPECT_EQ(rd.ReadIdx(3)->msgNum, kHudsonIdxDeleted);
    EXPECT_EQ(rd.ReadIdx(4)->board, 2);
    EXPECT_EQ(rd.ReadToIdx(4)->name, msgs[4].to);
    // Eight headers have the indexes 0 to 7, so 8 is the first one past the end.
    EXPECT_FALSE(rd.ReadHeader(8));
}

TEST(HudsonReader, LengthBytesZeroAnd255)
{
    std::vector<uint8_t> hdr(187);
    hdr[10] = 2;  // two text records from record 0
    // Two records of 256 bytes, each a length byte and up to 255 bytes of text. Both are filled
    // with 'a', so bytes wrongly taken from the second, whose length is 0, would show up in the
    // joined text.
    std::vector<uint8_t> txt(512, 'a');
    txt[0] = 255;
    txt[256] = 0;
    BuiltBase built;
    built.files = {{"MSGINFO.BBS", std::vector<uint8_t>(406)}, {"MSGHDR.BBS", hdr}, {"MSGTXT.BBS", txt}};
    OpenHudson base(built);
    HudsonReader rd = base.Reader();
    EXPECT_EQ(*rd.ReadText(*rd.ReadHeader(0)), std::string(255, 'a'));
    // A length byte of 255 in a name takes the rest of the record, no more; what a
    // control shows ends at the first zero, the uncut bytes stay in the record.
    hdr[42] = 255;
    // The zeros are appended as single characters, since a string literal converted to std::string
    // would end at the first of them. The whole is 11 + 2 + 1 + 19 = 33 bytes, which fits the 35
    // bytes that follow the length byte in a recipient entry.
    const std::string rest = std::string("Alice Sysop") + '\0' + '\0' + "\x1dWelcome to the base";
    std::copy(rest.begin(), rest.end(), hdr.begin() + 43);
    const auto decoded = DecodeHudsonHeader(hdr);
    EXPECT_EQ(decoded->to, "Alice Sysop");
    // The length byte is at 42 and the name starts at 43, so a length of 255 is cut to the 144
    // bytes left in the record.
    EXPECT_EQ(PascalBytes(decoded->bytes, 42).size(), 187u - 43u);
    EXPECT_EQ(PascalBytes(decoded->bytes, 42).substr(0, rest.size()), rest);
    std::vector<uint8_t> toidx(36);
    toidx[0] = uint8_t(rest.size());
    std::copy(rest.begin(), rest.end(), toidx.begin() + 1);
    EXPECT_EQ(DecodeHudsonToIdx(toidx)->name, "Alice Sysop");
    EXPECT_EQ(DecodeHudsonToIdx(toidx)->bytes, rest);
}

TEST(HudsonCheck, SoundBasesAreClean)
{
    for (const size_t count : {size_t(0), size_t(1), size_t(40)}) {
        const auto run = RunCheck(BaseFormat::Hudson, BuildHudson(SampleMessages(count)).files);
        EXPECT_EQ(run.findings.size(), 0u) << count << " messages:\n" << run.Text();
        EXPECT_EQ(run.summary.cMessages, count);
    }
}

// These accessors return the file's bytes inside the base, so an edit changes what the check will
// read. The map is indexed with the upper-case name, and a name that is not there would add an
// empty file.
std::vector<uint8_t> &Info(BuiltBase &b) { return b.files["MSGINFO.BBS"]; }
std::vector<uint8_t> &Hdrs(BuiltBase &b) { return b.files["MSGHDR.BBS"]; }
std::vector<uint8_t> &Txt(BuiltBase &b) { return b.files["MSGTXT.BBS"]; }
std::vector<uint8_t> &Idx(BuiltBase &b) { return b.files["MSGIDX.BBS"]; }
TEST(HudsonReader, BoardLines)
{
    HudsonInfo info{};
    info.activeMsgs[0] = 7;
    // Index 19 is board 20, the last column of the second line; 65535 is the largest 16-bit count
    // and still leaves a blank before it in its six-character column.
    info.activeMsgs[19] = 65535;
    const auto lines = HudsonBoardLines(info);
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(lines[0], "001-010     7     0     0     0     0     0     0     0     0     0");
    EXPECT_EQ(lines[1], "011-020     0     0     0     0     0     0     0     0     0 65535");
    EXPECT_TRUE(lines[19].starts_with("191-200 "));
}

TEST(HudsonReader, ReadsAtAnyByteOffsetAndWithoutItsTextOrHeaderFile)
{
    const BuiltBase built = SoundBase(4);
    OpenHudson base(built);
    HudsonReader rd = base.Reader();
    EXPECT_EQ(rd.HeaderFileSize(), 4u * 187);
    // "previous" from an offset that is no multiple of 187 reads the bytes there.
    const auto unaligned = rd.ReadHeaderAt(187 + 2);
    ASSERT_TRUE(unaligned);
    // The message number is the first word of a header and the previous reply the word at offset
    // 2. Decoding from 187 + 2 therefore shows header 1's previous reply as the message number.
    EXPECT_EQ(unaligned->msgNum, rd.ReadHeader(1)->prevReply);
    // "last" is the length - 187; past the end the short read says how much there was.
    const auto past = rd.ReadHeaderAt(4 * 187 - 100);
    ASSERT_FALSE(past);
    // The file is 748 bytes long and the read starts at 648, so 100 of the 187 bytes wanted are
    // there, and the offset after them is the end of the file.
    EXPECT_EQ(past.Error().cbGot, 100u);
    EXPECT_EQ(past.Error().OffAfter(), rd.HeaderFileSize());
    // Each text record's length byte is there for the dump's marks.
    const auto rec = rd.ReadTextRecord(rd.ReadHeader(0)->startRec);
    ASSERT_TRUE(rec);
    // The length byte equals the size of the whole text only because message 0 fits in one text
    // record.
    EXPECT_EQ((*rec)[0], rd.ReadText(*rd.ReadHeader(0))->size());

    // With the information file alone, the sizes are 0 and the reads fail as results instead of
    // touching a null file.
    HudsonReader bare(*base.info, nullptr, nullptr, nullptr, nullptr);
    EXPECT_TRUE(bare.ReadInfo());
    EXPECT_EQ(bare.HeaderFileSize(), 0u);
    EXPECT_EQ(bare.TextFileSize(), 0u);
    EXPECT_FALSE(bare.ReadHeaderAt(0));
    EXPECT_FALSE(bare.ReadTextRecord(0));
}

std::vector<uint8_t> &ToIdx(BuiltBase &b) { return b.files["MSGTOIDX.BBS"]; }
// Offset of the third header, 374. The index edits below use entry 2 as well, so they damage the
// same message.
constexpr size_t kHdr2 = 2 * 187;

// Each case names a defect, the edit that makes it and the check that must report it. An edit has
// to keep the related values in step, or another check may answer first: for the total against the
// headers, the total goes from 7 to 8 and board 1 gains one, so the boards still add up to the
// total and only the seven live headers disagree.
const DefectCase kDefects[] = {
    {"total against the boards", [](BuiltBase &b) { PutU16(Info(b), 4, 9); }, Check::HudsonTotal},
    {"board count against the headers", [](BuiltBase &b) { PutU16(Info(b), 6, 9), PutU16(Info(b), 8, 0); },
     Check::HudsonBoardCount},
    {"total against the headers",
     [](BuiltBase &b) { PutU16(Info(b), 4, 8), PutU16(Info(b), 6, uint16_t(GetU32(Info(b), 6) + 1)); },
     Check::HudsonTotalHeaders},
    {"previous reply outside", [](BuiltBase &b) { PutU16(Hdrs(b), kHdr2 + 2, 99); }, Check::HudsonPrevReply},
    {"next reply outside", [](BuiltBase &b) { PutU16(Hdrs(b), kHdr2 + 4, 99); }, Check::HudsonNextReply},
    {"times read", [](BuiltBase &b) { PutU16(Hdrs(b), kHdr2 + 6, 1); }, Check::HudsonTimesRead},
    {"text start past the file", [](BuiltBase &b) { PutU16(Hdrs(b), kHdr2 + 8, 500); }, Check::HudsonTextStart},
    {"no text records", [](BuiltBase &b) { PutU16(Hdrs(b), kHdr2 + 10, 0); }, Check::HudsonTextRecords},
    {"text records past the file", [](BuiltBase &b) { PutU16(Hdrs(b), kHdr2 + 10, 0xFFFF); }, Check::HudsonTextRecords},
    {"board 0", [](BuiltBase &b) { PutU8(Hdrs(b), kHdr2 + 26, 0); }, Check::HudsonBoard},
    {"board 201", [](BuiltBase &b) { PutU8(Hdrs(b), kHdr2 + 26, 201); }, Check::HudsonBoard},
    {"index number", [](BuiltBase &b) { PutU16(Idx(b), 2 * 3, 77); }, Check::HudsonIdxNumber},
    {"index board", [](BuiltBase &b) { PutU8(Idx(b), 2 * 3 + 2, 77); }, Check::HudsonIdxBoard},
    {"recipient index name", [](BuiltBase &b) { PutU8(ToIdx(b), 2 * 36 + 1, 'Z'); }, Check::HudsonToIdxName},
    {"index records against headers", [](BuiltBase &b) { ToIdx(b).resize(7 * 36); }, Check::HudsonIdxCount},
    {"index not whole records", [](BuiltBase &b) { Idx(b).push_back(0); }, Check::FileSize},
    {"headers not whole records", [](BuiltBase &b) { Hdrs(b).resize(Hdrs(b).size() - 20); }, Check::FileSize},
    {"text file cut short", [](BuiltBase &b) { Txt(b).resize(Txt(b).size() - 256); }, Check::HudsonTextRecords},
    {"base information cut short", [](BuiltBase &b) { Info(b).resize(100); }, Check::FileSize},
    {"no index", [](BuiltBase &b) { b.files.erase("MSGIDX.BBS"); }, Check::FileMissing},
};

TEST(HudsonCheck, EachDefectIsFound)
{
    // The lambda fills in the default count; a plain pointer to SoundBase would still need its
    // argument.
    ExpectEachDefectFound(
        BaseFormat::Hudson, [] { return SoundBase(); }, kDefects);
}

// The BBS programs name a message its recipient has read "* Received *" in
// MsgToIdx.bbs; only without the header's received bit is that a wrong name.
TEST(HudsonCheck, AReceivedMessageMayBeNamedAsReceivedInTheRecipientIndex)
{
    // The outcome turns on bit 0x0010 alone: 0x0008 beside it does not bring the finding back, and
    // 0x0008 without it does not prevent one.
    const struct {
        uint16_t fsAttr;
        bool fFinding;
    } kCases[] = {{0x0010, false}, {0x0018, false}, {0x0000, true}, {0x0008, true}};
    for (const auto &c : kCases) {
        BuiltBase b = SoundBase();
        PutU16(Hdrs(b), kHdr2 + 24, c.fsAttr);
        const std::string szName = "* Received *";
        // The new length, 12, goes in with the name, so whatever is left of the old recipient
        // behind it is not part of the name.
        ToIdx(b)[2 * 36] = uint8_t(szName.size());
        std::copy(szName.begin(), szName.end(), ToIdx(b).begin() + 2 * 36 + 1);
        const auto run = RunCheck(BaseFormat::Hudson, b.files);
        EXPECT_EQ(run.Has(Check::HudsonToIdxName), c.fFinding) << std::hex << c.fsAttr << "\n" << run.Text();
        // Counting all findings shows that the changed attribute and name upset no other check.
        EXPECT_EQ(run.findings.size(), c.fFinding ? 1u : 0u) << run.Text();
    }
}

TEST(HudsonCheck, MissingTextFileIsUnreadable)
{
    auto files = SoundBase().files;
    files.erase("MSGTXT.BBS");
    // A missing index is one finding among others, as in the table above, but without the text
    // file the summary calls the base unreadable.
    EXPECT_FALSE(RunCheck(BaseFormat::Hudson, files).summary.fReadable);
}

}  // namespace
