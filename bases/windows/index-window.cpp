// The index "=Indx": the base's index file as lines of a tree control, which the
// inspector fills; choosing a line goes to its record, and the status line counts the
// entries.
#include "app/util/app-util.h"
#include "bases/windows/base-window-kind.h"
#include "bases/windows/base-windows.h"

namespace {

// The selection always shown, both thumbs followed live.
constexpr uint32_t kIndxStyle = 0x0040 | 0x0100 | 0x0200;

uint32_t ClientStyle() { return kIndxStyle; }

// Normal, selected, grey and grey selected lines.
void Colors(uint16_t *pcells)
{
    pcells[0] = BaseWindowColor(4);
    pcells[1] = BaseWindowColor(6);
    pcells[2] = BaseWindowColor(7);
    pcells[3] = BaseWindowColor(7);
}

void UseScrollBars(HWND, HWND, HWND) {}

std::string Status(HWND, const BaseWindowData &data) { return IndxStatusText(data.ulFirst, data.szPath); }

bool Message(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2, MRESULT &mr)
{
    if (msg != WM_INDXSIZE)
        return false;
    if (BaseWindowData *pdata = BaseWindowDataOf(hwnd)) {
        pdata->ulFirst = mp1;
        pdata->ulSecond = mp2;
    }
    BaseWindowRefreshStatus(hwnd);
    mr = 1;
    return true;
}

}  // namespace

const BaseWindowKind kIndxKind = {
    .pszClass = kIndxClass,
    .pszBaseClass = "#TREE",
    .fsKind = kKindIndex,
    .idResources = 4,
    .pszTitle = " Message Index ",
    .pszIconTitle = " Index",
    .idPopup = 960,
    .usColorSet = CSC_TREE,
    .msgClosed = WM_INDXCLOSED,
    .msgForward = WM_INDXSELECT,
    .idPassFirst = 961,  // the first of the index window's command ids, unused so far
    .idPassLast = IDM_INDX_REFRESH,
    .pfnColors = Colors,
    .pfnClientStyle = ClientStyle,
    .pCtlData = nullptr,
    .pfnUseScrollBars = UseScrollBars,
    .pfnStatus = Status,
    .pfnMessage = Message,
    .iSlot = 2,
};
