// What the button, entry field, list box and combo box share: notices to the owner,
// points into message parameters, the text cursor in a system-value shape, private
// text copies, mnemonics, the pointer asked of the owner and the colour sets.
#pragma once

#include <cstdint>
#include <span>

#include "kw-text/core/windows/window-manager.h"

// WM_CONTROL to the owner (id | code << 16, mp2 = the control); nothing without one.
void CtlNotify(HWND hwnd, uint16_t usCode);

inline MPARAM CtlPointMp(int16_t x, int16_t y)
{
    return MPFROM2SHORT(static_cast<uint16_t>(x), static_cast<uint16_t>(y));
}
inline uint32_t CtlStyle(HWND hwnd) { return WinQueryWindowULong(hwnd, QWL_STYLE); }
bool CtlPointInWindow(HWND hwnd, POINTL ptl);

// Creates the text cursor at (x, y) with the shape that system value svShape holds
// (first scan line in the high byte) and shows it.
void CtlShowCursor(HWND hwnd, int16_t x, int16_t y, int16_t svShape, const RECTL *prclClip = nullptr);
// Makes the cursor again in another shape or place and sees that it shows.
void CtlRecreateCursor(HWND hwnd, int16_t x, int16_t y, int16_t svShape, const RECTL *prclClip);
// Moves the cursor when this window owns it.
void CtlMoveCursor(HWND hwnd, int16_t x, int16_t y);

// WM_SETWINDOWPARAMS: the record when it sets the text, else null.
inline const WNDPARAMS *CtlTextToSet(MPARAM mp1)
{
    const auto *pwprm = PVOIDFROMMP<const WNDPARAMS>(mp1);
    return pwprm && (pwprm->fsStatus & WPM_TEXT) ? pwprm : nullptr;
}
// WM_QUERYWINDOWPARAMS answered with the control's text and its length; TRUE.
MRESULT CtlQueryText(MPARAM mp1, const char *pszText, uint16_t cchText);

// The end of a press that holds the capture: it is released and the drag timer
// stopped. FALSE when this window did not hold the capture.
bool CtlEndDrag(HWND hwnd, uint16_t idTimer);
// Losing the focus: the text cursor goes, and a press in progress ends as if the button
// came up outside.
void CtlLoseFocus(HWND hwnd);

// A private zero-terminated copy of cch characters; null when memory is short.
char *CtlCopyText(const char *pch, size_t cch);

// TRUE when the text has a "~" and the letter after it is ch, through the upper-case table.
bool CtlMatchMnemonic(const char *pszText, char ch);

// WM_MOUSEMOVE's pointer: the owner's WM_CONTROLPOINTER answer (default 0) is set.
// FALSE when the window did not survive the question.
bool CtlSetPointer(HWND hwnd);

// WM_SETCOLORS for a control whose colour cells lie at qwsColors: with cells, taken
// only for the control's own code (else FALSE); without, each cell from the system
// colour listed (with bits added) and the parent asked with WM_QUERYCOLORS. The caller
// repaints.
struct CtlDefaultColor {
    int16_t sysColor;   // system colour index
    uint16_t usOr = 0;  // bits added to it (a fill character)
};
bool CtlLoadColors(HWND hwnd, MPARAM mp1, MPARAM mp2, uint16_t usCode, int16_t qwsColors,
                   std::span<const CtlDefaultColor> defaults);
inline uint16_t CtlColor(HWND hwnd, int16_t qwsColors, int i)
{
    return WinQueryWindowUShort(hwnd, static_cast<int16_t>(qwsColors + 2 * i));
}

// The window's group among its siblings in creation order (up the z-order): from the
// nearest WS_GROUP window at or before it up to the one before the next WS_GROUP one.
HWND CtlGroupFirst(HWND hwnd);
// The next sibling of the group, wrapping to its first.
HWND CtlGroupNext(HWND hwnd);
