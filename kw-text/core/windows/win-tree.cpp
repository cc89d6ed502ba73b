// The tree of windows: z-order insertion and removal, handle checks, relatives,
// look-up by id, moving a window under another parent, and a new owner.
#include <vector>

#include "kw-text/core/painting/paint-hooks.h"
#include "kw-text/core/queue/queue.h"
#include "kw-text/core/windows/wnd.h"

void WndLink(HWND hwnd, HWND hwndParent, HWND hwndInsertBehind)
{
    hwnd->hwndParent = hwndParent;
    hwnd->usDepth = static_cast<uint16_t>(hwndParent->usDepth + 1);
    hwnd->lxOrigin = hwndParent->lxOrigin + hwnd->rcl.xLeft;
    hwnd->lyOrigin = hwndParent->lyOrigin + hwnd->rcl.yTop;
    if (!hwndParent->hwndChild) {
        hwnd->hwndPrev = hwnd->hwndNext = nullptr;
        hwndParent->hwndChild = hwndParent->hwndLastChild = hwnd;
    } else if (hwndInsertBehind == HWND_TOP) {
        hwnd->hwndPrev = nullptr;
        hwnd->hwndNext = hwndParent->hwndChild;
        hwndParent->hwndChild->hwndPrev = hwnd;
        hwndParent->hwndChild = hwnd;
    } else if (hwndInsertBehind == HWND_BOTTOM) {
        hwnd->hwndPrev = hwndParent->hwndLastChild;
        hwnd->hwndNext = nullptr;
        hwndParent->hwndLastChild->hwndNext = hwnd;
        hwndParent->hwndLastChild = hwnd;
    } else {
        hwnd->hwndPrev = hwndInsertBehind;
        hwnd->hwndNext = hwndInsertBehind->hwndNext;
        if (hwnd->hwndNext)
            hwnd->hwndNext->hwndPrev = hwnd;
        else
            hwndParent->hwndLastChild = hwnd;
        hwndInsertBehind->hwndNext = hwnd;
    }
}

void WndUnlink(HWND hwnd)
{
    HWND hwndParent = hwnd->hwndParent;
    if (!hwndParent)
        return;
    if (hwnd->hwndPrev)
        hwnd->hwndPrev->hwndNext = hwnd->hwndNext;
    else
        hwndParent->hwndChild = hwnd->hwndNext;
    if (hwnd->hwndNext)
        hwnd->hwndNext->hwndPrev = hwnd->hwndPrev;
    else
        hwndParent->hwndLastChild = hwnd->hwndPrev;
    hwnd->hwndPrev = hwnd->hwndNext = nullptr;
}

// A handle names a window when it is a record of the pool and alive. Only records of
// the pool are ever read, so any handle value, stale or made up, is safe. This gives
// the same answer as searching the tree from the desktop, without the walk: a record
// is alive exactly while it is linked into the tree, since linking and unlinking
// happen together with setting the live and the dead signature, and the desktop goes
// only after all its descendants.
BOOL WinIsWindow(HWND hwnd)
{
    if (!hwnd || !WinSystemState().hwndDesktop || !WndIsPoolRecord(hwnd))
        return FALSE;
    return hwnd->usSignature == kWndSignatureLive ? TRUE : FALSE;
}

BOOL WinIsChild(HWND hwnd, HWND hwndAncestor)
{
    if (!WinIsWindow(hwnd) || !WinIsWindow(hwndAncestor))
        return FALSE;
    for (HWND hwndUp = hwnd->hwndParent; hwndUp; hwndUp = hwndUp->hwndParent)
        if (hwndUp == hwndAncestor)
            return TRUE;
    return FALSE;
}

BOOL WinIsFrameWindow(HWND hwnd) { return WinIsWindow(hwnd) && (hwnd->flClassStyle & CS_FRAME) ? TRUE : FALSE; }

HWND WinQueryDesktopWindow() { return WinSystemState().hwndDesktop; }

