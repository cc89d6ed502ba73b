// Menu texts and layout: the "~" mnemonic and the tab of an item text, and where the
// items of a bar and of a pull-down stand. Pure functions over the item records.
#include <algorithm>

#include "kw-text/core/menus/menu.h"
#include "kw-text/core/resources/resource.h"

namespace {

// The position of the "~" that marks a mnemonic, or npos: only the first "~", only
// before any tab, and only with a character after it that is not the tab.
size_t MnemonicTilde(const std::string &szText)
{
    const size_t iTilde = szText.find('~');
    const size_t iTab = szText.find('\t');
    if (iTilde == std::string::npos || iTilde > iTab || iTilde + 1 >= szText.size() || szText[iTilde + 1] == '\t')
        return std::string::npos;
    return iTilde;
}

int16_t ItemWidth(const MenuItem &item)
{
    if ((item.afStyle & MIS_TEXT) && item.cchDisplay > 0)
        return static_cast<int16_t>(std::min<int>(item.cchDisplay, 0x7FFF));
    return 1;
}

}  // namespace

uint16_t MenuDisplayLength(const std::string &szText)
{
    const size_t cch = szText.size() - (MnemonicTilde(szText) != std::string::npos ? 1 : 0);
    return static_cast<uint16_t>(std::min<size_t>(cch, 0xFFFF));
}

MenuTextParts SplitMenuText(const std::string &szText, bool fBar)
{
    MenuTextParts parts;
    const size_t iTilde = MnemonicTilde(szText);
    const size_t iTab = fBar ? std::string::npos : szText.find('\t');
    parts.szLabel = szText.substr(0, iTab);
    if (iTab != std::string::npos)
        parts.szAccel = szText.substr(iTab + 1);
    if (iTilde != std::string::npos) {
        parts.szLabel.erase(iTilde, 1);
        parts.iMnemonic = static_cast<int>(iTilde);
        parts.chMnemonic = parts.szLabel[iTilde];
    }
    return parts;
}

void LayoutMenuBar(std::span<MenuItem> aItems, int16_t cxBar, int16_t cyBar)
{
    int x = 0;
    int iFirstSeparator = -1;
    for (size_t i = 0; i < aItems.size(); ++i) {
        MenuItem &item = aItems[i];
        const int cx = ItemWidth(item);
        item.rcl = RECTL{static_cast<int16_t>(x), 0, static_cast<int16_t>(x + cx - 1), static_cast<int16_t>(cyBar - 1)};
        x += cx;
        item.afStyle &= static_cast<uint16_t>(~MIS_BARSEPARATOR);
        if (item.afStyle & MIS_SEPARATOR) {
            if (iFirstSeparator < 0)
                iFirstSeparator = static_cast<int>(i);
            else
                item.afStyle |= MIS_BARSEPARATOR;
        }
    }
    if (iFirstSeparator < 0 || aItems.empty())
        return;
    // The first separator grows so that the items after it stand at the bar's right end.
    const int cxGrow = (cxBar - 1) - aItems.back().rcl.xRight;
    if (cxGrow <= 0)
        return;
    aItems[iFirstSeparator].rcl.xRight = static_cast<int16_t>(aItems[iFirstSeparator].rcl.xRight + cxGrow);
    for (size_t i = iFirstSeparator + 1; i < aItems.size(); ++i)
        WinOffsetRect(&aItems[i].rcl, static_cast<int16_t>(cxGrow), 0);
}

SIZEL LayoutPullDown(std::span<MenuItem> aItems)
{
    int xRightMost = 2;
    int y = 1;
    for (MenuItem &item : aItems) {
        const int xRight = (item.afStyle & MIS_TEXT) ? 2 + item.cchDisplay - 1 : 2;
        item.rcl =
            RECTL{2, static_cast<int16_t>(y), static_cast<int16_t>(std::min(xRight, 0x7FF0)), static_cast<int16_t>(y)};
        xRightMost = std::max(xRightMost, static_cast<int>(item.rcl.xRight));
        ++y;
    }
    // One border row below the last item; the check mark, submenu mark and border
    // columns right of the widest one.
    return SIZEL{static_cast<int16_t>(xRightMost + 3), static_cast<int16_t>(std::min(y + 1, 0x7FFF))};
}
