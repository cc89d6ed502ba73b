// The index "=Indx": the base's index file as lines of a tree control, which the
// inspector fills; choosing a line goes to its record, and the status line counts the
// entries.
#include <array>

#include "bases/windows/base-window-kind.h"
#include "bases/windows/base-windows.h"
#include "desk/desk.h"
#include "kw-text/controls/tree.h"

namespace {

// The selection always shown, both thumbs followed live.
constexpr uint32_t kIndxStyle = TS_ALWAYSSEL | TS_VTRACK | TS_HTRACK;

// Normal, selected, grey and grey selected lines.
constexpr std::array<DocColour, 4> kIndxColours = {
    {{TCC_ITEM, 4}, {TCC_SELECTED, 6}, {TCC_GREY, 7}, {TCC_GREYSELECTED, 7}}};

uint32_t ClientStyle() { return kIndxStyle; }

void UseScrollBars(HWND hwnd, HWND hwndVert, HWND hwndHorz)
{
    WinSetWindowPtr(hwnd, QWP_TRVSCROLL, hwndVert);
    WinSetWindowPtr(hwnd, QWP_TRHSCROLL, hwndHorz);
}

std::string Status(HWND hwnd)
{
    const BaseWindowData *pdata = BaseWindowDataOf(hwnd);
    return pdata ? IndxStatusText(pdata->ulFirst, pdata->szName) : std::string();
}

MRESULT Notify(HWND hwnd, MPARAM mp1, MPARAM mp2) { return BaseWindowNotify(kIndxKind, hwnd, mp1, mp2); }

MRESULT IndxWndProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2);

constexpr DocKind kIndxDoc = {
    .fsKind = kKindIndex,
    .pszBaseClass = "#TREE",
    .pszClass = kIndxClass,
    .pszIconTitle = " Index",
    .idAccel = IDA_INDX,
    .idPopup = IDM_INDX_POPUP,
    .usColorSet = CSC_TREE,
    .colours = kIndxColours,
    .fsCommands = 0,
    .pfnClientProc = IndxWndProc,
    .pfnStatusText = Status,
    .pfnHasSelection = nullptr,
    .pfnNotify = Notify,
    .pfnNewData = BaseWindowNewData,
};

MRESULT IndxWndProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    if (msg == WM_INDXSIZE)
        return BaseWindowStoreNumbers(hwnd, mp1, mp2);
    return BaseClientProc(kIndxKind, hwnd, msg, mp1, mp2);
}

}  // namespace

const BaseWindowKind kIndxKind = {
    .doc = kIndxDoc,
    .pszTitle = " Message Index ",
    .msgClosed = WM_INDXCLOSED,
    .msgForward = WM_INDXSELECT,
    .idPassFirst = 961,  // the first of the index window's command ids, unused so far
    .idPassLast = IDM_INDX_REFRESH,
    .pfnClientStyle = ClientStyle,
    .pCtlData = nullptr,
    .pfnUseScrollBars = UseScrollBars,
};
