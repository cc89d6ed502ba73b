// Reading a Squish base: the base header, frames and their message headers, the
// terminating-zero search and the index, each read bounded by what the file holds.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "bases/readers/base-file.h"
#include "bases/readers/findings.h"
#include "bases/readers/squish-records.h"

// The terminating-zero search's answers besides a position.
constexpr int64_t kZeroIoError = -1;  // "i/o error"
constexpr int64_t kZeroNone = -2;     // "no null"

class SquishReader {
public:
    SquishReader(BaseFile &sqd, BaseFile *psqi) : sqd_(sqd), psqi_(psqi) {}

    std::optional<SquishBaseHeader> ReadBaseHeader();
    std::optional<SquishFrameHeader> ReadFrameHeader(uint64_t offFrame);
    std::optional<SquishMsgHeader> ReadMsgHeader(uint64_t offFrame, const SquishBaseHeader &base);
    // The first zero byte at or after the control information, counted from its start.
    int64_t FindTextZero(uint64_t offFrame, const SquishBaseHeader &base, const SquishFrameHeader &frame);
    // Control information and text (message length - 238 bytes); nothing when the
    // frame's bytes are not all in the file.
    std::optional<std::vector<uint8_t>> ReadText(uint64_t offFrame, const SquishBaseHeader &base,
                                                 const SquishFrameHeader &frame);

    uint64_t IndexCount() const { return psqi_ ? psqi_->Size() / kSquishIndexRecordSize : 0; }
    std::optional<SquishIndexRecord> ReadIndex(uint64_t k);

private:
    BaseFile &sqd_;
    BaseFile *psqi_;
};

// The checks of the base header, one frame header and one message header. The frame
// check takes the chain type the walk expects (-1 for any) and the zero search's answer.
std::vector<Mark> CheckSquishBaseHeader(const SquishBaseHeader &base, uint64_t cbSqd);
std::vector<Mark> CheckSquishFrame(const SquishBaseHeader &base, uint64_t offFrame, const SquishFrameHeader &frame,
                                   int expectedType, int64_t zeroPos);
std::vector<Mark> CheckSquishMsgHeader(const SquishBaseHeader &base, const SquishMsgHeader &msg);

// The frame type's name, or nothing for a type outside the table.
const char *SquishFrameTypeName(uint16_t type);
