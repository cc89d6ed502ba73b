// The 16 timer slots: starting and stopping timers, and the WM_TIMER messages that
// retrieval makes from the slots that have fallen due.
#include <algorithm>
#include <array>
#include <cstdint>

#include "kw-text/core/queue/msgq-internal.h"
#include "kw-text/device/input/input-device.h"

namespace {

// Keeps a fixed table of timers and turns the due ones into WM_TIMER messages only when retrieval
// asks. WinStartTimer claims or restarts a slot, WinPeekMsg calls MsgqTakeDueTimer when it has no
// queued record or mouse move to hand out, and WinGetMsg bounds its sleep by MsgqTimeToNextTimer.
// All share aTimers, where window and id together identify a used slot.
struct TimerSlot {
    uint16_t fsUsed = 0;
    uint16_t id = 0;
    HWND hwnd = nullptr;
    uint32_t ulInterval = 0;
    uint32_t ulDue = 0;
};

std::array<TimerSlot, kTimerSlots> aTimers{};

TimerSlot *FindTimer(HWND hwnd, uint16_t id)
{
    for (TimerSlot &slot : aTimers)
        if (slot.fsUsed && slot.hwnd == hwnd && slot.id == id)
            return &slot;
    return nullptr;
}

// The first id from TID_FIRSTFREE upward that no window-less timer holds; with only
// 16 slots one of the first 17 ids is always free.
uint16_t FreeWindowlessId()
{
    // The counter is 32 bits wide because a uint16_t would wrap at UINT16_MAX and never end the
    // loop.
    for (uint32_t id = TID_FIRSTFREE; id <= UINT16_MAX; ++id)
        if (!FindTimer(nullptr, static_cast<uint16_t>(id)))
            return static_cast<uint16_t>(id);
    return 0;
}

}  // namespace

void MsgqStopTimers() { aTimers.fill(TimerSlot{}); }

uint16_t WinStartTimer(HWND hwnd, uint16_t idTimer, uint16_t usTimeout)
{
    TimerSlot *pslot = FindTimer(hwnd, idTimer);
    if (!pslot) {
        auto it = std::find_if(aTimers.begin(), aTimers.end(), [](const TimerSlot &slot) { return !slot.fsUsed; });
        if (it == aTimers.end())
            return 0;
        pslot = &*it;
        pslot->fsUsed = 1;
        pslot->hwnd = hwnd;
        pslot->id = hwnd ? idTimer : FreeWindowlessId();
    }
    pslot->ulInterval = usTimeout;
    pslot->ulDue = InpDevice().QueryTime() + usTimeout;
    // 0 is left to mean a full table; a window-less caller needs the returned id to stop its
    // timer.
    return hwnd ? TRUE : pslot->id;
}

BOOL WinStopTimer(HWND hwnd, uint16_t idTimer)
{
    TimerSlot *pslot = FindTimer(hwnd, idTimer);
    if (!pslot)
        return FALSE;
    *pslot = TimerSlot{};
    return TRUE;
}

void MsgqStopWindowTimers(HWND hwnd)
{
    // Window-less timers carry a null hwnd, so a null argument would otherwise stop them all.
    if (!hwnd)
        return;
    for (TimerSlot &slot : aTimers)
        if (slot.fsUsed && slot.hwnd == hwnd)
            slot = TimerSlot{};
}

BOOL MsgqTakeDueTimer(QMSG *pqmsg, HWND hwndFilter, uint32_t ulNow, uint16_t fs)
{
    // The lowest due slot wins, not the one longest overdue.
    for (TimerSlot &slot : aTimers) {
        if (!slot.fsUsed || !MsgqTimeReached(ulNow, slot.ulDue))
            continue;
        if (hwndFilter && hwndFilter != slot.hwnd)
            continue;
        pqmsg->hwnd = slot.hwnd;
        pqmsg->msg = WM_TIMER;
        pqmsg->mp1 = MPFROMSHORT(slot.id);
        pqmsg->mp2 = MPFROMLONG(ulNow);
        // From the old due time, so a late loop still receives every missed tick.
        if (fs == PM_REMOVE)
            slot.ulDue += slot.ulInterval;
        return TRUE;
    }
    return FALSE;
}

uint32_t MsgqTimeToNextTimer(uint32_t ulNow)
{
    // UINT32_MAX tells the caller that no timer is running.
    uint32_t ulWait = UINT32_MAX;
    for (const TimerSlot &slot : aTimers) {
        if (!slot.fsUsed)
            continue;
        if (MsgqTimeReached(ulNow, slot.ulDue))
            return 0;
        ulWait = std::min(ulWait, slot.ulDue - ulNow);
    }
    return ulWait;
}

void MsgqCatchUpTimers(uint32_t ulNow)
{
    for (TimerSlot &slot : aTimers) {
        if (!slot.fsUsed || slot.ulInterval == 0 || !MsgqTimeReached(ulNow, slot.ulDue))
            continue;
        // Due 1000, interval 100, now 1250: 250 / 100 + 1 = 3, so the next tick is 1300, still in
        // step. The + 1 puts it past ulNow even on an exact multiple.
        const uint32_t cMissed = (ulNow - slot.ulDue) / slot.ulInterval + 1;
        slot.ulDue += cMissed * slot.ulInterval;
    }
}
