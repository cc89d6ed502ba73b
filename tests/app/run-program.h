// Runs the orx executable as a child process and collects its exit code and output.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

struct ProgramRun {
    int iExitCode = -1;  // -1 when it did not exit normally
    std::string szOut;
    std::string szErr;
};

// The path of the built orx executable (ctest passes it in ORX_BINARY).
std::string OrxBinary();

// Runs the program with the arguments and extra "NAME=value" environment entries, with
// standard input from /dev/null and no controlling terminal.
ProgramRun RunProgram(const std::string &szProgram, const std::vector<std::string> &args,
                      const std::vector<std::string> &env = {});

// ORX started with one argument on a new 80 x 25 pseudo-terminal (TERM xterm-256color,
// outside tmux, so that nothing asks the tester's pane for its screen): the child's
// process id, and its terminal's other side in fdMaster; -1 when it could not start.
pid_t StartOrxOnPty(const std::string &szArgument, int &fdMaster);

// Appends what the program writes on fd to sz until the needle is in sz (true) or
// msLimit milliseconds passed or the terminal closed (false).
bool ReadPtyUntil(int fd, std::string &sz, std::string_view svNeedle, int msLimit);
