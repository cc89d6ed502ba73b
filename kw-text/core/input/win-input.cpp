// Input on and off, the key state windows ask for, the window system's option word,
// starting the input device with the window system's settings, and the speaker.
#include <chrono>
#include <thread>

#include "kw-text/core/input/input.h"
#include "kw-text/core/input/route.h"
#include "kw-text/core/windows/window-manager.h"
#include "kw-text/device/input/input-device.h"

namespace {

static_assert(kInpMsgChar == WM_CHAR && kInpMsgMouseMove == WM_MOUSEMOVE && kInpMsgButton1Down == WM_BUTTON1DOWN &&
                  kInpMsgQuit == WM_QUIT && kInpMsgScreenChanged == WM_SCREENCHANGED && kInpMsgWheel == WM_MOUSEWHEEL,
              "the device numbers its records as the window system does");

// The idle call's wait: one tick of the PC's clock, unless input comes first.
constexpr uint32_t kIdleSliceMs = 55;
// Frequencies up to this make no sound.
constexpr uint16_t kLowestTone = 18;

bool fInputEnabled = true;
uint16_t fsSystemOptions = 0;
bool fSpeakerOn = false;
bool fPointerShownByStart = false;  // InpStart showed the pointer once

bool IsKeyOrButton(uint16_t msg)
{
    return msg == WM_CHAR || msg == WM_MOUSEWHEEL || (msg >= WM_BUTTON1DOWN && msg <= WM_BUTTON3DBLCLK);
}

// Left and right exchange their messages: button 1 <-> button 2.
uint16_t SwappedButtonMessage(uint16_t msg)
{
    if (msg >= WM_BUTTON1DOWN && msg <= WM_BUTTON1DBLCLK)
        return static_cast<uint16_t>(msg + 3);
    if (msg >= WM_BUTTON2DOWN && msg <= WM_BUTTON2DBLCLK)
        return static_cast<uint16_t>(msg - 3);
    return msg;
}

}  // namespace

// ---------------------------------------------------------------------------------
// The device.

void InpStart(PFNINPUTSINK pfnSink)
{
    InputDevice &dev = InpDevice();
    InputSettings settings;
    settings.fsOptions = static_cast<uint16_t>(WinQuerySysValue(SV_INPUTOPTIONS));
    settings.msDoubleClick = static_cast<uint16_t>(WinQuerySysValue(SV_DBLCLKTIME));
    settings.cxDoubleClick = static_cast<uint16_t>(WinQuerySysValue(SV_CXDBLCLK));
    settings.cyDoubleClick = static_cast<uint16_t>(WinQuerySysValue(SV_CYDBLCLK));
    dev.Configure(settings);
    dev.Start(pfnSink);
    const uint16_t cButtons = dev.QueryMouseButtons();
    WinSetSysValue(SV_CMOUSEBUTTONS, static_cast<int16_t>(cButtons));
    WinSetSysValue(SV_MOUSEPRESENT, cButtons ? 1 : 0);
    // A mouse that answers gets the default pointer, shown once as a driver shows its
    // pointer after a reset; stopping takes that show back, so a queue created again
    // (after a shell) leaves the show counter where it was.
    if (cButtons) {
        WinSetPointer(SPTR_DEFAULT);
        WinShowPointer(TRUE);
        fPointerShownByStart = true;
    }
}

void InpStop()
{
    if (fPointerShownByStart) {
        WinShowPointer(FALSE);
        fPointerShownByStart = false;
    }
    InpDevice().Stop();
    WinSetSysValue(SV_MOUSEPRESENT, 0);
    InpUpdatePointerDrawing();
}

BOOL InpAcceptDeviceRecord(QMSG *pqmsg)
{
    if (WinQuerySysValue(SV_SWAPBUTTON))
        pqmsg->msg = SwappedButtonMessage(pqmsg->msg);
    // While input is disabled keys and buttons are not queued; the device still keeps
    // the key state.
    return fInputEnabled || !IsKeyOrButton(pqmsg->msg) ? TRUE : FALSE;
}

uint16_t InpQueryHost() { return InpDevice().QueryHostEnvironment(); }

void InpIdle(uint16_t) { InpDevice().Idle(kIdleSliceMs); }

// ---------------------------------------------------------------------------------
// Input on and off, key state.

BOOL WinEnableInput(HWND, BOOL fEnable)
{
    fInputEnabled = fEnable != FALSE;
    return TRUE;
}

BOOL WinQueryInputEnabled(HWND) { return fInputEnabled ? TRUE : FALSE; }

uint16_t WinGetKeyState(HWND, uint16_t vk)
{
    if (WinQuerySysValue(SV_SWAPBUTTON) && (vk == VK_BUTTON1 || vk == VK_BUTTON2))
        vk = vk == VK_BUTTON1 ? VK_BUTTON2 : VK_BUTTON1;
    return InpDevice().QueryKeyState(vk);
}

uint16_t WinGetPhysKeyState(HWND, uint16_t usScan) { return InpDevice().QueryPhysKeyState(usScan); }

// ---------------------------------------------------------------------------------
// The window system's options.

uint16_t WinQuerySystemOptions() { return fsSystemOptions; }

BOOL WinSetSystemOptions(uint16_t fsValues, uint16_t fsMask)
{
    fsSystemOptions = static_cast<uint16_t>((fsSystemOptions & ~fsMask) | (fsValues & fsMask));
    return TRUE;
}

// ---------------------------------------------------------------------------------
// The speaker. A terminal has no tone of its own, so turning the speaker on rings the
// device's alarm once; the pitch is what the device makes of it.

void InpSound(uint16_t usFrequency)
{
    if (usFrequency == 0) {
        fSpeakerOn = false;
        return;
    }
    if (usFrequency <= kLowestTone || fSpeakerOn)
        return;
    fSpeakerOn = true;
    InpDevice().Alarm(usFrequency, 0);
}

void InpDelay(uint16_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

void InpClick() { InpDevice().Click(); }
