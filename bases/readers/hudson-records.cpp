// Hudson records decoded from little-endian bytes and length-prefixed strings.
#include "bases/readers/hudson-records.h"

#include <algorithm>

// Decodes records at fixed byte offsets out of a span, refusing input shorter than the record with
// nullopt. Strings come in two forms: PascalBytes bounds the length byte by the span it is given,
// and PascalText cuts that result at the first zero. The span passed in therefore sets how far a
// bad length byte can reach.
std::string PascalBytes(ByteSpan ab, size_t off)
{
    // This also keeps the subtraction below from wrapping: past here ab.size() - off is at least
    // 1.
    if (off >= ab.size())
        return {};
    // In a 187-byte header the string at 42 can yield at most 187 - 42 - 1 = 144 characters, even
    // if its length byte says 200.
    const size_t cb = std::min(size_t(ab[off]), ab.size() - off - 1);
    return std::string(ab.begin() + ptrdiff_t(off + 1), ab.begin() + ptrdiff_t(off + 1 + cb));
}

std::string PascalText(ByteSpan ab, size_t off)
{
    std::string s = PascalBytes(ab, off);
    if (const size_t i = s.find('\0'); i != std::string::npos)
        s.resize(i);
    return s;
}

std::optional<HudsonInfo> DecodeHudsonInfo(ByteSpan ab)
{
    if (!FitsIn(ab, 0, kHudsonInfoSize))
        return std::nullopt;
    HudsonInfo info{LoadU16(ab, 0), LoadU16(ab, 2), LoadU16(ab, 4), {}};
    // Board i + 1 is at 6 + 2i, so board 200 takes bytes 404 and 405, the last two of the 406.
    for (size_t i = 0; i < kHudsonBoards; ++i)
        info.activeMsgs[i] = LoadU16(ab, 6 + 2 * i);
    return info;
}

std::optional<HudsonHeader> DecodeHudsonHeader(ByteSpan ab)
{
    if (!FitsIn(ab, 0, kHudsonHeaderSize))
        return std::nullopt;
    // A string shows as many characters as its length byte says, up to the end of the
    // record, as the inspector shows it.
    const ByteSpan rec = ab.first(kHudsonHeaderSize);
    // Designated initializers must follow the order in which HudsonHeader declares its members, so
    // a new member has to go in the same place in both.
    HudsonHeader hdr{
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
        .time = PascalText(rec, 27),
        .date = PascalText(rec, 33),
        .to = PascalText(rec, 42),
        .from = PascalText(rec, 78),
        .subject = PascalText(rec, 114),
        .bytes = RecordBytes<kHudsonHeaderSize>(rec),
    };
    return hdr;
}

std::optional<HudsonIdx> DecodeHudsonIdx(ByteSpan ab)
{
    if (!FitsIn(ab, 0, kHudsonIdxSize))
        return std::nullopt;
    return HudsonIdx{LoadU16(ab, 0), ab[2]};
}

std::optional<HudsonToIdx> DecodeHudsonToIdx(ByteSpan ab)
{
    if (!FitsIn(ab, 0, kHudsonToIdxSize))
        return std::nullopt;
    const ByteSpan rec = ab.first(kHudsonToIdxSize);
    return HudsonToIdx{PascalText(rec, 0), PascalBytes(rec, 0)};
}
