// JAM reads and the checks of its records.
#include "bases/readers/jam-reader.h"

#include <array>

#include "bases/readers/base-check.h"

// Reads records by byte offset in the .JHR, by index in the .JDX and by a header's own offset and
// length in the .JDT, with an empty optional when a record can't be read in full. Message headers
// have no fixed spacing: each is followed by its subfields, so the next header is found by adding
// subfieldLen. WalkSubfields does this work for both ReadSubfields, which keeps the fields, and
// CheckSubfields, which keeps only the marks. The free check functions look only at decoded values
// and return one mark for each that is off.
std::optional<JamBaseHeader> JamReader::ReadBaseHeader()
{
    std::array<uint8_t, kJamBaseHeaderSize> ab{};
    if (!jhr_.ReadExact(0, ab))
        return std::nullopt;
    return DecodeJamBaseHeader(ab);
}

std::optional<JamMsgHeader> JamReader::ReadMsgHeader(uint64_t off)
{
    std::array<uint8_t, kJamMsgHeaderSize> ab{};
    if (!jhr_.ReadExact(off, ab))
        return std::nullopt;
    return DecodeJamMsgHeader(ab);
}

JamSubfields JamReader::ReadSubfields(uint64_t off, const JamMsgHeader &msg, size_t cbDataMax)
{
    JamSubfields list;
    WalkSubfields(off, msg, cbDataMax, list, true);
    return list;
}

// Shares the walk with ReadSubfields, so both find the same faults; with fKeep false no subfield
// data is read.
std::vector<Mark> JamReader::CheckSubfields(uint64_t off, const JamMsgHeader &msg)
{
    JamSubfields list;
    WalkSubfields(off, msg, 0, list, false);
    return std::move(list.marks);
}

// The walk stops at the first mark, because a wrong length leaves no way to find the next
// subfield. list must therefore come in without marks, or the walk would end after one subfield.
void JamReader::WalkSubfields(uint64_t off, const JamMsgHeader &msg, size_t cbDataMax, JamSubfields &list, bool fKeep)
{
    uint64_t pos = off + kJamMsgHeaderSize;
    // Each subfield advances the walk by at least its 8-byte header, and the walk ends
    // at the end of the area or of the file, whichever comes first.
    for (uint64_t total = 0; total < msg.subfieldLen;) {
        std::array<uint8_t, kJamSubfieldHeaderSize> ab{};
        // This catches a remainder too small for a header: in an area of 20 bytes, a first
        // subfield with 8 data bytes takes 16 and leaves 4.
        if (total + kJamSubfieldHeaderSize > msg.subfieldLen) {
            list.marks.push_back(
                {Check::JhrMsgSubfield, "subfield header at " + Hex32(pos) + " runs past the subfield area"});
            break;
        }
        if (!jhr_.ReadExact(pos, ab)) {
            list.marks.push_back(
                {Check::JhrMsgSubfield, "subfield header at " + Hex32(pos) + " lies past the end of the file"});
            break;
        }
        // The buffer is exactly one subfield header long, so the decoder always returns a value
        // here.
        const JamSubfieldHeader hdr = *DecodeJamSubfieldHeader(ab);
        const uint64_t offData = pos + kJamSubfieldHeaderSize;
        // The area is tested before the file, and only one of the two marks is given for a
        // subfield.
        if (total + kJamSubfieldHeaderSize + hdr.datLen > msg.subfieldLen)
            list.marks.push_back({Check::JhrMsgSubfield, JamSubfieldName(hdr.loId, hdr.hiId) + " at " + Hex32(pos) +
                                                             ": data length " + std::to_string(hdr.datLen) +
                                                             " runs past the subfield area"});
        else if (offData + hdr.datLen > jhr_.Size())
            list.marks.push_back({Check::JhrMsgSubfield, JamSubfieldName(hdr.loId, hdr.hiId) + " at " + Hex32(pos) +
                                                             ": data length " + std::to_string(hdr.datLen) +
                                                             " runs past the end of the file"});
        // A subfield whose data runs too far is kept as well, so a caller can show it next to its
        // mark.
        if (fKeep) {
            // The length is limited to cbDataMax before the string is made, so a damaged 32-bit
            // length can't ask for gigabytes.
            std::string data(size_t(std::min<uint64_t>(hdr.datLen, cbDataMax)), '\0');
            // The string is cut to the number of bytes ReadAt returned, which drops the zero
            // filling where the file ends early.
            data.resize(jhr_.ReadAt(offData, std::span(reinterpret_cast<uint8_t *>(data.data()), data.size())));
            list.fields.push_back({pos, hdr, std::move(data)});
        }
        if (!list.marks.empty())
            break;
        total += kJamSubfieldHeaderSize + hdr.datLen;
        pos = offData + hdr.datLen;
    }
}

