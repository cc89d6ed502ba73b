// The shell's screen mirror: libvterm's state layer interprets the bytes and calls back
// with glyphs, scrolls, moves and erases, which land in rows of cells kept here. A scroll
// of the whole screen moves the ring's first row, one of part of it swaps row objects,
// never cells, so a long output costs little per line.
#include "kw-text/device/shell/vterm-mirror.h"

#include <vterm.h>

#include <algorithm>
#include <string>

#include "kw-text/device/display/display.h"
#include "kw-text/device/display/glyphs.h"
#include "kw-text/device/terminal/terminal-sgr.h"

namespace {

constexpr uint32_t kWideRightHalf = 0xFFFFFFFF;  // the second cell of a wide character

// A libvterm colour as a PC colour (0-15). The sixteen indexed colours are in the ANSI
// order, which the same swap of red and blue turns back into the PC order.
uint8_t PcColourOf(const VTermColor &col, uint8_t bDefault)
{
    if (VTERM_COLOR_IS_DEFAULT_FG(&col) || VTERM_COLOR_IS_DEFAULT_BG(&col))
        return bDefault;
    if (VTERM_COLOR_IS_INDEXED(&col))
        return col.indexed.idx < 16 ? PcToAnsiColour(col.indexed.idx) : Xterm256ToPc(col.indexed.idx);
    return NearestPcColour(col.rgb.red, col.rgb.green, col.rgb.blue);
}

bool Brightens(const VTermColor &col)
{
    return VTERM_COLOR_IS_DEFAULT_FG(&col) || (VTERM_COLOR_IS_INDEXED(&col) && col.indexed.idx < 8);
}

}  // namespace

void VtermMirror::Screen::Scroll(int yTop, int yEnd, int cBy, Cell cellBlank)
{
    const int cMove = std::min(std::abs(cBy), yEnd - yTop);
    const bool fWhole = yTop == 0 && yEnd == Height();
    Screen &self = *this;
    if (cBy > 0) {
        if (fWhole)
            iTop = Index(cMove);
        else
            for (int y = yTop; y + cMove < yEnd; ++y)
                std::swap(self[y], self[y + cMove]);
        for (int y = yEnd - cMove; y < yEnd; ++y)
            std::fill(self[y].begin(), self[y].end(), cellBlank);
    } else {
        if (fWhole)
            iTop = Index(Height() - cMove);
        else
            for (int y = yEnd - 1; y - cMove >= yTop; --y)
                std::swap(self[y], self[y - cMove]);
        for (int y = yTop; y < yTop + cMove; ++y)
            std::fill(self[y].begin(), self[y].end(), cellBlank);
    }
}

void VtermMirror::Screen::Straighten()
{
    std::rotate(rows.begin(), rows.begin() + std::ptrdiff_t(iTop), rows.end());
    iTop = 0;
}

struct VtermMirror::Callbacks {
    static VtermMirror &Self(void *pv) { return *static_cast<VtermMirror *>(pv); }

    static int PutGlyph(VTermGlyphInfo *pinfo, VTermPos pos, void *pv)
    {
        VtermMirror &self = Self(pv);
        self.cxLastGlyph_ = pinfo->width;  // wherever it lands: libvterm keeps it to repeat
        Screen &screen = self.Current();
        if (pos.row < 0 || pos.row >= screen.Height() || pos.col < 0 || pos.col >= int(screen[0].size()))
            return 1;
        const uint8_t bAttr = self.PenAttr();
        Row &row = screen[pos.row];
        row[size_t(pos.col)] = Cell{pinfo->chars[0], bAttr};
        if (pinfo->width == 2 && pos.col + 1 < int(row.size()))
            row[size_t(pos.col + 1)] = Cell{kWideRightHalf, bAttr};
        return 1;
    }

