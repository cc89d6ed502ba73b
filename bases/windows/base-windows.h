// The three windows an inspector opens on its base: the message view "=View" (the
// message's text in a read-only multi-line entry field), the dump "=Dump" (the stored
// bytes in a hex dump control) and the index "=Indx" (the index file as lines of a tree
// control). Each is a document frame in the work area owned by the inspector; the
// inspector reads the base and pushes ranges and sizes to them, they show, keep their
// status text and pass the base commands of their keys and menus back to it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "kw-text/core/win.h"

inline constexpr const char *kViewClass = "=View";
inline constexpr const char *kDumpClass = "=Dump";
inline constexpr const char *kIndxClass = "=Indx";

// The commands of the three windows: their own, and those they pass to the inspector
// (with the accelerator as their source).
enum : uint16_t {
    IDM_VIEW_WRAP = 921,     // view option 0x01
    IDM_VIEW_SHOWCTL = 922,  // view option 0x04
    IDM_VIEW_SOFTCR = 923,   // view option 0x02
    IDM_VIEW_REFRESH = 924,
    IDM_VIEW_FIRST = 925,
    IDM_VIEW_LAST = 926,
    IDM_VIEW_NEXT = 927,
    IDM_VIEW_PREV = 928,
    IDM_VIEW_DUMP = 929,
    IDM_VIEW_INDEX = 930,
    IDM_DUMP_NOHEX = 941,  // view option 0x08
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

// The view options (fsViewOptions) the windows toggle and follow.
enum : uint16_t {
    kViewOptionWrap = 0x01,          // word wrap in the view
    kViewOptionSoftCR = 0x02,        // soft returns stay in the message text (the inspectors read it)
    kViewOptionShowControls = 0x04,  // tabs and line ends drawn in the view
    kViewOptionNoHex = 0x08,         // the dump without its hex column
};

// Registers the three classes on their controls; call once at start-up, after the
// controls exist. The index window needs the tree control: without "#TREE" only the
// view and the dump are registered (and IndxCreate fails).
bool RegisterBaseWindows();

// Opens a window for the inspector hwndInspector (its owner from now on) that shows
// pszPath in its status text (the index window gets the index file's path). The client,
// with the focus, or null after the error beep.
HWND ViewCreate(HWND hwndInspector, const char *pszPath);
HWND DumpCreate(HWND hwndInspector, const char *pszPath);
HWND IndxCreate(HWND hwndInspector, const char *pszPath);

// What an inspector's open-or-raise does with one of its windows: a window it has is
// raised and gets the focus (FALSE: nothing to fill); else one is made with pfnCreate and
// its client kept in hwndChild (TRUE: fill it with the current record). A failed
// creation leaves hwndChild null and answers FALSE.
BOOL BaseWindowOpenOrRaise(HWND &hwndChild, HWND (*pfnCreate)(HWND, const char *), HWND hwndInspector,
                           const char *pszPath);

// The view's text replaced by the bytes as they are (a line feed ends a line).
void ViewSetText(HWND hwndView, std::string_view svText);

// The path the window shows ("" for none).
std::string BaseWindowPath(HWND hwndClient);

// The status texts: of the view (the text's offset and length), of the dump (the dumped
// area, or the selection when its start and end differ) and of the index (its records).
std::string ViewStatusText(uint64_t lOffset, uint64_t cb, std::string_view svPath);
std::string DumpStatusText(uint64_t lOffset, uint64_t cb, int64_t lSelStart, int64_t lSelEnd, std::string_view svPath);
std::string IndxStatusText(uint64_t cRecords, std::string_view svPath);
// The status text of a client as it is now.
std::string BaseWindowStatusText(HWND hwndClient);
