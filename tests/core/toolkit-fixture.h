// The toolkit's start and end for the test suites: a suite names its devices and
// starts what it needs; at the end the desktop it left goes, then the queue, and
// WinTerminate returns every global of the toolkit to its start state, so no suite
// clears the window system's state by hand.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "kw-text/device/display/display.h"
#include "kw-text/device/input/input-device.h"
#include "kw-text/kw-text.h"

class ToolkitFixture : public ::testing::Test {
protected:
    HWND hwndDesktop = nullptr;
    // The options of WinInitialize and of the WinTerminate at the end.
    uint16_t fsInitialize = WI_NOSYSACCEL;

    // The input device, and the display (opened here) when the suite paints.
    void UseDevices(InputDevice &input, DisplayDevice *pdisplay = nullptr)
    {
        InpSetDevice(&input);
        if (pdisplay) {
            fDisplay_ = true;
            VioSetDevice(pdisplay);
            ASSERT_TRUE(VioOpen());
        }
    }

    // A 32-slot queue, the classes the suite hands in, then the window system.
    void StartToolkit()
    {
        ASSERT_TRUE(WinCreateMsgQueue(nullptr, 32));
        ProvideClasses();
        ASSERT_TRUE(WinInitialize(fsInitialize));
    }

    // Classes that WinInitialize registers are handed in here, before it runs.
    virtual void ProvideClasses() {}

    void TearDown() override
    {
        if (hwndDesktop && WinIsWindow(hwndDesktop))
            WinDestroyWindow(hwndDesktop);
        WinDestroyMsgQueue();
        WinTerminate(fsInitialize);
        if (fDisplay_) {
            VioClose();
            VioSetDevice(nullptr);
        }
        InpSetDevice(nullptr);
    }

private:
    bool fDisplay_ = false;
};
