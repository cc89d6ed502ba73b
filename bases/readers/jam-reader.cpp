// JAM reads and the checks of its records.
#include "bases/readers/jam-reader.h"

#include <algorithm>
#include <array>
#include <cstdio>

ReadResult<JamBaseHeader> JamReader::ReadBaseHeader()
{
    std::array<uint8_t, kJamBaseHeaderSize> ab{};
    if (const auto error = ReadBlock(jhr_, 0, ab))
        return *error;
    return *DecodeJamBaseHeader(ab);
}

ReadResult<JamMsgHeader> JamReader::ReadMsgHeader(uint64_t off)
{
    std::array<uint8_t, kJamMsgHeaderSize> ab{};
    if (const auto error = ReadBlock(jhr_, off, ab))
        return *error;
    return *DecodeJamMsgHeader(ab);
}

namespace {

// "%11s '" with the name, or "%04x/%04x '" for an id with a high half.
std::string SubfieldPrefix(const JamSubfieldHeader &hdr)
{
    char sz[32];
    if (hdr.hiId != 0)
        std::snprintf(sz, sizeof sz, "%04x/%04x '", hdr.loId, hdr.hiId);
    else
        std::snprintf(sz, sizeof sz, "%11s '", JamSubfieldName(hdr.loId, 0).c_str());
    return sz;
}

std::string Hex8(uint64_t ul)
{
    char sz[24];
    std::snprintf(sz, sizeof sz, "%08llx", static_cast<unsigned long long>(ul));
    return sz;
}

}  // namespace

std::string JamSubfieldLine(const JamSubfield &field)
{
    if (field.state == JamSubfield::State::HeaderReadFailed)
        return "Can't read subfield header at " + Hex8(field.off);
    std::string line = SubfieldPrefix(field.hdr);
    if (field.state == JamSubfield::State::DataReadFailed) {
        line.pop_back();
        return line + "Can't read subfield data at " + Hex8(field.off) +
               ", cb=" + std::to_string(int32_t(field.hdr.datLen));
    }
    const size_t cchData = std::min(field.data.find('\0'), field.data.size());
    line.append(field.data, 0, cchData);
    if (cchData < field.hdr.datLen)
        line += "...";
    return line + "'";
}

std::string JamSubfieldMoreLine(const JamSubfields &list)
{
    return std::string("... and ") + (list.fCountCut ? "more than " : "") + std::to_string(list.cMore) +
           " more subfield(s)";
}

JamSubfields JamReader::ReadSubfields(uint64_t off, const JamMsgHeader &msg)
{
    JamSubfields list;
    WalkSubfields(off, msg, list, true);
    return list;
}

std::vector<Mark> JamReader::CheckSubfields(uint64_t off, const JamMsgHeader &msg)
{
    JamSubfields list;
    WalkSubfields(off, msg, list, false);
    return std::move(list.marks);
}

void JamReader::WalkSubfields(uint64_t off, const JamMsgHeader &msg, JamSubfields &list, bool fKeep)
{
    const auto mark = [&](std::string what) {
        if (list.marks.empty())
            list.marks.push_back({Check::JhrMsgSubfield, std::move(what)});
    };
    const auto keep = [&](JamSubfield &&field) {
        if (list.fields.size() < kJamSubfieldListMax)
            list.fields.push_back(std::move(field));
        else
            ++list.cMore;
    };
    uint64_t pos = off + kJamMsgHeaderSize;
    // A check need not walk an area that runs past the end of the file (possibly
    // gigabytes of zeros): that is its one mark.
    if (!fKeep && pos + msg.subfieldLen > jhr_.Size()) {
        mark("the subfield area of " + std::to_string(msg.subfieldLen) + " bytes at " + Hex32(pos) +
             " runs past the end of the file");
        return;
    }
    // Each subfield moves the walk on by at least its 8-byte header, and a header read
    // fails at the end of the file, so the walk ends there at the latest.
    for (uint64_t total = 0; total < msg.subfieldLen;) {
        if (list.cMore >= kJamSubfieldCountMax) {
            list.fCountCut = true;
            break;
        }
        std::array<uint8_t, kJamSubfieldHeaderSize> ab{};
        if (const auto error = ReadBlock(jhr_, pos, ab)) {
            mark("subfield header at " + Hex32(pos) + " lies past the end of the file");
            if (fKeep)
                keep({JamSubfield::State::HeaderReadFailed, pos, {}, {}, *error});
            break;
        }
        const JamSubfieldHeader hdr = *DecodeJamSubfieldHeader(ab);
        const uint64_t offData = pos + kJamSubfieldHeaderSize;
        if (total + kJamSubfieldHeaderSize > msg.subfieldLen)
            mark("subfield header at " + Hex32(pos) + " crosses the end of the subfield area");
        else if (total + kJamSubfieldHeaderSize + hdr.datLen > msg.subfieldLen)
            mark(JamSubfieldName(hdr.loId, hdr.hiId) + " at " + Hex32(pos) + ": data length " +
                 std::to_string(hdr.datLen) + " runs past the subfield area");
        else if (offData + hdr.datLen > jhr_.Size())
            mark(JamSubfieldName(hdr.loId, hdr.hiId) + " at " + Hex32(pos) + ": data length " +
                 std::to_string(hdr.datLen) + " runs past the end of the file");
        if (!fKeep && !list.marks.empty())
            return;
        if (fKeep) {
            JamSubfield field{JamSubfield::State::Ok, pos, hdr, {}, {}};
            if (list.fields.size() < kJamSubfieldListMax && hdr.datLen != 0) {
                const size_t cbRoom = kJamSubfieldLineMax - SubfieldPrefix(hdr).size();
                field.data.resize(size_t(std::min<uint64_t>(hdr.datLen, cbRoom)));
                auto span = std::span(reinterpret_cast<uint8_t *>(field.data.data()), field.data.size());
                if (const auto error = ReadBlock(jhr_, offData, span)) {
                    field.state = JamSubfield::State::DataReadFailed;
                    field.error = *error;
                    field.data.clear();
                }
            }
            keep(std::move(field));
        }
        total += kJamSubfieldHeaderSize + uint64_t(hdr.datLen);
        pos = offData + hdr.datLen;
    }
}

ReadResult<size_t> JamReader::ReadRange(const ByteRange &range, uint64_t pos, std::span<uint8_t> ab)
{
    return ReadRangeOf(pjdt_, range, pos, ab);
}

PreviousHeaderResult JamReader::PreviousHeader(uint64_t target)
{
    if (target <= kJamBaseHeaderSize)
        return {};
    uint64_t pos = kJamBaseHeaderSize;
    // Every step moves on by at least the fixed header, so the walk ends.
    while (pos < jhr_.Size()) {
        const auto msg = ReadMsgHeader(pos);
        if (!msg)
            return {pos, msg.Error()};
        const uint64_t next = JamNextHeader(pos, *msg);
        if (next >= target)
            break;
        pos = next;
    }
    return {pos, std::nullopt};
}

ReadResult<JamIndexRecord> JamReader::ReadIndex(uint64_t k)
{
    std::array<uint8_t, kJamIndexRecordSize> ab{};
    if (!pjdx_)
        return ReadError{k * kJamIndexRecordSize, ab.size(), 0};
    if (const auto error = ReadBlock(*pjdx_, k * kJamIndexRecordSize, ab))
        return *error;
    return *DecodeJamIndexRecord(ab);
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
