// The line ends of a text file (text-line-ends.h).
#include "tools/text-line-ends.h"

#include <algorithm>
#include <cstring>

#include "kw-text/support/byte-scan.h"

namespace {

constexpr char kCR = '\r', kLF = '\n';

}  // namespace

void LineEndDecoder::Feed(std::span<const char> bytes, std::string &szOut)
{
    const char *pch = bytes.data();
    const char *const pchEnd = pch + bytes.size();
    if (pch == pchEnd)
        return;
    // Every line feed of the piece is counted at once; those that end a CR LF are taken
    // off again as they are met.
    cLf_ += CountByte(pch, bytes.size(), kLF);
    if (fPendingCR_) {
        fPendingCR_ = false;
        szOut += kLF;
        if (*pch == kLF) {
            ++cCrLf_;
            --cLf_;
            ++pch;
        } else {
            ++cCr_;
        }
    }
    // Runs without a carriage return go out whole.
    while (pch < pchEnd) {
        const auto *pchCR = static_cast<const char *>(std::memchr(pch, kCR, size_t(pchEnd - pch)));
        const char *const pchRunEnd = pchCR ? pchCR : pchEnd;
        szOut.append(pch, pchRunEnd);
        if (!pchCR)
            return;
        pch = pchCR + 1;
        if (pch == pchEnd) {
            fPendingCR_ = true;  // the next piece tells whether a line feed follows
            return;
        }
        szOut += kLF;
        if (*pch == kLF) {
            ++cCrLf_;
            --cLf_;
            ++pch;
        } else {
            ++cCr_;
        }
    }
}

size_t LineEndDecoder::DecodeInPlace(std::span<char> bytes)
{
    char *const pch = bytes.data();
    const size_t n = bytes.size();
    if (n == 0)
        return 0;
    // Most pieces of most files have no carriage return: they stay as they are, and only
    // whether a line feed is among them matters.
    if (!fSkipLf_ && !std::memchr(pch, kCR, n)) {
        if (cLf_ == 0 && std::memchr(pch, kLF, n))
            cLf_ = 1;
        return n;
    }
    // The decoded text never outgrows the piece, but is written over it: it is decoded
    // from a copy.
    achCopy_.resize(n);
    std::memcpy(achCopy_.data(), pch, n);
    return DecodeTo(achCopy_.data(), n, pch);
}

// Decodes pch[0..n) into pchOut, which has room for n bytes and does not overlap it.
size_t LineEndDecoder::DecodeTo(const char *pch, size_t n, char *pchOut)
{
    size_t i = 0, o = 0;
    // Line feeds that end a CR LF; the piece's others are lone ones, counted at the end.
    size_t cPairs = 0;
    if (fSkipLf_) {
        fSkipLf_ = false;
        if (pch[0] == kLF) {
            ++cCrLf_;
            ++cPairs;
            i = 1;
        } else {
            ++cCr_;
        }
    }
    while (i < n) {
        // The bytes up to the next carriage return go out as they are.
        size_t iCR = n;
#if defined(__SSE2__)
        const __m128i vCR = _mm_set1_epi8(kCR);
        for (;;) {
            if (i + 16 > n) {
                const auto *p = static_cast<const char *>(std::memchr(pch + i, kCR, n - i));
                iCR = p ? size_t(p - pch) : n;
                std::memcpy(pchOut + o, pch + i, iCR - i);
                o += iCR - i;
                break;
            }
            // Sixteen bytes are stored whole: those after a carriage return are written
            // over next, and the store stays within the room (o <= i).
            const __m128i x = byte_scan::Load16(pch + i);
            _mm_storeu_si128(reinterpret_cast<__m128i *>(pchOut + o), x);
            const auto mCR = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, vCR)));
            if (mCR == 0) {
                o += 16;
                i += 16;
                continue;
            }
            const auto cBefore = static_cast<unsigned>(__builtin_ctz(mCR));
            o += cBefore;
            i += cBefore;
            iCR = i;
            break;
        }
#else
        const auto *p = static_cast<const char *>(std::memchr(pch + i, kCR, n - i));
        iCR = p ? size_t(p - pch) : n;
        std::memcpy(pchOut + o, pch + i, iCR - i);
        o += iCR - i;
#endif
        if (iCR == n)
            break;
        // A carriage return: a line end whatever follows.
        pchOut[o++] = kLF;
        i = iCR + 1;
        if (i == n) {
            fSkipLf_ = true;  // the next piece tells whether a line feed follows
            break;
        }
        if (pch[i] == kLF) {
            ++cCrLf_;
            ++cPairs;
            ++i;
        } else {
            ++cCr_;
        }
    }
    if (cLf_ == 0 && CountByte(pch, n, kLF) > cPairs)
        cLf_ = 1;
    return o;
}

void LineEndDecoder::Finish(std::string &szOut)
{
    if (fSkipLf_) {
        fSkipLf_ = false;
        ++cCr_;
    }
    if (fPendingCR_) {
        fPendingCR_ = false;
        szOut += kLF;
        ++cCr_;
    }
}

LineEnds LineEndDecoder::Kind() const
{
    const int cKinds = (cLf_ != 0) + (cCrLf_ != 0) + (cCr_ != 0);
    if (cKinds == 0)
        return LineEnds::None;
    if (cKinds > 1)
        return LineEnds::Mixed;
    return cLf_ ? LineEnds::Lf : cCrLf_ ? LineEnds::CrLf : LineEnds::Cr;
}

void EncodeLineEnds(std::span<const char> text, LineEnds kind, std::string &szOut)
{
    const char *pch = text.data();
    const char *const pchEnd = pch + text.size();
    while (pch < pchEnd) {
        const char *pchStop = std::find_if(pch, pchEnd, [](char ch) { return ch == kCR || ch == kLF; });
        szOut.append(pch, pchStop);
        if (pchStop == pchEnd)
            return;
        if (*pchStop == kLF) {
            switch (kind) {
            case LineEnds::CrLf:
                szOut += "\r\n";
                break;
            case LineEnds::Cr:
                szOut += kCR;
                break;
            default:
                szOut += kLF;
                break;
            }
        }
        pch = pchStop + 1;
    }
}

const char *LineEndsReadOnlyReason(LineEnds kind) { return kind == LineEnds::Mixed ? "mixed line ends" : ""; }
