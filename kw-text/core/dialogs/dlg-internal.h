// What the dialog manager's files share: creation from a template's checked bytes, the
// modal loop and its ending, and the test whether an item can take the focus.
#pragma once

#include <cstdint>

#include "kw-text/core/win.h"
#include "kw-text/support/le-bytes.h"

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

// The item exists, it and its ancestors are enabled, it is no frame control and its
// dialog code lacks DLGC_STATIC.
bool DlgCanTakeFocus(HWND hwndItem);
