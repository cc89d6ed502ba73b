// What the frame window's files share: the frame's colour cells and controls, the
// layout and size rules, and the handlers that frame-proc.cpp dispatches to.
#pragma once

#include <array>
#include <cstdint>

#include "kw-text/core/frames/frames.h"
#include "kw-text/core/painting/painting.h"

// The frame's own timer for flashing.
inline constexpr uint16_t kFlashTimerId = static_cast<uint16_t>(-3);
inline constexpr uint16_t kFlashInterval = 500;

using FrameColors = std::array<uint16_t, kFrameColorCount>;
FrameColors FrameQueryColors(HWND hwndFrame);
void FrameStoreColors(HWND hwndFrame, const FrameColors &colors);

// A frame control that exists and is visible, else null.
HWND FrameVisibleControl(HWND hwndFrame, uint16_t id);
uint16_t FrameStyle(HWND hwndFrame);
// The border width when the style has any border, else 0 (the layout's b).
int16_t FrameLayoutBorder(HWND hwndFrame);
// The border size for a frame style (first match: border, dialog border, size border).
POINTL FrameBorderSizeOfStyle(uint32_t flStyle);
// The border characters for a frame style, or null when it draws none.
const char *FrameBorderChars(uint32_t flStyle);

// The smallest frame size: an empty client (or the scroll bars' arrows) grown by the
// insets, at least 1 x 1.
SIZEL FrameMinimumSize(HWND hwndFrame);
// Where a maximized frame goes inside its parent; installed as the window manager's
// maximized-rectangle provider for every "#FWIN" frame.
BOOL FrameMaximizedRect(HWND hwndFrame, RECTL *prcl);
// WM_UPDATEFRAME and WM_FORMATFRAME.
void FrameUpdate(HWND hwndFrame);
MRESULT FrameFormat(HWND hwndFrame, SWP *pswp, const RECTL *prcl);

// WM_CREATE and WM_DESTROY (frame-create.cpp).
MRESULT FrameCreate(HWND hwndFrame, const FRAMECDATA *pfcdata, CREATESTRUCT *pcs);
void FrameDestroy(HWND hwndFrame);
// The title: the frame's copy, replaced (null frees it).
void FrameSetTitle(HWND hwndFrame, const char *pszTitle, size_t cchTitle);

// System commands and what hangs off them (frame-syscmd.cpp).
MRESULT FrameSysCommand(HWND hwndFrame, uint16_t usCommand);
MRESULT FrameInitMenu(HWND hwndFrame, MPARAM mp1, MPARAM mp2);
MRESULT FrameNextMenu(HWND hwndFrame, HWND hwndMenu);
// Activates the first activatable sibling, walking from hwndStart in the direction
// given (QW_NEXT down the z-order, QW_PREV up); TRUE when one was activated.
bool FrameActivateSibling(HWND hwndStart, int16_t cmdWalk);

// Mouse, tracking and flashing (frame-track.cpp).
MRESULT FrameHitTest(HWND hwndFrame, POINTL ptl);
MRESULT FrameButton1Down(HWND hwndFrame, MPARAM mp2);
MRESULT FrameMouseMove(HWND hwndFrame, MPARAM mp2);
MRESULT FrameQueryTrackInfo(HWND hwndFrame, uint16_t fsTrack, void *pti);
MRESULT FrameTrack(HWND hwndFrame, uint16_t fsTrack);
MRESULT FrameFlash(HWND hwndFrame, bool fStart);
void FrameFlashStep(HWND hwndFrame);
