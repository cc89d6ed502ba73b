// Squish reads and the checks of its three records.
#include "bases/readers/squish-reader.h"

#include <algorithm>
#include <array>

namespace {

// The wanted value comes as text, so each caller must keep it equal to the constant it compares
// with. IsNot(128, "256") gives "is 128, not 256".
std::string IsNot(uint64_t ulIs, const char *pszWant) { return "is " + std::to_string(ulIs) + ", not " + pszWant; }

}  // namespace

// Reads the whole 256 bytes even though the decoded fields end at 132, so a file shorter than that
// gives a ReadError with the count that came.
ReadResult<SquishBaseHeader> SquishReader::ReadBaseHeader()
{
    std::array<uint8_t, kSquishBaseHeaderSize> ab{};
    if (const auto error = ReadBlock(sqd_, 0, ab))
        return *error;
    // Dereferenced without a test because the array is exactly one record long, and a short span
    // is the decoder's only reason to return nothing. The other reads below rely on the same rule.
    return *DecodeSquishBaseHeader(ab);
}

// offFrame is a file offset, not a message number. Nothing is validated here, neither the frame id
// nor the lengths; that is left to CheckSquishFrame.
ReadResult<SquishFrameHeader> SquishReader::ReadFrameHeader(uint64_t offFrame)
{
    std::array<uint8_t, kSquishFrameHeaderSize> ab{};
    if (const auto error = ReadBlock(sqd_, offFrame, ab))
        return *error;
    return *DecodeSquishFrameHeader(ab);
}

ReadResult<SquishMsgHeader> SquishReader::ReadMsgHeader(uint64_t offFrame, const SquishBaseHeader &base)
{
    std::array<uint8_t, kSquishMsgHeaderSize> ab{};
    // The frame header's size comes from the base, not from the constant 28, so the base's own
    // layout is followed. A frame at 256 with size 28 has its message header at 284.
    if (const auto error = ReadBlock(sqd_, offFrame + base.cbFrameHeader, ab))
        return *error;
    return *DecodeSquishMsgHeader(ab);
}

// Reads the same 238 bytes as ReadMsgHeader, so both fail on the same frames, but it builds no
// strings, which matters when many messages are walked.
ReadResult<SquishMsgIds> SquishReader::ReadMsgIds(uint64_t offFrame, const SquishBaseHeader &base)
{
    std::array<uint8_t, kSquishMsgHeaderSize> ab;  // filled by the read before it is looked at
    if (const auto error = ReadBlock(sqd_, offFrame + base.cbFrameHeader, ab))
        return *error;
    return *DecodeSquishMsgIds(ab);
}

ZeroSearch SquishReader::FindTextZero(uint64_t offFrame, const SquishBaseHeader &base, const SquishFrameHeader &frame)
{
    // Without this test the unsigned subtraction below would wrap for a frame shorter than a
    // message header. Such a frame has no text, so the answer is the default state, None.
    if (frame.cbFrame <= kSquishMsgHeaderSize)
        return {};
    const uint64_t offStart = offFrame + base.cbFrameHeader + kSquishMsgHeaderSize;
    const uint64_t cbAll = frame.cbFrame - kSquishMsgHeaderSize;
    std::array<uint8_t, kSquishTextBlock> ab;  // filled by each read before it is looked at
    for (uint64_t pos = 0; pos < cbAll;) {
        // The last block is cut to what remains, since ReadBlock counts fewer bytes than asked as
        // a failure. With 1000 bytes of data the reads are 512 and 488.
        const size_t cb = size_t(std::min<uint64_t>(ab.size(), cbAll - pos));
        if (const auto error = ReadBlock(sqd_, offStart + pos, std::span(ab).first(cb)))
            return {ZeroSearch::State::ReadFailed, 0, *error};
        // Zeros inside the control information end its kludges, not the text.
        const size_t iFrom = pos >= frame.cbCtrl ? 0 : size_t(std::min<uint64_t>(cb, frame.cbCtrl - pos));
        // With cbCtrl 600 the first block has iFrom 512 and is skipped whole; the second, at pos
        // 512, is searched from index 88. The position returned counts from the control
        // information's start, not from the text's.
        const auto it = std::find(ab.begin() + ptrdiff_t(iFrom), ab.begin() + ptrdiff_t(cb), uint8_t(0));
        if (it != ab.begin() + ptrdiff_t(cb))
            return {ZeroSearch::State::Found, pos + uint64_t(it - ab.begin()), {}};
        pos += cb;
    }
    // The search covers the frame's data, not just the message length, so a zero beyond the
    // message is still found and CheckSquishFrame can report where it lies.
    return {};
}

