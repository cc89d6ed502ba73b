// A terminal emulator that follows every byte a shell writes to the real terminal, so
// the screen the shell leaves behind is known as cells on any terminal, not only where
// the screen can be read back. libvterm interprets the bytes; the cells are kept here,
// in a ring of rows that scrolls by moving its first row, since a shell may pour out
// megabytes. Long runs of plain text, while they land plainly, go into the cells
// without libvterm, which is then told where the cursor is.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "kw-text/device/shell/screen-capture.h"
#include "kw-text/device/shell/vterm-guard.h"

struct VTerm;
struct VTermState;

class VtermMirror {
public:
    VtermMirror(uint16_t cx, uint16_t cy);
    ~VtermMirror();
    VtermMirror(const VtermMirror &) = delete;
    VtermMirror &operator=(const VtermMirror &) = delete;

    // Starts from a known screen: its cells where they fit, its cursor. The mirror keeps
    // its own size.
    void Seed(const CellImage &img);
    // Puts the cursor at a cell (clamped to the screen), as the terminal reported it.
    void MoveCursor(int x, int y);
    // Bytes as the terminal received them, through the guard (vterm-guard.h): a control
    // sequence keeps its first sixteen parameters, and a repeat of a character without
    // a width is dropped.
    void Feed(std::string_view sz);
    // A new size: the top-left part stays, except that a screen losing rows below the
    // cursor first loses rows at the top, so the cursor's row stays in sight.
    // Scroll margins are reset to the whole screen.
    void Resize(uint16_t cx, uint16_t cy);

    // The screen now as code page cells and PC attributes: each character by its
    // nearest glyph, a wide one over two cells (WideRightHalf), default colours grey on black, bold brightens the eight
    // basic foreground colours and the default one, reverse video swaps the colours.
    CellImage Image() const;
    uint16_t Width() const { return cx_; }
    uint16_t Height() const { return cy_; }

    // Off: every byte goes through libvterm (to compare the two ways).
    void PutOwnText(bool f) { fOwnText_ = f; }

    struct Callbacks;  // libvterm's state calls, in the .cpp

private:
    struct Cell {
        uint32_t ch = 0;  // 0: blank
        uint8_t bAttr = 0x07;
    };
    using Row = std::vector<Cell>;

    // The rows of a screen from the top, kept as a ring: row y is rows[(iTop + y) % cy].
    struct Screen {
        std::vector<Row> rows;
        size_t iTop = 0;

        Row &operator[](int y) { return rows[Index(y)]; }
        const Row &operator[](int y) const { return rows[Index(y)]; }
        size_t Index(int y) const
        {
            const size_t i = iTop + size_t(y);
            return i < rows.size() ? i : i - rows.size();
        }
        int Height() const { return int(rows.size()); }
        // Rows [yTop, yEnd) move up (cBy > 0) or down by cBy; the rows that come in are
        // cellBlank throughout.
        void Scroll(int yTop, int yEnd, int cBy, Cell cellBlank);
        // The ring turned back so that rows[0] is the top row.
        void Straighten();
    };

    struct Pen {
        uint8_t bFore = 7;
        uint8_t bBack = 0;
        bool fForeBrightens = true;  // a basic or the default colour, which bold brightens
        bool fBold = false;
        bool fReverse = false;
    };

    Screen &Current() { return aScreens_[iScreen_]; }
    void WriteOwn(std::string_view sz);
    void PutText(std::string_view sz);
    size_t SkipPoint(std::string_view sz, size_t i, int y) const;
    void SendCursor(int x, int y);
    uint8_t PenAttr() const;
    uint8_t EraseAttr() const;
    void ResizeScreen(Screen &screen, int cx, int cy, int cDropTop);

    VTerm *pvt_;
    VTermState *pst_;
    VtermGuard guard_;     // every byte passes it before libvterm sees it
    int cxLastGlyph_ = 0;  // the width of the last glyph libvterm put, which it repeats
    uint16_t cx_;
    uint16_t cy_;
    Screen aScreens_[2];  // the main screen and the alternate one
    int iScreen_ = 0;
    Pen pen_;
    bool fOwnText_ = true;
};
