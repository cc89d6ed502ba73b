// Signals while the program owns the terminal. SIGINT, SIGTERM, SIGHUP, SIGWINCH, SIGTSTP
// and SIGCONT only write their number to a pipe, which the message loop polls and turns
// into messages; so do SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM and SIGPIPE, which end the
// program as a hang-up does. Crash signals, and every other signal whose default action
// ends the process, put the terminal back (TermRestoreFromSignal) and end the program
// with the signal's own default action. A hang-up or a second request to end also sets
// an alarm, so that a loop too busy to read the pipe cannot keep the program alive:
// that alarm ends it at once.
#pragma once

// Installs the handlers (once; later calls return the first result). False when the
// pipe cannot be made.
bool SigInstall();

// The pipe's read end, to poll for input; -1 before SigInstall.
int SigPipeFd();

// The next signal that arrived (one of those above), 0 when none waits.
int SigReadSignal();

// False when the program was started with SIGTSTP ignored: nobody would continue it.
bool SigStopAllowed();
// Stops the program as job control does (the caller has put the terminal back) and
// returns once it is continued.
void SigStopProgram();

// A request to end that the program refused is forgotten: the next SIGINT or SIGTERM
// counts as a first one again.
void SigForgetEndRequests();

// Whether the signal, read from the pipe, ends the program as SIGHUP does (SIGQUIT,
// SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE).
bool SigEndsAsHangUp(int iSignal);
