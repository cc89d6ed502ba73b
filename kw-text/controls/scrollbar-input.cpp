// The scroll bar's input: presses on the arrows and the track that repeat while the
// button is held, dragging the thumb, the keys, and the focus with its text cursor.
// Every notification may destroy the bar, so each is the last use of the record or is
// followed by a check that the bar is still alive.
#include <algorithm>

#include "kw-text/controls/scrollbar-internal.h"
#include "kw-text/core/input/input.h"
#include "kw-text/core/painting/painting.h"
#include "kw-text/device/input/keys.h"

namespace {

RECTL WindowRect(HWND hwnd)
{
    RECTL rcl;
    WinQueryWindowRect(hwnd, &rcl);
    return rcl;
}

// What the point hits, judged by the thumb as last drawn.
uint16_t HitTest(HWND hwnd, const SbRecord &rec, POINTL ptl)
{
    return SbHitTest(WindowRect(hwnd), rec.rclTrack, (rec.fsState & SBF_THUMBDRAWN) ? &rec.rclThumbDrawn : nullptr,
                     SbIsVertical(hwnd), ptl);
}

// The position under a thumb at this offset. Where the bar's own position puts the
// thumb, that position: offsets round up and positions round down, so working it out
// again could differ (a press on the thumb would report a move that never happened).
int32_t PositionUnderThumb(const SbRecord &rec, const SbMetrics &metrics, int32_t lOffset)
{
    if (lOffset == SbThumbOffset(rec.range, metrics.lTrack, metrics.lThumb))
        return rec.range.lPos;
    return SbPositionForOffset(lOffset, rec.range, metrics.lTrack, metrics.lThumb);
}

// One step of a drag with the pointer at ptl: the thumb follows the pointer, keeping the
// distance at which it was grabbed, and the owner hears of each new position under it.
void DragStep(HWND hwnd, POINTL ptl, bool fBegin)
{
    const bool fVert = SbIsVertical(hwnd);
    SbRecord rec = SbLoad(hwnd);
    const SbMetrics metrics = SbMeasure(hwnd, rec);
    const int32_t lPointer = fVert ? ptl.y : ptl.x;
    if (fBegin)
        rec.sGrabOffset = static_cast<int16_t>(lPointer - SbLead(rec.rclThumbDrawn, fVert));
    const int32_t lFromTrack = lPointer - SbLead(rec.rclTrack, fVert);
    const int32_t lOffset = std::max(std::min(lFromTrack - rec.sGrabOffset, metrics.lTrack - metrics.lThumb), 0);
    if (!fBegin && lOffset == rec.sDragOffset)
        return;
    rec.sDragOffset = static_cast<int16_t>(lOffset);
    SbStore(hwnd, rec);
    WinInvalidateWindow(hwnd, FALSE);
    rec = SbLoad(hwnd);  // painting moved the drawn thumb
    const int32_t lPos = PositionUnderThumb(rec, metrics, lOffset);
    if (!fBegin && lPos == rec.lLastTracked)
        return;
    rec.lLastTracked = lPos;
    SbStore(hwnd, rec);
    SbNotify(hwnd, SB_SLIDERTRACK, lPos);
}

// The end of a drag: the final position is the one under the thumb where it was let go.
void EndDrag(HWND hwnd)
{
    SbRecord rec = SbLoad(hwnd);
    rec.fsState &= static_cast<uint16_t>(~SBF_DRAGGING);
    SbStore(hwnd, rec);
    const int32_t lPos = PositionUnderThumb(rec, SbMeasure(hwnd, rec), rec.sDragOffset);
    // The capture goes first, so that an owner answering with a focus change or a
    // tracking of its own finds the mouse free.
    WinSetCapture(nullptr);
    SbNotify(hwnd, SB_SLIDERPOSITION, lPos);
    if (WinIsWindow(hwnd))
        WinInvalidateWindow(hwnd, FALSE);
}

void EndRepeat(HWND hwnd, POINTL ptl)
{
    WinStopTimer(hwnd, TID_AUTOREPEAT);
    const RECTL rclWindow = WindowRect(hwnd);
    const bool fInside = WinPtInRect(&rclWindow, &ptl) != FALSE;
    WinSetCapture(nullptr);
    SbNotify(hwnd, SB_ENDSCROLL, fInside ? TRUE : FALSE);
}

struct KeyCommand {
    uint16_t vk;
    uint16_t usCmd;
};
constexpr KeyCommand kKeyCommands[] = {
    {VK_UP, SB_LINEUP},     {VK_LEFT, SB_LINEUP},       {VK_DOWN, SB_LINEDOWN},       {VK_RIGHT, SB_LINEDOWN},
    {VK_PAGEUP, SB_PAGEUP}, {VK_PAGEDOWN, SB_PAGEDOWN}, {VK_HOME, SB_SLIDERPOSITION}, {VK_END, SB_SLIDERPOSITION},
};

}  // namespace

