// The saved DOS screen: the image of the terminal's screen taken before start-up and
// after every shell, and what the DOS screen window works out from it without a
// window: the selection from its two points, the limits of scrolling and the copied text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "kw-text/device/shell/screen-capture.h"
#include "kw-text/kw-text.h"

// The image, or null when there is none.
const CellImage *ScreenImage();
// Puts an image in place of the one kept (none with nullopt).
void ScreenKeepImage(std::optional<CellImage> img);
// The image's rectangle (0, 0, columns - 1, rows - 1); the empty rectangle without one.
RECTL ScreenImageRect();

// The selection two image points span: the smaller and larger x and y; with fRows the
// image's whole width; the result intersected with the image rectangle.
RECTL ScreenSelection(POINTL ptlAnchor, POINTL ptlCursor, bool fRows, const RECTL &rclImage);
// A point moved into the rectangle (the rectangle's top-left corner for an empty one).
POINTL ScreenClampPoint(POINTL ptl, const RECTL &rclImage);
// The largest scroll position when cView cells of cImage show: 0 when all of it shows.
int16_t ScreenScrollLimit(int cImage, int cView);

// The text of the selected cells: each row's characters left to right (a character 0 as
// a blank), its trailing blanks removed and a line feed after it. Empty when the
// selection covers one cell or none.
std::string ScreenCopyText(const CellImage &img, const RECTL &rclSel);

// The status text: "Viewing DOS Screen %ux%u -- press Space for shell" with the image's
// columns and rows (0x0 without one).
std::string ScreenStatusLine(const CellImage *pimg);
