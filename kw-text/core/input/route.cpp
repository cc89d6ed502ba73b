// Input routing: the mouse to the capture window or the window under the pointer,
// with hit-testing, the system-modal window and the double-click rule; the keyboard to
// the focus, active or desktop window through the accelerator tables; the journal.
#include "kw-text/core/input/route.h"

#include "kw-text/core/input/input.h"
#include "kw-text/core/menus/menu.h"
#include "kw-text/core/queue/msgq-internal.h"
#include "kw-text/core/resources/resource.h"
#include "kw-text/core/windows/wnd.h"
#include "kw-text/device/display/display.h"

namespace {

// The window that received the most recent button-down message.
HWND hwndLastButtonDown = nullptr;

bool IsSelfOrDescendant(HWND hwnd, HWND hwndAncestor)
{
    for (; hwnd; hwnd = hwnd->hwndParent)
        if (hwnd == hwndAncestor)
            return true;
    return false;
}

// While a system-modal window is set, input reaches only it and its descendants.
bool PassesSysModal(HWND hwndTarget)
{
    HWND hwndModal = WinQuerySysModalWindow();
    return !hwndModal || IsSelfOrDescendant(hwndTarget, hwndModal);
}

// TRUE when the display's size is no longer the size the screen buffer was made for.
bool ScreenSizeChanged()
{
    uint16_t cx = 0;
    uint16_t cy = 0;
    VioQueryScreenSize(&cx, &cy);
    return cx != WinQuerySysValue(SV_CXSCREEN) || cy != WinQuerySysValue(SV_CYSCREEN);
}

HWND KeyboardTarget()
{
    const WindowSystemState &state = WinSystemState();
    if (state.hwndFocus)
        return state.hwndFocus;
    if (state.hwndActive)
        return state.hwndActive;
    return state.hwndDesktop;
}

bool IsButtonDown(uint16_t msg) { return msg == WM_BUTTON1DOWN || msg == WM_BUTTON2DOWN || msg == WM_BUTTON3DOWN; }

bool IsDoubleClick(uint16_t msg)
{
    return msg == WM_BUTTON1DBLCLK || msg == WM_BUTTON2DBLCLK || msg == WM_BUTTON3DBLCLK;
}

MPARAM PointParam(POINTL ptl) { return MPFROM2SHORT(static_cast<uint16_t>(ptl.x), static_cast<uint16_t>(ptl.y)); }

// The hit-test walk from the target up: the window that takes the message and its
// answer, or none when the message is discarded.
HWND HitTest(HWND hwnd, POINTL &ptl, uint16_t msg, bool fRemove, int16_t &sHit)
{
    for (;;) {
        if (!(hwnd->flClassStyle & CS_HITTEST)) {
            sHit = HT_NORMAL;
            return WinIsWindowEnabled(hwnd) ? hwnd : nullptr;
        }
        sHit = static_cast<int16_t>(SHORT1FROMMR(WinSendMsg(hwnd, WM_HITTEST, PointParam(ptl), 0)));
        switch (sHit) {
        case HT_DISCARD:
            return nullptr;
        case HT_ERROR:
            if (fRemove && IsButtonDown(msg))
                WinAlarm(WA_ERROR);
            return nullptr;
        case HT_TRANSPARENT:
            if (!WinIsWindow(hwnd) || !hwnd->hwndParent)
                return nullptr;
            ptl.x = static_cast<int16_t>(ptl.x + hwnd->rcl.xLeft);
            ptl.y = static_cast<int16_t>(ptl.y + hwnd->rcl.yTop);
            hwnd = hwnd->hwndParent;
            break;
        default:
            return WinIsWindow(hwnd) ? hwnd : nullptr;
        }
    }
}

}  // namespace

