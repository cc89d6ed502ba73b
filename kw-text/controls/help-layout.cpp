// Laying a help topic out into lines, and the lines as cells and as text.
#include "kw-text/controls/help-layout.h"

#include <algorithm>

#include "kw-text/controls/help-file.h"
#include "kw-text/support/le-bytes.h"

namespace {

// One paragraph's lines, appended to the layout.
class ParagraphLayout {
public:
    // A line is opened at once, so a paragraph whose runs are all hidden still leaves one empty
    // line. The caller adds the characters in body order and ends with Finish, which gives the
    // open line its end.
    ParagraphLayout(HelpLayout &lay, bool fWrap, int xIndent, int xLimit)
        : lay_(lay), fWrap_(fWrap), xIndent_(xIndent), xLimit_(xLimit)
    {
        StartLine(static_cast<uint32_t>(lay_.chars.size()));
    }

    void Add(uint32_t offRun, uint16_t ich, uint8_t ch)
    {
        const auto i = static_cast<uint32_t>(lay_.chars.size());
        lay_.chars.push_back({offRun, ich});
        // Blanks and tabs only add to a pending width, so those at a line's end never cause a
        // wrap. The stops here count from column 0: with x_ 3 and 2 blanks pending, a tab adds 3
        // and the next word starts at column 8.
        if (ch == '\t') {
            const int xAt = x_ + cxPending_;
            cxPending_ += (xAt / kHelpTabWidth + 1) * kHelpTabWidth - xAt;
            return;
        }
        if (ch == ' ') {
            ++cxPending_;
            return;
        }
        // The first character after blanks starts a word: the pending columns are now spent and
        // the line may be broken before it.
        if (cxPending_) {
            x_ += cxPending_;
            cxPending_ = 0;
            iBreak_ = i;
            xBreak_ = x_;
        }
        // A character fits while its column is below the limit, so a limit of 79 fills columns 0
        // to 78.
        if (x_ < xLimit_ || !fWrap_) {
            ++x_;
            return;
        }
        // The line ends at the last break, its blanks left at its end; without one the
        // word is cut before this character.
        uint32_t iNext = i;
        // StartLine sets iBreak_ to the line's first character, so an equal value means no break
        // was seen. Breaking there would leave an empty line and get nowhere.
        if (iBreak_ > lay_.lines.back().iFirst)
            iNext = iBreak_;
        EndLine(iNext);
        StartLine(iNext);
        x_ = xIndent_;
        for (uint32_t k = iNext; k < i; ++k)
            ++x_;  // the word carried over has no blanks in it
        ++x_;
    }

    void Finish() { EndLine(static_cast<uint32_t>(lay_.chars.size())); }

private:
    // The new line's iEnd stays 0 until EndLine sets it; lines.back() is the open line in between.
    void StartLine(uint32_t iFirst)
    {
        HelpLine line;
        line.iFirst = iFirst;
        line.xIndent = static_cast<uint16_t>(xIndent_);
        lay_.lines.push_back(line);
        x_ = xIndent_;
        cxPending_ = 0;
        iBreak_ = iFirst;
    }
    void EndLine(uint32_t iEnd) { lay_.lines.back().iEnd = iEnd; }

    HelpLayout &lay_;
    bool fWrap_;
    int xIndent_;
    int xLimit_;
    int x_ = 0;
    int cxPending_ = 0;
    uint32_t iBreak_ = 0;
    [[maybe_unused]] int xBreak_ = 0;
};

// From the indent, and at least one column on: with indent 2, column 5 goes to 10 and column 10 to
// 18.
int TabStop(int x, int xIndent) { return xIndent + ((x - xIndent) / kHelpTabWidth + 1) * kHelpTabWidth; }

void Measure(std::span<const uint8_t> abBody, HelpLayout &lay)
{
    std::vector<HelpCell> cells;
    for (HelpLine &line : lay.lines) {
        // Needs every line's iEnd, so it runs after the last paragraph is finished.
        HelpLineCells(abBody, lay, line, cells);
        int cx = line.xIndent;
        if (!cells.empty())
            cx = cells.back().x + cells.back().cx;
        line.cx = static_cast<uint16_t>(std::min(cx, 0xFFFF));
        lay.cxWidest = std::max(lay.cxWidest, cx);
        for (const HelpCell &cell : cells) {
            if (!(cell.fsRun & HRF_LINK))
                continue;
            const auto iLine = static_cast<int32_t>(&line - lay.lines.data());
            HelpLink *plink = lay.links.empty() ? nullptr : &lay.links.back();
            // Cells come in body order, so comparing with the last link is enough. A run wrapped
            // over several lines stays one link whose end moves on, while two link runs side by
            // side stay two.
            if (plink && plink->offRun == cell.offRun) {
                plink->iLineLast = iLine;
                plink->xLast = static_cast<int16_t>(cell.x + cell.cx - 1);
            } else {
                lay.links.push_back({cell.offRun, iLine, cell.x, iLine, static_cast<int16_t>(cell.x + cell.cx - 1)});
            }
        }
    }
}

}  // namespace

