// The terminal's restore list. Signal handlers may run at any moment, so the string they
// write is prepared in advance in one of two buffers and published by flipping an index:
// a handler always sees one complete string.
#include "kw-text/device/terminal/restore.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "kw-text/support/fd-io.h"
namespace {

struct Mode {
    std::string szSet;
    std::string szInverse;
};

struct RestoreState {
    int fd = -1;
    pid_t pidOwner = 0;  // a forked child that exits must not restore its parent's terminal
    termios tiosSaved{};
    termios tiosRaw{};
    std::vector<Mode> modes;
    bool fSuspended = false;
    std::string szScreenBack;  // written after the inverses (TermSetScreenBack)
};

RestoreState state;

// What a crash handler writes, ready before any signal can ask for it.
constexpr size_t kSignalBufferSize = 8192;
char aachSignal[2][kSignalBufferSize];
size_t acbSignal[2];
volatile sig_atomic_t iSignalBuffer = -1;  // -1: nothing to restore
volatile sig_atomic_t fdSignal = -1;
termios tiosSignal;

std::string InverseString()
{
    std::string sz;
    for (auto it = state.modes.rbegin(); it != state.modes.rend(); ++it)
        sz += it->szInverse;
    return sz;
}

// Prepares the crash string in the buffer not in use, then switches to it. Inverses that
// do not fit are left out from the oldest end, so the newest modes are always undone.
// While the terminal is handed to a shell the modes are off already, but the relay has
// it in raw mode: the string is empty and the settings found at start still go back.
void PublishSignalString(bool fArmed)
{
    if (!fArmed || state.fd < 0) {
        iSignalBuffer = -1;
        return;
    }
    const int iNext = iSignalBuffer == 0 ? 1 : 0;
    size_t cb = 0;
    for (auto it = state.modes.rbegin(); it != state.modes.rend() && !state.fSuspended; ++it) {
        if (cb + it->szInverse.size() > kSignalBufferSize)
            break;
        std::memcpy(aachSignal[iNext] + cb, it->szInverse.data(), it->szInverse.size());
        cb += it->szInverse.size();
    }
    if (!state.fSuspended && cb + state.szScreenBack.size() <= kSignalBufferSize) {
        std::memcpy(aachSignal[iNext] + cb, state.szScreenBack.data(), state.szScreenBack.size());
        cb += state.szScreenBack.size();
    }
    acbSignal[iNext] = cb;
    tiosSignal = state.tiosSaved;
    fdSignal = state.fd;
    iSignalBuffer = iNext;
}

// Whether the terminal answers the device attributes request: then leaving asks once
// more and reads until that answer, which comes after every earlier reply and report.
volatile sig_atomic_t fAnswersSentinel = 0;

constexpr char kSentinelQuery[] = "\x1b[c";

// Finds the end of a primary device attributes answer (ESC [ ? digits and ; c) in the
// bytes read so far; iState carries a partial match from one read to the next.
bool SeesSentinel(const char *pch, size_t cb, int &iState)
{
    for (size_t i = 0; i < cb; ++i) {
        const char ch = pch[i];
        if (ch == '\x1b')
            iState = 1;
        else if (iState == 1)
            iState = ch == '[' ? 2 : 0;
        else if (iState == 2)
            iState = ch == '?' ? 3 : 0;
        else if (iState == 3 && ch == 'c')
            return true;
        else if (iState == 3 && !((ch >= '0' && ch <= '9') || ch == ';'))
            iState = 0;
    }
    return false;
}

// Reads and drops input that is still on its way: replies to queries and mouse reports
// sent before the modes were switched off. A terminal that answers the sentinel is read
// until its answer (at most a short limit); any other until the line has been quiet for
// a moment. Safe in a signal handler.
void DrainInput(int fd)
{
    char ach[256];
    if (fAnswersSentinel && WriteAll(fd, kSentinelQuery, sizeof kSentinelQuery - 1)) {
        constexpr int msLimit = 100;
        int iState = 0;
        for (int msLeft = msLimit; msLeft > 0; msLeft -= 5) {
            pollfd pfd{fd, POLLIN, 0};
            const int iReady = poll(&pfd, 1, 5);
            if (iReady < 0 && errno != EINTR)
                return;
            if (iReady <= 0 || !(pfd.revents & POLLIN))
                continue;
            const ssize_t cb = read(fd, ach, sizeof ach);
            if (cb <= 0 || SeesSentinel(ach, size_t(cb), iState))
                return;
        }
        return;
    }
    constexpr int msQuiet = 30;
    constexpr int cRounds = 10;  // at most about 300 ms, for a terminal that keeps talking
    for (int i = 0; i < cRounds; ++i) {
        pollfd pfd{fd, POLLIN, 0};
        if (poll(&pfd, 1, msQuiet) <= 0 || !(pfd.revents & POLLIN))
            break;
        if (read(fd, ach, sizeof ach) <= 0)
            break;
    }
}

// For a hand-over: what the terminal sent until it has taken the modes off (the answer
// to the sentinel, or a moment of quiet) is kept rather than dropped, for the caller to
// sort keys from replies and reports; what comes after stays in the terminal.
constexpr size_t kMostCollected = size_t(1) << 20;

void CollectInput(int fd, std::string &szInput)
{
    char ach[4096];
    const bool fSentinel = fAnswersSentinel && WriteAll(fd, kSentinelQuery, sizeof kSentinelQuery - 1);
    const int msWait = fSentinel ? 5 : 30;
    int iState = 0;
    for (int msLeft = fSentinel ? 200 : 300; msLeft > 0;) {
        pollfd pfd{fd, POLLIN, 0};
        const int iReady = poll(&pfd, 1, msWait);
        if (iReady < 0 && errno == EINTR)
            continue;
        if (iReady < 0)
            return;
        if (iReady == 0 || !(pfd.revents & POLLIN)) {
            if (!fSentinel)
                return;
            msLeft -= msWait;
            continue;
        }
        const ssize_t cb = read(fd, ach, sizeof ach);
        if (cb < 0 && errno == EINTR)
            continue;
        if (cb <= 0)
            return;
        szInput.append(ach, size_t(cb));
        // A terminal that never stops talking: the rest stays where it is.
        if ((fSentinel && SeesSentinel(ach, size_t(cb), iState)) || szInput.size() >= kMostCollected)
            return;
    }
}

void PutBack(bool fKeepList, std::string *pszInput = nullptr)
{
    if (state.fd < 0 || state.pidOwner != getpid())
        return;
    PublishSignalString(false);
    const std::string sz = InverseString() + state.szScreenBack;
    WriteAll(state.fd, sz.data(), sz.size());
    tcdrain(state.fd);
    if (pszInput) {
        CollectInput(state.fd, *pszInput);
        tcsetattr(state.fd, TCSANOW, &state.tiosSaved);
    } else {
        DrainInput(state.fd);
        tcsetattr(state.fd, TCSAFLUSH, &state.tiosSaved);
    }
    if (!fKeepList) {
        state.modes.clear();
        state.szScreenBack.clear();
        state.fd = -1;
        state.fSuspended = false;
    }
}

void RestoreAtExit() { TermRestore(); }

}  // namespace

