// The deferred screen refresh: invalidation marks the screen out of date, and the
// message queue composes the whole desktop once it runs out of messages.
#include "kw-text/core/painting/paint-refresh.h"
#include "kw-text/core/painting/painting.h"

#include "kw-text/core/windows/wnd.h"

namespace {

bool fRefreshPending = false;

}  // namespace

void PaintSetRefreshPending() { fRefreshPending = true; }

BOOL PaintQueryRefreshPending() { return fRefreshPending ? TRUE : FALSE; }

void PaintRunDeferredRefresh()
{
    HWND hwndDesktop = WinSystemState().hwndDesktop;
    if (fRefreshPending && hwndDesktop) {
        fRefreshPending = false;
        WinUpdateScreen(hwndDesktop, TRUE);
    }
    // What dispatched messages showed without painting (a saved screen put back) goes
    // out now too, if the composition did not take it along.
    PaintShowWaitingScreen();
}
