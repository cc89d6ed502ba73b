// The index "=Indx": the base's index file as lines of a tree control, which the
// inspector fills; choosing a line goes to its record, and the status line counts the
// entries.
#include <array>

#include "bases/windows/base-window-kind.h"
#include "bases/windows/base-windows.h"
#include "desk/desk.h"
#include "kw-text/controls/tree.h"
#include "kw-text/device/input/keys.h"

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

// Set when the tree passes on a chosen line (TN_ENTER) while it handles a key or click.
bool fLineChosen = false;

MRESULT Notify(HWND hwnd, MPARAM mp1, MPARAM mp2)
{
    if (SHORT2FROMMP(mp1) == TN_ENTER)
        fLineChosen = true;
    return BaseWindowNotify(kIndxKind, hwnd, mp1, mp2);
}

bool IsEnterKey(MPARAM mp1, MPARAM mp2)
{
    const uint16_t fs = KeyFlagsFromMp(mp1);
    const uint16_t vk = (fs & KC_VIRTUALKEY) ? VirtualKeyFromMp(mp2) : 0;
    return !(fs & (KC_KEYUP | KC_ALT)) && (vk == VK_ENTER || vk == VK_NEWLINE);
}

// The selected line is grey (a record with no message) and, for a double click, the
// one on the pointer's row: the index lines are never hidden, one line a row.
bool GreyLineAt(HWND hwnd, const POINTL *pptl)
{
    const auto iSelected = int32_t(uint32_t(WinSendMsg(hwnd, TM_QUERYSELECTION, MPFROMITEM(-1), 0)));
    if (iSelected < 0 || !(WinSendMsg(hwnd, TM_QUERYITEMSTATE, MPFROMITEM(iSelected), TIS_GREY) & TIS_GREY))
        return false;
    const auto iTop = int32_t(uint32_t(WinSendMsg(hwnd, TM_QUERYTOPINDEX, 0, 0)));
    return !pptl || iSelected - iTop == pptl->y;
}

// The tree activates no grey line; choosing one beeps, as choosing a line without a
// frame does.
MRESULT ChooseLine(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2, bool fMouse)
{
    fLineChosen = false;
    const MRESULT mr = BaseClientProc(kIndxKind, hwnd, msg, mp1, mp2);
    const POINTL ptl = PointFromMP(mp1);
    if (!fLineChosen && WinIsWindow(hwnd) && GreyLineAt(hwnd, fMouse ? &ptl : nullptr))
        ErrorBeep();
    return mr;
}

// A size change keeps the current record's line in view when it was in view (one line
// a row: the old height counts the rows shown).
MRESULT Resized(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    const auto iSelected = int32_t(uint32_t(WinSendMsg(hwnd, TM_QUERYSELECTION, MPFROMITEM(-1), 0)));
    const auto iTop = int32_t(uint32_t(WinSendMsg(hwnd, TM_QUERYTOPINDEX, 0, 0)));
    const bool fShown = iSelected >= 0 && iSelected >= iTop && iSelected < iTop + int16_t(SHORT2FROMMP(mp1));
    const MRESULT mr = BaseClientProc(kIndxKind, hwnd, msg, mp1, mp2);
    if (fShown && WinIsWindow(hwnd))
        WinSendMsg(hwnd, TM_SHOWITEM, MPFROMITEM(iSelected), 0);
    return mr;
}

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
    if (msg == WM_SIZE)
        return Resized(hwnd, msg, mp1, mp2);
    if (msg == WM_BUTTON1DBLCLK)
        return ChooseLine(hwnd, msg, mp1, mp2, true);
    if (msg == WM_CHAR && IsEnterKey(mp1, mp2))
        return ChooseLine(hwnd, msg, mp1, mp2, false);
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
