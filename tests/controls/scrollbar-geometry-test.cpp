// The scroll bar's arithmetic: thumb length and offset, the position under a dragged
// thumb, range corrections and the hit test, over the edges of the range (empty, one
// position, the whole 32-bit range) and of the track (shorter than the thumb, none).
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "kw-text/controls/scrollbar-geometry.h"

namespace {

constexpr int32_t kMinL = std::numeric_limits<int32_t>::min();
constexpr int32_t kMaxL = std::numeric_limits<int32_t>::max();

SbRange Range(int32_t lMin, int32_t lMax, int32_t lPos, int32_t lVisible = 0, int32_t lTotal = 0)
{
    return SbRange{lMin, lMax, lPos, lVisible, lTotal};
}

TEST(ScrollBarGeometry, ThumbLength)
{
    struct Case {
        const char *pszName;
        int32_t lTrack;
        int32_t lVisible, lTotal;
        int16_t cMin;
        int32_t lExpected;
    };
    const Case kCases[] = {
        {"no share: the minimum", 10, 0, 0, 1, 1},
        {"visible without total: the minimum", 10, 5, 0, 1, 1},
        {"half the range", 10, 50, 100, 1, 5},
        {"truncated", 10, 1, 3, 1, 3},
        {"raised to the minimum", 10, 1, 100, 2, 2},
        {"all visible: the whole track", 10, 7, 7, 1, 10},
        {"32-bit shares do not overflow", 100, 2000000000, 2100000000, 1, 95},
        {"minimum longer than the track is cut to it", 3, 0, 0, 5, 3},
        {"no track, no thumb", 0, 5, 10, 1, 0},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(SbThumbLength(c.lTrack, Range(0, 100, 0, c.lVisible, c.lTotal), c.cMin), c.lExpected);
    }
}

TEST(ScrollBarGeometry, ThumbOffsetAndPositionUnderTheThumb)
{
    struct Case {
        const char *pszName;
        SbRange range;
        int32_t lTrack, lThumb;
        int32_t lOffset;         // of the range's position
        int32_t lOffsetDragged;  // a thumb dragged here ...
        int32_t lPosDragged;     // ... stands over this position
    };
    const Case kCases[] = {
        {"minimum at the leading edge", Range(0, 100, 0), 10, 1, 0, 0, 0},
        {"maximum at the trailing edge", Range(0, 100, 100), 10, 1, 9, 9, 100},
        {"one above the minimum moves a cell", Range(0, 100, 1), 10, 1, 1, 1, 11},
        {"half way rounds up", Range(0, 100, 50), 10, 1, 5, 4, 44},
        {"negative range", Range(-50, -10, -30), 10, 2, 4, 3, -35},
        {"one position: nowhere to go", Range(7, 7, 7), 10, 1, 0, 5, 7},
        {"a thumb as long as the track", Range(0, 100, 60), 10, 10, 0, 0, 0},
        {"no track", Range(0, 100, 60), 0, 0, 0, 0, 0},
        {"whole 32-bit range, minimum", Range(kMinL, kMaxL, kMinL), 10, 1, 0, 0, kMinL},
        {"whole 32-bit range, one above", Range(kMinL, kMaxL, kMinL + 1), 10, 1, 1, 1, kMinL + 477218588},
        {"whole 32-bit range, zero", Range(kMinL, kMaxL, 0), 10, 1, 5, 5, 238609293},
        {"whole 32-bit range, maximum", Range(kMinL, kMaxL, kMaxL), 10, 1, 9, 9, kMaxL},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(SbThumbOffset(c.range, c.lTrack, c.lThumb), c.lOffset);
        EXPECT_EQ(SbPositionForOffset(c.lOffsetDragged, c.range, c.lTrack, c.lThumb), c.lPosDragged);
    }
}

TEST(ScrollBarGeometry, RangeAndThumbCorrections)
{
    SbRange range = Range(0, 100, 60);
    SbSetRange(range, 10, 5);  // a maximum below the minimum: the range is empty
    EXPECT_EQ(range.lMin, 10);
    EXPECT_EQ(range.lMax, 10);
    EXPECT_EQ(range.lPos, 10);
    SbSetRange(range, -20, 20);
    EXPECT_EQ(range.lPos, 10);  // kept: it lies inside
    EXPECT_EQ(SbClampPosition(25, -20, 20), 20);
    EXPECT_EQ(SbClampPosition(-25, -20, 20), -20);

    SbSetThumbSize(range, -3, -1);
    EXPECT_EQ(range.lVisible, 0);
    EXPECT_EQ(range.lTotal, 0);
    SbSetThumbSize(range, 7, 5);
    EXPECT_EQ(range.lVisible, 5);
    EXPECT_EQ(range.lTotal, 5);
}

TEST(ScrollBarGeometry, HitTestZones)
{
    // A vertical bar one column wide and ten rows high: arrows on rows 0 and 9, the
    // thumb on rows 3 and 4.
    const RECTL rclWindow{0, 0, 0, 9};
    const RECTL rclTrack = SbTrackRect(rclWindow, true, 1);
    EXPECT_EQ(rclTrack, (RECTL{0, 1, 0, 8}));
    const RECTL rclThumb = SbThumbRect(rclTrack, true, 2, 2);
    EXPECT_EQ(rclThumb, (RECTL{0, 3, 0, 4}));
    struct Case {
        POINTL ptl;
        uint16_t usExpected;
        uint16_t usWithoutThumb;
    };
    const Case kCases[] = {
        {{0, 0}, SB_LINEUP, SB_LINEUP},
        {{0, 9}, SB_LINEDOWN, SB_LINEDOWN},
        {{0, 1}, SB_PAGEUP, 0},
        {{0, 2}, SB_PAGEUP, 0},
        {{0, 3}, SB_SLIDERTRACK, 0},
        {{0, 4}, SB_SLIDERTRACK, 0},
        {{0, 5}, SB_PAGEDOWN, 0},
        {{0, 8}, SB_PAGEDOWN, 0},
        {{1, 5}, 0, 0},
        {{-1, 0}, 0, 0},
        {{0, 10}, 0, 0},
        {{0, -1}, 0, 0},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(testing::Message() << "point " << c.ptl.x << "," << c.ptl.y);
        EXPECT_EQ(SbHitTest(rclWindow, rclTrack, &rclThumb, true, c.ptl), c.usExpected);
        EXPECT_EQ(SbHitTest(rclWindow, rclTrack, nullptr, true, c.ptl), c.usWithoutThumb);
    }

    // Bars too short for a track: two cells are two arrows; one cell is the second.
    const RECTL rclTwo{0, 0, 1, 0};
    const RECTL rclTrackTwo = SbTrackRect(rclTwo, false, 1);
    EXPECT_EQ(SbTrackLength(rclTrackTwo, false), 0);
    EXPECT_EQ(SbHitTest(rclTwo, rclTrackTwo, nullptr, false, POINTL{0, 0}), SB_LINEUP);
    EXPECT_EQ(SbHitTest(rclTwo, rclTrackTwo, nullptr, false, POINTL{1, 0}), SB_LINEDOWN);
    const RECTL rclOne{0, 0, 0, 0};
    EXPECT_EQ(SbHitTest(rclOne, SbTrackRect(rclOne, false, 1), nullptr, false, POINTL{0, 0}), SB_LINEDOWN);
}

}  // namespace
