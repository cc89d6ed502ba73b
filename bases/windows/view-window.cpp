// The message view "=View": the message's control information and text in a read-only
// multi-line entry field, its edit commands, the view options it toggles and follows,
// and the text range it reports in the status line.
#include <array>

#include "bases/windows/base-window-kind.h"
#include "bases/windows/base-windows.h"
#include "bases/windows/view-colouring.h"
#include "desk/desk.h"
#include "kw-text/device/input/keys.h"

namespace {

// Read-only, following both thumbs live.
constexpr uint32_t kViewStyle = MLS_READONLY | MLS_VTRACK | MLS_HTRACK;
constexpr MLECTLDATA kViewCtlData = {
    .cb = kMleCtlDataSize,
    .afIEFormat = MLFIE_CFTEXT,
    .cchText = 0xFFFFFFFF,
    .iptAnchor = 0,
    .iptCursor = 0,
    .cxFormat = -1,
    .cyFormat = -1,
    .afFormatFlags = MLFFMTRECT_LIMITHORZ | MLFFMTRECT_LIMITVERT | MLFFMTRECT_MATCHWINDOW,
    .cbBlock = 8192,
};

// Text and border in the text colour, the selection in its own.
constexpr std::array<DocColour, 3> kViewColours = {{{0, 4}, {1, 6}, {2, 4}}};

uint32_t StyleFromOptions()
{
    return ((DeskViewOptions() & kViewWordWrap) ? MLS_WORDWRAP : 0) |
           ((DeskViewOptions() & kViewShowControls) ? MLS_SHOWCONTROLS : 0);
}

uint32_t ClientStyle() { return kViewStyle | StyleFromOptions(); }

void UseScrollBars(HWND hwnd, HWND hwndVert, HWND hwndHorz) { WinMleUseScrollBars(hwnd, hwndVert, hwndHorz); }

std::string Status(HWND hwnd)
{
    const BaseWindowData *pdata = BaseWindowDataOf(hwnd);
    return pdata ? ViewStatusText(pdata->ulFirst, pdata->ulSecond, pdata->szName) : std::string();
}

bool HasSelection(HWND hwnd)
{
    return WinSendMsg(hwnd, MLM_QUERYSEL, MPFROMSHORT(MLFQS_MINSEL), 0) <
           WinSendMsg(hwnd, MLM_QUERYSEL, MPFROMSHORT(MLFQS_MAXSEL), 0);
}

MRESULT Notify(HWND hwnd, MPARAM mp1, MPARAM mp2) { return BaseWindowNotify(kViewKind, hwnd, mp1, mp2); }

MRESULT ViewWndProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2);

constexpr DocKind kViewDoc = {
    .fsKind = kKindView,
    .pszBaseClass = "#MLEF",
    .pszClass = kViewClass,
    .pszIconTitle = " View ",
    .idAccel = IDA_VIEW,
    .idPopup = IDM_VIEW_POPUP,
    .usColorSet = CSC_MLE,
    .colours = kViewColours,
    .fsCommands = kDocCanCopy,
    .pfnClientProc = ViewWndProc,
    .pfnStatusText = Status,
    .pfnHasSelection = HasSelection,
    .pfnNotify = Notify,
    .pfnNewData = BaseWindowNewData,
};

// The style follows the options. Drawing tabs and line ends is the control's alone, so
// a repaint shows it; wrapping and soft returns change the text, which the inspector
// loads again.
void OptionsChanged(HWND hwnd, uint16_t fsToggled)
{
    WinSetWindowBits(hwnd, QWL_STYLE, StyleFromOptions(), MLS_WORDWRAP | MLS_SHOWCONTROLS);
    if (fsToggled == kViewShowControls)
        WinInvalidateWindow(hwnd, FALSE);
    else
        BaseWindowPassCommand(hwnd, IDM_VIEW_REFRESH);
}

// The edit commands (cut, copy, paste, clear, select all) and the view options; FALSE
// for another command.
bool Command(HWND hwnd, uint16_t id, MRESULT &mr)
{
    mr = 0;
    switch (id) {
    case IDM_CUT:
        mr = WinSendMsg(hwnd, MLM_CUT, 0, 0);
        return true;
    case IDM_COPY:
        mr = WinSendMsg(hwnd, MLM_COPY, 0, 0);
        return true;
    case IDM_PASTE:
        mr = WinSendMsg(hwnd, MLM_PASTE, 0, 0);
        return true;
    case IDM_CLEAR:
        mr = WinSendMsg(hwnd, MLM_CLEAR, 0, 0);
        return true;
    case IDM_SELECT_ALL:
        // Ctrl with the keypad's centre key: the control's select-all.
        mr = WinSendMsg(hwnd, WM_CHAR, MPFROMSHORT(KC_VIRTUALKEY | KC_CTRL), MPFROM2SHORT(0, VK_PADCENTER));
        return true;
    case IDM_VIEW_WRAP:
        BaseWindowToggleOption(kViewWordWrap, WM_VIEWOPTIONS);
        return true;
    case IDM_VIEW_SHOWCTL:
        BaseWindowToggleOption(kViewShowControls, WM_VIEWOPTIONS);
        return true;
    case IDM_VIEW_SOFTCR:
        BaseWindowToggleOption(kViewSoftReturns, WM_VIEWOPTIONS);
        return true;
    }
    return false;
}

MRESULT ViewWndProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_COMMAND:
        if (MRESULT mr = 0; Command(hwnd, SHORT1FROMMP(mp1), mr))
            return mr;
        break;
    case WM_PAINT: {
        const MRESULT mr = DocClientProc(kViewDoc, hwnd, msg, mp1, mp2);
        ViewColourLines(hwnd, PVOIDFROMMP<PS>(mp1));
        return mr;
    }
    case WM_VIEWTEXTRANGE:
        return BaseWindowStoreNumbers(hwnd, mp1, mp2);
    case WM_VIEWOPTIONS:
        OptionsChanged(hwnd, SHORT1FROMMP(mp1));
        return 1;
    }
    return BaseClientProc(kViewKind, hwnd, msg, mp1, mp2);
}

}  // namespace

const BaseWindowKind kViewKind = {
    .doc = kViewDoc,
    .pszTitle = " View Message ",
    .msgClosed = WM_VIEWCLOSED,
    .msgForward = WM_VIEWNOTIFY,
    .idPassFirst = IDM_VIEW_REFRESH,
    .idPassLast = IDM_VIEW_INDEX,
    .pfnClientStyle = ClientStyle,
    .pCtlData = &kViewCtlData,
    .pfnUseScrollBars = UseScrollBars,
};
