// Accelerator keys by name ("Alt+X", "Shift+F4", "Ctrl+Ins", "Alt+Scan(0x2D)"): the
// AF_* flags and the key word of an accelerator entry.
#pragma once

#include <string>
#include <string_view>

#include "kw-text/core/resources/resource.h"

// The entry's fs and key for a key name (code page 437 bytes); false and a message
// for a name that is not a key.
bool ParseKeyName(std::string_view svName, ACCEL &acc, std::string &szError);
