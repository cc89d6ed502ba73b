// Reading a screen image in tests: a row as text and a cell's attribute.
#pragma once

#include <cstdint>
#include <string>

#include "kw-text/device/display/glyphs.h"
#include "kw-text/device/shell/screen-capture.h"

// A row of the image as text (UTF-8, trailing blanks dropped).
inline std::string RowText(const CellImage &img, int y)
{
    std::string sz;
    for (int x = 0; x < img.cx; ++x)
        AppendUtf8(sz, GlyphToUnicode(uint8_t(img.cells[size_t(y) * img.cx + size_t(x)])));
    return sz.substr(0, sz.find_last_not_of(' ') + 1);
}

inline uint8_t AttrAt(const CellImage &img, int x, int y)
{
    return uint8_t(img.cells[size_t(y) * img.cx + size_t(x)] >> 8);
}
