// Squish records decoded from little-endian bytes.
#include "bases/readers/squish-records.h"

#include <algorithm>

// Turns the raw bytes of the Squish records into structs, loading each field from its fixed offset
// so that struct padding plays no part. A decoder first tests that the span holds the whole record
// and returns nothing if not; the loads after it depend on that test. Texts go through FixedText,
// which stops at the first zero or, without one, takes the field's full width; its caller must
// ensure that the field lies inside the span.
std::string FixedText(ByteSpan ab, size_t off, size_t cb)
{
    const auto field = ab.subspan(off, cb);
    const auto end = std::find(field.begin(), field.end(), uint8_t(0));
    return std::string(field.begin(), end);
}

std::optional<SquishBaseHeader> DecodeSquishBaseHeader(ByteSpan ab)
{
    if (!FitsIn(ab, 0, kSquishBaseHeaderSize))
        return std::nullopt;
    // Bytes 132 to 255 get no field of their own and survive only in the copy kept in bytes.
    return SquishBaseHeader{
        .cbHeader = LoadU16(ab, 0),
        .usReserved = LoadU16(ab, 2),
        .numMsg = LoadU32(ab, 4),
        .highMsg = LoadU32(ab, 8),
        .skipMsg = LoadU32(ab, 12),
        .highWater = LoadU32(ab, 16),
        .uidNext = LoadU32(ab, 20),
        .baseName = FixedText(ab, 24, 80),
        .beginFrame = LoadU32(ab, 104),
        .lastFrame = LoadU32(ab, 108),
        .freeFrame = LoadU32(ab, 112),
        .lastFreeFrame = LoadU32(ab, 116),
        .endFrame = LoadU32(ab, 120),
        .maxMsg = LoadU32(ab, 124),
        .keepDays = LoadU16(ab, 128),
        .cbFrameHeader = LoadU16(ab, 130),
        .bytes = RecordBytes<kSquishBaseHeaderSize>(ab),
    };
}

std::optional<SquishFrameHeader> DecodeSquishFrameHeader(ByteSpan ab)
{
    if (!FitsIn(ab, 0, kSquishFrameHeaderSize))
        return std::nullopt;
    return SquishFrameHeader{
        .id = LoadU32(ab, 0),
        .next = LoadU32(ab, 4),
        .prev = LoadU32(ab, 8),
        .cbFrame = LoadU32(ab, 12),
        .cbMsg = LoadU32(ab, 16),
        .cbCtrl = LoadU32(ab, 20),
        .type = LoadU16(ab, 24),
        .usReserved = LoadU16(ab, 26),
        .bytes = RecordBytes<kSquishFrameHeaderSize>(ab),
    };
}

namespace {

// Takes 8 bytes from off as zone, net, node and point; the caller has checked the length.
SquishAddress LoadAddress(ByteSpan ab, size_t off)
{
    return {LoadU16(ab, off), LoadU16(ab, off + 2), LoadU16(ab, off + 4), LoadU16(ab, off + 6)};
}

}  // namespace

std::optional<SquishMsgHeader> DecodeSquishMsgHeader(ByteSpan ab)
{
    if (!FitsIn(ab, 0, kSquishMsgHeaderSize))
        return std::nullopt;
    SquishMsgHeader msg{
        .attr = LoadU32(ab, 0),
        .from = FixedText(ab, 4, 36),
        .to = FixedText(ab, 40, 36),
        .subject = FixedText(ab, 76, 72),
        .orig = LoadAddress(ab, 148),
        .dest = LoadAddress(ab, 156),
        .dateWritten = LoadU32(ab, 164),
        .dateArrived = LoadU32(ab, 168),
        .utcOffset = LoadI16(ab, 172),
        .replyTo = LoadU32(ab, 174),
        .replies = {},
        .umsgid = LoadU32(ab, kSquishUmsgidOffset),
        .ftscDate = FixedText(ab, 218, 20),
        .bytes = RecordBytes<kSquishMsgHeaderSize>(ab),
    };
    // The nine ids lie at 178, 182 and so on to 210, ending at 214, where the unique id begins.
    for (size_t i = 0; i < msg.replies.size(); ++i)
        msg.replies[i] = LoadU32(ab, 178 + 4 * i);
    return msg;
}

std::optional<SquishMsgIds> DecodeSquishMsgIds(ByteSpan ab)
{
    // The whole 238 bytes are required although only those up to 218 are used, so this fails
    // exactly when DecodeSquishMsgHeader does.
    if (!FitsIn(ab, 0, kSquishMsgHeaderSize))
        return std::nullopt;
    return SquishMsgIds{LoadU32(ab, 0), LoadU32(ab, kSquishUmsgidOffset)};
}

std::optional<SquishIndexRecord> DecodeSquishIndexRecord(ByteSpan ab)
{
    if (!FitsIn(ab, 0, kSquishIndexRecordSize))
        return std::nullopt;
    return SquishIndexRecord{LoadU32(ab, 0), LoadU32(ab, 4), LoadU32(ab, 8)};
}
