// The messages between an inspector and its message view, dump and index windows, and
// the base commands those windows' menus pass on to the inspector.
#pragma once

#include <cstdint>

// Application messages. The windows tell the inspector what their controls report and
// when they go; the inspector tells them what to show.
enum : uint16_t {
    WM_VIEWNOTIFY = 0x100A,     // view -> inspector: the text control's notification; its mp2
    WM_VIEWTEXTRANGE = 0x100B,  // inspector -> view: text offset; text length (both 0: no text)
    WM_VIEWCLOSED = 0x100C,     // view -> inspector: the view window; 0
    WM_VIEWOPTIONS = 0x100D,    // broadcast: the view option bit toggled; 0
    WM_DUMPREQUEST = 0x1014,    // dump -> inspector: the hex dump's notification; HDB *
    WM_DUMPRANGE = 0x1015,      // inspector -> dump: offset of the dumped area; its length (0: none)
    WM_DUMPCLOSED = 0x1016,     // dump -> inspector: the dump window; 0
    WM_DUMPOPTIONS = 0x1017,    // broadcast: 8; 0
    WM_INDXSELECT = 0x101E,     // index -> inspector: the tree's notification; its mp2
    WM_INDXSIZE = 0x101F,       // inspector -> index: record count; file length (both 0: reset)
    WM_INDXCLOSED = 0x1020,     // index -> inspector: the index window; 0
};

// The view options (fsViewOptions) the windows toggle and the inspectors read.
enum : uint16_t {
    kViewWordWrap = 0x01,
    kViewSoftCr = 0x02,  // soft returns (0x8D) stay in the message text
    kViewShowControls = 0x04,
    kViewNoHexColumn = 0x08,
};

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