std::optional<std::vector<uint8_t>> JamReader::ReadText(const JamMsgHeader &msg)
{
    // The sum is taken in 64 bits, as 0xFFFFFF00 + 0x200 would wrap to 0x100 in 32 and seem to
    // fit. Testing before the vector is made also keeps a false length from allocating.
    if (!pjdt_ || uint64_t(msg.txtOffset) + msg.txtLen > pjdt_->Size())
        return std::nullopt;
    std::vector<uint8_t> ab(msg.txtLen);
    if (!pjdt_->ReadExact(msg.txtOffset, ab))
        return std::nullopt;
    return ab;
}

uint64_t JamReader::PreviousHeader(uint64_t target)
{
    // 0 can serve as "none" because the base header is there, so no message header starts at 0.
    if (target <= kJamBaseHeaderSize)
        return 0;
    uint64_t pos = kJamBaseHeaderSize;
    while (pos < jhr_.Size()) {
        const auto msg = ReadMsgHeader(pos);
        if (!msg)
            break;
        const uint64_t next = pos + kJamMsgHeaderSize + msg->subfieldLen;
        // With headers at 1024, 1200 and 1400 and target 1400, the walk steps to 1200, sees that
        // the next is 1400 and returns 1200. A target equal to the file size gives the last
        // header.
        if (next >= target)
            break;
        pos = next;
    }
    return pos;
}

std::optional<JamIndexRecord> JamReader::ReadIndex(uint64_t k)
{
    std::array<uint8_t, kJamIndexRecordSize> ab{};
    if (!pjdx_ || !pjdx_->ReadExact(k * kJamIndexRecordSize, ab))
        return std::nullopt;
    return DecodeJamIndexRecord(ab);
}

std::vector<Mark> CheckJamBaseHeader(const JamBaseHeader &base)
{
    std::vector<Mark> marks;
    if (base.signature != kJamSignature)
        marks.push_back({Check::JhrSignature, "is " + Hex32(base.signature) + ", not \"JAM\" and a zero byte"});
    if (base.dateCreated == 0)
        marks.push_back({Check::JhrCreated, "is 0"});
    if (base.passwordCrc != kJamNoPassword)
        marks.push_back({Check::JhrPasswordCrc, "is " + Hex32(base.passwordCrc) + ", not 0xffffffff"});
    if (base.baseMsgNum < 1)
        marks.push_back({Check::JhrBaseMsgNum, "is 0"});
    return marks;
}

// All tests run even when the signature is wrong, so a caller that wants to step on by subfieldLen
// has to test the signature itself. Subfields and text have checks of their own.
std::vector<Mark> CheckJamMsgHeader(const JamMsgHeader &msg)
{
    std::vector<Mark> marks;
    if (msg.signature != kJamSignature)
        marks.push_back({Check::JhrMsgSignature, "is " + Hex32(msg.signature) + ", not \"JAM\" and a zero byte"});
    if (msg.revision != 1)
        marks.push_back({Check::JhrMsgRevision, "is " + std::to_string(msg.revision) + ", not 1"});
    // The table pairs each date with its own check, so a finding names the date that is 0.
    const struct {
        Check check;
        uint32_t ul;
    } dates[] = {{Check::JhrMsgDateWritten, msg.dateWritten},
                 {Check::JhrMsgDateReceived, msg.dateReceived},
                 {Check::JhrMsgDateProcessed, msg.dateProcessed}};
    for (const auto &date : dates)
        if (date.ul == 0)
            marks.push_back({date.check, "is 0"});
    if (msg.passwordCrc != kJamNoPassword)
        marks.push_back({Check::JhrMsgPasswordCrc, "is " + Hex32(msg.passwordCrc) + ", not 0xffffffff"});
    if (msg.msgNum < 1)
        marks.push_back({Check::JhrMsgNumber, "is 0"});
    if (msg.attribute2 != 0)
        marks.push_back({Check::JhrMsgAttribute2, "is " + Hex32(msg.attribute2) + ", not 0"});
    if (msg.subfieldLen == 0)
        marks.push_back({Check::JhrMsgSubfieldLength, "is 0"});
    return marks;
}

std::vector<Mark> CheckJamText(const JamMsgHeader &msg, uint64_t cbJdt)
{
    // Text that ends exactly at the end of the file fits: 50 bytes at 100 need a .JDT of at least
    // 150 bytes.
    if (uint64_t(msg.txtOffset) + msg.txtLen <= cbJdt)
        return {};
    return {{Check::JhrMsgTextLength, std::to_string(msg.txtLen) + " bytes at " + Hex32(msg.txtOffset) +
                                          " run past the end of the .JDT (" + std::to_string(cbJdt) + " bytes)"}};
}
