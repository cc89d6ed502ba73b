// The parsers of captured screens: terminal text with SGR colours back into code page 437
// cells, and the Linux console's /dev/vcsa image. Both take any bytes without harm.
#include <algorithm>
#include <cstring>
#include <string>

#include "kw-text/device/display/display.h"
#include "kw-text/device/display/glyphs.h"
#include "kw-text/device/shell/screen-capture.h"
#include "kw-text/device/terminal/terminal-sgr.h"

namespace {

constexpr uint16_t kBlankCell = 0x0720;

// The standard VGA text palette, PC colour order.
constexpr uint8_t kVgaPalette[16][3] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
};

// Characters that take no cell of their own (combining marks, joiners, variation
// selectors) and those that take two (East Asian wide and emoji).
struct Range {
    char32_t chFirst, chLast;
};
constexpr Range kZeroWidth[] = {
    {0x0300, 0x036F}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF}, {0x200B, 0x200F},
    {0x2060, 0x2064}, {0x20D0, 0x20FF}, {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F},
};
// The emoji that terminals draw two cells wide are listed one by one below U+2B56.
constexpr Range kWide[] = {
    {0x1100, 0x115F},   {0x231A, 0x231B},   {0x2329, 0x232A},   {0x23E9, 0x23EC},   {0x23F0, 0x23F0},
    {0x23F3, 0x23F3},   {0x25FD, 0x25FE},   {0x2614, 0x2615},   {0x2648, 0x2653},   {0x267F, 0x267F},
    {0x2693, 0x2693},   {0x26A1, 0x26A1},   {0x26AA, 0x26AB},   {0x26BD, 0x26BE},   {0x26C4, 0x26C5},
    {0x26CE, 0x26CE},   {0x26D4, 0x26D4},   {0x26EA, 0x26EA},   {0x26F2, 0x26F3},   {0x26F5, 0x26F5},
    {0x26FA, 0x26FA},   {0x26FD, 0x26FD},   {0x2705, 0x2705},   {0x270A, 0x270B},   {0x2728, 0x2728},
    {0x274C, 0x274C},   {0x274E, 0x274E},   {0x2753, 0x2755},   {0x2757, 0x2757},   {0x2795, 0x2797},
    {0x27B0, 0x27B0},   {0x27BF, 0x27BF},   {0x2B1B, 0x2B1C},   {0x2B50, 0x2B50},   {0x2B55, 0x2B55},
    {0x2E80, 0x303E},   {0x3041, 0x33FF},   {0x3400, 0x4DBF},   {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},
    {0xA960, 0xA97F},   {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},   {0xFE10, 0xFE19},   {0xFE30, 0xFE6F},
    {0xFF00, 0xFF60},   {0xFFE0, 0xFFE6},   {0x16FE0, 0x18CFF}, {0x1B000, 0x1B2FF}, {0x1F004, 0x1F004},
    {0x1F0CF, 0x1F0CF}, {0x1F18E, 0x1F18E}, {0x1F191, 0x1F19A}, {0x1F200, 0x1F251}, {0x1F300, 0x1F320},
    {0x1F32D, 0x1F335}, {0x1F337, 0x1F37C}, {0x1F37E, 0x1F393}, {0x1F3A0, 0x1F3CA}, {0x1F3CF, 0x1F3D3},
    {0x1F3E0, 0x1F3F0}, {0x1F3F4, 0x1F3F4}, {0x1F3F8, 0x1F43E}, {0x1F440, 0x1F440}, {0x1F442, 0x1F4FC},
    {0x1F4FF, 0x1F53D}, {0x1F54B, 0x1F54E}, {0x1F550, 0x1F567}, {0x1F57A, 0x1F57A}, {0x1F595, 0x1F596},
    {0x1F5A4, 0x1F5A4}, {0x1F5FB, 0x1F64F}, {0x1F680, 0x1F6C5}, {0x1F6CC, 0x1F6CC}, {0x1F6D0, 0x1F6D2},
    {0x1F6D5, 0x1F6D7}, {0x1F6DC, 0x1F6DF}, {0x1F6EB, 0x1F6EC}, {0x1F6F4, 0x1F6FC}, {0x1F7E0, 0x1F7EB},
    {0x1F7F0, 0x1F7F0}, {0x1F90C, 0x1F93A}, {0x1F93C, 0x1F945}, {0x1F947, 0x1F9FF}, {0x1FA70, 0x1FAFF},
    {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD},
};

template <size_t N>
bool InRanges(const Range (&aRanges)[N], char32_t ch)
{
    return std::any_of(std::begin(aRanges), std::end(aRanges),
                       [ch](const Range &r) { return ch >= r.chFirst && ch <= r.chLast; });
}

// The colours and attributes in force while the text is read.
struct Pen {
    int iFore = -1;  // PC colour, -1 the terminal's default
    int iBack = -1;
    bool fForeBasic = true;  // one of the eight basic colours, which bold brightens
    bool fBold = false;
    bool fReverse = false;