BOOL RouteMouseInput(QMSG *pqmsg, uint16_t fs)
{
    const WindowSystemState &state = WinSystemState();
    const HWND hwndDesktop = state.hwndDesktop;
    if (!WinIsWindow(hwndDesktop) || !WndHasStyle(hwndDesktop, WS_VISIBLE))
        return FALSE;
    const bool fRemove = fs == PM_REMOVE;
    const HWND hwndCapture = WinIsWindow(state.hwndCapture) ? state.hwndCapture : nullptr;

    POINTL ptl = pqmsg->ptl;
    HWND hwndTarget = nullptr;
    if (hwndCapture) {
        hwndTarget = hwndCapture;
        ptl = MsgqMapDesktopToWindow(hwndCapture, ptl);
    } else {
        hwndTarget = WinWindowFromPoint(hwndDesktop, &ptl, TRUE);
        if (!hwndTarget)
            return FALSE;
    }
    // The capture holder took its press past the system-modal window (or is the tracking
    // window a box's move runs under): it keeps its input until it lets go.
    if (!hwndCapture && !PassesSysModal(hwndTarget)) {
        WinSetPointer(SPTR_MODALBLOCK);
        return FALSE;
    }

    uint16_t msg = pqmsg->msg;
    // A double click whose first click went to another window is a first click here.
    if (IsDoubleClick(msg) && !hwndCapture && hwndTarget != hwndLastButtonDown)
        msg = static_cast<uint16_t>(msg - 2);
    if (fRemove && IsButtonDown(msg))
        hwndLastButtonDown = hwndTarget;

    int16_t sHit = HT_NORMAL;
    const HWND hwndReceiver = HitTest(hwndTarget, ptl, msg, fRemove, sHit);
    if (!hwndReceiver)
        return FALSE;
    pqmsg->hwnd = hwndReceiver;
    pqmsg->msg = msg;
    pqmsg->mp1 = PointParam(ptl);
    pqmsg->mp2 = MPFROMSHORT(static_cast<uint16_t>(sHit));
    if (msg != WM_MOUSEMOVE && fRemove)
        MsgqCallJournalRecordHooks(pqmsg);
    return TRUE;
}

BOOL RouteKeyboardInput(QMSG *pqmsg, uint16_t fs)
{
    const HWND hwndTarget = KeyboardTarget();
    // While a track runs its keys come to it whatever window is system-modal.
    const bool fTracking = WinIsWindow(WinSystemState().hwndCapture);
    if (!hwndTarget || !WinIsWindowEnabled(hwndTarget) || (!fTracking && !PassesSysModal(hwndTarget)))
        return FALSE;
    pqmsg->hwnd = hwndTarget;
    if (fs == PM_REMOVE)
        MsgqCallJournalRecordHooks(pqmsg);
    // Under a capture keys are not translated: they belong to whoever tracks the mouse.
    if (WinSystemState().hwndCapture)
        return TRUE;
    if (WinSendMsg(hwndTarget, WM_TRANSLATEACCEL, MPFROMP(pqmsg), 0) == 0) {
        if (ACCELTABLE *pacctSystem = WinQueryAccelTable(nullptr))
            WinTranslateAccel(hwndTarget, pacctSystem, pqmsg);
    }
    return TRUE;
}

BOOL RouteOtherInput(QMSG *pqmsg)
{
    if (pqmsg->msg == WM_SCREENCHANGED && pqmsg->mp1 == 0) {
        // The terminal changed size. Open menus were placed for the old size (a pull-
        // down could end up over the bar, a pop-up off the screen), so menu mode ends
        // first; then the screen buffer and the desktop follow the new size.
        if (ScreenSizeChanged())
            if (HWND hwndMenu = MenuMode().hwndRoot)
                WinSendMsg(hwndMenu, MM_ENDMENUMODE, 0, 0);
        WinCheckScreenSize();
        return FALSE;
    }
    pqmsg->hwnd = KeyboardTarget();
    return TRUE;
}

BOOL RouteInput(QMSG *pqmsg, uint16_t fs)
{
    if (pqmsg->msg >= WM_MOUSEFIRST && pqmsg->msg <= WM_MOUSELAST)
        return RouteMouseInput(pqmsg, fs);
    if (pqmsg->msg == WM_CHAR)
        return RouteKeyboardInput(pqmsg, fs);
    if (pqmsg->msg == WM_MOUSEWHEEL)
        return RouteWheelInput(pqmsg, fs);
    return RouteOtherInput(pqmsg);
}
