// Starting a program on a pseudo-terminal. Between fork and exec the child calls only
// async-signal-safe functions; exec's failure goes back through a close-on-exec pipe.
#include "kw-text/device/shell/pty-session.h"

#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace {

winsize WinsizeOf(ScreenSize size)
{
    winsize ws{};
    ws.ws_col = size.cx;
    ws.ws_row = size.cy;
    return ws;
}

// The child's side: its own session on the slave, every signal back to its default
// and none blocked (this process catches and blocks some), then the program.
[[noreturn]] void RunChild(int fdSlave, int fdError, const char *pszFile, char *const *argv)
{
    setsid();
    ioctl(fdSlave, TIOCSCTTY, 0);
    dup2(fdSlave, 0);
    dup2(fdSlave, 1);
    dup2(fdSlave, 2);
    if (fdSlave > 2)
        close(fdSlave);
    struct sigaction sa {};
    sa.sa_handler = SIG_DFL;
    for (int iSignal = 1; iSignal < NSIG; ++iSignal)
        if (iSignal != SIGKILL && iSignal != SIGSTOP)
            sigaction(iSignal, &sa, nullptr);
    sigset_t setNone;
    sigemptyset(&setNone);
    sigprocmask(SIG_SETMASK, &setNone, nullptr);
    execvp(pszFile, argv);
    const int iErrno = errno;
    [[maybe_unused]] const ssize_t cb = write(fdError, &iErrno, sizeof iErrno);
    _exit(127);
}

}  // namespace

PtySession::~PtySession()
{
    if (pid_ > 0 && !status_) {
        Hangup();
        Reap(true);
    }
}

bool PtySession::Start(const std::string &szProgram, const std::vector<std::string> &args, const termios &tios,
                       ScreenSize size, std::string &szError)
{
    int fdMaster = -1;
    int fdSlave = -1;
    winsize ws = WinsizeOf(size);
    termios tiosChild = tios;
    if (openpty(&fdMaster, &fdSlave, nullptr, &tiosChild, &ws) != 0) {
        szError = std::strerror(errno);
        return false;
    }
    UniqueFd master(fdMaster);
    UniqueFd slave(fdSlave);
    fcntl(fdMaster, F_SETFD, FD_CLOEXEC);
    int afd[2];
    if (pipe2(afd, O_CLOEXEC) != 0) {
        szError = std::strerror(errno);
        return false;
    }
    UniqueFd errorRead(afd[0]);
    UniqueFd errorWrite(afd[1]);

    // The argument vector is built before the fork: the child may not allocate.
    std::vector<char *> argv;
    for (const std::string &sz : args)
        argv.push_back(const_cast<char *>(sz.c_str()));
    if (argv.empty())
        argv.push_back(const_cast<char *>(szProgram.c_str()));
    argv.push_back(nullptr);

    const pid_t pid = fork();
    if (pid < 0) {
        szError = std::strerror(errno);
        return false;
    }
    if (pid == 0)
        RunChild(fdSlave, afd[1], szProgram.c_str(), argv.data());

    errorWrite.Reset();
    int iErrno = 0;
    ssize_t cb;
    while ((cb = read(errorRead.Get(), &iErrno, sizeof iErrno)) < 0 && errno == EINTR) {
    }
    if (cb == ssize_t(sizeof iErrno)) {
        int iStatus = 0;
        while (waitpid(pid, &iStatus, 0) < 0 && errno == EINTR) {
        }
        szError = std::strerror(iErrno);
        return false;
    }
    fcntl(fdSlave, F_SETFD, FD_CLOEXEC);
    fdMaster_ = std::move(master);
    fdSlave_ = std::move(slave);
    fdEnd_ = UniqueFd(static_cast<int>(syscall(SYS_pidfd_open, pid, 0)));
    pid_ = pid;
    status_.reset();
    return true;
}

void PtySession::Resize(ScreenSize size)
{
    const winsize ws = WinsizeOf(size);
    if (fdMaster_.Valid())
        ioctl(fdMaster_.Get(), TIOCSWINSZ, &ws);
}

void PtySession::Hangup()
{
    if (pid_ > 0 && !status_) {
        kill(-pid_, SIGHUP);
        kill(pid_, SIGCONT);  // a stopped shell hears the hang-up too
    }
}

std::optional<int> PtySession::Reap(bool fWait)
{
    if (status_ || pid_ <= 0)
        return status_;
    int iStatus = 0;
    pid_t pidDone;
    while ((pidDone = waitpid(pid_, &iStatus, fWait ? 0 : WNOHANG)) < 0 && errno == EINTR) {
    }
    if (pidDone == pid_)
        status_ = iStatus;
    return status_;
}

std::string PtySession::TakeUnread()
{
    std::string sz;
    if (!fdSlave_.Valid())
        return sz;
    const int fd = fdSlave_.Get();
    // A line not yet ended waits in the line editor: without it, every byte reads.
    termios tios{};
    if (tcgetattr(fd, &tios) == 0) {
        tios.c_lflag &= ~tcflag_t(ICANON | ECHO);
        tios.c_cc[VMIN] = 0;
        tios.c_cc[VTIME] = 0;
        tcsetattr(fd, TCSANOW, &tios);
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    char ach[4096];
    for (;;) {
        const ssize_t cb = read(fd, ach, sizeof ach);
        if (cb < 0 && errno == EINTR)
            continue;
        if (cb <= 0)
            break;
        sz.append(ach, size_t(cb));
    }
    fdSlave_.Reset();
    return sz;
}
