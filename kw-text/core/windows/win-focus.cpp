// The focus window and the active frame: the focus-change protocol with its FC_*
// flags, activation and deactivation of frames and of the frames around them, and
// the system-modal rule.
#include "kw-text/core/queue/queue.h"
#include "kw-text/core/windows/wnd.h"

namespace {

// A window's answer to a focus-chain query, kept only when it names a window.
HWND QueryFocusChain(HWND hwnd, uint16_t usCode)
{
    const MRESULT mr = WndSendIfAlive(hwnd, WM_QUERYFOCUSCHAIN, MPFROMSHORT(usCode), MPFROMHWND(hwnd));
    HWND hwndAnswer = reinterpret_cast<HWND>(mr);
    return WinIsWindow(hwndAnswer) ? hwndAnswer : nullptr;
}

// Where a focus meant for hwnd lands. A minimised frame shows only its icon, with its
// client hidden and disabled: a focus meant for such a hidden or disabled window inside
// it goes to the outermost minimised frame, which takes the keys as an icon does. The
// icon's own visible controls (its system menu) keep the focus they are given.
HWND FocusTarget(HWND hwnd)
{
    HWND hwndTarget = hwnd;
    bool fHiddenBelow = false;
    int cStep = 0;
    for (HWND hwndAt = hwnd; hwndAt && cStep <= kWndMaxDepth; hwndAt = WinQueryWindow(hwndAt, QW_PARENT), ++cStep) {
        const uint32_t flStyle = WinQueryWindowULong(hwndAt, QWL_STYLE);
        if (hwndAt != hwnd && fHiddenBelow && (flStyle & WS_MINIMIZED))
            hwndTarget = hwndAt;
        if (!(flStyle & WS_VISIBLE) || (flStyle & WS_DISABLED))
            fHiddenBelow = true;
    }
    return hwndTarget;
}

bool IsFrameActive(HWND hwndFrame) { return (WinQueryWindowUShort(hwndFrame, QWS_FRAMEFLAGS) & FF_ACTIVE) != 0; }

// Nothing when the frame's own active flag already agrees.
void SetFrameActivation(HWND hwndFrame, bool fActivate, uint16_t fl)
{
    if (!WinIsWindow(hwndFrame) || IsFrameActive(hwndFrame) == fActivate)
        return;
    if (!(fl & FC_NOBRINGTOTOP))
        WinSetWindowPos(hwndFrame, HWND_TOP, 0, 0, 0, 0,
                        SWP_ZORDER | (fActivate ? SWP_FOCUSACTIVATE : SWP_FOCUSDEACTIVATE));
    if (!(fl & (fActivate ? FC_NOSETACTIVE : FC_NOLOSEACTIVE)))
        WndSendIfAlive(hwndFrame, WM_ACTIVATE, MPFROMSHORT(fActivate ? TRUE : FALSE), MPFROMHWND(hwndFrame));
}

// The frames that own hwndFrame, from the nearest outward: each hears of the focus
// window concerned and follows the activation.
void WalkOwningFrames(HWND hwndFrame, HWND hwndFocusConcerned, bool fGaining, uint16_t fl)
{
    HWND hwndAt = hwndFrame;
    // Every step leads outward, so the chain is never longer than the tree is deep.
    for (int cStep = 0; cStep <= kWndMaxDepth; ++cStep) {
        HWND hwndNext = QueryFocusChain(hwndAt, QFC_NEXTINCHAIN);
        HWND hwndOuter = hwndNext ? QueryFocusChain(hwndNext, QFC_ACTIVE) : nullptr;
        if (!hwndOuter || hwndOuter == hwndAt)
            return;
        WndSendIfAlive(hwndOuter, WM_FOCUSCHANGE, MPFROMHWND(hwndFocusConcerned),
                       MPFROM2SHORT(fl, fGaining ? TRUE : FALSE));
        SetFrameActivation(hwndOuter, fGaining, fl);
        hwndAt = hwndOuter;
    }
}

}  // namespace

