// Drawing a menu into its cell buffer (a bar, or a pull-down in its border, with the
// mnemonics, accelerator texts, check marks and submenu marks), and its colour set.
#include <algorithm>
#include <cstring>

#include "kw-text/core/menus/menu.h"
#include "kw-text/core/painting/ps.h"
#include "kw-text/core/resources/resource.h"

namespace {

// Top-left, top-right, bottom-left, bottom-right corner, top, bottom, left, right edge.
constexpr char kPullDownBorder[] = "\xDA\xBF\xC0\xD9\xC4\xC4\xB3\xB3";

constexpr uint8_t kChCheckMark = 0xFB;
constexpr uint8_t kChSubMenuMark = 0x10;
constexpr uint8_t kChBarSeparator = 0xB3;
constexpr uint8_t kChSepLeft = 0xC3;
constexpr uint8_t kChSepLine = 0xC4;
constexpr uint8_t kChSepRight = 0xB4;

// The colour sits in the high byte and the character in the low one. Any character already in
// usColor is dropped, so Cell(0x1F41, 0x20) gives 0x1F20.
constexpr uint16_t Cell(uint16_t usColor, uint8_t ch) { return static_cast<uint16_t>((usColor & 0xFF00) | ch); }

// The text and mnemonic colours an item is drawn in.
struct ItemColors {
    uint16_t usText;
    uint16_t usMnemonic;
};

// Disabled is tested before anything else, and such an item gets one colour for both parts, so its
// mnemonic does not stand out. Selection then picks between the plain and the SEL entry of the
// colour set.
ItemColors ColorsOf(const MenuItem &item, const MenuData &md)
{
    const bool fSelected = (item.afAttribute & MIA_HILITED) != 0;
    if (item.afAttribute & MIA_DISABLED) {
        const uint16_t us = md.acolors[fSelected ? MCC_SELDISABLED : MCC_DISABLED];
        return {us, us};
    }
    return {md.acolors[fSelected ? MCC_SELTEXT : MCC_TEXT], md.acolors[fSelected ? MCC_SELMNEMONIC : MCC_MNEMONIC]};
}

void PaintSeparator(PS *pps, const MenuItem &item, const MenuData &md, bool fBar)
{
    // In a bar the line stands in the last column of the item's rectangle, so the first separator,
    // which LayoutMenuBar may widen, shows it right before the next item. Only characters are
    // written; the colours already there stay.
    if (fBar) {
        const auto cy = static_cast<int16_t>(item.rcl.yBottom - item.rcl.yTop + 1);
        PsFillCells(pps, item.rcl.xRight, item.rcl.yTop, cy, kChBarSeparator, PSO_VERTICAL | PSO_CHARONLY);
        return;
    }
    // In a pull-down the line runs over the border columns too, replacing the frame drawn earlier.
    // With cx 20, xRight is 19 and the middle part fills the 18 cells from column 1 to 18.
    const uint16_t usColor = md.acolors[MCC_BACKGROUND];
    const int16_t xRight = static_cast<int16_t>(pps->cx - 1);
    const int16_t y = item.rcl.yTop;
    PsFillCells(pps, 0, y, 1, Cell(usColor, kChSepLeft), 0);
    PsFillCells(pps, 1, y, static_cast<int16_t>(xRight - 1), Cell(usColor, kChSepLine), 0);
    PsFillCells(pps, xRight, y, 1, Cell(usColor, kChSepRight), 0);
}

void PaintText(PS *pps, const MenuItem &item, ItemColors colors, bool fBar, bool fActive)
{
    const MenuTextParts parts = SplitMenuText(*item.text, fBar);
    const int16_t x = item.rcl.xLeft;
    const int16_t y = item.rcl.yTop;
    // A bar item's field is its own width; a pull-down's runs to the accelerator column.
    const int16_t xFieldEnd = fBar ? item.rcl.xRight : static_cast<int16_t>(pps->cx - 3);
    // LayoutPullDown asks for three columns beyond the widest text: an item of 10 characters ends
    // at column 11, cx is 14, and the field is again 2 to 11. A window too narrow for any text
    // gives width 0, not a negative one.
    const auto cxField = static_cast<int16_t>(std::max(0, xFieldEnd - x + 1));
    const auto cchLabel = static_cast<int16_t>(std::min<size_t>(parts.szLabel.size(), 0x7FFF));
    PsWriteTextField(pps, x, y, parts.szLabel.c_str(), cchLabel, cxField, Cell(colors.usText, ' '), 0);
    // Written after the label, whose field covers the same columns. The tab is counted in the
    // display length and so leaves a gap: "~Open\tF3" counts 7, its field is 2 to 8, the label
    // takes 2 to 5 and the accelerator 7 to 8.
    if (!parts.szAccel.empty()) {
        const auto cchAccel = static_cast<int16_t>(std::min<size_t>(parts.szAccel.size(), 0x7FFF));
        PsWriteText(pps, static_cast<int16_t>(xFieldEnd - cchAccel + 1), y, parts.szAccel.c_str(), cchAccel,
                    colors.usText, 0);
    }
    // iMnemonic counts from the label without its tilde, so it is also the column offset. A
    // mnemonic beyond the field is skipped, as its colour would land outside the item.
    if (fActive && parts.iMnemonic >= 0 && parts.iMnemonic < cxField)
        PsFillCells(pps, static_cast<int16_t>(x + parts.iMnemonic), y, 1, colors.usMnemonic, PSO_ATTRONLY);
}

// The check mark and submenu mark columns of a pull-down row.
void PaintMarks(PS *pps, const MenuItem &item, uint16_t usText)
{
    const int16_t y = item.rcl.yTop;
    // Both cells are written even without a mark, with character 0, so the colour of a selected
    // row also covers these columns.
    PsFillCells(pps, 1, y, 1, Cell(usText, (item.afAttribute & MIA_CHECKED) ? kChCheckMark : 0), 0);
    PsFillCells(pps, static_cast<int16_t>(pps->cx - 2), y, 1,
                Cell(usText, (item.afStyle & MIS_SUBMENU) ? kChSubMenuMark : 0), 0);
}

}  // namespace

