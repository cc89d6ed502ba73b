// The key tables of the terminal families: which PC key (make code, extended prefix,
// character) each sequence, control byte and kitty key number stands for.
#include "kw-text/device/input/input-decoder-keys.h"

#include <array>

#include "kw-text/device/input/keys-codepage.h"
#include "kw-text/device/input/keys-layout.h"
#include "kw-text/device/input/keys.h"

namespace {

// A PC key: make code, extended prefix, and the character its press produces.
struct KeyDef {
    uint8_t bScan = 0;
    bool fExtended = false;
    uint8_t bChar = 0;
};

constexpr KeyDef kEsc{SCAN_ESC, false, 0x1B};
constexpr KeyDef kBackspace{SCAN_BACKSPACE, false, 0x08};
constexpr KeyDef kTab{SCAN_TAB, false, 0x09};
constexpr KeyDef kEnter{SCAN_ENTER, false, 0x0D};
constexpr KeyDef kPadEnter{SCAN_ENTER, true, 0x0D};
constexpr KeyDef kSpace{SCAN_SPACE, false, ' '};

// The separate cursor block (extended) and the keypad with Num Lock off (not).
constexpr KeyDef kHome{0x47, true}, kUp{0x48, true}, kPageUp{0x49, true};
constexpr KeyDef kLeft{0x4B, true}, kRight{0x4D, true};
constexpr KeyDef kEnd{0x4F, true}, kDown{0x50, true}, kPageDown{0x51, true};
constexpr KeyDef kInsert{0x52, true}, kDelete{0x53, true};
constexpr KeyDef kPadBegin{0x4C, false};
constexpr KeyDef kBreak{SCAN_SCRLLOCK, true};  // what Ctrl+Pause sends on the PC

constexpr KeyDef FunctionKey(int n)  // F1..F12
{
    return {static_cast<uint8_t>(n <= 10 ? SCAN_F1 + n - 1 : SCAN_F11 + n - 11), false, 0};
}

// Keypad keys with Num Lock on: the character, no extended prefix (except /).
constexpr KeyDef kPadDigits[10] = {
    {0x52, false, '0'}, {0x4F, false, '1'}, {0x50, false, '2'}, {0x51, false, '3'}, {0x4B, false, '4'},
    {0x4C, false, '5'}, {0x4D, false, '6'}, {0x47, false, '7'}, {0x48, false, '8'}, {0x49, false, '9'},
};
constexpr KeyDef kPadPoint{0x53, false, '.'};
constexpr KeyDef kPadSlash{0x35, true, '/'};
constexpr KeyDef kPadStar{SCAN_PADSTAR, false, '*'};
constexpr KeyDef kPadMinus{0x4A, false, '-'};
constexpr KeyDef kPadPlus{0x4E, false, '+'};
constexpr KeyDef kPadEqual{0x0D, false, '='};  // no PC keypad key: the main = key
constexpr KeyDef kPadComma{0x33, false, ','};  // likewise the main , key (kitty's keypad comma)

// CSI and SS3 sequences ending in a letter (xterm, VT220, kitty).
std::optional<KeyDef> LetterKey(uint8_t bFinal)
{
    switch (bFinal) {
    case 'A':
        return kUp;
    case 'B':
        return kDown;
    case 'C':
        return kRight;
    case 'D':
        return kLeft;
    case 'E':
        return kPadBegin;  // keypad 5 with Num Lock off
    case 'G':
        return kPadBegin;  // the same on the Linux console
    case 'F':
        return kEnd;
    case 'H':
        return kHome;
    case 'P':
        return FunctionKey(1);
    case 'Q':
        return FunctionKey(2);
    case 'R':
        return FunctionKey(3);
    case 'S':
        return FunctionKey(4);
    default:
        return std::nullopt;
    }
}

// SS3 keypad forms (application keypad).
std::optional<KeyDef> Ss3PadKey(uint8_t bFinal)
{
    if (bFinal >= 'p' && bFinal <= 'y')
        return kPadDigits[bFinal - 'p'];
    switch (bFinal) {
    case 'M':
        return kPadEnter;
    case 'j':
        return kPadStar;
    case 'k':
        return kPadPlus;
    // The VT220 keypad's comma sits where the PC keypad has +, and terminals that
    // copy it (PuTTY, the Linux console over SSH) send their + so.
    case 'l':
        return kPadPlus;
    case 'm':
        return kPadMinus;
    case 'n':
        return kPadPoint;
    case 'o':
        return kPadSlash;
    case 'X':
        return kPadEqual;
    default:
        return std::nullopt;
    }
}

// F5..F12 of PuTTY's VT100+ mode, ESC O T..[ (ESC O X only where it is not the
// application keypad's =).
std::optional<KeyDef> Vt100PlusFunctionKey(uint8_t bFinal)
{
    if (bFinal >= 'T' && bFinal <= '[')
        return FunctionKey(5 + bFinal - 'T');
    return std::nullopt;
}

// CSI with a bare final letter that is no xterm key: the SCO function keys F1..F3
// (ESC [ M, N, O; ESC [ M only while mouse reports are off, ESC [ O only while focus
// reports are) and Insert of the ansi type (ESC [ L).
std::optional<KeyDef> ScoKey(uint8_t bFinal)
{
    switch (bFinal) {
    case 'L':
        return kInsert;
    case 'M':
        return FunctionKey(1);
    case 'N':
        return FunctionKey(2);
    case 'O':
        return FunctionKey(3);
    default:
        return std::nullopt;
    }
}

// rxvt's lower-case arrows: CSI a..d with Shift, SS3 a..d with Ctrl.
std::optional<KeyDef> RxvtArrow(uint8_t bFinal)
{
    switch (bFinal) {
    case 'a':
        return kUp;
    case 'b':
        return kDown;
    case 'c':
        return kRight;
    case 'd':
        return kLeft;
    default:
        return std::nullopt;
    }
}

// CSI n ~ (VT220, xterm, rxvt, Linux console). rxvt and the Linux console send the
// shifted F3..F10 as F13..F20 (their shifted F1 and F2 are F11 and F12).
struct TildeKey {
    KeyDef key;
    uint16_t fsShift;
};

std::optional<TildeKey> TildeKeyFor(uint32_t n)
{
    switch (n) {
    case 1:
        return TildeKey{kHome, 0};  // Find
    case 2:
        return TildeKey{kInsert, 0};
    case 3:
        return TildeKey{kDelete, 0};
    case 4:
        return TildeKey{kEnd, 0};  // Select
    case 5:
        return TildeKey{kPageUp, 0};
    case 6:
        return TildeKey{kPageDown, 0};
    case 7:
        return TildeKey{kHome, 0};
    case 8:
        return TildeKey{kEnd, 0};
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
        return TildeKey{FunctionKey(int(n) - 10), 0};
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
        return TildeKey{FunctionKey(int(n) - 11), 0};
    case 23:
        return TildeKey{FunctionKey(11), 0};
    case 24:
        return TildeKey{FunctionKey(12), 0};
    case 25:
        return TildeKey{FunctionKey(3), KC_SHIFT};
    case 26:
        return TildeKey{FunctionKey(4), KC_SHIFT};
    case 28:
        return TildeKey{FunctionKey(5), KC_SHIFT};
    case 29:
        return TildeKey{FunctionKey(6), KC_SHIFT};
    case 31:
        return TildeKey{FunctionKey(7), KC_SHIFT};
    case 32:
        return TildeKey{FunctionKey(8), KC_SHIFT};
    case 33:
        return TildeKey{FunctionKey(9), KC_SHIFT};
    case 34:
        return TildeKey{FunctionKey(10), KC_SHIFT};
    default:
        return std::nullopt;
    }
}

// Kitty's key numbers for keys without text, and the control characters that the
// CSI u forms use for Esc, Enter, Tab and Backspace.
std::optional<KeyDef> NumberedKey(uint32_t k)
{
    if (k >= 57399 && k <= 57408)
        return kPadDigits[k - 57399];
    switch (k) {
    case 27:
        return kEsc;
    case 13:
        return kEnter;
    case 9:
        return kTab;
    case 8:
    case 127:
        return kBackspace;
    case 57358:
        return KeyDef{SCAN_CAPSLOCK, false, 0};
    case 57359:
        return KeyDef{SCAN_SCRLLOCK, false, 0};
    case 57360:
        return KeyDef{SCAN_NUMLOCK, false, 0};
    case 57361:
        return KeyDef{SCAN_PADSTAR, true, 0};  // Print Screen
    case 57362:
        return KeyDef{SCAN_PAUSE, false, 0};
    case 57363:
        return KeyDef{0x5D, true, 0};  // Menu
    case 57409:
        return kPadPoint;
    case 57410:
        return kPadSlash;
    case 57411:
        return kPadStar;
    case 57412:
        return kPadMinus;
    case 57413:
        return kPadPlus;
    case 57414:
        return kPadEnter;
    case 57415:
        return kPadEqual;
    case 57416:
        return kPadComma;
    case 57417:
        return KeyDef{0x4B, false, 0};  // keypad arrows and block, Num Lock off
    case 57418:
        return KeyDef{0x4D, false, 0};
    case 57419:
        return KeyDef{0x48, false, 0};
    case 57420:
        return KeyDef{0x50, false, 0};
    case 57421:
        return KeyDef{0x49, false, 0};
    case 57422:
        return KeyDef{0x51, false, 0};
    case 57423:
        return KeyDef{0x47, false, 0};
    case 57424:
        return KeyDef{0x4F, false, 0};
    case 57425:
        return KeyDef{0x52, false, 0};
    case 57426:
        return KeyDef{0x53, false, 0};
    case 57427:
        return kPadBegin;
    case 57441:
        return KeyDef{SCAN_LSHIFT, false, 0};
    case 57442:
        return KeyDef{SCAN_CTRL, false, 0};
    case 57443:
        return KeyDef{SCAN_ALT, false, 0};
    case 57444:
        return KeyDef{0x5B, true, 0};  // left Super (the Windows key)
    case 57447:
        return KeyDef{SCAN_RSHIFT, false, 0};
    case 57448:
        return KeyDef{SCAN_CTRL, true, 0};
    case 57449:
        return KeyDef{SCAN_ALT, true, 0};
    case 57450:
        return KeyDef{0x5C, true, 0};  // right Super
    case 57453:
        return KeyDef{SCAN_ALT, true, 0};  // AltGr (ISO level 3 shift)
    default:
        return std::nullopt;
    }
}

KeyAction ActionFromEvent(uint32_t ulEvent)
{
    switch (ulEvent) {
    case 2:
        return KeyAction::Repeat;
    case 3:
        return KeyAction::Release;
    default:
        return KeyAction::Press;
    }
}

KeyEvent MakeKey(const KeyDef &def, uint16_t fsShift, KeyAction action = KeyAction::Press, bool fReported = false)
{
    KeyEvent ev;
    ev.bScan = def.bScan;
    ev.fExtended = def.fExtended;
    ev.bChar = def.bChar;
    ev.fsShift = fsShift;
    ev.action = action;
    ev.fReported = fReported;
    return ev;
}

// The character a key gives with Shift when the terminal named only the unshifted
// one: the US layout's upper row for ASCII, capitals for Cyrillic.
uint32_t ShiftedChar(uint32_t cp)
{
    if (cp < 0x80) {
        const KeyPosition pos = KeyPositionForChar(cp);
        if (pos.bScan != 0 && !pos.fShift) {
            const uint8_t ch = UsCharForScan(pos.bScan, true);
            return ch != 0 ? ch : cp;
        }
        return cp;
    }
    if (cp >= 0x0430 && cp <= 0x044F)
        return cp - 0x20;
    if (cp == 0x0451)  // yo
        return 0x0401;
    return cp;
}

// A key named by its character (CSI u, modifyOtherKeys): the character, its shifted
// form and its key on the US layout may each be given by the terminal.
// The code page byte a key types. A letter the screen's code page lacks (Cyrillic under
// 437) types nothing, but with Alt or Ctrl it is a shortcut, matched by the key's place:
// it gets the US layout's character of that key, so Alt+\u0447 is Alt+X everywhere.
uint8_t ByteForKey(uint32_t cp, KeyPosition pos, uint16_t fsShift)
{
    if (const uint8_t bChar = CodePageByteForChar(cp))
        return bChar;
    if (pos.bScan == 0 || !(fsShift & (KC_ALT | KC_CTRL)))
        return 0;
    return UsCharForScan(pos.bScan, (fsShift & KC_SHIFT) != 0);
}

std::optional<KeyEvent> CharacterKey(uint32_t cpKey, uint32_t cpShifted, uint32_t cpBase, uint32_t cpText,
                                     uint16_t fsShift, KeyAction action, bool fReported)
{
    uint32_t cp = cpKey;
    if (cpText != 0)
        cp = cpText;
    else if (fsShift & KC_SHIFT)
        cp = cpShifted != 0 ? cpShifted : ShiftedChar(cpKey);
    const KeyPosition pos = KeyPositionForChar(cpBase != 0 ? cpBase : cpKey);
    const uint8_t bChar = ByteForKey(cp, pos, fsShift);
    if (pos.bScan == 0 && bChar == 0)
        return std::nullopt;
    KeyEvent ev;
    ev.bScan = pos.bScan;
    ev.bChar = bChar;
    ev.fsShift = fsShift;
    ev.action = action;
    ev.fReported = fReported;
    return ev;
}

// CSI key[:shifted[:base]] [; mods[:event] [; text...]] u
std::optional<KeyEvent> CsiUKey(const ControlSequence &seq, uint16_t fsAlt)
{
    const uint32_t k = seq.Value(0);
    const uint16_t fsShift = ShiftFromModifiers(seq.Value(1, 0, 1)) | fsAlt;
    const KeyAction action = ActionFromEvent(seq.Value(1, 1, 1));
    if (k == 57362 && (fsShift & KC_CTRL))
        return MakeKey(kBreak, fsShift, action, true);  // Ctrl+Pause is Break
    if (const std::optional<KeyDef> def = NumberedKey(k))
        return MakeKey(*def, fsShift, action, true);
    if (k >= 57344 && k <= 63743)
        return std::nullopt;  // other private-use key numbers: media keys, F13 and up
    // Associated text: one or more code points; the last one counts, as the last
    // character the keyboard produced for a key does.
    uint32_t cpText = 0;
    for (size_t j = 0; seq.Has(2, j); ++j)
        if (seq.Value(2, j) != 0)
            cpText = seq.Value(2, j);
    return CharacterKey(k, seq.Value(0, 1), seq.Value(0, 2), cpText, fsShift, action, true);
}

}  // namespace

