// The frame's geometry: the insets its controls and border take (WinCalcFrameRect),
// the layout of the frame controls and the client, the smallest frame, and where a
// maximized frame goes so that its top controls stay on the parent's top rows.
#include <algorithm>
#include <vector>

#include "kw-text/core/frames/frame-internal.h"
#include "kw-text/core/queue/queue.h"
#include "kw-text/core/resources/resource.h"
#include "kw-text/core/windows/wnd.h"

namespace {

int16_t Width(const RECTL &rcl) { return Clamp16(rcl.xRight - rcl.xLeft + 1); }
int16_t Height(const RECTL &rcl) { return Clamp16(rcl.yBottom - rcl.yTop + 1); }

struct Insets {
    int left = 0, top = 0, right = 0, bottom = 0;
};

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

Insets FrameInsets(HWND hwndFrame)
{
    POINTL ptlBorder;
    WinSendMsg(hwndFrame, WM_QUERYBORDERSIZE, MPFROMP(&ptlBorder), 0);
    Insets in;
    in.left = ptlBorder.x;
    in.right = std::max<int>(ptlBorder.x, ControlValue(hwndFrame, FID_VERTSCROLL, SV_CXVSCROLL));
    in.top = std::max<int>(TopControlsHeight(hwndFrame), ptlBorder.y) + ControlValue(hwndFrame, FID_MENU, SV_CYMENU);
    in.bottom = std::max<int>(ptlBorder.y, ControlValue(hwndFrame, FID_HORZSCROLL, SV_CYHSCROLL));
    return in;
}

// One control's place while the layout is worked out.
struct Place {
    HWND hwnd = nullptr;
    int x = 0, y = 0, cx = 0, cy = 0;
    explicit operator bool() const { return hwnd != nullptr; }
};

}  // namespace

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

SIZEL FrameMinimumSize(HWND hwndFrame)
{
    RECTL rcl{0, 0, -1, -1};
    if (FrameVisibleControl(hwndFrame, FID_VERTSCROLL))
        rcl.yBottom = Clamp16(2 * WinQuerySysValue(SV_CYVSCROLLARROW) - 1);
    if (FrameVisibleControl(hwndFrame, FID_HORZSCROLL))
        rcl.xRight = Clamp16(2 * WinQuerySysValue(SV_CXHSCROLLARROW) - 1);
    WinCalcFrameRect(hwndFrame, &rcl, FALSE);
    return SIZEL{std::max<int16_t>(1, Width(rcl)), std::max<int16_t>(1, Height(rcl))};
}

BOOL FrameMaximizedRect(HWND hwndFrame, RECTL *prcl)
{
    if (!WinIsWindow(hwndFrame) || !hwndFrame->hwndParent || !prcl)
        return FALSE;
    RECTL rcl;
    WinQueryWindowRect(hwndFrame->hwndParent, &rcl);
    const int t = TopControlsHeight(hwndFrame) + ControlValue(hwndFrame, FID_MENU, SV_CYMENU);
    if (Height(rcl) > t)
        rcl.yTop = Clamp16(rcl.yTop + t);
    WinCalcFrameRect(hwndFrame, &rcl, FALSE);
    *prcl = rcl;
    return TRUE;
}

void FrameUpdate(HWND hwndFrame)
{
    const auto n = static_cast<uint16_t>(WinSendMsg(hwndFrame, WM_QUERYFRAMECTLCOUNT, 0, 0));
    if (n == 0 || !WinIsWindow(hwndFrame))
        return;
    std::vector<SWP> aswp(n);
    RECTL rcl;
    WinQueryWindowRect(hwndFrame, &rcl);
    WinSendMsg(hwndFrame, WM_FORMATFRAME, MPFROMP(aswp.data()), MPFROMP(&rcl));
}

