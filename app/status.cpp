// The status line: its window procedure over the static control's, the saved-text
// stack behind StatusPushText and StatusPopText, the row it paints and the low-memory
// watch that makes the memory figure blink.
#include "app/status.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>

#include "app/app-state.h"
#include "app/startup-steps.h"
#include "kw-text/controls/static.h"
#include "kw-text/core/painting/ps.h"
#include "tools/screen-window.h"

namespace {

// Timer id and period of the status line's one-second tick, which both advances the clock and
// drives the low-memory blink.
constexpr uint16_t kClockTimer = 0;
constexpr uint16_t kClockInterval = 1000;
constexpr size_t kWatchBlock = 8192;
// Under overcommit an allocation hardly ever fails: the kernel ends a process instead
// once memory runs out. So memory counts as short as soon as the figure the status
// line shows falls below this, while there is still time to act.
constexpr uint64_t kLowMemoryFloor = uint64_t{16} << 20;
constexpr int16_t kStatusColor = 42;
constexpr int16_t kLowMemoryColor = 43;

// Saved texts, the newest at the back.
std::vector<std::string> &SavedTexts()
{
    // A function-local static is built on first use, so no start-up order between source files
    // matters.
    static std::vector<std::string> aszSaved;
    return aszSaved;
}

// The blink phase as well as the warning: while memory is short it flips on each tick, so false
// does not mean that memory is plentiful.
bool fLowMemory = false;

std::tm SystemLocalTime()
{
    const std::time_t t = std::time(nullptr);
    std::tm tmNow{};
    localtime_r(&t, &tmNow);
    return tmNow;
}

bool SystemCanAllocate()
{
    // malloc reports failure as null instead of throwing; the block is freed again on return, so
    // the trial costs nothing lasting.
    std::unique_ptr<void, decltype(&std::free)> pv(std::malloc(kWatchBlock), &std::free);
    return pv != nullptr;
}

StatusProbes &Probes()
{
    static StatusProbes probes{SystemLocalTime, QueryFreeMemory, SystemCanAllocate};
    return probes;
}

void WatchMemory()
{
    // The allocation is tried first; if it fails, the free memory is not queried at all.
    if (Probes().pfnCanAllocate() && Probes().pfnFreeMemory() >= kLowMemoryFloor) {
        fLowMemory = false;
        return;
    }
    WinAlarm(WA_NOTE);
    fLowMemory = !fLowMemory;
    // The saved screen of the start-up terminal is the one large block the program
    // can give back.
    ScreenRelease();
}

// Writes characters into cells but keeps each cell's attribute byte. Columns outside the row are
// skipped while x still advances, so a figure wider than the row loses its left end and stays
// right-aligned.
void PutText(std::vector<uint16_t> &acells, int x, std::string_view sv)
{
    for (char ch : sv) {
        if (x >= 0 && x < static_cast<int>(acells.size()))
            acells[static_cast<size_t>(x)] =
                static_cast<uint16_t>((acells[static_cast<size_t>(x)] & 0xFF00) | static_cast<uint8_t>(ch));
        ++x;
    }
}

void PaintRow(HWND hwnd, PS *pps)
{
    if (!pps)
        return;
    StatusRow row;
    row.tmNow = Probes().pfnLocalTime();
    row.pszText = WinQueryWindowTextPtr(hwnd);
    // Read afresh on each paint, while the blink flag changes only on the timer; a repaint between
    // ticks does not disturb the blinking.
    row.cbFree = Probes().pfnFreeMemory();
    row.fLowMemory = fLowMemory;
    row.bAttr = static_cast<uint8_t>(WinQuerySysColor(kStatusColor) >> 8);
    row.bLowAttr = static_cast<uint8_t>(WinQuerySysColor(kLowMemoryColor) >> 8);
    const std::vector<uint16_t> acells = StatusComposeRow(pps->cx, row);
    for (int y = 0; y < pps->cy; ++y)
        for (int x = 0; x < pps->cx; ++x)
            pps->At(x, y) = y == 0 ? acells[static_cast<size_t>(x)] : MakeCell(' ', row.bAttr);
    WinInvalidateRect(hwnd, nullptr, FALSE);
}

}  // namespace

// Both shifts round down: 1048575 bytes give 1023Kb, 1048576 give 1Mb, and 2047 Kb still shows as
// 1Mb.
std::string StatusMemoryText(uint64_t cbFree)
{
    const uint64_t cKb = cbFree >> 10;
    char sz[40];
    if (cKb < 1024)
        std::snprintf(sz, sizeof sz, " \xB3 %luKb", static_cast<unsigned long>(cKb));
    else
        std::snprintf(sz, sizeof sz, " \xB3 %luMb", static_cast<unsigned long>(cKb >> 10));
    return sz;
}

