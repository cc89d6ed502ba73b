// The desktop "=Dtop" (the frame with the menu bar that holds the work area and the
// status line) and the work area "=Main": their procedures, classes and commands.
#pragma once

#include <cstdint>

#include "kw-text/kw-text.h"
#include "res/orx-ids.h"

// The text the work area shows in the status line when it has the focus.
inline constexpr const char *kMainStatusText = "Orxan v1.05a/DPMI -- Compiled: Nov 02 1999";

MRESULT DesktopWndProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2);
MRESULT MainWndProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2);
// "=Dtop" with the frame's class style and window data, "=Main" with its own.
bool DesktopRegisterClass();
bool MainRegisterClass();

// The desktop's menu rules (orx-dtop-menu.cpp): WM_INITMENU's enabling rules and
// WM_MENUSELECT's help in the status line.
MRESULT DesktopInitMenu(HWND hwndDesktop, MPARAM mp1, MPARAM mp2);
MRESULT DesktopMenuSelect(HWND hwndDesktop, MPARAM mp1, MPARAM mp2);
// Whether the Window menu's command (801-808) can be carried out by the active
// document: none without one; Zoom, Move and Size only where its frame allows them.
bool DesktopWindowCommandEnabled(uint16_t idCommand);
// Forgets a saved menu-help text (the desktop is going away).
void DesktopForgetMenuHelp();
