// The input side of the device layer as the message queue sees it: the clock, the
// pointer, the speaker, the host, key state, and the input sources that append
// records to the queue's ring. Tests replace the device with one of their own.
#pragma once

#include <cstdint>

#include "kw-text/support/kw-types.h"

// Where the device delivers its input records (hwnd HWND_INPUT); false when the
// ring is full and the record was dropped.
using PFNINPUTSINK = bool (*)(const QMSG &qmsg);

class InputDevice {
public:
    virtual ~InputDevice() = default;

    // Monotonic millisecond clock.
    virtual uint32_t QueryTime() = 0;

    // Pointer position in desktop coordinates, and the clock when it last moved.
    virtual POINTL QueryPointer() = 0;
    virtual uint32_t QueryPointerMoveTime() = 0;
    virtual void SetPointer(POINTL ptl) = 0;

    // The short click given when a message is lost.
    virtual void Click() = 0;

    // An alarm of the given pitch and length (WinAlarm). A device without a speaker
    // stays silent, so this one does nothing unless a device says otherwise.
    virtual void Alarm(uint16_t usFrequency, uint16_t msDuration)
    {
        (void)usFrequency;
        (void)msDuration;
    }

    // Host-environment code (1: the program owns the keyboard).
    virtual uint16_t QueryHostEnvironment() = 0;

    // The input sources start delivering into the sink, and stop again.
    virtual void Start(PFNINPUTSINK pfnSink) = 0;
    virtual void Stop() = 0;

    // Deliver whatever input is ready, without waiting.
    virtual void Poll() = 0;

    // Give the processor away until input arrives or msTimeout passes
    // (UINT32_MAX: no timeout).
    virtual void Idle(uint32_t msTimeout) = 0;

    // Key state words for WinGetKeyState and WinGetPhysKeyState.
    virtual uint16_t QueryKeyState(uint16_t vk) = 0;
    virtual uint16_t QueryPhysKeyState(uint16_t usScan) = 0;
};

// The device in use; a quiet one (real clock, no input) until another is installed.
InputDevice &InpDevice();

// Installs a device (null: back to the quiet one); returns the previous one.
InputDevice *InpSetDevice(InputDevice *pdev);
