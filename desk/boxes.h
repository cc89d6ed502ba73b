// The application's boxes, dialogs and beeps, and the calls that reach the active
// document or all documents. Every box and dialog is owned by the window that has the
// focus and has the desktop as its parent.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "kw-text/dialogs/filedlg.h"
#include "kw-text/kw-text.h"
#include "kw-text/support/filedlg.h"

// WinAlarm with the error sound, when the application options allow it.
void ErrorBeep();

// WinMessageBox on the desktop, always moveable; the box's MBID_* result.
uint16_t MsgBox(const char *pszText, const char *pszTitle, uint16_t flStyle);
// The text, an empty line and the detail in one box, whatever their length; then the
// whole screen is composed at once. A name in the detail (or the text) is given as
// EscapedHostName makes it, so that it shows through the screen's code page with its
// control bytes as glyphs; the detail's own line ends break lines.
uint16_t ErrorBox(const char *pszText, const char *pszDetail, const char *pszTitle, uint16_t flStyle);
// The same box with its buttons labelled by the texts given (WinMessageBoxLabelled).
uint16_t ErrorBox(const char *pszText, const char *pszDetail, const char *pszTitle, uint16_t flStyle,
                  std::span<const char *const> apszButtons);
// "text\n\ndetail", the body of an error box.
std::string ErrorBoxText(const char *pszText, const char *pszDetail);
// A modal dialog of the resource file; DID_ERROR when it cannot be created.
uint16_t DlgBox(PFNWP pfnDlgProc, uint16_t idDlg, void *pCreateParams);
// The file open dialog titled pszTitle, starting where the dialog's kept state says
// (a caller with its own memory copies it into the state first). TRUE with the chosen
// directory and file in strPath; FALSE when cancelled, or (with the error beep) when
// the dialog cannot be created. A name given stands in the name field to begin with.
BOOL FileDialog(const char *pszTitle, std::string &strPath, const char *pszName = nullptr);
// The same, started from a kind of window's own memory, which keeps where a file was
// last chosen; a cancelled dialog leaves it (and the shared state) as they were.
BOOL FileDialogFrom(const char *pszTitle, FILEDLGSTATE &memory, std::string &strPath, const char *pszName = nullptr);
// How the file dialogs tell what a highlighted file is (the application's open-by-type
// rules); null until one is set.
void SetFileKindTeller(PFNFILEKIND pfn);

// WinSendMsg to the active document; TRUE when there is none.
MRESULT SendToActive(uint16_t msg, MPARAM mp1, MPARAM mp2);
// The message to every document frame in the work area; TRUE.
BOOL BroadcastToDocs(uint16_t msg, MPARAM mp1, MPARAM mp2, uint16_t fsBroadcast);

// A failed condition: "Assertion failed: expression, file module, line n" in the debug
// log and the error alarm; the program goes on.
void AppAssert(const char *pszExpression, const char *pszModule, int iLine);
