// The field tables of the JAM records: base header, message header, subfield header
// and index record, in display order, with the inspector's controls (dialog 1300) and
// the checks that mark each field.
#pragma once

#include "bases/readers/field-table.h"
#include "bases/readers/jam-records.h"

namespace jam_fields {
using enum FieldKind;
using F = FieldFormat;
using C = Check;

// Describes each JAM record as constant rows of name, offset, size, kind, format, control and,
// where there is one, the check that marks the field. Static assertions hold each table against
// its record's size at compile time, and the constants at the end make the tables available
// outside the namespace. The namespace keeps the short names F and C and the FieldKind enumerators
// out of the files that include this one.
constexpr FieldDesc kBaseHeader[] = {
    {"signature", 0, 4, Unsigned, F::Hex, 1301, C::JhrSignature},
    {"created", 4, 4, Unsigned, F::UnixDate, 1302, C::JhrCreated},
    {"modification counter", 8, 4, Unsigned, F::Dec, 1303},
    {"active messages", 12, 4, Unsigned, F::Dec, 1304},
    {"password CRC", 16, 4, Unsigned, F::Hex, 1305, C::JhrPasswordCrc},
    {"base message number", 20, 4, Unsigned, F::Dec, 1306, C::JhrBaseMsgNum},
};

// Row order is display order, so moving a row moves the field on screen. Two rows may read the
// same bytes: the attributes at 52 appear once as a number and once as names. The text offset and
// text length share one check, so its mark applies to both. The empty braces in the names row only
// hold the check's place so that the 255 after them can be given.
constexpr FieldDesc kMsgHeader[] = {
    {"signature", 0, 4, Unsigned, F::Hex, 1311, C::JhrMsgSignature},
    {"revision", 4, 2, Unsigned, F::Dec, 1312, C::JhrMsgRevision},
    {"reserved", 6, 2, Unsigned, F::Hex, 1313},
    {"subfield length", 8, 4, Unsigned, F::Dec, 1314, C::JhrMsgSubfieldLength},
    {"times read", 12, 4, Unsigned, F::Dec, 1315},
    {"MSGID CRC", 16, 4, Unsigned, F::Hex, 1316},
    {"REPLY CRC", 20, 4, Unsigned, F::Hex, 1317},
    {"reply to", 24, 4, Unsigned, F::Dec, 1318},
    {"first reply", 28, 4, Unsigned, F::Dec, 1319},
    {"next reply", 32, 4, Unsigned, F::Dec, 1320},
    {"date written", 36, 4, Unsigned, F::UnixDate, 1321, C::JhrMsgDateWritten},
    {"date received", 40, 4, Unsigned, F::UnixDate, 1322, C::JhrMsgDateReceived},
    {"date processed", 44, 4, Unsigned, F::UnixDate, 1323, C::JhrMsgDateProcessed},
    {"message number", 48, 4, Unsigned, F::Dec, 1324, C::JhrMsgNumber},
    {"attributes", 52, 4, Unsigned, F::Hex, 1325},
    {"attribute names", 52, 4, Unsigned, F::JamAttr, 1326, {}, 255},
    {"second attributes", 56, 4, Unsigned, F::Hex, 1327, C::JhrMsgAttribute2},
    {"text offset", 60, 4, Unsigned, F::Hex, 1328, C::JhrMsgTextLength},
    {"text length", 64, 4, Unsigned, F::Dec, 1329, C::JhrMsgTextLength},
    {"password CRC", 68, 4, Unsigned, F::Hex, 1330, C::JhrMsgPasswordCrc},
    {"cost", 72, 4, Unsigned, F::Dec, 1331},
};

constexpr FieldDesc kSubfieldHeader[] = {
    {"low id", 0, 2, Unsigned, F::Dec, 0},
    {"high id", 2, 2, Unsigned, F::Dec, 0},
    {"data length", 4, 4, Unsigned, F::Dec, 0},
};

constexpr FieldDesc kIndexRecord[] = {
    {"recipient CRC", 0, 4, Unsigned, F::Hex, 0},
    {"header offset", 4, 4, Unsigned, F::Hex, 0},
};

// The last row ends at 20 + 4 = 24 here and at 72 + 4 = 76 in the message header; a row that no
// longer fits its record stops the build.
static_assert(FieldsFit(kBaseHeader, kJamBaseHeaderSize));
static_assert(FieldsFit(kMsgHeader, kJamMsgHeaderSize));
static_assert(FieldsFit(kSubfieldHeader, kJamSubfieldHeaderSize));
static_assert(FieldsFit(kIndexRecord, kJamIndexRecordSize));
}  // namespace jam_fields

constexpr FieldTable kJamBaseHeaderFields = jam_fields::kBaseHeader;
constexpr FieldTable kJamMsgHeaderFields = jam_fields::kMsgHeader;
constexpr FieldTable kJamSubfieldHeaderFields = jam_fields::kSubfieldHeader;
constexpr FieldTable kJamIndexFields = jam_fields::kIndexRecord;
