// Reading a Squish base: the base header, frames and their message headers, the
// terminating-zero search, the text in ranges and the index, each read bounded by what
// the file holds and answered with the record or where its read failed.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "bases/readers/base-file.h"
#include "bases/readers/findings.h"
#include "bases/readers/read-status.h"
#include "bases/readers/squish-records.h"

// The answer of the terminating-zero search: found at a position (counted from the
// first byte of the control information), no zero in the frame, or a read that failed.
struct ZeroSearch {
    enum class State : uint8_t { Found, None, ReadFailed };
    State state = State::None;
    uint64_t pos = 0;      // Found: the zero's position
    ReadError error = {};  // ReadFailed: the block that could not be read
};
// What control 1229 shows: the position ("%ld"), "no null" or "i/o error".
std::string FormatZeroSearch(const ZeroSearch &zero);

class SquishReader {
public:
    // The index may be missing.
    SquishReader(BaseFile &sqd, BaseFile *psqi) : sqd_(sqd), psqi_(psqi) {}

    uint64_t DataFileSize() const { return sqd_.Size(); }

    ReadResult<SquishBaseHeader> ReadBaseHeader();
    ReadResult<SquishFrameHeader> ReadFrameHeader(uint64_t offFrame);
    // The message header at offFrame + the base header's frame-header size.
    ReadResult<SquishMsgHeader> ReadMsgHeader(uint64_t offFrame, const SquishBaseHeader &base);
    // Only the attribute word and the unique id of the message header, for a walk that
    // checks them without the header's texts.
    ReadResult<SquishMsgIds> ReadMsgIds(uint64_t offFrame, const SquishBaseHeader &base);
    // The first zero byte at or after the control information's end, read in blocks of
    // at most 512 bytes from the frame's data (frame length - 238 bytes).
    ZeroSearch FindTextZero(uint64_t offFrame, const SquishBaseHeader &base, const SquishFrameHeader &frame);
    // Up to ab.size() bytes of a range (SquishTextRange, SquishDumpRange) from pos on,
    // counted from the range's start: the bytes read (fewer only at the range's end),
    // or where the read failed. Read a text in pieces with this; nothing here sizes an
    // allocation by a length from the file.
    ReadResult<size_t> ReadRange(const ByteRange &range, uint64_t pos, std::span<uint8_t> ab);

    // Whole 12-byte records; a partial last record shows in IndexTrailingBytes, and
    // ReadIndex(IndexCount()) then reports its short read.
    uint64_t IndexCount() const { return psqi_ ? psqi_->Size() / kSquishIndexRecordSize : 0; }
    size_t IndexTrailingBytes() const { return psqi_ ? size_t(psqi_->Size() % kSquishIndexRecordSize) : 0; }
    uint64_t IndexFileSize() const { return psqi_ ? psqi_->Size() : 0; }
    bool HasIndex() const { return psqi_ != nullptr; }
    ReadResult<SquishIndexRecord> ReadIndex(uint64_t k);

private:
    BaseFile &sqd_;
    BaseFile *psqi_;
};

// The checks of the base header, one frame header and one message header: exactly the
// inspector's marks. The frame check takes the chain type expected (-1 for any) and the
// zero search's answer.
std::vector<Mark> CheckSquishBaseHeader(const SquishBaseHeader &base, uint64_t cbSqd);
std::vector<Mark> CheckSquishFrame(const SquishBaseHeader &base, uint64_t offFrame, const SquishFrameHeader &frame,
                                   int expectedType, const ZeroSearch &zero);
std::vector<Mark> CheckSquishMsgHeader(const SquishBaseHeader &base, const SquishMsgIds &ids);
inline std::vector<Mark> CheckSquishMsgHeader(const SquishBaseHeader &base, const SquishMsgHeader &msg)
{
    return CheckSquishMsgHeader(base, SquishMsgIds{msg.attr, msg.umsgid});
}
// Beyond the marks: a frame whose data runs past the end of the frame area.
std::optional<Mark> CheckSquishFrameArea(const SquishBaseHeader &base, uint64_t offFrame,
                                         const SquishFrameHeader &frame);

// The frame type's name, or null for a type outside the table.
const char *SquishFrameTypeName(uint16_t type);
