// Modal dialogs: the loop that runs until the dialog is dismissed, dismissal itself,
// and WinDlgBox, which loads, shows and runs a dialog as the system-modal window.
#include "kw-text/core/dialogs/dialogs.h"
#include "kw-text/core/dialogs/dlg-internal.h"
#include "kw-text/core/queue/queue.h"

namespace {

bool IsDismissed(HWND hwndDlg) { return (WinQueryWindowUShort(hwndDlg, QWS_DLGFLAGS) & FDF_DISMISSED) != 0; }

void SetDismissed(HWND hwndDlg, bool fDismissed)
{
    const uint16_t fs = WinQueryWindowUShort(hwndDlg, QWS_DLGFLAGS);
    WinSetWindowUShort(hwndDlg, QWS_DLGFLAGS,
                       static_cast<uint16_t>(fDismissed ? fs | FDF_DISMISSED : fs & ~FDF_DISMISSED));
}

}  // namespace

uint16_t DlgRunModal(HWND hwndDlg, uint16_t usFilter)
{
    QMSG qmsg;
    while (WinIsWindow(hwndDlg) && !IsDismissed(hwndDlg)) {
        if (!WinGetMsg(&qmsg, nullptr, 0, 0))
            break;  // WM_QUIT ends the dialog and is used up
        if (!WinCallMsgFilter(&qmsg, usFilter))
            WinDispatchMsg(&qmsg);
    }
    // A dialog destroyed inside its own loop has taken its result with it.
    if (!WinIsWindow(hwndDlg))
        return DID_ERROR;
    SetDismissed(hwndDlg, false);
    return WinQueryWindowUShort(hwndDlg, QWS_DLGRESULT);
}

void DlgEndModal(HWND hwndDlg, HWND hwndSysModalBefore)
{
    if (!WinIsWindow(hwndDlg))
        return;
    if (WinQuerySysModalWindow() == hwndDlg) {
        const HWND hwndModal = WinIsWindow(hwndSysModalBefore) ? hwndSysModalBefore : nullptr;
        WinSetSysModalWindow(hwndModal);
        HWND hwndOwner = WinQueryWindow(hwndDlg, QW_OWNER);
        HWND hwndNext = WinIsWindow(hwndOwner) ? hwndOwner : WinQueryWindow(hwndDlg, QW_PARENT);
        // A box opened by a window behind the modal one (it was asked for before that
        // one appeared) gives the activation back to the window modal now, which is the
        // only one that input can reach.
        if (hwndModal && hwndNext != hwndModal && !WinIsChild(hwndNext, hwndModal))
            hwndNext = hwndModal;
        WinSetActiveWindow(hwndNext);
    }
    if (WinIsWindow(hwndDlg))
        WinDestroyWindow(hwndDlg);
}

uint16_t WinProcessDlg(HWND hwndDlg) { return DlgRunModal(hwndDlg, MSGF_DIALOGBOX); }

BOOL WinDismissDlg(HWND hwndDlg, uint16_t usResult)
{
    if (!WinIsWindow(hwndDlg))
        return FALSE;
    WinShowWindow(hwndDlg, FALSE);
    SetDismissed(hwndDlg, true);
    WinSetWindowUShort(hwndDlg, QWS_DLGRESULT, usResult);
    return TRUE;
}

uint16_t WinDlgBox(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, const char *pszResFile, uint16_t idDlg,
                   void *pCreateParams)
{
    // Taken before the dialog exists: a template whose frame makes itself system-modal
    // must not be remembered as the window to hand the role back to.
    HWND hwndSysModalBefore = WinQuerySysModalWindow();
    HWND hwndDlg = WinLoadDlg(hwndParent, hwndOwner, pfnDlgProc, pszResFile, idDlg, pCreateParams);
    if (!hwndDlg)
        return DID_ERROR;
    WinSetSysModalWindow(hwndDlg);
    WinShowWindow(hwndDlg, TRUE);
    const uint16_t usResult = WinProcessDlg(hwndDlg);
    DlgEndModal(hwndDlg, hwndSysModalBefore);
    return usResult;
}