uint16_t ShiftFromModifiers(uint32_t ulModifiers)
{
    if (ulModifiers == 0)
        return 0;
    const uint32_t ulBits = ulModifiers - 1;
    uint16_t fs = 0;
    if (ulBits & 1)
        fs |= KC_SHIFT;
    if (ulBits & (2 | 32))
        fs |= KC_ALT;
    if (ulBits & 4)
        fs |= KC_CTRL;
    return fs;
}

std::optional<KeyEvent> KeyFromText(uint32_t cp, bool fAlt)
{
    const KeyPosition pos = KeyPositionForChar(cp);
    const auto fsShift = static_cast<uint16_t>((pos.fShift ? KC_SHIFT : 0) | (fAlt ? KC_ALT : 0));
    const uint8_t bChar = ByteForKey(cp, pos, fsShift);
    if (bChar == 0)
        return std::nullopt;
    KeyEvent ev;
    ev.bScan = pos.bScan;
    ev.bChar = bChar;
    ev.fsShift = fsShift;
    return ev;
}

std::optional<KeyEvent> KeyFromControl(uint8_t b, bool fAlt)
{
    const uint16_t fsAlt = fAlt ? KC_ALT : 0;
    const auto ctrlKey = [fsAlt](uint8_t ch) {
        KeyEvent ev;
        ev.bScan = KeyPositionForChar(ch).bScan;
        ev.bChar = ch;
        ev.fsShift = KC_CTRL | fsAlt;
        return ev;
    };
    switch (b) {
    case 0x08:
    case 0x7F:
        return MakeKey(kBackspace, fsAlt);
    // ESC TAB is Shift+Tab on the Linux console (its key table and its terminal
    // description say so); Alt+Tab belongs to the desktop, so it is read so everywhere.
    case 0x09:
        return MakeKey(kTab, fAlt ? KC_SHIFT : 0);
    case 0x0D:
        return MakeKey(kEnter, fsAlt);
    case 0x00:
        return MakeKey(kSpace, KC_CTRL | fsAlt);
    case 0x1C:
        return ctrlKey('\\');
    case 0x1D:
        return ctrlKey(']');
    case 0x1E:
        return ctrlKey('6');
    case 0x1F:
        return ctrlKey('-');
    default:
        if (b >= 0x01 && b <= 0x1A)
            return ctrlKey(static_cast<uint8_t>('a' + b - 1));
        return std::nullopt;
    }
}

