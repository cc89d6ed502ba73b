// The Squish reader: records decoded from built bytes, every check on a base built
// with exactly that defect, and damaged bases that must end in findings, not hangs.
#include <gtest/gtest.h>

#include "bases/readers/formatters.h"
#include "bases/readers/ranges.h"
#include "bases/readers/squish-fields.h"
#include "bases/readers/squish-reader.h"
#include "tests/bases/check-fixture.h"

namespace {

// In sample bases of more than three messages the one at index 3 is deleted. The eight messages
// here thus give seven in the message chain and a free chain of one frame.
BuiltBase SoundBase(size_t count = 8) { return BuildSquish("ECHO", SampleMessages(count)); }

// Decodes the base header, a frame, a message header, the text and the index from one built base,
// and compares them with what the builder was given.
TEST(SquishReader, DecodesEveryFieldOfBuiltRecords)
{
    const BuiltBase built = SoundBase();
    MemoryBaseDir dir(built.files);
    // Both files are asked for in a different case than they are stored in, and must still be
    // found.
    auto sqd = dir.Open("echo.sqd");
    auto sqi = dir.Open("Echo.Sqi");
    ASSERT_TRUE(sqd && sqi);
    EXPECT_EQ(sqd->Path(), "ECHO.SQD");  // the name as it is stored, not as asked for
    // The reader works on the two opened files without owning them, so they have to outlive it.
    SquishReader rd(*sqd, sqi.get());

    const auto base = rd.ReadBaseHeader();
    ASSERT_TRUE(base);
    EXPECT_EQ(base->cbHeader, 256);
    EXPECT_EQ(base->numMsg, 7u);
    // Eight ids were given out, and the deleted message keeps its own, so the next one is 9
    // although seven messages are left.
    EXPECT_EQ(base->uidNext, 9u);
    EXPECT_EQ(base->baseName, "ECHO");
    EXPECT_EQ(base->beginFrame, built.offsets[0]);
    EXPECT_EQ(base->lastFrame, built.offsets[7]);
    // Both ends of the free chain are the same frame, because one message is deleted.
    EXPECT_EQ(base->freeFrame, built.offsets[3]);
    EXPECT_EQ(base->lastFreeFrame, built.offsets[3]);
    EXPECT_EQ(base->endFrame, sqd->Size());
    EXPECT_EQ(base->cbFrameHeader, 28);

    const auto frame = rd.ReadFrameHeader(built.offsets[4]);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->id, kSquishFrameId);
    EXPECT_EQ(frame->next, built.offsets[5]);
    EXPECT_EQ(frame->prev, built.offsets[2]);  // message 3 is deleted, so not in the chain
    EXPECT_EQ(frame->type, kFrameNormal);
    EXPECT_EQ(frame->cbFrame, frame->cbMsg);
    // Each kludge is stored as a 0x01 byte and its text, so it adds 1 + its size to the single
    // zero at the end.
    size_t cbCtrl = 1;  // the zero after the kludges
    const auto msgs = SampleMessages(8);
    for (const auto &kludge : msgs[4].kludges)
        cbCtrl += 1 + kludge.size();
    EXPECT_EQ(frame->cbCtrl, cbCtrl);

    const auto msg = rd.ReadMsgHeader(built.offsets[5], *base);
    ASSERT_TRUE(msg);
    EXPECT_EQ(msg->umsgid, 6u);
    EXPECT_EQ(msg->from, "Sysop");
    // The bytes come back exactly as stored; the reader does not convert the character set.
    EXPECT_EQ(msg->subject, "\x8F\xE0\xAE\xA2\xA5\xE0\xAA\xA0 \xE1\xA2\xEF\xA7\xA8");
    EXPECT_EQ(msg->orig.net, 5020);
    EXPECT_EQ(FormatDosDateTime(msg->dateWritten), "15/Mar/26  14:30");
    // The record's bytes come with it, for the panels' field table.
    EXPECT_EQ(FormatField(*FieldOfControl(kSquishMsgHeaderFields, 1238), msg->bytes), "15/Mar/26  14:30");
    EXPECT_EQ(FormatField(*FieldOfControl(kSquishMsgHeaderFields, 1235), msg->bytes), msg->subject);
    EXPECT_EQ(FieldNumber(*FieldOfControl(kSquishBaseHeaderFields, 1212), base->bytes), int64_t(sqd->Size()));

