// The title bar class "#TBAR": a frame control that shows its frame's title, normal or
// highlighted, and moves or maximizes the frame with the mouse.
#pragma once

#include "kw-text/core/win.h"

MRESULT WinTitleBarWndProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2);
