// The JAM base's on-disk records, decoded field by field from the file's bytes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "bases/readers/record-bytes.h"

constexpr uint32_t kJamSignature = 0x004D414A;  // "JAM" and a zero byte
constexpr size_t kJamBaseHeaderSize = 1024;
constexpr size_t kJamBaseHeaderShown = 24;  // the base header's fields; the rest is reserved
constexpr size_t kJamMsgHeaderSize = 76;
constexpr size_t kJamSubfieldHeaderSize = 8;
constexpr size_t kJamIndexRecordSize = 8;
constexpr uint32_t kJamNoPassword = 0xFFFFFFFF;
constexpr uint32_t kJamNoHeader = 0xFFFFFFFF;  // index entry of a deleted or missing message
constexpr uint32_t kJamAttrDeleted = 0x80000000;

struct JamBaseHeader {
    uint32_t signature;
    uint32_t dateCreated;
    uint32_t modCounter;
    uint32_t activeMsgs;
    uint32_t passwordCrc;
    uint32_t baseMsgNum;
    // The shown part of the record as read, for the field table (FormatField).
    std::array<uint8_t, kJamBaseHeaderShown> bytes{};
};

struct JamMsgHeader {
    uint32_t signature;
    uint16_t revision;
    uint16_t reservedWord;
    uint32_t subfieldLen;
    uint32_t timesRead;
    uint32_t msgIdCrc;
    uint32_t replyCrc;
    uint32_t replyTo;
    uint32_t reply1st;
    uint32_t replyNext;
    uint32_t dateWritten;
    uint32_t dateReceived;
    uint32_t dateProcessed;
    uint32_t msgNum;
    uint32_t attribute;
    uint32_t attribute2;
    uint32_t txtOffset;
    uint32_t txtLen;
    uint32_t passwordCrc;
    uint32_t cost;
    std::array<uint8_t, kJamMsgHeaderSize> bytes{};  // the record as read
};

struct JamSubfieldHeader {
    uint16_t loId;
    uint16_t hiId;
    uint32_t datLen;
};

struct JamIndexRecord {
    uint32_t userCrc;
    uint32_t hdrOffset;
};

std::optional<JamBaseHeader> DecodeJamBaseHeader(ByteSpan ab);
std::optional<JamMsgHeader> DecodeJamMsgHeader(ByteSpan ab);
std::optional<JamSubfieldHeader> DecodeJamSubfieldHeader(ByteSpan ab);
std::optional<JamIndexRecord> DecodeJamIndexRecord(ByteSpan ab);

// The subfield's name for a low id when the high id is 0, else its id in hex.
std::string JamSubfieldName(uint16_t loId, uint16_t hiId);
