// The application's small shared helpers.
#include "app/orx-util.h"

#include "app/app-state.h"
#include "kw-text/core/win.h"

void ErrorBeep()
{
    if (fsAppOptions & kAppOptionErrorBeep)
        WinAlarm(WA_ERROR);
}
