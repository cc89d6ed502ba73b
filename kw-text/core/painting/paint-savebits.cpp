// Saved screens (WS_SAVEBITS): the screen cells under a window are kept while it is
// shown and put back when it is hidden, so that hiding a menu costs no repainting.
#include <list>

#include "kw-text/core/painting/paint-hooks.h"
#include "kw-text/core/painting/paint-internal.h"
#include "kw-text/core/windows/wnd.h"

namespace {

struct SavedScreen {
    HWND hwnd;
    CellRect rcScreen;  // where the cells came from
    PsPtr pps;          // the cells
};

// Newest first.
std::list<SavedScreen> saved;

std::list<SavedScreen>::iterator FindSaved(HWND hwnd)
{
    return std::find_if(saved.begin(), saved.end(), [hwnd](const SavedScreen &s) { return s.hwnd == hwnd; });
}

// Looks for a change not yet composed in hwnd and its shown descendants.
bool PendingIn(HWND hwnd, const CellRect &rcScreen, HWND hwndExcept)
{
    if (hwnd == hwndExcept || !WndHasStyle(hwnd, WS_VISIBLE))
        return false;
    const CellRect rcUpdate = CellRect::From(hwnd->rclUpdate);
    if (rcUpdate.Offset(static_cast<int>(hwnd->lxOrigin), static_cast<int>(hwnd->lyOrigin)).Overlaps(rcScreen))
        return true;
    for (HWND hwndChild = hwnd->hwndChild; hwndChild; hwndChild = hwndChild->hwndNext)
        if (PendingIn(hwndChild, rcScreen, hwndExcept))
            return true;
    return false;
}

}  // namespace

bool PaintPendingChangesOverlap(const CellRect &rcScreen, HWND hwndExcept)
{
    HWND hwndDesktop = WinSystemState().hwndDesktop;
    return hwndDesktop && PendingIn(hwndDesktop, rcScreen, hwndExcept);
}

void PaintDiscardSavedOverlapping(HWND hwndChanged, const CellRect &rcScreen)
{
    // A change inside the saving window itself does not touch the screen under it.
    saved.remove_if([&](const SavedScreen &s) {
        return s.hwnd != hwndChanged && !WinIsChild(hwndChanged, s.hwnd) && s.rcScreen.Overlaps(rcScreen);
    });
}

void PaintDiscardAllSaved() { saved.clear(); }

bool PaintAnySaved() { return !saved.empty(); }

void PaintSaveBits(HWND hwnd)
{
    PaintDiscardBits(hwnd);
    PS *ppsScreen = PaintScreen();
    if (!ppsScreen || !PaintIsShown(hwnd))
        return;
    const CellRect rcScreen = PaintScreenRect(hwnd).Intersect({0, 0, ppsScreen->cx - 1, ppsScreen->cy - 1});
    // Where other windows still have changes to bring, the screen is not yet what
    // should be put back later.
    if (rcScreen.IsEmpty() || PaintPendingChangesOverlap(rcScreen, hwnd))
        return;
    const SIZEL sizl{static_cast<int16_t>(rcScreen.Width()), static_cast<int16_t>(rcScreen.Height())};
    PsPtr pps(PsCreate(nullptr, &sizl, nullptr, 0));
    if (!pps)
        return;
    const RECTL rclFrom = rcScreen.ToRectl();
    PsCopyRect(pps.get(), ppsScreen, nullptr, &rclFrom, 0);
    saved.push_front(SavedScreen{hwnd, rcScreen, std::move(pps)});
}

BOOL PaintRestoreBits(HWND hwnd)
{
    auto it = FindSaved(hwnd);
    if (it == saved.end())
        return FALSE;
    SavedScreen s = std::move(*it);
    saved.erase(it);
    PS *ppsScreen = PaintScreen();
    if (!ppsScreen || PaintPendingChangesOverlap(s.rcScreen, hwnd))
        return FALSE;
    const POINTL ptlTo{static_cast<int16_t>(s.rcScreen.xLeft), static_cast<int16_t>(s.rcScreen.yTop)};
    PsCopyRect(ppsScreen, s.pps.get(), &ptlTo, nullptr, 0);
    PaintShowScreen();
    return TRUE;
}

void PaintDiscardBits(HWND hwnd)
{
    saved.remove_if([hwnd](const SavedScreen &s) { return s.hwnd == hwnd; });
}
