// The inspector dialog: its life cycle, the record held by its group control, the
// command handling with its accelerator and focus rules, activation, and the
// navigation fields that a double click follows.
#include <memory>
#include <utility>

#include "bases/inspector/inspector-layout.h"
#include "bases/inspector/inspector-messages.h"
#include "bases/inspector/inspector.h"
#include "desk/desk.h"
#include "desk/dump-blocks.h"
#include "kw-text/controls/static.h"
#include "kw-text/support/aux-util.h"

namespace {

// The record on its way to WM_INITDLG: the dialog takes it over there; when the dialog
// is not made so far, InspectorOpen still owns it.
Inspector *pspyPending = nullptr;

void Assert(bool f, const char *pszExpression, int iLine)
{
    if (!f)
        AppAssert(pszExpression, "inspector-dialog", iLine);
}

// The record, freed when the dialog goes.
void FreeRecord(HWND hwndDlg)
{
    const std::unique_ptr<Inspector> pspy(InspectorOf(hwndDlg));
    if (pspy)
        WinSendDlgItemMsg(hwndDlg, pspy->Format().idDlg, SM_SETHANDLE, 0, 0);
}

// A double click of button 1 on a navigation field or its label acts as the field's
// command, sent to the dialog as from the mouse.
MRESULT NavigationFieldProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    if (msg == WM_BUTTON1DBLCLK) {
        const HWND hwndOwner = WinQueryWindow(hwnd, QW_OWNER);
        if (hwndOwner) {
            uint16_t id = WinQueryWindowUShort(hwnd, QWS_ID);
            if (id == 0xFFFF) {  // a label: the control before it is its field
                const HWND hwndField = WinQueryWindow(hwnd, QW_NEXT);
                id = hwndField ? WinQueryWindowUShort(hwndField, QWS_ID) : id;
            }
            WinSendMsg(hwndOwner, WM_COMMAND, MPFROMSHORT(id), MPFROM2SHORT(0, TRUE));
            return 1;
        }
    }
    return WinStaticWndProc(hwnd, msg, mp1, mp2);
}

void PrepareNavigationFields(HWND hwndDlg, const InspectorFormat &fmt)
{
    for (const uint16_t id : fmt.aidNavigation) {
        const HWND hwnd = WinWindowFromID(hwndDlg, id);
        if (!hwnd)
            continue;
        WinSubclassWindow(hwnd, NavigationFieldProc);
        if (const HWND hwndLabel = WinQueryWindow(hwnd, QW_PREV))
            WinSubclassWindow(hwndLabel, NavigationFieldProc);
    }
    for (const uint16_t id : fmt.aidNoTabStop)
        if (const HWND hwnd = WinWindowFromID(hwndDlg, id))
            WinSetWindowBits(hwnd, QWL_STYLE, 0, WS_TABSTOP);
}

MRESULT InitDialog(HWND hwndDlg, MPARAM mp2)
{
    std::unique_ptr<Inspector> pspy(PVOIDFROMMP<Inspector>(mp2));
    if (pspy.get() == pspyPending)
        pspyPending = nullptr;
    if (!pspy) {
        WinSendMsg(hwndDlg, WM_CLOSE, 0, 0);
        ErrorBeep();
        return 0;
    }
    const InspectorFormat &fmt = pspy->Format();
    const HWND hwndGroup = WinWindowFromID(hwndDlg, fmt.idDlg);
    Assert(hwndGroup != nullptr, "hwnd != NULL", __LINE__);
    if (!hwndGroup || !DocAddCloseBox(hwndDlg)) {
        WinSendMsg(hwndDlg, WM_CLOSE, 0, 0);
        ErrorBeep();
        return 0;
    }
    Inspector &spy = *pspy;
    WinSendMsg(hwndGroup, SM_SETHANDLE, MPFROMP(pspy.release()), 0);
    WinSendMsg(hwndDlg, WM_UPDATEFRAME, 0, 0);
    DlgLoadAccel(hwndDlg);
    PrepareNavigationFields(hwndDlg, fmt);
    InspectorFitOnOpen(hwndDlg, spy);
    spy.Display(hwndDlg, 0);
    DlgFocusItem(hwndDlg, fmt.idClose);
    return 1;
}

void Destroy(HWND hwndDlg)
{
    Inspector *pspy = InspectorOf(hwndDlg);
    if (!pspy)
        return;
    for (HWND Inspector::*phwnd : {&Inspector::hwndView, &Inspector::hwndDump, &Inspector::hwndIndx}) {
        const HWND hwnd = pspy->*phwnd;
        if (hwnd && WinIsWindow(hwnd))
            WinDestroyWindow(WinQueryWindow(hwnd, QW_PARENT));
        // The child's going clears the handle; a child that is no window any more too.
        if (InspectorOf(hwndDlg))
            InspectorOf(hwndDlg)->*phwnd = nullptr;
    }
    DocForgetActive(hwndDlg);
    FreeRecord(hwndDlg);
}

