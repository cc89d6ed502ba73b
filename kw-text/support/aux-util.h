// The fatal-error exit, the debug log, the toolkit version and the small name
// helpers that every layer shares.
#pragma once

#include <cstdint>

#include "kw-text/support/chartab.h"
#include "kw-text/support/kw-types.h"

// Ends the program with exit code 255: the first call restores the screen, prints
// "\r\nABORT AT module(line) message\a\r\n" on standard output and destroys the message
// queue; a call made while that runs exits at once.
[[noreturn]] void WinFatalError(const char *pszModule, uint16_t usLine, const char *pszMessage);

// The layers above register what the fatal path must undo, since this layer cannot
// call them directly: restoring the terminal, then destroying the message queue.
// Either may be null.
void AuxSetFatalCallbacks(void (*pfnRestoreScreen)(), BOOL (*pfnDestroyQueue)());
// Puts the terminal back through the callback registered above (nothing when none is),
// so that the report written next lands on the terminal's own screen and stays there.
// Every path that ends the program with a report calls it before writing.
void AuxRestoreScreen();

// The debug log. The first AuxLog reads "KW-LOG" once for the whole run: unset, nothing
// is logged; "*..." discards every line; "+..." shows the lines on the desktop; any
// other value names a file that is opened for appending (with a three-line header) and
// flushed after every line. The file is created 0600; a symbolic link or anything that
// is not a regular file is refused. A file that cannot be used falls back to the
// desktop, whose first line then says why; the empty name falls back without a word.
void AuxLog(const char *pszFormat, ...) __attribute__((format(printf, 1, 2)));
// Writes the closing lines to an open log file and closes it; logging stays off, since
// "KW-LOG" is not read again.
void AuxLogClose();
// Forgets that "KW-LOG" was read (closing an open log first, as AuxLogClose), so the
// next AuxLog reads it again. For tests, which run many logs in one process.
void AuxLogReset();

// The desktop's bottom row for log lines: pfnHasRow tells whether the row exists now
// (the desktop has its cell buffer), pfnShowLine shows a line on it. The painting layer
// installs both for the run of the window system and removes them (null). A line goes
// nowhere while either is missing or there is no row. A line shown on the row must stay
// below 512 characters: a longer one ends the program through WinFatalError.
void AuxSetLogDisplay(BOOL (*pfnHasRow)(), BOOL (*pfnShowLine)(const char *pszLine));

// The longest desktop line is one less than this.
inline constexpr unsigned kLogDisplayMax = 512;

// The name of the environment this toolkit was built in (compiler and system), as the
// log header shows it: "g++ 12.2.0, Linux".
const char *AuxBuildEnvironment();

// 3.03a: major in the low byte, minor in the next, the revision letter in the high word.
inline constexpr uint32_t kToolkitVersion = 3u | (3u << 8) | (uint32_t('a') << 16);
uint32_t WinQueryVersion();

// TRUE for "nul", "con", "aux", "prn", "com1".."com4", "lpt1".."lpt4" in any case (through
// the upper-case table). Such names are ordinary file names on this system; a caller
// decides whether to refuse them.
BOOL IsDeviceName(const char *pszName);
