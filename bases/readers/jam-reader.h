// Reading a JAM base: the base header, message headers with their subfields, the text
// in ranges from the .JDT and the .JDX index, each read bounded by what the file holds
// and answered with the record or where its read failed.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "bases/readers/base-file.h"
#include "bases/readers/findings.h"
#include "bases/readers/jam-records.h"
#include "bases/readers/read-status.h"

// The subfield list keeps at most this many entries (more than a screen pages through
// in any reasonable time); the rest are only counted.
constexpr size_t kJamSubfieldListMax = 1024;
// Past the list, entries are counted up to this many; a damaged area of gigabytes stops
// there, and the count is a lower bound.
constexpr uint64_t kJamSubfieldCountMax = 1u << 20;
// The subfield list's lines are at most this long, data included.
constexpr size_t kJamSubfieldLineMax = 245;

struct JamSubfield {
    enum class State : uint8_t { Ok, HeaderReadFailed, DataReadFailed };
    State state = State::Ok;
    uint64_t off = 0;  // of its 8-byte header in the .JHR (the list item's handle)
    JamSubfieldHeader hdr{};
    std::string data;   // as much of its data as its line has room for
    ReadError error{};  // the failed read, when state is not Ok
};

struct JamSubfields {
    std::vector<JamSubfield> fields;  // at most kJamSubfieldListMax
    uint64_t cMore = 0;               // entries past the bound, counted, not kept
    bool fCountCut = false;           // the walk stopped counting: there are more than cMore
    std::vector<Mark> marks;          // the first place the list does not fit its area or the file
};

// The line of the subfield list: "%11s '" with the name (or "%04x/%04x '"), the data
// (cut at its first zero byte, "..." when not all of it is shown), "'"; or the line of
// a failed read.
std::string JamSubfieldLine(const JamSubfield &field);
// The one line that stands for the entries past the bound.
std::string JamSubfieldMoreLine(const JamSubfields &list);

// The previous-header search's answer: the header found (0 when the target is at or
// before the first header), and the read that stopped the walk, if one did ("Can't
// read message header at %08lx in:").
struct PreviousHeaderResult {
    uint64_t pos = 0;
    std::optional<ReadError> error;
};

// The offset of the header after the one at pos. Offsets are summed in 64 bits, never
// wrapped at 32: a subfield length that would wrap gives a target past the end of the
// file, which the target check refuses, instead of a target back inside it.
inline uint64_t JamNextHeader(uint64_t pos, const JamMsgHeader &msg)
{
    return pos + kJamMsgHeaderSize + uint64_t(msg.subfieldLen);
}

class JamReader {
public:
    // The .JDT and the .JDX may be missing.
    JamReader(BaseFile &jhr, BaseFile *pjdt, BaseFile *pjdx) : jhr_(jhr), pjdt_(pjdt), pjdx_(pjdx) {}

    uint64_t HeaderFileSize() const { return jhr_.Size(); }
    uint64_t TextFileSize() const { return pjdt_ ? pjdt_->Size() : 0; }
    bool HasTextFile() const { return pjdt_ != nullptr; }

    ReadResult<JamBaseHeader> ReadBaseHeader();
    ReadResult<JamMsgHeader> ReadMsgHeader(uint64_t off);
    // The subfield list of the header at off: walked while the running total is below
    // the subfield length, a header that crosses the area's end listed too, a failed
    // header read ending the walk with its entry, a failed data read giving its entry
    // and the walk going on.
    JamSubfields ReadSubfields(uint64_t off, const JamMsgHeader &msg);
    // Only the first place the list does not fit its area or the file, for a check that
    // keeps no subfields.
    std::vector<Mark> CheckSubfields(uint64_t off, const JamMsgHeader &msg);
    // Up to ab.size() bytes of the .JDT range (JamTextRange) from pos on, counted from
    // the range's start.
    ReadResult<size_t> ReadRange(const ByteRange &range, uint64_t pos, std::span<uint8_t> ab);
    // The last header that starts before target, walking from the first (the file
    // has no back links).
    PreviousHeaderResult PreviousHeader(uint64_t target);

    uint64_t IndexCount() const { return pjdx_ ? pjdx_->Size() / kJamIndexRecordSize : 0; }
    size_t IndexTrailingBytes() const { return pjdx_ ? size_t(pjdx_->Size() % kJamIndexRecordSize) : 0; }
    uint64_t IndexFileSize() const { return pjdx_ ? pjdx_->Size() : 0; }
    bool HasIndex() const { return pjdx_ != nullptr; }
    ReadResult<JamIndexRecord> ReadIndex(uint64_t k);

private:
    void WalkSubfields(uint64_t off, const JamMsgHeader &msg, JamSubfields &list, bool fKeep);

    BaseFile &jhr_;
    BaseFile *pjdt_;
    BaseFile *pjdx_;
};

std::vector<Mark> CheckJamBaseHeader(const JamBaseHeader &base);
std::vector<Mark> CheckJamMsgHeader(const JamMsgHeader &msg);
// The text's place in a .JDT of cbJdt bytes.
std::vector<Mark> CheckJamText(const JamMsgHeader &msg, uint64_t cbJdt);
