// The Squish base's on-disk records, decoded field by field from the file's bytes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "bases/readers/record-bytes.h"

constexpr uint32_t kSquishFrameId = 0xAFAE4453;
constexpr size_t kSquishBaseHeaderSize = 256;
constexpr size_t kSquishFrameHeaderSize = 28;
constexpr size_t kSquishMsgHeaderSize = 238;
constexpr size_t kSquishIndexRecordSize = 12;
constexpr size_t kSquishTextBlock = 512;  // the text and the zero search are read in blocks this large

enum : uint16_t { kFrameNormal = 0, kFrameFree = 1, kFrameLzss = 2, kFrameUpdate = 3 };
constexpr uint32_t kSquishAttrUmsgid = 0x00020000;
constexpr size_t kSquishUmsgidOffset = 214;  // in the message header

struct SquishBaseHeader {
    uint16_t cbHeader;
    uint16_t usReserved;
    uint32_t numMsg;
    uint32_t highMsg;
    uint32_t skipMsg;
    uint32_t highWater;
    uint32_t uidNext;
    std::string baseName;
    uint32_t beginFrame;
    uint32_t lastFrame;
    uint32_t freeFrame;
    uint32_t lastFreeFrame;
    uint32_t endFrame;
    uint32_t maxMsg;
    uint16_t keepDays;
    uint16_t cbFrameHeader;
    // The record as read, for the field table (FormatField) and the dump.
    std::array<uint8_t, kSquishBaseHeaderSize> bytes{};
};

struct SquishFrameHeader {
    uint32_t id;
    uint32_t next;
    uint32_t prev;
    uint32_t cbFrame;  // bytes after the frame header
    uint32_t cbMsg;    // message header + control information + text
    uint32_t cbCtrl;
    uint16_t type;
    uint16_t usReserved;
    std::array<uint8_t, kSquishFrameHeaderSize> bytes{};  // the record as read
};

struct SquishAddress {
    uint16_t zone, net, node, point;
};

struct SquishMsgHeader {
    uint32_t attr;
    std::string from;
    std::string to;
    std::string subject;
    SquishAddress orig;
    SquishAddress dest;
    uint32_t dateWritten;
    uint32_t dateArrived;
    int16_t utcOffset;
    uint32_t replyTo;
    std::array<uint32_t, 9> replies;
    uint32_t umsgid;
    std::string ftscDate;
    std::array<uint8_t, kSquishMsgHeaderSize> bytes{};  // the record as read
};

// What the walk needs of a message header: its attributes and its unique id. An id of
// 0 with the umsgID attribute clear is no id.
struct SquishMsgIds {
    uint32_t attr;
    uint32_t umsgid;
    bool HasId() const { return umsgid != 0 || (attr & kSquishAttrUmsgid) != 0; }
};

struct SquishIndexRecord {
    uint32_t frame;
    uint32_t umsgid;
    uint32_t hash;
};

// Each returns nothing when the span is shorter than the record.
std::optional<SquishBaseHeader> DecodeSquishBaseHeader(ByteSpan ab);
std::optional<SquishFrameHeader> DecodeSquishFrameHeader(ByteSpan ab);
std::optional<SquishMsgHeader> DecodeSquishMsgHeader(ByteSpan ab);
std::optional<SquishMsgIds> DecodeSquishMsgIds(ByteSpan ab);
std::optional<SquishIndexRecord> DecodeSquishIndexRecord(ByteSpan ab);

// The text of a fixed field: its bytes up to the first zero.
std::string FixedText(ByteSpan ab, size_t off, size_t cb);
