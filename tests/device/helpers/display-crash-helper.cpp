// A small program on the terminal display, for the tests that end it in every way a
// program can end: it draws a screen, sets a mouse mode as the input side would, then
// waits for a signal (a clean shutdown) or a key that tells it how to die.
//   q: close the display and exit 0        s: a real segmentation fault
//   a: abort()                            f: the fatal path (WinFatalError)
#include <poll.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>

#include "kw-text/device/display/display.h"
#include "kw-text/device/terminal/restore.h"
#include "kw-text/device/terminal/signals.h"
#include "kw-text/device/terminal/terminal-display.h"
#include "kw-text/support/aux-util.h"

namespace {

void DrawReadyScreen()
{
    uint16_t cx = 0, cy = 0;
    VioQueryScreenSize(&cx, &cy);
    uint16_t *pusCells = VioScreenMemory();
    for (size_t i = 0; i < size_t(cx) * cy; ++i)
        pusCells[i] = MakeCell(' ', 0x1F);
    const char *pszText = "HELPER READY";
    for (size_t i = 0; pszText[i] && i < cx; ++i)
        pusCells[i] = MakeCell(uint8_t(pszText[i]), 0x1F);
    VioSetCursorShape(6, 7);  // a visible underline, so the restore must change it back
    VioSetCursorPos(3, 2);
    VioShowBuffer();
}

[[noreturn]] void Crash()
{
    volatile int *piNowhere = nullptr;
    *piNowhere = 1;
    std::abort();  // not reached
}

}  // namespace

int main()
{
    if (!VioOpen()) {
        const char *pszError = VioQueryOpenError();
        [[maybe_unused]] ssize_t cb = write(2, pszError, std::strlen(pszError));
        return 2;
    }
    AuxSetFatalCallbacks(TermRestore, nullptr);
    TermSetMode("\x1b[?1002h\x1b[?1006h", "\x1b[?1006l\x1b[?1002l");
    DrawReadyScreen();

    for (;;) {
        pollfd apfd[2] = {{SigPipeFd(), POLLIN, 0}, {VioTerminalFd(), POLLIN, 0}};
        if (poll(apfd, 2, -1) < 0)
            continue;
        if (apfd[0].revents & POLLIN) {
            const int iSignal = SigReadSignal();
            if (iSignal == SIGTERM || iSignal == SIGINT || iSignal == SIGHUP || SigEndsAsHangUp(iSignal)) {
                VioClose();
                return 128 + iSignal;
            }
        }
        if (apfd[1].revents & POLLIN) {
            char ch = 0;
            if (read(VioTerminalFd(), &ch, 1) != 1)
                continue;
            switch (ch) {
            case 'q':
                VioClose();
                return 0;
            case 's':
                Crash();
            case 'a':
                std::abort();
            case 'f':
                WinFatalError("helper", 1, "fatal path");
            default:
                break;
            }
        }
    }
}
