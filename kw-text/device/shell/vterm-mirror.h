// A terminal emulator that follows every byte a shell writes to the real terminal, so
// the screen the shell leaves behind is known as cells on any terminal, not only where
// the screen can be read back. libvterm interprets the bytes; the cells are kept here,
// in rows that scroll by moving whole rows, since a shell may pour out megabytes.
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

    struct Callbacks;  // libvterm's state calls, in the .cpp

private:
    struct Cell {
        uint32_t ch = 0;  // 0: blank
        uint8_t bAttr = 0x07;
    };
    using Row = std::vector<Cell>;

    struct Pen {
        uint8_t bFore = 7;
        uint8_t bBack = 0;
        bool fForeBrightens = true;  // a basic or the default colour, which bold brightens
        bool fBold = false;
        bool fReverse = false;
    };

    std::vector<Row> &Screen() { return aScreens_[iScreen_]; }
    void WriteOwn(std::string_view sz);
    uint8_t PenAttr() const;
    uint8_t EraseAttr() const;
    void ResizeScreen(std::vector<Row> &rows, int cx, int cy, int cDropTop);

    VTerm *pvt_;
    VTermState *pst_;
    VtermGuard guard_;     // every byte passes it before libvterm sees it
    int cxLastGlyph_ = 0;  // the width of the last glyph libvterm put, which it repeats
    uint16_t cx_;
    uint16_t cy_;
    std::vector<Row> aScreens_[2];  // the main screen and the alternate one
    int iScreen_ = 0;
    Pen pen_;
};
