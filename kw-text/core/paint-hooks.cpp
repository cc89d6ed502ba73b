// The window manager's calls into painting, as far as painting exists: buffers are
// allocated, WM_PAINT is sent, the default paint fills the buffer; composition, saved
// screens, the cursor and the screen itself have nothing to do until painting arrives.
#include "kw-text/core/paint-hooks.h"

#include <algorithm>
#include <memory>
#include <new>

#include "kw-text/core/ps.h"
#include "kw-text/core/wnd.h"

namespace {

// Blank in the default window background (system colour 1 of the colour set).
constexpr uint16_t kDefaultBackgroundCell = 0xBF20;

}  // namespace

PS *PaintCreateWindowPS(int16_t cx, int16_t cy)
{
    if (cx <= 0 || cy <= 0)
        return nullptr;
    try {
        auto pps = std::make_unique<PS>();
        pps->cells.assign(static_cast<size_t>(cx) * static_cast<size_t>(cy), 0);
        pps->cx = cx;
        pps->cy = cy;
        return pps.release();
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}

void PaintDestroyWindowPS(PS *pps) { std::unique_ptr<PS> ppsOwned(pps); }

void PaintInvalidateWindow(HWND hwnd, BOOL fIncludeChildren)
{
    if (!WinIsWindow(hwnd))
        return;
    if (hwnd->pps && !WinIsRectEmpty(&hwnd->rcl))
        WinSendMsg(hwnd, WM_PAINT, MPFROMP(hwnd->pps),
                   MPFROM2SHORT(static_cast<uint16_t>(WndWidth(hwnd)), static_cast<uint16_t>(WndHeight(hwnd))));
    if (!fIncludeChildren)
        return;
    // A WM_PAINT handler may destroy the next sibling, so each step checks again.
    for (HWND hwndChild = WinIsWindow(hwnd) ? hwnd->hwndChild : nullptr; hwndChild;) {
        PaintInvalidateWindow(hwndChild, TRUE);
        hwndChild = WinIsWindow(hwndChild) ? hwndChild->hwndNext : nullptr;
    }
}

void PaintDefaultPaint(HWND, PS *pps)
{
    if (pps)
        std::fill(pps->cells.begin(), pps->cells.end(), kDefaultBackgroundCell);
}

void PaintRecompose(HWND) {}

void PaintSaveBits(HWND) {}

BOOL PaintRestoreBits(HWND) { return FALSE; }

void PaintDiscardBits(HWND) {}

void PaintBlankScreen() {}

void PaintReplaceCursor() {}

void PaintForgetWindow(HWND) {}

void PaintSetDefaultPointer() {}

BOOL PaintInitialize(uint16_t) { return TRUE; }

void PaintTerminate(uint16_t) {}
