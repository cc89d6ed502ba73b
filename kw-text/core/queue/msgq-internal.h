// What the rest of the window system needs from the message queue beyond the public
// calls in queue.h, and the seams between the queue's own files (ring, timers, hooks).
#pragma once

#include <cstdint>

#include "kw-text/core/queue/queue.h"

// ---------------------------------------------------------------------------------
// For the window manager.

// TRUE between WinCreateMsgQueue and WinDestroyMsgQueue.
BOOL MsgqExists();
// Releases every hook, stops every timer and ends the system-modal state: the queue's
// share of WinTerminate's return to the start state.
void MsgqReset();

// Drops every queued message addressed to hwnd (the destroy path), keeping the order
// of the others. Timers and synthesised messages are not touched.
void MsgqRemoveWindowMessages(HWND hwnd);

// Stops every timer of hwnd (the destroy path): a dead window gets no more WM_TIMER,
// and a record reused for another window does not inherit its ticks.
void MsgqStopWindowTimers(HWND hwnd);

// Posts a record as device input ahead of the input already waiting: input that a
// window hands on to be routed afresh (the click or key that closed the menus) keeps
// its place before what the user did after it, such as the click's own release.
BOOL MsgqPostInputAhead(uint16_t msg, MPARAM mp1, MPARAM mp2);

// Makes the next retrieval report a WM_MOUSEMOVE even if the pointer has not moved:
// after the capture is released, or when a window appears or moves under the pointer.
void MsgqSetPointerMovePending();

// ---------------------------------------------------------------------------------
// For input routing.

// Runs every HK_JOURNALRECORD hook with a routed mouse button or WM_CHAR message.
void MsgqCallJournalRecordHooks(const QMSG *pqmsg);

// Window coordinates: a point on the desktop in a window's coordinates and back,
// through WinMapWindowPoints (each window's origin along the parent chain is
// subtracted, or added). The window's rectangles come from the window manager, so
// the maps follow every move.
POINTL MsgqMapDesktopToWindow(HWND hwnd, POINTL ptl);
POINTL MsgqMapWindowToDesktop(HWND hwnd, POINTL ptl);

// Clamps a desktop point to the desktop window's rectangle (the screen's size while
// there is no desktop window).

POINTL MsgqClampToDesktop(POINTL ptl);

// ---------------------------------------------------------------------------------
// Between the queue's files.

// Every hook released; every timer stopped (MsgqReset).
void MsgqReleaseHooks();
void MsgqStopTimers();
// TRUE while at least one hook of the type is installed.
BOOL MsgqHookInstalled(uint16_t usType);
void MsgqCallSendMsgHooks(const SMHSTRUCT *psmh);
// TRUE when a hook swallowed the message.
BOOL MsgqCallInputHooks(QMSG *pqmsg, uint16_t fs);
// The delay the playback hook asks for; 0 when none is installed.
uint32_t MsgqCallPlaybackHook(BOOL fSkip, QMSG *pqmsg);
// Drops a journal record that is waiting for its time (its hook was released).
void MsgqForgetPlayback();

// Fills pqmsg with the first due timer whose window passes hwndFilter; with PM_REMOVE
// its due time advances by one interval. FALSE when none is due.
BOOL MsgqTakeDueTimer(QMSG *pqmsg, HWND hwndFilter, uint32_t ulNow, uint16_t fs);
// Milliseconds until the next timer is due (0 if one is due, UINT32_MAX if none runs).
uint32_t MsgqTimeToNextTimer(uint32_t ulNow);
// Drops the ticks that fell due while nobody was retrieving: each due time moves on by
// whole intervals until it lies ahead of ulNow (a timer of interval 0 stays due).
void MsgqCatchUpTimers(uint32_t ulNow);

// TRUE when the clock value ulNow has reached ulDue; correct across the wrap of the
// 32-bit millisecond clock as long as the two are less than 24 days apart.
constexpr bool MsgqTimeReached(uint32_t ulNow, uint32_t ulDue) { return static_cast<int32_t>(ulNow - ulDue) >= 0; }
