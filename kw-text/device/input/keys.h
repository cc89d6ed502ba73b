// The keyboard's vocabulary: the KC_* key flags and VK_* virtual keys of a WM_CHAR,
// the packing of its two parameters, and the scan-code to virtual-key table.
#pragma once

#include <array>
#include <cstdint>

#include "kw-text/support/kw-types.h"

// Key flags, the low word of a WM_CHAR's mp1.
enum : uint16_t {
    KC_CHAR = 0x0001,        // a key-down produced a character (the character field is non-zero)
    KC_VIRTUALKEY = 0x0002,  // the key has a virtual-key code
    KC_SCANCODE = 0x0004,    // a real key (the scan code is non-zero)
    KC_SHIFT = 0x0008,       // either Shift key is down
    KC_CTRL = 0x0010,        // a Ctrl key is down
    KC_ALT = 0x0020,         // an Alt key is down
    KC_KEYUP = 0x0040,       // the record is a key release
    KC_PREVDOWN = 0x0080,    // key-down while the key was already down (typematic repeat)
    KC_LONEKEY = 0x0100,     // release of a key pressed while no other key went down
    KC_EXTENDED = 0x0400,    // the key came with the extended prefix (grey keys, keypad Enter)
    KC_TOGGLE = 0x1000,      // the key's toggle state is on after this press
};

// Virtual keys, the high word of a WM_CHAR's mp2.
enum : uint16_t {
    VK_BUTTON1 = 0x01,
    VK_BUTTON2 = 0x02,
    VK_BUTTON3 = 0x03,
    VK_BREAK = 0x04,
    VK_BACKSPACE = 0x05,
    VK_TAB = 0x06,
    VK_BACKTAB = 0x07,
    VK_NEWLINE = 0x08,
    VK_SHIFT = 0x09,
    VK_CTRL = 0x0A,
    VK_ALT = 0x0B,
    VK_ALTGRAF = 0x0C,
    VK_PAUSE = 0x0D,
    VK_CAPSLOCK = 0x0E,
    VK_ESC = 0x0F,
    VK_SPACE = 0x10,
    VK_PAGEUP = 0x11,
    VK_PAGEDOWN = 0x12,
    VK_END = 0x13,
    VK_HOME = 0x14,
    VK_LEFT = 0x15,
    VK_UP = 0x16,
    VK_RIGHT = 0x17,
    VK_DOWN = 0x18,
    VK_PRINTSCRN = 0x19,
    VK_INSERT = 0x1A,
    VK_DELETE = 0x1B,
    VK_SCRLLOCK = 0x1C,
    VK_NUMLOCK = 0x1D,
    VK_ENTER = 0x1E,
    VK_SYSRQ = 0x1F,
    VK_F1 = 0x20,
    VK_F2 = 0x21,
    VK_F3 = 0x22,
    VK_F4 = 0x23,
    VK_F5 = 0x24,
    VK_F6 = 0x25,
    VK_F7 = 0x26,
    VK_F8 = 0x27,
    VK_F9 = 0x28,
    VK_F10 = 0x29,
    VK_F11 = 0x2A,
    VK_F12 = 0x2B,
    VK_PADPLUS = 0x2C,
    VK_PADMINUS = 0x2D,
    VK_PADCENTER = 0x2E,
};

// ---------------------------------------------------------------------------------
// WM_CHAR parameters: mp1 = flags (low word), repeat count (byte 2), scan code
// (byte 3); mp2 = character (low word), virtual key (high word).

constexpr MPARAM CharMsgMp1(uint16_t fs, uint8_t cRepeat, uint8_t bScan)
{
    return static_cast<MPARAM>(fs) | (static_cast<MPARAM>(cRepeat) << 16) | (static_cast<MPARAM>(bScan) << 24);
}
constexpr MPARAM CharMsgMp2(uint16_t usChar, uint16_t vk)
{
    return static_cast<MPARAM>(usChar) | (static_cast<MPARAM>(vk) << 16);
}
constexpr uint16_t KeyFlagsFromMp(MPARAM mp1) { return static_cast<uint16_t>(mp1 & 0xFFFF); }
constexpr uint8_t RepeatFromMp(MPARAM mp1) { return static_cast<uint8_t>((mp1 >> 16) & 0xFF); }
constexpr uint8_t ScanFromMp(MPARAM mp1) { return static_cast<uint8_t>((mp1 >> 24) & 0xFF); }
// How many times a key-down stands for its key: the repeat count (a key held while the
// program was busy), and at least once.
constexpr unsigned KeyTimesFromMp(MPARAM mp1) { return RepeatFromMp(mp1) > 1 ? RepeatFromMp(mp1) : 1u; }
// A key typed by a paste carries this mark above the WM_CHAR fields, up to the window
// that gets it: a pasted key never counts into another record, and pasted controls
// (a line feed, a tab, a letter that would click a mnemonic) never act; pasted text
// only enters text fields and editors.
inline constexpr MPARAM kInpKeyPasted = MPARAM(1) << 32;
static_assert(sizeof(MPARAM) >= 8, "the paste mark lies above the 32 bits of a WM_CHAR's mp1");
constexpr bool KeyIsPasted(MPARAM mp1) { return (mp1 & kInpKeyPasted) != 0; }
// The first key of a paste carries this mark too: what a control did with one paste
// (an entry field drops the rest of a paste after its line end) ends with the next.
inline constexpr MPARAM kInpKeyPasteStart = MPARAM(1) << 33;
constexpr bool KeyStartsPaste(MPARAM mp1) { return (mp1 & kInpKeyPasteStart) != 0; }
constexpr uint16_t CharFromMp(MPARAM mp2) { return static_cast<uint16_t>(mp2 & 0xFFFF); }
constexpr uint16_t VirtualKeyFromMp(MPARAM mp2) { return static_cast<uint16_t>((mp2 >> 16) & 0xFFFF); }

