// KW-TEXT's public header, the one applications include: every area of the window
// system, the toolkit's control classes and its composite dialogs.
#pragma once

#include "kw-text/core/dialogs/dialogs.h"
#include "kw-text/core/frames/frames.h"
#include "kw-text/core/input/input.h"
#include "kw-text/core/menus/menus.h"
#include "kw-text/core/painting/painting.h"
#include "kw-text/core/queue/messages.h"
#include "kw-text/core/queue/queue.h"
#include "kw-text/core/resources/resource.h"
#include "kw-text/core/tracking/tracking.h"
#include "kw-text/core/windows/window-manager.h"

// The control classes' own headers: styles, messages and creation data.
#include "kw-text/controls/button.h"
#include "kw-text/controls/combobox.h"
#include "kw-text/controls/entryfield.h"
#include "kw-text/controls/hexdump.h"
#include "kw-text/controls/listbox.h"
#include "kw-text/controls/mle.h"
#include "kw-text/controls/scrollbar.h"
#include "kw-text/controls/static.h"
#include "kw-text/controls/tree.h"

// The dialogs made of those controls.
#include "kw-text/dialogs/help.h"
#include "kw-text/dialogs/msgbox.h"
