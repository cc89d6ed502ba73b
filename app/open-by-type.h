// Open-by-type: a file named by the user (or chosen in the " Open File " dialog) goes
// to the inspector of its base format, else to the text window when it reads as text,
// else to the binary file window.
#pragma once

#include <string>

#include "desk/doc-open.h"
#include "kw-text/support/kw-types.h"

// The kind of window a file opens in: the base tests by name first, then the text test.
DocOpener FileOpenerOf(const char *pszPath);
// A name that is no file on disk but names a base whose files are there: a Hudson
// file in another letter case, a Squish or JAM base without its extension.
bool NamesBaseOnDisk(const char *pszPath);
// Text: the file can be read and no byte of it is below 9 (an empty file is text).
bool IsTextFile(const char *pszPath);
// What the file dialog's information line says a file is: "Squish base", "JAM base",
// "Hudson base", "text" or "binary". The text test looks at the first 64 KiB only, so
// a long file's last part may still make it open as binary.
std::string FileKindText(const char *pszPath);
// Opens the file in the window of its kind; with no path the " Open File " dialog
// asks, starting where it was left the last time. FALSE when the dialog was cancelled.
BOOL OpenFileByType(const char *pszPath);
