// The payload decoders behind the load calls, pure functions of the record's bytes, so
// tests and the fuzz target reach them without a file.
#pragma once

#include <optional>
#include <string_view>

#include "kw-text/core/resources/resource-bytes.h"
#include "kw-text/core/resources/resource.h"

// The payload of a whole record (its bytes after the 8-byte header); empty for a
// record shorter than its header.
ByteSpan ResourcePayload(ByteSpan abRecord);

// Entry iString (0..15) of a string block; nullopt when an entry runs past the payload
// or has a length byte of 0 (which no writer makes: L counts the zero).
std::optional<std::string_view> StringFromBlock(ByteSpan abPayload, unsigned iString);

// The table an RT_ACCELTABLE payload holds, as in the file; nullopt when its entries
// run past the payload.
std::optional<ACCELTABLE> AccelTableFromPayload(ByteSpan abPayload);

// The table an RT_HELPTABLE payload holds; nullopt when an entry runs past it.
std::optional<HELPTABLE> HelpTableFromPayload(ByteSpan abPayload);