// ---------------------------------------------------------------------------------
// PC make codes the keyboard code names by purpose.

enum : uint8_t {
    SCAN_ESC = 0x01,
    SCAN_MINUS = 0x0C,
    SCAN_BACKSPACE = 0x0E,
    SCAN_TAB = 0x0F,
    SCAN_ENTER = 0x1C,
    SCAN_CTRL = 0x1D,
    SCAN_LSHIFT = 0x2A,
    SCAN_RSHIFT = 0x36,
    SCAN_PADSTAR = 0x37,  // keypad * (extended: Print Screen)
    SCAN_ALT = 0x38,
    SCAN_SPACE = 0x39,
    SCAN_CAPSLOCK = 0x3A,
    SCAN_F1 = 0x3B,
    SCAN_F10 = 0x44,
    SCAN_NUMLOCK = 0x45,
    SCAN_SCRLLOCK = 0x46,
    SCAN_F11 = 0x57,
    SCAN_F12 = 0x58,
    SCAN_PAUSE = 0x62,
};

// The 128-entry scan-code to virtual-key table; codes not listed give 0.
inline constexpr std::array<uint8_t, 128> kScanToVirtualKey = [] {
    std::array<uint8_t, 128> tab{};
    tab[0x01] = VK_ESC;
    tab[0x0E] = VK_BACKSPACE;
    tab[0x0F] = VK_TAB;
    tab[0x1C] = VK_NEWLINE;
    tab[0x1D] = VK_CTRL;
    tab[0x2A] = VK_SHIFT;
    tab[0x36] = VK_SHIFT;
    tab[0x37] = VK_PRINTSCRN;
    tab[0x38] = VK_ALT;
    tab[0x39] = VK_SPACE;
    tab[0x3A] = VK_CAPSLOCK;
    for (int i = 0; i < 10; ++i)
        tab[0x3B + i] = static_cast<uint8_t>(VK_F1 + i);
    tab[0x45] = VK_NUMLOCK;
    tab[0x46] = VK_SCRLLOCK;
    tab[0x47] = VK_HOME;
    tab[0x48] = VK_UP;
    tab[0x49] = VK_PAGEUP;
    tab[0x4A] = VK_PADMINUS;
    tab[0x4B] = VK_LEFT;
    tab[0x4C] = VK_PADCENTER;
    tab[0x4D] = VK_RIGHT;
    tab[0x4E] = VK_PADPLUS;
    tab[0x4F] = VK_END;
    tab[0x50] = VK_DOWN;
    tab[0x51] = VK_PAGEDOWN;
    tab[0x52] = VK_INSERT;
    tab[0x53] = VK_DELETE;
    tab[0x54] = VK_SYSRQ;
    tab[0x57] = VK_F11;
    tab[0x58] = VK_F12;
    tab[0x62] = VK_PAUSE;
    return tab;
}();

// The virtual key of a key event: the table, then the keys that change with the
// extended prefix or a shift state (the second Enter, right Alt, Shift+Tab,
// Ctrl+Scroll Lock). Keypad * shares make code 0x37 with Print Screen; only the
// extended one is Print Screen, so the plain one has no virtual key.
constexpr uint16_t VirtualKeyForScan(uint8_t bScan, bool fExtended, uint16_t fsShift)
{
    if (bScan >= kScanToVirtualKey.size())
        return 0;
    const uint16_t vk = kScanToVirtualKey[bScan];
    switch (vk) {
    case VK_NEWLINE:
        return fExtended ? VK_ENTER : VK_NEWLINE;
    case VK_ALT:
        return fExtended ? VK_ALTGRAF : VK_ALT;
    case VK_TAB:
        return (fsShift & KC_SHIFT) ? VK_BACKTAB : VK_TAB;
    case VK_SCRLLOCK:
        return (fsShift & KC_CTRL) ? VK_BREAK : VK_SCRLLOCK;
    case VK_PRINTSCRN:
        return fExtended ? VK_PRINTSCRN : 0;
    default:
        return vk;
    }
}
