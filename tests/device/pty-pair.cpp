// The pseudo-terminal of the display tests.
#include "pty-pair.h"

#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

PtyPair::PtyPair(int cx, int cy)
{
    winsize ws{};
    ws.ws_col = static_cast<unsigned short>(cx);
    ws.ws_row = static_cast<unsigned short>(cy);
    char szName[256] = {};
    if (openpty(&fdMaster_, &fdSlave_, szName, nullptr, &ws) != 0) {
        // Leaves both at -1, so Ok() is false and the destructor closes nothing.
        fdMaster_ = fdSlave_ = -1;
        return;
    }
    szSlave_ = szName;
}

PtyPair::~PtyPair()
{
    if (fdMaster_ >= 0)
        close(fdMaster_);
    if (fdSlave_ >= 0)
        close(fdSlave_);
}

void PtyPair::CloseMaster()
{
    if (fdMaster_ >= 0)
        close(fdMaster_);
    // Keeps the destructor from closing the same number again, which by then may belong to another
    // open file.
    fdMaster_ = -1;
}

void PtyPair::SetSize(int cx, int cy)
{
    winsize ws{};
    ws.ws_col = static_cast<unsigned short>(cx);
    ws.ws_row = static_cast<unsigned short>(cy);
    // Setting the size on the controlling side changes what the terminal side reports.
    ioctl(fdMaster_, TIOCSWINSZ, &ws);
}

termios PtyPair::Settings() const
{
    termios tios{};
    tcgetattr(fdSlave_, &tios);
    return tios;
}

std::string PtyPair::ReadAvailable(std::chrono::milliseconds msQuiet)
{
    std::string sz;
    for (;;) {
        pollfd pfd{fdMaster_, POLLIN, 0};
        // The wait starts anew after each chunk, so msQuiet limits the silence and not the whole
        // read.
        const int iReady = poll(&pfd, 1, int(msQuiet.count()));
        if (iReady < 0 && errno == EINTR)
            continue;
        // Silence, a poll error or a hang-up with no data left ends the read with what has been
        // gathered so far.
        if (iReady <= 0 || !(pfd.revents & POLLIN))
            return sz;
        char ach[4096];
        const ssize_t cb = read(fdMaster_, ach, sizeof ach);
        if (cb <= 0)
            return sz;
        sz.append(ach, size_t(cb));
    }
}

void PtyPair::Type(const std::string &sz)
{
    [[maybe_unused]] const ssize_t cb = write(fdMaster_, sz.data(), sz.size());
}