    // Whole rows scroll by moving the rows; anything else is left to libvterm, which then
    // asks for a move and an erase.
    static int ScrollRect(VTermRect rect, int downward, int rightward, void *pv)
    {
        VtermMirror &self = Self(pv);
        Screen &screen = self.Current();
        if (rightward != 0 || rect.start_col != 0 || rect.end_col != int(self.cx_) || rect.start_row < 0 ||
            rect.end_row > screen.Height() || rect.start_row >= rect.end_row)
            return 0;
        screen.Scroll(rect.start_row, rect.end_row, downward, Cell{0, self.EraseAttr()});
        return 1;
    }

    // A rectangle that does not lie on the screen moves nothing.
    static bool OnScreen(const VtermMirror &self, VTermRect rect)
    {
        return rect.start_row >= 0 && rect.start_col >= 0 && rect.start_row <= rect.end_row &&
               rect.start_col <= rect.end_col && rect.end_row <= int(self.cy_) && rect.end_col <= int(self.cx_);
    }

    static int MoveRect(VTermRect dest, VTermRect src, void *pv)
    {
        VtermMirror &self = Self(pv);
        Screen &screen = self.Current();
        const int cy = src.end_row - src.start_row;
        const int cx = src.end_col - src.start_col;
        if (!OnScreen(self, src) || !OnScreen(self, dest) || dest.end_row - dest.start_row != cy ||
            dest.end_col - dest.start_col != cx)
            return 1;
        std::vector<Row> copy;
        for (int y = 0; y < cy; ++y)
            copy.emplace_back(screen[src.start_row + y].begin() + src.start_col,
                              screen[src.start_row + y].begin() + src.start_col + cx);
        for (int y = 0; y < cy; ++y)
            std::copy(copy[size_t(y)].begin(), copy[size_t(y)].end(),
                      screen[dest.start_row + y].begin() + dest.start_col);
        return 1;
    }

    // libvterm may ask to erase columns past the screen (a margin left from a wider
    // screen): only what lies on it is erased.
    static int Erase(VTermRect rect, int, void *pv)
    {
        VtermMirror &self = Self(pv);
        Screen &screen = self.Current();
        const Cell cellBlank{0, self.EraseAttr()};
        for (int y = std::max(rect.start_row, 0); y < std::min(rect.end_row, screen.Height()); ++y) {
            Row &row = screen[y];
            const int xStart = std::clamp(rect.start_col, 0, int(row.size()));
            const int xEnd = std::clamp(rect.end_col, xStart, int(row.size()));
            std::fill(row.begin() + xStart, row.begin() + xEnd, cellBlank);
        }
        return 1;
    }

    static int InitPen(void *pv)
    {
        Self(pv).pen_ = Pen{};
        return 1;
    }

    static int SetPenAttr(VTermAttr attr, VTermValue *pval, void *pv)
    {
        Pen &pen = Self(pv).pen_;
        switch (attr) {
        case VTERM_ATTR_BOLD:
            pen.fBold = pval->boolean;
            break;
        case VTERM_ATTR_REVERSE:
            pen.fReverse = pval->boolean;
            break;
        case VTERM_ATTR_FOREGROUND:
            pen.bFore = PcColourOf(pval->color, 7);
            pen.fForeBrightens = Brightens(pval->color);
            break;
        case VTERM_ATTR_BACKGROUND:
            pen.bBack = PcColourOf(pval->color, 0);
            break;
        default:
            break;
        }
        return 1;
    }

    static int SetTermProp(VTermProp prop, VTermValue *pval, void *pv)
    {
        VtermMirror &self = Self(pv);
        if (prop == VTERM_PROP_ALTSCREEN) {
            const int iScreen = pval->boolean ? 1 : 0;
            if (iScreen == 1 && self.iScreen_ == 0)
                for (Row &row : self.aScreens_[1].rows)
                    std::fill(row.begin(), row.end(), Cell{});
            self.iScreen_ = iScreen;
        }
        return 1;
    }

