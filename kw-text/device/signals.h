// Signals while the program owns the terminal. SIGINT, SIGTERM, SIGHUP and SIGWINCH only
// write their number to a pipe, which the message loop polls and turns into messages;
// crash signals put the terminal back (TermRestoreFromSignal) and end the program with
// the signal's own default action.
#pragma once

// Installs the handlers (once; later calls return the first result). False when the
// pipe cannot be made.
bool SigInstall();

// The pipe's read end, to poll for input; -1 before SigInstall.
int SigPipeFd();

// The next signal that arrived (SIGINT, SIGTERM, SIGHUP or SIGWINCH), 0 when none waits.
int SigReadSignal();
