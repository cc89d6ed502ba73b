// Creating and destroying windows, with their WM_CREATE and WM_DESTROY, and the
// clean-up that a dying window leaves behind (capture, focus, system-modal window,
// queued messages, timers).
#include <new>

#include "kw-text/core/painting/paint-hooks.h"
#include "kw-text/core/queue/msgq-internal.h"
#include "kw-text/core/windows/wnd.h"

namespace {

bool IsInsertPosition(HWND hwndInsertBehind, HWND hwndParent)
{
    return hwndInsertBehind == HWND_TOP || hwndInsertBehind == HWND_BOTTOM ||
           (WinIsWindow(hwndInsertBehind) && hwndInsertBehind->hwndParent == hwndParent);
}

// Takes the window and its descendants out, children first. With fForce a veto is not
// heard: that is how a window whose creation was refused goes away.
BOOL DestroyWindow(HWND hwnd, bool fForce)
{
    // A procedure that destroys its own window while that is already under way would
    // otherwise start the whole destruction again from inside it.
    if (!WinIsWindow(hwnd) || hwnd->fDestroying)
        return FALSE;
    hwnd->fDestroying = true;
    WinShowWindow(hwnd, FALSE);
    if (WinSendMsg(hwnd, WM_DESTROY, 0, 0) != 0 && !fForce) {
        hwnd->fDestroying = false;
        return FALSE;
    }
    while (HWND hwndChild = hwnd->hwndChild) {
        if (!DestroyWindow(hwndChild, fForce)) {
            hwnd->fDestroying = false;
            return FALSE;
        }
    }

    WindowSystemState &state = WinSystemState();
    if (state.hwndCapture == hwnd)
        WndReleaseCapture();
    if (state.hwndFocus == hwnd)
        WinFocusChange(hwnd->hwndParent, 0);
    // The active frame is normally handed on by the frame itself; a window that is
    // still recorded as active must not stay behind as a dangling handle.
    if (state.hwndActive == hwnd)
        state.hwndActive = nullptr;
    if (WinQuerySysModalWindow() == hwnd)
        WinSetSysModalWindow(nullptr);
    MsgqRemoveWindowMessages(hwnd);
    MsgqStopWindowTimers(hwnd);

    PaintForgetWindow(hwnd);
    PaintDestroyWindowPS(hwnd->pps);
    hwnd->pps = nullptr;
    WndUnlink(hwnd);
    if (!hwnd->hwndParent)
        state.hwndDesktop = nullptr;
    WndReleaseRecord(hwnd);
    return TRUE;
}

}  // namespace

void WndReleaseCapture()
{
    WinSystemState().hwndCapture = nullptr;
    MsgqSetPointerMovePending();
}

HWND WinCreateWindow(HWND hwndParent, const char *pszClass, const char *pszText, uint32_t flStyle, int16_t x, int16_t y,
                     int16_t cx, int16_t cy, HWND hwndOwner, HWND hwndInsertBehind, uint16_t id, void *pCtlData)
{
    return WndCreateWindow(hwndParent, pszClass, pszText, flStyle, x, y, cx, cy, hwndOwner, hwndInsertBehind, id,
                           pCtlData, 0);
}

HWND WndCreateWindow(HWND hwndParent, const char *pszClass, const char *pszText, uint32_t flStyle, int16_t x, int16_t y,
                     int16_t cx, int16_t cy, HWND hwndOwner, HWND hwndInsertBehind, uint16_t id, void *pCtlData,
                     uint16_t cbCtlData)
{
    const WINCLASS *pcls = WndFindClass(pszClass);
    if (!pcls)
        return nullptr;
    WindowSystemState &state = WinSystemState();
    const bool fDesktop = !state.hwndDesktop;
    if (fDesktop) {
        hwndParent = nullptr;
    } else if (!WinIsWindow(hwndParent) || !IsInsertPosition(hwndInsertBehind, hwndParent) ||
               hwndParent->usDepth >= kWndMaxDepth) {
        return nullptr;
    }

    HWND hwnd = WndAllocateRecord();
    if (!hwnd)
        return nullptr;
    try {
        hwnd->abWords.assign(pcls->cbWindowData, 0);
    } catch (const std::bad_alloc &) {
        WndReleaseRecord(hwnd);
        return nullptr;
    }
    hwnd->hwndOwner = hwndOwner;
    hwnd->pcls = pcls;
    hwnd->pfnwp = pcls->pfnwp;
    hwnd->flClassStyle = pcls->flClassStyle;
    hwnd->id = id;
    hwnd->flStyle = flStyle & ~(WS_VISIBLE | WS_MINIMIZED | WS_MAXIMIZED);
    WinSetRectEmpty(&hwnd->rcl);
    WinSetRectEmpty(&hwnd->rclUpdate);
    hwnd->usSignature = kWndSignatureLive;
    if (fDesktop)
        state.hwndDesktop = hwnd;
    else
        WndLink(hwnd, hwndParent, hwndInsertBehind);

    hwnd->flStyle |= pcls->flClassStyle & CS_STYLEMERGEMASK;
    CREATESTRUCT cs{pCtlData,  pCtlData ? cbCtlData : uint16_t(0),
                    id,        hwndInsertBehind,
                    hwndOwner, cy,
                    cx,        y,
                    x,         flStyle | hwnd->flStyle,
                    pszText,   pszClass,
                    hwndParent};
    if (WinSendMsg(hwnd, WM_CREATE, MPFROMP(pCtlData), MPFROMP(&cs)) != 0) {
        DestroyWindow(hwnd, true);
        return nullptr;
    }
    if (!WinIsWindow(hwnd))
        return nullptr;

    uint16_t fl = SWP_SIZE | SWP_MOVE | SWP_ZORDER;
    if (flStyle & WS_VISIBLE)
        fl |= SWP_SHOW;
    if (flStyle & WS_MINIMIZED)
        fl |= SWP_MINIMIZE;
    if (flStyle & WS_MAXIMIZED)
        fl |= SWP_MAXIMIZE;
    // WM_CREATE may have destroyed the sibling to insert behind; the window already
    // stands where it was linked.
    if (!fDesktop && !IsInsertPosition(hwndInsertBehind, hwnd->hwndParent))
        fl &= ~SWP_ZORDER;
    SWP swp{fl, cs.cy, cs.cx, cs.y, cs.x, hwndInsertBehind, hwnd};
    SWPDONE done;
    WndApplySwp(swp, &done);
    if (!WinIsWindow(hwnd))
        return nullptr;
    WndAfterPositionChange(hwnd, done);
    return WinIsWindow(hwnd) ? hwnd : nullptr;
}

BOOL WinDestroyWindow(HWND hwnd) { return DestroyWindow(hwnd, false); }
