// Ranges for the view and the dump, dump marks and target checks.
#include "bases/readers/ranges.h"

std::string RangeAnswer::Error() const
{
    if (state != State::BadLength)
        return {};
    return std::string(fFrameLength ? "Invalid frame length: " : "Invalid message length: ") +
           std::to_string(ulBadLength);
}

namespace {

bool SquishSane(const SquishBaseHeader &base, const SquishFrameHeader &frame)
{
    return base.cbHeader >= kSquishBaseHeaderSize && frame.id == kSquishFrameId;
}

uint64_t SquishDataStart(const SquishBaseHeader &base, uint64_t offFrame)
{
    return offFrame + base.cbFrameHeader + kSquishMsgHeaderSize;
}

RangeAnswer SquishRange(const SquishBaseHeader &base, uint64_t offFrame, const SquishFrameHeader &frame,
                        uint32_t cbLength, bool fFrameLength)
{
    RangeAnswer answer;
    answer.fFrameLength = fFrameLength;
    if (!SquishSane(base, frame))
        return answer;
    answer.range.off = SquishDataStart(base, offFrame);
    if (cbLength == 0 && !fFrameLength) {
        answer.state = RangeAnswer::State::Empty;
    } else if (cbLength < kSquishMsgHeaderSize) {
        answer.state = RangeAnswer::State::BadLength;
        answer.ulBadLength = cbLength;
    } else {
        answer.state = RangeAnswer::State::Ok;
        answer.range.cb = cbLength - kSquishMsgHeaderSize;
    }
    return answer;
}

}  // namespace

RangeAnswer SquishTextRange(const SquishBaseHeader &base, uint64_t offFrame, const SquishFrameHeader &frame)
{
    return SquishRange(base, offFrame, frame, frame.cbMsg, false);
}

RangeAnswer SquishDumpRange(const SquishBaseHeader &base, uint64_t offFrame, const SquishFrameHeader &frame)
{
    return SquishRange(base, offFrame, frame, frame.cbFrame, true);
}

std::vector<DumpMark> SquishTailMarks(const SquishBaseHeader &base, uint64_t offFrame, const SquishFrameHeader &frame)
{
    // Marks include both ends, so the tail ends on the frame's last byte, not the next
    // frame's first.
    if (frame.cbMsg >= frame.cbFrame)
        return {};
    const uint64_t offData = offFrame + base.cbFrameHeader;
    return {{offData + frame.cbMsg, offData + frame.cbFrame - 1}};
}

RangeAnswer JamTextRange(const JamBaseHeader &base, const JamMsgHeader &msg)
{
    RangeAnswer answer;
    if (base.signature != kJamSignature || msg.signature != kJamSignature)
        return answer;
    answer.range = {msg.txtOffset, msg.txtLen};
    answer.state = msg.txtLen == 0 ? RangeAnswer::State::Empty : RangeAnswer::State::Ok;
    return answer;
}

RangeAnswer HudsonTextRange(const HudsonInfo &info, const HudsonHeader &hdr)
{
    RangeAnswer answer;
    if (info.totalMsgs == 0)
        return answer;
    answer.range = {uint64_t(hdr.startRec) * kHudsonTextRecordSize, uint64_t(hdr.numRecs) * kHudsonTextRecordSize};
    answer.state = hdr.numRecs == 0 ? RangeAnswer::State::Empty : RangeAnswer::State::Ok;
    return answer;
}

std::vector<DumpMark> HudsonDumpMarks(uint64_t offStart, ByteSpan block)
{
    std::vector<DumpMark> marks;
    for (size_t i = 0; i < block.size(); i += kHudsonTextRecordSize) {
        const uint64_t r = offStart + i;
        marks.push_back({r, r});
        const uint8_t cch = block[i];
        if (cch < kHudsonTextRecordSize - 1)
            marks.push_back({r + cch + 1, r + kHudsonTextRecordSize - 1});
    }
    return marks;
}

bool SquishTargetOk(const SquishBaseHeader &base, int64_t target)
{
    const int64_t cbHeader = base.cbHeader;
    const int64_t endFrame = int32_t(base.endFrame);
    if (cbHeader < int64_t(kSquishBaseHeaderSize) || endFrame <= cbHeader)
        return true;
    return cbHeader <= target && target < endFrame;
}

bool JamTargetOk(const JamBaseHeader &base, uint64_t cbJhr, int64_t target)
{
    if (base.signature != kJamSignature)
        return true;
    return int64_t(kJamBaseHeaderSize) <= target && target < int64_t(cbJhr);
}

bool HudsonTargetOk(const HudsonInfo &info, uint64_t cbHdr, int64_t target)
{
    if (info.totalMsgs == 0)
        return true;
    return 0 <= target && target < int64_t(cbHdr);
}
