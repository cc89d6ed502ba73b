// Moving and sizing a frame: what tracking may do with it (WM_QUERYTRACKINFO) and the
// tracking itself (WM_TRACKFRAME). Tracking runs through WinTrackRect, which is not
// part of the toolkit yet: until it is, a frame answers whether it may be moved or
// sized, and a request to track it does nothing (0).
#include "kw-text/core/frame-internal.h"
#include "kw-text/core/wnd.h"

namespace {

constexpr uint16_t kTrackMove = 0x000F;       // all four sides: a move
constexpr uint16_t kTrackValidate = 0x0080;   // only check the record

}  // namespace

MRESULT FrameQueryTrackInfo(HWND hwndFrame, uint16_t fsTrack, void *pti)
{
    if (!hwndFrame->hwndParent)
        return 0;
    // A frame without a sizing border can only be moved.
    if (!(FrameStyle(hwndFrame) & FS_SIZEBORDER) && (fsTrack & kTrackMove) != kTrackMove)
        return 0;
    return (!pti || (fsTrack & kTrackValidate)) ? TRUE : 0;
}

MRESULT FrameTrack(HWND, uint16_t) { return 0; }
