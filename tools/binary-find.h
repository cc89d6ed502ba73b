// What the binary window's Find looks for and how: a pattern of bytes (written in
// hexadecimal, or text in the screen's code page, optionally without regard to case),
// searched forwards or backwards through a file piece by piece, so that a file of any
// size is searched without being read into memory and the search can stop between
// pieces.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "kw-text/support/chartab.h"

// "53 44 AE AF", "5344AEAF", "0x53,0x44": hexadecimal digits in pairs, groups apart by
// blanks, commas or colons, each group optionally after "0x". Nothing when a digit is
// not hexadecimal, a group has an odd count of digits, or there are no bytes.
std::optional<std::vector<uint8_t>> ParseHexBytes(std::string_view szText);

class ByteSearch {
public:
    // Reads up to cb bytes at lOff into pb; the bytes read, or -1 after an error.
    using ReadFn = std::function<int64_t(int64_t lOff, uint8_t *pb, size_t cb)>;
    enum class State { Searching, Found, NotFound, Failed };

    // The bytes are read this many at a time.
    static constexpr size_t kPiece = 128 << 10;

    // A search for the pattern among the first lLength bytes: forwards for the first
    // match that starts at lFrom or later, backwards for the last that starts at lFrom
    // or earlier. With pFold both the pattern and the bytes go through the table first
    // (an upper-case table finds text without regard to case).
    ByteSearch(std::vector<uint8_t> pattern, const chartab::Table *pFold, bool fBackward, int64_t lFrom,
               int64_t lLength);

    // Searches on through about cbBudget more bytes (a piece at least).
    State Step(const ReadFn &read, int64_t cbBudget);
    State Now() const { return state_; }
    int64_t FoundAt() const { return lFound_; }
    size_t PatternSize() const { return pattern_.size(); }
    // The bytes searched so far and in all, for a progress mark.
    int64_t Searched() const { return cbSearched_; }
    int64_t Total() const { return cbTotal_; }

private:
    bool StepForward(const ReadFn &read);
    bool StepBackward(const ReadFn &read);
    void Fold(size_t cb);

    std::vector<uint8_t> pattern_;
    const chartab::Table *pFold_;
    bool fBackward_;
    int64_t lLength_;
    size_t iRarest_ = 0;  // the pattern's byte that forwards searches look for
    // Forwards: the first start not yet tried; backwards: the last start not yet tried
    // (-1 when none are left).
    int64_t lNext_;
    int64_t cbSearched_ = 0;
    int64_t cbTotal_ = 0;
    int64_t lFound_ = -1;
    State state_ = State::Searching;
    std::vector<uint8_t> buffer_;
};
