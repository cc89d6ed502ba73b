// WinDrawText: one line of a text fitted into a rectangle, aligned, with an optional
// "~" mnemonic and word breaks; the result tells the caller where the next line starts.
#include <cstring>
#include <string>

#include "kw-text/core/painting/paint-internal.h"

namespace {

bool IsLineEnd(char ch) { return ch == '\r' || ch == '\n'; }

// With DT_ESCAPED, an escape with a byte after it makes a pair: one glyph.
size_t EscapedPair(const char *pch, size_t i, size_t cch, bool fEscaped)
{
    return fEscaped && pch[i] == kGlyphEscape && i + 1 < cch ? 2 : 0;
}

// Attribute from a colour pair byte: background in the high nibble.
uint8_t AttributeOf(unsigned uFore, unsigned uBack)
{
    return static_cast<uint8_t>(((uBack & 0x0F) << 4) | (uFore & 0x0F));
}

struct FittedLine {
    size_t cchDrawn = 0;  // n: characters of the line that are drawn, "~" and escapes included
    long iMnemonic = -1;  // where the "~" stands among them, -1 if not there
};

// Walks the line while fewer columns than cxAvail are used.
FittedLine FitLine(const char *pch, size_t cchLine, int cxAvail, uint16_t fs)
{
    FittedLine fit;
    const bool fMnemonic = (fs & DT_MNEMONIC) != 0;
    const bool fWordBreak = (fs & DT_WORDBREAK) != 0;
    const bool fEscaped = (fs & DT_ESCAPED) != 0;
    long iTilde = -1;
    long iBreak = -1;
    int cxUsed = 0;
    size_t i = 0;
    bool fAfterBlank = false;  // the byte before is a blank
    while (i < cchLine && cxUsed < cxAvail) {
        if (const size_t cchPair = EscapedPair(pch, i, cchLine, fEscaped)) {
            i += cchPair;
            fAfterBlank = false;
            ++cxUsed;
            continue;
        }
        const char ch = pch[i];
        if (fMnemonic && ch == '~' && iTilde < 0) {
            iTilde = static_cast<long>(i++);
            fAfterBlank = false;
            continue;
        }
        const bool fBlank = ch == ' ';
        if (fWordBreak && fBlank && i > 0 && !fAfterBlank)
            iBreak = static_cast<long>(i);
        fAfterBlank = fBlank;
        ++cxUsed;
        ++i;
    }
    // The walk stops when the columns are used up; a blank right there ends a word that
    // fits exactly, which is as good a break as any blank inside.
    if (fWordBreak && i < cchLine && i > 0 && pch[i] == ' ' && !fAfterBlank)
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

// The glyphs the fitted line shows: without the mnemonic's "~" and the escapes; the
// column of the mnemonic's character (-1 when there is none).
std::string DrawnGlyphs(const char *pch, const FittedLine &fit, bool fEscaped, int &xMnemonic)
{
    std::string sz;
    sz.reserve(fit.cchDrawn);
    xMnemonic = -1;
    for (size_t i = 0; i < fit.cchDrawn; ++i) {
        if (EscapedPair(pch, i, fit.cchDrawn, fEscaped))
            ++i;
        else if (static_cast<long>(i) == fit.iMnemonic) {
            xMnemonic = static_cast<int>(sz.size());
            continue;
        }
        sz += pch[i];
    }
    return sz;
}

}  // namespace

std::string EscapeGlyphs(std::string_view sv)
{
    std::string sz;
    sz.reserve(sv.size());
    for (const char ch : sv) {
        if (static_cast<unsigned char>(ch) < 0x20)
            sz += kGlyphEscape;
        sz += ch;
    }
    return sz;
}

std::string EscapedHostName(std::string_view svHost) { return EscapeGlyphs(HostToScreen(svHost)); }

int16_t WinDrawText(PS *pps, int16_t cchText, const char *pszText, const RECTL *prcl, uint16_t clrFore,
                    uint16_t clrBack, uint16_t fs)
{
    if (!pszText)
        return 0;
    const size_t cchAll = cchText < 0 ? std::strlen(pszText) : static_cast<size_t>(cchText);
    const bool fEscaped = (fs & DT_ESCAPED) != 0;
    size_t cchLine = 0;
    while (cchLine < cchAll && pszText[cchLine] != '\0' && !IsLineEnd(pszText[cchLine])) {
        const size_t cchPair = EscapedPair(pszText, cchLine, cchAll, fEscaped);
        if (cchPair && pszText[cchLine + 1] == '\0')
            break;
        cchLine += cchPair ? cchPair : 1;
    }

    CellRect rc;
    if (prcl)
        rc = CellRect::From(*prcl);
    else if (pps)
        rc = {0, 0, pps->rclBounds.xRight - pps->rclBounds.xLeft, pps->rclBounds.yBottom - pps->rclBounds.yTop};
    const FittedLine fit = FitLine(pszText, cchLine, std::max(0, rc.Width()), fs);
    const size_t n = fit.cchDrawn;

    if (!(fs & DT_QUERYEXTENT) && pps && !rc.IsEmpty()) {
        int xMnemonicAt = -1;
        const std::string szDrawn = DrawnGlyphs(pszText, fit, fEscaped, xMnemonicAt);
        const int cxDrawn = static_cast<int>(szDrawn.size());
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
        const int16_t x16 = Clamp16(x);
        const int16_t y16 = Clamp16(y);
        PsWriteText(pps, x16, y16, szDrawn.c_str(), static_cast<int16_t>(szDrawn.size()), usNormal, fsChars);
        if ((fs & DT_TEXTATTRS) && xMnemonicAt >= 0 && static_cast<size_t>(xMnemonicAt) < szDrawn.size()) {
            const int xMnemonic = x + xMnemonicAt;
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
