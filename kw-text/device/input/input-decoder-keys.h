// From what the terminal sent to the PC key it stands for: plain characters, control
// bytes, and the key sequences of xterm, VT220, rxvt, the Linux console,
// modifyOtherKeys and the kitty keyboard protocol.
#pragma once

#include <cstdint>
#include <optional>

#include "kw-text/device/input/input-decoder-parser.h"
#include "kw-text/device/input/input-decoder-records.h"

enum class KeyAction : uint8_t { Press, Repeat, Release };

// One key event before the key-state table has seen it.
struct KeyEvent {
    uint8_t bScan = 0;       // PC make code (0: a character on no PC key)
    bool fExtended = false;  // the grey keys, keypad Enter and /, right Ctrl and Alt
    uint8_t bChar = 0;       // the code page byte the press produces (0: none)
    uint16_t fsShift = 0;    // KC_SHIFT, KC_CTRL, KC_ALT held with the key
    KeyAction action = KeyAction::Press;
    bool fReported = false;  // a form in which the kitty protocol reports releases
    bool fPasted = false;
};

// A typed character (Unicode), with the Alt of an ESC prefix. Empty when the
// character has neither a code page byte nor a key.
std::optional<KeyEvent> KeyFromText(uint32_t cp, bool fAlt);

// A control byte typed (Ctrl+letter, Enter, Tab, Backspace, ...).
std::optional<KeyEvent> KeyFromControl(uint8_t b, bool fAlt);

// A lone ESC.
KeyEvent EscapeKey();

// A CSI or SS3 key sequence; empty for sequences that are not keys. The settings say
// which modes the terminal is in and which modifiers the console holds, where the same
// bytes mean different keys.
std::optional<KeyEvent> KeyFromSequence(const ControlSequence &seq, bool fAlt, const DecoderSettings &settings);

// ESC [ [ A..E, the Linux console's F1..F5.
std::optional<KeyEvent> KeyFromLinuxFunction(uint8_t bFinal, bool fAlt);

// A character of a bracketed paste, or one of its controls (line breaks and tabs;
// other controls are dropped).
std::optional<KeyEvent> KeyFromPasteText(uint32_t cp);
// The same for printable ASCII (0x20-0x7E), from a table made once.
const KeyEvent &KeyFromPasteAscii(uint8_t b);
std::optional<KeyEvent> KeyFromPasteControl(uint8_t b);

// KC_SHIFT, KC_ALT, KC_CTRL from a terminal modifier parameter (1 + bits: Shift 1,
// Alt 2, Ctrl 4, Meta 32; Super and the lock bits have no PC counterpart).
uint16_t ShiftFromModifiers(uint32_t ulModifiers);
