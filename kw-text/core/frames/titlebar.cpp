// The title bar ("#TBAR"): its window words hold the highlight flag, the normal cell
// and the highlighted cell; it paints the parent frame's text centred in them.
#include "kw-text/core/frames/titlebar.h"

#include "kw-text/core/frames/frames.h"
#include "kw-text/core/painting/painting.h"
#include "kw-text/core/queue/queue.h"
#include "kw-text/core/tracking/tracking.h"
#include <algorithm>
#include <string>

#include "kw-text/core/windows/wnd.h"

namespace {

// Byte offsets into the window words: each value is 16 bits wide, so the offsets step by two and a
// new one must not overlap these.
enum : int16_t {
    QWS_HILITE = 0,
    QWS_NORMALCELL = 2,
    QWS_HILITECELL = 4,
};

// Takes the two cells from mp2 when it is given, else works them out itself. The low half of mp1
// asks for a repaint, the high half names the colour set.
MRESULT SetColors(HWND hwnd, MPARAM mp1, MPARAM mp2)
{
    uint16_t acells[2];
    if (const auto *pcells = PVOIDFROMMP<const uint16_t>(mp2)) {
        // A foreign colour set is refused before anything is stored, so the old cells stay.
        if (SHORT2FROMMP(mp1) != CSC_TITLEBAR)
            return FALSE;
        acells[0] = pcells[0];
        acells[1] = pcells[1];
    } else {
        // The system colours go in first, so they stand when there is no parent or it leaves the
        // array untouched.
        acells[0] = WinQuerySysColor(SYSCLR_TITLEBAR);
        acells[1] = WinQuerySysColor(SYSCLR_TITLEBARHILITE);
        if (HWND hwndParent = WinQueryWindow(hwnd, QW_PARENT))
            WinSendMsg(hwndParent, WM_QUERYCOLORS, MPFROM2SHORT(WinQueryWindowUShort(hwnd, QWS_ID), CSC_TITLEBAR),
                       MPFROMP(acells));
    }
    WinSetWindowUShort(hwnd, QWS_NORMALCELL, acells[0]);
    WinSetWindowUShort(hwnd, QWS_HILITECELL, acells[1]);
    if (SHORT1FROMMP(mp1))
        WinInvalidateWindow(hwnd, FALSE);
    return TRUE;
}

void Paint(HWND hwnd, PS *pps)
{
    const bool fHilite = WinQueryWindowUShort(hwnd, QWS_HILITE) != 0;
    const uint16_t usCell = WinQueryWindowUShort(hwnd, fHilite ? QWS_HILITECELL : QWS_NORMALCELL);
    PsDrawBox(pps, nullptr, nullptr, usCell, PSO_FILL);
    HWND hwndFrame = WinQueryWindow(hwnd, QW_PARENT);
    if (const char *pszTitle = WinQueryWindowTextPtr(hwndFrame)) {
        RECTL rcl;
        WinQueryWindowRect(hwnd, &rcl);
        // A title is one line: a control byte in it (a file name's line feed) shows as
        // its glyph.
        uint16_t fs = DT_VCENTER | DT_ESCAPED;
        if (!(WinQueryWindowULong(hwnd, QWL_STYLE) & TBS_LEFT))
            fs |= DT_CENTER;
        const std::string szTitle =
            EscapeGlyphs(std::string_view(pszTitle, static_cast<size_t>(WinQueryWindowTextLength(hwndFrame))));
        WinDrawText(pps, static_cast<int16_t>(std::min<size_t>(szTitle.size(), INT16_MAX)), szTitle.c_str(), &rcl, 0, 0,
                    fs);
    }
    WinInvalidateRect(hwnd, nullptr, FALSE);
}

bool IsMinimizedOrMaximized(HWND hwndFrame)
{
    return (WinQueryWindowULong(hwndFrame, QWL_STYLE) & (WS_MINIMIZED | WS_MAXIMIZED)) != 0;
}

}  // namespace

MRESULT WinTitleBarWndProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    HWND hwndFrame = WinQueryWindow(hwnd, QW_PARENT);
    switch (msg) {
    case WM_CREATE:
        // FALSE skips the repaint here, since TBM_SETHILITE below invalidates the bar once both
        // cells are stored.
        WinSendMsg(hwnd, WM_SETCOLORS, MPFROM2SHORT(FALSE, CSC_TITLEBAR), 0);
        // The null test matters: with no parent and no active window, the comparison alone would
        // be null == null and highlight the bar.
        WinSendMsg(hwnd, TBM_SETHILITE, MPFROMSHORT(hwndFrame && WinQueryActiveWindow() == hwndFrame ? TRUE : FALSE),
                   0);
        return 0;
    case WM_SETCOLORS:
        return SetColors(hwnd, mp1, mp2);
    case WM_PAINT:
        Paint(hwnd, PVOIDFROMMP<PS>(mp1));
        return TRUE;
    case WM_BUTTON1DOWN:
        WinSetActiveWindow(hwndFrame);
        // Activation can run other windows' code, so the frame is checked again before tracking
        // starts.
        if (WinIsWindow(hwndFrame))
            WinSendMsg(hwndFrame, WM_TRACKFRAME, MPFROMSHORT(TF_MOVE), 0);
        return TRUE;
    case WM_BUTTON1DBLCLK:
        // A minimized frame is therefore restored, not maximized.
        WinSendMsg(hwndFrame, WM_SYSCOMMAND, MPFROMSHORT(IsMinimizedOrMaximized(hwndFrame) ? SC_RESTORE : SC_MAXIMIZE),
                   0);
        return TRUE;
    case TBM_SETHILITE:
        // Any nonzero value is stored as 1, which is what TBM_QUERYHILITE then returns.
        WinSetWindowUShort(hwnd, QWS_HILITE, SHORT1FROMMP(mp1) ? TRUE : FALSE);
        WinInvalidateWindow(hwnd, FALSE);
        return TRUE;
    case TBM_QUERYHILITE:
        return WinQueryWindowUShort(hwnd, QWS_HILITE);
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}
