// Scans over bytes eight at a time, for the loops that walk whole files: counting a
// byte (line ends in a text) and looking for any byte below a bound (a binary file).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace byte_scan {

inline constexpr uint64_t kOnes = 0x0101010101010101ull;
inline constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
inline constexpr uint64_t kHigh = 0x8080808080808080ull;

inline uint64_t Load(const char *pch)
{
    uint64_t ull;
    std::memcpy(&ull, pch, sizeof ull);
    return ull;
}

// The high bit of each byte of x that is zero, and no other bit: a byte's high bit stays
// clear in ((x & 7F..) + 7F..) | x exactly when the byte is zero.
inline uint64_t ZeroBytes(uint64_t x) { return ~(((x & kLow7) + kLow7) | x) & kHigh; }

// How many high bits mark: their sum, gathered into the top byte by one multiply.
inline unsigned CountMarks(uint64_t m) { return static_cast<unsigned>(((m >> 7) * kOnes) >> 56); }

}  // namespace byte_scan

// How many of pch[0..n) are ch.
inline size_t CountByte(const char *pch, size_t n, char ch)
{
    using namespace byte_scan;
    const uint64_t ullPattern = kOnes * static_cast<unsigned char>(ch);
    size_t c = 0, i = 0;
    for (; i + 8 <= n; i += 8)
        c += CountMarks(ZeroBytes(Load(pch + i) ^ ullPattern));
    for (; i < n; ++i)
        c += pch[i] == ch;
    return c;
}

// How many of pch[0..n) are ch1 or ch2, in one pass.
inline size_t CountBytes(const char *pch, size_t n, char ch1, char ch2)
{
    using namespace byte_scan;
    const uint64_t ull1 = kOnes * static_cast<unsigned char>(ch1), ull2 = kOnes * static_cast<unsigned char>(ch2);
    size_t c = 0, i = 0;
    for (; i + 8 <= n; i += 8) {
        const uint64_t x = Load(pch + i);
        c += CountMarks(ZeroBytes(x ^ ull1)) + CountMarks(ZeroBytes(x ^ ull2));
    }
    for (; i < n; ++i)
        c += (pch[i] == ch1) + (pch[i] == ch2);
    return c;
}

// Whether any of pb[0..n) is below bLimit (at most 128).
inline bool AnyByteBelow(const uint8_t *pb, size_t n, uint8_t bLimit)
{
    using namespace byte_scan;
    // A byte below the limit has its high bit set in (x - limit..) & ~x; the sum over
    // bytes borrows only out of such a byte, so a word without one stays clear.
    const uint64_t ullLimit = kOnes * bLimit;
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        const uint64_t x = Load(reinterpret_cast<const char *>(pb + i));
        if (((x - ullLimit) & ~x & kHigh) != 0)
            return true;
    }
    for (; i < n; ++i)
        if (pb[i] < bLimit)
            return true;
    return false;
}
