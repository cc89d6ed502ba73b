// The binary file window "=File": a document frame in the work area whose client, a hex
// dump control, shows any file read-only, served to the control block by block.
#pragma once

#include <cstdint>
#include <string>

#include "kw-text/kw-text.h"
#include "res/orx-ids.h"

inline constexpr const char *kBinaryClass = "=File";

inline constexpr const char *kBinaryOpenTitle = " Open Binary File ";
inline constexpr const char *kBinaryIconTitle = " File ";
inline constexpr const char *kBinaryCantOpen = "Can't open file:";

// What the window says when Copy took less than the selection, or the terminal's
// clipboard did not take it.
inline constexpr const char *kBinaryCopyCut =
    "Copied the first %s of the %s bytes selected: the terminal's clipboard takes no more.";
inline constexpr const char *kBinaryCopyNotHost =
    "Copied %s bytes to ORX's own clipboard: the terminal's clipboard did not take them.";
// A file the system gives no length for is read at opening; its title says so (after
// the name, with the most it reads in MiB).
inline constexpr const char *kBinaryReadWholeNote = "(no length given: read to its end, %zu MiB at most)";

// Registers "=File" on the hex dump control and the binary window as the opener of
// binary documents; call once at start-up, after the controls exist.
bool RegisterBinaryWindow();

// Opens a binary window on the file; a null or empty path asks with the file dialog.
// A file that is not a regular file (a device, a pipe) is refused with an error box.
// TRUE when a window was opened.
BOOL BinaryOpen(const char *pszPath);

MRESULT BinaryWndProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2);

// The client's file name ("" for none).
std::string BinaryQueryName(HWND hwndClient);
// The status text: "Offset C (c) of L (l)" with the cursor's offset and the file's
// length (hexadecimal, then decimal), ", N selected at S" when there is a selection,
// then ": " and the name.
std::string BinaryStatusText(HWND hwndClient);
std::string BinaryStatusLine(const std::string &szName, int64_t lCursor, int64_t lLength, int64_t lSelStart,
                             int64_t lSelEnd);
// What Copy tells the user: that it took less than the selection, or that the
// terminal's clipboard refused the text; empty when all went where it should.
std::string BinaryCopyNote(int64_t cbCopied, int64_t cbSelected, bool fHostRefused);
// The most bytes one Copy takes: as many whole lines as fit in what the terminal's
// clipboard accepts (the dump text of a line is about five times its bytes).
int64_t BinaryCopyLimit(int64_t lStart, int64_t cbSelected);

// The bytes from lStart to lEnd (inclusive) as the clipboard gets them: one line per 16
// bytes, the offset in eight or more hexadecimal digits, the bytes in hexadecimal and
// as characters (a dot for a control character), each line ended by a line feed.
std::string BinaryCopyText(int64_t lStart, const uint8_t *pb, size_t cb);
