// Paths as the program shows them: escaped for standard output and error, where a byte
// of a file name must never drive the terminal or break a one-line format, and
// shortened from the left for titles and lists, where the file name must stay whole.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The text with its control bytes (C0, DEL, and C1 in UTF-8) and the bytes that are not
// valid UTF-8 written as escapes: "\n", "\r", "\t", else "\x1b"; valid UTF-8 and
// printable ASCII stay as they are.
std::string EscapedForOutput(std::string_view sv);

// The path, already in the screen's code page (a byte a cell), in at most cchMax cells:
// whole when it fits, else szEllipsis, a separator and as many of the last folders as
// fit before the file name, which always stays whole (".../echo/area.txt"), even where
// that is longer.
std::string ShortenedFromLeft(std::string_view svPath, size_t cchMax, std::string_view szEllipsis = "...");
