// What every document window shares, document frames (a frame in the work area with a
// control as its client) and document dialogs (the inspectors) alike: the one-item
// close box, accelerators that follow the physical keys, the border and scroll bars
// that follow activation, the maximised state that passes to the next active
// document, icons drawn as a box with the title and dragged with the mouse, and the
// limits of moving inside the work area.
#pragma once

#include <cstdint>
#include <string>

#include "kw-text/kw-text.h"

// The close box's one item: its text while nothing is changed, and while a text
// window holds unsaved changes.
inline constexpr const char *kCloseBoxText = "\xFE";
inline constexpr const char *kCloseBoxChangedText = "+";

// The close box in place of the frame's system menu; FALSE when it cannot be made.
BOOL DocAddCloseBox(HWND hwndFrame);
// After the work area changed size, its bottom edge moved by dyBottom rows: every
// window in it hears of it (WM_SCREENCHANGED with the screen's size); the icons move
// with the bottom edge; every window is then pulled back until its title bar is in view
// (an icon wholly), and a maximised one takes the new size.
void DocKeepInView(HWND hwndArea, int16_t dyBottom = 0);
// "+" (fChanged) or the small square on the close box of the client's frame; TRUE.
BOOL DocSetCloseBox(HWND hwndClient, BOOL fChanged);

// The table's character keys on the three letter rows become the scan codes of their
// physical keys (when the application options ask for it); FALSE when nothing was done.
BOOL AccelByScanCode(ACCELTABLE *pacct);
// AccelByScanCode on the frame's own table; FALSE when it has none.
BOOL DocAdaptAccel(HWND hwndFrame);
// Loads the table with the dialog's id, adapts it and gives it to the dialog; FALSE
// when there is none.
BOOL DlgLoadAccel(HWND hwndDlg);
// FALSE when the dialog has a control with that id and it is disabled.
BOOL DlgAccelFilter(HWND hwndDlg, uint16_t id);
// The focus to the control when it exists and is enabled; FALSE otherwise.
BOOL DlgFocusItem(HWND hwndDlg, uint16_t id);
void DlgEnableItem(HWND hwndDlg, uint16_t id, BOOL fEnable);
void ShowFrameControl(HWND hwndFrame, uint16_t id, BOOL fShow);
// Shows and enables, or hides and disables, every child but the frame controls.
void DlgShowControls(HWND hwndDlg, BOOL fShow);

// The topmost visible, not minimised document in the work area other than this one.
HWND NextDocWindow(HWND hwndFrame);
// Restores a minimised document, shows it and gives the focus to its client (or to
// the frame when it has none). fClient: hwnd is the client, not the frame.
void DocRaise(HWND hwnd, BOOL fClient);
// WM_ACTIVATE of a document frame (called by its client) and of a document dialog.
BOOL DocActivate(HWND hwndClient, BOOL fActive);
BOOL DlgActivate(HWND hwndDlg, BOOL fActive);
// WM_MINMAXFRAME of a document frame (called by its client) and of a document dialog;
// FALSE for a record that neither minimises, maximises nor restores (and for the
// dialog, maximising).
BOOL DocMinMax(HWND hwndClient, const SWP *pswp);
BOOL DlgMinMax(HWND hwndDlg, const SWP *pswp);
// WM_PAINT of a minimised document: a box with the title.
void DocPaintIcon(HWND hwndFrame, PS *pps, const char *pszTitle);
// The active document's globals follow a client's activation: set with its kind when
// it is activated, cleared when it was the active one. DocForgetActive clears them when
// the client going is the active one.
void DocSetActive(HWND hwndClient, BOOL fActive, uint16_t fsKind);
void DocForgetActive(HWND hwndClient);
// Mouse button 2 released on a document's client: the pop-up menu of the resource file
// at the pointer (mpPoint as the mouse message carries it), owned by the desktop.
void DocPopupMenu(HWND hwndClient, MPARAM mpPoint, uint16_t idMenu);
// A document frame in the work area (title bar, sizing border, minimise and maximise
// buttons, both scroll bars, a border, a place the system chooses, no focus yet, and
// the accelerator table idAccel of the resource file) with its close box, its table
// adapted to the keyboard and pfnFrame as its subclass; not shown yet. flExtra adds
// frame-creation flags (a menu bar of the same resource id). Null (after
// the error beep) when it cannot be made.
HWND DocCreateFrame(uint16_t idAccel, PFNWP pfnFrame, uint32_t flExtra = 0);
// A new document frame takes its first size: maximised when the options ask for it.
void DocPlaceFrame(HWND hwndFrame);
// A document frame that could not be made whole: destroyed, with the error beep. FALSE.
BOOL DocAbandon(HWND hwndFrame);
// The file dialog of one kind of document, started from that kind's memory; TRUE with
// the path chosen, which the memory keeps for the kind's next dialog.
// With a start path the dialog lists that path's folder and offers its name instead.
bool DocAskForPath(const char *pszTitle, std::string &szMemory, std::string &szPath,
                   const std::string &szStartPath = {});
// The default procedure of document frames and document dialogs.
MRESULT DocDefProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2);
// Ctrl+Z pressed (where it stands on the keyboard, whatever the layout types there).
bool DocIsCtrlZ(MPARAM mp1);
// Alt pressed and released alone (the menu key; F10 stands for it on terminals).
bool DocIsLoneAlt(MPARAM mp1, MPARAM mp2);
// The keys a document passes on to the desktop when nothing in it took them: the lone
// Alt released (the menu key) and Ctrl+Z (the desktop stops the program). TRUE when the
// key was one of them.
bool DocPassKeyToDesktop(MPARAM mp1, MPARAM mp2);

// Where an icon dragged by (dx, dy) goes: its rectangle rcl (in the work area's
// coordinates) moved and kept inside rclArea, the right and bottom edges winning.
POINTL IconDragPosition(const RECTL &rcl, int16_t dx, int16_t dy, const RECTL &rclArea);
