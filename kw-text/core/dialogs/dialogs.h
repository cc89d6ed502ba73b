// The dialog manager: dialogs built from templates (in memory or from the resource
// file), their modal loop, the default dialog procedure with its keyboard navigation,
// the item helpers, and the dialog codes every item answers WM_QUERYDLGCODE with.
#pragma once

#include <cstdint>

#include "kw-text/core/frames/frames.h"
#include "kw-text/core/queue/messages.h"
#include "kw-text/support/le-bytes.h"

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

// The dialog codes: what an item answers to WM_QUERYDLGCODE, which is how the dialog
// manager tells its items apart (the bits combine).
inline constexpr MRESULT DLGC_ENTRYFIELD = 0x0001;
inline constexpr MRESULT DLGC_BUTTON = 0x0002;
inline constexpr MRESULT DLGC_RADIOBUTTON = 0x0004;
inline constexpr MRESULT DLGC_STATIC = 0x0008;  // the item never takes the focus
inline constexpr MRESULT DLGC_DEFAULT = 0x0010;
inline constexpr MRESULT DLGC_PUSHBUTTON = 0x0020;
inline constexpr MRESULT DLGC_CHECKBOX = 0x0040;
inline constexpr MRESULT DLGC_SCROLLBAR = 0x0080;
inline constexpr MRESULT DLGC_COMBOBOX = 0x0100;
inline constexpr MRESULT DLGC_LISTBOX = 0x0200;
inline constexpr MRESULT DLGC_MENU = 0x0400;  // how a window is recognised as a menu
inline constexpr MRESULT DLGC_MLE = 0x0800;
inline constexpr MRESULT DLGC_HEXDUMP = 0x6000;
inline constexpr MRESULT DLGC_TREE = 0x7000;
inline constexpr MRESULT DLGC_CLICKFOCUS = 0x8000;  // a click gives a static the focus

// What the dialog manager sends a button whose mnemonic is typed: -; -; TRUE.
inline constexpr uint16_t BM_CLICK = 0x0120;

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

// The steps under WinDlgBox, for the dialogs built on the dialog manager (the message
// box makes its template for each call and runs it with its own filter code).
// Creates a dialog from exactly these template bytes. pszResFile is what the frames of
// the template get as their resource file (null: the program's own file).
HWND DlgCreateFromBytes(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, ByteSpan abTemplate, void *pCreateParams,
                        const char *pszResFile);

// Runs messages until the dialog is dismissed, WM_QUIT arrives (it is consumed) or the
// dialog is destroyed; usFilter goes to WinCallMsgFilter. Clears the dismissed bit and
// returns the stored result (DID_ERROR when the dialog was destroyed meanwhile).
uint16_t DlgRunModal(HWND hwndDlg, uint16_t usFilter);

// After a modal run: when the dialog is still the system-modal window, hands that role
// back to hwndSysModalBefore (if it still exists) and activates the dialog's owner, or
// its parent; then destroys the dialog.
void DlgEndModal(HWND hwndDlg, HWND hwndSysModalBefore);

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