    const auto range = SquishTextRange(*base, built.offsets[5], *rd.ReadFrameHeader(built.offsets[5]));
    ASSERT_EQ(range.state, RangeAnswer::State::Ok);
    const std::string sText = ReadWhole(
        [&](uint64_t pos, std::span<uint8_t> ab) { return rd.ReadRange(range.range, pos, ab); }, range.range.cb);
    EXPECT_TRUE(sText.starts_with("\x01MSGID: "));
    EXPECT_NE(sText.find("\x01"
                         "CHRS: CP866 2"),
              std::string::npos);
    // The zero is added separately because the literal would lose it. The text range runs to the
    // end of the message and so includes it.
    EXPECT_TRUE(sText.ends_with(std::string("\x8F\xE0\xA8\xA2\xA5\xE2, \xAC\xA8\xE0!\r--- sample\r") + '\0'));

    EXPECT_EQ(rd.IndexCount(), 7u);
    const auto rec = rd.ReadIndex(3);
    // The index skips the deleted message, so record 3 belongs to the message at position 4, whose
    // id is 5.
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->frame, built.offsets[4]);
    EXPECT_EQ(rec->umsgid, 5u);
    // Records are numbered from 0, so with seven of them 7 is the first number past the end.
    EXPECT_FALSE(rd.ReadIndex(7));
}

TEST(SquishCheck, SoundBasesAreClean)
{
    // Three messages would not do here: such a base has frames but no deleted one, and its empty
    // free chain is reported, as a test below shows. No messages at all is fine.
    for (const size_t count : {size_t(0), size_t(5), size_t(40)}) {
        const auto run = RunCheck(BaseFormat::Squish, BuildSquish("ECHO", SampleMessages(count)).files);
        EXPECT_TRUE(run.summary.fReadable);
        EXPECT_EQ(run.findings.size(), 0u) << count << " messages:\n" << run.Text();
        // From four messages on one is deleted and not counted, so 5 give 4 and 40 give 39.
        EXPECT_EQ(run.summary.cMessages, count > 3 ? count - 1 : count);
    }
}

TEST(SquishCheck, MessageLongerThan64KiBIsNotMarked)
{
    auto msgs = SampleMessages(5);
    // The text has 70001 bytes. A length cut to 16 bits would come out as 4465 and raise findings
    // about the frame.
    msgs[1].text = std::string(70000, 'a') + "\r";
    const auto run = RunCheck(BaseFormat::Squish, BuildSquish("ECHO", msgs).files);
    EXPECT_EQ(run.findings.size(), 0u) << run.Text();
}

TEST(SquishCheck, BaseWithoutFreeFramesMarksTheFreeChainPointers)
{
    auto msgs = SampleMessages(3);
    const auto run = RunCheck(BaseFormat::Squish, BuildSquish("ECHO", msgs).files);
    ASSERT_EQ(run.findings.size(), 2u) << run.Text();
    EXPECT_EQ(run.findings[0].check, Check::SqdFirstFree);
    EXPECT_EQ(run.findings[1].check, Check::SqdLastFree);
    // Ties the finding to control 1210, where the inspector shows the same value.
    EXPECT_EQ(ControlOf(Check::SqdFirstFree), 1210);
}

// operator[] adds an empty file when the name is missing, so these helpers belong on bases that
// still have both files.
std::vector<uint8_t> &Sqd(BuiltBase &b) { return b.files["ECHO.SQD"]; }
std::vector<uint8_t> &Sqi(BuiltBase &b) { return b.files["ECHO.SQI"]; }
size_t Frame(const BuiltBase &b, size_t i) { return b.offsets[i]; }