BOOL WinFocusChange(HWND hwndNew, uint16_t fl)
{
    WindowSystemState &state = WinSystemState();
    if (hwndNew && !WinIsWindow(hwndNew))
        return FALSE;
    if (hwndNew)
        hwndNew = FocusTarget(hwndNew);
    if (hwndNew == state.hwndFocus)
        return TRUE;

    HWND hwndOld = WinIsWindow(state.hwndFocus) ? state.hwndFocus : nullptr;
    if (hwndOld) {
        WndSendIfAlive(hwndOld, WM_FOCUSCHANGE, MPFROMHWND(hwndOld), MPFROM2SHORT(fl, FALSE));
        if (!(fl & FC_NOLOSEFOCUS))
            WndSendIfAlive(hwndOld, WM_SETFOCUS, MPFROMHWND(hwndNew), MPFROMSHORT(FALSE));
        if (!(fl & FC_NOLOSESELECTION))
            WndSendIfAlive(hwndOld, WM_SETSELECTION, MPFROMSHORT(FALSE), 0);
    }

    HWND hwndNewFrame = hwndNew ? QueryFocusChain(hwndNew, QFC_ACTIVE) : nullptr;
    HWND hwndOldFrame = WinIsWindow(state.hwndActive) ? state.hwndActive : nullptr;
    const bool fActivationChanges = hwndNewFrame != hwndOldFrame;
    if (fActivationChanges && hwndOldFrame) {
        SetFrameActivation(hwndOldFrame, false, fl);
        WalkOwningFrames(hwndOldFrame, hwndOld, false, fl);
    }

    if (hwndNew)
        WndSendIfAlive(hwndNew, WM_FOCUSCHANGE, MPFROMHWND(hwndNew), MPFROM2SHORT(fl, TRUE));

    if (fActivationChanges) {
        state.hwndActive = hwndNewFrame;
        if (hwndNewFrame) {
            SetFrameActivation(hwndNewFrame, true, fl);
            // A system-modal state moves with the activation; a focus that leaves every
            // frame does not end it.
            if (WinQuerySysModalWindow())
                WinSetSysModalWindow(hwndNewFrame);
        }
    }

    state.hwndFocus = WinIsWindow(hwndNew) ? hwndNew : nullptr;
    if (state.hwndFocus) {
        if (!(fl & FC_NOSETSELECTION))
            WndSendIfAlive(hwndNew, WM_SETSELECTION, MPFROMSHORT(TRUE), 0);
        if (!(fl & FC_NOSETFOCUS))
            WndSendIfAlive(hwndNew, WM_SETFOCUS, MPFROMHWND(hwndOld), MPFROMSHORT(TRUE));
    }

    // The frames around the active one keep the focus they would give back when they
    // are activated again. It moves within the active frame too (to a minimised
    // document's icon, whose client is then hidden and disabled), so they hear of every
    // change, not only of the activation's.
    if (WinIsWindow(state.hwndActive) && state.hwndFocus)
        WalkOwningFrames(state.hwndActive, hwndNew, true, fl);
    return TRUE;
}

BOOL WinSetFocus(HWND hwnd) { return WinFocusChange(hwnd, 0); }

BOOL WinSetActiveWindow(HWND hwnd)
{
    if (!hwnd)
        return WinFocusChange(nullptr, 0);
    if (!WinIsWindow(hwnd))
        return FALSE;
    HWND hwndFrame = QueryFocusChain(hwnd, QFC_ACTIVE);
    HWND hwndSaved = hwndFrame ? static_cast<HWND>(WinQueryWindowPtr(hwndFrame, QWP_FOCUSSAVE)) : nullptr;
    return WinFocusChange(WinIsWindow(hwndSaved) ? hwndSaved : hwndFrame, 0);
}

HWND WinQueryFocus() { return WinSystemState().hwndFocus; }

HWND WinQueryActiveWindow() { return WinSystemState().hwndActive; }
