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

// The most bytes Copy puts on the clipboard; a bigger selection copies nothing.
inline constexpr int64_t kBinaryCopyMax = 0x10000;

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
// "Dumping file NAME", or "Selected N bytes at OFFSET in NAME" with a selection of more
// than one byte.
std::string BinaryStatusText(HWND hwndClient);

// The bytes from lStart to lEnd (inclusive) as the clipboard gets them: one line per 16
// bytes, the offset in eight or more hexadecimal digits, the bytes in hexadecimal and
// as characters (a dot for a control character), each line ended by a line feed.
std::string BinaryCopyText(int64_t lStart, const uint8_t *pb, size_t cb);
