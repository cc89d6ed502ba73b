// The frame writer: per row, only the range between the first and the last changed cell
// is visited; inside it unchanged runs are skipped with a cursor move, or written again
// when that is shorter, and colours change only where the attribute does.
#include "kw-text/device/terminal/terminal-frame.h"

#include <algorithm>
#include <limits>

namespace {

// Unchanged runs at least this long are always cheaper to jump over than to rewrite: a
// forward move costs at most five bytes here.
constexpr size_t kLongestRewrite = 6;

// Frames shorter than this are not wrapped in synchronized output: a write this small
// reaches the terminal in one read, which it finishes before it draws, and the pair would
// more than double a small update.
constexpr size_t kShortestSynchronized = 256;

}  // namespace

FrameWriter::FrameWriter(const GlyphSet &gs, ColourDialect dialect) : glyphs_(gs), dialect_(dialect) {}

void FrameWriter::Invalidate()
{
    fShadowValid_ = false;
    pos_.fKnown = false;
    iAttr_ = -1;
    visibility_ = Visibility::Unknown;
    fStyleKnown_ = false;
}

void FrameWriter::AssumeCursorHidden() { visibility_ = Visibility::Hidden; }

void FrameWriter::StartWrite()
{
    if (fWriteStarted_)
        return;
    pos_.fKnown = false;
    iAttr_ = -1;
    fWriteStarted_ = true;
}

void FrameWriter::EncodeFrame(std::span<const uint16_t> cells, ScreenSize size, const TextCursor &cursor,
                              std::string &szOut)
{
    // A frame shorter than its size would read past its end: only whole rows are shown.
    if (size.cx == 0 || cells.size() < size_t(size.cx) * size.cy)
        size.cy = size.cx == 0 ? 0 : uint16_t(cells.size() / size.cx);
    const size_t cbBody = szOut.size();
    fWriteStarted_ = false;

    const bool fWhole = !fShadowValid_ || size != size_;
    if (fWhole) {
        size_ = size;
        shadow_.assign(size_t(size.cx) * size.cy, 0);
        szOut += seq::kResetSgr;
        szOut += seq::kClearScreen;
        StartWrite();
        fShadowValid_ = true;
    }
    for (int y = 0; y < size.cy; ++y) {
        const auto row = cells.subspan(size_t(y) * size.cx, size.cx);
        if (fWhole) {
            DrawRow(row, y, 0, size.cx - 1, true, szOut);
            continue;
        }
        const uint16_t *pusShown = &shadow_[size_t(y) * size.cx];
        int xLeft = 0;
        while (xLeft < size.cx && row[xLeft] == pusShown[xLeft])
            ++xLeft;
        if (xLeft == size.cx)
            continue;
        int xRight = size.cx - 1;
        while (row[xRight] == pusShown[xRight])
            --xRight;
        DrawRow(row, y, xLeft, xRight, false, szOut);
    }
    PlaceCursor(cursor, szOut);

    if (fSync_ && szOut.size() - cbBody >= kShortestSynchronized) {
        szOut.insert(cbBody, seq::kBeginSync);
        szOut += seq::kEndSync;
    }
}

