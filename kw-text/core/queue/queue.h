// The message queue: sending, posting and reading messages, broadcasts, timers and
// hooks, the message time and position, and the system-modal window.
#pragma once

#include <cstdint>
#include <vector>

#include "kw-text/core/queue/messages.h"

enum : uint16_t {
    PM_NOREMOVE = 0,
    PM_REMOVE = 1,
};

enum : uint16_t {
    BMSG_SEND = 0x1,
    BMSG_DESCENDANTS = 0x4,
    BMSG_FRAMEONLY = 0x8,
};

// Hook types. New hooks run before older ones of the same type.
enum : uint16_t {
    HK_SENDMSG = 0,
    HK_INPUT = 1,
    HK_MSGFILTER = 2,
    HK_JOURNALRECORD = 3,
    HK_JOURNALPLAYBACK = 4,
    HK_HELP = 5,
};

// The four WinSendMsg arguments as a send hook sees them, in their memory order.
struct SMHSTRUCT {
    MPARAM mp2;
    MPARAM mp1;
    uint16_t msg;
    HWND hwnd;
};

// One function type per hook kind; WinSetHook takes any of them as a PFNHOOK.
using PFNSENDMSGHOOK = void (*)(const SMHSTRUCT *psmh);
using PFNINPUTHOOK = BOOL (*)(QMSG *pqmsg, uint16_t fs);
using PFNMSGFILTERHOOK = BOOL (*)(QMSG *pqmsg, uint16_t usCode);
using PFNJOURNALRECORDHOOK = void (*)(const QMSG *pqmsg);
using PFNJOURNALPLAYBACKHOOK = uint32_t (*)(BOOL fSkip, QMSG *pqmsg);
using PFNHELPHOOK = BOOL (*)(uint16_t us1, uint16_t us2, uint16_t us3, uint16_t us4, uint16_t us5);
using PFNHOOK = void (*)();

template <typename F>
inline PFNHOOK HookProc(F pfn)
{
    return reinterpret_cast<PFNHOOK>(pfn);
}

// The first window-less timer id.
inline constexpr uint16_t TID_FIRSTFREE = 0x8000;
// The timer a control runs while a mouse button is held on it: the auto-repeat of a
// scroll bar's arrows, the scrolling of a selection dragged past a control's edge.
inline constexpr uint16_t TID_AUTOREPEAT = 0xFFFE;
inline constexpr int kTimerSlots = 16;

BOOL WinCreateMsgQueue(QMSG *pqmsgBuffer, uint16_t cmsg);
BOOL WinDestroyMsgQueue();
// Takes the keys that wait in the queue unrouted (WM_CHAR from the keyboard), oldest
// first, then those the input device has read and not yet delivered; everything else
// stays. For keys typed ahead of something that takes the terminal from the program,
// such as a shell, which gets them instead.
std::vector<QMSG> WinTakeQueuedKeys();
MRESULT WinSendMsg(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2);
BOOL WinPostMsg(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2);
BOOL WinPeekMsg(QMSG *pqmsg, HWND hwndFilter, uint16_t msgFirst, uint16_t msgLast, uint16_t fs);
BOOL WinGetMsg(QMSG *pqmsg, HWND hwndFilter, uint16_t msgFirst, uint16_t msgLast);
MRESULT WinDispatchMsg(const QMSG *pqmsg);
BOOL WinBroadcastMsg(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2, uint16_t fs);
uint16_t WinStartTimer(HWND hwnd, uint16_t idTimer, uint16_t usTimeout);
BOOL WinStopTimer(HWND hwnd, uint16_t idTimer);
BOOL WinSetHook(PFNHOOK pfnHook, uint16_t usType);
BOOL WinReleaseHook(PFNHOOK pfnHook, uint16_t usType);
BOOL WinCallMsgFilter(QMSG *pqmsg, uint16_t usCode);
BOOL WinCallHelpHook(uint16_t us1, uint16_t us2, uint16_t us3, uint16_t us4, uint16_t us5);
uint32_t WinGetCurrentTime();
uint32_t WinQueryMsgTime();
BOOL WinQueryMsgPos(POINTL *pptl);
BOOL WinSetSysModalWindow(HWND hwnd);
HWND WinQuerySysModalWindow();
BOOL WinQueryPointerPos(HWND hwnd, POINTL *pptl);
BOOL WinSetPointerPos(HWND hwnd, const POINTL *pptl);
uint16_t WinGetKeyState(HWND hwnd, uint16_t vk);
uint16_t WinGetPhysKeyState(HWND hwnd, uint16_t usScan);
