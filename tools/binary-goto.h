// What the binary window's Go to dialog takes: an offset written in hexadecimal
// ("0x1f00", "1f00h"), in decimal, relative to the cursor ("+16", "-0x10") or from the
// end ("end", "end-16").
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The offset the text names, given the cursor and the file's length; nothing when the
// text is not an offset or the sum overflows. The result may lie outside the file: the
// caller says so.
std::optional<int64_t> ParseGotoOffset(std::string_view szText, int64_t lCursor, int64_t lLength);