void Activate(HWND hwndDlg, BOOL fActive)
{
    const Inspector *pspy = InspectorOf(hwndDlg);
    if (pspy) {
        DocSetActive(hwndDlg, fActive, pspy->Format().fsKind);
        if (fActive && DeskStatusLine())
            WinSetWindowText(DeskStatusLine(), pspy->StatusText().c_str());
    }
    DlgActivate(hwndDlg, fActive);
}

// A command the dialog does not know, or a double click on a navigation field: the
// focus goes back to the Close button unless it is in another window.
void RestoreFocus(HWND hwndDlg, const InspectorFormat &fmt)
{
    const HWND hwndFocus = WinQueryFocus();
    if (!hwndFocus || hwndFocus == hwndDlg || WinIsChild(hwndFocus, hwndDlg))
        DlgFocusItem(hwndDlg, fmt.idClose);
}

// The command ids every format shares, and what they do.
enum class Action { None, View, Dump, Index, Close };

Action ActionOf(const InspectorFormat &fmt, uint16_t id)
{
    switch (id) {
    case IDM_DUMP_VIEW:
    case IDM_INDX_VIEW:
        return Action::View;
    case IDM_VIEW_DUMP:
    case IDM_INDX_DUMP:
        return Action::Dump;
    case IDM_VIEW_INDEX:
    case IDM_DUMP_INDEX:
        return Action::Index;
    }
    if (id == fmt.idView)
        return Action::View;
    if (id == fmt.idDump)
        return Action::Dump;
    if (id == fmt.idIndex)
        return Action::Index;
    if (id == fmt.idClose)
        return Action::Close;
    return Action::None;
}

MRESULT Command(HWND hwndDlg, MPARAM mp1, MPARAM mp2)
{
    Inspector *pspy = InspectorOf(hwndDlg);
    Assert(pspy != nullptr, "pspy != NULL", __LINE__);
    if (!pspy)
        return 0;
    const uint16_t id = SHORT1FROMMP(mp1);
    const uint16_t usSource = SHORT1FROMMP(mp2);
    const bool fMouse = SHORT2FROMMP(mp2) != 0;
    if (usSource == CMDSRC_ACCELERATOR && !DlgAccelFilter(hwndDlg, id))
        return 0;
    const InspectorFormat &fmt = pspy->Format();
    switch (ActionOf(fmt, id)) {
    case Action::View:
        InspectorOpenChild(hwndDlg, *pspy, &Inspector::hwndView);
        return 1;
    case Action::Dump:
        InspectorOpenChild(hwndDlg, *pspy, &Inspector::hwndDump);
        return 1;
    case Action::Index:
        InspectorOpenChild(hwndDlg, *pspy, &Inspector::hwndIndx);
        return 1;
    case Action::Close:
        WinSendMsg(hwndDlg, WM_CLOSE, 0, 0);
        return 1;
    case Action::None:
        break;
    }
    // The target is asked for once: a format may search its file for it.
    if (const std::optional<int64_t> target = pspy->NavigationTarget(id)) {
        InspectorGoTo(hwndDlg, *pspy, *target);
        if (!(usSource == 0 && fMouse))
            return 1;
    }
    if (WinIsWindow(hwndDlg))
        RestoreFocus(hwndDlg, fmt);
    return 1;
}

// A child window going: its handle must be the one kept.
MRESULT ChildClosed(HWND hwndDlg, HWND Inspector::*phwnd, MPARAM mp1, const char *pszAssertion)
{
    Inspector *pspy = InspectorOf(hwndDlg);
    if (!pspy)
        return 0;
    Assert(pspy->*phwnd == HWNDFROMMP(mp1), pszAssertion, __LINE__);
    pspy->*phwnd = nullptr;
    return 1;
}

}  // namespace

void Inspector::Report(const std::string &szText, const std::string &szDetail, const char *pszCaption)
{
    if (fReported_) {
        ErrorBeep();
        return;
    }
    fReported_ = true;
    InspectorError(szText, szDetail, pszCaption);
}

Inspector *InspectorOf(HWND hwndDlg)
{
    if (!hwndDlg)
        return nullptr;
    // The group control of any format is the dialog's own id; the record is its handle.
    const uint16_t idDlg = WinQueryWindowUShort(hwndDlg, QWS_ID);
    const HWND hwndGroup = WinWindowFromID(hwndDlg, idDlg);
    if (!hwndGroup)
        return nullptr;
    return reinterpret_cast<Inspector *>(static_cast<uintptr_t>(WinSendMsg(hwndGroup, SM_QUERYHANDLE, 0, 0)));
}

void InspectorError(const std::string &szText, const std::string &szDetail, const char *pszCaption)
{
    if (szDetail.empty())
        MsgBox(szText.c_str(), pszCaption, MB_OK);
    else
        ErrorBox(szText.c_str(), EscapedHostName(szDetail).c_str(), pszCaption, MB_OK);
}

void InspectorGoTo(HWND hwndDlg, Inspector &spy, int64_t target)
{
    if (!spy.TargetAccepted(target)) {
        ErrorBeep();
        return;
    }
    spy.Display(hwndDlg, target);
}

