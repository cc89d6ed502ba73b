// The signal handlers: a self-pipe for the signals that ask the program to end or say
// the terminal changed size, and the crash handlers that restore the terminal first.
// Everything a handler calls is async-signal-safe.
#include "kw-text/device/terminal/signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "kw-text/device/terminal/restore.h"

namespace {

int afdPipe[2] = {-1, -1};
int iInstallResult = -1;  // -1: not tried yet

constexpr int kQueuedSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGWINCH, SIGCONT};
// Signals that someone sends to end the program: they end it as a hang-up does, after
// the documents have kept what they hold. One the program was started with ignored
// (SIGPIPE often is) stays ignored. SIGALRM is also the program's own fallback below,
// which ends it at once.
constexpr int kHangUpLikeSignals[] = {SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE};
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGABRT, SIGFPE, SIGILL};
// The other signals whose default action ends the process, which come from faults and
// limits rather than from a user: each puts the terminal back first and then ends the
// program with its own status.
constexpr int kEndingSignals[] = {SIGTRAP, SIGSYS, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGPOLL, SIGPWR, SIGSTKFLT};

// A hang-up, or a second request to end, ends the program as soon as the loop reads it,
// after the documents have kept what they hold. A loop that is busy elsewhere and does
// not come to read it is ended by the alarm (SIGALRM's ending handler) this much later.
constexpr unsigned kEndingFallbackSeconds = 15;
volatile sig_atomic_t cEndRequests = 0;
volatile sig_atomic_t fFallbackArmed = 0;  // once: later signals do not push it back

// A crash caused by running out of stack needs a stack of its own to run the handler on.
constexpr size_t kAltStackSize = 64 * 1024;
alignas(16) char achAltStack[kAltStackSize];

void OnCrashSignal(int iSignal);

void OnQueuedSignal(int iSignal)
{
    if (iSignal == SIGALRM && fFallbackArmed) {
        OnCrashSignal(iSignal);  // the program did not end in time: at once
        return;
    }
    const int iErrno = errno;
    const char b = char(iSignal);
    // A full pipe drops the signal: the loop has plenty of the same kind waiting.
    [[maybe_unused]] const ssize_t cb = write(afdPipe[1], &b, 1);
    if (iSignal == SIGINT || iSignal == SIGTERM)
        cEndRequests = cEndRequests + 1;
    if ((iSignal == SIGHUP || SigEndsAsHangUp(iSignal) || cEndRequests >= 2) && !fFallbackArmed) {
        fFallbackArmed = 1;
        alarm(kEndingFallbackSeconds);
    }
    errno = iErrno;
}

void OnCrashSignal(int iSignal)
{
    TermRestoreFromSignal();
    // The default action, taken at once: a fault would otherwise repeat on return.
    struct sigaction sa {};
    sa.sa_handler = SIG_DFL;
    sigemptyset(&sa.sa_mask);
    sigaction(iSignal, &sa, nullptr);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, iSignal);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(iSignal);
}

bool Install()
{
    if (pipe2(afdPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    struct sigaction sa {};
    sigemptyset(&sa.sa_mask);
    sa.sa_handler = OnQueuedSignal;
    sa.sa_flags = SA_RESTART;
    for (int iSignal : kQueuedSignals)
        sigaction(iSignal, &sa, nullptr);
    // A stop asked for by another program (kill -TSTP) waits for the loop, which puts the
    // terminal back first; one the program was started with ignored stays ignored.
    struct sigaction saOld {};
    if (sigaction(SIGTSTP, nullptr, &saOld) == 0 && saOld.sa_handler == SIG_DFL)
        sigaction(SIGTSTP, &sa, nullptr);
    for (int iSignal : kHangUpLikeSignals) {
        struct sigaction saBefore {};
        if (sigaction(iSignal, nullptr, &saBefore) == 0 && saBefore.sa_handler == SIG_DFL)
            sigaction(iSignal, &sa, nullptr);
    }

    stack_t ss{};
    ss.ss_sp = achAltStack;
    ss.ss_size = kAltStackSize;
    sigaltstack(&ss, nullptr);
    sa.sa_handler = OnCrashSignal;
    sa.sa_flags = SA_ONSTACK | SA_NODEFER;
    for (int iSignal : kCrashSignals)
        sigaction(iSignal, &sa, nullptr);
    for (int iSignal : kEndingSignals) {
        struct sigaction saBefore {};
        if (sigaction(iSignal, nullptr, &saBefore) == 0 && saBefore.sa_handler == SIG_DFL)
            sigaction(iSignal, &sa, nullptr);
    }
    return true;
}

}  // namespace

bool SigInstall()
{
    if (iInstallResult < 0)
        iInstallResult = Install() ? 1 : 0;
    return iInstallResult == 1;
}

int SigPipeFd() { return afdPipe[0]; }

bool SigEndsAsHangUp(int iSignal)
{
    for (int i : kHangUpLikeSignals)
        if (i == iSignal)
            return true;
    return false;
}

void SigForgetEndRequests()
{
    if (!fFallbackArmed)
        cEndRequests = 0;
}

bool SigStopAllowed()
{
    struct sigaction sa {};
    return sigaction(SIGTSTP, nullptr, &sa) == 0 && sa.sa_handler != SIG_IGN;
}

void SigStopProgram()
{
    struct sigaction saDefault {};
    saDefault.sa_handler = SIG_DFL;
    sigemptyset(&saDefault.sa_mask);
    struct sigaction saOld {};
    sigaction(SIGTSTP, &saDefault, &saOld);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTSTP);
    sigset_t setOld;
    sigprocmask(SIG_UNBLOCK, &set, &setOld);
    raise(SIGTSTP);  // the program stops here until SIGCONT
    sigprocmask(SIG_SETMASK, &setOld, nullptr);
    sigaction(SIGTSTP, &saOld, nullptr);
}

int SigReadSignal()
{
    if (afdPipe[0] < 0)
        return 0;
    char b = 0;
    for (;;) {
        const ssize_t cb = read(afdPipe[0], &b, 1);
        if (cb == 1)
            return static_cast<unsigned char>(b);
        if (cb < 0 && errno == EINTR)
            continue;
        return 0;
    }
}
