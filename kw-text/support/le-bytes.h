// Little-endian fields read from byte spans: the resource loaders and the base readers
// decode every on-disk field through these, after checking that it fits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

using ByteSpan = std::span<const uint8_t>;

constexpr bool FitsIn(ByteSpan ab, size_t off, size_t cb) { return off <= ab.size() && cb <= ab.size() - off; }

// The callers check FitsIn first; these read what is there.
constexpr uint16_t LoadU16(ByteSpan ab, size_t off) { return static_cast<uint16_t>(ab[off] | (ab[off + 1] << 8)); }
constexpr int16_t LoadI16(ByteSpan ab, size_t off) { return static_cast<int16_t>(LoadU16(ab, off)); }
constexpr uint32_t LoadU32(ByteSpan ab, size_t off)
{
    return uint32_t(LoadU16(ab, off)) | (uint32_t(LoadU16(ab, off + 2)) << 16);
}
constexpr int32_t LoadI32(ByteSpan ab, size_t off) { return static_cast<int32_t>(LoadU32(ab, off)); }
