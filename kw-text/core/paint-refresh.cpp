// The deferred screen refresh flag. Composing the window buffers onto the screen
// belongs to the painting layer; until it exists, running the refresh only clears
// the flag.
#include "kw-text/core/paint-refresh.h"

#include "kw-text/core/wnd.h"

namespace {

bool fRefreshPending = false;

}  // namespace

void PaintSetRefreshPending() { fRefreshPending = true; }

BOOL PaintQueryRefreshPending() { return fRefreshPending ? TRUE : FALSE; }

void PaintRunDeferredRefresh()
{
    if (!fRefreshPending || !WinSystemState().hwndDesktop)
        return;
    fRefreshPending = false;
}
