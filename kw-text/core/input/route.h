// Raw input between the device and the windows: WinPeekMsg hands every record
// addressed to HWND_INPUT to RouteInput, whose routing calls choose the receiving
// window and rewrite the record for it; the queue starts the device through InpStart
// and passes each device record through InpAcceptDeviceRecord on its way to the ring.
#pragma once

#include <cstdint>

#include "kw-text/device/input/input-device.h"
#include "kw-text/support/kw-types.h"

// A record addressed to HWND_INPUT, handed to the routing call for its kind of
// message; TRUE when it now carries its target window, FALSE when it is discarded.
BOOL RouteInput(QMSG *pqmsg, uint16_t fs);

// WM_MOUSEMOVE through WM_BUTTON3DBLCLK. TRUE when the record now carries the target
// window and the position in its coordinates (mp1) and the hit-test result (mp2);
// FALSE when the message is discarded. fs is the retrieval's PM_* flag: what routing
// remembers (the last button-down window), the error alarm and the journal happen only
// when the message is removed, so a look ahead routes it exactly as its removal will.
BOOL RouteMouseInput(QMSG *pqmsg, uint16_t fs);

// WM_CHAR. TRUE when the record now carries the target window (or, translated by an
// accelerator table, the command for the window whose table matched); FALSE when
// discarded.
BOOL RouteKeyboardInput(QMSG *pqmsg, uint16_t fs);

// WM_MOUSEWHEEL. Carried out when it is removed, and never handed to a window (FALSE):
// in menu mode each notch moves the selection of the menu that has the capture; else
// the notches scroll the window under the pointer (with a capture set, the capture
// window, which receives every other mouse message too) as its scroll bar's arrows
// would, three lines a notch. From that window up, the first window that is a scroll
// bar of the wheel's direction or has one as a child is scrolled: its owner hears
// WM_VSCROLL (WM_HSCROLL) with SB_LINEUP or SB_LINEDOWN exactly as from an arrow.
BOOL RouteWheelInput(QMSG *pqmsg, uint16_t fs);

// Any other message posted to HWND_INPUT: the focus window, else the active window,
// else the desktop receives it. A screen-size change from the device is carried out
// here instead (the desktop hears of it) and reports no message.
BOOL RouteOtherInput(QMSG *pqmsg);

// A typed key names the Latin letter (or punctuation) chLatin, upper-cased, when its
// character is that letter, or when its character lies outside ASCII (a Cyrillic or
// other non-Latin layout) and the key is the one that carries chLatin on the US
// layout. bChar is the typed character upper-cased, bScan the key's scan code.
// Accelerators and mnemonics match letters through it, so Alt+X works whatever the
// layout.
bool KeyNamesLatinChar(uint8_t chLatin, uint8_t bChar, uint8_t bScan);

// ---------------------------------------------------------------------------------
// The device's side.

// Starts the device's input sources with the window system's settings (input options,
// double click) and records whether a mouse answered (system values 45 and 50); stops
// them again. Called by queue creation and destruction.
void InpStart(PFNINPUTSINK pfnSink);
void InpStop();

// Tells the display the pointer's shape when it changed. The terminal shows the real
// pointer itself, so no cell is drawn for it: position, shape and show counter are the
// toolkit's state only.
void InpUpdatePointerDrawing();

// Every device record passes here before it is queued: the button messages are
// exchanged while the buttons are swapped (system value 0, read at every event).
// FALSE when the record is not to be queued: keys and buttons while input is disabled.
BOOL InpAcceptDeviceRecord(QMSG *pqmsg);

// ---------------------------------------------------------------------------------
// The system accelerator table, installed by WinInitialize unless its options have
// 0x08, removed by WinTerminate on the same condition.
void AccelStartSystemTable(uint16_t fsOptions);
void AccelEndSystemTable(uint16_t fsOptions);
