// What a base check finds: each check has a stable name (the FIELD that `orx --check`
// prints) and the dialog control of the inspector field it concerns (0 when the finding
// belongs to no single field, such as the index against the walk).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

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
    SqdChainLoop,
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
    JhrMsgSubfield,
    JhrMsgDateWritten,
    JhrMsgDateReceived,
    JhrMsgDateProcessed,
    JhrMsgNumber,
    JhrMsgAttribute2,
    JhrMsgTextLength,
    JhrMsgPasswordCrc,
    JhrMsgPastEnd,
    // JAM index.
    JdxOffset,
    JdxMissing,
    JdxOrder,
    // Hudson base information and headers.
    HudsonTotal,
    HudsonBoardCount,
    HudsonPrevReply,
    HudsonNextReply,
    HudsonTimesRead,
    HudsonTextStart,
    HudsonTextRecords,
    HudsonBoard,
    // Hudson index files.
    HudsonIdxNumber,
    HudsonIdxBoard,
    HudsonToIdxName,
    HudsonIdxCount,
};

struct CheckInfo {
    Check check;
    const char *pszField;  // the stable name printed as FIELD
    uint16_t idControl;    // the inspector's value control, 0 for none
};

const CheckInfo &InfoOf(Check check);
inline std::string_view FieldName(Check check) { return InfoOf(check).pszField; }

struct Finding {
    Check check;
    std::string path;             // the file the offset is in, as named on disk
    std::optional<uint32_t> msg;  // the message concerned, when there is one
    uint64_t off = 0;             // offset of the record or field in that file
    std::string what;             // what is wrong, in words
};

// A check's verdict on one record, before it is placed in a file: the inspectors mark
// the control of each, `orx --check` prints each as a finding.
struct Mark {
    Check check;
    std::string what;
};

// Findings are handed on as they are found, so a check keeps none of them itself.
using FindingSink = std::function<void(Finding &&)>;