void MenuPaint(HWND hwnd, PS *pps)
{
    MenuData *pmd = MenuDataOf(hwnd);
    if (!pmd || !pps || !pmd->fShown)
        return;
    // The painters below read each item's rcl, so the layout has to come first.
    MenuLayout(hwnd);
    const bool fBar = MenuIsBar(hwnd);
    const bool fActive = (WinQueryWindowULong(hwnd, QWL_STYLE) & MS_SHOWMNEMONIC) || MenuCurrent() == hwnd;
    const uint16_t usBackground = Cell(pmd->acolors[MCC_BACKGROUND], ' ');
    PsDrawBox(pps, nullptr, kPullDownBorder, usBackground, fBar ? PSO_FILL : PSO_FILL | PSO_BORDER);
    for (const MenuItem &item : pmd->aItems) {
        // Separators skip the marks step, which would overwrite the line in columns 1 and cx - 2.
        if (item.afStyle & MIS_SEPARATOR) {
            PaintSeparator(pps, item, *pmd, fBar);
            continue;
        }
        const ItemColors colors = ColorsOf(item, *pmd);
        if ((item.afStyle & MIS_TEXT) && !(item.afStyle & MIS_NODRAW) && item.text)
            PaintText(pps, item, colors, fBar, fActive);
        if (!fBar)
            PaintMarks(pps, item, colors.usText);
    }
    WinInvalidateRect(hwnd, nullptr, FALSE);
}

uint16_t MenuColorCode(HWND hwnd) { return MenuIsBar(hwnd) ? CSC_MENUBAR : CSC_PULLDOWN; }

// A non-null mp2 points to MCC_COUNT colours to take as they are; a null one starts from the
// system colours and lets the owner change them. The high half of mp1 is the colour code, checked
// only for given colours, and the low half asks for a repaint.
MRESULT MenuSetColors(HWND hwnd, MPARAM mp1, MPARAM mp2)
{
    MenuData *pmd = MenuDataOf(hwnd);
    if (!pmd)
        return FALSE;
    const uint16_t usCode = MenuColorCode(hwnd);
    std::array<uint16_t, MCC_COUNT> acolors{};
    if (const auto *pusCells = PVOIDFROMMP<const uint16_t>(mp2)) {
        if (SHORT2FROMMP(mp1) != usCode)
            return FALSE;
        std::copy_n(pusCells, MCC_COUNT, acolors.begin());
    } else {
        const int16_t iFirst = usCode == CSC_MENUBAR ? SYSCLR_MENUBARFIRST : SYSCLR_PULLDOWNFIRST;
        // Relies on the system colours of each menu kind being numbered in the same order as the
        // MCC_ indexes.
        for (int i = 0; i < MCC_COUNT; ++i)
            acolors[static_cast<size_t>(i)] = WinQuerySysColor(static_cast<int16_t>(iFirst + i));
        const uint16_t id = WinQueryWindowUShort(hwnd, QWS_ID);
        // The owner gets the address of the local array, so it can replace single entries in
        // place, and those it leaves alone keep the system colour.
        MenuSendToOwner(hwnd, WM_QUERYCOLORS, MPFROM2SHORT(id, usCode), MPFROMP(acolors.data()));
    }
    // The owner's answer may have run anything; the record is looked up again.
    if ((pmd = MenuDataOf(hwnd)) == nullptr)
        return FALSE;
    pmd->acolors = acolors;
    if (SHORT1FROMMP(mp1))
        WinInvalidateWindow(hwnd, FALSE);
    return TRUE;
}