KeyEvent EscapeKey() { return MakeKey(kEsc, 0); }

std::optional<KeyEvent> KeyFromSequence(const ControlSequence &seq, bool fAlt, const DecoderSettings &settings)
{
    if (seq.bMarker != 0)
        return std::nullopt;
    const uint16_t fsAlt = fAlt ? KC_ALT : 0;
    const uint8_t bFinal = seq.bFinal;

    if (seq.bIntro == 'O') {
        // SS3 key, its modifier either alone (ESC O 5 P) or second (ESC O 1 ; 5 P).
        const uint32_t ulMods = seq.cParams >= 2 ? seq.Value(1, 0, 1) : seq.Value(0, 0, 1);
        const uint16_t fsShift = ShiftFromModifiers(ulMods) | fsAlt;
        if (std::optional<KeyDef> def = LetterKey(bFinal)) {
            // With the cursor keys in normal mode a terminal sends ESC O A only to say
            // Ctrl (PuTTY; old rxvt with Ctrl+Shift).
            const bool fArrow = bFinal >= 'A' && bFinal <= 'D';
            if (fArrow && settings.fNormalCursorKeys && seq.cParams == 0)
                return MakeKey(*def, fsShift | KC_CTRL);
            return MakeKey(*def, fsShift);
        }
        if (bFinal == 'X' && !settings.fApplicationKeypad)
            return MakeKey(*Vt100PlusFunctionKey(bFinal), fsShift);
        if (std::optional<KeyDef> def = Ss3PadKey(bFinal))
            return MakeKey(*def, fsShift);
        if (std::optional<KeyDef> def = Vt100PlusFunctionKey(bFinal))
            return MakeKey(*def, fsShift);
        if (std::optional<KeyDef> def = RxvtArrow(bFinal))
            return MakeKey(*def, fsShift | KC_CTRL);
        return std::nullopt;
    }

    const uint16_t fsShift = ShiftFromModifiers(seq.Value(1, 0, 1)) | fsAlt;
    const KeyAction action = ActionFromEvent(seq.Value(1, 1, 1));
    if (seq.bIntermediate != 0)
        return std::nullopt;
    switch (bFinal) {
    case '~': {
        if (seq.Value(0) == 27 && seq.cParams >= 3) {
            // modifyOtherKeys: CSI 27 ; mods ; key ~
            const uint32_t k = seq.Value(2);
            const uint16_t fsOther = ShiftFromModifiers(seq.Value(1, 0, 1)) | fsAlt;
            if (std::optional<KeyDef> def = NumberedKey(k); def && k < 128)
                return MakeKey(*def, fsOther);
            return CharacterKey(k, 0, 0, 0, fsOther, KeyAction::Press, false);
        }
        std::optional<TildeKey> tilde = TildeKeyFor(seq.Value(0));
        if (!tilde)
            return std::nullopt;
        // The Linux console sends Shift+F1 and Shift+F2 as F11 and F12; where it says
        // Shift is held, they are what was typed.
        if ((seq.Value(0) == 23 || seq.Value(0) == 24) && (settings.fsHeldShift & KC_SHIFT))
            tilde = TildeKey{FunctionKey(int(seq.Value(0)) - 22), KC_SHIFT};
        return MakeKey(tilde->key, fsShift | tilde->fsShift, action, true);
    }
    case '$':
    case '^':
    case '@': {
        // rxvt: CSI n $ with Shift, CSI n ^ with Ctrl, CSI n @ with both.
        const std::optional<TildeKey> tilde = TildeKeyFor(seq.Value(0));
        if (!tilde || seq.cParams > 1)
            return std::nullopt;
        const uint16_t fsRxvt = bFinal == '$' ? KC_SHIFT : bFinal == '^' ? KC_CTRL : KC_CTRL | KC_SHIFT;
        return MakeKey(tilde->key, tilde->fsShift | fsRxvt | fsAlt);
    }
    case 'u':
        return CsiUKey(seq, fsAlt);
    case 'Z':
        return MakeKey(kTab, fsShift | KC_SHIFT);
    case 'J':
        // st's Shift+Home with the cursor keys in normal mode (its screen erase).
        if (settings.fStKeys && seq.cParams == 1 && seq.Value(0) == 2)
            return MakeKey(kHome, KC_SHIFT | fsAlt);
        return std::nullopt;
    default:
        break;
    }
    if (std::optional<KeyDef> def = LetterKey(bFinal)) {
        // CSI A, or CSI 1 ; mods[:event] A; with another first number it is no key
        // (an unexpected cursor position report, for one).
        if (seq.Value(0, 0, 1) != 1)
            return std::nullopt;
        return MakeKey(*def, fsShift, action, true);
    }
    if (std::optional<KeyDef> def = RxvtArrow(bFinal); def && seq.cParams == 0)
        return MakeKey(*def, KC_SHIFT | fsAlt);
    if (std::optional<KeyDef> def = ScoKey(bFinal); def && seq.cParams == 0)
        return MakeKey(*def, fsAlt);
    return std::nullopt;
}

