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

extern uint16_t fsAppOptions;     // set once at start-up
extern uint16_t fsViewOptions;    // toggled from the View and Dump windows
extern uint16_t usVideoMode;      // /VM; 0 = no change
extern uint16_t usFontHeight;     // /VF (8, 14 or 16); 0 = no change
extern uint16_t usSavedMode;      // the mode found at start-up

// The desktop's windows and the active document: the work area every document lives
// in, the status line, the active document window and its kind bit (0 when none).
struct WND;
extern WND *hwndMain;
extern WND *hwndStatus;
extern WND *hwndActive;
extern uint16_t fsActiveKind;

// The option bits start-up sets in fsAppOptions.
inline constexpr uint16_t kAppOptionsAtStart = 0x0002 | 0x0004 | 0x0010 | 0x0020 | 0x0040;
// The option bit that lets ErrorBeep sound.
inline constexpr uint16_t kAppOptionErrorBeep = 0x0040;
