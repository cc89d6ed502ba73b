// Tiling and cascading: the rectangles, in the order of the frames from the top of
// the z-order down.
#include "kw-text/core/frames/frame-arrange.h"

#include <algorithm>
#include <cstdint>

namespace {

RECTL Rect(int xLeft, int yTop, int xRight, int yBottom)
{
    return RECTL{static_cast<int16_t>(xLeft), static_cast<int16_t>(yTop), static_cast<int16_t>(xRight),
                 static_cast<int16_t>(yBottom)};
}

}  // namespace

// A grid of cols x cols cells with t cells to spare: the left-hand columns hold the
// full rows only, the right-hand ones one window more each, so the topmost window ends
// up at the bottom left.
std::vector<RECTL> FrameTileRects(const RECTL &rcl, int n)
{
    const int W = rcl.xRight - rcl.xLeft + 1;
    const int H = rcl.yBottom - rcl.yTop + 1;
    if (n <= 0 || W < 2 || H < 2)
        return {};
    int cols = 1;
    while (cols * cols < n)
        ++cols;
    const int t = cols * cols - n;
    const int full = t >= cols ? cols - 2 : cols - 1;
    const int e = t >= cols ? t - cols : t;
    auto xSpan = [&](int k) { return std::pair{rcl.xLeft + k * W / cols, rcl.xLeft + (k + 1) * W / cols - 1}; };
    std::vector<RECTL> arcl;
    arcl.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        int row = i / cols;
        int col = i % cols;
        if (i >= full * cols) {
            row = full;
            col = e + (i - full * cols);
        }
        int yTop = 0, yBottom = 0;
        if (col < e) {
            const int j = full - 1 - row;
            yTop = rcl.yTop + j * H / full;
            yBottom = rcl.yTop + (j + 1) * H / full - 1;
        } else if (row == full) {
            yTop = rcl.yTop;
            yBottom = rcl.yTop + H / (full + 1) - 1;
        } else {
            const int j = full - 1 - row;
            yTop = rcl.yTop + (j + 1) * H / (full + 1);
            yBottom = rcl.yTop + (j + 2) * H / (full + 1) - 1;
        }
        const auto [xLeft, xRight] = xSpan(col);
        arcl.push_back(Rect(xLeft, yTop, xRight, yBottom));
    }
    return arcl;
}

// Runs of windows stepping 4 columns right and 2 rows down: a run of s + 1 from the
// top-left corner, then s from (2, 1), alternating. The topmost frame takes the last
// place of all, in front, so that every title stays in sight.
std::vector<RECTL> FrameCascadeRects(const RECTL &rcl, int n)
{
    const int W = rcl.xRight - rcl.xLeft + 1;
    const int H = rcl.yBottom - rcl.yTop + 1;
    if (n <= 0 || W < 2 || H < 2)
        return {};
    const int s = (H - 2 * H / 3) / 2;
    const int cx = W - 4 * s;
    const int cy = H - 2 * s;
    if (s < 1 || cx < 1 || cy < 1)
        return {};
    std::vector<RECTL> arcl;
    arcl.reserve(static_cast<size_t>(n));
    for (bool fFirstRun = true; static_cast<int>(arcl.size()) < n; fFirstRun = !fFirstRun) {
        const int cRun = fFirstRun ? s + 1 : s;
        const int x0 = rcl.xLeft + (fFirstRun ? 0 : 2);
        const int y0 = rcl.yTop + (fFirstRun ? 0 : 1);
        for (int i = 0; i < cRun && static_cast<int>(arcl.size()) < n; ++i)
            arcl.push_back(Rect(x0 + 4 * i, y0 + 2 * i, x0 + 4 * i + cx - 1, y0 + 2 * i + cy - 1));
    }
    std::reverse(arcl.begin(), arcl.end());
    return arcl;
}
