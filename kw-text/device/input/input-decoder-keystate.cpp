// Key events to WM_CHAR records, following the PC keyboard handler: repeats, lone
// keys, toggles, shift states from the table, virtual keys from the scan code.
#include "kw-text/device/input/input-decoder-keystate.h"

#include <array>

namespace {

constexpr bool IsShiftKey(uint8_t bScan)
{
    return bScan == SCAN_LSHIFT || bScan == SCAN_RSHIFT || bScan == SCAN_CTRL || bScan == SCAN_ALT;
}

constexpr bool IsShiftVirtualKey(uint16_t vk)
{
    return vk == VK_SHIFT || vk == VK_CTRL || vk == VK_ALT || vk == VK_ALTGRAF;
}

constexpr bool IsF10(const KeyEvent &ev) { return ev.bScan == SCAN_F10 && !ev.fExtended && ev.fsShift == 0; }

// The make code that answers for a virtual key in the state table.
constexpr uint8_t ScanForVirtualKey(uint16_t vk)
{
    switch (vk) {
    case VK_ENTER:
        return SCAN_ENTER;
    case VK_ALTGRAF:
        return SCAN_ALT;
    case VK_BACKTAB:
        return SCAN_TAB;
    case VK_BREAK:
        return SCAN_SCRLLOCK;
    case VK_PRINTSCRN:
        return SCAN_PADSTAR;
    default:
        for (size_t i = 1; i < kScanToVirtualKey.size(); ++i)
            if (kScanToVirtualKey[i] == vk)
                return static_cast<uint8_t>(i);
        return 0;
    }
}

// The two records of each pasted ASCII key as the general rules make them for a key
// pressed and released while no other key is down, less the toggle and lone flags.
struct PastedPair {
    InputRecord press;
    InputRecord release;
};

const std::array<PastedPair, 128> &PastedPairs()
{
    static const std::array<PastedPair, 128> kPairs = [] {
        std::array<PastedPair, 128> pairs{};
        for (uint8_t b = 0x20; b < 0x7F; ++b) {
            KeyStateTable table;
            std::vector<InputRecord> records;
            table.Emit(KeyFromPasteAscii(b), 0, DecoderSettings{}, records);
            pairs[b] = {records.at(0), records.at(1)};
            pairs[b].press.fsKey &= static_cast<uint16_t>(~KC_TOGGLE);
            pairs[b].release.fsKey &= static_cast<uint16_t>(~KC_LONEKEY);
        }
        return pairs;
    }();
    return kPairs;
}

}  // namespace

void KeyStateTable::Emit(KeyEvent ev, uint32_t time, const DecoderSettings &settings, std::vector<InputRecord> &records)
{
    if (ev.bChar < 0x20)
        ev.fsShift |= settings.fsHeldShift & (KC_SHIFT | KC_CTRL | KC_ALT);
    if (settings.fF10IsLoneAlt && IsF10(ev)) {
        // The menu key of every terminal: F10 is pressed and released as a lone Alt.
        ev.bScan = SCAN_ALT;
        ev.bChar = 0;
    }
    const bool fPaired = !(settings.fKitty && ev.fReported);
    if (fPaired) {
        // This press gets its release at once, so a release reported later (a
        // terminal that sends kitty events to a legacy decoder) has nothing to do.
        if (ev.action == KeyAction::Release)
            return;
        ev.action = KeyAction::Press;
    }
    Record(ev, time, records);
    if (fPaired) {
        ev.action = KeyAction::Release;
        Record(ev, time, records);
    }
}

