// The DOS shell's steps around the terminal's own part (kw-text/device/terminal-shell):
// the desktop hidden and the queue gone while the shell runs, then the modes, the queue,
// the screen size, the pointer and the active window back, and the desktop drawn whole.
#include "app/dos-shell.h"

#include <sys/wait.h>

#include <csignal>
#include <cstdlib>
#include <vector>

#include "app/app-state.h"
#include "app/startup-steps.h"
#include "app/status.h"
#include "desk/boxes.h"
#include "kw-text/device/display/display.h"
#include "kw-text/device/shell/terminal-shell.h"
#include "kw-text/kw-text.h"
#include "kw-text/support/aux-util.h"
#include "tools/screen-image.h"
#include "tools/screen-window.h"

namespace {

constexpr const char *kModule = "orx-dtop.c";
constexpr const char *kMsgNoQueue = "Can't re-create message queue:\n\nThe wise thing to do now is system reboot.\n";

// What the desktop had before it stepped aside.
struct DesktopState {
    HWND hwndDesktop = nullptr;
    HWND hwndActive = nullptr;
    POINTL ptlPointer{0, 0};
};

DesktopState StepAside()
{
    DesktopState state;
    state.hwndDesktop = WinQueryDesktopWindow();
    state.hwndActive = WinQueryActiveWindow();
    WinQueryPointerPos(nullptr, &state.ptlPointer);
    WinShowWindow(state.hwndDesktop, FALSE);
    WinSetActiveWindow(nullptr);
    WinDestroyMsgQueue();
    WinShowPointer(FALSE);
    if (usVideoMode || usFontHeight)
        RestoreVideoMode();
    return state;
}

// The terminal is already in the program's modes again (the device layer set them); the
// screen buffer follows the terminal's size, which may have changed during the shell.
void ComeBack(const DesktopState &state)
{
    if (usVideoMode || usFontHeight) {
        usSavedMode = QueryCurrentVideoMode();
        ApplyVideoModeAndFont();
    }
    WinCheckScreenSize();
    if (!WinCreateMsgQueue(nullptr, 0))
        WinFatalError(kModule, __LINE__, kMsgNoQueue);
    WinShowPointer(TRUE);
    WinSetPointerPos(nullptr, &state.ptlPointer);
    if (state.hwndActive && WinIsWindow(state.hwndActive))
        WinSetActiveWindow(state.hwndActive);
    WinShowWindow(state.hwndDesktop, TRUE);
    VioDevice().Invalidate();
    VioShowBuffer();
}

int ExitCodeOf(int iStatus)
{
    if (WIFEXITED(iStatus))
        return WEXITSTATUS(iStatus);
    if (WIFSIGNALED(iStatus))
        return 128 + WTERMSIG(iStatus);
    return 0;
}

}  // namespace

std::string ChooseShell(const char *pszComSpec, const char *pszShell)
{
    if (pszComSpec && *pszComSpec)
        return pszComSpec;
    if (pszShell && *pszShell)
        return pszShell;
    return "/bin/sh";
}

int RunDosShell(const char *pszProgram, const char *const *argv)
{
    const bool fInteractive = !pszProgram;
    const std::string szProgram = fInteractive ? ChooseShell(std::getenv("COMSPEC"), std::getenv("SHELL")) : pszProgram;
    std::vector<std::string> args;
    for (const char *const *ppsz = argv; ppsz && *ppsz; ++ppsz)
        args.emplace_back(*ppsz);

    // Keys typed after the shell was asked for belong to it, not to the document behind.
    const std::string szTypedAhead = KeysAsTerminalInput(WinTakeQueuedKeys());
    const DesktopState state = StepAside();
    const ShellOutcome outcome =
        VioRunShell(szProgram, args, fInteractive ? kShellBanner : "", ScreenImage(), szTypedAhead);
    if (outcome.fStarted)
        ScreenCapture();
    ComeBack(state);

    // A request to end that came during the shell went to the shell; the program now
    // takes it as its own.
    if (outcome.iEndSignal)
        std::raise(outcome.iEndSignal);
    if (!outcome.fStarted) {
        ErrorBox(("Can't run " + EscapedHostName(szProgram) + ":").c_str(), outcome.szError.c_str(), nullptr, MB_OK);
        return -1;
    }
    return fInteractive ? 0 : ExitCodeOf(outcome.iStatus);
}
