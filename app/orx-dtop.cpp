// The desktop window procedure: creation of the work area and the status line, their
// layout under the menu bar, the global commands and those passed to the active
// document, closing the program with each document's veto, and the lone Alt key.
#include "app/orx-dtop.h"

#include <algorithm>

#include "app/app-state.h"
#include "app/banner.h"
#include "app/dos-shell.h"
#include "app/open-by-type.h"
#include "app/status.h"
#include "app/window-list.h"
#include "desk/boxes.h"
#include "desk/doc-open.h"
#include "desk/doc-window.h"
#include "kw-text/device/input/input-device.h"
#include "kw-text/device/input/keys.h"
#include "kw-text/dialogs/help.h"
#include "kw-text/support/crit-err.h"
#include "tools/screen-window.h"

namespace {

constexpr uint16_t kHostPlainDos = 1;
constexpr const char *kHelpFile = "orx.hlp";

// The commands that open a document window of one kind, each asking with the window's
// own dialog.
struct OpenCommand {
    uint16_t idCommand;
    DocOpener which;
};
constexpr OpenCommand kOpenCommands[] = {
    {IDM_OPEN_SQUISH, DocOpener::Squish}, {IDM_OPEN_JAM, DocOpener::Jam},       {IDM_OPEN_HUDSON, DocOpener::Hudson},
    {IDM_OPEN_TEXT, DocOpener::Text},     {IDM_OPEN_BINARY, DocOpener::Binary}, {IDM_DOS_SCREEN, DocOpener::DosScreen},
};

bool RunOpenCommand(uint16_t usCommand)
{
    for (const OpenCommand &oc : kOpenCommands) {
        if (oc.idCommand == usCommand) {
            OpenDocument(oc.which, nullptr);
            return true;
        }
    }
    return false;
}

void ShowAbout()
{
    MsgBox(AboutText().c_str(), " About ORX.EXE ", MB_OK);
    MsgBox(CreditsText().c_str(), " Credits ", MB_OK);
}

// In a dialog or a box no control has an undo: a Ctrl+Z that no accelerator of it took
// stops the program there too, as on the desktop.
BOOL StopInModalLoops(QMSG *pqmsg, uint16_t usCode)
{
    if ((usCode != MSGF_DIALOGBOX && usCode != MSGF_MESSAGEBOX) || pqmsg->msg != WM_CHAR || !DocIsCtrlZ(pqmsg->mp1))
        return FALSE;
    InpDevice().StopProgram();
    return TRUE;
}

MRESULT Create(HWND hwnd, MPARAM mp1, MPARAM mp2)
{
    if (const MRESULT mr = WinFrameWndProc(hwnd, WM_CREATE, mp1, mp2))
        return mr;
    if (HWND hwndMenu = WinWindowFromID(hwnd, FID_MENU))
        WinSetWindowBits(hwndMenu, QWL_STYLE, MS_SHOWMNEMONIC, MS_SHOWMNEMONIC);
    HWND hwndWork = WinCreateWindow(hwnd, "=Main", nullptr, WS_VISIBLE, 0, 0, 0, 0, hwnd, HWND_TOP, 0, nullptr);
    HWND hwndLine = WinCreateWindow(hwnd, "=Stat", nullptr, WS_VISIBLE, 0, 0, 0, 0, hwnd, HWND_TOP, 0, nullptr);
    if (!hwndWork || !hwndLine)
        return 1;
    WinSetCritErrBox(0);
    WinSetHook(HookProc(&StopInModalLoops), HK_MSGFILTER);
    WinSetFocus(DeskWorkArea());
    return 0;
}

// Menu bar on the top row, status line on the bottom row, the work area between.
void Layout(HWND hwnd)
{
    RECTL rcl;
    WinQueryWindowRect(hwnd, &rcl);
    const int16_t cx = static_cast<int16_t>(rcl.xRight - rcl.xLeft + 1);
    const int16_t cyMenu = WinQuerySysValue(SV_CYMENU);
    const int16_t yMain = static_cast<int16_t>(rcl.yTop + cyMenu);
    SWP aswp[3];
    uint16_t cswp = 0;
    if (HWND hwndMenu = WinWindowFromID(hwnd, FID_MENU))
        aswp[cswp++] = SWP{SWP_SIZE | SWP_MOVE, cyMenu, cx, rcl.yTop, rcl.xLeft, nullptr, hwndMenu};
    if (DeskStatusLine())
        aswp[cswp++] = SWP{SWP_SIZE | SWP_MOVE, 1, cx, rcl.yBottom, rcl.xLeft, nullptr, DeskStatusLine()};
    if (DeskWorkArea())
        aswp[cswp++] = SWP{
            SWP_SIZE | SWP_MOVE, static_cast<int16_t>(std::max(0, rcl.yBottom - yMain)), cx, yMain, rcl.xLeft, nullptr,
            DeskWorkArea()};
    WinSetMultWindowPos(aswp, cswp);
}

MRESULT ToActive(uint16_t msg, uint16_t usCommand)
{
    if (!DeskActiveDoc())
        return 0;
    WinSendMsg(DeskActiveDoc(), msg, MPFROMSHORT(usCommand), 0);
    return 0;
}

// Restore when the active document's frame is minimized (or maximized), else fl. The
// active document is a frame's client, or an inspector dialog that is its own frame.
uint16_t ToggleCommand(uint32_t flState, uint16_t usCommand)
{
    HWND hwndActive = DeskActiveDoc();
    HWND hwndFrame = !hwndActive || WinIsFrameWindow(hwndActive) ? hwndActive : WinQueryWindow(hwndActive, QW_PARENT);
    const uint32_t flStyle = WinQueryWindowULong(hwndFrame, QWL_STYLE);
    return (flStyle & flState) ? uint16_t{SC_RESTORE} : usCommand;
}

MRESULT Command(HWND hwnd, uint16_t usCommand)
{
    if (RunOpenCommand(usCommand))
        return 1;
    switch (usCommand) {
    case IDM_EXIT:
        WinSendMsg(hwnd, WM_CLOSE, 0, 0);
        return 1;
    case IDM_ABOUT:
        ShowAbout();
        return 1;
    case IDM_DOSSHELL:
        RunDosShell(nullptr, nullptr);
        return 1;
    case IDM_OPEN_FILE:
        OpenFileByType(nullptr);
        return 1;
    case IDM_WIN_LIST:
        RunWindowList();
        return 1;
    case IDM_HELP_INDEX:
        OpenDocument(DocOpener::Help, kHelpFile);
        return 1;
    }
    // A window command the active document cannot carry out (its item is disabled) only
    // beeps: the keys typed next must not be taken for a move or a size that never began.
    if (usCommand >= IDM_WIN_MAXIMIZE && usCommand <= IDM_WIN_TILE && DeskActiveDoc() &&
        !DesktopWindowCommandEnabled(usCommand)) {
        ErrorBeep();
        return 0;
    }
    switch (usCommand) {
    case IDM_WIN_MAXIMIZE:
        ToActive(WM_SYSCOMMAND, ToggleCommand(WS_MINIMIZED | WS_MAXIMIZED, SC_MAXIMIZE));
        return 1;
    case IDM_WIN_MINIMIZE:
        ToActive(WM_SYSCOMMAND, ToggleCommand(WS_MINIMIZED, SC_MINIMIZE));
        return 1;
    case IDM_WIN_MOVE:
        return ToActive(WM_SYSCOMMAND, SC_MOVE);
    case IDM_WIN_SIZE:
        return ToActive(WM_SYSCOMMAND, SC_SIZE);
    case IDM_WIN_CLOSE:
        // Ctrl+F4 closes a document; with none open it does nothing, rather than end
        // the program unasked (File > Exit and Alt+X do that).
        if (!DeskActiveDoc())
            return 1;
        return ToActive(WM_SYSCOMMAND, SC_CLOSE);
    case IDM_WIN_NEXT:
        return ToActive(WM_SYSCOMMAND, SC_NEXT);
    case IDM_WIN_CASCADE:
        return ToActive(WM_SYSCOMMAND, SC_CASCADE);
    case IDM_WIN_TILE:
        return ToActive(WM_SYSCOMMAND, SC_TILE);
    }
    return ToActive(WM_COMMAND, usCommand);
}

// Every document may refuse; one that closes sends the walk back to the top, since
// closing may have changed the others.
MRESULT Close(HWND hwnd)
{
    HWND hwndChild = WinQueryWindow(DeskWorkArea(), QW_TOP);
    while (hwndChild) {
        if (WinSendMsg(hwndChild, WM_CLOSE, MPFROMSHORT(1), 0) != 0)
            return 0;
        hwndChild =
            WinIsWindow(hwndChild) ? WinQueryWindow(hwndChild, QW_NEXT) : WinQueryWindow(DeskWorkArea(), QW_TOP);
    }
    WinPostMsg(hwnd, WM_QUIT, 0, 0);
    return 1;
}

// A lone Alt released is the menu key under plain DOS only; elsewhere the host may
// use it, so it is swallowed. A Ctrl+Z that came this far was taken by no window (a
// text window undoes with it): it stops the program for the shell, as job control does.
MRESULT Char(HWND hwnd, MPARAM mp1, MPARAM mp2)
{
    const uint16_t fsKey = SHORT1FROMMP(mp1);
    if (SHORT2FROMMP(mp2) == VK_ALT && (fsKey & KC_KEYUP) && (fsKey & KC_LONEKEY) &&
        InpDevice().QueryHostEnvironment() != kHostPlainDos)
        return 1;
    if (DocIsCtrlZ(mp1)) {
        InpDevice().StopProgram();
        return 1;
    }
    return WinFrameWndProc(hwnd, WM_CHAR, mp1, mp2);
}

}  // namespace

