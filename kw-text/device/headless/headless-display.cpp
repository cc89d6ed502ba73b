// The headless display: frames are copied into memory, nothing is written anywhere.
#include "kw-text/device/headless/headless-display.h"

#include <algorithm>

#include "kw-text/device/display/glyphs.h"

namespace {

ScreenSize UsableSize(ScreenSize size) { return size.cx == 0 || size.cy == 0 ? kDefaultScreenSize : size; }

}  // namespace

// The initialisers run in the order the members are declared, so size_ must stay ahead of
// sizeShown_ and cells_, which are computed from it.
HeadlessDisplay::HeadlessDisplay(ScreenSize size)
    : size_(UsableSize(size)), sizeShown_(size_), cells_(size_t(size_.cx) * size_.cy, MakeCell(' ', 0x07))
{
}

bool HeadlessDisplay::Open(std::string &szError)
{
    if (!szFailOpen_.empty()) {
        szError = szFailOpen_;
        return false;
    }
    fOpen_ = true;
    return true;
}

// Changes what QuerySize reports; sizeShown_ and the cells keep the last frame until Present
// brings another.
void HeadlessDisplay::SetSize(ScreenSize size) { size_ = UsableSize(size); }

void HeadlessDisplay::Present(std::span<const uint16_t> cells, ScreenSize size, const TextCursor &cursor)
{
    if (!fOpen_)
        return;
    // A span longer than the frame is cut here and a shorter one is filled with blanks below, so
    // cells_ holds exactly cx * cy cells, which the indexing in Cell relies on.
    const size_t cCells = std::min(cells.size(), size_t(size.cx) * size.cy);
    sizeShown_ = size;
    cells_.assign(cells.begin(), cells.begin() + long(cCells));
    cells_.resize(size_t(size.cx) * size.cy, MakeCell(' ', 0x07));
    cursor_ = cursor;
    ++cFrames_;
}

uint16_t HeadlessDisplay::Cell(int x, int y) const
{
    // The check is against the frame shown, not size_. Outside it the result is 0, so
    // RowAttributes gives "00" per cell for a row that does not exist.
    if (x < 0 || y < 0 || x >= sizeShown_.cx || y >= sizeShown_.cy)
        return 0;
    return cells_[size_t(y) * sizeShown_.cx + size_t(x)];
}

std::string HeadlessDisplay::RowText(int y) const
{
    std::string sz;
    for (int x = 0; x < sizeShown_.cx; ++x)
        AppendUtf8(sz, GlyphToUnicode(CellChar(Cell(x, y))));
    return sz;
}

std::vector<std::string> HeadlessDisplay::Text() const
{
    std::vector<std::string> rows;
    for (int y = 0; y < sizeShown_.cy; ++y)
        rows.push_back(RowText(y));
    return rows;
}

std::string HeadlessDisplay::RowAttributes(int y) const
{
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string sz;
    for (int x = 0; x < sizeShown_.cx; ++x) {
        const uint8_t b = Attribute(x, y);
        sz += kHex[b >> 4];
        sz += kHex[b & 15];
    }
    return sz;
}
