// The mouse side of the input decoder: terminal mouse reports to pointer cells and
// button records, with lost releases repaired and double clicks timed here.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "kw-text/device/input/input-decoder-records.h"

// One mouse report, already split into its parts.
struct MouseReport {
    enum class Button : uint8_t { Left, Middle, Right, None };

    Button button = Button::None;  // None: a release of every button (X10) or plain motion
    bool fRelease = false;
    bool fMotion = false;
    int8_t iWheel = -1;    // 0 up, 1 down, 2 left, 3 right; -1 no wheel
    uint16_t fsShift = 0;  // KC_SHIFT, KC_CTRL, KC_ALT
    int32_t x = 0;         // 0-based cell
    int32_t y = 0;
};

// The SGR report CSI < b ; x ; y M (press, motion, wheel) or m (release); coordinates
// are 1-based. False when it is not a report this decoder knows.
bool MouseReportFromSgr(uint32_t b, uint32_t x, uint32_t y, bool fRelease, MouseReport &report);
// The X10 report ESC [ M b x y, each byte offset by 32 (coordinates 1-based).
bool MouseReportFromX10(uint8_t b, uint8_t x, uint8_t y, MouseReport &report);

class MouseTracker {
public:
    void Report(const MouseReport &report, uint32_t time, const DecoderSettings &settings,
                std::vector<InputRecord> &records);

    POINTL Pointer() const { return ptl_; }
    // Whether the button that produces the button-n messages (1..3) is down.
    bool IsButtonDown(int iMessageButton, const DecoderSettings &settings) const;
    void Reset();

private:
    // The six entries of the button table: left down, left up, right down, right up,
    // middle down, middle up.
    struct ButtonEntry {
        bool fUsed = false;
        uint32_t time = 0;
        POINTL ptl;
        MouseEvent last = MouseEvent::Up;
    };

    void ButtonEvent(int iButton, bool fDown, uint32_t time, uint16_t fsShift, const DecoderSettings &settings,
                     std::vector<InputRecord> &records);
    InputRecord MakeRecord(MouseEvent event, uint8_t usButton, uint32_t time, uint16_t fsShift) const;

    POINTL ptl_;
    std::array<bool, 3> afDown_{};  // left, right, middle (the table's order)
    std::array<ButtonEntry, 6> aEntries_{};
};