    static int Resize(int cy, int cx, VTermPos *pdelta, void *pv)
    {
        VtermMirror &self = Self(pv);
        VTermPos pos{};
        vterm_state_get_cursorpos(self.pst_, &pos);
        const int cDropTop = std::max(0, pos.row - (cy - 1));
        for (int i = 0; i < 2; ++i)
            self.ResizeScreen(self.aScreens_[i], cx, cy, i == self.iScreen_ ? cDropTop : 0);
        pdelta->row = -cDropTop;
        self.cx_ = uint16_t(cx);
        self.cy_ = uint16_t(cy);
        return 1;
    }
};

VtermMirror::VtermMirror(uint16_t cx, uint16_t cy)
    : pvt_(vterm_new(std::max<int>(cy, 1), std::max<int>(cx, 1))), cx_(std::max<uint16_t>(cx, 1)),
      cy_(std::max<uint16_t>(cy, 1))
{
    for (Screen &screen : aScreens_)
        screen.rows.assign(cy_, Row(cx_));
    guard_.Modes().SetHeight(cy_);
    vterm_set_utf8(pvt_, 1);
    pst_ = vterm_obtain_state(pvt_);
    static const VTermStateCallbacks callbacks = [] {
        VTermStateCallbacks cb{};
        cb.putglyph = Callbacks::PutGlyph;
        cb.scrollrect = Callbacks::ScrollRect;
        cb.moverect = Callbacks::MoveRect;
        cb.erase = Callbacks::Erase;
        cb.initpen = Callbacks::InitPen;
        cb.setpenattr = Callbacks::SetPenAttr;
        cb.settermprop = Callbacks::SetTermProp;
        cb.resize = Callbacks::Resize;
        return cb;
    }();
    vterm_state_set_callbacks(pst_, &callbacks, this);
    vterm_state_reset(pst_, 1);
}

VtermMirror::~VtermMirror() { vterm_free(pvt_); }

uint8_t VtermMirror::PenAttr() const
{
    uint8_t bFore = pen_.bFore;
    uint8_t bBack = pen_.bBack;
    if (pen_.fBold && pen_.fForeBrightens)
        bFore |= 8;
    if (pen_.fReverse)
        std::swap(bFore, bBack);
    return uint8_t(bBack << 4 | bFore);
}

// Erased cells take the pen's colours, as terminals fill with the background colour.
uint8_t VtermMirror::EraseAttr() const { return uint8_t(pen_.bBack << 4 | pen_.bFore); }

void VtermMirror::ResizeScreen(Screen &screen, int cx, int cy, int cDropTop)
{
    screen.Straighten();
    std::vector<Row> &rows = screen.rows;
    rows.erase(rows.begin(), rows.begin() + std::min<size_t>(size_t(cDropTop), rows.size()));
    rows.resize(size_t(cy), Row(size_t(cx)));
    for (Row &row : rows)
        row.resize(size_t(cx));
}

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
            const uint16_t usCell = img.cells[size_t(y) * img.cx + size_t(x)];
            AppendAttributeSgr(sz, CellAttr(usCell), ColourDialect::Ansi);
            const uint8_t bChar = CellChar(usCell);
            AppendUtf8(sz, bChar ? GlyphToUnicode(bChar) : U' ');
        }
    }
    sz += seq::kResetSgr;
    WriteOwn(sz);
    MoveCursor(img.xCursor, img.yCursor);
}

void VtermMirror::MoveCursor(int x, int y)
{
    std::string sz = "\x1b[";
    AppendDecimal(sz, unsigned(std::clamp(y, 0, cy_ - 1) + 1));
    sz += ";";
    AppendDecimal(sz, unsigned(std::clamp(x, 0, cx_ - 1) + 1));
    sz += "H";
    WriteOwn(sz);
}

// The mirror's own sequences start with ESC, which ends whatever libvterm was in, and
// go straight to it: a sequence the guard holds back, and the control bytes inside it,
// come after them.
void VtermMirror::WriteOwn(std::string_view sz)
{
    vterm_input_write(pvt_, sz.data(), sz.size());
    guard_.EndString();
}

