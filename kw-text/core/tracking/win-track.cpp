// WinTrackRect: moving or sizing a rectangle with the mouse or the keys. The tracking
// window is subclassed and holds the capture and the focus while a message loop of its
// own runs, so the rest of the system goes on working; an outline shows the rectangle.
#include <algorithm>

#include "kw-text/core/input/input.h"
#include "kw-text/core/tracking/win-track.h"
#include "kw-text/device/input/keys.h"

namespace {

// How tracking ended.
enum : uint16_t {
    TEND_ACCEPTED = 0x0001,
    TEND_CANCELLED = 0x0002,
    TEND_FOCUSDONE = 0x0004,  // the focus was given back, or taken away by someone else
    TEND_OUTLINEGONE = 0x0008,
};

// The filter code under which the tracking loop shows its messages to HK_MSGFILTER.
constexpr uint16_t kTrackFilterCode = 8;
// Focus changes of tracking are silent: no messages, no activation or selection changes.
constexpr uint16_t kSilentFocusChange = FC_NOSETFOCUS | FC_NOLOSEFOCUS | FC_NOSETACTIVE | FC_NOLOSEACTIVE |
                                        FC_NOSETSELECTION | FC_NOLOSESELECTION | FC_NOBRINGTOTOP;

struct TrackState {
    TRACKINFO *pti = nullptr;
    RECTL rclOriginal;    // rcTrack when tracking began, put back on cancel
    HWND hwnd = nullptr;  // null while no tracking runs
    HWND hwndFocusSaved = nullptr;
    PFNWP pfnwpSaved = nullptr;
    POINTL ptlGrab;                // the pointer's offset from rcTrack's top-left corner
    POINTL ptlPointer;             // where the pointer is, as tracking last saw or put it
    uint16_t fsSides = 0;          // the active sides
    bool fPointerInside = false;   // keyboard sizing: the pointer has been inside rcTrack
    bool fIgnoreNextMove = false;  // the pointer could not be put where the keys asked
    // A terminal cannot move the real mouse: after tracking placed the pointer, the next
    // motion from elsewhere is the real mouse twitching, not the user aiming there. It
    // sets ptlDrift (from the mouse's reports to the pointer tracking works with), so
    // the mouse goes on from where tracking put the pointer instead of snapping to it.
    bool fPointerPlaced = false;
    POINTL ptlDrift;
    uint16_t fsEnd = 0;
};

TrackState track;

void SetSidesPointer() { WinSetPointer(TrackPointerShape(track.fsSides)); }

// A new rectangle: the outline goes, rcTrack changes, the outline comes back.
void Follow(POINTL ptl)
{
    const RECTL rcl = TrackFollowPointer(*track.pti, track.fsSides, ptl, track.ptlGrab);
    if (rcl == track.pti->rcTrack)
        return;
    TrackOutlineHide();
    track.pti->rcTrack = rcl;
    TrackOutlineShow(track.hwnd, rcl);
}

// Puts the pointer at ptl (tracking-window coordinates). Where it cannot go exactly
// (the edge of the screen), the mouse move that reports where it went is not followed.
void PutPointer(POINTL ptl)
{
    track.ptlPointer = ptl;
    track.fPointerPlaced = true;
    track.ptlDrift = POINTL{};
    WinSetPointerPos(track.hwnd, &ptl);
    POINTL ptlNow;
    WinQueryPointerPos(track.hwnd, &ptlNow);
    track.fIgnoreNextMove = ptlNow != ptl;
}

// A position the mouse reported, in the pointer's terms.
POINTL FromMouse(POINTL ptl)
{
    return POINTL{static_cast<int16_t>(ptl.x + track.ptlDrift.x), static_cast<int16_t>(ptl.y + track.ptlDrift.y)};
}

void MouseMove(POINTL ptlMouse)
{
    if (track.fIgnoreNextMove) {
        track.fIgnoreNextMove = false;
        return;
    }
    if (track.fPointerPlaced && ptlMouse != track.ptlPointer) {
        track.fPointerPlaced = false;
        track.ptlDrift = POINTL{static_cast<int16_t>(track.ptlPointer.x - ptlMouse.x),
                                static_cast<int16_t>(track.ptlPointer.y - ptlMouse.y)};
        return;
    }
    const POINTL ptl = FromMouse(ptlMouse);
    track.ptlPointer = ptl;
    if (track.fsSides) {
        Follow(ptl);
        return;
    }
    // No side chosen yet: the pointer first has to be inside, then the sides it crosses
    // on the way out become the active ones.
    const RECTL &rcl = track.pti->rcTrack;
    if (WinPtInRect(&rcl, &ptl)) {
        track.fPointerInside = true;
        return;
    }
    if (!track.fPointerInside)
        return;
    track.fsSides = static_cast<uint16_t>((ptl.x < rcl.xLeft ? TF_LEFT : 0) | (ptl.x > rcl.xRight ? TF_RIGHT : 0) |
                                          (ptl.y < rcl.yTop ? TF_TOP : 0) | (ptl.y > rcl.yBottom ? TF_BOTTOM : 0));
    SetSidesPointer();
    Follow(ptl);
}

// Where the pointer stands after a key moved it along one axis: where the rectangle
// went, not where the key would have put it. A rectangle held back by a size or the
// boundary would otherwise leave the pointer running on, and as many presses the
// other way would do nothing.
POINTL PointerOnRectangle(POINTL ptl, bool fVertical)
{
    const RECTL &rcl = track.pti->rcTrack;
    int16_t &s = fVertical ? ptl.y : ptl.x;
    if ((track.fsSides & TF_MOVE) == TF_MOVE)
        s = static_cast<int16_t>(fVertical ? rcl.yTop + track.ptlGrab.y : rcl.xLeft + track.ptlGrab.x);
    else if (track.fsSides & (fVertical ? TF_TOP : TF_LEFT))
        s = fVertical ? rcl.yTop : rcl.xLeft;
    else
        s = fVertical ? rcl.yBottom : rcl.xRight;
    return ptl;
}

// An arrow key: with its side (or its opposite) active the pointer moves one step and
// the rectangle follows; otherwise the key chooses its side and the pointer goes onto it.
void ArrowKey(uint16_t vk)
{
    const bool fVertical = vk == VK_UP || vk == VK_DOWN;
    const uint16_t fsAxis = fVertical ? (TF_TOP | TF_BOTTOM) : (TF_LEFT | TF_RIGHT);
    const bool fBackward = vk == VK_UP || vk == VK_LEFT;
    const RECTL &rcl = track.pti->rcTrack;
    POINTL ptl = track.ptlPointer;
    if (track.fsSides & fsAxis) {
        const int iStep = fBackward ? -track.pti->cyGrid : track.pti->cyGrid;
        (fVertical ? ptl.y : ptl.x) = static_cast<int16_t>((fVertical ? ptl.y : ptl.x) + iStep);
        Follow(ptl);
        PutPointer(PointerOnRectangle(ptl, fVertical));
        return;
    }
    if (fVertical) {
        track.fsSides |= fBackward ? TF_TOP : TF_BOTTOM;
        ptl.y = fBackward ? rcl.yTop : rcl.yBottom;
        ptl.x = std::clamp(ptl.x, rcl.xLeft, std::max(rcl.xLeft, rcl.xRight));
    } else {
        track.fsSides |= fBackward ? TF_LEFT : TF_RIGHT;
        ptl.x = fBackward ? rcl.xLeft : rcl.xRight;
        ptl.y = std::clamp(ptl.y, rcl.yTop, std::max(rcl.yTop, rcl.yBottom));
    }
    SetSidesPointer();
    PutPointer(ptl);
}

void Char(MPARAM mp1, MPARAM mp2)
{
    if (KeyFlagsFromMp(mp1) & KC_KEYUP)
        return;
    switch (const uint16_t vk = VirtualKeyFromMp(mp2)) {
    case VK_NEWLINE:
    case VK_ENTER:
        track.fsEnd |= TEND_ACCEPTED;
        break;
    case VK_ESC:
        track.fsEnd |= TEND_CANCELLED;
        break;
    case VK_UP:
    case VK_DOWN:
    case VK_LEFT:
    case VK_RIGHT:
        for (unsigned i = KeyTimesFromMp(mp1); i > 0; --i)
            ArrowKey(vk);
        break;
    }
}

// The tracking window's procedure while tracking runs: the mouse, the keys and the
// focus are tracking's; everything else goes to the window's own procedure.
MRESULT TrackWndProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    if (hwnd != track.hwnd || track.fsEnd)
        return track.pfnwpSaved ? track.pfnwpSaved(hwnd, msg, mp1, mp2) : WinDefWindowProc(hwnd, msg, mp1, mp2);
    switch (msg) {
    case WM_SETFOCUS:
        if (!SHORT1FROMMP(mp2))
            track.fsEnd |= TEND_CANCELLED | TEND_FOCUSDONE;
        return 0;
    case WM_MOUSEMOVE:
        MouseMove(PointFromMP(mp1));
        return TRUE;
    case WM_BUTTON1UP:
        // Accepted where the button came up, even when no move reported that place.
        if (track.fsSides && !track.fIgnoreNextMove)
            Follow(FromMouse(PointFromMP(mp1)));
        track.fsEnd |= TEND_ACCEPTED;
        return TRUE;
    case WM_BUTTON2UP:
        track.fsEnd |= TEND_CANCELLED;
        return TRUE;
    case WM_CHAR:
        Char(mp1, mp2);
        return TRUE;
    }
    if (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST)
        return TRUE;
    return track.pfnwpSaved(hwnd, msg, mp1, mp2);
}

