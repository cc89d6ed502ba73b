// The DOS shell: the desktop steps aside, a command shell (or a given program) runs on
// the terminal, and the desktop comes back at the terminal's size then.
#pragma once

#include <string>

// The interactive shell: COMSPEC when it is set and not empty, else SHELL, else /bin/sh.
std::string ChooseShell(const char *pszComSpec, const char *pszShell);

// The text written before the interactive shell starts.
inline constexpr const char *kShellBanner = "\nType exit (or press Ctrl+D) to return to ORX ...\n";

// Runs pszProgram with the argument vector argv (null-terminated, argument 0 first), or
// with both null the interactive shell with its banner. The screen it leaves becomes the
// saved DOS screen. Result: 0 for the interactive shell, the program's exit status for a
// program (128 + the signal when one ended it), -1 when it could not be run; the user is
// then told why, in the system's words.
int RunDosShell(const char *pszProgram, const char *const *argv);
