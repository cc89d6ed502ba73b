// The process-wide application settings that start-up fills in and later parts read.
#pragma once

#include <cstdint>
#include <string>

inline constexpr const char *kProgramTitle = "Orxan v1.05a/DPMI";

// The command line given to the entry point; option scanning and file opening walk
// entries 1 .. argcSaved-1.
extern int argcSaved;
extern char **argvSaved;

// The resource file name: the program's base name followed by ".RES", no directory.
extern std::string szResFile;
// The program's own directory, absolute; the help window finds its file there.
extern std::string szStartDir;

extern uint16_t fsAppOptions;   // set once at start-up
extern uint16_t fsViewOptions;  // toggled from the View and Dump windows
extern uint16_t usVideoMode;    // /VM; 0 = no change
extern uint16_t usFontHeight;   // /VF (8, 14 or 16); 0 = no change
extern uint16_t usSavedMode;    // the mode found at start-up

// The desktop's windows and the active document: the work area every document lives
// in, the status line, the active document window and its kind bit (0 when none).
struct WND;
extern WND *hwndMain;
extern WND *hwndStatus;
extern WND *hwndActive;
extern uint16_t fsActiveKind;

// The application option bits (fsAppOptions).
inline constexpr uint16_t kAppOptionOpenMaximized = 0x0001;  // documents open maximised
inline constexpr uint16_t kAppOptionMaxFollows = 0x0002;     // the maximised state follows activation
inline constexpr uint16_t kAppOptionMaxNoHorz = 0x0004;      // a maximised document hides its horizontal bar
inline constexpr uint16_t kAppOptionMaxNoVert = 0x0008;      // ... and its vertical bar
inline constexpr uint16_t kAppOptionScanCodes = 0x0010;      // accelerator characters become scan codes
inline constexpr uint16_t kAppOptionSpare = 0x0020;          // nothing depends on it
inline constexpr uint16_t kAppOptionErrorBeep = 0x0040;      // ErrorBeep sounds
// The option bits start-up sets in fsAppOptions.
inline constexpr uint16_t kAppOptionsAtStart =
    kAppOptionMaxFollows | kAppOptionMaxNoHorz | kAppOptionScanCodes | kAppOptionSpare | kAppOptionErrorBeep;

// The kinds of document (fsActiveKind).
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