ReadResult<size_t> SquishReader::ReadRange(const ByteRange &range, uint64_t pos, std::span<uint8_t> ab)
{
    // The data file is held by reference, so the null case of ReadRangeOf cannot arise here. A pos
    // at or past the range's end gives a count of 0 and no error, which can end a caller's loop.
    return ReadRangeOf(&sqd_, range, pos, ab);
}

ReadResult<SquishIndexRecord> SquishReader::ReadIndex(uint64_t k)
{
    std::array<uint8_t, kSquishIndexRecordSize> ab{};
    // Must come before psqi_ is dereferenced. A missing index is answered like a read that got 0
    // bytes: record 3 reports offset 36, 12 bytes wanted.
    if (!psqi_)
        return ReadError{k * kSquishIndexRecordSize, ab.size(), 0};
    if (const auto error = ReadBlock(*psqi_, k * kSquishIndexRecordSize, ab))
        return *error;
    return *DecodeSquishIndexRecord(ab);
}

std::string FormatZeroSearch(const ZeroSearch &zero)
{
    switch (zero.state) {
    case ZeroSearch::State::Found:
        return std::to_string(zero.pos);
    case ZeroSearch::State::None:
        return "no null";
    case ZeroSearch::State::ReadFailed:
        break;
    }
    return "i/o error";
}

const char *SquishFrameTypeName(uint16_t type)
{
    // The order must match kFrameNormal to kFrameUpdate (0 to 3), since the type is the index.
    // Type 4 and above give null, which a caller must test before building a string.
    constexpr const char *kNames[] = {"NORMAL", "FREE", "LZSS", "UPDATE"};
    return type < std::size(kNames) ? kNames[type] : nullptr;
}

// Checks do not stop at the first finding, so one damaged field can raise several marks. cbSqd is
// the actual length of the data file.
std::vector<Mark> CheckSquishBaseHeader(const SquishBaseHeader &base, uint64_t cbSqd)
{
    std::vector<Mark> marks;
    const int32_t cbHeader = base.cbHeader;
    // Taken as signed: an end of 0x80000000 or more becomes negative and is reported below as
    // lying under the header length.
    const int32_t endFrame = int32_t(base.endFrame);
    if (base.cbHeader != kSquishBaseHeaderSize)
        marks.push_back({Check::SqdHeaderLength, IsNot(base.cbHeader, "256")});
    if (base.usReserved != 0)
        marks.push_back({Check::SqdReserved, "is " + Hex32(base.usReserved) + ", not 0"});
    if (base.highMsg != base.numMsg)
        marks.push_back({Check::SqdHighestMsg, "is " + std::to_string(base.highMsg) + ", the base holds " +
                                                   std::to_string(base.numMsg) + " messages"});
    // A chain pointer lies in the frame area, or the base is empty.
    const struct {
        Check check;
        uint32_t ul;
    } pointers[] = {{Check::SqdFirstFrame, base.beginFrame},
                    {Check::SqdLastFrame, base.lastFrame},
                    {Check::SqdFirstFree, base.freeFrame},
                    {Check::SqdLastFree, base.lastFreeFrame}};
    for (const auto &ptr : pointers) {
        const int32_t p = int32_t(ptr.ul);
        // The end is exclusive. With a header of 256 and an end of 1024, pointers 256 to 1023
        // pass. When the end equals the header length the area is empty, and a pointer below it,
        // such as 0, passes too.
        if (!(p < endFrame && (p >= cbHeader || endFrame == cbHeader)))
            marks.push_back({ptr.check, Hex32(ptr.ul) + " lies outside the frame area " + Hex32(base.cbHeader) + "-" +
                                            Hex32(base.endFrame)});
    }
    // The negative case must be tested first, because the branch after it converts the end to
    // unsigned to compare it with the file length.
    if (endFrame < 0 || endFrame < cbHeader)
        marks.push_back({Check::SqdFrameEnd, Hex32(base.endFrame) + " is below the header length"});
    else if (uint64_t(endFrame) != cbSqd)
        marks.push_back({Check::SqdFrameEnd, Hex32(base.endFrame) + " is not the file length " + Hex32(cbSqd)});
    if (base.cbFrameHeader != kSquishFrameHeaderSize)
        marks.push_back({Check::SqdFrameHeaderSize, IsNot(base.cbFrameHeader, "28")});
    return marks;
}

