// Painting the multi-line entry field: the border and title, the text from the top
// line (tabs expanded, controls shown on request, the selection in its colour), and
// the format-overflow notices after it.
#include <algorithm>
#include <string>
#include <vector>

#include "kw-text/controls/mle-internal.h"
#include "kw-text/core/painting/painting.h"

namespace {

constexpr char kShowTab = '\x1A';
constexpr char kShowFill = '\xFA';
constexpr char kShowHardEnd = '\x0D';

// Keeps the high byte, so 0x1E41 becomes 0x1E00; the low byte is left clear for a character, as
// the corner fill below needs when it ORs in a blank.
uint16_t Attr(uint16_t usCell) { return usCell & 0xFF00; }

// MlePaint calls this only while MLF_FRAMEDRAWN is clear, and it sets the flag itself, so code
// that needs the border or title drawn again must clear the flag first.
void PaintFrame(HWND hwnd, PS *pps, MleRecord &r)
{
    const uint32_t fl = CtlStyle(hwnd);
    const bool fEnabled = !(fl & WS_DISABLED);
    if (fl & MLS_BORDER) {
        const uint16_t usBorder = Attr(MleColor(hwnd, fEnabled ? MLCC_BORDER : MLCC_DISABLED));
        PsDrawBox(pps, nullptr, "\xDA\xBF\xC0\xD9\xC4\xC4\xB3\xB3", usBorder, PSO_BORDER);
        const int cxMaxTitle = MleCols(r);
        const std::string &s = r.title;
        const size_t iTilde = s.find('~');
        // Clips a piece of the title to the columns above the text: with 20 columns, a piece
        // starting at x = 5 may take 16 cells, and one starting past the last column writes
        // nothing.
        const auto write = [&](int x, const char *pch, size_t cch, uint16_t usAttr) {
            const int cch1 = std::min<int>(static_cast<int>(cch), cxMaxTitle - (x - 1));
            if (cch1 > 0)
                PsWriteText(pps, static_cast<int16_t>(x), 0, pch, static_cast<int16_t>(cch1), usAttr, 0);
        };
        if (iTilde == std::string::npos) {
            write(1, s.data(), s.size(), usBorder);
        } else {
            write(1, s.data(), iTilde, usBorder);
            // The first tilde is dropped and the tail closes up over it: for "Na~me", iTilde is 2,
            // "Na" fills cells 1 and 2, and "me" starts at cell 3. Later tildes are drawn as they
            // stand.
            const int xMnemonic = 1 + static_cast<int>(iTilde);
            if (iTilde + 1 < s.size() && xMnemonic - 1 < cxMaxTitle) {
                write(xMnemonic, s.data() + iTilde + 1, s.size() - iTilde - 1, usBorder);
                // Overdraws the first cell of the tail, so this has to follow the write of the
                // whole tail. A disabled field keeps the plain colour.
                if (fEnabled)
                    write(xMnemonic, s.data() + iTilde + 1, 1, Attr(MleColor(hwnd, MLCC_MNEMONIC)));
            }
        }
    } else if ((fl & MLS_VSCROLL) && (fl & MLS_HSCROLL)) {
        // The single cell diagonally below the text's lower right corner; the row writes in
        // PaintText stay inside rcText and would leave it unpainted.
        PsFillCells(pps, static_cast<int16_t>(r.rcText.xRight + 1), static_cast<int16_t>(r.rcText.yBottom + 1), 1,
                    static_cast<uint16_t>(Attr(MleColor(hwnd, MLCC_BORDER)) | ' '), 0);
    }
    r.Set(MLF_FRAMEDRAWN, true);
}

// One row's cells: characters and attributes, written in runs of one attribute.
class Row {
public:
    Row(int cx, uint16_t usBlank) : ach_(static_cast<size_t>(cx), ' '), aus_(static_cast<size_t>(cx), usBlank) {}
    void Reset(uint16_t usBlank)
    {
        std::fill(ach_.begin(), ach_.end(), ' ');
        std::fill(aus_.begin(), aus_.end(), usBlank);
    }
    // Column x of the line, shifted by the horizontal scroll.
    void Put(int64_t x, char ch, uint16_t usAttr)
    {
        // Cells outside the view are dropped here, so callers may pass a tab that straddles the
        // left or right edge.
        if (x >= 0 && x < static_cast<int64_t>(ach_.size())) {
            ach_[static_cast<size_t>(x)] = ch;
            aus_[static_cast<size_t>(x)] = usAttr;
        }
    }
    void FillFrom(int64_t x, char ch, uint16_t usAttr)
    {
        for (int64_t i = std::max<int64_t>(x, 0); i < static_cast<int64_t>(ach_.size()); ++i)
            Put(i, ch, usAttr);
    }
    void Write(PS *pps, int16_t x0, int16_t y) const
    {
        size_t i = 0;
        // Attributes AABBB give two writes, cells 0-1 and then 2-4. As j starts one past i, each
        // turn takes at least one cell.
        while (i < ach_.size()) {
            size_t j = i + 1;
            while (j < ach_.size() && aus_[j] == aus_[i])
                ++j;
            PsWriteText(pps, static_cast<int16_t>(x0 + i), y, ach_.data() + i, static_cast<int16_t>(j - i), aus_[i], 0);
            i = j;
        }
    }

private:
    // Both arrays keep the width given to the constructor, and index i means the same cell in
    // each.
    std::string ach_;
    std::vector<uint16_t> aus_;
};

// Paints the rows; returns the widest line met.
uint32_t PaintText(HWND hwnd, PS *pps, const MleRecord &r)
{
    const bool fShowControls = (CtlStyle(hwnd) & MLS_SHOWCONTROLS) != 0;
    const uint16_t usText = Attr(MleColor(hwnd, MLCC_TEXT)), usSel = Attr(MleColor(hwnd, MLCC_SELECTION));
    // The selection is half-open: the character at iptSelMax is not coloured.
    const bool fSel = r.Has(MLF_SELSHOWN) && r.iptSelMin < r.iptSelMax;
    const uint32_t cxTab = MleTabWidth(r);
    const int cRows = MleRows(r), cCols = MleCols(r);
    // A negative count would turn into a huge size in Row's constructor.
    if (cCols <= 0)
        return 0;
    Row row(cCols, usText);
    // 64 bits, since a scroll offset near the 32-bit limit plus the width would wrap.
    const uint64_t xRight = uint64_t{r.xScroll} + static_cast<uint32_t>(cCols);
    IPT ipt = r.iptFirst;
    bool fEnd = false;
    uint32_t cxMax = 0;
    for (int y = 0; y < cRows; ++y) {
        row.Reset(usText);
        if (!fEnd) {
            uint32_t x = 0;
            // The columns left of the view are passed over, and those right of it are
            // counted without being looked at where no tab lies there: a line of many
            // megabytes costs what its visible part does.
            if (r.xScroll > 0)
                ipt = MlePosAtColumn(r, ipt, r.xScroll, &x);
            bool fLineEnded = false;
            bool fSkipTried = false;
            while (!fLineEnded) {
                // Tried once per row. Without tabs each character is one column, so the rest of
                // the line is added as a plain length; with a tab ahead the width depends on the
                // column, and the loop below goes on counting.
                if (!fSkipTried && x >= xRight) {
                    fSkipTried = true;
                    const IPT iptEnd = r.text.NextLineEnd(ipt);
                    if (!r.text.HasTab(ipt, iptEnd)) {
                        x += iptEnd - ipt;
                        ipt = iptEnd;
                    }
                }
                // A chunk may end before the line does, so one row can take several; an empty one
                // marks the end of the text, and the rows after it are written blank.
                const std::string_view sv = r.text.Chunk(ipt);
                if (sv.empty()) {
                    fEnd = true;
                    break;
                }
                size_t k = 0;
                for (; k < sv.size(); ++k) {
                    const char ch = sv[k];
                    const IPT iptCh = ipt + static_cast<IPT>(k);
                    const uint16_t usAttr = fSel && iptCh >= r.iptSelMin && iptCh < r.iptSelMax ? usSel : usText;
                    // Negative when a tab begins left of the view: with tabs of 8 and xScroll 3, a
                    // tab at column 0 starts at cell -3 and shows in cells 0 to 4.
                    const int64_t xCell = static_cast<int64_t>(x) - r.xScroll;
                    if (ch == kMleHardEnd) {
                        if (fShowControls)
                            row.Put(xCell, kShowHardEnd, usAttr);
                        fLineEnded = true;
                        ++k;
                        break;
                    }
                    if (ch == kMleSoftEnd) {
                        if (fShowControls)
                            row.FillFrom(xCell, kShowFill, usAttr);
                        fLineEnded = true;
                        ++k;
                        break;
                    }
                    if (ch == '\t') {
                        // Distance to the next tab stop: with a width of 8, column 10 gives 6 and
                        // the line goes on at column 16.
                        const uint32_t cx = cxTab - x % cxTab;
                        for (uint32_t i = 0; i < cx; ++i)
                            row.Put(xCell + i, fShowControls ? (i ? kShowFill : kShowTab) : ' ', usAttr);
                        x += cx;
                    } else {
                        row.Put(xCell, ch, usAttr);
                        ++x;
                    }
                    // Leaves the chunk at the right edge so that the outer loop can try the skip.
                    // The break bypasses the loop's own increment, hence the extra ++k for the
                    // character already drawn.
                    if (!fSkipTried && x >= xRight) {
                        ++k;
                        break;
                    }
                }
                ipt += static_cast<IPT>(k);
            }
            cxMax = std::max(cxMax, x);
        }
        row.Write(pps, r.rcText.xLeft, static_cast<int16_t>(r.rcText.yTop + y));
    }
    return cxMax;
}

}  // namespace

