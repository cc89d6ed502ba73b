// The text file window "=Text": a document frame in the work area whose client edits a
// text file in a multi-line entry field. It opens and reads the file, saves it safely,
// marks unsaved changes in the close box, asks before they are discarded, and writes a
// saved copy of them when the program must end at once.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kw-text/kw-text.h"
#include "res/orx-ids.h"

inline constexpr const char *kTextClass = "=Text";

// The state flag: the text has changes that are not saved.
inline constexpr uint16_t kTextChanged = 0x0001;

// The texts of the window's questions and status line.
inline constexpr const char *kTextOpenTitle = " Open Text File ";
inline constexpr const char *kTextSaveTitle = " Save File As ";
inline constexpr const char *kTextWarningTitle = " Warning! ";
inline constexpr const char *kTextOverwrite = "Overwrite existing file ?";
inline constexpr const char *kTextSaveChanges = "Save changes to file:";
// Its buttons, answering MBID_YES, MBID_NO and MBID_CANCEL (the default).
inline constexpr const char *kTextSaveChangesButtons[] = {"~Save", "Do~n't save", "Cancel"};
inline constexpr const char *kTextOverwriteChanged = "Overwrite it with this text?";
inline constexpr const char *kTextClipFailed = "Nothing was copied to the clipboard:";
inline constexpr const char *kTextClipTooMuch = "the selection is 64 KB or more.";
inline constexpr const char *kTextClipNulByte = "the selection holds a NUL byte, which would end the clipboard's text.";
inline constexpr const char *kTextClipUnavailable = "the clipboard is not available.";
inline constexpr const char *kTextReloadChanged = "Reload it and lose the changes made here?";
inline constexpr const char *kTextNotReloaded = "File changed on disk, not reloaded:";
inline constexpr const char *kTextKeptAsItWas = "The window keeps the text it had.";
inline constexpr const char *kTextNotText = "It holds bytes that are not text.";
inline constexpr const char *kTextTooBigForWindow = "The text is larger than the window can hold.";
inline constexpr const char *kTextReadOnlyMark = "Read-only";
inline constexpr const char *kTextNotWritable = "no write permission";
inline constexpr const char *kTextNotInPage = "characters the screen cannot show";
inline constexpr const char *kTextCopyKept = "orx: unsaved changes kept in ";
inline constexpr const char *kTextCopyLost = "orx: unsaved changes LOST, no copy could be written of ";
inline constexpr const char *kTextIconTitle = " Text ";

// Registers "=Text" on the multi-line entry field and the text window as the opener of
// text documents; call once at start-up, after the controls exist.
bool RegisterTextWindow();

// Opens a text window on the file; a null or empty path asks with the file dialog.
// TRUE when a window was opened.
BOOL TextOpen(const char *pszPath);

// A file holds text when no byte of it is below this one (a tab).
inline constexpr uint8_t kTextLowestByte = 9;

// Opens a text window on the file when it holds text, which is seen while it is read:
// at a byte that text has not, the window is gone again (NotText) and no box was shown.
enum class TextOpening : uint8_t { Opened, NotText, Failed };
TextOpening TextOpenIfText(const char *pszPath);

MRESULT TextWndProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2);
// Posted by a client to itself when it is activated: it then reads its file again when
// the file changed on disk (an unchanged text) or asks whether to (a changed one).
inline constexpr uint16_t WM_TEXTCHECKFILE = WM_USER + 40;

// The client's file name ("" for none) and state flags.
std::string TextQueryName(HWND hwndClient);
uint16_t TextQueryState(HWND hwndClient);
// "Editing file NAME" or "Viewing file NAME": the client's status text.
std::string TextStatusText(HWND hwndClient);

// The program is about to end at once (the terminal hung up, or a second request to
// end came): every text window with unsaved changes writes them as a saved copy,
// beside its file or in the state directory.
struct SavedCopies {
    std::vector<std::string> aszWritten;  // the copies' names
    std::vector<std::string> aszLost;     // "FILE: reason" for each text no copy holds
};
SavedCopies TextWriteSavedCopies();
// At start-up: copies an earlier run kept in the state directory (their files' folders
// took none) are named in a box, since no folder of the user's shows them.
void TextMentionKeptCopies();
// The lines that tell on the terminal's main screen where the copies went and which
// texts were lost ("" when there were none).
std::string SavedCopiesReport(const SavedCopies &copies);
