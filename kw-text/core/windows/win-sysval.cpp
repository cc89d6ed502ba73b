// The 70 system values with their defaults, the alarm, and the start and end of the
// window system.
#include <array>

#include "kw-text/core/input/input.h"
#include "kw-text/core/input/route.h"
#include "kw-text/core/menus/menu.h"
#include "kw-text/core/painting/paint-hooks.h"
#include "kw-text/core/queue/msgq-internal.h"
#include "kw-text/core/windows/wnd.h"
#include "kw-text/device/input/input-device.h"

namespace {

struct SysValueDefault {
    int16_t index;
    int16_t value;
};

// Every value not listed starts at 0. The screen size is 80 x 25 until the screen
// reports its own; the cursor shapes are those of an ordinary colour adapter.
constexpr SysValueDefault kSysValueDefaults[] = {
    {SV_DBLCLKTIME, 385},
    {SV_CXSIZEBORDER, 1},
    {SV_CYSIZEBORDER, 1},
    {SV_ALARM, 1},
    {SV_CXSYSMENU, 1},
    {SV_CYSYSMENU, 1},
    {SV_CURSORRATE, 550},
    {SV_FIRSTSCROLLRATE, 550},
    {SV_SCROLLRATE, 55},
    {SV_WARNINGFREQ, 880},
    {SV_NOTEFREQ, 1760},
    {SV_ERRORFREQ, 440},
    {SV_WARNINGDURATION, 55},
    {SV_NOTEDURATION, 110},
    {SV_ERRORDURATION, 110},
    {SV_INSERTMODE, 1},
    {SV_CXSCREEN, 80},
    {SV_CYSCREEN, 25},
    {SV_CXVSCROLL, 1},
    {SV_CYHSCROLL, 1},
    {SV_CYVSCROLLARROW, 1},
    {SV_CXHSCROLLARROW, 1},
    {26, 1},
    {27, 1},
    {28, 1},
    {29, 1},
    {30, 1},
    {31, 1},
    {32, 1},
    {33, 1},
    {34, 1},
    {35, 1},
    {SV_CXFULLSCREEN, 80},
    {SV_CYFULLSCREEN, 25},
    {SV_CXMINIMIZED, 8},
    {SV_CYMINIMIZED, 3},
    {SV_CXFRAMEMETRIC, 1},
    {SV_CYFRAMEMETRIC, 1},
    {SV_CXPOINTERUNITS, 8},
    {SV_CYPOINTERUNITS, 8},
    {SV_POINTERLEVEL, -1},
    {SV_CURSORLEVEL, -1},
    {SV_POINTERSTATE48, -1},
    {SV_POINTERSTATE49, 16},
    {SV_CURSORFULL, 0x0007},
    {SV_CURSORHALF, 0x0407},
    {SV_CURSORUNDERLINE, 0x0607},
    {SV_CURSORHIDDEN, 0x2000},
    {SV_MSGBOXTIMEOUT, 5000},
};

std::array<int16_t, SV_CSYSVALUES> &SysValues()
{
    static std::array<int16_t, SV_CSYSVALUES> values = [] {
        std::array<int16_t, SV_CSYSVALUES> defaults{};
        for (const SysValueDefault &d : kSysValueDefaults)
            defaults[d.index] = d.value;
        return defaults;
    }();
    return values;
}

bool IsSysValueIndex(int16_t index) { return index >= 0 && index < SV_CSYSVALUES; }

struct AlarmTone {
    int16_t svFrequency;
    int16_t svDuration;
};
constexpr AlarmTone kAlarmTones[] = {
    {SV_WARNINGFREQ, SV_WARNINGDURATION},  // WA_WARNING
    {SV_NOTEFREQ, SV_NOTEDURATION},        // WA_NOTE
    {SV_ERRORFREQ, SV_ERRORDURATION},      // WA_ERROR
};

}  // namespace

void WndResetSysValues()
{
    SysValues().fill(0);
    for (const SysValueDefault &d : kSysValueDefaults)
        SysValues()[d.index] = d.value;
}

int16_t WinQuerySysValue(int16_t index) { return IsSysValueIndex(index) ? SysValues()[index] : 0; }

BOOL WinSetSysValue(int16_t index, int16_t value)
{
    if (!IsSysValueIndex(index))
        return FALSE;
    SysValues()[index] = value;
    return TRUE;
}

BOOL WinAlarm(uint16_t usType)
{
    if (WinQuerySysValue(SV_ALARM) == 0 || usType >= std::size(kAlarmTones))
        return TRUE;
    const AlarmTone &tone = kAlarmTones[usType];
    InpDevice().Alarm(static_cast<uint16_t>(WinQuerySysValue(tone.svFrequency)),
                      static_cast<uint16_t>(WinQuerySysValue(tone.svDuration)));
    return TRUE;
}

BOOL WinInitialize(uint16_t fsOptions)
{
    WndResetSysValues();
    if (!PaintInitialize(fsOptions))
        return FALSE;
    AccelStartSystemTable(fsOptions);
    WndRegisterToolkitClasses();
    return TRUE;
}

// Ends the window system and returns the toolkit to its start state, so that a later
// WinInitialize begins afresh: no classes (nor toolkit classes handed in), no hooks or
// timers, no menu mode, no desktop, focus, active window, capture or system-modal
// window, input enabled and the system options cleared.
BOOL WinTerminate(uint16_t fsOptions)
{
    WndFreeClasses();
    WndForgetToolkitClasses();
    AccelEndSystemTable(fsOptions);
    PaintTerminate(fsOptions);
    MsgqReset();
    MenuMode() = MenuModeState{};
    WinSystemState() = WindowSystemState{};
    WinSetMaximizedRectProvider(nullptr);
    WinEnableInput(nullptr, TRUE);
    WinSetSystemOptions(0, 0xFFFF);
    return TRUE;
}
