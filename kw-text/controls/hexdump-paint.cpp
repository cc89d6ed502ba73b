// The hex dump's columns and painting: the line layout, the address texts, the rows of
// the held block with selection and mark colours, the border and its title.
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <span>
#include <vector>

#include "kw-text/controls/control-util.h"
#include "kw-text/controls/framed-control.h"
#include "kw-text/controls/hexdump-internal.h"
#include "kw-text/core/painting/painting.h"

namespace {

// The count starts at 1 so that 0 still takes a digit; 0x12345 stays nonzero through four shifts
// and gives 5.
int HexDigits(uint64_t ul)
{
    int c = 1;
    while (ul >>= 4)
        ++c;
    return c;
}

// Keeps only the high byte of the colour cell, so that a character can be ORed into the low byte.
uint16_t Attr(HWND hwnd, int i) { return static_cast<uint16_t>(CtlColor(hwnd, QWS_HDCOLORS, i) & 0xFF00); }

void PaintBorder(HWND hwnd, PS *pps, const HdState &st)
{
    const uint32_t fl = CtlStyle(hwnd);
    const bool fDisabled = (fl & WS_DISABLED) != 0;
    const uint16_t usBorder = CtlColor(hwnd, QWS_HDCOLORS, fDisabled ? HCC_DISABLED : HCC_BORDER);
    // Without a border the one cell left to paint is the corner below and to the right of the dump
    // area, where the two bars meet; it exists only with both scroll styles.
    if (!(fl & HDS_BORDER)) {
        if ((fl & HDS_VSCROLL) && (fl & HDS_HSCROLL))
            PsFillCells(pps, static_cast<int16_t>(st.rcDump.xRight + 1), static_cast<int16_t>(st.rcDump.yBottom + 1), 1,
                        usBorder, 0);
        return;
    }
    CtlPaintTitledBorder(pps, st.title, st.Columns(), usBorder, PSO_BORDER, CtlColor(hwnd, QWS_HDCOLORS, HCC_MNEMONIC),
                         fDisabled);
}

// One line of bytes from lLine, laid out whole in cells; the caller copies the visible
// part.
int LayOutLine(HWND hwnd, const HdState &st, const HdColumns &cols, int64_t lLine, std::span<const uint8_t> bytes,
               std::vector<uint16_t> &cells)
{
    const uint32_t fl = CtlStyle(hwnd);
    const uint16_t attrNormal = Attr(hwnd, HCC_NORMAL);
    const uint16_t attrMark = Attr(hwnd, HCC_MARK);
    const uint16_t attrSel = Attr(hwnd, HCC_SELECTED);
    const bool fShowSel = (st.fs & HF_SHOWSEL) != 0;
    const int cBytes = static_cast<int>(bytes.size());
    // Sized for a full line even when fewer bytes came, so the short last line is padded with
    // blanks. With 16 bytes and an eight-digit address that is 9 + 48 + 2 + 16 = 75 cells.
    cells.assign(static_cast<size_t>(cols.Width(st.cbLine)), static_cast<uint16_t>(attrNormal | ' '));
    auto put = [&](int x, uint8_t ch, uint16_t attr) {
        if (x >= 0 && static_cast<size_t>(x) < cells.size())
            cells[static_cast<size_t>(x)] = static_cast<uint16_t>(attr | ch);
    };
    const std::string sAddr = cols.Address(fl, lLine);
    for (size_t k = 0; k < sAddr.size(); ++k)
        put(static_cast<int>(k), static_cast<uint8_t>(sAddr[k]), attrNormal);
    // The selection wins over a mark while it is shown; once hidden, the mark's colour comes
    // through again.
    auto attrOf = [&](int64_t lOff, const HDMARK *pmark) {
        if (fShowSel && st.Selected(lOff))
            return attrSel;
        return pmark ? attrMark : attrNormal;
    };
    for (int k = 0; k < cBytes; ++k) {
        const int64_t lOff = lLine + k;
        const uint8_t b = bytes[static_cast<size_t>(k)];
        const HDMARK *pmark = st.MarkAt(lOff);
        const uint16_t attr = attrOf(lOff, pmark);
        if (cols.fHex) {
            static constexpr char kDigits[] = "0123456789ABCDEF";
            // Each byte takes three cells: a blank, the high digit and the low digit. The blank
            // comes first, so HdPlaceCursor adds 1 to reach the digits.
            const int x = cols.HexStart() + 3 * k;
            put(x, ' ', attr);
            put(x + 1, static_cast<uint8_t>(kDigits[b >> 4]), attr);
            put(x + 2, static_cast<uint8_t>(kDigits[b & 15]), attr);
            // The blank before a byte that begins a mark or the selection (or a line)
            // keeps the normal colour, so coloured blocks do not bleed to the left; a
            // selection starting inside a mark leaves it the mark's colour.
            const bool fSelStart = fShowSel && st.Selected(lOff) && (k == 0 || lOff == st.lSelStart);
            // A selected byte is left to the selection rule, so the two never both apply. With a
            // mark on 0x10 to 0x1F and a selection from 0x12, the blank before 0x12 keeps the
            // mark's colour.
            const bool fMarkStart = !(fShowSel && st.Selected(lOff)) && pmark && (k == 0 || lOff == pmark->lStart);
            if (fSelStart)
                put(x, ' ', pmark && lOff != pmark->lStart ? attrMark : attrNormal);
            else if (fMarkStart)
                put(x, ' ', attrNormal);
        }
        // The column start comes from the full line length, not from cBytes, so the characters of
        // a short last line stay aligned with those above.
        if (cols.fChar)
            put(cols.CharStart(st.cbLine) + k, b, attr);
    }
    // The cells in use up to the last byte, without the padding; HdPaint blanks what lies beyond
    // and takes the widest line for the horizontal thumb.
    return cols.fChar ? cols.CharStart(st.cbLine) + cBytes : cols.HexStart() + cols.HexWidth(cBytes);
}

}  // namespace

