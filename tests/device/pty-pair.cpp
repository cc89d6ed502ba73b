// The pseudo-terminal of the display tests.
#include "pty-pair.h"

#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

// Opens a pseudo-terminal pair of the given size and holds both descriptors, so a test can play
// the terminal. What is written to fdSlave_ is read back from fdMaster_, and Type sends bytes the
// other way. If openpty fails, both stay -1 and Ok() is false.
PtyPair::PtyPair(int cx, int cy)
{
    winsize ws{};
    ws.ws_col = static_cast<unsigned short>(cx);
    ws.ws_row = static_cast<unsigned short>(cy);
    char szName[256] = {};
    if (openpty(&fdMaster_, &fdSlave_, szName, nullptr, &ws) != 0) {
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
    // Keeps the destructor from closing the same number again, which by then could belong to
    // another open file.
    fdMaster_ = -1;
}

void PtyPair::SetSize(int cx, int cy)
{
    winsize ws{};
    ws.ws_col = static_cast<unsigned short>(cx);
    ws.ws_row = static_cast<unsigned short>(cy);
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
        // The wait restarts after each chunk, so msQuiet limits the silence, not the total time:
        // at 100, chunks 60 ms apart keep the loop going.
        const int iReady = poll(&pfd, 1, int(msQuiet.count()));
        if (iReady < 0 && errno == EINTR)
            continue;
        if (iReady <= 0 || !(pfd.revents & POLLIN))
            return sz;
        char ach[4096];
        const ssize_t cb = read(fdMaster_, ach, sizeof ach);
        if (cb <= 0)
            return sz;
        sz.append(ach, size_t(cb));
    }
}

std::string PtyPair::ReadWritten()
{
    // Holds no newline, so a terminal that turns \n into \r\n on output still passes it unchanged.
    constexpr std::string_view kMark = "[pty-pair mark]";
    std::string sz;
    if (write(fdSlave_, kMark.data(), kMark.size()) != ssize_t(kMark.size()))
        return sz;
    // Checks the whole collected text, because the mark can arrive split over two reads.
    while (!sz.ends_with(kMark)) {
        pollfd pfd{fdMaster_, POLLIN, 0};
        const int iReady = poll(&pfd, 1, 5000);
        if (iReady < 0 && errno == EINTR)
            continue;
        if (iReady <= 0 || !(pfd.revents & POLLIN))
            return sz;  // the mark never came: the caller's comparison shows what did
        char ach[4096];
        const ssize_t cb = read(fdMaster_, ach, sizeof ach);
        if (cb <= 0)
            return sz;
        sz.append(ach, size_t(cb));
    }
    sz.resize(sz.size() - kMark.size());
    return sz;
}

void PtyPair::Type(const std::string &sz)
{
    [[maybe_unused]] const ssize_t cb = write(fdMaster_, sz.data(), sz.size());
}
