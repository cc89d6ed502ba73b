// Hands every control class of this folder to the window manager.
#include "kw-text/controls/controls.h"

#include "kw-text/controls/scrollbar.h"
#include "kw-text/controls/static.h"

void WinProvideControlClasses()
{
    WinProvideStaticClass();
    WinProvideScrollBarClass();
}