std::optional<KeyEvent> KeyFromLinuxFunction(uint8_t bFinal, bool fAlt)
{
    if (bFinal < 'A' || bFinal > 'E')
        return std::nullopt;
    return MakeKey(FunctionKey(bFinal - 'A' + 1), fAlt ? KC_ALT : 0);
}

std::optional<KeyEvent> KeyFromPasteText(uint32_t cp)
{
    std::optional<KeyEvent> ev = KeyFromText(cp, false);
    if (ev)
        ev->fPasted = true;
    return ev;
}

const KeyEvent &KeyFromPasteAscii(uint8_t b)
{
    static const std::array<KeyEvent, 128> kKeys = [] {
        std::array<KeyEvent, 128> keys{};
        for (uint8_t ch = 0x20; ch < 0x7F; ++ch)
            keys[ch] = *KeyFromPasteText(ch);
        return keys;
    }();
    return kKeys[b & 0x7F];
}

std::optional<KeyEvent> KeyFromPasteControl(uint8_t b)
{
    KeyEvent ev;
    switch (b) {
    case 0x0D:
    case 0x0A:
        ev = MakeKey(kEnter, 0);
        break;
    case 0x09:
        ev = MakeKey(kTab, 0);
        break;
    default:
        return std::nullopt;  // other controls in pasted text are dropped
    }
    ev.fPasted = true;
    return ev;
}
