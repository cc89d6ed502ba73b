// Mouse reports to records: the pointer cell, the six button events with lost
// releases repaired, double clicks by the toolkit's own time and distance, the wheel.
#include "kw-text/device/input/mouse-decoder.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The button table's order: left, right, middle.
constexpr int kLeft = 0;
constexpr int kRight = 1;
constexpr int kMiddle = 2;

constexpr int16_t ClampCell(int32_t l) { return static_cast<int16_t>(std::clamp<int32_t>(l, 0, 0x7FFF)); }

constexpr uint16_t ShiftFromButtonByte(uint32_t b)
{
    uint16_t fs = 0;
    if (b & 4)
        fs |= KC_SHIFT;
    if (b & 8)
        fs |= KC_ALT;
    if (b & 16)
        fs |= KC_CTRL;
    return fs;
}

// The button code's low bits: 0 left, 1 middle, 2 right, 3 none.
constexpr MouseReport::Button ButtonFromCode(uint32_t b)
{
    switch (b & 3) {
    case 0:
        return MouseReport::Button::Left;
    case 1:
        return MouseReport::Button::Middle;
    case 2:
        return MouseReport::Button::Right;
    default:
        return MouseReport::Button::None;
    }
}

}  // namespace

bool MouseReportFromSgr(uint32_t b, uint32_t x, uint32_t y, bool fRelease, MouseReport &report)
{
    if (b & 128)
        return false;  // buttons 8 to 11: nothing on the PC mouse
    report = {};
    report.x = static_cast<int32_t>(std::min<uint32_t>(x, 0x8000)) - 1;
    report.y = static_cast<int32_t>(std::min<uint32_t>(y, 0x8000)) - 1;
    report.fsShift = ShiftFromButtonByte(b);
    report.fMotion = (b & 32) != 0;
    report.fRelease = fRelease;
    report.button = ButtonFromCode(b);
    if (b & 64) {
        // A wheel notch never moves; rxvt-unicode marks the movement after a notch with
        // the wheel's code and the motion bit (97 after a notch down): plain movement.
        report.button = MouseReport::Button::None;
        if (!report.fMotion)
            report.iWheel = static_cast<int8_t>(b & 3);
    }
    return true;
}

bool MouseReportFromX10(uint8_t b, uint8_t x, uint8_t y, MouseReport &report)
{
    if (b < 32 || x < 33 || y < 33)
        return false;
    const uint32_t ulCode = b - 32u;
    // The X10 encoding reports a release without saying which button.
    const bool fRelease = (ulCode & 3) == 3 && !(ulCode & (32 | 64));
    return MouseReportFromSgr(ulCode, x - 32u, y - 32u, fRelease, report);
}

void MouseTracker::Report(const MouseReport &report, uint32_t time, const DecoderSettings &settings,
                          std::vector<InputRecord> &records)
{
    ptl_ = {ClampCell(report.x), ClampCell(report.y)};

    if (report.iWheel >= 0) {
        if (!report.fRelease) {
            constexpr MouseEvent kWheel[] = {MouseEvent::WheelUp, MouseEvent::WheelDown, MouseEvent::WheelLeft,
                                             MouseEvent::WheelRight};
            records.push_back(MakeRecord(kWheel[report.iWheel], 0, time, report.fsShift));
        }
        return;
    }

    int iButton = -1;
    switch (report.button) {
    case MouseReport::Button::Left:
        iButton = kLeft;
        break;
    case MouseReport::Button::Right:
        iButton = kRight;
        break;
    case MouseReport::Button::Middle:
        iButton = kMiddle;
        break;
    case MouseReport::Button::None:
        break;
    }

    if (report.fMotion) {
        // Motion with no button held: every button still down lost its release.
        if (iButton < 0)
            for (int i = 0; i < 3; ++i)
                if (afDown_[i])
                    ButtonEvent(i, false, time, report.fsShift, settings, records);
        records.push_back(MakeRecord(MouseEvent::Move, 0, time, report.fsShift));
        return;
    }

    if (report.fRelease) {
        // A release names its button (SGR) or all of them (X10); a release of a
        // button that is not down has nothing to report.
        for (int i = 0; i < 3; ++i)
            if (afDown_[i] && (iButton < 0 || iButton == i))
                ButtonEvent(i, false, time, report.fsShift, settings, records);
        return;
    }
    if (iButton < 0)
        return;
    // A press of a button that is still down: the release it lost comes first, so
    // every down has its up. Another button held meanwhile stays down: a report names
    // only the button that changed, and a second button pressed during a drag is a
    // chord (the right button cancels a move the left one drags), not a lost release.
    if (afDown_[iButton])
        ButtonEvent(iButton, false, time, report.fsShift, settings, records);
    ButtonEvent(iButton, true, time, report.fsShift, settings, records);
}

void MouseTracker::ButtonEvent(int iButton, bool fDown, uint32_t time, uint16_t fsShift,
                               const DecoderSettings &settings, std::vector<InputRecord> &records)
{
    afDown_[iButton] = fDown;
    ButtonEntry &entry = aEntries_[iButton * 2 + (fDown ? 0 : 1)];
    MouseEvent event = fDown ? MouseEvent::Down : MouseEvent::Up;
    if (fDown && entry.fUsed && entry.last != MouseEvent::DoubleClick && time - entry.time <= settings.msDoubleClick &&
        std::abs(ptl_.x - entry.ptl.x) <= settings.cxDoubleClick &&
        std::abs(ptl_.y - entry.ptl.y) <= settings.cyDoubleClick)
        event = MouseEvent::DoubleClick;
    entry.fUsed = true;
    entry.time = time;
    entry.ptl = ptl_;
    entry.last = event;

    // Left makes the button-1 messages and right the button-2 ones, exchanged when
    // the buttons are swapped; middle makes the button-3 messages.
    uint8_t usButton = 3;
    if (iButton == kLeft)
        usButton = settings.fSwapButtons ? 2 : 1;
    else if (iButton == kRight)
        usButton = settings.fSwapButtons ? 1 : 2;
    records.push_back(MakeRecord(event, usButton, time, fsShift));
}

InputRecord MouseTracker::MakeRecord(MouseEvent event, uint8_t usButton, uint32_t time, uint16_t fsShift) const
{
    InputRecord rec;
    rec.time = time;
    rec.kind = InputKind::Mouse;
    rec.mouse = event;
    rec.usButton = usButton;
    rec.fsKey = fsShift;
    rec.ptl = ptl_;
    return rec;
}

bool MouseTracker::IsButtonDown(int iMessageButton, const DecoderSettings &settings) const
{
    switch (iMessageButton) {
    case 1:
        return afDown_[settings.fSwapButtons ? kRight : kLeft];
    case 2:
        return afDown_[settings.fSwapButtons ? kLeft : kRight];
    case 3:
        return afDown_[kMiddle];
    default:
        return false;
    }
}

void MouseTracker::Reset()
{
    afDown_ = {};
    aEntries_ = {};
}
