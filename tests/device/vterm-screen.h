// A terminal emulator (libvterm) for the display tests: bytes the display wrote go in,
// the screen comes out as code page 437 cells, with the modes the bytes left set.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct VTerm;
struct VTermScreen;

class VtermScreen {
public:
    // fLinuxConsole: read the blink attribute as a bright background, as that console does.
    VtermScreen(int cx, int cy, bool fLinuxConsole = false);
    ~VtermScreen();
    VtermScreen(const VtermScreen &) = delete;
    VtermScreen &operator=(const VtermScreen &) = delete;

    void Feed(std::string_view sz);
    void Resize(int cx, int cy);

    // A cell as the display would have been given it: code page 437 byte and PC
    // attribute. Byte 0 shows as a blank, so it comes back as 0x20; 0x00 here means a
    // character the code page does not have.
    uint16_t Cell(int x, int y) const;
    std::vector<uint16_t> Cells() const;
    std::string RowText(int y) const;  // UTF-8, as shown

    int CursorX() const;
    int CursorY() const;
    bool CursorVisible() const { return fCursorVisible_; }
    int CursorShape() const { return iCursorShape_; }  // VTERM_PROP_CURSORSHAPE_*
    bool AltScreen() const { return fAltScreen_; }
    int MouseMode() const { return iMouse_; }
    int Width() const { return cx_; }
    int Height() const { return cy_; }

private:
    static int OnSetTermProp(int prop, void *pvValue, void *pvUser);

    VTerm *pvt_;
    VTermScreen *pscr_;
    int cx_, cy_;
    bool fLinuxConsole_;
    bool fCursorVisible_ = true;
    bool fAltScreen_ = false;
    int iMouse_ = 0;
    int iCursorShape_ = 1;
};
