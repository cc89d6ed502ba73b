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
// The kind bits of the document windows (fsActiveKind).
enum : uint16_t {
    DK_SQUISH = 0x0001,
    DK_JAM = 0x0002,
    DK_HUDSON = 0x0004,
    DK_VIEW = 0x0010,       // message view
    DK_DUMP = 0x0020,
    DK_INDEX = 0x0040,
    DK_TEXT = 0x0100,       // text file window
    DK_FILE = 0x0200,       // binary file window
    DK_SCREEN = 0x0400,     // DOS screen window
    DK_HELP = 0x0800,
};

// The bits of fsAppOptions.
enum : uint16_t {
    AO_OPENMAXIMIZED = 0x0001,          // document windows open maximized
    AO_MAXIMIZEDFOLLOWSACTIVE = 0x0002, // the maximized state follows activation
    AO_MAXHIDESHSCROLL = 0x0004,        // a maximized document hides its horizontal scroll bar
    AO_MAXHIDESVSCROLL = 0x0008,        // ... and this its vertical one
    AO_ACCELBYSCANCODE = 0x0010,        // accelerator characters become scan codes
    AO_UNUSED = 0x0020,                 // set at start, read by nothing
    AO_ERRORBEEP = 0x0040,              // ErrorBeep sounds
};
// The option bits start-up sets in fsAppOptions.
inline constexpr uint16_t kAppOptionsAtStart =
    AO_MAXIMIZEDFOLLOWSACTIVE | AO_MAXHIDESHSCROLL | AO_ACCELBYSCANCODE | AO_UNUSED | AO_ERRORBEEP;
// The option bit that lets ErrorBeep sound.
inline constexpr uint16_t kAppOptionErrorBeep = AO_ERRORBEEP;
