// Where the frame controls and the client go inside a frame: pure arithmetic over what
// the frame has and the sizes the system values give, no window touched. The frame's
// WM_FORMATFRAME gathers the input, lays it out here and moves the windows.
#pragma once

#include <array>
#include <cstdint>

#include "kw-text/support/kw-types.h"

// The places, in the order the frame moves their windows.
enum FramePlace : uint8_t {
    kPlaceSysMenu,
    kPlaceTitleBar,
    kPlaceMinMax,
    kPlaceMenu,
    kPlaceVertScroll,
    kPlaceHorzScroll,
    kPlaceClient,
    kFramePlaceCount,
};

struct FrameLayoutInput {
    RECTL rclFrame{};   // the frame's rectangle to lay out
    RECTL rclClient{};  // the same less the insets of the border and the controls
    uint16_t fsStyle = 0;
    bool fMaximized = false;
    int cxBorder = 0;  // the border width when the style has a border, else 0
    std::array<bool, kFramePlaceCount> afPresent{};
    int cchTitle = 0;
    int cMinMaxItems = 0;
    // The system values the controls are sized by.
    int cxSysMenu = 0, cySysMenu = 0;
    int cyTitleBar = 0;
    int cxMinMaxButton = 0, cyMinMaxButton = 0;
    int cyMenu = 0;
    int cxVertScroll = 0;
    int cyHorzScroll = 0;
};

struct FramePlaceRect {
    bool fPresent = false;
    int x = 0, y = 0, cx = 0, cy = 0;
    friend bool operator==(const FramePlaceRect &, const FramePlaceRect &) = default;
};
using FrameLayout = std::array<FramePlaceRect, kFramePlaceCount>;

FrameLayout LayOutFrame(const FrameLayoutInput &in);
