// Moving and sizing a frame: what tracking may do with it (WM_QUERYTRACKINFO, which
// fills the tracking record with the frame's limits) and the tracking itself
// (WM_TRACKFRAME, which runs WinTrackRect on the parent and applies the result).
#include <algorithm>

#include "kw-text/core/frames/frame-internal.h"
#include "kw-text/core/queue/queue.h"
#include "kw-text/core/tracking/tracking.h"
#include "kw-text/core/windows/wnd.h"

MRESULT FrameQueryTrackInfo(HWND hwndFrame, uint16_t fsTrack, void *pvInfo)
{
    HWND hwndParent = hwndFrame->hwndParent;
    if (!hwndParent)
        return 0;
    // A frame without a sizing border can only be moved.
    if (!(FrameStyle(hwndFrame) & FS_SIZEBORDER) && (fsTrack & TF_MOVE) != TF_MOVE)
        return 0;
    auto *pti = static_cast<TRACKINFO *>(pvInfo);
    if (!pti || (fsTrack & TF_VALIDATE))
        return TRUE;
    *pti = TRACKINFO{};
    pti->rcTrack = hwndFrame->rcl;
    WinQueryWindowRect(hwndParent, &pti->rcBoundary);
    if (fsTrack & TF_ALLINBOUNDARY)
        WinInflateRect(&pti->rcBoundary, static_cast<int16_t>(WndWidth(hwndFrame) / 2),
                       static_cast<int16_t>(WndHeight(hwndFrame) / 2));
    else
        fsTrack |= TF_PARTINBOUNDARY;
    const int16_t cxBorder = WinQuerySysValue(SV_CXSIZEBORDER);
    const int16_t cyBorder = WinQuerySysValue(SV_CYSIZEBORDER);
    pti->cxKeepRight = cxBorder;
    pti->cyKeepBottom = cyBorder;
    pti->cxKeepLeft = cxBorder;
    pti->cyKeepTop = cyBorder;
    const SIZEL sizlMin = FrameMinimumSize(hwndFrame);
    pti->cxMinTrack = sizlMin.cx;
    pti->cyMinTrack = sizlMin.cy;
    pti->cxMaxTrack = 0x7FFF;
    pti->cyMaxTrack = 0x7FFF;
    pti->cxGrid = 1;
    pti->cyGrid = 1;
    pti->cxKeyboard = cxBorder;
    pti->cyKeyboard = cyBorder;
    pti->fs = fsTrack;
    return TRUE;
}

MRESULT FrameTrack(HWND hwndFrame, uint16_t fsTrack)
{
    TRACKINFO ti;
    if (!WinSendMsg(hwndFrame, WM_QUERYTRACKINFO, MPFROMSHORT(fsTrack), MPFROMP(&ti)))
        return 0;
    if (!WinIsWindow(hwndFrame) || !WinTrackRect(hwndFrame->hwndParent, nullptr, &ti))
        return 0;
    if (!WinIsWindow(hwndFrame) ||
        !WinSendMsg(hwndFrame, WM_QUERYTRACKINFO, MPFROMSHORT(ti.fs | TF_VALIDATE), MPFROMP(&ti)))
        return 0;
    WinSetWindowPos(hwndFrame, nullptr, ti.rcTrack.xLeft, ti.rcTrack.yTop,
                    static_cast<int16_t>(ti.rcTrack.xRight - ti.rcTrack.xLeft + 1),
                    static_cast<int16_t>(ti.rcTrack.yBottom - ti.rcTrack.yTop + 1), SWP_SIZE | SWP_MOVE);
    return TRUE;
}
