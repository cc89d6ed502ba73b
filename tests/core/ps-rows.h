// A presentation space's cells as rows of text, for tests that compare what a window
// painted: each cell's character byte, the fill cell (no character) as a space.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kw-text/core/painting/painting.h"
#include "kw-text/core/painting/ps.h"

inline std::string PsRowText(const PS &ps, int y)
{
    std::string row;
    for (int x = 0; x < ps.cx; ++x) {
        const auto ch = static_cast<uint8_t>(ps.At(x, y));
        row += ch == 0 ? ' ' : static_cast<char>(ch);
    }
    return row;
}

inline std::vector<std::string> PsRows(const PS &ps)
{
    std::vector<std::string> rows;
    for (int y = 0; y < ps.cy; ++y)
        rows.push_back(PsRowText(ps, y));
    return rows;
}

// The window's own presentation space; none when it has none.
inline std::vector<std::string> PsRows(HWND hwnd)
{
    const PS *pps = WinQueryWindowPS(hwnd);
    return pps ? PsRows(*pps) : std::vector<std::string>{};
}
