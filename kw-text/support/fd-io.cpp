// The owning descriptor's close and the one write-all routine.
#include "kw-text/support/fd-io.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

// Holds one descriptor at a time, closing the old one when a different one replaces it, and pushes
// a buffer out piece by piece until nothing is left.
void UniqueFd::Reset(int fd)
{
    // Resetting to the descriptor already held must not close it, or fd_ would keep a dead number.
    if (fd_ >= 0 && fd_ != fd)
        close(fd_);
    fd_ = fd;
}

bool WriteAll(int fd, const char *pch, std::size_t cb)
{
    while (cb > 0) {
        const ssize_t cbDone = write(fd, pch, cb);
        if (cbDone < 0 && errno == EINTR)
            continue;
        if (cbDone < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd pfd{fd, POLLOUT, 0};
            poll(&pfd, 1, 100);
            continue;
        }
        if (cbDone <= 0)
            return false;
        pch += cbDone;
        cb -= static_cast<std::size_t>(cbDone);
    }
    return true;
}
