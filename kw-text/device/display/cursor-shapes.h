// Text cursor shapes: the scan-line pairs the toolkit stores in system values 52 to 55
// for each adapter kind, and the terminal cursor style a scan-line pair stands for.
#pragma once

#include <cstdint>

// What a terminal can show of a cursor shape.
enum class CursorStyle : uint8_t { Hidden, Underline, HalfBlock, Block };

// A shape word holds the first scan line in its high byte and the last in its low byte.
struct CursorShapes {
    uint16_t usFullBlock;  // system value 52
    uint16_t usHalfBlock;  // 53
    uint16_t usUnderline;  // 54, the normal text cursor
    uint16_t usHidden;     // 55
};

// clang-format off
inline constexpr CursorShapes kCursorShapesKind3   {0x0008, 0x0408, 0x0608, 0x2000};
inline constexpr CursorShapes kCursorShapesKind5   {0x0008, 0x0408, 0x0708, 0x2000};  // and 6
inline constexpr CursorShapes kCursorShapesKind10  {0x000E, 0x070D, 0x0C0D, 0xFFFF};  // 10-12
inline constexpr CursorShapes kCursorShapesOther   {0x0007, 0x0407, 0x0607, 0x2000};
// clang-format on

constexpr CursorShapes CursorShapesForAdapter(uint8_t bAdapterKind)
{
    switch (bAdapterKind) {
    case 3:
        return kCursorShapesKind3;
    case 5:
    case 6:
        return kCursorShapesKind5;
    case 10:
    case 11:
    case 12:
        return kCursorShapesKind10;
    default:
        return kCursorShapesOther;
    }
}

// The style a scan-line pair looks like: the cursor-disable bit (0x20 in the first line)
// or a first line below the last hides it; a shape from the top is a block; one that
// covers at least half of the lines down to its last is a half block; anything thinner
// is an underline.
constexpr CursorStyle CursorStyleFromShape(uint8_t bFirst, uint8_t bLast)
{
    if ((bFirst & 0x20) || bFirst > bLast)
        return CursorStyle::Hidden;
    if (bFirst == 0)
        return CursorStyle::Block;
    const int cLines = bLast - bFirst + 1;
    return cLines * 2 >= bLast ? CursorStyle::HalfBlock : CursorStyle::Underline;
}

constexpr CursorStyle CursorStyleFromShape(uint16_t usShape)
{
    return CursorStyleFromShape(uint8_t(usShape >> 8), uint8_t(usShape));
}
