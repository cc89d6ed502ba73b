// The frame's layout as pure arithmetic: the centred title between the system menu and
// the buttons, a title that spans them, a frame too narrow for both, the menu bar's
// width, and a maximized frame's scroll bars moved into the client.
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "kw-text/core/frames/frame-format.h"
#include "kw-text/core/frames/frames.h"

namespace {

using Placed = std::pair<FramePlace, FramePlaceRect>;

// Sets fPresent to true, so a rectangle built here also states that its place is laid out.
FramePlaceRect At(int x, int y, int cx, int cy) { return {true, x, y, cx, cy}; }

// One frame and the layout it must produce. The expected list has two uses: InputOf marks its
// places as present in the input, and the test compares its rectangles with the result.
struct FormatCase {
    const char *pszName;
    RECTL rclFrame;
    RECTL rclClient;
    uint16_t fsStyle;
    int cxBorder;
    bool fMaximized;
    int cchTitle;
    int cMinMaxItems;
    std::initializer_list<Placed> expected;  // every place present, where it goes
};

// The control sizes are the same in each case, in character cells: system menu and each button 3
// wide, scroll bars 1 thick. Just the places named in the expected list are switched on, so
// leaving one out of a case also removes it from the input.
FrameLayoutInput InputOf(const FormatCase &c)
{
    FrameLayoutInput in;
    in.rclFrame = c.rclFrame;
    in.rclClient = c.rclClient;
    in.fsStyle = c.fsStyle;
    in.cxBorder = c.cxBorder;
    in.fMaximized = c.fMaximized;
    in.cchTitle = c.cchTitle;
    in.cMinMaxItems = c.cMinMaxItems;
    in.cxSysMenu = 3;
    in.cySysMenu = 1;
    in.cyTitleBar = 1;
    in.cxMinMaxButton = 3;
    in.cyMinMaxButton = 1;
    in.cyMenu = 1;
    in.cxVertScroll = 1;
    in.cyHorzScroll = 1;
    for (const auto &[place, rect] : c.expected)
        in.afPresent[place] = true;
    return in;
}

TEST(FrameFormat, PlacesEachControlByTheFramesShapeAndState)
{
    // The right and bottom edges are inclusive: 0 to 19 and 0 to 7 make a frame of 20 by 8 cells.
    const RECTL rclFrame{0, 0, 19, 7};
    // Centring: a title of 6 starts at (20 - 6) / 2 = 7, and one of 5 at 7.5, cut to 7. Two
    // buttons take 6 cells and end before the right border, so they start at 19 - 6 = 13. With the
    // system menu in 1 to 3, cells 4 to 12 remain, hence the limit of 9. Maximized, the 19 by 5
    // client gives one column and one row to the scroll bars and keeps 18 by 4.
    const FormatCase cases[] = {
        {"title centred between the system menu and the buttons",
         rclFrame,
         {1, 1, 18, 6},
         FS_SIZEBORDER,
         1,
         false,
         6,
         2,
         {{kPlaceSysMenu, At(1, 0, 3, 1)},
          {kPlaceTitleBar, At(7, 0, 6, 1)},
          {kPlaceMinMax, At(13, 0, 6, 1)},
          {kPlaceClient, At(1, 1, 18, 6)}}},
        {"an odd title in an even frame leans left",
         rclFrame,
         {1, 1, 18, 6},
         FS_SIZEBORDER,
         1,
         false,
         5,
         2,
         {{kPlaceSysMenu, At(1, 0, 3, 1)}, {kPlaceTitleBar, At(7, 0, 5, 1)}, {kPlaceMinMax, At(13, 0, 6, 1)}}},
        {"a long title is cut to the room between the controls",
         rclFrame,
         {1, 1, 18, 6},
         FS_SIZEBORDER,
         1,
         false,
         30,
         2,
         {{kPlaceSysMenu, At(1, 0, 3, 1)}, {kPlaceTitleBar, At(4, 0, 9, 1)}, {kPlaceMinMax, At(13, 0, 6, 1)}}},
        {"a spanning title fills the room whatever its length",
         rclFrame,
         {1, 1, 18, 6},
         FS_SIZEBORDER | FS_TITLESPAN,
         1,
         false,
         2,
         2,
         {{kPlaceSysMenu, At(1, 0, 3, 1)}, {kPlaceTitleBar, At(4, 0, 9, 1)}, {kPlaceMinMax, At(13, 0, 6, 1)}}},
        {"too narrow for both: the system menu at the edge, the buttons after it",
         {0, 0, 5, 3},
         {1, 1, 4, 2},
         FS_SIZEBORDER,
         1,
         false,
         0,
         2,
         {{kPlaceSysMenu, At(0, 0, 3, 1)}, {kPlaceMinMax, At(3, 0, 6, 1)}, {kPlaceClient, At(1, 1, 4, 2)}}},
        {"no border: the menu bar runs over the vertical scroll bar",
         rclFrame,
         {0, 2, 18, 6},
         0,
         0,
         false,
         0,
         1,
         {{kPlaceMinMax, At(17, 0, 3, 1)},
          {kPlaceMenu, At(0, 1, 20, 1)},
          {kPlaceVertScroll, At(19, 2, 1, 5)},
          {kPlaceHorzScroll, At(0, 7, 19, 1)},
          {kPlaceClient, At(0, 2, 19, 5)}}},
        {"maximized: the scroll bars move into the client",
         rclFrame,
         {0, 2, 18, 6},
         0,
         0,
         true,
         0,
         1,
         {{kPlaceMinMax, At(16, 0, 3, 1)},
          {kPlaceMenu, At(0, 1, 19, 1)},
          {kPlaceVertScroll, At(18, 2, 1, 4)},
          {kPlaceHorzScroll, At(0, 6, 18, 1)},
          {kPlaceClient, At(0, 2, 18, 4)}}},
        {"a bordered frame's menu bar is as wide as the client",
         rclFrame,
         {1, 2, 17, 6},
         FS_SIZEBORDER,
         1,
         false,
         0,
         0,
         {{kPlaceMenu, At(1, 1, 17, 1)}, {kPlaceVertScroll, At(18, 2, 1, 5)}, {kPlaceClient, At(1, 2, 17, 5)}}},
    };
    for (const FormatCase &c : cases) {
        SCOPED_TRACE(c.pszName);
        const FrameLayout layout = LayOutFrame(InputOf(c));
        // The empty braces leave the places that a case does not name as not present, and the loop
        // below checks that too.
        FrameLayout expected{};
        for (const auto &[place, rect] : c.expected)
            expected[place] = rect;
        // Goes through the whole layout and not just the expected list, so a place that appears
        // without being asked for fails the test.
        for (int i = 0; i < kFramePlaceCount; ++i) {
            SCOPED_TRACE(i);
            const FramePlaceRect &got = layout[static_cast<size_t>(i)];
            const FramePlaceRect &want = expected[static_cast<size_t>(i)];
            EXPECT_EQ(got.fPresent, want.fPresent);
            // For an absent place just the flag matters; its coordinates are not compared.
            if (want.fPresent) {
                EXPECT_EQ(got, want) << "at " << got.x << "," << got.y << " size " << got.cx << "x" << got.cy;
            }
        }
    }
}

}  // namespace
