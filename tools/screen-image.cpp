// The saved DOS screen and the window-free arithmetic of the DOS screen window.
#include "tools/screen-image.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

// The one place the image is stored, made on first use; the other functions reach it through here.
std::optional<CellImage> &KeptImage()
{
    static std::optional<CellImage> img;
    return img;
}

}  // namespace

// An image without columns or rows counts as none. The pointer leads into the kept image, so don't
// hold it across a call to ScreenKeepImage.
const CellImage *ScreenImage()
{
    const std::optional<CellImage> &img = KeptImage();
    return img && img->cx && img->cy ? &*img : nullptr;
}

void ScreenKeepImage(std::optional<CellImage> img) { KeptImage() = std::move(img); }

RECTL ScreenImageRect()
{
    const CellImage *pimg = ScreenImage();
    // A right edge below the left one marks the rectangle as empty; 80 by 25 cells would give 0,
    // 0, 79, 24.
    if (!pimg)
        return RECTL{0, 0, -1, -1};
    return RECTL{0, 0, static_cast<int16_t>(pimg->cx - 1), static_cast<int16_t>(pimg->cy - 1)};
}

// Edges are inclusive. Anchor (10, 5) and cursor (3, 2) give 3, 2, 10, 5; with an empty image the
// right edge ends below the left.
RECTL ScreenSelection(POINTL ptlAnchor, POINTL ptlCursor, bool fRows, const RECTL &rclImage)
{
    RECTL rcl{std::min(ptlAnchor.x, ptlCursor.x), std::min(ptlAnchor.y, ptlCursor.y),
              std::max(ptlAnchor.x, ptlCursor.x), std::max(ptlAnchor.y, ptlCursor.y)};
    if (fRows) {
        rcl.xLeft = rclImage.xLeft;
        rcl.xRight = rclImage.xRight;
    }
    rcl.xLeft = std::max(rcl.xLeft, rclImage.xLeft);
    rcl.yTop = std::max(rcl.yTop, rclImage.yTop);
    rcl.xRight = std::min(rcl.xRight, rclImage.xRight);
    rcl.yBottom = std::min(rcl.yBottom, rclImage.yBottom);
    return rcl;
}

POINTL ScreenClampPoint(POINTL ptl, const RECTL &rclImage)
{
    // std::clamp needs its lower bound not to exceed the upper, so an empty rectangle is answered
    // first.
    if (rclImage.xRight < rclImage.xLeft || rclImage.yBottom < rclImage.yTop)
        return POINTL{rclImage.xLeft, rclImage.yTop};
    return POINTL{std::clamp(ptl.x, rclImage.xLeft, rclImage.xRight),
                  std::clamp(ptl.y, rclImage.yTop, rclImage.yBottom)};
}

// 25 rows in a view of 10 can scroll to 15.
int16_t ScreenScrollLimit(int cImage, int cView) { return static_cast<int16_t>(std::max(0, cImage - cView)); }

std::string ScreenCopyText(const CellImage &img, const RECTL &rclSel)
{
    // Puts the corners in order and cuts them to the image, which keeps the cell index below in
    // range.
    const RECTL rcl = ScreenSelection(POINTL{rclSel.xLeft, rclSel.yTop}, POINTL{rclSel.xRight, rclSel.yBottom}, false,
                                      RECTL{0, 0, static_cast<int16_t>(img.cx - 1), static_cast<int16_t>(img.cy - 1)});
    if (rcl.xRight < rcl.xLeft || rcl.yBottom < rcl.yTop || (rcl.xLeft == rcl.xRight && rcl.yTop == rcl.yBottom))
        return {};
    std::string sz;
    // The width plus a line feed for each row is the most the text can need.
    sz.reserve(static_cast<size_t>(rcl.yBottom - rcl.yTop + 1) * static_cast<size_t>(rcl.xRight - rcl.xLeft + 2));
    for (int y = rcl.yTop; y <= rcl.yBottom; ++y) {
        // Trimming stops where this row began; a blank row leaves just its line feed.
        const size_t iRow = sz.size();
        for (int x = rcl.xLeft; x <= rcl.xRight; ++x) {
            const uint8_t b = CellChar(img.cells[static_cast<size_t>(y) * img.cx + static_cast<size_t>(x)]);
            sz += b ? static_cast<char>(b) : ' ';
        }
        while (sz.size() > iRow && sz.back() == ' ')
            sz.pop_back();
        sz += '\n';
    }
    return sz;
}

std::string ScreenStatusLine(const CellImage *pimg)
{
    char ach[80];
    std::snprintf(ach, sizeof ach, "Viewing DOS Screen %ux%u -- press Space for shell", pimg ? unsigned{pimg->cx} : 0U,
                  pimg ? unsigned{pimg->cy} : 0U);
    return ach;
}
