// The tree's painting: the border with its title, and one row per shown item from the
// top item down: the current-item marker, the connecting lines of its ancestors and
// its own, the expand mark and the text (or the owner's drawing of it).
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "kw-text/controls/control-util.h"
#include "kw-text/controls/tree-internal.h"
#include "kw-text/core/painting/painting.h"
#include "kw-text/core/queue/queue.h"

namespace {

constexpr char kCurrentMarker = '\x10';

// One level's piece of the connecting lines, with its leading blank.
constexpr const char *kPassing = " \xB3  ";       // an ancestor with a later sibling
constexpr const char *kEmpty = "    ";            // an ancestor without
constexpr const char *kBranch = " \xC3\xC4\xC4";  // the item, a later sibling below it
constexpr const char *kLast = " \xC0\xC4\xC4";    // the item, the last of its parent

// The marker, the indentation and the expand mark of an item's row.
std::string RowPrefix(const TreeStore &store, int32_t i, uint32_t fl)
{
    const TreeStore::Item &item = store.At(i);
    const int iLevel = item.usLevel;
    const bool fButtons = (fl & TS_BUTTONS) != 0;
    std::string s(1, (item.fs & TIS_CURRENT) ? kCurrentMarker : ' ');
    if (fl & TS_NOLINES) {
        s.append(static_cast<size_t>(fButtons ? 4 * iLevel : iLevel), ' ');
    } else if (iLevel > 0) {
        // The ancestors from level 1 down to the parent, found up the parent links.
        std::vector<int32_t> ancestors;
        for (int32_t j = item.iParent; j >= 0 && store.At(j).usLevel > 0; j = store.At(j).iParent)
            ancestors.push_back(j);
        const size_t iSkip = fButtons ? 0 : 1;
        for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it)
            s += (store.HasLaterSibling(*it) ? kPassing : kEmpty) + iSkip;
        s += (store.HasLaterSibling(i) ? kBranch : kLast) + iSkip;
    }
    if (fButtons)
        s += !store.HasChildren(i) ? "    " : (item.fs & TIS_COLLAPSED) ? "[+] " : "[-] ";
    return s;
}

uint16_t RowColor(const std::array<uint16_t, TCC_COUNT> &colors, uint16_t fsItem, bool fShowSel)
{
    const bool fSelected = fShowSel && (fsItem & TIS_SELECTED);
    if (fsItem & TIS_GREY)
        return colors[fSelected ? TCC_GREYSELECTED : TCC_GREY];
    return colors[fSelected ? TCC_SELECTED : TCC_ITEM];
}

void PaintBorder(HWND hwnd, PS *pps, const TrState &st)
{
    const uint32_t fl = CtlStyle(hwnd);
    const bool fDisabled = (fl & WS_DISABLED) != 0;
    const uint16_t usBorder = TrColor(hwnd, fDisabled ? TCC_DISABLED : TCC_BORDER);
    if (fl & TS_BORDER)
        CtlPaintTitledBorder(pps, st.title, st.Columns(), usBorder, PSO_BORDER, TrColor(hwnd, TCC_MNEMONIC), fDisabled);
    else if ((fl & TS_VSCROLL) && (fl & TS_HSCROLL))
        PsFillCells(pps, static_cast<int16_t>(st.rclText.xRight + 1), static_cast<int16_t>(st.rclText.yBottom + 1), 1,
                    usBorder, 0);
}

// Writes the part of a row's characters that falls in the text area.
void WriteVisible(PS *pps, const TrState &st, int16_t y, const std::string &line, uint16_t usCell)
{
    const size_t iFrom = std::min(static_cast<size_t>(st.cxScroll), line.size());
    const int cch = static_cast<int>(std::min(line.size() - iFrom, static_cast<size_t>(st.Columns())));
    PsWriteTextField(pps, st.rclText.xLeft, y, line.data() + iFrom, static_cast<int16_t>(cch),
                     static_cast<int16_t>(st.Columns()), usCell, 0);
}

}  // namespace

void TrPaint(HWND hwnd, PS *pps)
{
    TrState &st = *TrGet(hwnd);
    if (st.fs & TF_NOREFRESH)
        return;
    if (!(st.fs & TF_BORDERDRAWN)) {
        PaintBorder(hwnd, pps, st);
        st.fs |= TF_BORDERDRAWN;
    }
    const uint32_t fl = CtlStyle(hwnd);
    std::array<uint16_t, TCC_COUNT> colors{};
    for (int k = 0; k < TCC_COUNT; ++k)
        colors[static_cast<size_t>(k)] = TrColor(hwnd, k);
    const bool fShowSel = (st.fs & TF_SHOWSEL) != 0;
    const int cxBefore = st.cxWidest;
    int32_t i = st.Count() == 0 ? -1 : st.store.IsVisible(st.iTop) ? st.iTop : st.store.NextVisible(st.iTop);
    for (int row = 0; row < st.Rows(); ++row) {
        const auto y = static_cast<int16_t>(st.rclText.yTop + row);
        if (i < 0) {
            PsFillCells(pps, st.rclText.xLeft, y, static_cast<int16_t>(st.Columns()), colors[TCC_ITEM], 0);
            continue;
        }
        const TreeStore::Item &item = st.store.At(i);
        std::string line = RowPrefix(st.store, i, fl);
        const int cxPrefix = static_cast<int>(line.size());
        const uint16_t usCell = RowColor(colors, item.fs, fShowSel);
        if (fl & TS_OWNERDRAW) {
            WriteVisible(pps, st, y, line, usCell);
            TREEDRAWITEM tdi;
            tdi.hwnd = hwnd;
            tdi.pps = pps;
            tdi.xText = static_cast<int16_t>(st.rclText.xLeft - st.cxScroll + cxPrefix);
            tdi.fsItem = static_cast<uint16_t>(item.fs & TreeStore::kPublicFlags);
            tdi.rclItem = RECTL{static_cast<int16_t>(st.rclText.xLeft - st.cxScroll), y,
                                static_cast<int16_t>(st.rclText.xRight - st.cxScroll), y};
            tdi.iItem = i;
            tdi.ulUser = item.ulUser;
            tdi.pszText = item.pszText;
            tdi.pausColors = colors.data();
            const MRESULT cxDrawn =
                WinSendMsg(hwnd, WM_DRAWITEM, MPFROMSHORT(WinQueryWindowUShort(hwnd, QWS_ID)), MPFROMP(&tdi));
            if (!WinIsWindow(hwnd))
                return;
            st.cxWidest =
                static_cast<int>(std::clamp<MRESULT>(cxPrefix + std::max<MRESULT>(cxDrawn, 0), st.cxWidest, 0x7FFF));
        } else {
            // Only as much of the text as the view can show is laid out.
            const size_t cchWanted = static_cast<size_t>(std::max(0, st.cxScroll + st.Columns() - cxPrefix));
            if (item.pszText)
                line.append(item.pszText, std::min<size_t>(item.cchText, cchWanted));
            WriteVisible(pps, st, y, line, usCell);
            st.cxWidest = static_cast<int>(std::clamp<int64_t>(int64_t{cxPrefix} + item.cchText, st.cxWidest, 0x7FFF));
        }
        i = st.store.NextVisible(i);
    }
    if (st.cxWidest != cxBefore)
        TrUpdateBarsLater(hwnd);
}
