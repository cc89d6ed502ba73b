// Typed characters as the code page bytes the program works in: Cyrillic letters as
// code page 866 (the page of the toolkit's case tables), everything else as the code
// page 437 glyph the screen shows.
#pragma once

#include <cstdint>

// The byte for a Unicode character typed or pasted; 0 when no byte shows it. ASCII
// maps to itself; control characters and the control-range glyphs (0x01-0x1F, 0x7F)
// are never produced for text, so typing can never yield a control byte.
uint8_t CodePageByteForChar(uint32_t cp);
