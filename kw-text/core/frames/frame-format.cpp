// The layout of the frame controls and the client: the top row (system menu, centred
// title, min/max buttons), the menu bar under it, the scroll bars beside and under the
// client, and a maximized frame's scroll bars moved into the client.
#include "kw-text/core/frames/frame-format.h"

#include <algorithm>

#include "kw-text/core/frames/frames.h"

namespace {

int Width(const RECTL &rcl) { return rcl.xRight - rcl.xLeft + 1; }
int Height(const RECTL &rcl) { return rcl.yBottom - rcl.yTop + 1; }

}  // namespace

FrameLayout LayOutFrame(const FrameLayoutInput &in)
{
    FrameLayout places;
    for (int i = 0; i < kFramePlaceCount; ++i)
        places[static_cast<size_t>(i)].fPresent = in.afPresent[static_cast<size_t>(i)];
    FramePlaceRect &sys = places[kPlaceSysMenu];
    FramePlaceRect &title = places[kPlaceTitleBar];
    FramePlaceRect &buttons = places[kPlaceMinMax];
    FramePlaceRect &menu = places[kPlaceMenu];
    FramePlaceRect &vsb = places[kPlaceVertScroll];
    FramePlaceRect &hsb = places[kPlaceHorzScroll];
    FramePlaceRect &client = places[kPlaceClient];
    const RECTL &F = in.rclFrame;
    const RECTL &CL = in.rclClient;
    const bool fBorderStyle = (in.fsStyle & (FS_SIZEBORDER | FS_BORDER | FS_DLGBORDER)) != 0;
    const int b = in.cxBorder;
    const int cxFrame = Width(F);

    if (sys.fPresent) {
        sys.cx = in.cxSysMenu;
        sys.cy = in.cySysMenu;
        sys.x = F.xLeft + b;
        sys.y = F.yTop;
    }
    if (title.fPresent) {
        title.cx = std::min(in.cchTitle, std::max(0, Width(CL)));
        title.cy = in.cyTitleBar;
        title.y = F.yTop;
        title.x = F.xLeft + cxFrame / 2 - title.cx / 2;
        if (cxFrame % 2 == 0 && title.cx % 2 == 1)
            --title.x;
    }
    if (buttons.fPresent) {
        buttons.cx = in.cxMinMaxButton * std::max(0, in.cMinMaxItems);
        buttons.cy = in.cyMinMaxButton;
        buttons.x = F.xRight - buttons.cx + 1 - b;
        buttons.y = F.yTop;
    }
    // A frame too narrow for both: the system menu at the left edge, the buttons after it.
    if (b != 0 && sys.fPresent && buttons.fPresent && sys.x >= buttons.x) {
        sys.x = 0;
        buttons.x = sys.cx;
    }
    if (title.fPresent) {
        if (in.fsStyle & FS_TITLESPAN) {
            title.x = sys.fPresent ? sys.x + sys.cx : F.xLeft + b;
            const int xLast = buttons.fPresent ? buttons.x - 1 : F.xRight - b;
            title.cx = xLast - title.x + 1;
        } else {
            if (sys.fPresent && title.x < sys.x + sys.cx) {
                title.cx -= sys.x + sys.cx - title.x;
                title.x = sys.x + sys.cx;
            }
            if (buttons.fPresent && title.x + title.cx > buttons.x)
                title.cx = buttons.x - title.x;
        }
        title.cx = std::max(0, title.cx);
    }
    client.x = CL.xLeft;
    client.y = CL.yTop;
    client.cx = Width(CL);
    client.cy = Height(CL);
    if (menu.fPresent) {
        menu.cx = !fBorderStyle && vsb.fPresent ? cxFrame : client.cx;
        menu.cy = in.cyMenu;
        menu.x = CL.xLeft;
        menu.y = CL.yTop - menu.cy;
    }
    if (vsb.fPresent) {
        vsb.cx = in.cxVertScroll;
        vsb.cy = client.cy;
        vsb.x = CL.xRight + 1;
        vsb.y = CL.yTop;
    }
    if (hsb.fPresent) {
        hsb.cx = client.cx;
        hsb.cy = in.cyHorzScroll;
        hsb.x = CL.xLeft;
        hsb.y = CL.yBottom + 1;
    }
    // A maximized frame keeps its scroll bars on the parent: they move into the client.
    if (in.fMaximized) {
        if (vsb.fPresent && vsb.cx < client.cx) {
            client.cx -= vsb.cx;
            vsb.x -= vsb.cx;
            if (!fBorderStyle) {
                buttons.x -= vsb.cx;
                menu.cx -= vsb.cx;
            }
        }
        if (hsb.fPresent && hsb.cy < client.cy) {
            client.cy -= hsb.cy;
            hsb.y -= hsb.cy;
        }
        if (vsb.fPresent && hsb.fPresent) {
            if (vsb.cy > hsb.cy)
                vsb.cy -= hsb.cy;
            if (hsb.cx > vsb.cx)
                hsb.cx -= vsb.cx;
        }
    }
    return places;
}