void Start(HWND hwnd, TRACKINFO *pti)
{
    track = TrackState{};
    track.pti = pti;
    track.rclOriginal = pti->rcTrack;
    track.hwnd = hwnd;
    track.hwndFocusSaved = WinQueryFocus();
    WinFocusChange(hwnd, kSilentFocusChange);
    track.pfnwpSaved = WinSubclassWindow(hwnd, TrackWndProc);
    track.fsSides = pti->fs & TF_MOVE;
    SetSidesPointer();
    if (pti->fs & TF_SETPOINTERPOS) {
        PutPointer(TrackStartPointer(pti->rcTrack, track.fsSides));
    } else {
        // The grab is where the pointer was when the message that began tracking (a
        // press on the title bar or a border) happened. The pointer may be further on
        // by now: a terminal sends a quick drag's press and its first moves in one
        // write, and the moves that follow report the rest.
        WinQueryMsgPos(&track.ptlPointer);
        WinMapWindowPoints(nullptr, hwnd, &track.ptlPointer, 1);
    }
    track.ptlGrab = POINTL{static_cast<int16_t>(track.ptlPointer.x - pti->rcTrack.xLeft),
                           static_cast<int16_t>(track.ptlPointer.y - pti->rcTrack.yTop)};
    track.fPointerInside = WinPtInRect(&pti->rcTrack, &track.ptlPointer) != FALSE;
    TrackOutlineShow(hwnd, pti->rcTrack);
}

