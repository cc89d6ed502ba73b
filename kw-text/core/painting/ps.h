// The presentation space: a buffer of 16-bit cells (character low, attribute high),
// row by row, with the bitmap of cells changed since the buffer was last composed.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "kw-text/core/painting/painting.h"

// The cells of a PS: storage of its own, or memory its creator supplies (the screen
// buffer lies over the display memory). The count never changes once made.
class PsCells {
public:
    PsCells() = default;
    explicit PsCells(size_t ccells) : owned_(ccells, 0), pcells_(owned_.data()), ccells_(ccells) {}
    PsCells(uint16_t *pcells, size_t ccells) : pcells_(pcells), ccells_(ccells) {}
    PsCells(PsCells &&other) noexcept : owned_(std::move(other.owned_)), pcells_(other.pcells_), ccells_(other.ccells_)
    {
        other.pcells_ = nullptr;
        other.ccells_ = 0;
    }
    PsCells &operator=(PsCells &&other) noexcept
    {
        owned_ = std::move(other.owned_);  // a moved vector keeps its storage, so pcells_ stays good
        pcells_ = other.pcells_;
        ccells_ = other.ccells_;
        other.pcells_ = nullptr;
        other.ccells_ = 0;
        return *this;
    }
    PsCells(const PsCells &) = delete;

    uint16_t *data() { return pcells_; }
    const uint16_t *data() const { return pcells_; }
    size_t size() const { return ccells_; }
    bool empty() const { return ccells_ == 0; }
    uint16_t *begin() { return pcells_; }
    uint16_t *end() { return pcells_ + ccells_; }
    const uint16_t *begin() const { return pcells_; }
    const uint16_t *end() const { return pcells_ + ccells_; }
    uint16_t &operator[](size_t i) { return pcells_[i]; }
    const uint16_t &operator[](size_t i) const { return pcells_[i]; }
    // Fills the first ccells cells with the cell (as far as there are cells).
    void assign(size_t ccells, uint16_t usCell) { std::fill_n(pcells_, std::min(ccells, ccells_), usCell); }

private:
    std::vector<uint16_t> owned_;
    uint16_t *pcells_ = nullptr;
    size_t ccells_ = 0;
};

struct PS {
    PsCells cells;  // cx * cy cells
    // With PSF_DIRTYMAP: cwDirtyRow 16-bit words per row, the most significant bit of a
    // word is its leftmost cell.
    std::vector<uint16_t> dirty;
    int16_t cx = 0;
    int16_t cy = 0;
    int16_t cwDirtyRow = 0;
    RECTL rclBounds;  // where drawing may go; coordinates start at its corner
    uint16_t fs = 0;  // PSF_*

    size_t Index(int x, int y) const
    {
        return static_cast<size_t>(y) * static_cast<size_t>(cx) + static_cast<size_t>(x);
    }
    uint16_t &At(int x, int y) { return cells[Index(x, y)]; }
    uint16_t At(int x, int y) const { return cells[Index(x, y)]; }
    bool HasDirtyMap() const { return (fs & PSF_DIRTYMAP) != 0; }
};