MRESULT FrameFormat(HWND hwndFrame, SWP *pswp, const RECTL *prclFrame)
{
    if (!pswp || !prclFrame)
        return 0;
    if (HWND hwndClient = WinWindowFromID(hwndFrame, FID_CLIENT))
        if (WinSendMsg(hwndClient, WM_FORMATFRAME, MPFROMP(pswp), MPFROMP(prclFrame)) != 0)
            return 0;
    if (!WinIsWindow(hwndFrame))
        return 0;
    const auto n = static_cast<uint16_t>(WinSendMsg(hwndFrame, WM_QUERYFRAMECTLCOUNT, 0, 0));
    const RECTL F = *prclFrame;
    RECTL CL = F;
    WinCalcFrameRect(hwndFrame, &CL, TRUE);
    const uint16_t fsStyle = FrameStyle(hwndFrame);
    const bool fBorderStyle = (fsStyle & (FS_SIZEBORDER | FS_BORDER | FS_DLGBORDER)) != 0;
    const int b = FrameLayoutBorder(hwndFrame);
    const int cxFrame = Width(F);

    Place sys{FrameVisibleControl(hwndFrame, FID_SYSMENU)};
    if (sys) {
        sys.cx = WinQuerySysValue(SV_CXSYSMENU);
        sys.cy = WinQuerySysValue(SV_CYSYSMENU);
        sys.x = F.xLeft + b;
        sys.y = F.yTop;
    }
    Place title{FrameVisibleControl(hwndFrame, FID_TITLEBAR)};
    if (title) {
        title.cx = std::min<int>(WinQueryWindowUShort(hwndFrame, QWS_CCHTITLE), std::max<int>(0, Width(CL)));
        title.cy = WinQuerySysValue(SV_CYTITLEBAR);
        title.y = F.yTop;
        title.x = F.xLeft + cxFrame / 2 - title.cx / 2;
        if (cxFrame % 2 == 0 && title.cx % 2 == 1)
            --title.x;
    }
    Place buttons{FrameVisibleControl(hwndFrame, FID_MINMAX)};
    if (buttons) {
        const auto cItems = static_cast<int>(WinSendMsg(buttons.hwnd, MM_QUERYITEMCOUNT, 0, 0));
        buttons.cx = WinQuerySysValue(SV_CXMINMAXBUTTON) * std::max(0, cItems);
        buttons.cy = WinQuerySysValue(SV_CYMINMAXBUTTON);
        buttons.x = F.xRight - buttons.cx + 1 - b;
        buttons.y = F.yTop;
    }
    // A frame too narrow for both: the system menu at the left edge, the buttons after it.
    if (b != 0 && sys && buttons && sys.x >= buttons.x) {
        sys.x = 0;
        buttons.x = sys.cx;
    }
    if (title) {
        if (fsStyle & FS_TITLESPAN) {
            title.x = sys ? sys.x + sys.cx : F.xLeft + b;
            const int xLast = buttons ? buttons.x - 1 : F.xRight - b;
            title.cx = xLast - title.x + 1;
        } else {
            if (sys && title.x < sys.x + sys.cx) {
                title.cx -= sys.x + sys.cx - title.x;
                title.x = sys.x + sys.cx;
            }
            if (buttons && title.x + title.cx > buttons.x)
                title.cx = buttons.x - title.x;
        }
        title.cx = std::max(0, title.cx);
    }
    Place client{WinWindowFromID(hwndFrame, FID_CLIENT)};
    if (client && !WndHasStyle(client.hwnd, WS_VISIBLE))
        client.hwnd = nullptr;
    client.x = CL.xLeft;
    client.y = CL.yTop;
    client.cx = Width(CL);
    client.cy = Height(CL);
    Place vsb{FrameVisibleControl(hwndFrame, FID_VERTSCROLL)};
    Place menu{FrameVisibleControl(hwndFrame, FID_MENU)};
    if (menu) {
        menu.cx = !fBorderStyle && vsb ? cxFrame : client.cx;
        menu.cy = WinQuerySysValue(SV_CYMENU);
        menu.x = CL.xLeft;
        menu.y = CL.yTop - menu.cy;
    }
    if (vsb) {
        vsb.cx = WinQuerySysValue(SV_CXVSCROLL);
        vsb.cy = client.cy;
        vsb.x = CL.xRight + 1;
        vsb.y = CL.yTop;
    }
    Place hsb{FrameVisibleControl(hwndFrame, FID_HORZSCROLL)};
    if (hsb) {
        hsb.cx = client.cx;
        hsb.cy = WinQuerySysValue(SV_CYHSCROLL);
        hsb.x = CL.xLeft;
        hsb.y = CL.yBottom + 1;
    }
    // A maximized frame keeps its scroll bars on the parent: they move into the client.
    if (WndHasStyle(hwndFrame, WS_MAXIMIZED)) {
        if (vsb && vsb.cx < client.cx) {
            client.cx -= vsb.cx;
            vsb.x -= vsb.cx;
            if (!fBorderStyle) {
                buttons.x -= vsb.cx;
                menu.cx -= vsb.cx;
            }
        }
        if (hsb && hsb.cy < client.cy) {
            client.cy -= hsb.cy;
            hsb.y -= hsb.cy;
        }
        if (vsb && hsb) {
            if (vsb.cy > hsb.cy)
                vsb.cy -= hsb.cy;
            if (hsb.cx > vsb.cx)
                hsb.cx -= vsb.cx;
        }
    }

    uint16_t cswp = 0;
    for (const Place *pplace : {&sys, &title, &buttons, &menu, &vsb, &hsb, &client}) {
        if (!*pplace)
            continue;
        if (cswp >= n)
            break;
        pswp[cswp++] = SWP{SWP_SIZE | SWP_MOVE, Clamp16(pplace->cy), Clamp16(std::max(0, pplace->cx)),
                           Clamp16(pplace->y),  Clamp16(pplace->x),  nullptr,
                           pplace->hwnd};
    }
    WinSetMultWindowPos(pswp, cswp);
    return cswp;
}
