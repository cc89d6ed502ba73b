// Hudson reads and the checks of its records.
#include "bases/readers/hudson-reader.h"

#include <array>

#include "bases/readers/base-check.h"

// Each read fetches one fixed-size record, found at its index times the record size, into a zeroed
// buffer and passes it to the matching decoder, so a read that fails comes back as an empty
// optional. ReadText works from a decoded header instead of an index, because that header's
// startRec and numRecs say where the text lies. The two check functions touch no file: they
// compare values already decoded and return marks, and an empty list means there is nothing to
// report.
std::optional<HudsonInfo> HudsonReader::ReadInfo()
{
    std::array<uint8_t, kHudsonInfoSize> ab{};
    if (!info_.ReadExact(0, ab))
        return std::nullopt;
    return DecodeHudsonInfo(ab);
}

std::optional<HudsonHeader> HudsonReader::ReadHeader(uint64_t k)
{
    std::array<uint8_t, kHudsonHeaderSize> ab{};
    if (!hdr_.ReadExact(k * kHudsonHeaderSize, ab))
        return std::nullopt;
    return DecodeHudsonHeader(ab);
}

std::optional<std::string> HudsonReader::ReadText(const HudsonHeader &hdr)
{
    std::string text;
    std::array<uint8_t, kHudsonTextRecordSize> ab{};
    // With startRec 10 and numRecs 2 the reads are at 2560 and 2816. A header with numRecs 0 gives
    // an empty string, not an empty optional.
    for (uint32_t i = 0; i < hdr.numRecs; ++i) {
        if (!txt_.ReadExact((uint64_t(hdr.startRec) + i) * kHudsonTextRecordSize, ab))
            return std::nullopt;
        // Byte 0 is the count and the characters start at byte 1, so even a count of 255 ends
        // exactly at the record's 256th byte.
        text.append(ab.begin() + 1, ab.begin() + 1 + ab[0]);
    }
    return text;
}

std::optional<HudsonIdx> HudsonReader::ReadIdx(uint64_t k)
{
    std::array<uint8_t, kHudsonIdxSize> ab{};
    // A base without this index gives the same empty result as an index past the end of the file.
    if (!pidx_ || !pidx_->ReadExact(k * kHudsonIdxSize, ab))
        return std::nullopt;
    return DecodeHudsonIdx(ab);
}

std::optional<std::string> HudsonReader::ReadToIdx(uint64_t k)
{
    std::array<uint8_t, kHudsonToIdxSize> ab{};
    if (!ptoidx_ || !ptoidx_->ReadExact(k * kHudsonToIdxSize, ab))
        return std::nullopt;
    return DecodeHudsonToIdx(ab);
}

std::vector<Mark> CheckHudsonInfo(const HudsonInfo &info)
{
    uint16_t sum = 0;
    // The cast brings the sum back to 16 bits at every step: 40000 + 30000 is held as 4464.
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
    // 0 stands for no link and passes; lowMsg and highMsg themselves count as inside.
    const auto outside = [&](uint16_t us) { return us != 0 && (us < info.lowMsg || us > info.highMsg); };
    const std::string range = std::to_string(info.lowMsg) + "-" + std::to_string(info.highMsg);
    if (outside(hdr.prevReply))
        marks.push_back({Check::HudsonPrevReply, std::to_string(hdr.prevReply) + " lies outside the base's " + range});
    if (outside(hdr.nextReply))
        marks.push_back({Check::HudsonNextReply, std::to_string(hdr.nextReply) + " lies outside the base's " + range});
    const uint64_t offStart = uint64_t(hdr.startRec) * kHudsonTextRecordSize;
    // The end is exclusive: startRec 3 with numRecs 2 ends at 1280, which still fits a file of
    // 1280 bytes.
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
