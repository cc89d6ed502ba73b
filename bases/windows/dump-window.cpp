// The dump "=Dump": the stored bytes of the current record in a hex dump control, whose
// data requests the inspector answers, the hex column the view options hide, and the
// dumped area or the selection in the status line.
#include "app/util/app-util.h"
#include "bases/windows/base-window-kind.h"
#include "bases/windows/base-windows.h"

namespace {

// Browsing, the selection always shown, both thumbs followed live.
constexpr uint32_t kDumpStyle = HDS_BROWSE | HDS_ALWAYSSEL | HDS_VTRACK | HDS_HTRACK;

uint32_t StyleFromOptions() { return (fsViewOptions & kViewNoHexColumn) ? HDS_NOHEX : 0; }
uint32_t ClientStyle() { return kDumpStyle | StyleFromOptions(); }

void Colors(uint16_t *pcells)
{
    pcells[HCC_NORMAL] = BaseWindowColor(4);
    pcells[HCC_MARK] = BaseWindowColor(7);
    pcells[HCC_SELECTED] = BaseWindowColor(6);
}

void UseScrollBars(HWND hwnd, HWND hwndVert, HWND hwndHorz)
{
    WinSetWindowPtr(hwnd, QWP_HDVSCROLL, hwndVert);
    WinSetWindowPtr(hwnd, QWP_HDHSCROLL, hwndHorz);
}

int64_t QuerySel(HWND hwnd, BOOL fEnd)
{
    return static_cast<int64_t>(WinSendMsg(hwnd, HDM_QUERYSEL, MPFROMSHORT(fEnd), 0));
}

std::string Status(HWND hwnd, const BaseWindowData &data)
{
    return DumpStatusText(data.ulFirst, data.ulSecond, QuerySel(hwnd, FALSE), QuerySel(hwnd, TRUE), data.szPath);
}

bool Message(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2, MRESULT &mr)
{
    switch (msg) {
    case WM_COMMAND:
        if (SHORT1FROMMP(mp1) != IDM_DUMP_NOHEX)
            return false;
        BaseWindowToggleOption(kViewNoHexColumn, WM_DUMPOPTIONS);
        mr = 0;
        return true;
    case WM_DUMPRANGE:
        if (BaseWindowData *pdata = BaseWindowDataOf(hwnd)) {
            pdata->ulFirst = mp1;
            pdata->ulSecond = mp2;
        }
        BaseWindowRefreshStatus(hwnd);
        mr = 1;
        return true;
    case WM_DUMPOPTIONS:
        WinSetWindowBits(hwnd, QWL_STYLE, StyleFromOptions(), HDS_NOHEX | HDS_NOCHAR);
        WinInvalidateWindow(hwnd, FALSE);
        mr = 1;
        return true;
    }
    return false;
}

}  // namespace

const BaseWindowKind kDumpKind = {
    .pszClass = kDumpClass,
    .pszBaseClass = "#HEXD",
    .fsKind = kKindDump,
    .idResources = 3,
    .pszTitle = " Dump Message ",
    .pszIconTitle = " Dump ",
    .idPopup = 940,
    .usColorSet = CSC_HEXDUMP,
    .msgClosed = WM_DUMPCLOSED,
    .msgForward = WM_DUMPREQUEST,
    .idPassFirst = IDM_DUMP_REFRESH,
    .idPassLast = IDM_DUMP_INDEX,
    .pfnColors = Colors,
    .pfnClientStyle = ClientStyle,
    .pCtlData = nullptr,
    .pfnUseScrollBars = UseScrollBars,
    .pfnStatus = Status,
    .pfnMessage = Message,
    .iSlot = 1,
};