    uint8_t Attribute() const
    {
        int iF = iFore < 0 ? 7 : iFore;
        int iB = iBack < 0 ? 0 : iBack;
        if (fBold && fForeBasic && iF < 8)
            iF |= 8;
        if (fReverse)
            std::swap(iF, iB);
        return uint8_t((iB << 4) | iF);
    }
};

// One SGR parameter with its colon-separated sub-parameters; -1 for an empty one.
using Param = std::vector<int>;

std::vector<Param> SplitParams(std::string_view sz)
{
    std::vector<Param> params(1);
    int iValue = -1;
    for (char ch : sz) {
        if (ch >= '0' && ch <= '9') {
            iValue = std::min((iValue < 0 ? 0 : iValue) * 10 + (ch - '0'), 100000);
        } else if (ch == ':' || ch == ';') {
            params.back().push_back(iValue);
            iValue = -1;
            if (ch == ';')
                params.emplace_back();
        }
    }
    params.back().push_back(iValue);
    return params;
}

int Clamp255(int i) { return std::clamp(i, 0, 255); }

// The colour that follows 38 or 48, in its colon form (38:5:n, 38:2:[id:]r:g:b) or its
// semicolon form (38;5;n, 38;2;r;g;b), which uses up the following parameters.
// -1 when it is malformed; fBasic tells whether it is one of the basic eight.
int ExtendedColour(const std::vector<Param> &params, size_t &i, bool &fBasic)
{
    const Param &p = params[i];
    fBasic = false;
    if (p.size() > 1) {
        if (p[1] == 5 && p.size() >= 3) {
            fBasic = p[2] >= 0 && p[2] < 8;
            return Xterm256ToPc(uint8_t(Clamp255(p[2])));
        }
        if (p[1] == 2 && p.size() >= 5) {
            const size_t iRed = p.size() - 3;
            return NearestPcColour(uint8_t(Clamp255(p[iRed])), uint8_t(Clamp255(p[iRed + 1])),
                                   uint8_t(Clamp255(p[iRed + 2])));
        }
        return -1;
    }
    if (i + 1 >= params.size())
        return -1;
    const int iMode = params[i + 1][0];
    if (iMode == 5 && i + 2 < params.size()) {
        const int iIndex = params[i + 2][0];
        i += 2;
        fBasic = iIndex >= 0 && iIndex < 8;
        return Xterm256ToPc(uint8_t(Clamp255(iIndex)));
    }
    if (iMode == 2 && i + 4 < params.size()) {
        const int iRed = params[i + 2][0], iGreen = params[i + 3][0], iBlue = params[i + 4][0];
        i += 4;
        return NearestPcColour(uint8_t(Clamp255(iRed)), uint8_t(Clamp255(iGreen)), uint8_t(Clamp255(iBlue)));
    }
    i = params.size();  // nothing after a malformed colour can be trusted
    return -1;
}

void ApplySgr(Pen &pen, std::string_view szParams)
{
    const std::vector<Param> params = SplitParams(szParams);
    for (size_t i = 0; i < params.size(); ++i) {
        const int n = params[i][0] < 0 ? 0 : params[i][0];
        if (n == 0) {
            pen = Pen{};
        } else if (n == 1) {
            pen.fBold = true;
        } else if (n == 22) {
            pen.fBold = false;
        } else if (n == 7) {
            pen.fReverse = true;
        } else if (n == 27) {
            pen.fReverse = false;
        } else if (n >= 30 && n <= 37) {
            pen.iFore = PcToAnsiColour(uint8_t(n - 30));
            pen.fForeBasic = true;
        } else if (n == 39) {
            pen.iFore = -1;
            pen.fForeBasic = true;
        } else if (n >= 40 && n <= 47) {
            pen.iBack = PcToAnsiColour(uint8_t(n - 40));
        } else if (n == 49) {
            pen.iBack = -1;
        } else if (n >= 90 && n <= 97) {
            pen.iFore = PcToAnsiColour(uint8_t(n - 90 + 8));
            pen.fForeBasic = false;
        } else if (n >= 100 && n <= 107) {
            pen.iBack = PcToAnsiColour(uint8_t(n - 100 + 8));
        } else if (n == 38 || n == 48) {
            bool fBasic = false;
            const int iColour = ExtendedColour(params, i, fBasic);
            if (iColour < 0)
                continue;
            if (n == 38) {
                pen.iFore = iColour;
                pen.fForeBasic = fBasic;
            } else {
                pen.iBack = iColour;
            }
        }
        // Blink, dim, italic, underline and the rest have no colour of their own.
    }
}

class AnsiScreenReader {
public:
    AnsiScreenReader(uint16_t cx, uint16_t cy)
    {
        img_.cx = cx;
        img_.cy = cy;
        img_.cells.assign(size_t(cx) * cy, kBlankCell);
    }