void KeyStateTable::Record(const KeyEvent &ev, uint32_t time, std::vector<InputRecord> &records)
{
    const uint8_t bScan = ev.bScan & 0x7F;
    const bool fShiftKey = IsShiftKey(bScan);
    // The modifiers a kitty terminal reports with an ordinary key are the truth: a
    // Shift, Ctrl or Alt the table still holds without them lost its release (focus
    // moved away while it was down).
    if (ev.fReported && !fShiftKey)
        ForgetUnreportedShift(ev.fsShift);

    uint16_t fs = 0;
    if (ev.action == KeyAction::Release) {
        fs |= KC_KEYUP;
        const bool fLone = lone_[bScan];
        down_[bScan] = false;
        pressed_[bScan] = false;
        lone_.reset();
        if (fLone && down_.none())
            fs |= KC_LONEKEY;
    } else {
        if (down_[bScan] || ev.action == KeyAction::Repeat)
            fs |= KC_PREVDOWN;
        down_[bScan] = true;
        lone_[bScan] = true;
        pressed_[bScan] = true;
        toggle_[bScan].flip();
        if (toggle_[bScan])
            fs |= KC_TOGGLE;
    }
    // A modifier key's own report of the modifiers is unreliable, so its record takes
    // them from the table alone.
    fs |= fShiftKey ? HeldShift() : static_cast<uint16_t>(ev.fsShift | HeldShift());

    const uint16_t vk = VirtualKeyForScan(bScan, ev.fExtended, fs);
    if ((fs & KC_PREVDOWN) && IsShiftVirtualKey(vk))
        return;  // a held Shift, Ctrl or Alt does not repeat

    // Shift+Tab gives no character; other keys give theirs on the press only.
    const bool fChar = ev.action != KeyAction::Release && ev.bChar != 0 && vk != VK_BACKTAB;
    if (fChar)
        fs |= KC_CHAR;
    if (vk != 0)
        fs |= KC_VIRTUALKEY;
    if (bScan != 0)
        fs |= KC_SCANCODE;
    if (ev.fExtended)
        fs |= KC_EXTENDED;
    // Filled in place: a record assembled on the side and copied in costs a stalled
    // wide load per key, which a long paste feels.
    InputRecord &rec = records.emplace_back();
    rec.time = time;
    rec.kind = InputKind::Key;
    rec.fPasted = ev.fPasted;
    rec.fsKey = fs;
    rec.bScan = bScan;
    rec.usChar = fChar ? ev.bChar : 0;
    rec.vk = vk;
}

void KeyStateTable::EmitPastedRun(std::span<const uint8_t> run, uint32_t time, const DecoderSettings &settings,
                                  std::vector<InputRecord> &records)
{
    if (down_.any()) {
        // A key is held: the general rules decide repeats, shifts and lone keys.
        for (const uint8_t b : run)
            Emit(KeyFromPasteAscii(b), time, settings, records);
        return;
    }
    // Nothing is held, so each key's press flips its toggle and its release is a lone
    // key; nothing else in the table changes but the lone-key marks, which end clear.
    const std::array<PastedPair, 128> &pairs = PastedPairs();
    records.reserve(records.size() + 2 * run.size());
    for (const uint8_t b : run) {
        const PastedPair &pair = pairs[b & 0x7F];
        const uint8_t bScan = pair.press.bScan;
        toggle_[bScan].flip();
        InputRecord &press = records.emplace_back(pair.press);
        press.time = time;
        if (toggle_[bScan])
            press.fsKey |= KC_TOGGLE;
        InputRecord &release = records.emplace_back(pair.release);
        release.time = time;
        release.fsKey |= KC_LONEKEY;
    }
    if (!run.empty())
        lone_.reset();
}

uint16_t KeyStateTable::HeldShift() const
{
    uint16_t fs = 0;
    if (down_[SCAN_LSHIFT] || down_[SCAN_RSHIFT])
        fs |= KC_SHIFT;
    if (down_[SCAN_CTRL])
        fs |= KC_CTRL;
    if (down_[SCAN_ALT])
        fs |= KC_ALT;
    return fs;
}

void KeyStateTable::ForgetUnreportedShift(uint16_t fsShift)
{
    if (!(fsShift & KC_SHIFT)) {
        down_[SCAN_LSHIFT] = false;
        down_[SCAN_RSHIFT] = false;
    }
    if (!(fsShift & KC_CTRL))
        down_[SCAN_CTRL] = false;
    if (!(fsShift & KC_ALT))
        down_[SCAN_ALT] = false;
}

void KeyStateTable::ReleaseAll()
{
    down_.reset();
    lone_.reset();
    pressed_.reset();
}

void KeyStateTable::ReleaseHeld(uint32_t time, std::vector<InputRecord> &records)
{
    lone_.reset();
    for (size_t i = 0; i < kKeys; ++i) {
        if (!down_[i])
            continue;
        KeyEvent ev;
        ev.bScan = static_cast<uint8_t>(i);
        ev.action = KeyAction::Release;
        Record(ev, time, records);
    }
    ReleaseAll();
}

uint16_t KeyStateTable::QueryKeyState(uint16_t vk) const
{
    const uint8_t bScan = ScanForVirtualKey(vk);
    if (bScan == 0)
        return 0;
    bool fDown = down_[bScan];
    if (vk == VK_SHIFT)
        fDown = fDown || down_[SCAN_RSHIFT];
    return static_cast<uint16_t>((fDown ? 0x8000 : 0) | (toggle_[bScan] ? 0x0001 : 0));
}

uint16_t KeyStateTable::QueryPhysKeyState(uint16_t usScan)
{
    uint16_t us = 0;
    if (usScan < kKeys && down_[usScan])
        us = static_cast<uint16_t>(0x8000 | (pressed_[usScan] ? 0x0001 : 0));
    pressed_.reset();
    return us;
}
