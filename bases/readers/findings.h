// What a base check finds. Each check has a stable name (the FIELD that `orx --check`
// prints), a severity, and the inspector's value controls it marks.
//
// A check that carries a control is a mark the inspector gives that field: it stands for
// exactly the rule the field's mark has, no more. Rules of a whole-base walk (counts
// against the walk, a chain that does not lead back, a record past the end of a file)
// are checks of their own with no control: they reach `orx --check` and the
// inspector's status line, never a field's colour.
//
// Severity: damage means a reader or a tosser will misread the base (pointers outside
// the file, loops, lengths past the end, the index out of step with the data, counts
// that disagree with the walk); note means the inspector marks the value but writers
// differ (a date left 0, a text without its terminating zero, free-chain fields of a
// base with no free frame).
#pragma once

#include "bases/readers/base-file.h"
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bases/readers/base-file.h"

enum class Check : uint16_t {
    // The base's files themselves.
    FileMissing,
    FileSize,
    FileChanged,
    // Squish base header.
    SqdHeaderLength,
    SqdReserved,
    SqdHighestMsg,
    SqdMessageCount,
    SqdFirstFrame,
    SqdLastFrame,
    SqdFirstFree,
    SqdLastFree,
    SqdFrameEnd,
    SqdFrameHeaderSize,
    // Squish frame header and message header.
    SqdFrameId,
    SqdFrameNext,
    SqdFramePrev,
    SqdFrameLength,
    SqdMsgLength,
    SqdCtrlLength,
    SqdFrameType,
    SqdFrameReserved,
    SqdTextZero,
    SqdUmsgid,
    // Squish chain walk.
    SqdChainLoop,
    SqdChainBreak,
    SqdLastFrameEnd,
    SqdLastFreeEnd,
    SqdFramePrevBack,
    SqdFramePastEnd,
    SqdMsgHeaderPastEnd,
    SqdFrameUnchained,
    // Squish index.
    SqiFrame,
    SqiMissing,
    SqiOrder,
    SqiUmsgid,
    SqiCount,
    // JAM base header.
    JhrSignature,
    JhrCreated,
    JhrPasswordCrc,
    JhrBaseMsgNum,
    JhrActive,
    // JAM message header.
    JhrMsgSignature,
    JhrMsgRevision,
    JhrMsgSubfieldLength,
    JhrMsgDateWritten,
    JhrMsgDateReceived,
    JhrMsgDateProcessed,
    JhrMsgNumber,
    JhrMsgAttribute2,
    JhrMsgPasswordCrc,
    // JAM header walk.
    JhrMsgSubfield,
    JhrMsgTextLength,
    JhrMsgPastEnd,
    JhrSkipped,
    // JAM index.
    JdxOffset,
    JdxMissing,
    JdxOrder,
    // Hudson base information and headers.
    HudsonTotal,
    HudsonPrevReply,
    HudsonNextReply,
    HudsonTimesRead,
    HudsonTextStart,
    HudsonTextRecords,
    HudsonBoard,
    // Hudson walk.
    HudsonTotalHeaders,
    HudsonBoardCount,
    // Hudson index files.
    HudsonIdxNumber,
    HudsonIdxBoard,
    HudsonToIdxName,
    HudsonIdxCount,
};

enum class Severity : uint8_t { Damage, Note };

struct CheckInfo {
    Check check;
    const char *pszField;  // the stable name printed as FIELD
    Severity severity;
    std::array<uint16_t, 2> aidControl;  // the value controls it marks, 0 for none
    const char *pszRule;                 // the rule in a few words, for --check's help
};

const CheckInfo &InfoOf(Check check);
inline std::string_view FieldName(Check check) { return InfoOf(check).pszField; }
inline Severity SeverityOf(Check check) { return InfoOf(check).severity; }
// The first control the check marks (0 for a walk rule).
inline uint16_t ControlOf(Check check) { return InfoOf(check).aidControl[0]; }
// True when the check marks this control.
bool Marks(Check check, uint16_t idControl);
// Every check, in the enum's order.
std::span<const CheckInfo> AllChecks();
inline std::string_view SeverityName(Severity severity) { return severity == Severity::Damage ? "damage" : "note"; }

// A value from the base that a finding quotes: its bytes exactly as they are on disk
// (`orx --check --json` gives them both as text in the screen's code page and in hex).
struct QuotedValue {
    const char *pszName;  // "index", "header", ...
    std::string bytes;
};

struct Finding {
    Check check;
    std::string path;             // the file the offset is in, as named on disk
    std::optional<uint32_t> msg;  // the message concerned, when there is one
    uint64_t off = 0;             // offset of the record or field in that file
    std::string what;             // what is wrong, in words (it may quote base bytes)
    std::vector<QuotedValue> values;
};

// A check's verdict on one record, before it is placed in a file: the inspectors mark
// the controls of each, `orx --check` prints each as a finding.
struct Mark {
    Check check;
    std::string what;
    std::vector<QuotedValue> values = {};
};

// Findings are handed on as they are found, so a check keeps none of them itself.
using FindingSink = std::function<void(Finding &&)>;

// Counts the findings a check hands on, by severity, and fills in their file and message.
class FindingReporter {
public:
    explicit FindingReporter(const FindingSink &sink) : sink_(sink) {}
    void Add(Check check, const BaseFile &file, std::optional<uint32_t> msg, uint64_t off, std::string what,
             std::vector<QuotedValue> values = {});
    void AddMarks(std::vector<Mark> &&marks, const BaseFile &file, std::optional<uint32_t> msg, uint64_t off);
    // A file whose length moved while it was read is reported, not trusted.
    void CheckUnchanged(const BaseFile &file);
    uint32_t Count() const { return cDamage_ + cNotes_; }
    uint32_t Damage() const { return cDamage_; }
    uint32_t Notes() const { return cNotes_; }

private:
    const FindingSink &sink_;
    uint32_t cDamage_ = 0;
    uint32_t cNotes_ = 0;
};

// "0x" and eight hexadecimal digits (more for a value above 32 bits).
std::string Hex32(uint64_t ul);