namespace {

// The link rule for one of a frame's two pointers: 0 only at the end of its chain
// (or in a frame of another type), else a frame offset inside the frame area.
bool LinkAccepted(const SquishBaseHeader &base, uint64_t offFrame, uint16_t type, uint32_t link, uint32_t chainEnd,
                  uint32_t freeEnd)
{
    // A zero link is judged by the frame's own offset: it is right only if the base names this
    // frame as the end of the chain for its type.
    if (link == 0) {
        if (type == kFrameNormal)
            return offFrame == chainEnd;
        if (type == kFrameFree)
            return offFrame == freeEnd;
        return true;
    }
    const int32_t n = int32_t(link);
    // Only the range is tested, not whether a frame really starts at the link; that shows when the
    // frame there is read and its id checked.
    return int32_t(base.cbHeader) <= n && n < int32_t(base.endFrame);
}

}  // namespace

// Reads nothing itself: the frame header and the zero search's answer must be obtained first. An
// expectedType below 0 skips the chain comparison.
std::vector<Mark> CheckSquishFrame(const SquishBaseHeader &base, uint64_t offFrame, const SquishFrameHeader &frame,
                                   int expectedType, const ZeroSearch &zero)
{
    std::vector<Mark> marks;
    if (frame.id != kSquishFrameId)
        marks.push_back({Check::SqdFrameId, "is " + Hex32(frame.id) + ", not " + Hex32(kSquishFrameId)});
    // For next, the chain ends are the last frames of the two chains; for prev, further down, they
    // are the first ones.
    if (!LinkAccepted(base, offFrame, frame.type, frame.next, base.lastFrame, base.lastFreeFrame))
        marks.push_back({Check::SqdFrameNext, Hex32(frame.next) + (frame.next == 0 ? " ends the chain early"
                                                                                   : " lies outside the frame area")});
    if (!LinkAccepted(base, offFrame, frame.type, frame.prev, base.beginFrame, base.freeFrame))
        marks.push_back(
            {Check::SqdFramePrev, Hex32(frame.prev) + (frame.prev == 0 ? " but the frame does not begin its chain"
                                                                       : " lies outside the frame area")});
    // The three length checks overlap on purpose of their fields: lengths of 300 for the frame,
    // 400 for the message and 50 for control mark both the frame and the message length.
    if (frame.cbFrame < frame.cbMsg || frame.cbFrame < frame.cbCtrl)
        marks.push_back({Check::SqdFrameLength, std::to_string(frame.cbFrame) + " is smaller than what it holds"});
    if (frame.cbMsg > frame.cbFrame || frame.cbMsg < frame.cbCtrl || frame.cbMsg < kSquishMsgHeaderSize)
        marks.push_back({Check::SqdMsgLength, std::to_string(frame.cbMsg) + " does not fit the frame, its control "
                                                                            "information and the message header"});
    // The sum is made in 64 bits, so a control length near the 32-bit limit cannot wrap and pass.
    if (frame.cbCtrl > frame.cbFrame || frame.cbCtrl > frame.cbMsg ||
        uint64_t(frame.cbCtrl) + kSquishMsgHeaderSize > frame.cbMsg)
        marks.push_back({Check::SqdCtrlLength, std::to_string(frame.cbCtrl) + " is larger than the message holds"});
    // LZSS and UPDATE are marked whatever chain is expected. The branch after this one sees only
    // NORMAL or FREE, so the type name it appends is never null.
    if (frame.type != kFrameNormal && frame.type != kFrameFree)
        marks.push_back({Check::SqdFrameType, "is " + std::to_string(frame.type) + ", neither NORMAL nor FREE"});
    else if (expectedType >= 0 && frame.type != expectedType)
        marks.push_back({Check::SqdFrameType, std::string("is ") + SquishFrameTypeName(frame.type) + " in the " +
                                                  (expectedType == kFrameNormal ? "message" : "free") + " chain"});
    if (frame.usReserved != 0)
        marks.push_back({Check::SqdFrameReserved, "is " + Hex32(frame.usReserved) + ", not 0"});
    // The text's zero is the message's last byte. Compared in full width, not in the
    // low 16 bits of the message length: a sound message longer than 64 KiB is not
    // taken for a damaged one. A message length of 237 or 238 expects a position
    // before the text, which no search answer matches.
    const int64_t expected = int64_t(frame.cbMsg) - int64_t(kSquishMsgHeaderSize) - 1;
    // A message length of 500 expects the zero at 500 - 238 - 1 = 261.
    const bool fZeroOk = zero.state == ZeroSearch::State::Found && int64_t(zero.pos) == expected;
    // Frames of other types are not judged by their text.
    if (frame.type == kFrameNormal && !fZeroOk) {
        const std::string where = zero.state == ZeroSearch::State::ReadFailed ? "cannot be read"
                                  : zero.state == ZeroSearch::State::None     ? "is missing"
                                                                              : "is at " + std::to_string(zero.pos);
        marks.push_back(
            {Check::SqdTextZero, "the text's terminating zero " + where + ", expected at " + std::to_string(expected)});
    }
    return marks;
}