// Each entry makes one change to a sound base and names the check that must report it. Some
// changes need a second one to get that far: the message count is set to 9 together with the
// highest message at offset 8, so that the two still agree. Clearing the attributes also takes
// away the flag that says the message id is valid. Frame(b, 2) - 1 is the last byte of the message
// before that frame.
const DefectCase kDefects[] = {
    {"header length", [](BuiltBase &b) { PutU16(Sqd(b), 0, 255); }, Check::SqdHeaderLength},
    {"reserved word", [](BuiltBase &b) { PutU16(Sqd(b), 2, 1); }, Check::SqdReserved},
    {"highest message", [](BuiltBase &b) { PutU32(Sqd(b), 8, 99); }, Check::SqdHighestMsg},
    {"message count", [](BuiltBase &b) { PutU32(Sqd(b), 4, 9), PutU32(Sqd(b), 8, 9); }, Check::SqdMessageCount},
    {"first frame outside", [](BuiltBase &b) { PutU32(Sqd(b), 104, 0x10); }, Check::SqdFirstFrame},
    {"last frame not the chain's end", [](BuiltBase &b) { PutU32(Sqd(b), 108, uint32_t(Frame(b, 1))); },
     Check::SqdLastFrameEnd},
    {"last frame outside", [](BuiltBase &b) { PutU32(Sqd(b), 108, 0x10); }, Check::SqdLastFrame},
    {"first free zero", [](BuiltBase &b) { PutU32(Sqd(b), 112, 0); }, Check::SqdFirstFree},
    {"end of frames not the length", [](BuiltBase &b) { PutU32(Sqd(b), 120, GetU32(Sqd(b), 120) + 1); },
     Check::SqdFrameEnd},
    {"end of frames negative", [](BuiltBase &b) { PutU32(Sqd(b), 120, 0x80000000); }, Check::SqdFrameEnd},
    {"frame header size", [](BuiltBase &b) { PutU16(Sqd(b), 130, 30); }, Check::SqdFrameHeaderSize},
    {"frame id", [](BuiltBase &b) { PutU32(Sqd(b), Frame(b, 2), 0x12345678); }, Check::SqdFrameId},
    {"next outside", [](BuiltBase &b) { PutU32(Sqd(b), Frame(b, 2) + 4, 0x7FFFFFF0); }, Check::SqdFrameNext},
    {"next zero mid-chain", [](BuiltBase &b) { PutU32(Sqd(b), Frame(b, 2) + 4, 0); }, Check::SqdFrameNext},
    {"prev to the wrong frame", [](BuiltBase &b) { PutU32(Sqd(b), Frame(b, 5) + 8, uint32_t(Frame(b, 1))); },
     Check::SqdFramePrevBack},
    {"prev outside", [](BuiltBase &b) { PutU32(Sqd(b), Frame(b, 5) + 8, 0x7FFFFFF0); }, Check::SqdFramePrev},
    {"frame length below message", [](BuiltBase &b) { PutU32(Sqd(b), Frame(b, 1) + 12, 240); }, Check::SqdFrameLength},
    {"frame length past the end",
     [](BuiltBase &b) { PutU32(Sqd(b), Frame(b, 7) + 12, 0xFFFFFFF0), PutU32(Sqd(b), Frame(b, 7) + 16, 0xFFFFFFF0); },
     Check::SqdFramePastEnd},
    {"message length below 238", [](BuiltBase &b) { PutU32(Sqd(b), Frame(b, 1) + 16, 100); }, Check::SqdMsgLength},
    {"control length above message", [](BuiltBase &b) { PutU32(Sqd(b), Frame(b, 1) + 20, 5000); },
     Check::SqdCtrlLength},
    {"frame type unknown", [](BuiltBase &b) { PutU16(Sqd(b), Frame(b, 1) + 24, 2); }, Check::SqdFrameType},
    {"free frame in message chain", [](BuiltBase &b) { PutU16(Sqd(b), Frame(b, 1) + 24, 1); }, Check::SqdFrameType},
    {"frame reserved", [](BuiltBase &b) { PutU16(Sqd(b), Frame(b, 1) + 26, 7); }, Check::SqdFrameReserved},
    {"no terminating zero", [](BuiltBase &b) { PutU8(Sqd(b), Frame(b, 2) - 1, 'x'); }, Check::SqdTextZero},
    {"umsgid above next", [](BuiltBase &b) { PutU32(Sqd(b), Frame(b, 1) + 28 + 214, 1000); }, Check::SqdUmsgid},
    {"umsgid without attribute", [](BuiltBase &b) { PutU32(Sqd(b), Frame(b, 1) + 28, 0); }, Check::SqdUmsgid},
    {"free frame's umsgid above next", [](BuiltBase &b) { PutU32(Sqd(b), Frame(b, 3) + 28 + 214, 1000); },
     Check::SqdUmsgid},
    {"chain loops back", [](BuiltBase &b) { PutU32(Sqd(b), Frame(b, 4) + 4, uint32_t(Frame(b, 1))); },
     Check::SqdChainLoop},
    {"frame points to itself", [](BuiltBase &b) { PutU32(Sqd(b), Frame(b, 4) + 4, uint32_t(Frame(b, 4))); },
     Check::SqdChainLoop},
    {"index entry zero", [](BuiltBase &b) { PutU32(Sqi(b), 12, 0); }, Check::SqiFrame},
    {"index entry to a free frame", [](BuiltBase &b) { PutU32(Sqi(b), 12, uint32_t(Frame(b, 3))); }, Check::SqiFrame},
    {"index misses a message", [](BuiltBase &b) { Sqi(b).resize(Sqi(b).size() - 12); }, Check::SqiMissing},
    {"index out of order",
     [](BuiltBase &b) { std::swap_ranges(Sqi(b).begin(), Sqi(b).begin() + 12, Sqi(b).begin() + 12); }, Check::SqiOrder},
    {"index umsgid", [](BuiltBase &b) { PutU32(Sqi(b), 4, 77); }, Check::SqiUmsgid},
    {"index longer than the chain",
     [](BuiltBase &b) { Sqi(b).insert(Sqi(b).end(), Sqi(b).begin(), Sqi(b).begin() + 12); }, Check::SqiCount},
    {"index not whole records", [](BuiltBase &b) { Sqi(b).push_back(0); }, Check::FileSize},
    {"no index", [](BuiltBase &b) { b.files.erase("ECHO.SQI"); }, Check::FileMissing},
    {"truncated in a frame", [](BuiltBase &b) { Sqd(b).resize(Frame(b, 6) + 100); }, Check::SqdFrameEnd},
    {"truncated in the base header", [](BuiltBase &b) { Sqd(b).resize(200); }, Check::FileSize},
};

