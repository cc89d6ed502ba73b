// The window list (command 809): a modal dialog listing every document window of the
// work area by its title; the one chosen is raised and activated.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "kw-text/kw-text.h"
#include "res/orx-ids.h"

inline constexpr const char *kNoWindowsText = "No windows to activate";
inline constexpr const char *kWindowListStatus = "Select window to activate";
inline constexpr const char *kWindowListTitle = " Window List ";

// A window's title as the list shows it: without the blanks that pad it, and a long
// path shortened from the left to cchList characters, so files in one deep folder are
// still told apart by their names. Only blanks are trimmed: a control byte is part of
// the name (a file name may end in a line feed) and the list shows it as its glyph.
std::string WindowListItemText(std::string_view svTitle, size_t cchList);
// Puts the title of every titled window in the work area, topmost first and with its
// blanks trimmed, into the list box, each item's handle being its window; stops at the
// first item the list refuses. The number of items.
int16_t FillWindowList(HWND hwndList);
MRESULT WindowListDlgProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2);

// Where the dialog and its items go on a screen of cx x cy: centred and sized to the
// screen (half of it, at least the template's 44 x 14 where that fits, never
// more than the screen), the list filling it above the two buttons.
struct WindowListLayout {
    RECTL rclDialog;  // on the desktop, inclusive
    int16_t cxList, cyList;
    int16_t yButtons, xOk, xCancel;
};
WindowListLayout LayOutWindowList(int cxScreen, int cyScreen);
// Runs the dialog and raises the window chosen.
void RunWindowList();
