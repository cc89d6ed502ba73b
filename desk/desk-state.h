// What the desktop shares with every document window: the resource file, the option
// words, the work area, the status line and the active document. Start-up and the
// desktop set them; the documents read them through these calls only.
#pragma once

#include <cstdint>
#include <string>

#include "kw-text/support/kw-types.h"

// The resource file every load names: the program's base name followed by ".RES".
const char *DeskResFile();
void DeskSetResFile(std::string szPath);
// The program's own directory, absolute; the help window finds its file there.
const std::string &DeskStartDir();
void DeskSetStartDir(std::string szDir);

// The application options (kAppOption* bits), set once at start-up.
uint16_t DeskAppOptions();
void DeskSetAppOptions(uint16_t fs);
// The view options (kView* bits), toggled from the View and Dump windows.
uint16_t DeskViewOptions();
void DeskSetViewOptions(uint16_t fs);

// The work area every document lives in, and the status line; null when none.
HWND DeskWorkArea();
void DeskSetWorkArea(HWND hwnd);
HWND DeskStatusLine();
void DeskSetStatusLine(HWND hwnd);

// The active document's client and its kind bit (null and 0 when none). Documents set
// them on activation through DocSetActive and DocForgetActive.
HWND DeskActiveDoc();
uint16_t DeskActiveKind();
void DeskSetActiveDoc(HWND hwndClient, uint16_t fsKind);

// The application option bits.
inline constexpr uint16_t kAppOptionOpenMaximized = 0x0001;  // documents open maximised
inline constexpr uint16_t kAppOptionMaxFollows = 0x0002;     // the maximised state follows activation
inline constexpr uint16_t kAppOptionMaxNoHorz = 0x0004;      // a maximised document hides its horizontal bar
inline constexpr uint16_t kAppOptionMaxNoVert = 0x0008;      // ... and its vertical bar
inline constexpr uint16_t kAppOptionScanCodes = 0x0010;      // accelerator characters become scan codes
inline constexpr uint16_t kAppOptionSpare = 0x0020;          // nothing depends on it
inline constexpr uint16_t kAppOptionErrorBeep = 0x0040;      // ErrorBeep sounds
// The option bits start-up sets.
inline constexpr uint16_t kAppOptionsAtStart =
    kAppOptionMaxFollows | kAppOptionMaxNoHorz | kAppOptionScanCodes | kAppOptionSpare | kAppOptionErrorBeep;

// The view option bits.
inline constexpr uint16_t kViewWordWrap = 0x01;      // the message view wraps its lines
inline constexpr uint16_t kViewSoftReturns = 0x02;   // soft returns stay in the message text
inline constexpr uint16_t kViewShowControls = 0x04;  // the message view draws tabs and line ends
inline constexpr uint16_t kViewNoHex = 0x08;         // dumps show the characters only

// The kinds of document.
inline constexpr uint16_t kKindSquish = 0x0001;
inline constexpr uint16_t kKindJam = 0x0002;
inline constexpr uint16_t kKindHudson = 0x0004;
inline constexpr uint16_t kKindView = 0x0010;
inline constexpr uint16_t kKindDump = 0x0020;
inline constexpr uint16_t kKindIndex = 0x0040;
inline constexpr uint16_t kKindText = 0x0100;
inline constexpr uint16_t kKindBinary = 0x0200;
inline constexpr uint16_t kKindDosScreen = 0x0400;
inline constexpr uint16_t kKindHelp = 0x0800;
