// The dump "=Dump": the stored bytes of the current record in a hex dump control, whose
// data requests the inspector answers, the hex column the view options hide, and the
// dumped area or the selection in the status line.
#include <array>

#include "bases/windows/base-window-kind.h"
#include "bases/windows/base-windows.h"
#include "desk/desk.h"

namespace {

// Browsing, the selection always shown, both thumbs followed live.
constexpr uint32_t kDumpStyle = HDS_BROWSE | HDS_ALWAYSSEL | HDS_VTRACK | HDS_HTRACK;

// Normal bytes, the bytes the inspector marks, and the selection.
constexpr std::array<DocColour, 3> kDumpColours = {{{HCC_NORMAL, 4}, {HCC_MARK, 7}, {HCC_SELECTED, 6}}};

uint32_t StyleFromOptions() { return (DeskViewOptions() & kViewNoHex) ? HDS_NOHEX : 0; }
uint32_t ClientStyle() { return kDumpStyle | StyleFromOptions(); }

void UseScrollBars(HWND hwnd, HWND hwndVert, HWND hwndHorz)
{
    WinSetWindowPtr(hwnd, QWP_HDVSCROLL, hwndVert);
    WinSetWindowPtr(hwnd, QWP_HDHSCROLL, hwndHorz);
}

int64_t QuerySel(HWND hwnd, BOOL fEnd)
{
    return static_cast<int64_t>(WinSendMsg(hwnd, HDM_QUERYSEL, MPFROMSHORT(fEnd), 0));
}

std::string Status(HWND hwnd)
{
    const BaseWindowData *pdata = BaseWindowDataOf(hwnd);
    if (!pdata)
        return std::string();
    return DumpStatusText(pdata->ulFirst, pdata->ulSecond, QuerySel(hwnd, FALSE), QuerySel(hwnd, TRUE), pdata->szName);
}

// A new selection shows in the status text first; every notification, the data
// requests among them, goes on to the inspector.
MRESULT Notify(HWND hwnd, MPARAM mp1, MPARAM mp2)
{
    if (SHORT2FROMMP(mp1) == HDN_SELCHANGE)
        DocRefreshStatus(hwnd);
    return BaseWindowNotify(kDumpKind, hwnd, mp1, mp2);
}

MRESULT DumpWndProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2);

constexpr DocKind kDumpDoc = {
    .fsKind = kKindDump,
    .pszBaseClass = "#HEXD",
    .pszClass = kDumpClass,
    .pszIconTitle = " Dump ",
    .idAccel = IDA_DUMP,
    .idPopup = IDM_DUMP_POPUP,
    .usColorSet = CSC_HEXDUMP,
    .colours = kDumpColours,
    .fsCommands = 0,
    .pfnClientProc = DumpWndProc,
    .pfnStatusText = Status,
    .pfnHasSelection = nullptr,
    .pfnNotify = Notify,
    .pfnNewData = BaseWindowNewData,
    .idHelp = IDH_DUMP,
};

MRESULT DumpWndProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_COMMAND:
        if (SHORT1FROMMP(mp1) == IDM_DUMP_NOHEX) {
            BaseWindowToggleOption(kViewNoHex, WM_DUMPOPTIONS);
            return 0;
        }
        break;
    case WM_DUMPRANGE:
        return BaseWindowStoreNumbers(hwnd, mp1, mp2);
    case WM_DUMPOPTIONS:
        WinSetWindowBits(hwnd, QWL_STYLE, StyleFromOptions(), HDS_NOHEX | HDS_NOCHAR);
        WinInvalidateWindow(hwnd, FALSE);
        return 1;
    }
    return BaseClientProc(kDumpKind, hwnd, msg, mp1, mp2);
}

}  // namespace

const BaseWindowKind kDumpKind = {
    .doc = kDumpDoc,
    .pszTitle = " Dump Message ",
    .msgClosed = WM_DUMPCLOSED,
    .msgForward = WM_DUMPREQUEST,
    .idPassFirst = IDM_DUMP_REFRESH,
    .idPassLast = IDM_DUMP_INDEX,
    .pfnClientStyle = ClientStyle,
    .pCtlData = nullptr,
    .pfnUseScrollBars = UseScrollBars,
};