HdColumns HdColumns::For(uint32_t flStyle, int64_t lMax)
{
    HdColumns cols;
    // lMax is exclusive, so the widest address is that of lMax - 1; an empty range counts as
    // offset 0.
    const uint64_t ulLast = lMax > 0 ? static_cast<uint64_t>(lMax - 1) : 0;
    // Each width here must equal the length of the text Address prints for the same style, or the
    // hex column would overlap it or leave a hole.
    if (flStyle & HDS_NOADDR)
        cols.cxAddr = 0;
    else if (flStyle & HDS_SHORTADDR)
        cols.cxAddr = 5;
    else if (flStyle & HDS_FARADDR) {
        // The part above the low 16 bits gets at least four digits; the other six cells are the
        // colon, four low digits and a blank.
        cols.iAddrDigits = std::max(4, HexDigits(ulLast >> 16));
        cols.cxAddr = cols.iAddrDigits + 6;
    } else {
        cols.iAddrDigits = std::max(8, HexDigits(ulLast));
        // A range ending at 0x100000001 has 0x100000000 as its last offset: nine digits, so ten
        // cells with the colon.
        cols.cxAddr = cols.iAddrDigits + 1;
    }
    cols.fHex = !(flStyle & HDS_NOHEX);
    cols.fChar = !(flStyle & HDS_NOCHAR);
    cols.cxGap = (flStyle & HDS_NOHEX) ? ((flStyle & HDS_NOADDR) ? 0 : 1) : 2;
    return cols;
}

int HdColumns::BytesPerLine(int cx) const
{
    if (!fHex && !fChar)
        return 0;
    // Starting at 1 gives even an area that is too narrow one byte per line. With 80 columns and
    // an eight-digit address, 17 bytes need 79 cells and fit, and the rounding below makes that
    // 16.
    int n = 1;
    while (n < 256 && Width(n + 1) <= cx)
        ++n;
    // Offsets are read off lines of a round length: 8, 16 or 32 bytes (with the hex
    // column; up to 256 characters without it), and as many as fit only below 8.
    if (n < 8)
        return n;
    const int nMost = fHex ? 32 : 256;
    int nRound = 8;
    while (nRound * 2 <= std::min(n, nMost))
        nRound *= 2;
    return nRound;
}

