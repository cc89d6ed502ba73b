// The mouse capture as tracking and the scroll bar use it until input routing's
// WinSetCapture and WinQueryCapture are in the public header: the window system's
// capture state, with the release that makes the window under the pointer hear of it.
#pragma once

#include "kw-text/core/win.h"

BOOL CaptureSet(HWND hwnd);     // null releases; FALSE while another window holds it
HWND CaptureQuery();

// The pointer shape for the sides being tracked and for the scroll bar's owner's
// choice; shapes reach the screen once input routing's WinSetPointer is public.
uint16_t PointerSetShape(uint16_t usShape);
