// The key-state table (down, toggle, lone-key candidate, pressed since the last
// query, per scan code) and the rules that turn a key event into WM_CHAR records.
#pragma once

#include <bitset>
#include <cstdint>
#include <span>
#include <vector>

#include "kw-text/device/input/input-decoder-keys.h"
#include "kw-text/device/input/input-decoder-records.h"

class KeyStateTable {
public:
    // Appends the records of one key event: its press or release, and in legacy mode
    // (or for forms the terminal does not report releases in) the release at once.
    void Emit(KeyEvent ev, uint32_t time, const DecoderSettings &settings, std::vector<InputRecord> &records);

    // Printable ASCII typed by a paste, each key pressed and released in turn.
    void EmitPastedRun(std::span<const uint8_t> run, uint32_t time, const DecoderSettings &settings,
                       std::vector<InputRecord> &records);

    // Every key up, no lone-key candidates (reset).
    void ReleaseAll();
    // The same, with a release record (never a lone key) for every key that was down:
    // focus left the terminal, so the real releases go elsewhere.
    void ReleaseHeld(uint32_t time, std::vector<InputRecord> &records);

    // 0x8000 when down, plus 0x0001 when its toggle state is on; VK_SHIFT answers
    // for either Shift key. The mouse buttons are not in this table.
    uint16_t QueryKeyState(uint16_t vk) const;
    // 0x8000 when down, plus 0x0001 when also pressed since the previous call; every
    // call forgets the pressed-since marks.
    uint16_t QueryPhysKeyState(uint16_t usScan);

private:
    static constexpr size_t kKeys = 128;

    void Record(const KeyEvent &ev, uint32_t time, std::vector<InputRecord> &records);
    uint16_t HeldShift() const;
    void ForgetUnreportedShift(uint16_t fsShift);

    std::bitset<kKeys> down_;
    std::bitset<kKeys> toggle_;
    std::bitset<kKeys> lone_;
    std::bitset<kKeys> pressed_;
};
