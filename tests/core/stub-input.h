// An input device for tests that does nothing: no input, a clock standing at 1000, no
// mouse. Fakes derive from it and override only what their tests drive.
#pragma once

#include "kw-text/device/input/input-device.h"

class StubInputDevice : public InputDevice {
public:
    uint32_t QueryTime() override { return 1000; }
    POINTL QueryPointer() override { return POINTL{}; }
    uint32_t QueryPointerMoveTime() override { return 0; }
    void SetPointer(POINTL) override {}
    void Click() override {}
    uint16_t QueryHostEnvironment() override { return 1; }
    void Start(PFNINPUTSINK) override {}
    void Stop() override {}
    void Poll() override {}
    void Idle(uint32_t) override {}
    uint16_t QueryKeyState(uint16_t) override { return 0; }
    uint16_t QueryPhysKeyState(uint16_t) override { return 0; }
};
