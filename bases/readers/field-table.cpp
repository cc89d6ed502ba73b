// Reading and showing a field through its table row.
#include "bases/readers/field-table.h"

#include <algorithm>
#include <cstdio>

#include "bases/readers/formatters.h"
#include "bases/readers/squish-reader.h"

// Turns a table row and a record's bytes into a number, raw bytes or display text. FormatField
// builds on FieldNumber and FieldBytes, and each of the three tests that the row's offset and
// width lie inside the record before reading it, giving 0 or an empty string when they do not.
// Unsigned makes no such test and relies on its callers for it. FieldOfControl finds the row
// behind a control and refuses id 0, which stands for rows without one.
const FieldDesc *FieldOfControl(FieldTable table, uint16_t idControl)
{
    for (const FieldDesc &field : table)
        if (field.idControl == idControl && idControl != 0)
            return &field;
    return nullptr;
}

namespace {

bool Fits(const FieldDesc &field, ByteSpan rec) { return FitsIn(rec, field.off, field.cb); }

uint32_t Unsigned(ByteSpan rec, size_t off, size_t cb)
{
    // Any width other than 1 or 2 loads four bytes, so a wider field yields only its first four.
    return cb == 1 ? rec[off] : cb == 2 ? LoadU16(rec, off) : LoadU32(rec, off);
}

std::string CutAtZero(std::string s)
{
    if (const size_t i = s.find('\0'); i != std::string::npos)
        s.resize(i);
    return s;
}

std::string Hex(uint32_t ul, bool fLong)
{
    char sz[16];
    if (fLong)
        std::snprintf(sz, sizeof sz, "%08x", ul);
    else
        std::snprintf(sz, sizeof sz, "%04x", ul);
    return sz;
}

}  // namespace

int64_t FieldNumber(const FieldDesc &field, ByteSpan rec)
{
    if (!Fits(field, rec))
        return 0;
    const uint32_t ul = Unsigned(rec, field.off, field.cb);
    switch (field.kind) {
    case FieldKind::Unsigned:
        return ul;
    case FieldKind::Signed:
        // The cast to the field's own width extends the sign: the bytes ff ff load as 65535 and
        // become -1.
        return field.cb == 2 ? int64_t(int16_t(ul)) : field.cb == 1 ? int64_t(int8_t(ul)) : int64_t(int32_t(ul));
    default:
        return 0;
    }
}

std::string FieldBytes(const FieldDesc &field, ByteSpan rec)
{
    if (!Fits(field, rec))
        return {};
    if (field.kind == FieldKind::Pascal) {
        const size_t offText = size_t(field.off) + 1;
        // The length byte is held to the record's end, not to the row's width: at offset 10 of a
        // 100-byte record, a length of 200 gives 89 characters.
        const size_t cb = std::min<size_t>(rec[field.off], rec.size() - offText);
        return std::string(rec.begin() + ptrdiff_t(offText), rec.begin() + ptrdiff_t(offText + cb));
    }
    return std::string(rec.begin() + field.off, rec.begin() + field.off + field.cb);
}

std::string FormatField(const FieldDesc &field, ByteSpan rec)
{
    if (field.kind == FieldKind::Computed || field.format == FieldFormat::None || !Fits(field, rec))
        return {};
    const int64_t l = FieldNumber(field, rec);
    const uint32_t ul = Unsigned(rec, field.off, std::min<size_t>(field.cb, 4));
    switch (field.format) {
    case FieldFormat::Dec:
        return field.kind == FieldKind::Signed ? std::to_string(l) : std::to_string(ul);
    case FieldFormat::Hex:
        // One-byte values take four digits as well, so 0x1f shows as 001f.
        return Hex(ul, field.cb == 4);
    case FieldFormat::DosDate:
        return FormatDosDateTime(ul);
    case FieldFormat::UnixDate:
        return FormatUnixDate(ul);
    case FieldFormat::SquishAttr:
        return FormatAttributes(ul, kSquishAttributes, field.cchLimit);
    case FieldFormat::JamAttr:
        return FormatAttributes(ul, kJamAttributes, field.cchLimit);
    case FieldFormat::HudsonAttr:
        return FormatAttributes(ul, kHudsonAttributes, field.cchLimit);
    case FieldFormat::FrameType: {
        const char *pszName = SquishFrameTypeName(uint16_t(ul));
        return pszName ? pszName : std::to_string(ul);
    }
    case FieldFormat::Text:
        return CutAtZero(FieldBytes(field, rec));
    case FieldFormat::Address:
        return FormatAddress(LoadU16(rec, field.off), LoadU16(rec, field.off + 2u), LoadU16(rec, field.off + 4u),
                             LoadU16(rec, field.off + 6u));
    case FieldFormat::IdList: {
        std::string s;
        // Only whole values count: a width of 10 yields two, and each keeps its trailing space.
        for (size_t off = field.off; off + 4 <= size_t(field.off) + field.cb; off += 4)
            s += std::to_string(LoadU32(rec, off)) + " ";
        return s;
    }
    case FieldFormat::None:
        break;
    }
    return {};
}
