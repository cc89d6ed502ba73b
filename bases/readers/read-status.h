// What a read of a base file gives back: the record, or where the read failed (the
// block asked for and how much of it came), so an error text can name the file
// position after the attempt and the block size.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>

#include "bases/readers/base-file.h"

struct ReadError {
    uint64_t off = 0;   // where the read started
    size_t cbWant = 0;  // the block size asked for
    size_t cbGot = 0;   // what of it was read before the file ended or failed
    // The file position after the attempt ("Can't read ... at %08lx, %u byte(s)").
    uint64_t OffAfter() const { return off + cbGot; }
};

// A range of bytes in a file; cb 0 is an empty range.
struct ByteRange {
    uint64_t off = 0;
    uint64_t cb = 0;
    uint64_t End() const { return off + cb; }
};

// A record read from a file, or the read error that kept it. It tests and dereferences
// like std::optional.
template <class T>
class ReadResult {
public:
    ReadResult(T value) : value_(std::move(value)) {}
    ReadResult(ReadError error) : error_(error) {}

    explicit operator bool() const { return value_.has_value(); }
    bool Ok() const { return value_.has_value(); }
    T &operator*() { return *value_; }
    const T &operator*() const { return *value_; }
    T *operator->() { return &*value_; }
    const T *operator->() const { return &*value_; }
    const std::optional<T> &Value() const { return value_; }
    // Meaningful only when the read failed.
    const ReadError &Error() const { return error_; }

private:
    std::optional<T> value_;
    ReadError error_{};
};

// Exactly ab.size() bytes at off, or where that failed.
inline std::optional<ReadError> ReadBlock(BaseFile &file, uint64_t off, std::span<uint8_t> ab)
{
    const size_t cb = file.ReadAt(off, ab);
    if (cb == ab.size())
        return std::nullopt;
    return ReadError{off, ab.size(), cb};
}

// A whole record of N bytes at off, as the file holds it (its fields are printed
// through the record's field table), or where the read failed.
template <size_t N>
ReadResult<std::array<uint8_t, N>> ReadRecordAt(BaseFile &file, uint64_t off)
{
    std::array<uint8_t, N> ab{};
    if (const auto error = ReadBlock(file, off, ab))
        return *error;
    return ab;
}

// Up to ab.size() bytes of a range of the file from pos on, counted from the range's
// start: the count read (fewer only at the range's end), or where the read failed. A
// missing file (null) fails every read of a non-empty range.
inline ReadResult<size_t> ReadRangeOf(BaseFile *pfile, const ByteRange &range, uint64_t pos, std::span<uint8_t> ab)
{
    if (pos >= range.cb)
        return size_t(0);
    const auto cb = size_t(std::min<uint64_t>(ab.size(), range.cb - pos));
    if (!pfile)
        return ReadError{range.off + pos, cb, 0};
    if (const auto error = ReadBlock(*pfile, range.off + pos, ab.first(cb)))
        return *error;
    return cb;
}
