// The window system's global windows.
#include "kw-text/core/wnd.h"

WindowSystemState &WinSystemState()
{
    static WindowSystemState state;
    return state;
}
