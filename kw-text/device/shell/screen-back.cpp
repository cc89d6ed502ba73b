// The screen written back where the terminal has no alternate screen (the Linux
// console): the image kept goes onto the terminal's restore list, so the end of the
// program and every shell find the screen that was there before the program drew.
#include <algorithm>
#include <vector>

#include "kw-text/device/shell/screen-capture.h"
#include "kw-text/device/terminal/restore.h"
#include "kw-text/device/terminal/terminal-display.h"
#include "kw-text/device/terminal/terminal-sgr.h"

void VioSetScreenBack(const CellImage &img)
{
    TerminalDisplay &term = TheTerminalDisplay();
    if (!term.IsOpen() || !term.IsLinuxConsole() || !img.cx || !img.cy || img.cells.size() < size_t(img.cx) * img.cy)
        return;
    // The part that fits the console as it is now.
    const ScreenSize sizeNow = term.QuerySize();
    const ScreenSize size{std::min(img.cx, sizeNow.cx), std::min(img.cy, sizeNow.cy)};
    std::vector<uint16_t> cells;
    cells.reserve(size_t(size.cx) * size.cy);
    for (size_t y = 0; y < size.cy; ++y) {
        const auto itRow = img.cells.begin() + std::ptrdiff_t(y * img.cx);
        cells.insert(cells.end(), itRow, itRow + size.cx);
    }
    const TextCursor cursor{std::clamp<int16_t>(img.xCursor, 0, int16_t(size.cx - 1)),
                            std::clamp<int16_t>(img.yCursor, 0, int16_t(size.cy - 1)), CursorStyle::Underline};
    TermSetScreenBack(term.EncodeWholeScreen(cells, size, cursor) + seq::kLinuxDefaultCursor);
}