MRESULT SbButtonDown(HWND hwnd, POINTL ptl)
{
    if (WinQueryWindowULong(hwnd, QWL_STYLE) & SBS_POINTERFOCUS)
        WinSetFocus(hwnd);
    else
        WinSetActiveWindow(hwnd);
    if (!WinIsWindow(hwnd))
        return 0;
    SbRecord rec = SbLoad(hwnd);
    const uint16_t usCmd = HitTest(hwnd, rec, ptl);
    if (usCmd == 0 || WinQueryCapture())
        return 0;
    WinSetCapture(hwnd);
    if (usCmd == SB_SLIDERTRACK) {
        rec.fsState |= SBF_DRAGGING;
        SbStore(hwnd, rec);
        DragStep(hwnd, ptl, true);
        return TRUE;
    }
    rec.usRepeatCmd = usCmd;
    SbStore(hwnd, rec);
    SbNotify(hwnd, usCmd, 0);
    if (WinIsWindow(hwnd) && WinQueryCapture() == hwnd)
        WinStartTimer(hwnd, TID_AUTOREPEAT, static_cast<uint16_t>(WinQuerySysValue(SV_FIRSTSCROLLRATE)));
    return TRUE;
}

MRESULT SbRepeatTick(HWND hwnd)
{
    // A capture taken away without a button release leaves nothing to repeat.
    if (WinQueryCapture() != hwnd) {
        WinStopTimer(hwnd, TID_AUTOREPEAT);
        return TRUE;
    }
    WinStartTimer(hwnd, TID_AUTOREPEAT, static_cast<uint16_t>(WinQuerySysValue(SV_SCROLLRATE)));
    POINTL ptl;
    WinQueryPointerPos(hwnd, &ptl);
    const SbRecord rec = SbLoad(hwnd);
    // Nothing repeats while the pointer is off the zone, and a page repeat stops once
    // the thumb has come under the pointer.
    if (rec.usRepeatCmd != 0 && HitTest(hwnd, rec, ptl) == rec.usRepeatCmd)
        SbNotify(hwnd, rec.usRepeatCmd, 0);
    return TRUE;
}

MRESULT SbMouseMove(HWND hwnd, POINTL ptl)
{
    const HWND hwndCapture = WinQueryCapture();
    if (!hwndCapture || hwndCapture == hwnd) {
        const HWND hwndOwner = WinQueryWindow(hwnd, QW_OWNER);
        MRESULT mrPointer = 0;
        if (hwndOwner && WinIsWindow(hwndOwner))
            mrPointer = WinSendMsg(hwndOwner, WM_CONTROLPOINTER, MPFROMSHORT(WinQueryWindowUShort(hwnd, QWS_ID)), 0);
        WinSetPointer(static_cast<uint16_t>(mrPointer));
        if (!WinIsWindow(hwnd))
            return 0;
    }
    if (WinQueryCapture() != hwnd || !(SbLoad(hwnd).fsState & SBF_DRAGGING))
        return 0;
    DragStep(hwnd, ptl, false);
    return TRUE;
}

MRESULT SbButtonUp(HWND hwnd, POINTL ptl)
{
    if (WinQueryCapture() != hwnd)
        return 0;
    if (SbLoad(hwnd).fsState & SBF_DRAGGING)
        EndDrag(hwnd);
    else
        EndRepeat(hwnd, ptl);
    return TRUE;
}

MRESULT SbChar(HWND hwnd, MPARAM mp1, MPARAM mp2)
{
    if (KeyFlagsFromMp(mp1) & (KC_KEYUP | KC_CTRL | KC_ALT))
        return 0;
    const uint16_t vk = VirtualKeyFromMp(mp2);
    const auto *pkey = std::find_if(std::begin(kKeyCommands), std::end(kKeyCommands),
                                    [vk](const KeyCommand &key) { return key.vk == vk; });
    if (pkey == std::end(kKeyCommands))
        return 0;
    if (vk == VK_HOME || vk == VK_END) {
        const SbRange range = SbLoad(hwnd).range;
        SbNotify(hwnd, pkey->usCmd, vk == VK_HOME ? range.lMin : range.lMax);
        return TRUE;
    }
    // A line or page key held while the owner was busy scrolls as often as it came.
    for (unsigned i = KeyTimesFromMp(mp1); i > 0; --i)
        SbNotify(hwnd, pkey->usCmd, 0);
    return TRUE;
}

void SbFocus(HWND hwnd, bool fGaining)
{
    if (fGaining) {
        const SbRecord rec = SbLoad(hwnd);
        const auto usShape = static_cast<uint16_t>(WinQuerySysValue(SV_CURSORFULL));
        if (WinCreateCursor(hwnd, rec.rclThumbDrawn.xLeft, rec.rclThumbDrawn.yTop, static_cast<int16_t>(usShape >> 8),
                            static_cast<int16_t>(usShape & 0xFF), 0, &rec.rclThumbDrawn))
            WinShowCursor(hwnd, TRUE);
        return;
    }
    WinDestroyCursor(hwnd);  // FALSE when the bar does not own it
    // Losing the focus ends a press or a drag as if the button came up outside the bar.
    if (WinQueryCapture() == hwnd)
        WinSendMsg(hwnd, WM_BUTTON1UP, MPFROM2SHORT(static_cast<uint16_t>(-1), static_cast<uint16_t>(-1)), 0);
}