std::optional<Mark> CheckSquishFrameArea(const SquishBaseHeader &base, uint64_t offFrame,
                                         const SquishFrameHeader &frame)
{
    // offFrame makes the sum 64-bit, so a huge frame length cannot wrap. A frame at 256 with a
    // 28-byte header and 740 bytes of data ends at 1024 and fits an end of 1024; with 741 it does
    // not.
    if (offFrame + base.cbFrameHeader + frame.cbFrame <= base.endFrame)
        return std::nullopt;
    return Mark{Check::SqdFramePastEnd, "frame length " + std::to_string(frame.cbFrame) + " at " + Hex32(offFrame) +
                                            " runs past the end of the frame area " + Hex32(base.endFrame)};
}

std::vector<Mark> CheckSquishMsgHeader(const SquishBaseHeader &base, const SquishMsgIds &msg)
{
    std::vector<Mark> marks;
    // An id equal to the next id still passes. The two cases exclude each other, so at most one
    // mark results, and an id of 0 without the attribute gives none.
    if (base.uidNext < msg.umsgid)
        marks.push_back({Check::SqdUmsgid,
                         std::to_string(msg.umsgid) + " is above the base's next id " + std::to_string(base.uidNext)});
    else if (msg.umsgid != 0 && (msg.attr & kSquishAttrUmsgid) == 0)
        marks.push_back({Check::SqdUmsgid, std::to_string(msg.umsgid) + " without the umsgID attribute"});
    return marks;
}
