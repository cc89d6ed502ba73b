// What the dialog manager's files share: the test whether an item can take the focus.
#pragma once

#include <cstdint>

#include "kw-text/core/windows/window-manager.h"
#include "kw-text/support/le-bytes.h"

// The item exists, it and its ancestors are enabled, it is no frame control and its
// dialog code lacks DLGC_STATIC.
bool DlgCanTakeFocus(HWND hwndItem);
