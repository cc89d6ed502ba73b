// Painting the help control: the visible lines with their run colours, the selection
// (and the current link) over them, and the border.
#include <algorithm>
#include <vector>

#include "kw-text/controls/control-util.h"
#include "kw-text/controls/framed-control.h"
#include "kw-text/core/painting/painting.h"
#include "kw-text/dialogs/help-internal.h"

namespace {

// Keeps the attribute in the high byte and clears the low one, so a character can be ORed in.
uint16_t Attr(HWND hwnd, int i) { return static_cast<uint16_t>(CtlColor(hwnd, QWS_HLCOLORS, i) & 0xFF00); }

// The first matching bit wins: a run with both HRF_COLOR1 and HRF_COLOR2 gets HLC_COLOR1.
int RunColour(uint8_t fsRun)
{
    if (fsRun & HRF_COLOR1)
        return HLC_COLOR1;
    if (fsRun & HRF_COLOR2)
        return HLC_COLOR2;
    if (fsRun & HRF_COLOR3)
        return HLC_COLOR3;
    return HLC_TEXT;
}

// Both ends are inclusive and in reading order, so lines between the first and the last are
// selected across their full width.
bool Selected(const HelpState &st, int32_t iLine, int x)
{
    if (!st.fSel)
        return false;
    const HelpPos pos{iLine, x};
    return !(pos < st.selStart) && !(st.selEnd < pos);
}

}  // namespace

void HlPaint(HWND hwnd, PS *pps)
{
    if (!pps)
        return;
    const HelpState &st = *HlGet(hwnd);
    const uint32_t fl = CtlStyle(hwnd);
    const uint16_t cellBlank = static_cast<uint16_t>(Attr(hwnd, HLC_TEXT) | ' ');
    const uint16_t attrSel = Attr(hwnd, HLC_SELECTED);
    const bool fShowSel = (st.fs & HLF_SHOWSEL) != 0;
    const int cx = st.Columns();
    std::vector<uint16_t> row(static_cast<size_t>(std::max(cx, 0)));
    std::vector<HelpCell> cells;
    for (int y = 0; y < st.Rows(); ++y) {
        // Each row starts out blank, which also covers short lines and rows past the end of the
        // text.
        std::fill(row.begin(), row.end(), cellBlank);
        const int32_t iLine = st.iTop + y;
        // Maps a text column to a row cell and drops what is scrolled out: with xLeft 5, column 7
        // lands in cell 2, and column 3 gives -2 and is skipped.
        auto put = [&](int xText, uint16_t cell) {
            const int x = xText - st.xLeft;
            if (x >= 0 && x < cx)
                row[static_cast<size_t>(x)] = cell;
        };
        if (iLine < st.Lines()) {
            const HelpLine &line = st.lay.lines[static_cast<size_t>(iLine)];
            HelpLineCells(st.abBody, st.lay, line, cells);
            for (const HelpCell &cell : cells) {
                const uint16_t attr = Attr(hwnd, RunColour(cell.fsRun));
                // A tab is drawn as blanks over all of its cell.cx columns, in its run's colour.
                const uint8_t ch = cell.ch == '\t' ? uint8_t{' '} : cell.ch;
                for (int k = 0; k < cell.cx; ++k)
                    put(cell.x + k, static_cast<uint16_t>(attr | ch));
            }
            // This must follow the text: it keeps each cell's character and replaces its
            // attribute, blanks after the line's end included.
            if (fShowSel && st.fSel && iLine >= st.selStart.iLine && iLine <= st.selEnd.iLine)
                for (int x = 0; x < cx; ++x)
                    if (Selected(st, iLine, x + st.xLeft))
                        row[static_cast<size_t>(x)] =
                            static_cast<uint16_t>((row[static_cast<size_t>(x)] & 0xFF) | attrSel);
        }
        // Cells go out one at a time, since neighbours may differ in character and attribute.
        for (int x = 0; x < cx; ++x)
            PsFillCells(pps, static_cast<int16_t>(st.rclText.xLeft + x), static_cast<int16_t>(st.rclText.yTop + y), 1,
                        row[static_cast<size_t>(x)], 0);
    }
    if (fl & HLS_BORDER) {
        const bool fDisabled = (fl & WS_DISABLED) != 0;
        CtlPaintTitledBorder(pps, st.szTitle, cx, CtlColor(hwnd, QWS_HLCOLORS, fDisabled ? HLC_DISABLED : HLC_BORDER),
                             PSO_BORDER, CtlColor(hwnd, QWS_HLCOLORS, HLC_MNEMONIC), fDisabled);
    }
}
