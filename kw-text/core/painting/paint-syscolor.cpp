// The 60 system colours: cell words (attribute in the high byte) that the desktop, the
// frame, the menus and the controls take their default colours from. WinInitialize
// loads the colour or the monochrome set; indexes 38 to 40 and 48 to 59 stay 0.
#include <array>

#include "kw-text/core/painting/paint-internal.h"

namespace {

// Keeps a table of default cell words, one colour and one monochrome value per index, beside the
// live array that lookups read. PaintLoadSysColors copies one column into the live array,
// WinSetSysColor then replaces single entries, and WinQuerySysColor reads them. Until the first
// load every entry reads 0.
struct SysColorDefault {
    // 0x8700, for example, is character 0 on background 8 with foreground 7.
    uint16_t usColour;
    // Entry 0 alone carries a character: 0x07B0 is character 0xB0 with attribute 0x07.
    uint16_t usMono;
};

// A selected disabled menu item (35, 45) is dark grey on the selection's black: light
// grey there read as an enabled item in terminals, which draw bright white and light
// grey much alike.
// clang-format off
constexpr SysColorDefault kSysColorDefaults[48] = {
    /*  0 */ {0x8700, 0x07B0}, /*  1 */ {0xBF00, 0x7000}, /*  2 */ {0xB000, 0x7000}, /*  3 */ {0xB000, 0x7000},
    /*  4 */ {0xB000, 0x7000}, /*  5 */ {0xBF00, 0x7000}, /*  6 */ {0x3F00, 0x7000}, /*  7 */ {0xB700, 0x7700},
    /*  8 */ {0x1F00, 0x0F00}, /*  9 */ {0xB000, 0x7000}, /* 10 */ {0xB400, 0x7F00}, /* 11 */ {0xF000, 0x0700},
    /* 12 */ {0xF000, 0x0700}, /* 13 */ {0xF000, 0x0700}, /* 14 */ {0xF000, 0x0700}, /* 15 */ {0x7F00, 0x7000},
    /* 16 */ {0x0F00, 0x7000}, /* 17 */ {0xF700, 0x0700}, /* 18 */ {0x7F00, 0x0F00}, /* 19 */ {0xF000, 0x0700},
    /* 20 */ {0xF400, 0x7F00}, /* 21 */ {0x7000, 0x0400}, /* 22 */ {0x3F00, 0x7000}, /* 23 */ {0x3F00, 0x7000},
    /* 24 */ {0x7E00, 0x0A00}, /* 25 */ {0x7100, 0x0F00}, /* 26 */ {0x7500, 0x0100}, /* 27 */ {0x0F00, 0x7000},
    /* 28 */ {0x1F00, 0x0F00}, /* 29 */ {0x3000, 0x7000}, /* 30 */ {0x3E00, 0x7F00}, /* 31 */ {0xF000, 0x0F00},
    /* 32 */ {0xF000, 0x0700}, /* 33 */ {0x0F00, 0x7000}, /* 34 */ {0xF700, 0x0700}, /* 35 */ {0x0800, 0x0700},
    /* 36 */ {0xF400, 0x0F00}, /* 37 */ {0x0C00, 0x7000}, /* 38 */ {0x0000, 0x0000}, /* 39 */ {0x0000, 0x0000},
    /* 40 */ {0x0000, 0x0000}, /* 41 */ {0xF000, 0x0700}, /* 42 */ {0xF000, 0x0700}, /* 43 */ {0x0F00, 0x7000},
    /* 44 */ {0xF700, 0x0700}, /* 45 */ {0x0800, 0x0700}, /* 46 */ {0xF400, 0x0F00}, /* 47 */ {0x0C00, 0x7000},
};
// clang-format on

std::array<uint16_t, SYSCLR_CSYSCOLORS> asysclr{};

// The index is signed, so negatives must be refused before the cast to size_t turns -1 into a huge
// subscript.
bool IsSysColorIndex(int16_t index) { return index >= 0 && index < SYSCLR_CSYSCOLORS; }

}  // namespace

void PaintLoadSysColors(bool fMonochrome)
{
    // The table covers 48 of the 60 entries; without this, a reload would keep values set earlier
    // in 48 to 59.
    asysclr.fill(0);
    for (size_t i = 0; i < std::size(kSysColorDefaults); ++i)
        asysclr[i] = fMonochrome ? kSysColorDefaults[i].usMono : kSysColorDefaults[i].usColour;
}

uint16_t WinQuerySysColor(int16_t index) { return IsSysColorIndex(index) ? asysclr[static_cast<size_t>(index)] : 0; }

BOOL WinSetSysColor(int16_t index, uint16_t usCell)
{
    if (!IsSysColorIndex(index))
        return FALSE;
    // Only the stored word changes: nothing is invalidated and no WM_SYSCOLORCHANGE is sent here.
    asysclr[static_cast<size_t>(index)] = usCell;
    return TRUE;
}