// Later parts overwrite earlier ones: the time fills columns 0 to 10, the text starts at 11, and
// the memory figure goes last so that a long text cannot hide it.
std::vector<uint16_t> StatusComposeRow(int cx, const StatusRow &row)
{
    std::vector<uint16_t> acells(static_cast<size_t>(std::max(0, cx)), MakeCell(' ', row.bAttr));
    char szTime[32];
    std::snprintf(szTime, sizeof szTime, "%02u:%02u:%02u \xB3 ", static_cast<unsigned>(row.tmNow.tm_hour),
                  static_cast<unsigned>(row.tmNow.tm_min), static_cast<unsigned>(row.tmNow.tm_sec));
    const std::string_view svTime(szTime);
    PutText(acells, 0, svTime);
    if (row.pszText)
        PutText(acells, static_cast<int>(svTime.size()), row.pszText);
    const std::string szMemory = StatusMemoryText(row.cbFree);
    const int m = static_cast<int>(szMemory.size());
    PutText(acells, cx - m, szMemory);
    // With cx 80 and " \xB3 15Mb" (7 characters) the figure starts at column 73 and the low-memory
    // attribute at 75.
    if (row.fLowMemory)
        for (int x = std::max(0, cx - m + 2); x < cx; ++x)
            acells[static_cast<size_t>(x)] = MakeCell(CellChar(acells[static_cast<size_t>(x)]), row.bLowAttr);
    return acells;
}

void StatusSetProbes(const StatusProbes &probes)
{
    Probes().pfnLocalTime = probes.pfnLocalTime ? probes.pfnLocalTime : SystemLocalTime;
    Probes().pfnFreeMemory = probes.pfnFreeMemory ? probes.pfnFreeMemory : QueryFreeMemory;
    Probes().pfnCanAllocate = probes.pfnCanAllocate ? probes.pfnCanAllocate : SystemCanAllocate;
}

MRESULT StatusWndProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_CREATE:
        DeskSetStatusLine(hwnd);
        // The flag outlives the window, so a new status line must not start in the middle of a
        // blink.
        fLowMemory = false;
        WinStartTimer(hwnd, kClockTimer, kClockInterval);
        break;  // the static control finishes creation
    case WM_DESTROY:
        DeskSetStatusLine(nullptr);
        WinStopTimer(hwnd, kClockTimer);
        // Texts saved for this window must not be popped into a later one.
        SavedTexts().clear();
        break;
    case WM_PAINT:
        PaintRow(hwnd, PVOIDFROMMP<PS>(mp1));
        return TRUE;
    case WM_TIMER:
        // The watch runs before the repaint is requested, so the new blink phase shows on this
        // tick.
        WatchMemory();
        WinInvalidateWindow(hwnd, FALSE);
        return TRUE;
    case WM_QUERYDLGCODE:
        return 0;
    case WM_BUTTON1DBLCLK:
        return TRUE;
    }
    return WinStaticWndProc(hwnd, msg, mp1, mp2);
}

bool StatusRegisterClass()
{
    // StatusWndProc hands messages on to the static control's procedure, so "=Stat" needs that
    // class's window data; "#STAT" must already be registered.
    CLASSINFO ci;
    if (!WinQueryClassInfo("#STAT", &ci))
        return false;
    return WinRegisterClass("=Stat", StatusWndProc, ci.flClassStyle, ci.cbWindowData) != nullptr;
}

void StatusSetText(const char *pszText)
{
    if (DeskStatusLine())
        WinSetWindowText(DeskStatusLine(), pszText);
}

const char *StatusQueryText() { return DeskStatusLine() ? WinQueryWindowTextPtr(DeskStatusLine()) : nullptr; }

// The current text is copied before it is replaced; without a status line, or when memory runs
// out, FALSE is returned and the text stays as it was.
BOOL StatusPushText(const char *pszText)
{
    const char *pszCurrent = StatusQueryText();
    if (!pszCurrent)
        return FALSE;
    try {
        SavedTexts().emplace_back(pszCurrent);
    } catch (const std::bad_alloc &) {
        return FALSE;
    }
    StatusSetText(pszText);
    return TRUE;
}

BOOL StatusPopText()
{
    std::vector<std::string> &aszSaved = SavedTexts();
    if (aszSaved.empty())
        return FALSE;
    // Moved into a local because pop_back destroys the stack's entry while the text is still
    // needed for the call below.
    const std::string szText = std::move(aszSaved.back());
    aszSaved.pop_back();
    StatusSetText(szText.c_str());
    return TRUE;
}
