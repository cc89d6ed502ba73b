// The file open dialog: its template's ids (template 0x8100 in the resource file),
// what the caller passes it, and its procedure. The services it stands on, and the
// state it keeps between uses, are in kw-text/support/filedlg.h.
#pragma once

#include <cstdint>
#include <string>

#include "kw-text/core/dialogs/dialogs.h"
#include "kw-text/support/filedlg.h"

// The dialog template and its items.
inline constexpr uint16_t IDD_FILEDLG = 0x8100;
enum : uint16_t {
    DID_FILEDLG_NAME = 0x8101,       // entry field: a name or a pattern
    DID_FILEDLG_FILES = 0x8104,      // list box: the matching files, sorted
    DID_FILEDLG_DIRS = 0x8105,       // list box: the parent, the subdirectories, the drives
    DID_FILEDLG_INFO = 0x8106,       // static: about the highlighted entry
    DID_FILEDLG_DIRECTORY = 0x8107,  // static: what is listed, shortened to fit
    DID_FILEDLG_SEARCH = 0x8108,     // push button
    DID_FILEDLG_LABEL = 0x8109,      // static: the name field's label with its mnemonic
};

// The longest text the entry field takes (a path of any length fits).
inline constexpr uint16_t kFileDlgNameLimit = 4095;

// What a file is, in a word or two for the information line ("text", "JAM base");
// empty when the caller cannot tell.
using PFNFILEKIND = std::string (*)(const char *pszPath);

// What the caller passes to the dialog: cb counts the fields it filled in.
struct FILEDLGINFO {
    uint16_t cb = sizeof(FILEDLGINFO);
    uint16_t fsAttrMask = FILE_READONLY | FILE_HIDDEN | FILE_SYSTEM | FILE_ARCHIVED;
    const char *pszTitle = nullptr;     // null keeps the template's title
    PFNFILEKIND pfnFileKind = nullptr;  // null: the information line names no kind
    const char *pszName = nullptr;      // a name to start with in the name field, selected
};

// The dialog procedure, for WinDlgBox with IDD_FILEDLG and a FILEDLGINFO; the dialog
// ends with DID_OK (a file was chosen) or DID_CANCEL.
MRESULT FileDlgProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2);
