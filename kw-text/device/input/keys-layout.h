// Where a typed character sits on the PC keyboard: Latin letters, digits and
// punctuation on the US layout, Cyrillic letters on the Russian (JCUKEN) layout, so
// scan-code accelerators match whatever layout produced the character.
#pragma once

#include <cstdint>

struct KeyPosition {
    uint8_t bScan = 0;    // make code, 0 when the character has no key of its own
    bool fShift = false;  // the layout needs Shift for it
};

// The key for a Unicode character (0 for characters on no key of these layouts).
KeyPosition KeyPositionForChar(uint32_t cp);

// The US layout's character for a key, with or without Shift (0 for none); used for
// keys the terminal names by their unshifted character.
uint8_t UsCharForScan(uint8_t bScan, bool fShift);