void VtermMirror::SendCursor(int x, int y)
{
    std::string sz = "\x1b[";
    AppendDecimal(sz, unsigned(y + 1));
    sz += ';';
    AppendDecimal(sz, unsigned(x + 1));
    sz += 'H';
    vterm_input_write(pvt_, sz.data(), sz.size());
}

// Where plain text from i on (the cursor on row y, not waiting to wrap) may start
// afresh: just after a CR LF that scrolls the screen and that is followed by at least
// as many more line feeds as the screen has rows above its bottom one, so that nothing
// written before it stays in sight. Line feeds move the cursor down a row or scroll
// (and wraps only add to them), so the cursor is on the bottom row once the text before
// that line feed had as many as there are rows below y. npos: no such point.
size_t VtermMirror::SkipPoint(std::string_view sz, size_t i, int y) const
{
    size_t cAfter = 0;
    size_t iSkip = std::string_view::npos;
    for (size_t k = sz.size(); k-- > i + 1;) {
        if (sz[k] != '\n')
            continue;
        if (cAfter + 1 >= cy_ && sz[k - 1] == '\r') {
            iSkip = k + 1;
            break;
        }
        ++cAfter;
    }
    if (iSkip == std::string_view::npos)
        return iSkip;
    size_t cBefore = 0;
    for (size_t k = i; cBefore + 1 < size_t(cy_ - y) && k < iSkip - 1; ++k)
        cBefore += sz[k] == '\n';
    return cBefore + 1 >= size_t(cy_ - y) ? iSkip : std::string_view::npos;
}

// Plain text while it lands plainly: the glyphs go into the cells here, each in the
// next cell with the pen's colours, wrapping after the last column and scrolling the
// whole screen at the bottom, as libvterm would put them. libvterm is then told where
// the cursor is and given the last glyph itself, so that it knows the glyph to repeat
// or combine with, and whether the cursor waits at the last column to wrap.
void VtermMirror::PutText(std::string_view sz)
{
    const size_t iLast = sz.find_last_not_of("\r\n");
    size_t i = 0;
    while (i < sz.size()) {
        if (iLast == std::string_view::npos || iLast < i) {
            vterm_input_write(pvt_, sz.data() + i, sz.size() - i);  // line ends alone
            return;
        }
        VTermPos pos{};
        vterm_state_get_cursorpos(pst_, &pos);
        // At the last column the cursor may be waiting to wrap, which libvterm alone
        // knows: it takes the text up to the next carriage return.
        if (cx_ < 2 || pos.row < 0 || pos.row >= cy_ || pos.col < 0 || pos.col >= cx_ - 1) {
            const size_t iCr = sz.find('\r', i);
            const size_t iEnd = iCr == std::string_view::npos ? sz.size() : iCr + 1;
            vterm_input_write(pvt_, sz.data() + i, iEnd - i);
            i = iEnd;
            continue;
        }
        Screen &screen = Current();
        const uint8_t bAttr = PenAttr();
        const Cell cellBlank{0, EraseAttr()};
        int x = pos.col;
        int y = pos.row;
        bool fWrapNext = false;  // the last column is written: the next glyph wraps
        const auto lineFeed = [&] {
            if (y == cy_ - 1)
                screen.Scroll(0, cy_, 1, cellBlank);
            else
                ++y;
        };
        size_t j = i;
        if (const size_t iSkip = SkipPoint(sz.substr(0, iLast), i, y); iSkip != std::string_view::npos) {
            // Every row the text wrote before the skip point scrolls away before the end:
            // only the blank row its line feed brought in, at the bottom, stays.
            y = cy_ - 1;
            lineFeed();
            x = 0;
            j = iSkip;
        }
        Row *prow = &screen[y];
        for (; j < iLast; ++j) {
            const char ch = sz[j];
            if (ch == '\r') {
                x = 0;
                fWrapNext = false;
            } else if (ch == '\n') {
                if (fWrapNext)
                    break;  // whether a line feed ends the wait to wrap is libvterm's to say
                lineFeed();
                prow = &screen[y];
            } else {
                if (fWrapNext) {
                    lineFeed();
                    prow = &screen[y];
                    x = 0;
                    fWrapNext = false;
                }
                (*prow)[size_t(x)] = Cell{uint8_t(ch), bAttr};
                if (x == cx_ - 1)
                    fWrapNext = true;
                else
                    ++x;
            }
        }
        // The glyph that filled the last column goes to libvterm again, which leaves it
        // waiting to wrap as the glyph left the cells here.
        if (fWrapNext) {
            SendCursor(cx_ - 1, y);
            vterm_input_write(pvt_, sz.data() + j - 1, 1);
        } else {
            SendCursor(x, y);
        }
        if (j == iLast) {
            vterm_input_write(pvt_, sz.data() + j, sz.size() - j);
            return;
        }
        vterm_input_write(pvt_, sz.data() + j, 1);  // the line feed after the last column
        i = j + 1;
    }
}

