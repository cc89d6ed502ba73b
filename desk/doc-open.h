// The registry of document openers: each kind of document window registers the call
// that opens it, and the desktop's open commands and open-by-type reach the windows
// only through it.
#pragma once

// TextByContents opens a text window on a file that holds text, which it finds while
// reading it, and the binary window on one that turns out not to.
enum class DocOpener { Squish, Jam, Hudson, Text, Binary, DosScreen, TextByContents, Help };

// Opens the document on the path; a null path lets the window ask with its own dialog.
// TRUE when something was opened or attempted.
using DocOpenFn = bool (*)(const char *path);

// Registers (or with null forgets) the opener of a kind; the last one wins.
void RegisterDocOpener(DocOpener which, DocOpenFn open);
// The registered opener, or null.
DocOpenFn QueryDocOpener(DocOpener which);
// Runs the registered opener; without one the error box says the window is not
// available yet, and the result is FALSE.
bool OpenDocument(DocOpener which, const char *path);

// The error box's text for a kind without an opener.
inline constexpr const char *kNotAvailableText = "This window is not available yet.";
