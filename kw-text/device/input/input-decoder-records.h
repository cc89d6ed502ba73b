// What the terminal input decoder hands out: input records (keys with the WM_CHAR
// fields, mouse events), terminal replies kept apart from them, and its settings.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "kw-text/device/input/keys.h"
#include "kw-text/support/kw-types.h"

enum class InputKind : uint8_t { Key, Mouse };

enum class MouseEvent : uint8_t {
    Move,         // the pointer moved; never a button event
    Down,         // usButton went down
    Up,           // usButton went up
    DoubleClick,  // usButton went down a second time, quickly and in place
    WheelUp,      // wheel notches: no button state, no double clicks
    WheelDown,
    WheelLeft,
    WheelRight,
};

// One decoded input event. A key record carries exactly the WM_CHAR fields; a mouse
// record the event, the button (1..3 name the button-1/2/3 messages, with swapped
// buttons already applied; 0 for movement and the wheel) and the pointer cell.
struct InputRecord {
    uint32_t time = 0;  // the clock (ms) when the event was decoded
    InputKind kind = InputKind::Key;
    bool fPasted = false;      // a key typed by a bracketed paste
    bool fPasteStart = false;  // the first key record of a paste

    // Key: KC_* flags, repeat count, scan code, character (code page byte), VK_*.
    // Mouse: fsKey holds the KC_SHIFT, KC_CTRL and KC_ALT reported with the event.
    uint16_t fsKey = 0;
    uint8_t cRepeat = 1;
    uint8_t bScan = 0;
    uint16_t usChar = 0;
    uint16_t vk = 0;

    MouseEvent mouse = MouseEvent::Move;
    uint8_t usButton = 0;
    POINTL ptl;  // pointer cell, 0-based

    MPARAM CharMp1() const { return CharMsgMp1(fsKey, cRepeat, bScan); }
    MPARAM CharMp2() const { return CharMsgMp2(usChar, vk); }
};

// Terminal answers and reports that are not input: they never become keys.
enum class ReplyKind : uint8_t {
    PrimaryAttributes,    // CSI ? Ps ; ... c
    SecondaryAttributes,  // CSI > Ps ; ... c
    KittyFlags,           // CSI ? flags u
    CursorPosition,       // CSI ? row ; col R, or CSI row ; col R when one was asked for
    ModeReport,           // CSI ? mode ; value $ y
    ModifyOtherKeys,      // CSI > 4 ; level m
    Version,              // DCS > | text ST (szText)
    FocusIn,              // CSI I
    FocusOut,             // CSI O
    StatusString,         // DCS 1 $ r text ST (szText), the answer to DECRQSS
};

struct TerminalReply {
    static constexpr size_t kMaxParams = 16;

    ReplyKind kind = ReplyKind::PrimaryAttributes;
    uint32_t time = 0;
    uint8_t cParams = 0;
    std::array<uint32_t, kMaxParams> aParams{};  // first value of each parameter
    std::string szText;

    uint32_t Param(size_t i, uint32_t ulDefault = 0) const { return i < cParams ? aParams[i] : ulDefault; }
};

// The kitty keyboard flags the terminal side asks for: disambiguate (1), event types
// (2), alternate keys (4), every key as an escape code with lone modifiers (8) and the
// associated text (16).
inline constexpr uint32_t kKittyFlagsRequested = 1 | 2 | 4 | 8 | 16;

struct DecoderSettings {
    // Keyboard mode. Legacy: every press is followed at once by its release. Kitty:
    // the terminal reports releases, repeats and lone modifiers itself.
    bool fKitty = false;
    // F10 without modifiers stands for a lone Alt press and release (the menu key).
    bool fF10IsLoneAlt = true;
    // Left and right exchange their messages (system value 0); read at every event.
    bool fSwapButtons = false;
    // KC_SHIFT, KC_CTRL and KC_ALT that the terminal says are held while its bytes are
    // read (the Linux console sends its cursor, editing and function keys without
    // them); added to the keys that type no printable character.
    uint16_t fsHeldShift = 0;

    // What the terminal was put in at start; each changes what some bytes mean.
    // Focus reports were asked for: CSI I and CSI O are focus reports, not keys (CSI O
    // is F3 in the SCO function-key mode).
    bool fFocusReports = false;
    // Mouse reports are on: ESC [ M with three more bytes is a report in the X10
    // encoding (a terminal that ignored the SGR form), not F1 of the SCO mode.
    bool fMouseReports = false;
    // The keypad is in application mode: ESC O X is its = key, not F9 of the VT100+
    // function-key mode.
    bool fApplicationKeypad = false;
    // The cursor keys are in normal mode (CSI A..D): an unmodified ESC O A..D comes from
    // a terminal that marks Ctrl by switching the form, so it is Ctrl+arrow.
    bool fNormalCursorKeys = false;
    // The terminal encodes Alt itself (kitty protocol, confirmed modifyOtherKeys): an
    // ESC before another escape sequence is the Esc key, not an Alt prefix.
    bool fAltEncoded = false;
    // The terminal is st (it names itself only in TERM): CSI 2 J, which it sends for
    // Shift+Home with normal cursor keys, is that key.
    bool fStKeys = false;

    uint32_t msEscTimeout = 25;        // a lone ESC (or ESC [, ESC O) becomes a key
    uint32_t msSequenceTimeout = 250;  // an unfinished sequence is dropped
    uint32_t msPasteTimeout = 1000;    // a paste whose end marker never came is closed
    uint32_t msDoubleClick = 385;      // system value 1
    uint16_t cxDoubleClick = 0;        // system values 2 and 3: columns and rows
    uint16_t cyDoubleClick = 0;
};
