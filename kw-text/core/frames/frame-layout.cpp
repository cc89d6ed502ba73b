// The frame's geometry: the insets its controls and border take (WinCalcFrameRect),
// the layout of the frame controls and the client, the smallest frame, and where a
// maximized frame goes so that its top controls stay on the parent's top rows.
#include <algorithm>
#include <array>
#include <vector>

#include "kw-text/core/frames/frame-format.h"
#include "kw-text/core/frames/frame-internal.h"
#include "kw-text/core/queue/queue.h"
#include "kw-text/core/resources/resource.h"
#include "kw-text/core/windows/wnd.h"

namespace {

// Rectangles include both edges, so xLeft 0 and xRight 79 make a width of 80, and a right edge one
// less than the left makes 0. The same holds for rows.
int16_t Width(const RECTL &rcl) { return Clamp16(rcl.xRight - rcl.xLeft + 1); }
int16_t Height(const RECTL &rcl) { return Clamp16(rcl.yBottom - rcl.yTop + 1); }

// Columns and rows lost on each side between a frame's outer rectangle and its client.
struct Insets {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// An absent or hidden control counts as 0, so the client grows into its place as soon as the
// control is hidden.
int16_t ControlValue(HWND hwndFrame, uint16_t id, int16_t sv)
{
    return FrameVisibleControl(hwndFrame, id) ? WinQuerySysValue(sv) : int16_t{0};
}

// The rows the controls on top take, without the menu bar.
int TopControlsHeight(HWND hwndFrame)
{
    return std::max({ControlValue(hwndFrame, FID_SYSMENU, SV_CYSYSMENU),
                     ControlValue(hwndFrame, FID_TITLEBAR, SV_CYTITLEBAR),
                     ControlValue(hwndFrame, FID_MINMAX, SV_CYMINMAXBUTTON)});
}

// Title bar, buttons and scroll bars lie on the border's own rows and columns, so each side takes
// the larger of the two, not the sum. The menu bar lies below the title row and is added. With a
// border of 1 by 1, a title bar of 1 row and a menu of 1 row, the top inset is max(1, 1) + 1 = 2.
Insets FrameInsets(HWND hwndFrame)
{
    POINTL ptlBorder;
    // Asked by message, not read from the window words, so a window procedure put before
    // WinFrameWndProc can answer with another border.
    WinSendMsg(hwndFrame, WM_QUERYBORDERSIZE, MPFROMP(&ptlBorder), 0);
    Insets in;
    in.left = ptlBorder.x;
    in.right = std::max<int>(ptlBorder.x, ControlValue(hwndFrame, FID_VERTSCROLL, SV_CXVSCROLL));
    in.top = std::max<int>(TopControlsHeight(hwndFrame), ptlBorder.y) + ControlValue(hwndFrame, FID_MENU, SV_CYMENU);
    in.bottom = std::max<int>(ptlBorder.y, ControlValue(hwndFrame, FID_HORZSCROLL, SV_CYHSCROLL));
    return in;
}

// The windows of the places that show, in the layout's order; the client counts only
// while it is visible.
std::array<HWND, kFramePlaceCount> PlaceWindows(HWND hwndFrame)
{
    std::array<HWND, kFramePlaceCount> ahwnd{};
    ahwnd[kPlaceSysMenu] = FrameVisibleControl(hwndFrame, FID_SYSMENU);
    ahwnd[kPlaceTitleBar] = FrameVisibleControl(hwndFrame, FID_TITLEBAR);
    ahwnd[kPlaceMinMax] = FrameVisibleControl(hwndFrame, FID_MINMAX);
    ahwnd[kPlaceMenu] = FrameVisibleControl(hwndFrame, FID_MENU);
    ahwnd[kPlaceVertScroll] = FrameVisibleControl(hwndFrame, FID_VERTSCROLL);
    ahwnd[kPlaceHorzScroll] = FrameVisibleControl(hwndFrame, FID_HORZSCROLL);
    if (HWND hwndClient = WinWindowFromID(hwndFrame, FID_CLIENT); hwndClient && WndHasStyle(hwndClient, WS_VISIBLE))
        ahwnd[kPlaceClient] = hwndClient;
    return ahwnd;
}

// What the layout depends on: the frame's rectangle with and without its insets, its
// style and state, its controls, and the system values that size them.
FrameLayoutInput QueryLayoutInput(HWND hwndFrame, const RECTL &rclFrame,
                                  const std::array<HWND, kFramePlaceCount> &ahwnd)
{
    FrameLayoutInput in;
    in.rclFrame = rclFrame;
    in.rclClient = rclFrame;
    // Shrinks the copy in place; rclFrame keeps the outer rectangle because the layout needs both.
    WinCalcFrameRect(hwndFrame, &in.rclClient, TRUE);
    in.fsStyle = FrameStyle(hwndFrame);
    in.fMaximized = WndHasStyle(hwndFrame, WS_MAXIMIZED);
    in.cxBorder = FrameLayoutBorder(hwndFrame);
    for (size_t i = 0; i < ahwnd.size(); ++i)
        in.afPresent[i] = ahwnd[i] != nullptr;
    in.cchTitle = WinQueryWindowUShort(hwndFrame, QWS_CCHTITLE);
    // Only a shown control is asked for its item count; otherwise the field keeps its initial
    // value.
    if (HWND hwndButtons = ahwnd[kPlaceMinMax])
        in.cMinMaxItems = static_cast<int>(WinSendMsg(hwndButtons, MM_QUERYITEMCOUNT, 0, 0));
    in.cxSysMenu = WinQuerySysValue(SV_CXSYSMENU);
    in.cySysMenu = WinQuerySysValue(SV_CYSYSMENU);
    in.cyTitleBar = WinQuerySysValue(SV_CYTITLEBAR);
    in.cxMinMaxButton = WinQuerySysValue(SV_CXMINMAXBUTTON);
    in.cyMinMaxButton = WinQuerySysValue(SV_CYMINMAXBUTTON);
    in.cyMenu = WinQuerySysValue(SV_CYMENU);
    in.cxVertScroll = WinQuerySysValue(SV_CXVSCROLL);
    in.cyHorzScroll = WinQuerySysValue(SV_CYHSCROLL);
    return in;
}

// Moves the windows of the places that show, at most n of them; the number moved.
uint16_t ApplyLayout(const FrameLayout &layout, const std::array<HWND, kFramePlaceCount> &ahwnd, SWP *pswp, uint16_t n)
{
    // Both the next free slot and the number of windows moved. Hidden places are skipped without a
    // gap, so the first cswp entries are the valid ones, and n keeps the writes inside the
    // caller's array.
    uint16_t cswp = 0;
    for (size_t i = 0; i < layout.size() && cswp < n; ++i) {
        const FramePlaceRect &place = layout[i];
        if (!ahwnd[i])
            continue;
        // SWP lists the height before the width and y before x. A width that a narrow frame has
        // driven below zero becomes 0.
        pswp[cswp++] = SWP{SWP_SIZE | SWP_MOVE,
                           Clamp16(place.cy),
                           Clamp16(std::max(0, place.cx)),
                           Clamp16(place.y),
                           Clamp16(place.x),
                           nullptr,
                           ahwnd[i]};
    }
    WinSetMultWindowPos(pswp, cswp);
    return cswp;
}

}  // namespace

// Converts in place and in both directions: TRUE turns a frame rectangle into its client's, FALSE
// a client rectangle into the frame around it. With insets of 1 left, right and bottom and 2 on
// top, {0, 0, 79, 24} becomes {1, 2, 78, 23}, and FALSE leads back. A frame smaller than its
// insets yields an inverted rectangle, which is not corrected here.
BOOL WinCalcFrameRect(HWND hwndFrame, RECTL *prcl, BOOL fClient)
{
    if (!WinIsWindow(hwndFrame) || !prcl)
        return FALSE;
    const Insets in = FrameInsets(hwndFrame);
    const int s = fClient ? 1 : -1;
    *prcl = RECTL{Clamp16(prcl->xLeft + s * in.left), Clamp16(prcl->yTop + s * in.top),
                  Clamp16(prcl->xRight - s * in.right), Clamp16(prcl->yBottom - s * in.bottom)};
    return TRUE;
}

// Works from the inside out: an empty client, {0, 0, -1, -1}, is made just large enough for both
// arrows of each shown scroll bar and then grown by the insets. With no scroll bars and insets of
// 1 all round the result is {-1, -1, 0, 0}, a frame of 2 by 2.
SIZEL FrameMinimumSize(HWND hwndFrame)
{
    RECTL rcl{0, 0, -1, -1};
    if (FrameVisibleControl(hwndFrame, FID_VERTSCROLL))
        rcl.yBottom = Clamp16(2 * WinQuerySysValue(SV_CYVSCROLLARROW) - 1);
    if (FrameVisibleControl(hwndFrame, FID_HORZSCROLL))
        rcl.xRight = Clamp16(2 * WinQuerySysValue(SV_CXHSCROLLARROW) - 1);
    WinCalcFrameRect(hwndFrame, &rcl, FALSE);
    // A frame with neither border nor controls would come out as 0 by 0, so each side is held at 1
    // or more.
    return SIZEL{std::max<int16_t>(1, Width(rcl)), std::max<int16_t>(1, Height(rcl))};
}

// The parent's rectangle is treated as a client and grown by the insets, so the side and bottom
// borders fall outside the parent. Its top is first moved down by the height of the top controls,
// which the growth takes back. For a parent of {0, 0, 79, 24}, a border of 1 and a title bar of 1
// row, yTop goes to 1 and the result is {-1, 0, 80, 25}: the title stays on row 0.
BOOL FrameMaximizedRect(HWND hwndFrame, RECTL *prcl)
{
    if (!WinIsWindow(hwndFrame) || !hwndFrame->hwndParent || !prcl)
        return FALSE;
    RECTL rcl;
    WinQueryWindowRect(hwndFrame->hwndParent, &rcl);
    const int t = TopControlsHeight(hwndFrame) + ControlValue(hwndFrame, FID_MENU, SV_CYMENU);
    // In a parent no taller than the controls the move would leave no row for the client, so it is
    // left out.
    if (Height(rcl) > t)
        rcl.yTop = Clamp16(rcl.yTop + t);
    WinCalcFrameRect(hwndFrame, &rcl, FALSE);
    *prcl = rcl;
    return TRUE;
}

// Starts a new layout: the control count sizes the array, and FrameFormat fills it when
// WM_FORMATFRAME arrives. The array and the rectangle live only until that send returns, so a
// receiver must not keep the pointers.
void FrameUpdate(HWND hwndFrame)
{
    const auto n = static_cast<uint16_t>(WinSendMsg(hwndFrame, WM_QUERYFRAMECTLCOUNT, 0, 0));
    // The count is asked by message, and its handler may have destroyed the frame.
    if (n == 0 || !WinIsWindow(hwndFrame))
        return;
    std::vector<SWP> aswp(n);
    RECTL rcl;
    WinQueryWindowRect(hwndFrame, &rcl);
    WinSendMsg(hwndFrame, WM_FORMATFRAME, MPFROMP(aswp.data()), MPFROMP(&rcl));
}

// The client is offered the layout first; a nonzero answer means it has done the work, and the
// frame then moves nothing. Otherwise the frame lays out its places and returns how many windows
// it moved.
MRESULT FrameFormat(HWND hwndFrame, SWP *pswp, const RECTL *prclFrame)
{
    if (!pswp || !prclFrame)
        return 0;
    if (HWND hwndClient = WinWindowFromID(hwndFrame, FID_CLIENT))
        if (WinSendMsg(hwndClient, WM_FORMATFRAME, MPFROMP(pswp), MPFROMP(prclFrame)) != 0)
            return 0;
    // The client's handler may have destroyed the frame.
    if (!WinIsWindow(hwndFrame))
        return 0;
    // The array comes without a length, so the count is asked again as its limit. Whoever sends
    // WM_FORMATFRAME must supply at least that many entries.
    const auto n = static_cast<uint16_t>(WinSendMsg(hwndFrame, WM_QUERYFRAMECTLCOUNT, 0, 0));
    const std::array<HWND, kFramePlaceCount> ahwnd = PlaceWindows(hwndFrame);
    const FrameLayout layout = LayOutFrame(QueryLayoutInput(hwndFrame, *prclFrame, ahwnd));
    return ApplyLayout(layout, ahwnd, pswp, n);
}