HWND WinQueryWindow(HWND hwnd, int16_t cmd)
{
    if (!WinIsWindow(hwnd))
        return nullptr;
    switch (cmd) {
    case QW_TOP:
        return hwnd->hwndChild;
    case QW_PARENT:
        return hwnd->hwndParent;
    case QW_OWNER:
        return hwnd->hwndOwner;
    case QW_NEXT:
        return hwnd->hwndNext;
    case QW_PREV:
        return hwnd->hwndPrev;
    case QW_FIRSTSIBLING:
        return hwnd->hwndParent ? hwnd->hwndParent->hwndChild : hwnd;
    case QW_LASTSIBLING:
        return hwnd->hwndParent ? hwnd->hwndParent->hwndLastChild : hwnd;
    }
    return nullptr;
}

HWND WinWindowFromID(HWND hwndParent, uint16_t id)
{
    if (!WinIsWindow(hwndParent))
        return nullptr;
    for (HWND hwnd = hwndParent->hwndChild; hwnd; hwnd = hwnd->hwndNext)
        if (hwnd->id == id)
            return hwnd;
    return nullptr;
}

void WndRefreshSubtree(HWND hwnd)
{
    // The desktop's own position is the screen's origin, so it adds nothing.
    if (HWND hwndParent = hwnd->hwndParent) {
        hwnd->usDepth = static_cast<uint16_t>(hwndParent->usDepth + 1);
        hwnd->lxOrigin = hwndParent->lxOrigin + hwnd->rcl.xLeft;
        hwnd->lyOrigin = hwndParent->lyOrigin + hwnd->rcl.yTop;
    }
    std::vector<HWND> pending{hwnd};
    while (!pending.empty()) {
        HWND hwndAt = pending.back();
        pending.pop_back();
        for (HWND hwndChild = hwndAt->hwndChild; hwndChild; hwndChild = hwndChild->hwndNext) {
            hwndChild->usDepth = static_cast<uint16_t>(hwndAt->usDepth + 1);
            hwndChild->lxOrigin = hwndAt->lxOrigin + hwndChild->rcl.xLeft;
            hwndChild->lyOrigin = hwndAt->lyOrigin + hwndChild->rcl.yTop;
            pending.push_back(hwndChild);
        }
    }
}

MRESULT WndSendIfAlive(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    return WinIsWindow(hwnd) ? WinSendMsg(hwnd, msg, mp1, mp2) : 0;
}

namespace {

// How many levels the subtree below hwnd reaches (0 for a window without children).
int SubtreeHeight(HWND hwnd)
{
    int cMax = 0;
    std::vector<std::pair<HWND, int>> pending{{hwnd, 0}};
    while (!pending.empty()) {
        auto [hwndAt, cLevel] = pending.back();
        pending.pop_back();
        if (cLevel > cMax)
            cMax = cLevel;
        for (HWND hwndChild = hwndAt->hwndChild; hwndChild; hwndChild = hwndChild->hwndNext)
            pending.emplace_back(hwndChild, cLevel + 1);
    }
    return cMax;
}

}  // namespace

BOOL WinSetParent(HWND hwnd, HWND hwndNewParent, BOOL fRedraw)
{
    if (!WinIsWindow(hwnd) || !WinIsWindow(hwndNewParent))
        return FALSE;
    if (hwndNewParent == hwnd->hwndParent)
        return TRUE;
    if (hwndNewParent == hwnd || WinIsChild(hwndNewParent, hwnd) || !hwnd->hwndParent)
        return FALSE;
    if (hwndNewParent->usDepth + 1 + SubtreeHeight(hwnd) > kWndMaxDepth)
        return FALSE;
    WndUnlink(hwnd);
    WndLink(hwnd, hwndNewParent, HWND_TOP);
    WndRefreshSubtree(hwnd);
    if (fRedraw && WndHasStyle(hwnd, WS_VISIBLE))
        PaintInvalidateWindow(WinSystemState().hwndDesktop, TRUE);
    return TRUE;
}

BOOL WinSetOwner(HWND hwnd, HWND hwndNewOwner)
{
    if (!WinIsWindow(hwnd) || (hwndNewOwner && !WinIsWindow(hwndNewOwner)))
        return FALSE;
    hwnd->hwndOwner = hwndNewOwner;
    return TRUE;
}
