// The terminal's restore list: every mode the program sets on the terminal pushes its
// inverse here, so every way out (normal exit, the fatal path, a signal, a crash) can put
// the terminal back as it was found.
#pragma once

#include <string>
#include <string_view>

struct termios;

// Starts the list for a terminal now in raw mode: its descriptor, the settings to put
// back and the raw settings in use. From here on a normal exit restores the terminal
// even if nobody calls TermRestore, and so do crash signals once installed (signals.h).
void TermRestoreBegin(int fd, const termios &tiosSaved, const termios &tiosRaw);

// The terminal the list belongs to, -1 when there is none.
int TermFd();

// Writes szSet to the terminal and pushes szInverse onto the list. False when there is no
// terminal or the write failed (the inverse is pushed all the same: a mode half set is
// switched off again, which does no harm).
bool TermSetMode(std::string_view szSet, std::string_view szInverse);

// Replaces the newest inverse that is szOldInverse with szInverse (for a mode set with
// no string of its own, only put back). False when there is none.
bool TermReviseInverseOf(std::string_view szOldInverse, std::string_view szInverse);

// Replaces the inverse of the newest mode set with szSet (the state found came to be
// known only after the mode was set). False when no such mode is on the list.
bool TermReviseInverse(std::string_view szSet, std::string_view szInverse);

// What the terminal is to show once the modes are put back, on every way out and before
// each shell: for a terminal without an alternate screen (the Linux console), the screen
// that was there before the program drew over it. Empty: nothing. Kept until TermRestore.
void TermSetScreenBack(std::string_view sz);

// Puts everything back: the inverses newest first, then input still arriving (late
// replies, mouse reports) is read and dropped so none of it reaches the shell, then the
// saved settings. The list is emptied; a second call does nothing.
// With TermSetAnswersSentinel(true) (the terminal answered the device attributes at
// start) the drain asks once more and stops at that answer; otherwise it waits for a
// moment of quiet.
void TermRestore();

// For running a shell on the terminal: everything is put back as by TermRestore, but the
// list is kept; TermResume sets raw mode and every mode on the list again, and leaves
// what was typed meanwhile in the terminal. pszInput: what the terminal sent until it
// had taken the modes off is appended there (keys typed ahead among replies and
// reports), not dropped, and nothing after it is flushed.
void TermSuspend(std::string *pszInput = nullptr);
void TermResume();
bool TermSuspended();
void TermSetAnswersSentinel(bool fAnswers);
// The terminal settings found at start (what TermRestore and TermSuspend put back);
// false when there is no terminal.
bool TermQuerySaved(termios *ptios);

// Sets raw mode and every mode on the list again, for a terminal that someone else may
// have changed while the program was stopped. Nothing while suspended.
void TermReapply();

// The crash path, safe inside a signal handler: writes the restore string prepared when
// the list last changed and puts the saved settings back.
void TermRestoreFromSignal();
