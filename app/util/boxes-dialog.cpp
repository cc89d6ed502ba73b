// The application's message and error boxes and its modal dialogs, on the dialog
// manager: owned by the window with the focus, children of the desktop.
#include "app/util/boxes.h"

#include "app/util/app-state.h"

uint16_t MsgBox(const char *pszText, const char *pszTitle, uint16_t flStyle)
{
    return WinMessageBox(WinQueryDesktopWindow(), WinQueryFocus(), pszText, pszTitle, 0,
                         static_cast<uint16_t>(flStyle | MB_MOVEABLE));
}

uint16_t ErrorBox(const char *pszText, const char *pszDetail, const char *pszTitle, uint16_t flStyle)
{
    const uint16_t usResult = MsgBox(ErrorBoxText(pszText, pszDetail).c_str(), pszTitle, flStyle);
    WinUpdateScreen(WinQueryDesktopWindow(), TRUE);
    return usResult;
}

uint16_t DlgBox(PFNWP pfnDlgProc, uint16_t idDlg, void *pCreateParams)
{
    return WinDlgBox(WinQueryDesktopWindow(), WinQueryFocus(), pfnDlgProc, szResFile.c_str(), idDlg, pCreateParams);
}

// The file open dialog's procedure arrives with the dialog itself; until then the
// dialog counts as one that cannot be created.
BOOL FileDialog(const char *, std::string &)
{
    ErrorBeep();
    return FALSE;
}
