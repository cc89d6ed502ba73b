// The helpers of the framed controls (framed-control.h).
#include "kw-text/controls/framed-control.h"

#include <algorithm>
#include <string>

#include "kw-text/controls/control-util.h"
#include "kw-text/controls/scrollbar.h"

// Draws the box and title of a framed control, works out the rectangle left for its contents, and
// creates, places and colours the scroll bars beside it. CtlInnerArea and CtlPlaceBars read the
// same system values for a bar's thickness, so the space one leaves fits the bar the other sets.
// CtlBarScale converts between a 64-bit range and the bar's positions. No state is kept here: bar
// handles go into the control's window words, and the scale belongs to the caller.
void CtlPaintTitledBorder(PS *pps, std::string_view title, int cxTitle, uint16_t usBorder, uint16_t fsBox,
                          uint16_t usMnemonic, bool fDisabled)
{
    PsDrawBox(pps, nullptr, "\xDA\xBF\xC0\xD9\xC4\xC4\xB3\xB3", usBorder, fsBox);
    const size_t posTilde = title.find('~');
    std::string sShown(title);
    // With the tilde gone its index is that of the mnemonic letter: "E~xit" becomes "Exit" and
    // index 1 is the "x". A second tilde stays in the text.
    if (posTilde != std::string_view::npos)
        sShown.erase(posTilde, 1);
    // A negative cxTitle becomes 0 before the cast, which would otherwise turn it into a huge
    // length.
    const auto cchShown =
        static_cast<int16_t>(std::min<size_t>(sShown.size(), static_cast<size_t>(std::max(cxTitle, 0))));
    PsWriteText(pps, 1, 0, sShown.c_str(), cchShown, 0, PSO_CHARONLY);
    // A tilde at the very end has no letter after it, and a letter cut off by cxTitle must not
    // colour a border cell.
    if (posTilde != std::string_view::npos && !fDisabled && posTilde < sShown.size() &&
        static_cast<int>(posTilde) < cxTitle)
        PsFillCells(pps, static_cast<int16_t>(1 + posTilde), 0, 1, usMnemonic, PSO_ATTRONLY);
}

bool CtlInnerArea(HWND hwnd, bool fBorder, bool fVertBar, bool fHorzBar, RECTL *prcl)
{
    RECTL rcl;
    WinQueryWindowRect(hwnd, &rcl);
    const int cxBar = std::max<int>(1, WinQuerySysValue(SV_CXVSCROLL));
    const int cyBar = std::max<int>(1, WinQuerySysValue(SV_CYHSCROLL));
    if (fBorder) {
        rcl.xLeft += 1;
        rcl.yTop += 1;
    }
    // The edges are inclusive and a bar takes the place of the border's edge, so just one of the
    // two is subtracted: columns 0 to 19 with a border and a one-cell bar become 1 to 18.
    rcl.xRight = static_cast<int16_t>(rcl.xRight - (fVertBar ? cxBar : fBorder ? 1 : 0));
    rcl.yBottom = static_cast<int16_t>(rcl.yBottom - (fHorzBar ? cyBar : fBorder ? 1 : 0));
    if (WinIsRectEmpty(&rcl))
        return false;
    *prcl = rcl;
    return true;
}

HWND CtlCreateBar(HWND hwnd, bool fVert)
{
    // The bar starts with no size; CtlPlaceBars gives it its place.
    const uint32_t flBar = WS_VISIBLE | (CtlStyle(hwnd) & WS_DISABLED) | (fVert ? SBS_VERT : SBS_HORZ);
    return WinCreateWindow(hwnd, "#SBAR", nullptr, flBar, 0, 0, 0, 0, hwnd, HWND_TOP,
                           fVert ? FID_VERTSCROLL : FID_HORZSCROLL, nullptr);
}

bool CtlCreateBars(HWND hwnd, bool fVert, bool fHorz, int16_t qwpVert, int16_t qwpHorz)
{
    for (const bool fBarVert : {true, false}) {
        if (!(fBarVert ? fVert : fHorz))
            continue;
        const HWND hwndBar = CtlCreateBar(hwnd, fBarVert);
        if (!hwndBar)
            return false;
        WinSetWindowPtr(hwnd, fBarVert ? qwpVert : qwpHorz, hwndBar);
    }
    return true;
}