MRESULT DesktopWndProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_CREATE:
        return Create(hwnd, mp1, mp2);
    case WM_DESTROY:
        ScreenRelease();
        WinReleaseHook(HookProc(&StopInModalLoops), HK_MSGFILTER);
        WinSetCritErrBox(1);
        DesktopForgetMenuHelp();
        break;
    case WM_IDLE:
        return 0;
    case WM_SIZE: {
        // The terminal's mouse stays where the user left it, so the pointer is not sent
        // to the corner: it keeps its place, drawn back inside a smaller screen.
        POINTL ptl{0, 0};
        WinQueryPointerPos(nullptr, &ptl);
        WinSetPointerPos(nullptr, &ptl);
        break;
    }
    case WM_COMMAND:
        return Command(hwnd, SHORT1FROMMP(mp1));
    case WM_PAINT:
        WinInvalidateRect(hwnd, nullptr, FALSE);
        return 1;
    case WM_CLOSE:
        return Close(hwnd);
    case WM_INITMENU:
        return DesktopInitMenu(hwnd, mp1, mp2);
    case WM_MENUSELECT:
        return DesktopMenuSelect(hwnd, mp1, mp2);
    case WM_MENUEND:
        return 0;
    case WM_UPDATEFRAME:
        Layout(hwnd);
        return 1;
    case WM_CHAR:
        return Char(hwnd, mp1, mp2);
    case WM_HELPREQUEST:
        // Help asked for from a modal dialog or a box cannot be shown above it: a beep,
        // never a box nested in the box.
        if (WinQuerySysModalWindow()) {
            ErrorBeep();
            return 0;
        }
        OpenDocument(DocOpener::Help, kHelpFile);
        return 0;
    case WM_HELPACTIVATE:
        // The help window keeps the titles for its status text.
        if (const HWND hwndHelp = WinQueryHelpControl())
            return WinSendMsg(hwndHelp, WM_HELPACTIVATE, mp1, mp2);
        return 0;
    }
    return WinFrameWndProc(hwnd, msg, mp1, mp2);
}

bool DesktopRegisterClass()
{
    CLASSINFO ci;
    if (!WinQueryClassInfo("#FWIN", &ci))
        return false;
    // The file dialogs say what a highlighted file is by the rules it will open by.
    SetFileKindTeller(&FileKindText);
    return WinRegisterClass("=Dtop", DesktopWndProc, ci.flClassStyle, ci.cbWindowData) != nullptr;
}
