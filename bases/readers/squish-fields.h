// The field tables of the Squish records: base header, frame header, message header
// and index record, in display order, with the inspector's controls (dialog 1200) and
// the checks that mark each field.
#pragma once

#include "bases/readers/field-table.h"
#include "bases/readers/squish-records.h"

namespace squish_fields {
using enum FieldKind;
using F = FieldFormat;
using C = Check;

// A row gives a name, the offset and size in the record, the kind, the display format, the control
// number and, where one applies, the check that marks the field. Offsets must stay in step with
// DecodeSquishBaseHeader, which loads the same bytes: the base name at 24 is 80 bytes long, so the
// first frame starts at 104. The rows end at byte 132 of 256. Checks named here are raised by
// CheckSquishBaseHeader.
constexpr FieldDesc kBaseHeader[] = {
    {"header length", 0, 2, Unsigned, F::Dec, 1201, C::SqdHeaderLength},
    {"reserved", 2, 2, Unsigned, F::Hex, 1202, C::SqdReserved},
    {"number of messages", 4, 4, Unsigned, F::Dec, 1203},
    {"highest message", 8, 4, Unsigned, F::Dec, 1204, C::SqdHighestMsg},
    {"messages to skip", 12, 4, Unsigned, F::Dec, 1205},
    {"high-water mark", 16, 4, Unsigned, F::Dec, 1206},
    {"next unique id", 20, 4, Unsigned, F::Dec, 1207},
    {"base name", 24, 80, Text, F::Text, 0},
    {"first frame", 104, 4, Unsigned, F::Hex, 1208, C::SqdFirstFrame},
    {"last frame", 108, 4, Unsigned, F::Hex, 1209, C::SqdLastFrame},
    {"first free frame", 112, 4, Unsigned, F::Hex, 1210, C::SqdFirstFree},
    {"last free frame", 116, 4, Unsigned, F::Hex, 1211, C::SqdLastFree},
    {"end of frames", 120, 4, Unsigned, F::Hex, 1212, C::SqdFrameEnd},
    {"maximum messages", 124, 4, Unsigned, F::Dec, 1213},
    {"days to keep", 128, 2, Unsigned, F::Dec, 1214},
    {"frame header size", 130, 2, Unsigned, F::Dec, 1215, C::SqdFrameHeaderSize},
};

// The first eight rows fill the 28 bytes (26 + 2). The last has offset and size 0 because its
// value is not in the record: it comes from SquishReader::FindTextZero.
constexpr FieldDesc kFrameHeader[] = {
    {"frame id", 0, 4, Unsigned, F::Hex, 1221, C::SqdFrameId},
    {"next frame", 4, 4, Unsigned, F::Hex, 1222, C::SqdFrameNext},
    {"previous frame", 8, 4, Unsigned, F::Hex, 1223, C::SqdFramePrev},
    {"frame length", 12, 4, Unsigned, F::Dec, 1224, C::SqdFrameLength},
    {"message length", 16, 4, Unsigned, F::Dec, 1225, C::SqdMsgLength},
    {"control length", 20, 4, Unsigned, F::Dec, 1226, C::SqdCtrlLength},
    {"frame type", 24, 2, Unsigned, F::FrameType, 1227, C::SqdFrameType},
    {"reserved", 26, 2, Unsigned, F::Hex, 1228, C::SqdFrameReserved},
    // The position of the text's terminating zero (FormatZeroSearch).
    {"terminating zero", 0, 0, Computed, F::None, 1229, C::SqdTextZero},
};

// The first two rows read the same four bytes, once as a number and once as names. From there the
// fields follow without a gap up to 218 + 20 = 238, so changing one size shifts every later
// offset. The 36 bytes of replies are nine 4-byte ids.
constexpr FieldDesc kMsgHeader[] = {
    {"attributes", 0, 4, Unsigned, F::Hex, 1231},
    {"attribute names", 0, 4, Unsigned, F::SquishAttr, 1232, {}, 127},
    {"from", 4, 36, Text, F::Text, 1233},
    {"to", 40, 36, Text, F::Text, 1234},
    {"subject", 76, 72, Text, F::Text, 1235},
    {"origin", 148, 8, Address, F::Address, 1236},
    {"destination", 156, 8, Address, F::Address, 1237},
    {"date written", 164, 4, Unsigned, F::DosDate, 1238},
    {"date arrived", 168, 4, Unsigned, F::DosDate, 1239},
    {"UTC offset", 172, 2, Signed, F::Dec, 1240},
    {"reply to", 174, 4, Unsigned, F::Dec, 1241},
    {"replies", 178, 36, IdList, F::IdList, 1242},
    {"unique id", 214, 4, Unsigned, F::Dec, 1243, C::SqdUmsgid},
    {"FTS-0001 date", 218, 20, Text, F::Text, 1244},
};

constexpr FieldDesc kIndexRecord[] = {
    {"frame", 0, 4, Unsigned, F::Hex, 0},
    {"unique id", 4, 4, Unsigned, F::Dec, 0},
    {"name hash", 8, 4, Unsigned, F::Hex, 0},
};

// Evaluated at compile time: a table that fails FieldsFit for its record size stops the build.
static_assert(FieldsFit(kBaseHeader, kSquishBaseHeaderSize));
static_assert(FieldsFit(kFrameHeader, kSquishFrameHeaderSize));
static_assert(FieldsFit(kMsgHeader, kSquishMsgHeaderSize));
static_assert(FieldsFit(kIndexRecord, kSquishIndexRecordSize));
}  // namespace squish_fields

// The using declarations stay inside squish_fields, so an including file gets these four names
// without F, C or the bare field kinds.
constexpr FieldTable kSquishBaseHeaderFields = squish_fields::kBaseHeader;
constexpr FieldTable kSquishFrameHeaderFields = squish_fields::kFrameHeader;
constexpr FieldTable kSquishMsgHeaderFields = squish_fields::kMsgHeader;
constexpr FieldTable kSquishIndexFields = squish_fields::kIndexRecord;
