// The fatal-error exit and the debug log.
#include "kw-text/support/aux-util.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

void (*pfnFatalRestoreScreen)() = nullptr;
BOOL (*pfnFatalDestroyQueue)() = nullptr;
bool fInFatalError = false;

}  // namespace

void AuxSetFatalCallbacks(void (*pfnRestoreScreen)(), BOOL (*pfnDestroyQueue)())
{
    pfnFatalRestoreScreen = pfnRestoreScreen;
    pfnFatalDestroyQueue = pfnDestroyQueue;
}

void WinFatalError(const char *pszModule, uint16_t usLine, const char *pszMessage)
{
    // A second call (from inside the first, say from a device handler) only exits.
    if (fInFatalError)
        std::_Exit(255);
    fInFatalError = true;
    // The screen is put back first, so the line lands on the terminal's own screen.
    if (pfnFatalRestoreScreen)
        pfnFatalRestoreScreen();
    std::printf("\r\nABORT AT %s(%u) %s\a\r\n", pszModule ? pszModule : "", usLine,
                pszMessage ? pszMessage : "");
    std::fflush(stdout);
    if (pfnFatalDestroyQueue)
        pfnFatalDestroyQueue();
    std::exit(255);
}
