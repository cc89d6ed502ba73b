// Colours, cursor moves and cursor styles as escape sequences: the shortest form of each,
// since a frame is written as a whole and every byte counts on a slow line.
#include "kw-text/device/terminal/terminal-sgr.h"

#include <cstdlib>

namespace {

unsigned ForegroundCode(uint8_t bAttr)
{
    const uint8_t bAnsi = PcToAnsiColour(bAttr & 0x0F);
    return bAnsi < 8 ? 30u + bAnsi : 90u + (bAnsi - 8);
}

// The Linux console's background code holds only the low three bits; bit 3 goes to SGR 5.
unsigned BackgroundCode(uint8_t bAttr, ColourDialect dialect)
{
    const uint8_t bAnsi = PcToAnsiColour(bAttr >> 4);
    if (dialect == ColourDialect::LinuxConsole)
        return 40u + (bAnsi & 7);
    return bAnsi < 8 ? 40u + bAnsi : 100u + (bAnsi - 8);
}

// A sequence of parameters joined by ";" inside one CSI ... m.
class SgrBuilder {
public:
    explicit SgrBuilder(std::string &sz) : sz_(sz) {}
    void Add(unsigned u)
    {
        sz_ += fAny_ ? ";" : "\x1b[";
        fAny_ = true;
        AppendDecimal(sz_, u);
    }
    void Finish()
    {
        if (fAny_)
            sz_ += 'm';
    }

private:
    std::string &sz_;
    bool fAny_ = false;
};

void AppendCsi(std::string &sz, unsigned u, char chFinal)
{
    sz += "\x1b[";
    if (u != 1)
        AppendDecimal(sz, u);
    sz += chFinal;
}

void AppendCup(std::string &sz, int x, int y)
{
    sz += "\x1b[";
    if (x != 0 || y != 0)
        AppendDecimal(sz, unsigned(y + 1));
    if (x != 0) {
        sz += ';';
        AppendDecimal(sz, unsigned(x + 1));
    }
    sz += 'H';
}

}  // namespace

void AppendDecimal(std::string &sz, unsigned u)
{
    char ach[10];
    int i = 0;
    do {
        ach[i++] = char('0' + u % 10);
        u /= 10;
    } while (u != 0);
    while (i > 0)
        sz += ach[--i];
}

void AppendAttributeSgr(std::string &sz, uint8_t bAttr, ColourDialect dialect)
{
    SgrBuilder sgr(sz);
    sgr.Add(0);
    sgr.Add(ForegroundCode(bAttr));
    sgr.Add(BackgroundCode(bAttr, dialect));
    if (dialect == ColourDialect::LinuxConsole && (bAttr & 0x80))
        sgr.Add(5);
    sgr.Finish();
}

void AppendAttributeChange(std::string &sz, uint8_t bFrom, uint8_t bTo, ColourDialect dialect)
{
    SgrBuilder sgr(sz);
    if ((bFrom ^ bTo) & 0x0F)
        sgr.Add(ForegroundCode(bTo));
    if (dialect == ColourDialect::LinuxConsole) {
        if ((bFrom ^ bTo) & 0x70)
            sgr.Add(BackgroundCode(bTo, dialect));
        if ((bFrom ^ bTo) & 0x80)
            sgr.Add(bTo & 0x80 ? 5 : 25);
    } else if ((bFrom ^ bTo) & 0xF0) {
        sgr.Add(BackgroundCode(bTo, dialect));
    }
    sgr.Finish();
}

void AppendCursorMove(std::string &sz, const TermPos &posFrom, int x, int y)
{
    if (posFrom.fKnown && posFrom.x == x && posFrom.y == y)
        return;
    std::string szBest;
    AppendCup(szBest, x, y);
    if (posFrom.fKnown) {
        std::string szTry;
        auto consider = [&]() {
            if (szTry.size() < szBest.size())
                szBest = szTry;
            szTry.clear();
        };
        if (y == posFrom.y) {
            if (x == 0)
                szTry = "\r";
            else if (x > posFrom.x)
                AppendCsi(szTry, unsigned(x - posFrom.x), 'C');
            else if (posFrom.x - x == 1)
                szTry = "\b";
            else
                AppendCsi(szTry, unsigned(posFrom.x - x), 'D');
            consider();
        }
        if (x == posFrom.x && y != posFrom.y) {
            AppendCsi(szTry, unsigned(std::abs(y - posFrom.y)), y > posFrom.y ? 'B' : 'A');
            consider();
        }
        if (x == 0 && y == posFrom.y + 1) {
            // Output processing is off in raw mode, so the line feed only moves down.
            szTry = "\r\n";
            consider();
        }
    }
    sz += szBest;
}

void AppendCursorStyle(std::string &sz, CursorStyle style, ColourDialect dialect)
{
    // The PC's hardware cursor blinks, so the terminal's blinking styles are used.
    if (dialect == ColourDialect::LinuxConsole) {
        switch (style) {
        case CursorStyle::Block:
            sz += "\x1b[?6c";
            break;
        case CursorStyle::HalfBlock:
            sz += "\x1b[?4c";
            break;
        case CursorStyle::Underline:
            sz += "\x1b[?2c";
            break;
        case CursorStyle::Hidden:
            break;
        }
        return;
    }
    switch (style) {
    case CursorStyle::Block:
    case CursorStyle::HalfBlock:  // no half block outside the console: the block is nearest
        sz += "\x1b[1 q";
        break;
    case CursorStyle::Underline:
        sz += "\x1b[3 q";
        break;
    case CursorStyle::Hidden:
        break;
    }
}
