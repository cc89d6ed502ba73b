// Find's pattern parser and its piecewise search: each piece is read with the pattern's
// length less one byte of overlap, so that a match across two pieces is found, and is
// searched for the pattern's least common byte (forwards) or its first byte from the
// end (backwards), each hit checked in place. Pieces are small enough to stay in the
// processor's cache between the read and the scan.
#include "tools/binary-find.h"

#include <algorithm>
#include <cstring>

namespace {

bool IsSeparator(char ch) { return ch == ' ' || ch == '\t' || ch == ',' || ch == ':'; }

// How common a byte is in files as they come (a guess: zeros and blanks most, then
// text, line ends and 0xFF, then the other control bytes, the high bytes least). The
// search scans for the pattern's least common byte.
constexpr int Commonness(uint8_t b)
{
    if (b == 0x00 || b == ' ')
        return 6;
    if ((b >= 'a' && b <= 'z') || b == 0xFF)
        return 5;
    if (b >= 0x21 && b <= 0x7E)
        return 4;
    if (b == '\n' || b == '\r' || b == '\t')
        return 3;
    if (b < 0x80)
        return 2;
    return 1;
}

size_t RarestIndex(const std::vector<uint8_t> &pattern)
{
    size_t iRarest = 0;
    for (size_t i = 1; i < pattern.size(); ++i)
        if (Commonness(pattern[i]) < Commonness(pattern[iRarest]))
            iRarest = i;
    return iRarest;
}

// The first start in [0, cStarts) where the pattern matches buffer, or -1. The rarest
// byte is looked for with memchr, each hit checked in place; when hits come too often
// (the guess was wrong for these bytes) the rest goes to the library's substring search.
std::ptrdiff_t FindIn(const uint8_t *pb, size_t cb, const std::vector<uint8_t> &pattern, size_t iRarest)
{
    const size_t cbPattern = pattern.size();
    if (cb < cbPattern)
        return -1;
    const size_t cStarts = cb - cbPattern + 1;
    const uint8_t bRare = pattern[iRarest];
    size_t cHitsLeft = 64 + cb / 256;
    for (size_t iStart = 0; iStart < cStarts;) {
        const auto *pHit = static_cast<const uint8_t *>(std::memchr(pb + iStart + iRarest, bRare, cStarts - iStart));
        if (!pHit)
            return -1;
        const auto i = static_cast<size_t>(pHit - pb) - iRarest;
        if (std::memcmp(pb + i, pattern.data(), cbPattern) == 0)
            return static_cast<std::ptrdiff_t>(i);
        iStart = i + 1;
        if (--cHitsLeft == 0) {
            const void *pv = memmem(pb + iStart, cb - iStart, pattern.data(), cbPattern);
            return pv ? static_cast<const uint8_t *>(pv) - pb : -1;
        }
    }
    return -1;
}

}  // namespace

std::optional<std::vector<uint8_t>> ParseHexBytes(std::string_view szText)
{
    std::vector<uint8_t> bytes;
    size_t i = 0;
    while (i < szText.size()) {
        if (IsSeparator(szText[i])) {
            ++i;
            continue;
        }
        if (szText.size() - i >= 2 && szText[i] == '0' && (szText[i + 1] == 'x' || szText[i + 1] == 'X'))
            i += 2;
        size_t cDigits = 0;
        for (; i < szText.size() && !IsSeparator(szText[i]); ++i, ++cDigits)
            if (HexDigitValue(szText[i]) < 0)
                return std::nullopt;
        if (cDigits == 0 || cDigits % 2 != 0)
            return std::nullopt;
        for (size_t k = i - cDigits; k < i; k += 2)
            bytes.push_back(static_cast<uint8_t>(HexDigitValue(szText[k]) << 4 | HexDigitValue(szText[k + 1])));
    }
    if (bytes.empty())
        return std::nullopt;
    return bytes;
}

