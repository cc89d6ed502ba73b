// The message box: a dialog of the toolkit's own controls, made for each call from a
// style word that chooses its buttons, run modally until one of them ends it.
#pragma once

#include <cstdint>
#include <span>

#include "kw-text/core/dialogs/dialogs.h"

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

// The caption of a box that only informs: " Error! " is for errors.
inline constexpr const char *kMsgBoxNoteCaption = " Note ";

// The message-box timer, started on the box with MB_TIMEOUT.
inline constexpr uint16_t TID_MSGBOX = 0xFFFC;

// Shows a message box and returns the MBID_* of the button that ended it (MBID_ERROR
// when it could not be created). A null caption shows " Error! ". The text is drawn
// with DT_ESCAPED: a name in it is given as EscapedHostName makes it, so that its
// control bytes show as glyphs and only the text's own line ends break lines.
uint16_t WinMessageBox(HWND hwndParent, HWND hwndOwner, const char *pszText, const char *pszCaption, uint16_t idWindow,
                       uint16_t fsStyle);
// The same box with the set's buttons labelled by the texts given, in their order ("~"
// before a letter makes it the button's mnemonic; a null or missing text keeps the
// set's own). A button grows to fit its text; the results are still the set's MBID_*
// ids, so that MB_YESNOCANCEL labelled "~Save", "Do~n't save", "Cancel" answers
// MBID_YES, MBID_NO or MBID_CANCEL.
uint16_t WinMessageBoxLabelled(HWND hwndParent, HWND hwndOwner, const char *pszText, const char *pszCaption,
                               uint16_t idWindow, uint16_t fsStyle, std::span<const char *const> apszButtons);
