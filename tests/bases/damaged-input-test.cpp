// The readers on damaged input: lengths from the file never size what is kept, the
// terminating-zero search reads as the inspector does and answers in states of its
// own, the subfield list walks its whole area, reads say where they failed, strings
// end at their first zero, and bases whose names differ only in case stay apart.
#include <gtest/gtest.h>

#include "bases/readers/jam-reader.h"
#include "bases/readers/squish-reader.h"
#include "tests/bases/check-fixture.h"

namespace {

struct OpenJam {
    explicit OpenJam(const BuiltBase &built) : dir(built.files)
    {
        jhr = dir.Open("echo.jhr"), jdt = dir.Open("echo.jdt"), jdx = dir.Open("echo.jdx");
    }
    JamReader Reader() { return JamReader(*jhr, jdt.get(), jdx.get()); }
    MemoryBaseDir dir;
    std::unique_ptr<BaseFile> jhr, jdt, jdx;
};

TEST(DamagedJam, SubfieldLengthOverZerosKeepsABoundedList)
{
    BuiltBase built = BuildJam("ECHO", SampleMessages(3));
    constexpr size_t kZeros = 1 << 20;
    SetJamSubfieldLengthOverZeros(built, "ECHO", kZeros);
    OpenJam jam(built);
    JamReader rd = jam.Reader();
    const uint64_t off = built.offsets.back();
    const auto msg = rd.ReadMsgHeader(off);
    ASSERT_TRUE(msg);
    const JamSubfields list = rd.ReadSubfields(off, *msg);
    // One empty subfield per 8 zero bytes, then the header read that fails at the end.
    EXPECT_EQ(list.fields.size(), kJamSubfieldListMax);
    EXPECT_EQ(list.fields.size() + list.cMore, kZeros / 8 + 1);
    EXPECT_EQ(JamSubfieldLine(list.fields[0]), "   OADDRESS ''");
    EXPECT_FALSE(list.fCountCut);
    EXPECT_EQ(JamSubfieldMoreLine(list), "... and " + std::to_string(list.cMore) + " more subfield(s)");
    ASSERT_EQ(list.marks.size(), 1u);
    // Gigabytes of zeros are not counted to their end: the count stops, and says so.
    BuiltBase huge = BuildJam("ECHO", SampleMessages(3));
    SetJamSubfieldLengthOverZeros(huge, "ECHO", (kJamSubfieldListMax + kJamSubfieldCountMax) * 8 + 64);
    OpenJam hugeJam(huge);
    JamReader hugeRd = hugeJam.Reader();
    const JamSubfields cut = hugeRd.ReadSubfields(off, *hugeRd.ReadMsgHeader(off));
    EXPECT_TRUE(cut.fCountCut);
    EXPECT_EQ(cut.cMore, kJamSubfieldCountMax);
    EXPECT_EQ(JamSubfieldMoreLine(cut),
              "... and more than " + std::to_string(kJamSubfieldCountMax) + " more subfield(s)");
    // The check walks on to the end and reports it.
    const auto run = RunCheck(BaseFormat::Jam, built.files);
    EXPECT_TRUE(run.Has(Check::JhrMsgSubfield)) << run.Text();
    EXPECT_TRUE(run.Has(Check::JhrMsgPastEnd)) << run.Text();
}

TEST(DamagedJam, SubfieldHeaderCrossingTheAreaIsListedAndAFailedReadHasItsLine)
{
    BuiltBase built = BuildJam("ECHO", SampleMessages(3));
    CrossJamSubfieldArea(built, "ECHO", 1);
    OpenJam jam(built);
    JamReader rd = jam.Reader();
    const uint64_t off = built.offsets[1];
    const auto msg = rd.ReadMsgHeader(off);
    const JamSubfields sound = jam.Reader().ReadSubfields(built.offsets[0], *rd.ReadMsgHeader(built.offsets[0]));
    const JamSubfields list = rd.ReadSubfields(off, *msg);
    // The last subfield's data runs 4 bytes past the area: it is listed and marked.
    EXPECT_EQ(list.fields.size(), sound.fields.size());
    ASSERT_EQ(list.marks.size(), 1u);
    EXPECT_EQ(list.marks[0].check, Check::JhrMsgSubfield);

    // A subfield area that runs into the end of the file: the header read that fails
    // is the list's last line.
    BuiltBase cut = BuildJam("ECHO", SampleMessages(2));
    auto &jhr = cut.files["ECHO.JHR"];
    jhr.resize(cut.offsets[1] + 76 + 8 + 4);  // the second subfield's header is cut
    OpenJam cutJam(cut);
    JamReader cutRd = cutJam.Reader();
    const auto cutMsg = cutRd.ReadMsgHeader(cut.offsets[1]);
    const JamSubfields cutList = cutRd.ReadSubfields(cut.offsets[1], *cutMsg);
    ASSERT_EQ(cutList.fields.size(), 2u);
    EXPECT_EQ(cutList.fields[0].state, JamSubfield::State::DataReadFailed);
    char szWant[80];
    std::snprintf(szWant, sizeof szWant, "   OADDRESS Can't read subfield data at %08llx, cb=8",
                  static_cast<unsigned long long>(cut.offsets[1] + 76));
    EXPECT_EQ(JamSubfieldLine(cutList.fields[0]), szWant);
    EXPECT_EQ(cutList.fields[1].state, JamSubfield::State::HeaderReadFailed);
    std::snprintf(szWant, sizeof szWant, "Can't read subfield header at %08llx",
                  static_cast<unsigned long long>(cut.offsets[1] + 76 + 8 + 8));
    EXPECT_EQ(JamSubfieldLine(cutList.fields[1]), szWant);
}

TEST(DamagedJam, PreviousHeaderReportsItsFailedRead)
{
    BuiltBase built = BuildJam("ECHO", SampleMessages(4));
    auto &jhr = built.files["ECHO.JHR"];
    jhr.resize(built.offsets[3] + 40);  // the last header is cut
    OpenJam jam(built);
    const auto prev = jam.Reader().PreviousHeader(jhr.size() + 100);
    EXPECT_EQ(prev.pos, built.offsets[3]);
    ASSERT_TRUE(prev.error);
    EXPECT_EQ(prev.error->off, built.offsets[3]);
    EXPECT_EQ(prev.error->cbWant, kJamMsgHeaderSize);
    EXPECT_EQ(prev.error->cbGot, 40u);
}

TEST(DamagedJam, CheckResynchronisesAfterABrokenHeader)
{
    BuiltBase built = BuildJam("ECHO", SampleMessages(8));
    PutU32(built.files["ECHO.JHR"], built.offsets[2] + 8, 0x7FFFFFFF);  // past the file
    const auto run = RunCheck(BaseFormat::Jam, built.files);
    EXPECT_TRUE(run.Has(Check::JhrMsgPastEnd)) << run.Text();
    EXPECT_TRUE(run.Has(Check::JhrSkipped)) << run.Text();
    // Every later header is reached again, so no sound index entry is reported.
    EXPECT_FALSE(run.Has(Check::JdxOffset)) << run.Text();
    EXPECT_EQ(run.summary.cMessages, 8u);
}

struct OpenSquish {
    explicit OpenSquish(const BuiltBase &built) : dir(built.files)
    {
        sqd = dir.Open("echo.sqd"), sqi = dir.Open("echo.sqi");
    }
    SquishReader Reader() { return SquishReader(*sqd, sqi.get()); }
    MemoryBaseDir dir;
    std::unique_ptr<BaseFile> sqd, sqi;
};

TEST(DamagedSquish, ZeroSearchReadsIn512ByteBlocks)
{
    // A frame runs past the end of the file; its zero lies in the first block, which
    // the frames after it fill.
    BuiltBase built = BuildSquish("ECHO", SampleMessages(4));
    const size_t off = built.offsets[1];
    ASSERT_GT(built.files["ECHO.SQD"].size(), off + 28 + 238 + 512);
    ASSERT_LT(built.files["ECHO.SQD"].size(), off + 28 + 238 + 4096);
    PutU32(built.files["ECHO.SQD"], off + 12, 100000);
    OpenSquish sq(built);
    SquishReader rd = sq.Reader();
    const auto base = rd.ReadBaseHeader();
    const auto frame = rd.ReadFrameHeader(off);
    const ZeroSearch zero = rd.FindTextZero(off, *base, *frame);
    EXPECT_EQ(zero.state, ZeroSearch::State::Found);
    EXPECT_EQ(zero.pos, frame->cbMsg - 239);
    EXPECT_EQ(FormatZeroSearch(zero), std::to_string(frame->cbMsg - 239));

    // With no zero up to the end of the file, the short block is named.
    auto &sqd = built.files["ECHO.SQD"];
    std::fill(sqd.begin() + ptrdiff_t(off + 28 + 238), sqd.end(), uint8_t('x'));
    OpenSquish sq2(built);
    SquishReader rd2 = sq2.Reader();
    const ZeroSearch failed = rd2.FindTextZero(off, *base, *frame);
    EXPECT_EQ(failed.state, ZeroSearch::State::ReadFailed);
    EXPECT_EQ(FormatZeroSearch(failed), "i/o error");
    EXPECT_EQ(failed.error.cbWant, 512u);
    EXPECT_EQ(failed.error.OffAfter(), sqd.size());
}

TEST(DamagedSquish, MessageLengths237And238AreMarked)
{
    for (const uint32_t cbMsg : {237u, 238u}) {
        for (const bool fPastEnd : {false, true}) {
            BuiltBase built = BuildSquish("ECHO", SampleMessages(3));
            SetSquishMessageLength(built, "ECHO", 2, cbMsg);
            auto &sqd = built.files["ECHO.SQD"];
            const size_t off = built.offsets[2];
            // No zero at all in the last frame, or a frame running past the file.
            for (size_t i = off + 28 + 238; i < sqd.size(); ++i)
                sqd[i] = 'x';
            if (fPastEnd)
                PutU32(sqd, off + 12, 0x00FFFFFF);
            OpenSquish sq(built);
            SquishReader rd = sq.Reader();
            const auto base = rd.ReadBaseHeader();
            const auto frame = rd.ReadFrameHeader(off);
            const ZeroSearch zero = rd.FindTextZero(off, *base, *frame);
            EXPECT_EQ(zero.state, fPastEnd ? ZeroSearch::State::ReadFailed : ZeroSearch::State::None);
            const auto marks = CheckSquishFrame(*base, off, *frame, 0, zero);
            EXPECT_TRUE(
                std::any_of(marks.begin(), marks.end(), [](const Mark &m) { return m.check == Check::SqdTextZero; }))
                << cbMsg << (fPastEnd ? " past the end" : "");
        }
    }
}

TEST(DamagedSquish, ReadsSayWhereTheyFailed)
{
    BuiltBase built = BuildSquish("ECHO", SampleMessages(4));
    auto &sqi = built.files["ECHO.SQI"];
    sqi.resize(sqi.size() - 5);  // the last index record is partial
    OpenSquish sq(built);
    SquishReader rd = sq.Reader();
    EXPECT_EQ(rd.IndexCount(), 2u);
    EXPECT_EQ(rd.IndexTrailingBytes(), 7u);
    const auto partial = rd.ReadIndex(rd.IndexCount());
    ASSERT_FALSE(partial);
    EXPECT_EQ(partial.Error().off, 24u);
    EXPECT_EQ(partial.Error().cbWant, 12u);
    EXPECT_EQ(partial.Error().cbGot, 7u);
    const auto frame = rd.ReadFrameHeader(sq.sqd->Size() - 10);
    ASSERT_FALSE(frame);
    EXPECT_EQ(frame.Error().OffAfter(), sq.sqd->Size());
    EXPECT_EQ(frame.Error().cbWant, 28u);
}

TEST(DamagedSquish, CheckGoesOnPastABrokenChain)
{
    // The message chain's head lies outside the frame area: the frames are still
    // found through the index and the scan, and each is checked.
    BuiltBase built = BuildSquish("ECHO", SampleMessages(8));
    auto &sqd = built.files["ECHO.SQD"];
    PutU32(sqd, 104, 0x7FFFFF00);
    PutU16(sqd, built.offsets[5] + 26, 7);  // a defect behind the break
    const auto run = RunCheck(BaseFormat::Squish, built.files);
    EXPECT_TRUE(run.Has(Check::SqdChainBreak)) << run.Text();
    EXPECT_TRUE(run.Has(Check::SqdFrameReserved)) << run.Text();
    EXPECT_EQ(std::count_if(run.findings.begin(), run.findings.end(),
                            [](const Finding &f) { return f.check == Check::SqdFrameUnchained; }),
              7);
}

TEST(BaseNames, TwinsThatDifferOnlyInCaseAreNotPairedAcross)
{
    const auto files = SquishCaseTwins(SampleMessages(4));
    for (const char *pszStem : {"echo", "ECHO"}) {
        const auto run = RunCheck(BaseFormat::Squish, files, pszStem);
        EXPECT_EQ(run.summary.cDamage, 0u) << pszStem << ":\n" << run.Text();
        EXPECT_EQ(run.summary.cMessages, std::string_view(pszStem) == "echo" ? 3u : 4u) << pszStem;
        for (const auto &f : run.findings)
            EXPECT_TRUE(f.path.starts_with(pszStem)) << f.path;
    }
    MemoryBaseDir dir(files);
    EXPECT_EQ(OpenBasePart(dir, "echo", ".sqi", "echo.sqd")->Path(), "echo.sqi");
    EXPECT_EQ(OpenBasePart(dir, "ECHO", ".sqi", "ECHO.SQD")->Path(), "ECHO.SQI");
    EXPECT_EQ(OpenBasePart(dir, "Echo", ".sqd")->Path(), "ECHO.SQD");  // no exact name: any case
}

}  // namespace
