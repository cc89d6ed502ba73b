// The input side of the device layer as the message queue sees it: the clock, the
// pointer, the speaker, the host, key state, and the input sources that append
// records to the queue's ring. Tests replace the device with one of their own.
#pragma once

#include <cstdint>
#include <vector>

#include "kw-text/device/input/keys.h"
#include "kw-text/support/kw-types.h"

// Where the device delivers its input records (hwnd HWND_INPUT); false when the
// ring is full and the record was dropped.
using PFNINPUTSINK = bool (*)(const QMSG &qmsg);

// The input options (system value SV_INPUTOPTIONS).
enum : uint16_t {
    INPO_NOMOUSE = 0x4000,     // no mouse
    INPO_NOKEYBOARD = 0x8000,  // the keyboard's handlers are left alone
};

// What the window system tells a device before its sources start: the input options
// (INPO_*) and the double click's time and distance (system values 1, 2 and 3).
struct InputSettings {
    uint16_t fsOptions = 0;
    uint32_t msDoubleClick = 385;
    uint16_t cxDoubleClick = 0;
    uint16_t cyDoubleClick = 0;
};

// The message numbers of the records a device delivers, as the window system numbers
// them (WM_CHAR, WM_BUTTON1DOWN with the other button messages three apart, WM_QUIT for
// a request to end, WM_SCREENCHANGED for a new terminal size; WM_MOUSEMOVE only in a
// journal's records); it checks they agree.
inline constexpr uint16_t kInpMsgChar = 0x7A;
inline constexpr uint16_t kInpMsgMouseMove = 0x70;
inline constexpr uint16_t kInpMsgButton1Down = 0x71;
// A wheel notch: mp1 low word the notches (-1 up or left, 1 down or right), high word
// TRUE for the horizontal wheel.
inline constexpr uint16_t kInpMsgWheel = 0x7B;
constexpr MPARAM WheelMsgMp1(int16_t sNotches, bool fHorizontal)
{
    return static_cast<MPARAM>(static_cast<uint16_t>(sNotches)) | (static_cast<MPARAM>(fHorizontal ? 1 : 0) << 16);
}
inline constexpr uint16_t kInpMsgQuit = 0x2A;
// A key record's mp1 may carry the paste mark (kInpKeyPasted, kw-text/device/input/keys.h).
inline constexpr uint16_t kInpMsgScreenChanged = 0x2E;

class InputDevice {
public:
    virtual ~InputDevice() = default;

    // Monotonic millisecond clock.
    virtual uint32_t QueryTime() = 0;

    // Pointer position in desktop coordinates, and the clock when it last moved.
    virtual POINTL QueryPointer() = 0;
    virtual uint32_t QueryPointerMoveTime() = 0;
    virtual void SetPointer(POINTL ptl) = 0;
    // Whether the pointer's position is known to the screen: the window system draws
    // the pointer only then (a terminal tells it with its first mouse report; devices
    // that never do leave the screen alone).
    virtual bool IsPointerKnown() { return false; }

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

    // The window system's settings, given before Start; a device that has no use for
    // them ignores them.
    virtual void Configure(const InputSettings &settings) { (void)settings; }
    // The buttons of the mouse the sources read (0: no mouse).
    virtual uint16_t QueryMouseButtons() { return 0; }

    // The input sources start delivering into the sink, and stop again.
    virtual void Start(PFNINPUTSINK pfnSink) = 0;
    virtual void Stop() = 0;

    // Deliver whatever input is ready, without waiting.
    virtual void Poll() = 0;

    // Keys read and decoded but not yet delivered (the ring was full) are appended, in
    // the order typed, and are the device's no longer: the queue hands them on with its
    // own when the terminal goes to another program.
    virtual void TakeWaitingKeys(std::vector<QMSG> &aqmsg) { (void)aqmsg; }

    // Give the processor away until input arrives or msTimeout passes
    // (UINT32_MAX: no timeout).
    virtual void Idle(uint32_t msTimeout) = 0;

    // The program stops as job control stops it, and goes on when continued (the
    // desktop does this for a Ctrl+Z that no window takes); false where the device
    // cannot: no terminal, or nobody would continue it.
    virtual bool StopProgram() { return false; }

    // Key state words for WinGetKeyState and WinGetPhysKeyState.
    virtual uint16_t QueryKeyState(uint16_t vk) = 0;
    virtual uint16_t QueryPhysKeyState(uint16_t usScan) = 0;
};

// The device in use; a quiet one (real clock, no input) until another is installed.
InputDevice &InpDevice();

// Installs a device (null: back to the quiet one); returns the previous one.
InputDevice *InpSetDevice(InputDevice *pdev);