void InspectorNavigate(HWND hwndDlg, Inspector &spy, uint16_t idCommand)
{
    if (const std::optional<int64_t> target = spy.NavigationTarget(idCommand))
        InspectorGoTo(hwndDlg, spy, *target);
}

HWND InspectorOpen(std::unique_ptr<Inspector> pspy)
{
    if (!pspy)
        return nullptr;
    const uint16_t idDlg = pspy->Format().idDlg;
    pspyPending = pspy.release();
    const HWND hwndDlg =
        WinLoadDlg(DeskWorkArea(), WinQueryDesktopWindow(), InspectorDlgProc, DeskResFile(), idDlg, pspyPending);
    // A dialog that failed before WM_INITDLG left the record here.
    const std::unique_ptr<Inspector> lost(std::exchange(pspyPending, nullptr));
    if (!hwndDlg || !WinIsWindow(hwndDlg)) {
        if (lost)
            ErrorBeep();
        return nullptr;
    }
    WinShowWindow(hwndDlg, TRUE);
    WinSetActiveWindow(hwndDlg);
    return hwndDlg;
}

MRESULT InspectorDlgProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_INITDLG:
        return InitDialog(hwnd, mp2);
    case WM_DESTROY:
        Destroy(hwnd);
        break;
    case WM_ACTIVATE: {
        const MRESULT mr = DocDefProc(hwnd, msg, mp1, mp2);
        Activate(hwnd, SHORT1FROMMP(mp1));
        return mr;
    }
    case WM_QUERYCOLORS:
        if (SHORT2FROMMP(mp1) == CSC_STATIC && mp2) {
            const MRESULT mr = WinDefDlgProc(hwnd, msg, mp1, mp2);
            auto *pcells = PVOIDFROMMP<uint16_t>(mp2);
            pcells[SCC_HALFTONE] = pcells[SCC_MNEMONIC];
            return mr;
        }
        break;
    case WM_COMMAND:
        return Command(hwnd, mp1, mp2);
    case WM_CONTROL:
        if (Inspector *pspy = InspectorOf(hwnd); pspy && pspy->Control(hwnd, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1)))
            return 0;
        break;
    case WM_PAINT:
        if (WinQueryWindowULong(hwnd, QWL_STYLE) & WS_MINIMIZED) {
            if (const Inspector *pspy = InspectorOf(hwnd))
                DocPaintIcon(hwnd, PVOIDFROMMP<PS>(mp1), pspy->Format().pszIconTitle);
            return 0;
        }
        break;
    case WM_CLOSE:
        WinDestroyWindow(hwnd);
        return 0;
    case WM_SCREENCHANGED:
        // The work area has its new size: the dialog is laid out for it again.
        if (Inspector *pspy = InspectorOf(hwnd))
            InspectorRefit(hwnd, *pspy);
        return 0;
    case WM_MINMAXFRAME: {
        const BOOL f = DlgMinMax(hwnd, PVOIDFROMMP<SWP>(mp1));
        if (Inspector *pspy = InspectorOf(hwnd)) {
            DlgEnableItem(hwnd, pspy->Format().idClose, TRUE);
            pspy->Display(hwnd, pspy->CurrentPosition());
        }
        return !f;
    }
    case WM_CHAR:
        // The lone Alt (F10) opens the desktop's menus as over every document: the
        // dialog's own keys take every release, so it goes first.
        if (DocIsLoneAlt(mp1, mp2))
            return DocPassKeyToDesktop(mp1, mp2);
        // What reaches the dialog itself no control took (none has an undo for Ctrl+Z).
        if (WinDefDlgProc(hwnd, msg, mp1, mp2))
            return TRUE;
        return DocPassKeyToDesktop(mp1, mp2);
    case WM_VIEWNOTIFY:
        return 0;
    case WM_VIEWCLOSED:
        return ChildClosed(hwnd, &Inspector::hwndView, mp1, "pspy->hwndView == (HWND)mp1");
    case WM_DUMPREQUEST: {
        Inspector *pspy = InspectorOf(hwnd);
        if (!pspy)
            return 0;
        switch (SHORT2FROMMP(mp1)) {
        case HDN_QUERYDATA:
            return pspy->ServeBlock(hwnd, PVOIDFROMMP<HDB>(mp2));
        case HDN_FREEDATA:
            if (!pspy->hwndDump)
                return 0;
            if (HDB *phdb = PVOIDFROMMP<HDB>(mp2))
                FreeDumpBlock(*phdb);
            return 1;
        }
        return 0;
    }
    case WM_DUMPCLOSED:
        return ChildClosed(hwnd, &Inspector::hwndDump, mp1, "pspy->hwndDump == (HWND)mp1");
    case WM_INDXSELECT:
        if (SHORT2FROMMP(mp1) == 1)
            if (Inspector *pspy = InspectorOf(hwnd))
                pspy->GoToIndexItem(hwnd);
        return 0;
    case WM_INDXCLOSED:
        return ChildClosed(hwnd, &Inspector::hwndIndx, mp1, "pspy->hwndIndx == (HWND)mp1");
    }
    return DocDefProc(hwnd, msg, mp1, mp2);
}
