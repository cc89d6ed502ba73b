// Where tiling and cascading put n frames inside a rectangle: pure arithmetic, the
// first rectangle for the topmost frame. Empty when the frames do not fit.
#pragma once

#include <vector>

#include "kw-text/support/kw-types.h"

std::vector<RECTL> FrameTileRects(const RECTL &rcl, int n);
std::vector<RECTL> FrameCascadeRects(const RECTL &rcl, int n);
