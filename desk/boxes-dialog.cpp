// The application's message and error boxes and its modal dialogs, on the dialog
// manager: owned by the window with the focus, children of the desktop.
#include "desk/boxes.h"

#include "desk/desk-state.h"
#include "kw-text/dialogs/filedlg.h"

uint16_t MsgBox(const char *pszText, const char *pszTitle, uint16_t flStyle)
{
    return WinMessageBox(WinQueryDesktopWindow(), WinQueryFocus(), pszText, pszTitle, 0,
                         static_cast<uint16_t>(flStyle | MB_MOVEABLE));
}

uint16_t ErrorBox(const char *pszText, const char *pszDetail, const char *pszTitle, uint16_t flStyle)
{
    return ErrorBox(pszText, pszDetail, pszTitle, flStyle, {});
}

uint16_t ErrorBox(const char *pszText, const char *pszDetail, const char *pszTitle, uint16_t flStyle,
                  std::span<const char *const> apszButtons)
{
    const uint16_t usResult =
        WinMessageBoxLabelled(WinQueryDesktopWindow(), WinQueryFocus(), ErrorBoxText(pszText, pszDetail).c_str(),
                              pszTitle, 0, static_cast<uint16_t>(flStyle | MB_MOVEABLE), apszButtons);
    WinUpdateScreen(WinQueryDesktopWindow(), TRUE);
    return usResult;
}

uint16_t DlgBox(PFNWP pfnDlgProc, uint16_t idDlg, void *pCreateParams)
{
    return WinDlgBox(WinQueryDesktopWindow(), WinQueryFocus(), pfnDlgProc, DeskResFile(), idDlg, pCreateParams);
}

namespace {

PFNFILEKIND pfnKindTeller = nullptr;

}  // namespace

void SetFileKindTeller(PFNFILEKIND pfn) { pfnKindTeller = pfn; }

BOOL FileDialog(const char *pszTitle, std::string &strPath, const char *pszName)
{
    FILEDLGINFO fdi;
    fdi.pszTitle = pszTitle;
    fdi.pszName = pszName;
    fdi.pfnFileKind = pfnKindTeller;
    switch (DlgBox(FileDlgProc, IDD_FILEDLG, &fdi)) {
    case DID_ERROR:
        ErrorBeep();
        return FALSE;
    case DID_CANCEL:
        return FALSE;
    }
    strPath = FileDlgChosenPath();
    return TRUE;
}

BOOL FileDialogFrom(const char *pszTitle, FILEDLGSTATE &memory, std::string &strPath, const char *pszName)
{
    // The dialog works on the one shared state: this kind's memory goes in, and only a
    // file chosen brings it back out. The shared state is left as it was, so a
    // cancelled dialog changes nothing for any kind.
    const FILEDLGSTATE stateBefore = FileDlgState();
    FileDlgState() = memory;
    const BOOL fChosen = FileDialog(pszTitle, strPath, pszName);
    if (fChosen)
        memory = FileDlgState();
    FileDlgState() = stateBefore;
    return fChosen;
}
