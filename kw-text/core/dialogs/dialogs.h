// The dialog manager and the message box: dialogs built from templates (in memory or
// from the resource file), their modal loop, the default dialog procedure with its
// keyboard navigation, the item helpers, and WinMessageBox with its styles and results.
#pragma once

#include <cstdint>

#include "kw-text/core/frames/frames.h"
#include "kw-text/core/queue/messages.h"

// Dialog ids and results.
enum : uint16_t {
    DID_OK = 1,
    DID_CANCEL = 2,      // the item Escape looks for first
    DID_ERROR = 0xFFFF,  // a modal dialog was not created
};

// Message-filter codes the modal loops pass to WinCallMsgFilter.
enum : uint16_t {
    MSGF_DIALOGBOX = 1,
    MSGF_MESSAGEBOX = 2,
};

// WinEnumDlgItem codes.
enum : uint16_t {
    EDI_FIRSTTABITEM = 0,
    EDI_LASTTABITEM = 1,
    EDI_NEXTTABITEM = 2,
    EDI_PREVTABITEM = 3,
    EDI_FIRSTGROUPITEM = 4,
    EDI_LASTGROUPITEM = 5,
    EDI_NEXTGROUPITEM = 6,
    EDI_PREVGROUPITEM = 7,
};

// The DLGC_* dialog codes come with their classes: button.h, entryfield.h, listbox.h,
// combobox.h, scrollbar.h, static.h and menus.h.

// Message-box style word: the low four bits choose the button set.
enum : uint16_t {
    MB_OK = 0,
    MB_OKCANCEL = 1,
    MB_RETRYCANCEL = 2,
    MB_ABORTRETRYIGNORE = 3,
    MB_YESNO = 4,
    MB_YESNOCANCEL = 5,
    MB_CANCEL = 6,
    MB_ENTER = 7,
    MB_ENTERCANCEL = 8,
    MB_TYPEMASK = 0x000F,
    MB_DEFBUTTON1 = 0x0000,
    MB_DEFBUTTON2 = 0x0100,
    MB_DEFBUTTON3 = 0x0200,  // wins over MB_DEFBUTTON2
    MB_HELP = 0x2000,        // a "~Help" button after the set's buttons
    MB_MOVEABLE = 0x4000,    // the box can be moved
    MB_TIMEOUT = 0x8000,     // the box answers as if Escape were pressed after SV_MSGBOXTIMEOUT
};

// Message-box results: the id of the button that ended the box.
enum : uint16_t {
    MBID_OK = 1,
    MBID_CANCEL = 2,
    MBID_ABORT = 3,
    MBID_RETRY = 4,
    MBID_IGNORE = 5,
    MBID_YES = 6,
    MBID_NO = 7,
    MBID_HELP = 8,  // never returned: the Help button does not end the box
    MBID_ENTER = 9,
    MBID_ERROR = 0xFFFF,  // the box was not created
};

// The dialog frame words. The dialog manager's flag bit shares the frame flags word;
// its result word sits in the frame words' free space between the title length and the
// accelerator table (a pointer there needs 8-byte alignment, which leaves 6 bytes).
enum : int16_t {
    QWS_DLGFLAGS = QWS_FRAMEFLAGS,
    QWS_DLGRESULT = QWS_CCHTITLE + 2,
};
static_assert(QWS_DLGRESULT + 2 <= QWP_ACCELTABLE);
enum : uint16_t {
    FDF_DISMISSED = FF_DIALOG,  // ends the modal loop; cleared when the loop ends
};

// The message-box timer, started on the box with MB_TIMEOUT.
inline constexpr uint16_t TID_MSGBOX = 0xFFFC;

// Creates a dialog from a template in memory: cbTemplate (its first 16 bits) bytes are
// read from pvTemplate. pfnDlgProc may be null (no subclassing, no WM_INITDLG). Null
// when the template is damaged or any item cannot be created.
HWND WinCreateDlg(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, const void *pvTemplate, void *pCreateParams);
// Loads dialog template idDlg from the resource file and creates it; null when it is
// missing. The dialog is hidden unless its style says otherwise.
HWND WinLoadDlg(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, const char *pszResFile, uint16_t idDlg,
                void *pCreateParams);
// Loads, shows and runs the dialog as the system-modal window, destroys it and returns
// its result; DID_ERROR when it was not created.
uint16_t WinDlgBox(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, const char *pszResFile, uint16_t idDlg,
                   void *pCreateParams);
// Runs the modal loop until the dialog is dismissed (or WM_QUIT arrives, or the
// dialog is destroyed) and returns the stored result, 0 when none was stored.
uint16_t WinProcessDlg(HWND hwndDlg);
// Hides the dialog, stores the result and ends its modal loop.
BOOL WinDismissDlg(HWND hwndDlg, uint16_t usResult);
MRESULT WinDefDlgProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2);

// Walks the dialog's items by an EDI_* code; hwndItem may be null for the first and
// last tab item.
HWND WinEnumDlgItem(HWND hwndDlg, HWND hwndItem, uint16_t usCode);

// Item helpers. An id that no direct child of the dialog has gives 0, FALSE or null and
// changes nothing.
MRESULT WinSendDlgItemMsg(HWND hwndDlg, uint16_t idItem, uint16_t msg, MPARAM mp1, MPARAM mp2);
BOOL WinSetDlgItemText(HWND hwndDlg, uint16_t idItem, const char *pszText);
const char *WinQueryDlgItemTextPtr(HWND hwndDlg, uint16_t idItem);
uint16_t WinQueryDlgItemTextLength(HWND hwndDlg, uint16_t idItem);
// Copies at most cchBufferMax - 1 characters of the item's text and a zero; returns
// the characters copied (0 and an empty buffer when there is no such item).
uint16_t WinQueryDlgItemText(HWND hwndDlg, uint16_t idItem, uint16_t cchBufferMax, char *pszBuffer);
// The item's text as a decimal number: leading white space, then digits only ("-"
// first when fSigned), accumulated in 32 bits without an overflow check; FALSE
// otherwise, and *pl / *ps are left as they were. The short one stores the low 16 bits.
BOOL WinQueryDlgItemLong(HWND hwndDlg, uint16_t idItem, int32_t *pl, BOOL fSigned);
BOOL WinQueryDlgItemShort(HWND hwndDlg, uint16_t idItem, int16_t *ps, BOOL fSigned);
// Writes the value in decimal, signed when fSigned, else unsigned (the short one widens
// it first: sign-extended when fSigned, else zero-extended).
BOOL WinSetDlgItemLong(HWND hwndDlg, uint16_t idItem, int32_t l, BOOL fSigned);
BOOL WinSetDlgItemShort(HWND hwndDlg, uint16_t idItem, int16_t s, BOOL fSigned);

// Shows a message box and returns the MBID_* of the button that ended it (MBID_ERROR
// when it could not be created). A null caption shows " Error! ".
uint16_t WinMessageBox(HWND hwndParent, HWND hwndOwner, const char *pszText, const char *pszCaption, uint16_t idWindow,
                       uint16_t fsStyle);
