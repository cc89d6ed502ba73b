// Runs the orx executable as a child process and collects its exit code and output.
#include "run-program.h"

#include <cstdlib>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

extern char **environ;

namespace {

// A file that is empty or cannot be opened gives an empty string.
std::string ReadWhole(const std::string &szPath)
{
    std::ifstream in(szPath, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

}  // namespace

std::string OrxBinary()
{
    const char *psz = std::getenv("ORX_BINARY");
    // execve does not search PATH, so the fallback name is looked up in the current directory.
    return psz ? psz : "orx";
}

// Output goes to files rather than pipes, so the parent can wait first and read afterwards without
// the child blocking on a full pipe.
ProgramRun RunProgram(const std::string &szProgram, const std::vector<std::string> &args,
                      const std::vector<std::string> &env)
{
    char szOut[] = "/tmp/orx-test-out-XXXXXX";
    char szErr[] = "/tmp/orx-test-err-XXXXXX";
    const int fdOut = mkstemp(szOut);
    const int fdErr = mkstemp(szErr);
    ProgramRun run;
    const pid_t pid = fork();
    if (pid == 0) {
        setsid();  // no controlling terminal: the program must not need one for these runs
        const int fdIn = open("/dev/null", O_RDONLY);
        dup2(fdIn, 0);
        dup2(fdOut, 1);
        dup2(fdErr, 2);
        std::vector<std::string> envAll;
        for (char **pp = environ; *pp; ++pp)
            envAll.emplace_back(*pp);
        envAll.insert(envAll.end(), env.begin(), env.end());
        std::vector<char *> argv{const_cast<char *>(szProgram.c_str())};
        for (const std::string &sz : args)
            argv.push_back(const_cast<char *>(sz.c_str()));
        argv.push_back(nullptr);
        // The pointers are collected once envAll has stopped growing, since growth could move its
        // strings.
        std::vector<char *> envp;
        for (std::string &sz : envAll)
            envp.push_back(sz.data());
        envp.push_back(nullptr);
        execve(szProgram.c_str(), argv.data(), envp.data());
        // Reached only when execve fails. _exit skips the exit handlers and the stdio buffers
        // copied from the parent; 127 is also the shell's status for a command not found.
        _exit(127);
    }
    int iStatus = 0;
    waitpid(pid, &iStatus, 0);
    if (WIFEXITED(iStatus))
        run.iExitCode = WEXITSTATUS(iStatus);
    close(fdOut);
    close(fdErr);
    // Opening by name reads from the start, whereas fdOut shares its file offset with the child
    // and stands behind the output.
    run.szOut = ReadWhole(szOut);
    run.szErr = ReadWhole(szErr);
    unlink(szOut);
    unlink(szErr);
    return run;
}