TEST(SquishCheck, EachDefectIsFound)
{
    // The base is passed as a function, so that a new one can be built for each defect and no
    // change carries over to the next.
    ExpectEachDefectFound(
        BaseFormat::Squish, [] { return SoundBase(); }, kDefects);
}

// A folder whose .SQD has grown by the time the check asks for its length again.
class GrowingDir final : public BaseDir {
public:
    explicit GrowingDir(MemoryBaseDir::Files files) : inner_(std::move(files)) {}
    std::optional<std::string> Find(std::string_view name) override { return inner_.Find(name); }
    std::unique_ptr<BaseFile> Open(std::string_view name) override
    {
        auto file = inner_.Open(name);
        // The name is compared without regard to case, as the folder itself does. Other files and
        // a failed open are passed on unchanged.
        if (!file || !EqualNoCaseAscii(name, "echo.sqd"))
            return file;
        return std::make_unique<GrowingFile>(std::move(file));
    }

private:
    // Passes the reads and the first length on to the real file, so the content stays sound and
    // the later length is the one thing that differs.
    struct GrowingFile final : BaseFile {
        explicit GrowingFile(std::unique_ptr<BaseFile> inner) : inner(std::move(inner)) {}
        const std::string &Path() const override { return inner->Path(); }
        uint64_t Size() const override { return inner->Size(); }
        // 512 bytes more than Size(), which is how growth during the check is seen.
        uint64_t SizeNow() const override { return inner->Size() + 512; }
        size_t ReadAt(uint64_t off, std::span<uint8_t> ab) override { return inner->ReadAt(off, ab); }
        std::unique_ptr<BaseFile> inner;
    };
    MemoryBaseDir inner_;
};

TEST(SquishCheck, FileThatChangesSizeWhileReadIsReported)
{
    GrowingDir dir(SoundBase().files);
    std::vector<Finding> findings;
    CheckSquishBase(dir, "ECHO", [&](Finding &&f) { findings.push_back(std::move(f)); });
    // Exactly one finding: the base itself is sound, so nothing but the changed length may be
    // reported.
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].check, Check::FileChanged);
    EXPECT_EQ(findings[0].path, "ECHO.SQD");
}

TEST(SquishCheck, MissingDataFileIsUnreadable)
{
    auto files = SoundBase().files;
    // Without the data file there is nothing to check, so the base counts as unreadable. A missing
    // index, by contrast, is a finding in the table above.
    files.erase("ECHO.SQD");
    const auto run = RunCheck(BaseFormat::Squish, files);
    EXPECT_FALSE(run.summary.fReadable);
}

TEST(SquishCheck, FindingNamesTheMessageAndItsFrame)
{
    BuiltBase built = SoundBase();
    // Index 4 counts the messages as built. The one at index 3 is deleted, so the chain runs 0, 1,
    // 2, 4 and this frame is the fourth.
    PutU16(Sqd(built), Frame(built, 4) + 26, 7);  // the fourth message of the chain
    const auto run = RunCheck(BaseFormat::Squish, built.files);
    ASSERT_EQ(run.findings.size(), 1u) << run.Text();
    EXPECT_EQ(run.findings[0].path, "ECHO.SQD");
    EXPECT_EQ(run.findings[0].msg, 4u);
    // The finding gives the start of the frame, not the reserved word at 26 that was changed.
    EXPECT_EQ(run.findings[0].off, Frame(built, 4));
}

}  // namespace
