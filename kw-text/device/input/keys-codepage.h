// Typed characters as the code page bytes the program works in: the byte the screen's
// code page shows the character with (437, or 866 for Cyrillic).
#pragma once

#include <cstdint>

// The byte for a Unicode character typed or pasted; 0 when no byte of the screen's
// code page shows it. ASCII
// maps to itself; control characters and the control-range glyphs (0x01-0x1F, 0x7F)
// are never produced for text, so typing can never yield a control byte.
uint8_t CodePageByteForChar(uint32_t cp);
