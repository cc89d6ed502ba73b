// The fatal-error exit, the debug log, the toolkit version and the small name
// helpers that every layer shares.
#pragma once

#include <cstdint>

#include "kw-text/support/kw-types.h"

// Ends the program with exit code 255: the first call restores the screen, prints
// "\r\nABORT AT module(line) message\a\r\n" on standard output and destroys the message
// queue; a call made while that runs exits at once.
[[noreturn]] void WinFatalError(const char *pszModule, uint16_t usLine, const char *pszMessage);

// The layers above register what the fatal path must undo, since this layer cannot
// call them directly: restoring the terminal, then destroying the message queue.
// Either may be null.
void AuxSetFatalCallbacks(void (*pfnRestoreScreen)(), BOOL (*pfnDestroyQueue)());

// Writes one line to the debug log that "KW-LOG" asks for (nothing when it is unset).
void AuxLog(const char *pszFormat, ...) __attribute__((format(printf, 1, 2)));
void AuxLogClose();

// Shows a log line on the desktop's bottom row; the painting layer installs it.
// Returns FALSE when there is no desktop to show it on.
void AuxSetLogDisplay(BOOL (*pfnShowLine)(const char *pszLine));

// 3.03a: major in the low byte, minor in the next, the revision letter in the high word.
uint32_t WinQueryVersion();

// TRUE for "nul", "con", "aux", "prn", "com1".."com4", "lpt1".."lpt4" in any case.
BOOL IsDeviceName(const char *pszName);
// Upper-cases in place through the toolkit's upper-case table.
void UpperString(char *psz);
