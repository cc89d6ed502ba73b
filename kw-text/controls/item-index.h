// How the list controls (tree, list box) carry item indexes in message parameters:
// indexes and counts are 32-bit, held whole in a parameter's low 32 bits; a flag, a
// level or search flags that travel beside an index sit in the 16 bits above.
#pragma once

#include <cstdint>

#include "kw-text/support/kw-types.h"

static_assert(sizeof(MPARAM) >= 8, "item parameters carry a 32-bit index and a 16-bit value");
constexpr MPARAM MPFROMITEM(int32_t iItem, uint16_t usHigh = 0)
{
    return static_cast<MPARAM>(static_cast<uint32_t>(iItem)) | (static_cast<MPARAM>(usHigh) << 32);
}
constexpr int32_t ITEMFROMMP(MPARAM mp) { return static_cast<int32_t>(static_cast<uint32_t>(mp & 0xFFFFFFFFu)); }
constexpr uint16_t ITEMHIGHFROMMP(MPARAM mp) { return static_cast<uint16_t>((mp >> 32) & 0xFFFF); }
