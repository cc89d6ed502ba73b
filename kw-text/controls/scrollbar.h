// The scroll bar class "#SBAR": its window procedure, and the call that hands it to
// the window manager before WinInitialize registers the toolkit's classes.
#pragma once

#include "kw-text/core/win.h"

MRESULT WinScrollBarWndProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2);
void WinProvideScrollBarClass();