void RunLoop()
{
    QMSG qmsg;
    while (!track.fsEnd) {
        // A tracking window that died cannot be tracked any further.
        if (!WinIsWindow(track.hwnd)) {
            track.fsEnd |= TEND_CANCELLED;
            break;
        }
        if (!WinGetMsg(&qmsg, nullptr, 0, 0)) {
            // The program is asked to end: tracking is cancelled and the request goes
            // back to the queue for the main loop.
            WinPostMsg(qmsg.hwnd, WM_QUIT, qmsg.mp1, qmsg.mp2);
            track.fsEnd |= TEND_CANCELLED;
            break;
        }
        if (!WinCallMsgFilter(&qmsg, kTrackFilterCode))
            WinDispatchMsg(&qmsg);
    }
}

BOOL Finish()
{
    TrackOutlineHide();
    track.fsEnd |= TEND_OUTLINEGONE;
    const HWND hwnd = track.hwnd;
    if (WinIsWindow(hwnd)) {
        WinSubclassWindow(hwnd, track.pfnwpSaved);
        if (WinQueryCapture() == hwnd) {
            WinSetCapture(nullptr);
            WinSetPointer(SPTR_DEFAULT);
        }
    }
    if (!(track.fsEnd & TEND_FOCUSDONE) && WinIsWindow(track.hwndFocusSaved)) {
        track.fsEnd |= TEND_FOCUSDONE;
        WinFocusChange(track.hwndFocusSaved, kSilentFocusChange);
    }
    const BOOL fAccepted = (track.fsEnd & TEND_ACCEPTED) && !(track.fsEnd & TEND_CANCELLED) ? TRUE : FALSE;
    // A cancelled rectangle is not left in the record for a caller to apply by mistake.
    if (!fAccepted)
        track.pti->rcTrack = track.rclOriginal;
    track = TrackState{};
    return fAccepted;
}

}  // namespace

BOOL WinTrackRect(HWND hwnd, const void *, TRACKINFO *pti)
{
    if (!pti || !WinIsWindow(hwnd))
        return FALSE;
    TrackNormalise(*pti);
    if (pti->fs & TF_VALIDATE)
        return TRUE;
    if (track.hwnd || WinQueryCapture() || !WinSetCapture(hwnd))
        return FALSE;
    Start(hwnd, pti);
    RunLoop();
    return Finish();
}
