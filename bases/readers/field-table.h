// The field table of an on-disk record: one row per field in display order, with its
// label, its place in the record, how its bytes are read and shown, the inspector
// control that shows it and the checks that mark it. The decoders, the inspector
// panels, the dump marks and `orx --check` all read the same rows.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "bases/readers/findings.h"
#include "kw-text/support/le-bytes.h"

// How a field's bytes are read.
enum class FieldKind : uint8_t {
    Unsigned,  // little-endian, 1, 2 or 4 bytes
    Signed,    // little-endian two's complement, 2 or 4 bytes
    Text,      // fixed width, ends at its first zero byte
    Pascal,    // a length byte at the offset, then the characters (cut at the first zero)
    Address,   // four 16-bit values: zone, net, node, point
    IdList,    // 32-bit values, one after another
    Computed,  // not in the record: the inspector fills it from other fields
};

// How a field is shown in its control.
enum class FieldFormat : uint8_t {
    Dec,         // "%u" (16 bits and below) or "%lu" (32 bits); "%d" / "%ld" when signed
    Hex,         // "%04x" (16 bits and below) or "%08lx" (32 bits)
    DosDate,     // DOS date (low half) and time (high half)
    UnixDate,    // seconds since 1970
    SquishAttr,  // attribute names, cut to the limit
    JamAttr,
    HudsonAttr,
    FrameType,  // the Squish frame type's name, or its number
    Text,       // the characters as they are
    Address,    // zone:net/node.point
    IdList,     // "%lu " per value
    None,       // filled in by the inspector's code
};

// Up to two checks that mark a field.
struct FieldChecks {
    std::array<Check, 2> a{};
    uint8_t n = 0;
    constexpr FieldChecks() = default;
    constexpr FieldChecks(Check c) : a{c, c}, n(1) {}
    constexpr FieldChecks(Check c1, Check c2) : a{c1, c2}, n(2) {}
    constexpr bool Has(Check c) const { return (n > 0 && a[0] == c) || (n > 1 && a[1] == c); }
    constexpr std::span<const Check> Span() const { return std::span<const Check>(a.data(), n); }
};

struct FieldDesc {
    const char *pszLabel;
    uint16_t off;  // in the record (Computed: 0)
    uint16_t cb;   // bytes of the field (Computed: 0)
    FieldKind kind;
    FieldFormat format;
    uint16_t idControl;  // the inspector's value control, 0 for none
    FieldChecks checks = {};
    uint16_t cchLimit = 0;  // attribute names: the field's width
};

using FieldTable = std::span<const FieldDesc>;

// The row that shows in a control, or null.
const FieldDesc *FieldOfControl(FieldTable table, uint16_t idControl);
// The row with this label, or null.
constexpr const FieldDesc *FieldOfLabel(FieldTable table, std::string_view label)
{
    for (const FieldDesc &field : table)
        if (label == field.pszLabel)
            return &field;
    return nullptr;
}

// A table is sound when every field lies inside the record and no two overlap
// (attribute names share their word with the hexadecimal value: same offset and width).
constexpr bool FieldsFit(FieldTable table, size_t cbRecord)
{
    for (const FieldDesc &f : table) {
        if (f.kind == FieldKind::Computed)
            continue;
        if (f.cb == 0 || size_t(f.off) + f.cb > cbRecord)
            return false;
        for (const FieldDesc &g : table) {
            if (&f == &g || g.kind == FieldKind::Computed || (f.off == g.off && f.cb == g.cb))
                continue;
            if (f.off < g.off + g.cb && g.off < f.off + f.cb)
                return false;
        }
    }
    return true;
}

// The numeric value of an Unsigned or Signed field (sign-extended), 0 for other kinds
// or a record too short to hold it.
int64_t FieldNumber(const FieldDesc &field, ByteSpan rec);
// The bytes of a Text or Pascal field exactly as stored: a Text field's whole width,
// a Pascal field's characters as many as its length byte says (up to the record's end).
std::string FieldBytes(const FieldDesc &field, ByteSpan rec);
// The text the field's control shows ("" for FieldFormat::None or a record too short).
// Texts end at their first zero byte.
std::string FormatField(const FieldDesc &field, ByteSpan rec);
