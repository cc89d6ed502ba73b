// A program on a pseudo-terminal of its own: started with the terminal settings and
// size it should see, its master side read and written by the caller, its size changed,
// hung up and waited for.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "kw-text/device/display/display.h"
#include "kw-text/support/fd-io.h"

struct termios;

class PtySession {
public:
    PtySession() = default;
    // A program still running is hung up and waited for.
    ~PtySession();
    PtySession(const PtySession &) = delete;
    PtySession &operator=(const PtySession &) = delete;

    // Starts szProgram (a path, or a name looked up on PATH) with the arguments (the
    // first is its argument 0; none: the program's name alone) as the leader of a new session whose controlling
    // terminal is the pseudo-terminal, with default signal handling. False when the program cannot be run: szError then
    // holds the system's text for why (the reason exec gave, carried back from the child), and nothing is left running.
    bool Start(const std::string &szProgram, const std::vector<std::string> &args, const termios &tios, ScreenSize size,
               std::string &szError);

    int MasterFd() const { return fdMaster_.Get(); }
    // Readable once the program has ended (-1 where the system cannot tell): the slave
    // side is held open here, so the end does not show on the master.
    int EndFd() const { return fdEnd_.Get(); }
    // What was written to the program and not read by it when it ended (keys typed
    // ahead of its end), as it lies in the pseudo-terminal's input; the slave side is
    // closed after.
    std::string TakeUnread();
    pid_t Pid() const { return pid_; }

    // The new size; the program's foreground job hears of it (SIGWINCH).
    void Resize(ScreenSize size);
    // Sends SIGHUP to the program's session, as a terminal that goes away does.
    void Hangup();
    // The wait status once the program has ended (waiting for it with fWait); nullopt
    // while it runs.
    std::optional<int> Reap(bool fWait);

private:
    UniqueFd fdMaster_;
    UniqueFd fdSlave_;  // held so that input the program leaves unread stays to be taken
    UniqueFd fdEnd_;
    pid_t pid_ = -1;
    std::optional<int> status_;
};