void FrameWriter::DrawRow(std::span<const uint16_t> row, int y, int xLeft, int xRight, bool fAll, std::string &szOut)
{
    StartWrite();
    uint16_t *pusShown = &shadow_[size_t(y) * size_.cx];
    int x = xLeft;
    while (x <= xRight) {
        if (!fAll && row[x] == pusShown[x]) {
            // An unchanged run; a changed cell follows it before xRight ends the range.
            int xNext = x;
            while (xNext <= xRight && row[xNext] == pusShown[xNext])
                ++xNext;
            if (pos_.fKnown && pos_.y == y && pos_.x == x) {
                std::string szJump;
                AppendCursorMove(szJump, pos_, xNext, y);
                if (RewriteCost(row.subspan(size_t(x), size_t(xNext - x))) <= szJump.size()) {
                    for (; x < xNext; ++x)
                        WriteCell(row[x], szOut);
                    pos_.x = x;
                    continue;
                }
            }
            x = xNext;
            continue;
        }
        AppendCursorMove(szOut, pos_, x, y);
        WriteCell(row[x], szOut);
        pusShown[x] = row[x];
        int cCells = 1;
        // The same glyph again: once written, the rest of its run may go as REP.
        if (const int cRun = fRepeat_ ? RunToWrite(row, pusShown, x + 1, xRight, fAll) : 0; cRun > 0) {
            const size_t cbBefore = szOut.size();
            szOut += "\x1b[";
            AppendDecimal(szOut, unsigned(cRun));
            szOut += 'b';
            if (szOut.size() - cbBefore < size_t(cRun) * glyphs_.Length(CellChar(row[x]))) {
                std::fill_n(pusShown + x + 1, cRun, row[x]);
                cCells += cRun;
            } else {
                szOut.resize(cbBefore);
            }
        }
        x += cCells;
        // The last column leaves the cursor in the terminal's pending-wrap state, which
        // terminals treat differently: the next move is an absolute one.
        pos_ = {x, y, x < size_.cx};
    }
}

int FrameWriter::RunToWrite(std::span<const uint16_t> row, const uint16_t *pusShown, int x, int xRight, bool fAll) const
{
    const uint16_t usCell = row[size_t(x - 1)];
    int xEnd = x;
    while (xEnd <= xRight && row[size_t(xEnd)] == usCell && (fAll || pusShown[xEnd] != usCell))
        ++xEnd;
    return xEnd - x;
}

size_t FrameWriter::RewriteCost(std::span<const uint16_t> run) const
{
    if (run.size() >= kLongestRewrite)
        return std::numeric_limits<size_t>::max();
    size_t cb = 0;
    int iAttr = iAttr_;
    std::string szSgr;
    for (uint16_t usCell : run) {
        const uint8_t bAttr = CellAttr(usCell);
        if (iAttr != bAttr) {
            szSgr.clear();
            if (iAttr < 0)
                AppendAttributeSgr(szSgr, bAttr, dialect_);
            else
                AppendAttributeChange(szSgr, uint8_t(iAttr), bAttr, dialect_);
            cb += szSgr.size();
            iAttr = bAttr;
        }
        cb += glyphs_.Length(CellChar(usCell));
    }
    return cb;
}

void FrameWriter::WriteCell(uint16_t usCell, std::string &szOut)
{
    const uint8_t bAttr = CellAttr(usCell);
    if (iAttr_ < 0)
        AppendAttributeSgr(szOut, bAttr, dialect_);
    else if (iAttr_ != bAttr)
        AppendAttributeChange(szOut, uint8_t(iAttr_), bAttr, dialect_);
    iAttr_ = bAttr;
    szOut += glyphs_.Bytes(CellChar(usCell));
}

void FrameWriter::EncodeCursor(const TextCursor &cursor, std::string &szOut)
{
    fWriteStarted_ = false;
    PlaceCursor(cursor, szOut);
}

void FrameWriter::PlaceCursor(const TextCursor &cursor, std::string &szOut)
{
    const bool fVisible = cursor.style != CursorStyle::Hidden && cursor.x >= 0 && cursor.y >= 0 &&
                          cursor.x < size_.cx && cursor.y < size_.cy;
    if (!fVisible) {
        if (visibility_ != Visibility::Hidden) {
            szOut += seq::kHideCursor;
            visibility_ = Visibility::Hidden;
        }
        return;
    }
    if (!pos_.fKnown || pos_.x != cursor.x || pos_.y != cursor.y) {
        StartWrite();
        AppendCursorMove(szOut, pos_, cursor.x, cursor.y);
        pos_ = {cursor.x, cursor.y, true};
    }
    if (!fStyleKnown_ || styleShown_ != cursor.style) {
        AppendCursorStyle(szOut, cursor.style, dialect_);
        styleShown_ = cursor.style;
        fStyleKnown_ = true;
    }
    if (visibility_ != Visibility::Shown) {
        szOut += seq::kShowCursor;
        visibility_ = Visibility::Shown;
    }
}