HelpLayout HelpLayOut(std::span<const uint8_t> abBody, int cx)
{
    HelpLayout lay;
    // The first byte is read below as the offset of the first paragraph, so an empty body must
    // leave here.
    if (abBody.empty())
        return lay;
    const int xLimit = std::max(cx - 1, 8);
    size_t off = abBody[0];
    lay.chars.reserve(abBody.size());
    // Each round moves off on by at least the four bytes of the paragraph header, so the loop ends
    // even on paragraphs without runs.
    while (FitsIn(abBody, off, 4)) {
        const uint8_t fsPara = abBody[off];
        const uint8_t bLayout = abBody[off + 1];
        const size_t cbRuns = LoadU16(abBody, off + 2);
        const size_t offRuns = off + 4;
        const size_t offEnd = std::min(offRuns + cbRuns, abBody.size());
        // The low half of the layout byte counts the blank lines before the paragraph, the high
        // half is its indent: 0x23 gives three blank lines and indent 2.
        for (int i = 0; i < (bLayout & 0x0F); ++i) {
            const auto iAt = static_cast<uint32_t>(lay.chars.size());
            lay.lines.push_back({iAt, iAt, 0, 0});
        }
        if (cbRuns > 0) {
            ParagraphLayout para(lay, (fsPara & HPF_WRAP) != 0, bLayout >> 4, xLimit);
            for (size_t offRun = offRuns; offRun + 2 <= offEnd;) {
                const uint8_t fsRun = abBody[offRun];
                // A run cut off by the paragraph's end gives only the text that is there. This
                // keeps every HelpChar inside the body, which HelpLineCells relies on when it
                // reads the byte back.
                const size_t cch = std::min<size_t>(abBody[offRun + 1], offEnd - offRun - 2);
                if (!(fsRun & HRF_HIDDEN))
                    for (size_t ich = 0; ich < cch; ++ich)
                        para.Add(static_cast<uint32_t>(offRun), static_cast<uint16_t>(ich), abBody[offRun + 2 + ich]);
                offRun += 2 + size_t{abBody[offRun + 1]};
            }
            para.Finish();
        }
        off = offRuns + cbRuns;
    }
    Measure(abBody, lay);
    return lay;
}

// The body must be the one the layout was made from, since the characters are kept as offsets into
// it. The old cells are dropped, so a caller can use one vector for many lines.
void HelpLineCells(std::span<const uint8_t> abBody, const HelpLayout &lay, const HelpLine &line,
                   std::vector<HelpCell> &cells)
{
    cells.clear();
    int x = line.xIndent;
    for (uint32_t i = line.iFirst; i < line.iEnd; ++i) {
        const HelpChar &hc = lay.chars[i];
        const uint8_t ch = abBody[hc.offRun + 2 + hc.ich];
        const int xNext = ch == '\t' ? TabStop(x, line.xIndent) : x + 1;
        cells.push_back({static_cast<int16_t>(x), static_cast<int16_t>(xNext - x), ch, abBody[hc.offRun], hc.offRun});
        x = xNext;
    }
}

std::string HelpLinesText(std::span<const uint8_t> abBody, const HelpLayout &lay, int32_t iFirst, int xFirst,
                          int32_t iLast, int xLast)
{
    std::string sz;
    std::vector<HelpCell> cells;
    for (int32_t iLine = std::max(iFirst, 0); iLine <= iLast && iLine < static_cast<int32_t>(lay.lines.size());
         ++iLine) {
        const HelpLine &line = lay.lines[static_cast<size_t>(iLine)];
        HelpLineCells(abBody, lay, line, cells);
        // With the indent and tabs written out as blanks, a column number is also an index into
        // szLine.
        std::string szLine(line.xIndent, ' ');
        for (const HelpCell &cell : cells)
            szLine.append(static_cast<size_t>(cell.cx), cell.ch == '\t' ? ' ' : static_cast<char>(cell.ch));
        const size_t xFrom = iLine == iFirst ? static_cast<size_t>(std::max(xFirst, 0)) : 0;
        const size_t xTo =
            iLine == iLast ? std::min(szLine.size(), static_cast<size_t>(std::max(xLast + 1, 0))) : szLine.size();
        if (iLine != iFirst)
            sz += '\n';
        // A start beyond the line's end adds no text, but the line feed stays. The test is also
        // needed because append throws when its start lies past the string.
        if (xFrom < xTo)
            sz.append(szLine, xFrom, xTo - xFrom);
    }
    return sz;
}
