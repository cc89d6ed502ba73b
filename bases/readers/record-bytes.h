// The bytes of an on-disk record kept beside its decoded fields, so that a panel can
// print any field through the record's field table and a dump can show it as read.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "kw-text/support/le-bytes.h"

// The first N bytes of a record (the caller has checked that they are there).
template <size_t N>
std::array<uint8_t, N> RecordBytes(ByteSpan ab)
{
    std::array<uint8_t, N> bytes;
    std::copy_n(ab.begin(), N, bytes.begin());
    return bytes;
}
