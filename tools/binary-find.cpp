// Find's pattern parser and its piecewise search: each piece is read with the pattern's
// length less one byte of overlap, so that a match across two pieces is found, and is
// searched with the C library's substring search (forwards) or a scan from the end for
// the pattern's first byte (backwards).
#include "tools/binary-find.h"

#include <algorithm>
#include <cstring>

namespace {

int HexValue(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return -1;
}

bool IsSeparator(char ch) { return ch == ' ' || ch == '\t' || ch == ',' || ch == ':'; }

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
            if (HexValue(szText[i]) < 0)
                return std::nullopt;
        if (cDigits == 0 || cDigits % 2 != 0)
            return std::nullopt;
        for (size_t k = i - cDigits; k < i; k += 2)
            bytes.push_back(static_cast<uint8_t>(HexValue(szText[k]) << 4 | HexValue(szText[k + 1])));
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
    if (cb >= pattern_.size()) {
        if (const void *pv = memmem(buffer_.data(), cb, pattern_.data(), pattern_.size())) {
            lFound_ = lNext_ + (static_cast<const uint8_t *>(pv) - buffer_.data());
            state_ = State::Found;
            return false;
        }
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
