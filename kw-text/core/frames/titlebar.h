// The title bar class "#TBAR": a frame control that shows its frame's title, normal or
// highlighted, and moves or maximizes the frame with the mouse.
#pragma once

#include "kw-text/core/windows/window-manager.h"

// A title bar with this style bit keeps its text at the left.
inline constexpr uint32_t TBS_LEFT = 0x0100;

MRESULT WinTitleBarWndProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2);
