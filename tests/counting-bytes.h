// What the binary file tests fill their files with: bytes 0, 1, 2, ... 255, 0, 1, ...,
// so every byte's value tells its offset's low eight bits.
#pragma once

#include <cstddef>
#include <string>

inline std::string CountingBytes(size_t cb)
{
    std::string sz;
    sz.reserve(cb);
    for (size_t i = 0; i < cb; ++i)
        sz += static_cast<char>(i & 0xFF);
    return sz;
}
