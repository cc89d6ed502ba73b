// WinBroadcastMsg: one message to every child of a window (optionally to every
// descendant, optionally only to frames), sent or posted.
#include <vector>

#include "kw-text/core/queue/msgq-internal.h"
#include "kw-text/core/windows/wnd.h"

namespace {

// A record that is live and still linked under the parent; records are never handed
// back to the system, so a destroyed one can be read.
bool IsStillChild(HWND hwnd, HWND hwndParent)
{
    return hwnd->usSignature == kWndSignatureLive && hwnd->hwndParent == hwndParent;
}

bool BroadcastToChildren(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2, uint16_t fs)
{
    // The children are taken down first: a receiver may destroy itself or a sibling,
    // or create windows, while it is sent the message. Those that are gone (or have
    // moved to another parent) when their turn comes are passed over.
    std::vector<HWND> ahwndChildren;
    for (HWND hwndChild = hwnd->hwndChild; hwndChild; hwndChild = hwndChild->hwndNext)
        ahwndChildren.push_back(hwndChild);
    // Children are walked from the top of the z-order. A window that is not a frame
    // gets nothing under BMSG_FRAMEONLY, but its own children are still visited.
    for (HWND hwndChild : ahwndChildren) {
        if (!IsStillChild(hwndChild, hwnd))
            continue;
        const bool fDeliver = !(fs & BMSG_FRAMEONLY) || (hwndChild->flClassStyle & CS_FRAME);
        if (fDeliver) {
            if (fs & BMSG_SEND)
                WinSendMsg(hwndChild, msg, mp1, mp2);
            else if (!WinPostMsg(hwndChild, msg, mp1, mp2))
                return false;
        }
        if ((fs & BMSG_DESCENDANTS) && IsStillChild(hwndChild, hwnd) && hwndChild->hwndChild &&
            !BroadcastToChildren(hwndChild, msg, mp1, mp2, fs))
            return false;
    }
    return true;
}

}  // namespace

BOOL WinBroadcastMsg(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2, uint16_t fs)
{
    if (!hwnd) {
        hwnd = WinSystemState().hwndDesktop;
        fs |= BMSG_FRAMEONLY;
    }
    if (!hwnd)
        return TRUE;
    return BroadcastToChildren(hwnd, msg, mp1, mp2, fs) ? TRUE : FALSE;
}
