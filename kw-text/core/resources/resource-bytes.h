// Checked readers over the resource file's bytes: the resource loaders and the fuzz
// target decode the file's bytes only through these and the little-endian loads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "kw-text/support/le-bytes.h"

// The zero-terminated string at off, when its zero lies inside the span.
inline std::optional<std::string_view> LoadString(ByteSpan ab, size_t off)
{
    if (off >= ab.size())
        return std::nullopt;
    for (size_t i = off; i < ab.size(); ++i) {
        if (ab[i] == 0)
            return std::string_view(reinterpret_cast<const char *>(ab.data() + off), i - off);
    }
    return std::nullopt;
}

// A cursor that walks a span and fails (for good) at the first read past its end.
class ByteReader {
public:
    explicit ByteReader(ByteSpan ab, size_t off = 0) : ab_(ab), off_(off), fOk_(off <= ab.size()) {}

    bool Ok() const { return fOk_; }
    size_t Offset() const { return off_; }

    uint16_t U16()
    {
        if (!Need(2))
            return 0;
        const uint16_t us = LoadU16(ab_, off_);
        off_ += 2;
        return us;
    }
    uint8_t U8()
    {
        if (!Need(1))
            return 0;
        return ab_[off_++];
    }
    std::string_view String()
    {
        if (!fOk_)
            return {};
        const auto sv = LoadString(ab_, off_);
        if (!sv) {
            fOk_ = false;
            return {};
        }
        off_ += sv->size() + 1;
        return *sv;
    }
    void Skip(size_t cb)
    {
        if (Need(cb))
            off_ += cb;
    }

private:
    bool Need(size_t cb)
    {
        if (fOk_ && !FitsIn(ab_, off_, cb))
            fOk_ = false;
        return fOk_;
    }

    ByteSpan ab_;
    size_t off_;
    bool fOk_;
};
