// The presentation space: a buffer of 16-bit cells (character low, attribute high),
// row by row. The window manager gives each window one as large as the window.
#pragma once

#include <cstdint>
#include <vector>

struct PS {
    std::vector<uint16_t> cells;    // cx * cy cells
    int16_t cx = 0;
    int16_t cy = 0;
};
