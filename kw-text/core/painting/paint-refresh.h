// The deferred screen refresh: painting marks the screen out of date, and the message
// queue brings it up to date once it runs out of messages.
#pragma once

#include "kw-text/support/kw-types.h"

// Marks that windows were painted since the screen was last composed.
void PaintSetRefreshPending();
BOOL PaintQueryRefreshPending();

// Called by WinPeekMsg before it reports that no message is waiting: when a refresh
// is pending and the desktop window exists, the screen is refreshed and the flag
// cleared, so any number of paints between two idle moments reach the screen once;
// a screen shown during a dispatch and still waiting goes out too.
void PaintRunDeferredRefresh();

// What a dispatched message changes on the screen waits for the deferred refresh, so
// that the changes one key brings (a saved screen put back, the next menu painted, the
// status line's text) reach the display in one frame. WinUpdateScreen still shows at
// once. A message loop run inside a dispatch (tracking, a modal window) shows what waits
// each time it asks for a message.
void PaintBeginDispatch();
void PaintEndDispatch();
bool PaintIsDispatching();
void PaintShowWaitingScreen();
