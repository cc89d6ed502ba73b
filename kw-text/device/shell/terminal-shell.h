// Running a shell on the program's terminal: the terminal is handed back as it was found,
// the shell runs on a pseudo-terminal whose output passes through to the terminal and
// into a mirror, keys pass the other way, size changes follow, and the terminal is taken
// over again afterwards.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kw-text/device/input/input-device.h"
#include "kw-text/device/shell/screen-capture.h"

struct ShellOutcome {
    bool fStarted = false;  // false: the program could not be run, the terminal untouched
    std::string szError;    // why not, in the system's words
    int iStatus = 0;        // the wait status when it ran
    int iEndSignal = 0;     // a request to end the program (SIGINT, SIGTERM, SIGHUP) that
                            // came while the shell ran; it was passed to the shell as a
                            // hang-up and is the caller's to act on
};

// Runs szProgram with its arguments (the first is argument 0) on the terminal. szBanner
// (line feeds as in C text) is shown first. pimgBefore: what the main screen shows, when
// known, so the mirror starts from it; the cursor comes from asking the terminal. The
// screen the shell leaves is kept for VioCaptureScreen. The terminal's modes, raw mode
// included, are set again afterwards whatever the shell left, and the next frame is drawn
// whole.
// szTypedAhead: what the user typed after asking for the shell, as terminal input
// (KeysAsTerminalInput); the shell gets it first.
ShellOutcome VioRunShell(const std::string &szProgram, const std::vector<std::string> &args, std::string_view szBanner,
                         const CellImage *pimgBefore, std::string_view szTypedAhead = {});

// --- Pieces without system calls -------------------------------------------------------

// Finds a cursor position report (ESC [ row ; column R) in bytes read from the terminal,
// takes it out and returns the 0-based column and row; the other bytes stay (keys
// typed meanwhile). nullopt when there is none.
struct CursorReport {
    int x = 0;
    int y = 0;
};
std::optional<CursorReport> TakeCursorReport(std::string &szInput);

// Text with C line feeds as a terminal in raw mode needs it (each "\n" as "\r\n").
std::string WithCarriageReturns(std::string_view sz);

// Key records (WM_CHAR, releases left out) as the bytes a terminal sends for them:
// characters in UTF-8, Ctrl+letter as its control code, Alt as an ESC before the key,
// and the editing and cursor keys as xterm sends them; a key without a common form
// (F-keys, keypad operators) is left out. A repeat count repeats the bytes.
std::string KeysAsTerminalInput(std::span<const QMSG> aqmsg);
