// The libvterm wrapper of the display tests.
#include "vterm-screen.h"

#include <vterm.h>

#include "kw-text/device/display/glyphs.h"
#include "kw-text/device/terminal/terminal-sgr.h"

namespace {

// An indexed colour back to the PC order; default colours count as grey on black.
uint8_t PcColour(const VTermColor &col, uint8_t bDefault)
{
    // True colours and palette entries above 15 have no PC attribute, so they count as the default
    // too.
    if (!VTERM_COLOR_IS_INDEXED(&col) || col.indexed.idx > 15)
        return bDefault;
    // The PC and ANSI orders differ by swapping red and blue, bits 0 and 2, so one mapping serves
    // both ways: 4 becomes 1 and 1 becomes 4.
    return PcToAnsiColour(col.indexed.idx);
}

}  // namespace

VtermScreen::VtermScreen(int cx, int cy, bool fLinuxConsole)
    : pvt_(vterm_new(cy, cx)), cx_(cx), cy_(cy), fLinuxConsole_(fLinuxConsole)
{
    vterm_set_utf8(pvt_, 1);
    pscr_ = vterm_obtain_screen(pvt_);
    // libvterm keeps an alternate screen only when asked to; without this the switch would not be
    // followed.
    vterm_screen_enable_altscreen(pscr_, 1);
    // Static because libvterm keeps the pointer and does not copy the table. The lambda adapts the
    // library's types to OnSetTermProp, whose plain int and void pointers keep vterm.h out of the
    // header.
    static const VTermScreenCallbacks callbacks = [] {
        VTermScreenCallbacks cb{};
        cb.settermprop = [](VTermProp prop, VTermValue *pval, void *pvUser) {
            return OnSetTermProp(prop, pval, pvUser);
        };
        return cb;
    }();
    vterm_screen_set_callbacks(pscr_, &callbacks, this);
    // The reset comes after the callbacks are set, so the starting modes it reports reach the
    // members.
    vterm_screen_reset(pscr_, 1);
}

// Frees the screen along with the terminal; pscr_ belongs to it and must not be freed separately.
VtermScreen::~VtermScreen() { vterm_free(pvt_); }

int VtermScreen::OnSetTermProp(int prop, void *pvValue, void *pvUser)
{
    auto *pself = static_cast<VtermScreen *>(pvUser);
    const auto *pval = static_cast<const VTermValue *>(pvValue);
    // The property decides which member of the value union is valid, so each case reads only its
    // own.
    switch (prop) {
    case VTERM_PROP_CURSORVISIBLE:
        pself->fCursorVisible_ = pval->boolean;
        break;
    case VTERM_PROP_ALTSCREEN:
        pself->fAltScreen_ = pval->boolean;
        break;
    case VTERM_PROP_MOUSE:
        pself->iMouse_ = pval->number;
        break;
    case VTERM_PROP_CURSORSHAPE:
        pself->iCursorShape_ = pval->number;
        break;
    default:
        break;
    }
    return 1;
}

void VtermScreen::Feed(std::string_view sz) { vterm_input_write(pvt_, sz.data(), sz.size()); }

void VtermScreen::Resize(int cx, int cy)
{
    cx_ = cx;
    cy_ = cy;
    // libvterm takes rows before columns, here and in vterm_new.
    vterm_set_size(pvt_, cy, cx);
}

uint16_t VtermScreen::Cell(int x, int y) const
{
    VTermScreenCell cell{};
    vterm_screen_get_cell(pscr_, VTermPos{y, x}, &cell);
    // A cell that was never written or was erased holds character 0, which is read as a blank.
    const char32_t ch = cell.chars[0] ? cell.chars[0] : U' ';
    const uint8_t bGlyph = UnicodeToGlyph(ch).value_or(uint8_t(0));
    uint8_t bFore = PcColour(cell.fg, 7);
    uint8_t bBack = PcColour(cell.bg, 0);
    if (fLinuxConsole_ && cell.attrs.blink)
        bBack |= 8;
    // The glyph is the low byte and the attribute the high one. Example: ─ in yellow on blue is
    // glyph 0xC4, foreground 14 and background 1, giving 0x1EC4.
    return uint16_t(bGlyph | ((bBack << 4 | bFore) << 8));
}

std::vector<uint16_t> VtermScreen::Cells() const
{
    // Row by row from the top left, the order in which the tests build the frames they compare
    // with this.
    std::vector<uint16_t> cells;
    for (int y = 0; y < cy_; ++y)
        for (int x = 0; x < cx_; ++x)
            cells.push_back(Cell(x, y));
    return cells;
}

std::string VtermScreen::RowText(int y) const
{
    std::string sz;
    for (int x = 0; x < cx_; ++x) {
        VTermScreenCell cell{};
        vterm_screen_get_cell(pscr_, VTermPos{y, x}, &cell);
        AppendUtf8(sz, cell.chars[0] ? cell.chars[0] : U' ');
    }
    return sz;
}

int VtermScreen::CursorX() const
{
    VTermPos pos;
    vterm_state_get_cursorpos(vterm_obtain_state(pvt_), &pos);
    return pos.col;
}

int VtermScreen::CursorY() const
{
    VTermPos pos;
    vterm_state_get_cursorpos(vterm_obtain_state(pvt_), &pos);
    return pos.row;
}
