// Runs the orx executable as a child process and collects its exit code and output.
#pragma once

#include <string>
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
