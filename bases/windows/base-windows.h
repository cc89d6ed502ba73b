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

#include "bases/inspector/inspector-messages.h"
#include "kw-text/kw-text.h"

inline constexpr const char *kViewClass = "=View";
inline constexpr const char *kDumpClass = "=Dump";
inline constexpr const char *kIndxClass = "=Indx";

// Registers the three classes on their controls (the multi-line entry field, the hex
// dump and the tree); call once at start-up, after the controls exist.
bool RegisterBaseWindows();

// Opens a window for the inspector hwndInspector (its owner from now on) that shows
// pszPath in its status text (the index window gets the index file's path). The client,
// with the focus, or null after the error beep.
HWND ViewCreate(HWND hwndInspector, const char *pszPath);
HWND DumpCreate(HWND hwndInspector, const char *pszPath);
HWND IndxCreate(HWND hwndInspector, const char *pszPath);

// The path the window shows ("" for none).
std::string BaseWindowPath(HWND hwndClient);

// The status texts: of the view (the text's offset and length), of the dump (the dumped
// area, or the selection when its start and end differ) and of the index (its records).
std::string ViewStatusText(uint64_t lOffset, uint64_t cb, std::string_view svPath);
std::string DumpStatusText(uint64_t lOffset, uint64_t cb, int64_t lSelStart, int64_t lSelEnd, std::string_view svPath);
std::string IndxStatusText(uint64_t cRecords, std::string_view svPath);
// The status text of a client as it is now.
std::string BaseWindowStatusText(HWND hwndClient);
