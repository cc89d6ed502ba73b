// The quiet input device: a real monotonic clock and no input sources. It serves
// until the terminal's input device is installed, and in tests that need no input.
#include "kw-text/device/input/input-device.h"

#include <chrono>
#include <thread>

namespace {

class QuietDevice final : public InputDevice {
public:
    uint32_t QueryTime() override
    {
        using namespace std::chrono;
        return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    }
    POINTL QueryPointer() override { return ptl_; }
    uint32_t QueryPointerMoveTime() override { return msMoved_; }
    void SetPointer(POINTL ptl) override
    {
        ptl_ = ptl;
        msMoved_ = QueryTime();
    }
    void Click() override {}
    uint16_t QueryHostEnvironment() override { return 1; }
    void Start(PFNINPUTSINK) override {}
    void Stop() override {}
    void Poll() override {}
    void Idle(uint32_t msTimeout) override
    {
        // Nothing can arrive, so only a timer can end the wait; cap it so a caller
        // that waits forever still comes back to look again.
        const uint32_t ms = msTimeout < 1000 ? msTimeout : 1000;
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
    uint16_t QueryKeyState(uint16_t) override { return 0; }
    uint16_t QueryPhysKeyState(uint16_t) override { return 0; }

private:
    POINTL ptl_;
    uint32_t msMoved_ = 0;
};

QuietDevice devQuiet;
InputDevice *pdevCurrent = &devQuiet;

}  // namespace

InputDevice &InpDevice() { return *pdevCurrent; }

InputDevice *InpSetDevice(InputDevice *pdev)
{
    InputDevice *pdevOld = pdevCurrent;
    pdevCurrent = pdev ? pdev : &devQuiet;
    return pdevOld == &devQuiet ? nullptr : pdevOld;
}