void CtlPlaceBars(HWND hwnd, HWND hwndVert, HWND hwndHorz, const RECTL &rclArea)
{
    const auto cxBar = static_cast<int16_t>(std::max<int>(1, WinQuerySysValue(SV_CXVSCROLL)));
    const auto cyBar = static_cast<int16_t>(std::max<int>(1, WinQuerySysValue(SV_CYHSCROLL)));
    // Both edges belong to the area, hence the 1; a reversed rectangle gives length 0, not a
    // negative one.
    const auto cx = static_cast<int16_t>(rclArea.xRight >= rclArea.xLeft ? rclArea.xRight - rclArea.xLeft + 1 : 0);
    const auto cy = static_cast<int16_t>(rclArea.yBottom >= rclArea.yTop ? rclArea.yBottom - rclArea.yTop + 1 : 0);
    if (hwndVert && WinQueryWindow(hwndVert, QW_PARENT) == hwnd)
        WinSetWindowPos(hwndVert, nullptr, static_cast<int16_t>(rclArea.xRight + 1), rclArea.yTop, cxBar, cy,
                        SWP_MOVE | SWP_SIZE);
    if (hwndHorz && WinQueryWindow(hwndHorz, QW_PARENT) == hwnd)
        WinSetWindowPos(hwndHorz, nullptr, rclArea.xLeft, static_cast<int16_t>(rclArea.yBottom + 1), cx, cyBar,
                        SWP_MOVE | SWP_SIZE);
}

bool CtlAnswerBarColors(MPARAM mp1, MPARAM mp2, uint16_t usBorder, uint16_t usDisabled)
{
    auto *paus = PVOIDFROMMP<uint16_t>(mp2);
    const uint16_t id = SHORT1FROMMP(mp1);
    if (!paus || SHORT2FROMMP(mp1) != CSC_SCROLLBAR || (id != FID_VERTSCROLL && id != FID_HORZSCROLL))
        return false;
    // The attribute is the high byte: cell 0x1EB1 with usBorder 0x7000 becomes 0x70B1.
    paus[0] = static_cast<uint16_t>((paus[0] & 0x00FF) | (usBorder & 0xFF00));
    paus[1] = static_cast<uint16_t>((paus[1] & 0x00FF) | (usDisabled & 0xFF00));
    return true;
}

namespace {

// a * b / c without the product overflowing; c > 0.
int64_t MulDiv(int64_t a, int64_t b, int64_t c) { return static_cast<int64_t>(static_cast<__int128>(a) * b / c); }

}  // namespace

CtlBarScale CtlBarScale::For(int64_t lMax)
{
    CtlBarScale scale;
    scale.fScaled = lMax > kMaxBarPos;
    return scale;
}

int64_t CtlBarScale::ToBar(int64_t l, int64_t lMax) const
{
    if (!fScaled || lMax <= 0)
        return l;
    // Division rounds down: with lMax 65534, both 100 and 101 give bar position 50, which FromBar
    // turns back into 100.
    return l >= lMax ? kMaxBarPos : std::max<int64_t>(MulDiv(l, kMaxBarPos, lMax), 0);
}

int64_t CtlBarScale::FromBar(int64_t lPos, int64_t lMax) const
{
    if (!fScaled || lMax <= 0)
        return lPos;
    return lPos >= kMaxBarPos ? lMax : std::max<int64_t>(MulDiv(lPos, lMax, kMaxBarPos), 0);
}

std::optional<MRESULT> CtlTitleMessage(HWND hwnd, uint16_t msg, MPARAM mp1, const char *pszTitle, uint16_t cchTitle,
                                       void (*pfnSetTitle)(HWND hwnd, const char *pszText))
{
    switch (msg) {
    case WM_SETWINDOWPARAMS:
        if (const WNDPARAMS *pwprm = CtlTextToSet(mp1))
            pfnSetTitle(hwnd, pwprm->pszText);
        return TRUE;
    case WM_QUERYWINDOWPARAMS:
        return CtlQueryText(mp1, pszTitle, cchTitle);
    case WM_MATCHMNEMONIC:
        return CtlMatchMnemonic(pszTitle, static_cast<char>(SHORT1FROMMP(mp1))) ? TRUE : FALSE;
    }
    // An empty optional tells the caller to handle the message itself, which a zero result could
    // not.
    return std::nullopt;
}