void MlePaint(HWND hwnd, PS *pps)
{
    // Paints again while the owner answers an overflow notice with nonzero, fetching the record
    // anew each round.
    for (;;) {
        MleRecord *pr = Mle(hwnd);
        if (!pr || !pps)
            return;
        MleRecord &r = *pr;
        if (!r.Has(MLF_FRAMEDRAWN))
            PaintFrame(hwnd, pps, r);
        const uint32_t cxOld = r.cxMax;
        r.cxMax = PaintText(hwnd, pps, r);
        if (r.cxMax != cxOld && r.hwndHScroll)
            MleUpdateScrollBars(hwnd);
        bool fAgain = false;
        if (r.fsFormat & MLFFMTRECT_LIMITHORZ) {
            // A format of -1 follows the window; other values are read as unsigned, so a stored
            // -25536 means 40000 columns.
            const uint32_t cx =
                r.cxFormat == -1 ? static_cast<uint32_t>(MleCols(r)) : static_cast<uint16_t>(r.cxFormat);
            if (r.cxMax > cx)
                fAgain = MleNotify(hwnd, MLN_HFORMATOVERFLOW, MPFROMLONG(r.cxMax - cx)) != 0;
        }
        // The owner may destroy the window while handling the notice, so this check comes before r
        // is read again.
        if (!WinIsWindow(hwnd))
            return;
        if (r.fsFormat & MLFFMTRECT_LIMITVERT) {
            const uint32_t cy =
                r.cyFormat == -1 ? static_cast<uint32_t>(MleRows(r)) : static_cast<uint16_t>(r.cyFormat);
            // The notice stands left of the || so that it is sent even when the horizontal one has
            // already asked for another round. With 30 lines and a limit of 25 it carries 5.
            if (MleLineCount(r) > cy)
                fAgain = MleNotify(hwnd, MLN_VFORMATOVERFLOW, MPFROMLONG(MleLineCount(r) - cy)) != 0 || fAgain;
        }
        if (!fAgain || !WinIsWindow(hwnd))
            return;
    }
}
