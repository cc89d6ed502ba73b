// The binary window's Go to and Find: their dialogs, and the search that runs piece by
// piece on a timer with its progress on the status line, until found, not found, or
// stopped with Esc.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "kw-text/kw-text.h"
#include "kw-text/support/offset-file.h"
#include "res/orx-ids.h"
#include "tools/binary-find.h"

// The client's timer that runs a search.
inline constexpr uint16_t kBinaryFindTimer = 1;

inline constexpr const char *kGotoNotAnOffset = "Not an offset: 0x1F00, 1F00h, 7936, +16, -16, end";
inline constexpr const char *kGotoOutside = "Outside the file, which ends at %08llX (%lld bytes)";
inline constexpr const char *kFindNotHex = "Hex bytes in pairs of digits, such as 53 44 AE AF";
inline constexpr const char *kFindNoText = "Type the text or the bytes to find";
// (the pattern, then the share of the file searched)
inline constexpr const char *kFindProgress = "Finding %s: %d%% (Esc stops)";
inline constexpr const char *kFindNotFound = "Not found: %s";
inline constexpr const char *kFindStopped = "Find of %s stopped at %d%%";

// What a window's Find remembers between searches, and the search running now.
struct BinaryFinding {
    std::string szText;
    bool fHex = true;
    bool fIgnoreCase = false;
    bool fBackward = false;
    std::unique_ptr<ByteSearch> pRun;
};

// Asks for an offset and puts the cursor there, its line shown.
void BinaryGoTo(HWND hwndClient, OffsetFile &file);
// Starts a search: with fAsk (or when nothing was searched for yet) the Find dialog
// first, from the cursor; otherwise the last pattern again, from the byte after (or
// before) the cursor.
void BinaryFindStart(HWND hwndClient, OffsetFile &file, BinaryFinding &find, bool fAsk);
// The search timer: searches on, and when it ends selects what was found or says that
// nothing was.
void BinaryFindStep(HWND hwndClient, OffsetFile &file, BinaryFinding &find);
// Esc while a search runs: it stops. FALSE when none runs.
bool BinaryFindStop(HWND hwndClient, BinaryFinding &find);
