// The Hudson base's on-disk records, decoded field by field from the files' bytes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "bases/readers/record-bytes.h"

constexpr size_t kHudsonInfoSize = 406;
constexpr size_t kHudsonHeaderSize = 187;
constexpr size_t kHudsonTextRecordSize = 256;
constexpr size_t kHudsonIdxSize = 3;
constexpr size_t kHudsonToIdxSize = 36;
constexpr size_t kHudsonBoards = 200;
constexpr uint16_t kHudsonAttrDeleted = 0x0001;
constexpr uint16_t kHudsonAttrReceived = 0x0010;  // "Read ": the recipient has read it
constexpr uint16_t kHudsonIdxDeleted = 0xFFFF;

constexpr const char *kMsgInfoName = "MsgInfo.bbs";
constexpr const char *kMsgHdrName = "MsgHdr.bbs";
constexpr const char *kMsgTxtName = "MsgTxt.bbs";
constexpr const char *kMsgIdxName = "MsgIdx.bbs";
constexpr const char *kMsgToIdxName = "MsgToIdx.bbs";
// What the BBS programs put in MsgToIdx.bbs for a received message, so that a mail scan
// passes over it.
constexpr const char *kHudsonReceivedName = "* Received *";

struct HudsonInfo {
    uint16_t lowMsg;
    uint16_t highMsg;
    uint16_t totalMsgs;
    std::array<uint16_t, kHudsonBoards> activeMsgs;  // boards 1 to 200
};

struct HudsonHeader {
    uint16_t msgNum;
    uint16_t prevReply;
    uint16_t nextReply;
    uint16_t timesRead;
    uint16_t startRec;
    uint16_t numRecs;
    uint16_t destNet, destNode, origNet, origNode;
    uint8_t destZone, origZone;
    uint16_t cost;
    uint16_t attribute;  // message attribute byte low, net attribute byte high
    uint8_t board;
    // The strings as a control shows them: their length byte's count of characters (up
    // to the record's end), cut at the first zero. The uncut bytes are in the record
    // (FieldBytes with the header's field table).
    std::string time, date, to, from, subject;
    std::array<uint8_t, kHudsonHeaderSize> bytes;  // the record as read
};

struct HudsonIdx {
    uint16_t msgNum;
    uint8_t board;
};

struct HudsonToIdx {
    std::string name;   // as a control shows it: cut at the first zero
    std::string bytes;  // the characters its length byte counts, uncut
};

std::optional<HudsonInfo> DecodeHudsonInfo(ByteSpan ab);
std::optional<HudsonHeader> DecodeHudsonHeader(ByteSpan ab);
std::optional<HudsonIdx> DecodeHudsonIdx(ByteSpan ab);
std::optional<HudsonToIdx> DecodeHudsonToIdx(ByteSpan ab);

// A length-prefixed string whose length byte is at off: as many characters as the
// length byte says but no more than the record holds, cut at the first zero byte.
std::string PascalText(ByteSpan ab, size_t off);
// The same characters, not cut.
std::string PascalBytes(ByteSpan ab, size_t off);
