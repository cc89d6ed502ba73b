// A terminal emulator that follows every byte a shell writes to the real terminal, so
// the screen the shell leaves behind is known as cells on any terminal, not only where
// the screen can be read back.
#pragma once

#include <cstdint>
#include <string_view>

#include "kw-text/device/screen-capture.h"

struct VTerm;
struct VTermScreen;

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
    // Bytes as the terminal received them.
    void Feed(std::string_view sz);
    void Resize(uint16_t cx, uint16_t cy);

    // The screen now as code page cells and PC attributes: characters the code page
    // lacks are "?", default colours grey on black, bold brightens the eight basic
    // foreground colours, reverse video swaps the colours.
    CellImage Image() const;
    uint16_t Width() const { return cx_; }
    uint16_t Height() const { return cy_; }

private:
    VTerm *pvt_;
    VTermScreen *pscr_;
    uint16_t cx_;
    uint16_t cy_;
};
