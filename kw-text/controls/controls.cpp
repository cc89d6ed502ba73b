// Hands every control class of this folder to the window manager.
#include "kw-text/controls/controls.h"

#include "kw-text/controls/button.h"
#include "kw-text/controls/combobox.h"
#include "kw-text/controls/entryfield.h"
#include "kw-text/controls/hexdump.h"
#include "kw-text/controls/listbox.h"
#include "kw-text/controls/mle.h"
#include "kw-text/controls/scrollbar.h"
#include "kw-text/controls/static.h"
#include "kw-text/controls/tree.h"

// Calls one provide function for each control header included above, each handing over its own
// class. A control added to the folder needs both its include and its call here, or this function
// will not offer it.
void WinProvideControlClasses()
{
    WinProvideStaticClass();
    WinProvideScrollBarClass();
    WinProvideButtonClass();
    WinProvideEntryFieldClass();
    WinProvideListBoxClass();
    WinProvideComboBoxClass();
    WinProvideMleClass();
    WinProvideHexDumpClass();
    WinProvideTreeClass();
}