    CellImage Read(std::string_view sz)
    {
        size_t i = 0;
        while (i < sz.size()) {
            const auto b = uint8_t(sz[i]);
            if (b == 0x1B) {
                i = Escape(sz, i);
            } else if (b == '\n') {
                ++y_;
                x_ = 0;
                ++i;
            } else if (b == '\t') {
                x_ = (x_ / 8 + 1) * 8;
                ++i;
            } else if (b < 0x20 || b == 0x7F) {
                ++i;  // other controls show nothing
            } else {
                const Utf8Char uc = DecodeUtf8(sz.substr(i));
                Put(uc.ch);
                i += uc.cb;
            }
        }
        return std::move(img_);
    }

private:
    // Skips an escape sequence starting at i; an SGR changes the pen. Returns the index
    // after it (the end of the text for one cut short).
    size_t Escape(std::string_view sz, size_t i)
    {
        if (i + 1 >= sz.size())
            return sz.size();
        const char chKind = sz[i + 1];
        if (chKind == '[') {
            size_t j = i + 2;
            const size_t iParams = j;
            while (j < sz.size() && uint8_t(sz[j]) >= 0x20 && uint8_t(sz[j]) <= 0x3F)
                ++j;
            if (j >= sz.size())
                return sz.size();
            const auto bFinal = uint8_t(sz[j]);
            if (bFinal < 0x40 || bFinal > 0x7E)
                return j;  // broken off: the byte that broke it is read as text again
            const std::string_view szParams = sz.substr(iParams, j - iParams);
            const bool fPrivate = !szParams.empty() && szParams[0] >= '<' && szParams[0] <= '?';
            const bool fIntermediate = szParams.find_first_of(" !\"#$%&'()*+,-./") != szParams.npos;
            if (bFinal == 'm' && !fPrivate && !fIntermediate)
                ApplySgr(pen_, szParams);
            return j + 1;
        }
        if (chKind == ']' || chKind == 'P' || chKind == '_' || chKind == '^') {
            // A string (OSC, DCS, APC, PM) ends with BEL or ESC backslash.
            for (size_t j = i + 2; j < sz.size(); ++j) {
                if (sz[j] == '\a')
                    return j + 1;
                if (sz[j] == 0x1B && j + 1 < sz.size() && sz[j + 1] == '\\')
                    return j + 2;
            }
            return sz.size();
        }
        return i + 2;
    }

    void Put(char32_t ch)
    {
        if (InRanges(kZeroWidth, ch))
            return;
        const uint8_t bGlyph = NearestGlyph(ch);
        PutCell(bGlyph);
        if (InRanges(kWide, ch))
            PutCell(WideRightHalf(bGlyph));
    }

    void PutCell(uint8_t bGlyph)
    {
        if (x_ < img_.cx && y_ < img_.cy)
            img_.cells[size_t(y_) * img_.cx + size_t(x_)] = MakeCell(bGlyph, pen_.Attribute());
        ++x_;
    }

    CellImage img_;
    Pen pen_;
    size_t x_ = 0;
    size_t y_ = 0;
};

}  // namespace

uint8_t NearestPcColour(uint8_t bRed, uint8_t bGreen, uint8_t bBlue)
{
    uint8_t bBest = 0;
    long lBest = -1;
    for (uint8_t b = 0; b < 16; ++b) {
        const long dr = long(bRed) - kVgaPalette[b][0];
        const long dg = long(bGreen) - kVgaPalette[b][1];
        const long db = long(bBlue) - kVgaPalette[b][2];
        const long l = dr * dr + dg * dg + db * db;
        if (lBest < 0 || l < lBest) {
            lBest = l;
            bBest = b;
        }
    }
    return bBest;
}

uint8_t Xterm256ToPc(uint8_t bIndex)
{
    if (bIndex < 16)
        return PcToAnsiColour(bIndex);  // the swap of red and blue works both ways
    if (bIndex < 232) {
        constexpr uint8_t kLevels[6] = {0, 95, 135, 175, 215, 255};
        const int i = bIndex - 16;
        return NearestPcColour(kLevels[i / 36], kLevels[(i / 6) % 6], kLevels[i % 6]);
    }
    const auto bGrey = uint8_t(8 + 10 * (bIndex - 232));
    return NearestPcColour(bGrey, bGrey, bGrey);
}

CellImage ParseAnsiScreen(std::string_view szText, uint16_t cx, uint16_t cy)
{
    return AnsiScreenReader(cx, cy).Read(szText);
}

std::optional<CellImage> ParseVcsa(std::span<const uint8_t> bytes, std::span<const uint8_t> unicode)
{
    if (bytes.size() < 4)
        return std::nullopt;
    CellImage img;
    img.cy = bytes[0];
    img.cx = bytes[1];
    img.xCursor = bytes[2];
    img.yCursor = bytes[3];
    const size_t cCells = size_t(img.cx) * img.cy;
    if (cCells == 0 || bytes.size() < 4 + 2 * cCells)
        return std::nullopt;
    img.cells.resize(cCells);
    std::memcpy(img.cells.data(), bytes.data() + 4, 2 * cCells);
    if (unicode.size() == 4 * cCells) {
        for (size_t i = 0; i < cCells; ++i) {
            uint32_t ch = 0;
            std::memcpy(&ch, unicode.data() + 4 * i, 4);
            img.cells[i] = MakeCell(ch ? NearestGlyph(char32_t(ch)) : uint8_t{' '}, CellAttr(img.cells[i]));
        }
    }
    return img;
}
