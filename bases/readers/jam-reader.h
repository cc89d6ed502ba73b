// Reading a JAM base: the base header, message headers with their subfields, text
// from the .JDT and the .JDX index, each read bounded by what the file holds.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bases/readers/base-file.h"
#include "bases/readers/findings.h"
#include "bases/readers/jam-records.h"

struct JamSubfield {
    uint64_t off;  // of its 8-byte header in the .JHR
    JamSubfieldHeader hdr;
    std::string data;  // at most the bytes asked for
};

struct JamSubfields {
    std::vector<JamSubfield> fields;
    std::vector<Mark> marks;  // where the list does not fit its area or the file
};

class JamReader {
public:
    JamReader(BaseFile &jhr, BaseFile *pjdt, BaseFile *pjdx) : jhr_(jhr), pjdt_(pjdt), pjdx_(pjdx) {}

    std::optional<JamBaseHeader> ReadBaseHeader();
    std::optional<JamMsgHeader> ReadMsgHeader(uint64_t off);
    // The subfields of the header at off, each with up to cbDataMax of its data.
    JamSubfields ReadSubfields(uint64_t off, const JamMsgHeader &msg, size_t cbDataMax);
    // Only where the list does not fit its area or the file, for a check that keeps no
    // subfields.
    std::vector<Mark> CheckSubfields(uint64_t off, const JamMsgHeader &msg);
    // The message's text bytes; nothing when they are not all in the .JDT.
    std::optional<std::vector<uint8_t>> ReadText(const JamMsgHeader &msg);
    // The last header that starts before target, walking from the first (the file
    // has no back links); 0 when target is at or before the first header.
    uint64_t PreviousHeader(uint64_t target);

    uint64_t IndexCount() const { return pjdx_ ? pjdx_->Size() / kJamIndexRecordSize : 0; }
    std::optional<JamIndexRecord> ReadIndex(uint64_t k);

private:
    void WalkSubfields(uint64_t off, const JamMsgHeader &msg, size_t cbDataMax, JamSubfields &list, bool fKeep);

    BaseFile &jhr_;
    BaseFile *pjdt_;
    BaseFile *pjdx_;
};

std::vector<Mark> CheckJamBaseHeader(const JamBaseHeader &base);
std::vector<Mark> CheckJamMsgHeader(const JamMsgHeader &msg);
// The text's place in a .JDT of cbJdt bytes.
std::vector<Mark> CheckJamText(const JamMsgHeader &msg, uint64_t cbJdt);
