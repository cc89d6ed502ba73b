// WinDrawText: one line of a text fitted into a rectangle, aligned, with an optional
// "~" mnemonic and word breaks; the result tells the caller where the next line starts.
#include <cstring>
#include <string>

#include "kw-text/core/painting/paint-internal.h"

namespace {

bool IsLineEnd(char ch) { return ch == '\r' || ch == '\n'; }

// Attribute from a colour pair byte: background in the high nibble.
uint8_t AttributeOf(unsigned uFore, unsigned uBack)
{
    return static_cast<uint8_t>(((uBack & 0x0F) << 4) | (uFore & 0x0F));
}

struct FittedLine {
    size_t cchDrawn = 0;  // n: characters of the line that are drawn, "~" included
    long iMnemonic = -1;  // where the "~" stands among them, -1 if not there
};

// Walks the line while fewer columns than cxAvail are used.
FittedLine FitLine(const char *pch, size_t cchLine, int cxAvail, uint16_t fs)
{
    FittedLine fit;
    const bool fMnemonic = (fs & DT_MNEMONIC) != 0;
    const bool fWordBreak = (fs & DT_WORDBREAK) != 0;
    long iTilde = -1;
    long iBreak = -1;
    int cxUsed = 0;
    size_t i = 0;
    for (; i < cchLine && cxUsed < cxAvail; ++i) {
        const char ch = pch[i];
        if (fMnemonic && ch == '~' && iTilde < 0) {
            iTilde = static_cast<long>(i);
            continue;
        }
        if (fWordBreak && ch == ' ' && i > 0 && pch[i - 1] != ' ')
            iBreak = static_cast<long>(i);
        ++cxUsed;
    }
    // The walk stops when the columns are used up; a blank right there ends a word that
    // fits exactly, which is as good a break as any blank inside.
    if (fWordBreak && i < cchLine && i > 0 && pch[i] == ' ' && pch[i - 1] != ' ')
        iBreak = static_cast<long>(i);
    if (i >= cchLine)
        fit.cchDrawn = cchLine;
    else if (iBreak >= 0)
        fit.cchDrawn = static_cast<size_t>(iBreak);
    else
        fit.cchDrawn = i;
    if (iTilde >= 0 && static_cast<size_t>(iTilde) < fit.cchDrawn)
        fit.iMnemonic = iTilde;
    return fit;
}

}  // namespace

int16_t WinDrawText(PS *pps, int16_t cchText, const char *pszText, const RECTL *prcl, uint16_t clrFore,
                    uint16_t clrBack, uint16_t fs)
{
    if (!pszText)
        return 0;
    const size_t cchAll = cchText < 0 ? std::strlen(pszText) : static_cast<size_t>(cchText);
    size_t cchLine = 0;
    while (cchLine < cchAll && pszText[cchLine] != '\0' && !IsLineEnd(pszText[cchLine]))
        ++cchLine;

    CellRect rc;
    if (prcl)
        rc = CellRect::From(*prcl);
    else if (pps)
        rc = {0, 0, pps->rclBounds.xRight - pps->rclBounds.xLeft, pps->rclBounds.yBottom - pps->rclBounds.yTop};
    const FittedLine fit = FitLine(pszText, cchLine, std::max(0, rc.Width()), fs);
    const size_t n = fit.cchDrawn;

    if (!(fs & DT_QUERYEXTENT) && pps && !rc.IsEmpty()) {
        const int cxDrawn = static_cast<int>(n) - (fit.iMnemonic >= 0 ? 1 : 0);
        const int y = fs & DT_BOTTOM ? rc.yBottom : fs & DT_VCENTER ? rc.yTop + (rc.yBottom - rc.yTop) / 2 : rc.yTop;
        const int x = fs & DT_RIGHT    ? rc.xRight - cxDrawn + 1
                      : fs & DT_CENTER ? rc.xLeft + rc.Width() / 2 - cxDrawn / 2
                                       : rc.xLeft;
        const uint8_t bNormal = AttributeOf(clrFore, clrBack);
        const uint8_t bMnemonic = AttributeOf(clrFore >> 8, clrBack >> 8);
        const uint16_t usNormal = static_cast<uint16_t>(bNormal << 8);
        const uint16_t fsChars = fs & DT_TEXTATTRS ? 0 : PSO_CHARONLY;
        if (fs & DT_ERASERECT) {
            const RECTL rcl = rc.ToRectl();
            PsDrawBox(pps, &rcl, nullptr, usNormal, static_cast<uint16_t>(PSO_FILL | fsChars));
        }
        std::string szDrawn(pszText, n);
        if (fit.iMnemonic >= 0)
            szDrawn.erase(static_cast<size_t>(fit.iMnemonic), 1);
        const int16_t x16 = Clamp16(x);
        const int16_t y16 = Clamp16(y);
        PsWriteText(pps, x16, y16, szDrawn.c_str(), static_cast<int16_t>(szDrawn.size()), usNormal, fsChars);
        if ((fs & DT_TEXTATTRS) && fit.iMnemonic >= 0 && static_cast<size_t>(fit.iMnemonic) < szDrawn.size()) {
            const int xMnemonic = x + static_cast<int>(fit.iMnemonic);
            PsFillCells(pps, Clamp16(xMnemonic), y16, 1, MakeCell(0, bMnemonic), PSO_ATTRONLY);
        }
    }

    // Where the next line starts: past the drawn characters, the blanks after a word
    // break, and one line end (a CR LF pair counts as one).
    size_t iNext = n;
    if (fs & DT_WORDBREAK)
        while (iNext < cchAll && pszText[iNext] == ' ')
            ++iNext;
    if (iNext < cchAll && pszText[iNext] == '\r')
        ++iNext;
    if (iNext < cchAll && pszText[iNext] == '\n')
        ++iNext;
    return static_cast<int16_t>(std::min<size_t>(iNext, 32767));
}
