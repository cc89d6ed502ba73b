// The messages between an inspector and its message view, dump and index windows, and
// the base commands those windows' menus pass on to the inspector.
#pragma once

#include <cstdint>

// The application messages themselves (WM_VIEWNOTIFY ... WM_INDXCLOSED, WM_VIEWOPTIONS,
// WM_DUMPOPTIONS) are numbered with the toolkit's messages.
#include "kw-text/core/queue/messages.h"

// The view options (kView*) the windows toggle and the inspectors read are the desk's.
#include "desk/desk-state.h"

// The commands of the view (921-930), dump (941-950) and index (961-968) windows' menus
// are named by the resource script; the base commands among them go on to the inspector.
#include "res/orx-ids.h"
