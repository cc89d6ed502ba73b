// The text window's search commands: Find (from the cursor, around the end), Find next
// with the same text, Replace every match, and Go to line, each with its dialog.
#pragma once

#include "kw-text/kw-text.h"

// The command (IDM_TEXT_FIND, IDM_TEXT_FIND_NEXT, IDM_TEXT_REPLACE, IDM_TEXT_GOTO) on
// the text window's client; false for any other command.
bool TextSearchCommand(HWND hwndClient, uint16_t usCommand);

// The dialogs' procedure (exposed for the tests): the fields filled from, and kept in,
// the search's memory on Ok.
MRESULT TextSearchDlgProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2);

inline constexpr const char *kTextNotFound = "Text not found:";
inline constexpr const char *kTextNoSuchLine = "There is no such line:";
