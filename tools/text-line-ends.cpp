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

void LineEndDecoder::Finish(std::string &szOut)
{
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
