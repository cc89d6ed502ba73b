// The shell's screen mirror over libvterm, and the conversion of its cells to the
// toolkit's cells.
#include "kw-text/device/vterm-mirror.h"

#include <vterm.h>

#include <algorithm>
#include <string>

#include "kw-text/device/display.h"
#include "kw-text/device/glyphs.h"
#include "kw-text/device/terminal-sgr.h"

namespace {

// These two defaults make attribute 0x07, used where a cell has no colour of its own.
constexpr uint8_t kUnknownGlyph = '?';
constexpr uint8_t kDefaultFore = 7;
constexpr uint8_t kDefaultBack = 0;

// A libvterm colour as a PC colour (0-15). The sixteen indexed colours are in the ANSI
// order, which the same swap of red and blue turns back into the PC order.
uint8_t PcColourOf(const VTermColor &col, uint8_t bDefault)
{
    // This test comes first because libvterm marks a default colour with a flag beside its indexed
    // or RGB type; tested later, it would be converted by value.
    if ((VTERM_COLOR_IS_DEFAULT_FG(&col) || VTERM_COLOR_IS_DEFAULT_BG(&col)))
        return bDefault;
    // Swapping red and blue is its own inverse, so index 1 (ANSI red) gives 4 and index 9 gives
    // 12.
    if (VTERM_COLOR_IS_INDEXED(&col))
        return col.indexed.idx < 16 ? PcToAnsiColour(col.indexed.idx) : Xterm256ToPc(col.indexed.idx);
    return NearestPcColour(col.rgb.red, col.rgb.green, col.rgb.blue);
}

bool IsBasicColour(const VTermColor &col)
{
    return VTERM_COLOR_IS_INDEXED(&col) && !VTERM_COLOR_IS_DEFAULT_FG(&col) && col.indexed.idx < 8;
}

}  // namespace

// libvterm takes rows before columns. A size of 0 becomes 1, which also keeps the upper bounds in
// MoveCursor's clamps from going negative.
VtermMirror::VtermMirror(uint16_t cx, uint16_t cy)
    : pvt_(vterm_new(std::max<int>(cy, 1), std::max<int>(cx, 1))), cx_(std::max<uint16_t>(cx, 1)),
      cy_(std::max<uint16_t>(cy, 1))
{
    vterm_set_utf8(pvt_, 1);
    pscr_ = vterm_obtain_screen(pvt_);
    // A full-screen program on the alternate screen is what the terminal showed last, so
    // the mirror keeps one too.
    vterm_screen_enable_altscreen(pscr_, 1);
    vterm_screen_reset(pscr_, 1);
}

// The screen in pscr_ belongs to pvt_ and goes with it.
VtermMirror::~VtermMirror() { vterm_free(pvt_); }

// The image is replayed as escape sequences through Feed, like shell output. Each row starts with
// an absolute move, so a row narrower than the mirror needs no padding.
void VtermMirror::Seed(const CellImage &img)
{
    std::string sz;
    const int cxCopy = std::min<int>(img.cx, cx_);
    const int cyCopy = std::min<int>(img.cy, cy_);
    for (int y = 0; y < cyCopy; ++y) {
        sz += "\x1b[";
        AppendDecimal(sz, unsigned(y + 1));
        sz += "H";
        for (int x = 0; x < cxCopy; ++x) {
            // The stride is the image's own width: with 100 columns copied into 80, row 1 still
            // starts at cell 100.
            const uint16_t usCell = img.cells[size_t(y) * img.cx + size_t(x)];
            AppendAttributeSgr(sz, CellAttr(usCell), ColourDialect::Ansi);
            const uint8_t bChar = CellChar(usCell);
            AppendUtf8(sz, bChar ? GlyphToUnicode(bChar) : U' ');
        }
    }
    // Without the reset, the shell's next text would take on the last cell's colours. The cursor
    // comes last because drawing moved it.
    sz += seq::kResetSgr;
    Feed(sz);
    MoveCursor(img.xCursor, img.yCursor);
}

void VtermMirror::MoveCursor(int x, int y)
{
    std::string sz = "\x1b[";
    AppendDecimal(sz, unsigned(std::clamp(y, 0, cy_ - 1) + 1));
    sz += ";";
    AppendDecimal(sz, unsigned(std::clamp(x, 0, cx_ - 1) + 1));
    sz += "H";
    Feed(sz);
}

void VtermMirror::Feed(std::string_view sz)
{
    if (!sz.empty())
        vterm_input_write(pvt_, sz.data(), sz.size());
}

void VtermMirror::Resize(uint16_t cx, uint16_t cy)
{
    cx_ = std::max<uint16_t>(cx, 1);
    cy_ = std::max<uint16_t>(cy, 1);
    vterm_set_size(pvt_, cy_, cx_);
}

CellImage VtermMirror::Image() const
{
    CellImage img;
    img.cx = cx_;
    img.cy = cy_;
    img.cells.reserve(size_t(cx_) * cy_);
    for (int y = 0; y < cy_; ++y) {
        for (int x = 0; x < cx_; ++x) {
            VTermScreenCell cell{};
            vterm_screen_get_cell(pscr_, VTermPos{y, x}, &cell);
            const uint32_t ch = cell.chars[0];
            uint8_t bGlyph = ' ';
            if (ch != 0)
                bGlyph = UnicodeToGlyph(char32_t(ch)).value_or(kUnknownGlyph);
            uint8_t bFore = PcColourOf(cell.fg, kDefaultFore);
            uint8_t bBack = PcColourOf(cell.bg, kDefaultBack);
            // Bold is applied before the swap, so the brightness travels with the foreground
            // colour: bold reversed default text goes from 15 on 0 to 0 on 15, attribute 0xF0.
            if (cell.attrs.bold && (IsBasicColour(cell.fg) || VTERM_COLOR_IS_DEFAULT_FG(&cell.fg)))
                bFore |= 8;
            if (cell.attrs.reverse)
                std::swap(bFore, bBack);
            img.cells.push_back(MakeCell(bGlyph, uint8_t(bBack << 4 | bFore)));
        }
    }
    VTermPos pos{};
    vterm_state_get_cursorpos(vterm_obtain_state(pvt_), &pos);
    img.xCursor = int16_t(pos.col);
    img.yCursor = int16_t(pos.row);
    return img;
}
