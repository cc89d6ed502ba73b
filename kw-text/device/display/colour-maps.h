// The application's three colour maps: the system colours (index, cell word with the
// attribute in the high byte) that start-up writes over the toolkit's defaults.
#pragma once

#include <cstdint>
#include <span>

struct ColourMapEntry {
    uint8_t bIndex;
    uint16_t usCell;
};

// Indexes 38 to 40 are never set by any map.
// clang-format off
inline constexpr ColourMapEntry kColourMapDefault[] = {
    { 0, 0x0700}, { 1, 0x7B00}, { 2, 0x7B00}, { 3, 0x7B00}, { 4, 0x7000}, { 5, 0x7E00},
    { 6, 0x3000}, { 7, 0x7800}, { 8, 0x1E00}, { 9, 0x7B00}, {10, 0x7100}, {11, 0x7000},
    {12, 0x7B00}, {13, 0x7B00}, {14, 0x7000}, {15, 0x0F00}, {16, 0x0700}, {17, 0x7800},
    {18, 0x1E00}, {19, 0x7B00}, {20, 0x7100}, {21, 0x7000}, {22, 0x7B00}, {23, 0x7B00},
    {24, 0x7E00}, {25, 0x7100}, {26, 0x7500}, {27, 0x3000}, {28, 0x1E00}, {29, 0x7B00},
    {30, 0x7100}, {31, 0x3B00}, {32, 0x3000}, {33, 0x0F00}, {34, 0x3800}, {35, 0x0700},
    {36, 0x3100}, {37, 0x0F00},
    {41, 0x0300}, {42, 0x0300}, {43, 0x3000}, {44, 0x0800}, {45, 0x3800}, {46, 0x0B00},
    {47, 0x3000},
};

inline constexpr ColourMapEntry kColourMapGray[] = {
    { 0, 0x8700}, { 1, 0x7000}, { 2, 0x7000}, { 3, 0x7000}, { 4, 0x7000}, { 5, 0x7F00},
    { 6, 0x8700}, { 7, 0x7800}, { 8, 0x8F00}, { 9, 0x7000}, {10, 0x7F00}, {11, 0x7000},
    {12, 0x7000}, {13, 0x7000}, {14, 0x7000}, {15, 0x0F00}, {16, 0x0700}, {17, 0x7800},
    {18, 0x8F00}, {19, 0x7000}, {20, 0x7F00}, {21, 0x7000}, {22, 0x7000}, {23, 0x7000},
    {24, 0x7E00}, {25, 0x7100}, {26, 0x7500}, {27, 0x8700}, {28, 0x8F00}, {29, 0x7000},
    {30, 0x7F00}, {31, 0x0F00}, {32, 0x0700}, {33, 0x7000}, {34, 0x0700}, {35, 0x0700},
    {36, 0x0F00}, {37, 0x7000},
    {41, 0x0700}, {42, 0x0700}, {43, 0x7000}, {44, 0x0700}, {45, 0x0700}, {46, 0x0F00},
    {47, 0x7000},
};

// The white map changes only these and leaves the rest at the toolkit's defaults.
inline constexpr ColourMapEntry kColourMapWhite[] = {
    { 0, 0x0700}, { 4, 0xF000}, { 5, 0xFE00}, { 6, 0x8F00}, { 7, 0xF700}, {10, 0xF400},
};
// clang-format on

enum class ColourMap : uint8_t { Default, Gray, White };

constexpr std::span<const ColourMapEntry> ColourMapEntries(ColourMap map)
{
    switch (map) {
    case ColourMap::Gray:
        return kColourMapGray;
    case ColourMap::White:
        return kColourMapWhite;
    case ColourMap::Default:
        break;
    }
    return kColourMapDefault;
}
