// Scans over bytes sixteen at a time where the processor has SSE2 and eight at a time
// elsewhere, for the loops that walk whole files: counting a byte (line ends in a text)
// and looking for any byte below a bound (a binary file).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

#if defined(__SSE2__)
inline __m128i Load16(const char *pch) { return _mm_loadu_si128(reinterpret_cast<const __m128i *>(pch)); }

// A byte count per lane kept in 8 bits never wraps within 255 rounds of 16 bytes: the
// lanes are then added into the total. ms(x) gives, for a block, 0xFF (-1) in each
// matching byte, which is subtracted from the lane.
template <typename Match>
size_t CountMatches16(const char *pch, size_t n, size_t &i, Match ms)
{
    size_t c = 0;
    while (i + 16 <= n) {
        const size_t cRounds = std::min<size_t>((n - i) / 16, 255);
        __m128i acc = _mm_setzero_si128();
        for (size_t r = 0; r < cRounds; ++r, i += 16)
            acc = _mm_sub_epi8(acc, ms(Load16(pch + i)));
        const __m128i sums = _mm_sad_epu8(acc, _mm_setzero_si128());
        c += static_cast<size_t>(_mm_cvtsi128_si32(sums)) + static_cast<size_t>(_mm_extract_epi16(sums, 4));
    }
    return c;
}
#endif

}  // namespace byte_scan

// How many of pch[0..n) are ch.
inline size_t CountByte(const char *pch, size_t n, char ch)
{
    using namespace byte_scan;
    const uint64_t ullPattern = kOnes * static_cast<unsigned char>(ch);
    size_t c = 0, i = 0;
#if defined(__SSE2__)
    const __m128i v = _mm_set1_epi8(ch);
    c += CountMatches16(pch, n, i, [v](__m128i x) { return _mm_cmpeq_epi8(x, v); });
#endif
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
#if defined(__SSE2__)
    const __m128i v1 = _mm_set1_epi8(ch1), v2 = _mm_set1_epi8(ch2);
    if (ch1 == ch2)
        c += 2 * CountMatches16(pch, n, i, [v1](__m128i x) { return _mm_cmpeq_epi8(x, v1); });
    else
        c += CountMatches16(pch, n, i,
                            [v1, v2](__m128i x) { return _mm_or_si128(_mm_cmpeq_epi8(x, v1), _mm_cmpeq_epi8(x, v2)); });
#endif
    for (; i + 8 <= n; i += 8) {
        const uint64_t x = Load(pch + i);
        c += CountMarks(ZeroBytes(x ^ ull1)) + CountMarks(ZeroBytes(x ^ ull2));
    }
    for (; i < n; ++i)
        c += (pch[i] == ch1) + (pch[i] == ch2);
    return c;
}

// How many of pch[0..n) are ch1 or ch2 (cPair) and how many are ch3 (cThird), in one
// pass: a block's line ends and tabs.
inline void CountPairAndThird(const char *pch, size_t n, char ch1, char ch2, char ch3, size_t &cPair, size_t &cThird)
{
    using namespace byte_scan;
    size_t i = 0;
    cPair = cThird = 0;
#if defined(__SSE2__)
    const __m128i v1 = _mm_set1_epi8(ch1), v2 = _mm_set1_epi8(ch2), v3 = _mm_set1_epi8(ch3);
    while (i + 16 <= n) {
        const size_t cRounds = std::min<size_t>((n - i) / 16, 255);
        __m128i accPair = _mm_setzero_si128(), accThird = _mm_setzero_si128();
        for (size_t r = 0; r < cRounds; ++r, i += 16) {
            const __m128i x = Load16(pch + i);
            accPair = _mm_sub_epi8(accPair, _mm_or_si128(_mm_cmpeq_epi8(x, v1), _mm_cmpeq_epi8(x, v2)));
            accThird = _mm_sub_epi8(accThird, _mm_cmpeq_epi8(x, v3));
        }
        const __m128i sumsPair = _mm_sad_epu8(accPair, _mm_setzero_si128());
        const __m128i sumsThird = _mm_sad_epu8(accThird, _mm_setzero_si128());
        cPair += static_cast<size_t>(_mm_cvtsi128_si32(sumsPair)) + static_cast<size_t>(_mm_extract_epi16(sumsPair, 4));
        cThird +=
            static_cast<size_t>(_mm_cvtsi128_si32(sumsThird)) + static_cast<size_t>(_mm_extract_epi16(sumsThird, 4));
    }
#endif
    for (; i < n; ++i) {
        cPair += pch[i] == ch1 || pch[i] == ch2;
        cThird += pch[i] == ch3;
    }
}

// How many of pch[0..n) come before the first byte with its high bit set (n when
// none has it): the ASCII run a text starts with.
inline size_t AsciiPrefix(const char *pch, size_t n)
{
    using namespace byte_scan;
    size_t i = 0;
#if defined(__SSE2__)
    for (; i + 64 <= n; i += 64) {
        const __m128i m = _mm_or_si128(_mm_or_si128(Load16(pch + i), Load16(pch + i + 16)),
                                       _mm_or_si128(Load16(pch + i + 32), Load16(pch + i + 48)));
        if (_mm_movemask_epi8(m) != 0)
            break;
    }
#endif
    for (; i + 8 <= n && (Load(pch + i) & kHigh) == 0; i += 8) {
    }
    while (i < n && static_cast<unsigned char>(pch[i]) < 0x80)
        ++i;
    return i;
}

// Whether any of pb[0..n) is below bLimit (at most 128).
inline bool AnyByteBelow(const uint8_t *pb, size_t n, uint8_t bLimit)
{
    using namespace byte_scan;
    // A byte below the limit has its high bit set in (x - limit..) & ~x; the sum over
    // bytes borrows only out of such a byte, so a word without one stays clear.
    const uint64_t ullLimit = kOnes * bLimit;
    size_t i = 0;
#if defined(__SSE2__)
    // Below the limit, as unsigned bytes: the minimum of byte and limit - 1 is the byte.
    if (bLimit > 0) {
        const __m128i vMax = _mm_set1_epi8(static_cast<char>(bLimit - 1));
        for (; i + 64 <= n; i += 64) {
            const char *pch = reinterpret_cast<const char *>(pb + i);
            __m128i m = _mm_cmpeq_epi8(_mm_min_epu8(Load16(pch), vMax), Load16(pch));
            m = _mm_or_si128(m, _mm_cmpeq_epi8(_mm_min_epu8(Load16(pch + 16), vMax), Load16(pch + 16)));
            m = _mm_or_si128(m, _mm_cmpeq_epi8(_mm_min_epu8(Load16(pch + 32), vMax), Load16(pch + 32)));
            m = _mm_or_si128(m, _mm_cmpeq_epi8(_mm_min_epu8(Load16(pch + 48), vMax), Load16(pch + 48)));
            if (_mm_movemask_epi8(m) != 0)
                return true;
        }
    }
#endif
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
