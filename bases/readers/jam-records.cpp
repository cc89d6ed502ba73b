// JAM records decoded from little-endian bytes.
#include "bases/readers/jam-records.h"

#include <cstdio>

std::optional<JamBaseHeader> DecodeJamBaseHeader(ByteSpan ab)
{
    if (!FitsIn(ab, 0, kJamBaseHeaderSize))
        return std::nullopt;
    return JamBaseHeader{LoadU32(ab, 0),
                         LoadU32(ab, 4),
                         LoadU32(ab, 8),
                         LoadU32(ab, 12),
                         LoadU32(ab, 16),
                         LoadU32(ab, 20),
                         RecordBytes<kJamBaseHeaderShown>(ab)};
}

std::optional<JamMsgHeader> DecodeJamMsgHeader(ByteSpan ab)
{
    if (!FitsIn(ab, 0, kJamMsgHeaderSize))
        return std::nullopt;
    return JamMsgHeader{
        .signature = LoadU32(ab, 0),
        .revision = LoadU16(ab, 4),
        .reservedWord = LoadU16(ab, 6),
        .subfieldLen = LoadU32(ab, 8),
        .timesRead = LoadU32(ab, 12),
        .msgIdCrc = LoadU32(ab, 16),
        .replyCrc = LoadU32(ab, 20),
        .replyTo = LoadU32(ab, 24),
        .reply1st = LoadU32(ab, 28),
        .replyNext = LoadU32(ab, 32),
        .dateWritten = LoadU32(ab, 36),
        .dateReceived = LoadU32(ab, 40),
        .dateProcessed = LoadU32(ab, 44),
        .msgNum = LoadU32(ab, 48),
        .attribute = LoadU32(ab, 52),
        .attribute2 = LoadU32(ab, 56),
        .txtOffset = LoadU32(ab, 60),
        .txtLen = LoadU32(ab, 64),
        .passwordCrc = LoadU32(ab, 68),
        .cost = LoadU32(ab, 72),
        .bytes = RecordBytes<kJamMsgHeaderSize>(ab),
    };
}

std::optional<JamSubfieldHeader> DecodeJamSubfieldHeader(ByteSpan ab)
{
    if (!FitsIn(ab, 0, kJamSubfieldHeaderSize))
        return std::nullopt;
    // datLen counts the data alone, without these 8 bytes, so a walk has to add both to reach the
    // next subfield.
    return JamSubfieldHeader{LoadU16(ab, 0), LoadU16(ab, 2), LoadU32(ab, 4)};
}

std::optional<JamIndexRecord> DecodeJamIndexRecord(ByteSpan ab)
{
    if (!FitsIn(ab, 0, kJamIndexRecordSize))
        return std::nullopt;
    return JamIndexRecord{LoadU32(ab, 0), LoadU32(ab, 4)};
}

std::string JamSubfieldName(uint16_t loId, uint16_t hiId)
{
    constexpr struct {
        uint16_t id;
        const char *pszName;
    } kNames[] = {
        {0, "OADDRESS"},     {1, "DADDRESS"},    {2, "SENDERNAME"},  {3, "RECVRNAME"},    {4, "MSGID"},
        {5, "REPLYID"},      {6, "SUBJECT"},     {7, "PID"},         {8, "TRACE"},        {9, "ENCLFILE"},
        {10, "ENCLFWALIAS"}, {11, "ENCLFREQ"},   {12, "ENCLFILEWC"}, {13, "ENCLINDFILE"}, {1000, "EMBINDAT"},
        {2000, "FTSKLUDGE"}, {2001, "SEENBY2D"}, {2002, "PATH2D"},   {2003, "FLAGS"},     {2004, "TZUTCINFO"},
    };
    // The longest text, two ids of four digits and a slash, takes 9 characters and the closing
    // zero.
    char sz[16];
    // The names hold only for a high id of 0: low id 2 with high id 1 gives "0002/0001", not
    // SENDERNAME.
    if (hiId != 0) {
        std::snprintf(sz, sizeof sz, "%04x/%04x", loId, hiId);
        return sz;
    }
    for (const auto &name : kNames)
        if (name.id == loId)
            return name.pszName;
    // An id that is not in the table is shown in hex, 2005 as "07d5".
    std::snprintf(sz, sizeof sz, "%04x", loId);
    return sz;
}
