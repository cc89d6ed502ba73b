// Hudson reads and the checks of its records.
#include "bases/readers/hudson-reader.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

// The single-record reads fill a zeroed array of the record's size through ReadRecord, which
// answers a null file with a ReadError and otherwise leaves the work to ReadBlock. The bytes then
// go to the matching decoder, except for text records, which are returned raw. ReadText builds on
// ReadTextRecord, one call per record. The check functions read nothing: they compare decoded
// records with each other and with the text file's length, and return one mark per broken rule.
template <size_t N>
std::optional<ReadError> ReadRecord(BaseFile *pfile, uint64_t off, std::array<uint8_t, N> &ab)
{
    if (!pfile)
        return ReadError{off, N, 0};
    return ReadBlock(*pfile, off, ab);
}

}  // namespace

ReadResult<HudsonInfo> HudsonReader::ReadInfo()
{
    std::array<uint8_t, kHudsonInfoSize> ab{};
    if (const auto error = ReadRecord(&info_, 0, ab))
        return *error;
    // The result is dereferenced unchecked because the decoder returns nothing only for input
    // shorter than the record, and ab has exactly the record's size. The other reads rely on the
    // same match.
    return *DecodeHudsonInfo(ab);
}

ReadResult<HudsonHeader> HudsonReader::ReadHeaderAt(uint64_t off)
{
    std::array<uint8_t, kHudsonHeaderSize> ab{};
    if (const auto error = ReadRecord(phdr_, off, ab))
        return *error;
    return *DecodeHudsonHeader(ab);
}

ReadResult<HudsonTextRecord> HudsonReader::ReadTextRecord(uint64_t n)
{
    HudsonTextRecord ab{};
    if (const auto error = ReadRecord(ptxt_, n * kHudsonTextRecordSize, ab))
        return *error;
    return ab;
}

ReadResult<size_t> HudsonReader::ReadRange(const ByteRange &range, uint64_t pos, std::span<uint8_t> ab)
{
    return ReadRangeOf(ptxt_, range, pos, ab);
}

ReadResult<std::string> HudsonReader::ReadText(const HudsonHeader &hdr)
{
    std::string text;
    for (uint32_t i = 0; i < hdr.numRecs; ++i) {
        const auto rec = ReadTextRecord(uint64_t(hdr.startRec) + i);
        if (!rec)
            return rec.Error();
        // The length byte is at most 255, so the copy ends at 1 + 255 = 256 at the latest, the end
        // of the record. Bytes beyond the count are left out.
        text.append(rec->begin() + 1, rec->begin() + 1 + (*rec)[0]);
    }
    return text;
}

ReadResult<HudsonIdx> HudsonReader::ReadIdx(uint64_t k)
{
    std::array<uint8_t, kHudsonIdxSize> ab{};
    if (const auto error = ReadRecord(pidx_, k * kHudsonIdxSize, ab))
        return *error;
    return *DecodeHudsonIdx(ab);
}

ReadResult<HudsonToIdx> HudsonReader::ReadToIdx(uint64_t k)
{
    std::array<uint8_t, kHudsonToIdxSize> ab{};
    if (const auto error = ReadRecord(ptoidx_, k * kHudsonToIdxSize, ab))
        return *error;
    return *DecodeHudsonToIdx(ab);
}

std::vector<std::string> HudsonBoardLines(const HudsonInfo &info)
{
    std::vector<std::string> lines;
    for (unsigned n = 0; n < kHudsonBoards / 10; ++n) {
        char sz[80];
        // For n = 19 this gives "191-200". The 7 characters and ten counts of 6 make 67, since a
        // 16-bit count has at most 5 digits, so the line fits sz.
        int cch = std::snprintf(sz, sizeof sz, "%03u-%03u", 10 * n + 1, 10 * n + 10);
        for (unsigned i = 0; i < 10; ++i)
            cch += std::snprintf(sz + cch, sizeof sz - size_t(cch), " %5u", unsigned(info.activeMsgs[10 * n + i]));
        lines.emplace_back(sz, size_t(cch));
    }
    return lines;
}

std::vector<Mark> CheckHudsonInfo(const HudsonInfo &info)
{
    // The sum wraps as the 16-bit total does: counts of 65530 and 10 add up to 4.
    uint16_t sum = 0;
    for (const uint16_t count : info.activeMsgs)
        sum = uint16_t(sum + count);
    if (sum == info.totalMsgs)
        return {};
    return {{Check::HudsonTotal,
             "is " + std::to_string(info.totalMsgs) + ", the boards' counts add up to " + std::to_string(sum)}};
}

std::vector<Mark> CheckHudsonHeader(const HudsonInfo &info, const HudsonHeader &hdr, uint64_t cbTxt)
{
    std::vector<Mark> marks;
    if (hdr.board < 1 || hdr.board > kHudsonBoards)
        marks.push_back({Check::HudsonBoard, "is " + std::to_string(hdr.board) + ", not 1 to 200"});
    // Zero means no link and passes. Both ends belong to the range: with 10-50, 10 and 50 pass
    // while 9 and 51 are marked.
    const auto outside = [&](uint16_t us) { return us != 0 && (us < info.lowMsg || us > info.highMsg); };
    const std::string range = std::to_string(info.lowMsg) + "-" + std::to_string(info.highMsg);
    if (outside(hdr.prevReply))
        marks.push_back({Check::HudsonPrevReply, std::to_string(hdr.prevReply) + " lies outside the base's " + range});
    if (outside(hdr.nextReply))
        marks.push_back({Check::HudsonNextReply, std::to_string(hdr.nextReply) + " lies outside the base's " + range});
    const uint64_t offStart = uint64_t(hdr.startRec) * kHudsonTextRecordSize;
    // The end is exclusive: start record 3 with 2 records spans 768 to 1280, and a file of exactly
    // 1280 bytes holds them.
    const uint64_t offEnd = offStart + uint64_t(hdr.numRecs) * kHudsonTextRecordSize;
    if (offStart + kHudsonHeaderSize > cbTxt)
        marks.push_back({Check::HudsonTextStart, "text record " + std::to_string(hdr.startRec) + " at " +
                                                     Hex32(offStart) + " lies past the end of MsgTxt.bbs"});
    if (hdr.numRecs == 0)
        marks.push_back({Check::HudsonTextRecords, "is 0"});
    else if (offEnd > cbTxt)
        marks.push_back({Check::HudsonTextRecords, std::to_string(hdr.numRecs) + " records end at " + Hex32(offEnd) +
                                                       ", past the end of MsgTxt.bbs " + Hex32(cbTxt)});
    if (hdr.timesRead != 0)
        marks.push_back({Check::HudsonTimesRead, "is " + std::to_string(hdr.timesRead) + ", not 0"});
    return marks;
}
