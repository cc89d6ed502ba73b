// Hudson records decoded from little-endian bytes and length-prefixed strings.
#include "bases/readers/hudson-records.h"

#include <algorithm>

// Turns the raw bytes of each record into a struct or a string. Every decoder first checks that
// the span covers a whole record and gives an empty optional if not, so the loads at fixed offsets
// after it stay inside. PascalText reads the strings for both the headers and the recipient index;
// it takes the offset of the first character and finds the length in the byte before it.
std::string PascalText(ByteSpan ab, size_t off, size_t cbMax)
{
    // Offset 0 leaves no place for a length byte. An offset equal to the span's size passes and
    // gives an empty string, as nothing is left to take.
    if (off == 0 || off > ab.size())
        return {};
    const size_t cb = std::min({size_t(ab[off - 1]), cbMax, ab.size() - off});
    return std::string(ab.begin() + ptrdiff_t(off), ab.begin() + ptrdiff_t(off + cb));
}

std::optional<HudsonInfo> DecodeHudsonInfo(ByteSpan ab)
{
    if (!FitsIn(ab, 0, kHudsonInfoSize))
        return std::nullopt;
    HudsonInfo info{LoadU16(ab, 0), LoadU16(ab, 2), LoadU16(ab, 4), {}};
    // The count of board i + 1 is at 6 + 2 * i, so board 200 is at 404 and ends the 406 bytes.
    for (size_t i = 0; i < kHudsonBoards; ++i)
        info.activeMsgs[i] = LoadU16(ab, 6 + 2 * i);
    return info;
}

// A header's string shows as many characters as its length byte says, up to the end
// of the record, as the inspector shows it.
constexpr size_t kWholeRecord = kHudsonHeaderSize;

std::optional<HudsonHeader> DecodeHudsonHeader(ByteSpan ab)
{
    if (!FitsIn(ab, 0, kHudsonHeaderSize))
        return std::nullopt;
    // Strings are bounded by the span they are given, so a longer buffer is cut here to keep them
    // from running into what follows the record.
    const ByteSpan rec = ab.first(kHudsonHeaderSize);
    return HudsonHeader{
        .msgNum = LoadU16(rec, 0),
        .prevReply = LoadU16(rec, 2),
        .nextReply = LoadU16(rec, 4),
        .timesRead = LoadU16(rec, 6),
        .startRec = LoadU16(rec, 8),
        .numRecs = LoadU16(rec, 10),
        .destNet = LoadU16(rec, 12),
        .destNode = LoadU16(rec, 14),
        .origNet = LoadU16(rec, 16),
        .origNode = LoadU16(rec, 18),
        .destZone = rec[20],
        .origZone = rec[21],
        .cost = LoadU16(rec, 22),
        .attribute = LoadU16(rec, 24),
        .board = rec[26],
        .time = PascalText(rec, 28, kWholeRecord),
        .date = PascalText(rec, 34, kWholeRecord),
        .to = PascalText(rec, 43, kWholeRecord),
        .from = PascalText(rec, 79, kWholeRecord),
        .subject = PascalText(rec, 115, kWholeRecord),
    };
}

std::optional<HudsonIdx> DecodeHudsonIdx(ByteSpan ab)
{
    if (!FitsIn(ab, 0, kHudsonIdxSize))
        return std::nullopt;
    return HudsonIdx{LoadU16(ab, 0), ab[2]};
}

std::optional<std::string> DecodeHudsonToIdx(ByteSpan ab)
{
    if (!FitsIn(ab, 0, kHudsonToIdxSize))
        return std::nullopt;
    // The length byte is at 0, and 35 characters from offset 1 fill the 36-byte record.
    return PascalText(ab.first(kHudsonToIdxSize), 1, 35);
}
