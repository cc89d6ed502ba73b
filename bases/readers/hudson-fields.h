// The field tables of the Hudson records: base information, message header and the two
// index records, in display order, with the inspector's controls (dialog 1400) and the
// checks that mark each field. A Pascal field's offset is its length byte's.
#pragma once

#include "bases/readers/field-table.h"
#include "bases/readers/hudson-records.h"

namespace hudson_fields {
using enum FieldKind;
using F = FieldFormat;
using C = Check;

constexpr FieldDesc kInfo[] = {
    {"total messages", 4, 2, Unsigned, F::Dec, 1403, C::HudsonTotal},
    {"lowest message", 0, 2, Unsigned, F::Dec, 1401},
    {"highest message", 2, 2, Unsigned, F::Dec, 1402},
    // The boards list (HudsonBoardLines).
    {"board counts", 6, 400, IdList, F::None, 1404},
};

constexpr FieldDesc kHeader[] = {
    {"message number", 0, 2, Unsigned, F::Dec, 1411},
    {"previous reply", 2, 2, Unsigned, F::Dec, 1412, C::HudsonPrevReply},
    {"next reply", 4, 2, Unsigned, F::Dec, 1413, C::HudsonNextReply},
    {"times read", 6, 2, Unsigned, F::Hex, 1414, C::HudsonTimesRead},
    {"first text record", 8, 2, Unsigned, F::Dec, 1415, C::HudsonTextStart},
    // First text record x 256, "%08lx".
    {"text start", 0, 0, Computed, F::None, 1416, C::HudsonTextStart},
    {"text records", 10, 2, Unsigned, F::Dec, 1417, C::HudsonTextRecords},
    // Text start + text records x 256, "%08lx".
    {"text end", 0, 0, Computed, F::None, 1418, C::HudsonTextRecords},
    {"destination net", 12, 2, Unsigned, F::Dec, 0},
    {"destination node", 14, 2, Unsigned, F::Dec, 0},
    {"origin net", 16, 2, Unsigned, F::Dec, 0},
    {"origin node", 18, 2, Unsigned, F::Dec, 0},
    {"destination zone", 20, 1, Unsigned, F::Dec, 0},
    {"origin zone", 21, 1, Unsigned, F::Dec, 0},
    {"cost", 22, 2, Unsigned, F::Dec, 1421},
    {"attributes", 24, 2, Unsigned, F::Hex, 1422},
    {"attribute names", 24, 2, Unsigned, F::HudsonAttr, 1423, {}, 255},
    {"board", 26, 1, Unsigned, F::Dec, 1424, C::HudsonBoard},
    {"time", 27, 6, Pascal, F::Text, 1425},
    {"date", 33, 9, Pascal, F::Text, 1426},
    {"to", 42, 36, Pascal, F::Text, 1427},
    {"from", 78, 36, Pascal, F::Text, 1428},
    {"subject", 114, 73, Pascal, F::Text, 1429},
};

constexpr FieldDesc kIdx[] = {
    {"message number", 0, 2, Unsigned, F::Dec, 0},
    {"board", 2, 1, Unsigned, F::Dec, 0},
};

constexpr FieldDesc kToIdx[] = {
    {"recipient", 0, 36, Pascal, F::Text, 0},
};

static_assert(FieldsFit(kInfo, kHudsonInfoSize));
static_assert(FieldsFit(kHeader, kHudsonHeaderSize));
static_assert(FieldsFit(kIdx, kHudsonIdxSize));
static_assert(FieldsFit(kToIdx, kHudsonToIdxSize));
}  // namespace hudson_fields

constexpr FieldTable kHudsonInfoFields = hudson_fields::kInfo;
constexpr FieldTable kHudsonHeaderFields = hudson_fields::kHeader;
constexpr FieldTable kHudsonIdxFields = hudson_fields::kIdx;
constexpr FieldTable kHudsonToIdxFields = hudson_fields::kToIdx;
