// Runs the orx executable as a child process and collects its exit code and output.
#include "run-program.h"

#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

// Two ways to run a child: RunProgram blocks until it ends and hands back its output from
// temporary files, while StartOrxOnPty returns at once with a live terminal that ReadPtyUntil then
// polls. In both, a child whose exec fails leaves with status 127.
extern char **environ;

namespace {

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
    return psz ? psz : "orx";
}

ProgramRun RunProgram(const std::string &szProgram, const std::vector<std::string> &args,
                      const std::vector<std::string> &env)
{
    // Files rather than pipes: the child can write any amount without blocking, so the parent may
    // wait first and read afterwards.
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
        std::vector<char *> envp;
        // Pointers are taken only once envAll is complete, since growing it could move the strings
        // they point into.
        for (std::string &sz : envAll)
            envp.push_back(sz.data());
        envp.push_back(nullptr);
        execve(szProgram.c_str(), argv.data(), envp.data());
        // _exit skips the exit handlers and stdio buffers copied from the parent, which would
        // otherwise run or flush twice.
        _exit(127);
    }
    int iStatus = 0;
    waitpid(pid, &iStatus, 0);
    if (WIFEXITED(iStatus))
        run.iExitCode = WEXITSTATUS(iStatus);
    close(fdOut);
    close(fdErr);
    // Opening by path starts at offset 0; fdOut shares its offset with the child and would stand
    // at the end of the output.
    run.szOut = ReadWhole(szOut);
    run.szErr = ReadWhole(szErr);
    unlink(szOut);
    unlink(szErr);
    return run;
}

pid_t StartOrxOnPty(const std::string &szArgument, int &fdMaster)
{
    const std::string szBinary = OrxBinary();
    winsize ws{};
    ws.ws_col = 80;
    ws.ws_row = 25;
    const pid_t pid = forkpty(&fdMaster, nullptr, nullptr, &ws);
    if (pid == 0) {
        setenv("TERM", "xterm-256color", 1);
        unsetenv("TMUX");
        execl(szBinary.c_str(), szBinary.c_str(), szArgument.c_str(), static_cast<char *>(nullptr));
        _exit(127);
    }
    // The function neither waits for the child nor closes fdMaster; both are left to the caller.
    return pid;
}

bool ReadPtyUntil(int fd, std::string &sz, std::string_view svNeedle, int msLimit)
{
    const auto tEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(msLimit);
    // The whole of sz is searched, so a needle split between two reads is found, but text left
    // from an earlier call also matches at once.
    while (sz.find(svNeedle) == std::string::npos) {
        if (std::chrono::steady_clock::now() >= tEnd)
            return false;
        pollfd pfd{fd, POLLIN, 0};
        // Waiting in 50 ms slices lets the deadline be checked again while the program is silent.
        if (poll(&pfd, 1, 50) <= 0)
            continue;
        char ach[4096];
        const ssize_t cb = read(fd, ach, sizeof ach);
        if (cb <= 0)
            return false;
        sz.append(ach, size_t(cb));
    }
    return true;
}
