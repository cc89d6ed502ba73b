// The message view "=View": the message's control information and text in a read-only
// multi-line entry field, its edit commands, the view options it toggles and follows,
// and the text range it reports in the status line.
#include "app/util/app-util.h"
#include "bases/windows/base-window-kind.h"
#include "bases/windows/base-windows.h"
#include "bases/windows/view-colouring.h"
#include "kw-text/device/keys.h"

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

uint32_t StyleFromOptions()
{
    return ((fsViewOptions & kViewWordWrap) ? MLS_WORDWRAP : 0) |
           ((fsViewOptions & kViewShowControls) ? MLS_SHOWCONTROLS : 0);
}

uint32_t ClientStyle() { return kViewStyle | StyleFromOptions(); }

// Text and border in the text colour, the selection in its own.
void Colors(uint16_t *pcells)
{
    pcells[0] = pcells[2] = BaseWindowColor(4);
    pcells[1] = BaseWindowColor(6);
}

void UseScrollBars(HWND hwnd, HWND hwndVert, HWND hwndHorz) { WinMleUseScrollBars(hwnd, hwndVert, hwndHorz); }

std::string Status(HWND, const BaseWindowData &data)
{
    return ViewStatusText(data.ulFirst, data.ulSecond, data.szPath);
}

MRESULT Command(HWND hwnd, uint16_t id)
{
    switch (id) {
    case 202:
        return WinSendMsg(hwnd, MLM_CUT, 0, 0);
    case 203:
        return WinSendMsg(hwnd, MLM_COPY, 0, 0);
    case 204:
        return WinSendMsg(hwnd, MLM_PASTE, 0, 0);
    case 205:
        return WinSendMsg(hwnd, MLM_CLEAR, 0, 0);
    case 206:
        // Ctrl with the keypad's centre key: the control's select-all.
        return WinSendMsg(hwnd, WM_CHAR, MPFROMSHORT(KC_VIRTUALKEY | KC_CTRL), MPFROM2SHORT(0, VK_PADCENTER));
    case IDM_VIEW_WRAP:
        BaseWindowToggleOption(kViewWordWrap, WM_VIEWOPTIONS);
        return 0;
    case IDM_VIEW_SHOWCTL:
        BaseWindowToggleOption(kViewShowControls, WM_VIEWOPTIONS);
        return 0;
    case IDM_VIEW_SOFTCR:
        BaseWindowToggleOption(kViewSoftCr, WM_VIEWOPTIONS);
        return 0;
    }
    return 0;
}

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

bool Message(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2, MRESULT &mr)
{
    switch (msg) {
    case WM_COMMAND:
        if (const uint16_t id = SHORT1FROMMP(mp1);
            (id >= 202 && id <= 206) || (id >= IDM_VIEW_WRAP && id <= IDM_VIEW_SOFTCR)) {
            mr = Command(hwnd, id);
            return true;
        }
        return false;
    case WM_PAINT:
        mr = BaseControlProc(kViewKind, hwnd, msg, mp1, mp2);
        ViewColourLines(hwnd, PVOIDFROMMP<PS>(mp1));
        return true;
    case WM_VIEWTEXTRANGE:
        if (BaseWindowData *pdata = BaseWindowDataOf(hwnd)) {
            pdata->ulFirst = mp1;
            pdata->ulSecond = mp2;
        }
        BaseWindowRefreshStatus(hwnd);
        mr = 1;
        return true;
    case WM_VIEWOPTIONS:
        OptionsChanged(hwnd, SHORT1FROMMP(mp1));
        mr = 1;
        return true;
    }
    return false;
}

}  // namespace

const BaseWindowKind kViewKind = {
    .pszClass = kViewClass,
    .pszBaseClass = "#MLEF",
    .fsKind = kKindView,
    .idResources = 2,
    .pszTitle = " View Message ",
    .pszIconTitle = " View ",
    .idPopup = 920,
    .usColorSet = CSC_MLE,
    .msgClosed = WM_VIEWCLOSED,
    .msgForward = WM_VIEWNOTIFY,
    .idPassFirst = IDM_VIEW_REFRESH,
    .idPassLast = IDM_VIEW_INDEX,
    .pfnColors = Colors,
    .pfnClientStyle = ClientStyle,
    .pCtlData = &kViewCtlData,
    .pfnUseScrollBars = UseScrollBars,
    .pfnStatus = Status,
    .pfnMessage = Message,
    .iSlot = 0,
};
