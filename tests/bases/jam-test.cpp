// The JAM reader: records and subfields decoded from built bytes, every check on a base
// built with exactly that defect, and damaged bases that end in findings.
#include <gtest/gtest.h>

#include "bases/readers/formatters.h"
#include "bases/readers/jam-fields.h"
#include "bases/readers/jam-reader.h"
#include "bases/readers/ranges.h"
#include "tests/bases/check-fixture.h"

namespace {

// Builds whole JAM bases in memory and examines them two ways: call by call through JamReader, and
// through RunCheck, which turns a base into findings and a summary. SoundBase gives the base that
// the defect cases start from; the patches in kDefects overwrite, cut or remove parts of it
// through Jhr, Jdx and Hdr, and ExpectEachDefectFound takes the base and the table together. Array
// positions count from 0 while the message numbers in the base count from 1, so offsets[2] belongs
// to message 3.
BuiltBase SoundBase(size_t count = 8) { return BuildJam("ECHO", SampleMessages(count)); }

TEST(JamReader, DecodesHeadersSubfieldsTextAndIndex)
{
    auto msgs = SampleMessages(8);
    msgs[2].subject.clear();  // a subfield of length 0
    const BuiltBase built = BuildJam("ECHO", msgs);
    MemoryBaseDir dir(built.files);
    auto jhr = dir.Open("echo.jhr"), jdt = dir.Open("echo.jdt"), jdx = dir.Open("echo.jdx");
    // Stops the test before the dereference of jhr below if a file did not open. The lower-case
    // names also have to find the upper-case keys that the builder uses.
    ASSERT_TRUE(jhr && jdt && jdx);
    JamReader rd(*jhr, jdt.get(), jdx.get());

    const auto base = rd.ReadBaseHeader();
    ASSERT_TRUE(base);
    EXPECT_EQ(base->signature, kJamSignature);
    // Eight headers are stored, but message 4 is deleted and does not count as active.
    EXPECT_EQ(base->activeMsgs, 7u);
    EXPECT_EQ(base->baseMsgNum, 1u);
    EXPECT_EQ(base->passwordCrc, kJamNoPassword);

    const auto msg = rd.ReadMsgHeader(built.offsets[2]);
    ASSERT_TRUE(msg);
    EXPECT_EQ(msg->revision, 1);
    EXPECT_EQ(msg->msgNum, 3u);
    EXPECT_EQ(msg->txtLen, msgs[2].text.size());
    EXPECT_EQ(FormatUnixDate(msg->dateWritten), "15/Mar/26 14:32");
    // The same date by a second route: the field row found for 1321 formats the raw header bytes,
    // so a wrong offset in the field table shows up even when the decoded member is right.
    EXPECT_EQ(FormatField(*FieldOfControl(kJamMsgHeaderFields, 1321), msg->bytes), "15/Mar/26 14:32");
    EXPECT_EQ(FormatField(*FieldOfControl(kJamBaseHeaderFields, 1305), base->bytes), "ffffffff");
    // Headers lie back to back: the next one starts after the fixed part plus the subfield area,
    // which is what makes a walk through the .JHR possible.
    EXPECT_EQ(built.offsets[3], built.offsets[2] + kJamMsgHeaderSize + msg->subfieldLen);

    const auto list = rd.ReadSubfields(built.offsets[2], *msg);
    EXPECT_TRUE(list.marks.empty());
    ASSERT_EQ(list.fields.size(), 7u);
    EXPECT_EQ(list.fields[0].off, built.offsets[2] + kJamMsgHeaderSize);
    const char *const kNames[] = {"OADDRESS", "SENDERNAME", "RECVRNAME", "SUBJECT", "MSGID", "PID", "FTSKLUDGE"};
    for (size_t i = 0; i < list.fields.size(); ++i)
        EXPECT_EQ(JamSubfieldName(list.fields[i].hdr.loId, list.fields[i].hdr.hiId), kNames[i]);
    EXPECT_EQ(list.fields[1].data, msgs[2].from);
    // The emptied subject still takes up a subfield of its own, so the list keeps all seven
    // entries.
    EXPECT_EQ(list.fields[3].hdr.datLen, 0u);
    EXPECT_EQ(list.fields[6].data, "TZUTC: 0300");
    // An id without a name comes out as four hex digits (3000 is 0x0bb8); a nonzero high id adds
    // its own four, so 4 with high id 1 is not taken for a plain 4.
    EXPECT_EQ(JamSubfieldName(3000, 0), "0bb8");
    EXPECT_EQ(JamSubfieldName(4, 1), "0004/0001");

    const ByteRange range = JamTextRange(*base, *msg).range;
    EXPECT_EQ(ReadWhole([&](uint64_t pos, std::span<uint8_t> ab) { return rd.ReadRange(range, pos, ab); }, range.cb),
              msgs[2].text);

    // The previous-header search walks from the first header.
    EXPECT_EQ(rd.PreviousHeader(built.offsets[5]).pos, built.offsets[4]);
    // Started at the end of the file, the search yields the last header; started at the first
    // header, it yields 0, meaning there is none before it, and that is not an error.
    EXPECT_EQ(rd.PreviousHeader(jhr->Size()).pos, built.offsets[7]);
    EXPECT_EQ(rd.PreviousHeader(kJamBaseHeaderSize).pos, 0u);
    EXPECT_FALSE(rd.PreviousHeader(jhr->Size()).error);

    EXPECT_EQ(rd.IndexCount(), 8u);
    EXPECT_EQ(rd.ReadIndex(4)->hdrOffset, built.offsets[4]);
    // A deleted message keeps its place in the index, so record i still belongs to message i + 1.
    EXPECT_EQ(rd.ReadIndex(3)->hdrOffset, kJamNoHeader);  // the deleted message
}

TEST(JamCheck, SoundBasesAreClean)
{
    // Count 0 covers a base with no message headers, where nothing may be reported as missing.
    for (const size_t count : {size_t(0), size_t(1), size_t(40)}) {
        const auto run = RunCheck(BaseFormat::Jam, BuildJam("ECHO", SampleMessages(count)).files);
        EXPECT_EQ(run.findings.size(), 0u) << count << " messages:\n" << run.Text();
        EXPECT_EQ(run.summary.cMessages, count);
    }
}

// operator[] adds an empty file when the key is absent, so the name must match the builder's
// spelling exactly.
std::vector<uint8_t> &Jhr(BuiltBase &b) { return b.files["ECHO.JHR"]; }
std::vector<uint8_t> &Jdx(BuiltBase &b) { return b.files["ECHO.JDX"]; }
size_t Hdr(const BuiltBase &b, size_t i) { return b.offsets[i]; }

// Each row names a defect, patches a sound base and gives the Check that must report it. Offsets
// after Hdr are relative to a message header: 8 is the subfield length, 60 the text offset, 64 the
// text length, and 76 + 4 the data length of the first subfield, behind the 76-byte fixed part.
// Index records take 8 bytes with the header offset at + 4, so 8 * 2 + 4 = 20 patches the third
// record. The active count is set to 8 because the sound value is 7. Cutting the index to 8 * 6
// bytes loses two records; 3 more leave a partial one.
const DefectCase kDefects[] = {
    {"base signature", [](BuiltBase &b) { PutU8(Jhr(b), 3, 1); }, Check::JhrSignature},
    {"creation date", [](BuiltBase &b) { PutU32(Jhr(b), 4, 0); }, Check::JhrCreated},
    {"base password", [](BuiltBase &b) { PutU32(Jhr(b), 16, 0x1234); }, Check::JhrPasswordCrc},
    {"base message number", [](BuiltBase &b) { PutU32(Jhr(b), 20, 0); }, Check::JhrBaseMsgNum},
    {"active count", [](BuiltBase &b) { PutU32(Jhr(b), 12, 8); }, Check::JhrActive},
    {"header signature", [](BuiltBase &b) { PutU32(Jhr(b), Hdr(b, 2), 0); }, Check::JhrMsgSignature},
    {"revision", [](BuiltBase &b) { PutU16(Jhr(b), Hdr(b, 2) + 4, 2); }, Check::JhrMsgRevision},
    {"date written", [](BuiltBase &b) { PutU32(Jhr(b), Hdr(b, 2) + 36, 0); }, Check::JhrMsgDateWritten},
    {"date received", [](BuiltBase &b) { PutU32(Jhr(b), Hdr(b, 2) + 40, 0); }, Check::JhrMsgDateReceived},
    {"date processed", [](BuiltBase &b) { PutU32(Jhr(b), Hdr(b, 2) + 44, 0); }, Check::JhrMsgDateProcessed},
    {"message number", [](BuiltBase &b) { PutU32(Jhr(b), Hdr(b, 2) + 48, 0); }, Check::JhrMsgNumber},
    {"second attribute", [](BuiltBase &b) { PutU32(Jhr(b), Hdr(b, 2) + 56, 4); }, Check::JhrMsgAttribute2},
    {"header password", [](BuiltBase &b) { PutU32(Jhr(b), Hdr(b, 2) + 68, 0); }, Check::JhrMsgPasswordCrc},
    {"subfield length 0", [](BuiltBase &b) { PutU32(Jhr(b), Hdr(b, 7) + 8, 0); }, Check::JhrMsgSubfieldLength},
    {"subfield past its area", [](BuiltBase &b) { PutU32(Jhr(b), Hdr(b, 2) + 76 + 4, 5000); }, Check::JhrMsgSubfield},
    {"subfield length past the file", [](BuiltBase &b) { PutU32(Jhr(b), Hdr(b, 7) + 8, 0x7FFFFFFF); },
     Check::JhrMsgPastEnd},
    {"subfield data past the file",
     [](BuiltBase &b) { PutU32(Jhr(b), Hdr(b, 7) + 8, 0xFFFFFFF0), PutU32(Jhr(b), Hdr(b, 7) + 76 + 4, 0xFFFFFF00); },
     Check::JhrMsgSubfield},
    {"text past the .JDT", [](BuiltBase &b) { PutU32(Jhr(b), Hdr(b, 2) + 64, 100000); }, Check::JhrMsgTextLength},
    {"text offset past the .JDT", [](BuiltBase &b) { PutU32(Jhr(b), Hdr(b, 2) + 60, 0xFFFFFFF0); },
     Check::JhrMsgTextLength},
    {"truncated in a header", [](BuiltBase &b) { Jhr(b).resize(Hdr(b, 7) + 40); }, Check::JhrMsgPastEnd},
    {"truncated in the base header", [](BuiltBase &b) { Jhr(b).resize(1000); }, Check::FileSize},
    {"index points nowhere", [](BuiltBase &b) { PutU32(Jdx(b), 8 * 2 + 4, uint32_t(Hdr(b, 2) + 1)); },
     Check::JdxOffset},
    {"index past the headers", [](BuiltBase &b) { Jdx(b).resize(Jdx(b).size() + 8, 0x7F); }, Check::JdxOffset},
    {"index out of order",
     [](BuiltBase &b) { std::swap_ranges(Jdx(b).begin(), Jdx(b).begin() + 8, Jdx(b).begin() + 8); }, Check::JdxOrder},
    {"index misses a message", [](BuiltBase &b) { PutU32(Jdx(b), 8 * 5 + 4, 0xFFFFFFFF); }, Check::JdxMissing},
    {"index shorter than the headers", [](BuiltBase &b) { Jdx(b).resize(8 * 6); }, Check::JdxMissing},
    {"index not whole records", [](BuiltBase &b) { Jdx(b).resize(8 * 6 + 3); }, Check::FileSize},
    {"no index", [](BuiltBase &b) { b.files.erase("ECHO.JDX"); }, Check::FileMissing},
    {"no text file", [](BuiltBase &b) { b.files.erase("ECHO.JDT"); }, Check::FileMissing},
};

TEST(JamCheck, EachDefectIsFound)
{
    // The lambda is needed because a pointer to SoundBase would lose its default count.
    ExpectEachDefectFound(
        BaseFormat::Jam, [] { return SoundBase(); }, kDefects);
}

TEST(JamCheck, DeletedMessageNeedsNoIndexEntry)
{
    // The sample's message 4 is deleted: its index entry is 0xFFFFFFFF, and pointing it
    // at its header is just as sound.
    BuiltBase built = SoundBase();
    // Byte 8 * 3 + 4 = 28 is the header offset in the fourth index record.
    PutU32(Jdx(built), 8 * 3 + 4, uint32_t(Hdr(built, 3)));
    const auto run = RunCheck(BaseFormat::Jam, built.files);
    EXPECT_EQ(run.findings.size(), 0u) << run.Text();
}

}  // namespace
