// The desktop "=Dtop" (the frame with the menu bar that holds the work area and the
// status line) and the work area "=Main": their procedures, classes and commands.
#pragma once

#include <cstdint>

#include "kw-text/kw-text.h"

// The desktop's commands.
enum : uint16_t {
    IDM_ABOUT = 103,
    IDM_DOSSHELL = 104,
    IDM_EXIT = 105,
    IDM_OPEN_SQUISH = 121,
    IDM_OPEN_JAM = 122,
    IDM_OPEN_HUDSON = 123,
    IDM_OPEN_TEXT = 124,
    IDM_OPEN_BINARY = 125,
    IDM_OPEN_FILE = 126,
    IDM_WIN_MAXIMIZE = 801,
    IDM_WIN_MINIMIZE = 802,
    IDM_WIN_MOVE = 803,
    IDM_WIN_SIZE = 804,
    IDM_WIN_CLOSE = 805,
    IDM_WIN_NEXT = 806,
    IDM_WIN_CASCADE = 807,
    IDM_WIN_TILE = 808,
    IDM_WIN_LIST = 809,
    IDM_DOS_SCREEN = 810,
    IDM_HELP_INDEX = 900,
    IDM_MAIN_POPUP = 910,  // the work area's pop-up menu
};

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
// Forgets a saved menu-help text (the desktop is going away).
void DesktopForgetMenuHelp();