std::string HdColumns::Address(uint32_t flStyle, int64_t lOff) const
{
    char sz[40];
    const auto ul = static_cast<uint64_t>(lOff);
    if (flStyle & HDS_NOADDR)
        return {};
    // Only the low 16 bits are shown, so 0x12345 reads "2345:" here and "0001:2345 " in the far
    // form.
    if (flStyle & HDS_SHORTADDR)
        std::snprintf(sz, sizeof sz, "%04" PRIX64 ":", ul & 0xFFFF);
    else if (flStyle & HDS_FARADDR)
        std::snprintf(sz, sizeof sz, "%0*" PRIX64 ":%04" PRIX64 " ", iAddrDigits, ul >> 16, ul & 0xFFFF);
    else
        std::snprintf(sz, sizeof sz, "%0*" PRIX64 ":", iAddrDigits, ul);
    return sz;
}

void HdPaint(HWND hwnd, PS *pps)
{
    if (!pps)
        return;
    // The line length must be current before the request below, since Page() is rows times cbLine.
    HdRecomputeLine(hwnd);
    {
        const HdState &st = *HdGet(hwnd);
        // While a request is on, the paint makes do with the bytes held instead of starting
        // another request inside it.
        if (st.cbLine && !(st.fs & HF_BUSY))
            HdEnsure(hwnd, st.lTop, st.Page());
    }
    // The owner may have destroyed the window while answering, so the state is fetched again only
    // after this check.
    if (!WinIsWindow(hwnd))
        return;
    HdState &st = *HdGet(hwnd);
    const HdColumns cols = HdColumnsOf(hwnd);
    const uint16_t cellBlank = static_cast<uint16_t>(Attr(hwnd, HCC_NORMAL) | ' ');
    const int cx = st.Columns();
    st.cbPainted = 0;
    int cxWidest = 0;
    int y = st.rcDump.yTop;
    std::vector<uint16_t> cells;
    std::vector<uint8_t> line(st.cbLine);
    // When the top lies before the first byte held, no row is laid out and the blank fill below
    // covers the whole area.
    if (st.HasBlock() && st.cbLine && st.lTop >= st.lBlockOff) {
        for (int64_t lLine = st.lTop; lLine < st.BlockEnd() && y <= st.rcDump.yBottom; lLine += st.cbLine, ++y) {
            const size_t cb = st.CopyHeld(lLine, line.data(), line.size());
            const int cxLine = LayOutLine(hwnd, st, cols, lLine, std::span(line.data(), cb), cells);
            for (int x = 0; x < cx; ++x) {
                // The line is laid out from column 0 and shifted here by the horizontal scroll;
                // cells past the line's used width come out blank.
                const int xLine = x + st.xScroll;
                const uint16_t cell = xLine < cxLine && static_cast<size_t>(xLine) < cells.size()
                                          ? cells[static_cast<size_t>(xLine)]
                                          : cellBlank;
                PsFillCells(pps, static_cast<int16_t>(st.rcDump.xLeft + x), static_cast<int16_t>(y), 1, cell, 0);
            }
            st.cbPainted += static_cast<uint32_t>(cb);
            cxWidest = std::max(cxWidest, cxLine);
        }
    }
    for (; y <= st.rcDump.yBottom; ++y)
        PsFillCells(pps, st.rcDump.xLeft, static_cast<int16_t>(y), static_cast<int16_t>(cx), cellBlank, 0);
    // The frame is painted only after something cleared the bit, such as a new size, title or
    // colours; other paints leave it as it stands.
    if (!(st.fs & HF_FRAMEDRAWN)) {
        st.fs |= HF_FRAMEDRAWN;
        PaintBorder(hwnd, pps, st);
    }
    // Stays 0 when no row was shown, which HdUpdateBars takes to mean that the whole width is
    // visible.
    st.cxMax = static_cast<int16_t>(cxWidest);
}
