// Routing of raw input: WinPeekMsg hands every record addressed to HWND_INPUT to one
// of these, which choose the receiving window and rewrite the record for it.
#pragma once

#include <cstdint>

#include "kw-text/support/kw-types.h"

// WM_MOUSEMOVE through WM_BUTTON3DBLCLK. TRUE when the record now carries the target
// window and the position in its coordinates (mp1) and the hit-test result (mp2);
// FALSE when the message is discarded. fs is the retrieval's PM_* flag: the journal
// records the message only when it is removed.
BOOL RouteMouseInput(QMSG *pqmsg, uint16_t fs);

// WM_CHAR. TRUE when the record now carries the target window; FALSE when discarded.
BOOL RouteKeyboardInput(QMSG *pqmsg, uint16_t fs);

// Any other message posted to HWND_INPUT: the focus window, else the active window,
// else the desktop receives it. Always TRUE.
BOOL RouteOtherInput(QMSG *pqmsg);
