// The status line "=Stat": the time, a text the program sets and the free memory on
// the desktop's bottom row, redrawn every second; the calls that set, query, push and
// pop its text; and the row's composition as a pure function for tests.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "kw-text/kw-text.h"

MRESULT StatusWndProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2);
// Registers "=Stat" with the static control's class style and window data.
bool StatusRegisterClass();

void StatusSetText(const char *pszText);
const char *StatusQueryText();
BOOL StatusPushText(const char *pszText);
BOOL StatusPopText();

// " \xB3 1023Kb", " \xB3 1Mb": the free memory in kilobytes below 1024 Kb, else megabytes.
std::string StatusMemoryText(uint64_t cbFree);
// The row's cells: time, text and memory figure in the row's attribute, the figure in
// the low-memory attribute (without its blank and bar) while memory is short.
struct StatusRow {
    std::tm tmNow{};
    const char *pszText = nullptr;
    uint64_t cbFree = 0;
    bool fLowMemory = false;
    uint8_t bAttr = 0x70;
    uint8_t bLowAttr = 0x74;
};
std::vector<uint16_t> StatusComposeRow(int cx, const StatusRow &row);

// What the status line reads from the system: the clock, the free memory (available
// system memory plus the free space in the heap) and whether 8 Kb can be allocated.
// Memory is short when the allocation fails or the free memory is below 16 Mb.
// Tests replace them; null restores the system's.
struct StatusProbes {
    std::tm (*pfnLocalTime)() = nullptr;
    uint64_t (*pfnFreeMemory)() = nullptr;
    bool (*pfnCanAllocate)() = nullptr;
};
void StatusSetProbes(const StatusProbes &probes);
uint64_t QueryFreeMemory();