ByteSearch::ByteSearch(std::vector<uint8_t> pattern, const chartab::Table *pFold, bool fBackward, int64_t lFrom,
                       int64_t lLength)
    : pattern_(std::move(pattern)), pFold_(pFold), fBackward_(fBackward), lLength_(std::max<int64_t>(lLength, 0))
{
    if (pFold_)
        for (uint8_t &b : pattern_)
            b = (*pFold_)[b];
    if (!pattern_.empty())
        iRarest_ = RarestIndex(pattern_);
    const auto cb = static_cast<int64_t>(pattern_.size());
    const int64_t lLastStart = lLength_ - cb;
    if (pattern_.empty() || lLastStart < 0) {
        state_ = State::NotFound;
        lNext_ = -1;
        return;
    }
    if (fBackward_) {
        lNext_ = std::min(lFrom, lLastStart);
        cbTotal_ = std::max<int64_t>(lNext_ + 1, 0);
    } else {
        lNext_ = std::max<int64_t>(lFrom, 0);
        cbTotal_ = std::max<int64_t>(lLastStart - lNext_ + 1, 0);
    }
    if (cbTotal_ == 0)
        state_ = State::NotFound;
}

void ByteSearch::Fold(size_t cb)
{
    if (!pFold_)
        return;
    const chartab::Table &tab = *pFold_;
    for (size_t i = 0; i < cb; ++i)
        buffer_[i] = tab[buffer_[i]];
}

ByteSearch::State ByteSearch::Step(const ReadFn &read, int64_t cbBudget)
{
    if (state_ != State::Searching)
        return state_;
    if (buffer_.empty())
        buffer_.resize(kPiece + pattern_.size() - 1);
    int64_t cbDone = 0;
    do {
        const int64_t cbBefore = cbSearched_;
        if (!(fBackward_ ? StepBackward(read) : StepForward(read)))
            break;
        cbDone += cbSearched_ - cbBefore;
    } while (cbDone < cbBudget);
    return state_;
}

// One piece forwards: the starts lNext_ .. lNext_ + kPiece - 1 (as far as the file
// allows). FALSE when the search ended.
bool ByteSearch::StepForward(const ReadFn &read)
{
    const auto cbPattern = static_cast<int64_t>(pattern_.size());
    const int64_t lLastStart = lLength_ - cbPattern;
    const int64_t cStarts = std::min<int64_t>(static_cast<int64_t>(kPiece), lLastStart - lNext_ + 1);
    const auto cbWant = static_cast<size_t>(cStarts + cbPattern - 1);
    const int64_t cbRead = read(lNext_, buffer_.data(), cbWant);
    if (cbRead < 0) {
        state_ = State::Failed;
        return false;
    }
    const auto cb = static_cast<size_t>(cbRead);
    Fold(cb);
    if (const std::ptrdiff_t i = FindIn(buffer_.data(), cb, pattern_, iRarest_); i >= 0) {
        lFound_ = lNext_ + i;
        state_ = State::Found;
        return false;
    }
    // A short read is the file's end come early (it was cut short): nothing follows.
    if (cb < cbWant) {
        state_ = State::NotFound;
        return false;
    }
    lNext_ += cStarts;
    cbSearched_ += cStarts;
    if (lNext_ > lLastStart) {
        state_ = State::NotFound;
        return false;
    }
    return true;
}

// One piece backwards: the starts lNext_ - kPiece + 1 .. lNext_ (not below 0), the last
// match first.
bool ByteSearch::StepBackward(const ReadFn &read)
{
    const size_t cbPattern = pattern_.size();
    const int64_t lFirst = std::max<int64_t>(lNext_ - static_cast<int64_t>(kPiece) + 1, 0);
    const auto cStarts = static_cast<size_t>(lNext_ - lFirst + 1);
    const size_t cbWant = cStarts + cbPattern - 1;
    const int64_t cbRead = read(lFirst, buffer_.data(), cbWant);
    if (cbRead < 0) {
        state_ = State::Failed;
        return false;
    }
    const auto cb = static_cast<size_t>(cbRead);
    Fold(cb);
    if (cb >= cbPattern) {
        // The last start that the bytes read still hold whole.
        size_t iStart = std::min(cStarts - 1, cb - cbPattern);
        for (;;) {
            const void *pv = memrchr(buffer_.data(), pattern_[0], iStart + 1);
            if (!pv)
                break;
            const auto i = static_cast<size_t>(static_cast<const uint8_t *>(pv) - buffer_.data());
            if (std::memcmp(buffer_.data() + i, pattern_.data(), cbPattern) == 0) {
                lFound_ = lFirst + static_cast<int64_t>(i);
                state_ = State::Found;
                return false;
            }
            if (i == 0)
                break;
            iStart = i - 1;
        }
    }
    cbSearched_ += static_cast<int64_t>(cStarts);
    lNext_ = lFirst - 1;
    if (lNext_ < 0) {
        state_ = State::NotFound;
        return false;
    }
    return true;
}