void TermRestoreBegin(int fd, const termios &tiosSaved, const termios &tiosRaw)
{
    static bool fAtExit = false;
    if (!fAtExit) {
        std::atexit(RestoreAtExit);
        fAtExit = true;
    }
    state.fd = fd;
    state.pidOwner = getpid();
    state.tiosSaved = tiosSaved;
    state.tiosRaw = tiosRaw;
    state.modes.clear();
    state.szScreenBack.clear();
    state.fSuspended = false;
    PublishSignalString(true);
}

int TermFd() { return state.fd; }

bool TermSetMode(std::string_view szSet, std::string_view szInverse)
{
    if (state.fd < 0)
        return false;
    state.modes.push_back({std::string(szSet), std::string(szInverse)});
    PublishSignalString(true);
    return state.fSuspended || WriteAll(state.fd, szSet.data(), szSet.size());
}

bool TermReviseInverse(std::string_view szSet, std::string_view szInverse)
{
    for (auto it = state.modes.rbegin(); it != state.modes.rend(); ++it) {
        if (it->szSet == szSet) {
            it->szInverse = szInverse;
            PublishSignalString(true);
            return true;
        }
    }
    return false;
}

bool TermReviseInverseOf(std::string_view szOldInverse, std::string_view szInverse)
{
    for (auto it = state.modes.rbegin(); it != state.modes.rend(); ++it) {
        if (it->szInverse == szOldInverse) {
            it->szInverse = szInverse;
            PublishSignalString(true);
            return true;
        }
    }
    return false;
}

void TermSetScreenBack(std::string_view sz)
{
    if (state.fd < 0)
        return;
    state.szScreenBack = sz;
    PublishSignalString(!state.fSuspended);
}

void TermRestore() { PutBack(false); }

void TermSuspend(std::string *pszInput)
{
    if (state.fd < 0 || state.fSuspended)
        return;
    PutBack(true, pszInput);
    state.fSuspended = true;
    PublishSignalString(true);
}

namespace {

// Keys typed meanwhile (ahead of a shell's end) stay in the terminal for the program.
void ApplyModes()
{
    tcsetattr(state.fd, TCSANOW, &state.tiosRaw);
    std::string sz;
    for (const Mode &mode : state.modes)
        sz += mode.szSet;
    WriteAll(state.fd, sz.data(), sz.size());
}

}  // namespace

void TermResume()
{
    if (state.fd < 0 || !state.fSuspended)
        return;
    ApplyModes();
    state.fSuspended = false;
    PublishSignalString(true);
}

void TermReapply()
{
    if (state.fd >= 0 && !state.fSuspended && state.pidOwner == getpid())
        ApplyModes();
}

bool TermSuspended() { return state.fSuspended; }

void TermSetAnswersSentinel(bool fAnswers) { fAnswersSentinel = fAnswers ? 1 : 0; }

bool TermQuerySaved(termios *ptios)
{
    if (state.fd < 0 || !ptios)
        return false;
    *ptios = state.tiosSaved;
    return true;
}

void TermRestoreFromSignal()
{
    const int i = iSignalBuffer;
    const int fd = fdSignal;
    if (i < 0 || fd < 0)
        return;
    iSignalBuffer = -1;  // once is enough, even if another signal follows
    const int iErrno = errno;
    WriteAll(fd, aachSignal[i], acbSignal[i]);
    tcdrain(fd);
    DrainInput(fd);
    tcsetattr(fd, TCSAFLUSH, &tiosSignal);
    errno = iErrno;
}
