// The messages between an inspector and its message view, dump and index windows, and
// the base commands those windows' menus pass on to the inspector.
#pragma once

#include <cstdint>

// The application messages themselves (WM_VIEWNOTIFY ... WM_INDXCLOSED, WM_VIEWOPTIONS,
// WM_DUMPOPTIONS) are numbered with the toolkit's messages.
#include "kw-text/core/queue/messages.h"

// The view options (kView*) the windows toggle and the inspectors read are the desk's.
#include "desk/desk-state.h"

// Commands of the view (921-930), dump (941-950) and index (961-968) windows' menus;
// the base commands among them go on to the inspector.
enum : uint16_t {
    IDM_VIEW_WRAP = 921,
    IDM_VIEW_SHOWCTL = 922,
    IDM_VIEW_SOFTCR = 923,
    IDM_VIEW_REFRESH = 924,
    IDM_VIEW_FIRST = 925,
    IDM_VIEW_LAST = 926,
    IDM_VIEW_NEXT = 927,
    IDM_VIEW_PREV = 928,
    IDM_VIEW_DUMP = 929,
    IDM_VIEW_INDEX = 930,
    IDM_DUMP_NOHEX = 941,
    IDM_DUMP_REFRESH = 942,
    IDM_DUMP_FIRST = 943,
    IDM_DUMP_LAST = 944,
    IDM_DUMP_FIRSTFREE = 945,
    IDM_DUMP_LASTFREE = 946,
    IDM_DUMP_NEXT = 947,
    IDM_DUMP_PREV = 948,
    IDM_DUMP_VIEW = 949,
    IDM_DUMP_INDEX = 950,
    IDM_INDX_FIRST = 962,
    IDM_INDX_LAST = 963,
    IDM_INDX_NEXT = 964,
    IDM_INDX_PREV = 965,
    IDM_INDX_VIEW = 966,
    IDM_INDX_DUMP = 967,
    IDM_INDX_REFRESH = 968,
};