void VtermMirror::Feed(std::string_view sz)
{
    for (const VtermGuard::Piece &piece : guard_.Split(sz)) {
        if (piece.kind == VtermGuard::PieceKind::Text) {
            if (fOwnText_)
                PutText(piece.sz);
            else
                vterm_input_write(pvt_, piece.sz.data(), piece.sz.size());
            continue;
        }
        // A repeat that cannot be done is cancelled (CAN), which leaves libvterm's parser
        // where the sequence would have: dropping it would leave it inside whatever
        // escape came before.
        if (piece.kind == VtermGuard::PieceKind::Repeat && cxLastGlyph_ <= 0) {
            vterm_input_write(pvt_, "\x18", 1);
            continue;
        }
        vterm_input_write(pvt_, piece.sz.data(), piece.sz.size());
        if (piece.kind == VtermGuard::PieceKind::Alignment)
            cxLastGlyph_ = 0;
        if (piece.kind == VtermGuard::PieceKind::CursorRestore) {
            VTermPos pos{};
            vterm_state_get_cursorpos(pst_, &pos);
            if (pos.row < 0 || pos.row >= cy_ || pos.col < 0 || pos.col >= cx_)
                MoveCursor(pos.col, pos.row);
        }
    }
}

// The margins go back to the whole screen, as a terminal resets them when it is resized.
// libvterm would keep a top margin below a new, smaller bottom and then scroll a region
// of negative height; the cursor stays where it was.
void VtermMirror::Resize(uint16_t cx, uint16_t cy)
{
    vterm_set_size(pvt_, std::max<int>(cy, 1), std::max<int>(cx, 1));
    VTermPos pos{};
    vterm_state_get_cursorpos(pst_, &pos);
    WriteOwn("\x1b[r\x1b[s");
    guard_.Modes().Resized(cy_);
    MoveCursor(pos.col, pos.row);
}

CellImage VtermMirror::Image() const
{
    CellImage img;
    img.cx = cx_;
    img.cy = cy_;
    img.cells.reserve(size_t(cx_) * cy_);
    for (int y = 0; y < cy_; ++y) {
        const Row &row = aScreens_[iScreen_][y];
        uint8_t bLeft = ' ';
        for (const Cell &cell : row) {
            uint8_t bGlyph = ' ';
            if (cell.ch == kWideRightHalf)
                bGlyph = WideRightHalf(bLeft);
            else if (cell.ch != 0)
                bGlyph = NearestGlyph(char32_t(cell.ch));
            img.cells.push_back(MakeCell(bGlyph, cell.bAttr));
            bLeft = bGlyph;
        }
    }
    // libvterm may leave the cursor off the screen for a moment (a combining character
    // at the left edge); the image's cursor is always a cell of it.
    VTermPos pos{};
    vterm_state_get_cursorpos(pst_, &pos);
    img.xCursor = int16_t(std::clamp(pos.col, 0, cx_ - 1));
    img.yCursor = int16_t(std::clamp(pos.row, 0, cy_ - 1));
    return img;
}
