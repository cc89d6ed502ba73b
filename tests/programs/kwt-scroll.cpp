// kwt-scroll: a scroll bar and a box on a toolkit desktop, for the end-to-end tests. The
// desktop owns the bar and moves its position as the bar asks; a click on the box drags
// it, "m" moves it and "s" sizes it with the keys. Rows 0 to 4 report what happened,
// the last row where the window system last saw the mouse (so a test can tell that one
// report was taken before it sends the next); Esc ends it.
#include <cstdio>
#include <string>

#include "kw-text/controls/controls.h"
#include "kw-text/device/display/display.h"
#include "kw-text/device/input/terminal-input.h"
#include "kw-text/kw-text.h"

namespace {

constexpr const char *kDesktopClass = "KwtScroll";
constexpr const char *kBoxClass = "KwtBox";
constexpr uint16_t kText = 0x1F00;  // bright white on blue
constexpr uint16_t kBox = 0x2F00;   // bright white on green
constexpr uint16_t kBarId = 1;

// Shared by both window procedures, the input hook and the painting. main fills in the handles
// once the windows exist; the event handlers write the strings and the counter and then call
// Repaint, and PaintDesktop turns them into text rows.
struct ScrollState {
    HWND hwndDesktop = nullptr;
    HWND hwndBar = nullptr;
    HWND hwndBox = nullptr;
    std::string szLast = "none";
    int cLineDown = 0;
    std::string szTrack = "none";
    std::string szMouse = "none";
};
ScrollState state;

void PaintRow(PS *pps, int16_t y, int16_t cx, const std::string &sz)
{
    PsWriteTextField(pps, 0, y, sz.c_str(), -1, cx, kText | ' ', 0);
}

// Asks the window system for the box's place each time, so the row shows where the box is now. The
// caller checks that hwndBox is set.
std::string BoxText()
{
    SWP swp;
    WinQueryWindowPos(state.hwndBox, &swp);
    return std::to_string(swp.x) + "," + std::to_string(swp.y) + " " + std::to_string(swp.cx) + "x" +
           std::to_string(swp.cy);
}

void PaintDesktop(HWND hwnd, PS *pps, int16_t cx, int16_t cy)
{
    // The fill comes first, since the rows are written over it.
    PsDrawBox(pps, nullptr, nullptr, 0x0700 | '.', PSO_FILL);
    PaintRow(pps, 0, cx, "kwt-scroll: drag, click, hold; m move, s size; Esc ends");
    // The bar holds the position; no copy is kept in state.
    const auto lPos = static_cast<int32_t>(WinSendMsg(state.hwndBar, SBM_QUERYPOS32, 0, 0));
    PaintRow(pps, 1, cx,
             "pos: " + std::to_string(lPos) + " last: " + state.szLast + " lines: " + std::to_string(state.cLineDown));
    PaintRow(pps, 2, cx, "box: " + (state.hwndBox ? BoxText() : std::string("-")));
    PaintRow(pps, 3, cx, "track: " + state.szTrack);
    PaintRow(pps, 4, cx, "mouse: " + state.szMouse);
    (void)cy;
    WinInvalidateRect(hwnd, nullptr, FALSE);
}

void Repaint() { WinInvalidateWindow(state.hwndDesktop, FALSE); }

// Every mouse move the queue hands out, to the main loop or to tracking's own.
BOOL InputHook(QMSG *pqmsg, uint16_t fs)
{
    // Only a move taken off the queue counts. One that is merely looked at would be reported too
    // early, and again when it is removed.
    if (pqmsg->msg == WM_MOUSEMOVE && fs == PM_REMOVE) {
        state.szMouse = std::to_string(pqmsg->ptl.x) + "," + std::to_string(pqmsg->ptl.y);
        Repaint();
    }
    // FALSE passes the message on, so the hook watches without swallowing input.
    return FALSE;
}

// The owner's part: the position moves by a line, a page or to the thumb.
void Scroll(uint16_t usCmd, int32_t lPos)
{
    const auto lNow = static_cast<int32_t>(WinSendMsg(state.hwndBar, SBM_QUERYPOS32, 0, 0));
    // Indexed by the scroll command's code, so the order must follow the SB_ values.
    static const char *const apszNames[] = {"",         "lineup",      "linedown",       "pageup",
                                            "pagedown", "slidertrack", "sliderposition", "endscroll"};
    // The table has eight entries, 0 to 7; a higher code shows as "?".
    state.szLast = usCmd < 8 ? apszNames[usCmd] : "?";
    // A command without a case below, such as the end of scrolling, sends the present position
    // back unchanged.
    int32_t lNew = lNow;
    switch (usCmd) {
    case SB_LINEUP:
        lNew = lNow - 1;
        break;
    case SB_LINEDOWN:
        lNew = lNow + 1;
        // Counted apart from szLast, which a later command overwrites, so the repeats of a held
        // arrow can still be told.
        ++state.cLineDown;
        break;
    case SB_PAGEUP:
        lNew = lNow - 10;
        break;
    case SB_PAGEDOWN:
        lNew = lNow + 10;
        break;
    // Only these two use lPos; the other commands step from the bar's position, so from 20 a line
    // down gives 21 and a page down 30.
    case SB_SLIDERTRACK:
    case SB_SLIDERPOSITION:
        lNew = lPos;
        break;
    }
    // Going through uint32_t keeps a negative value to its 32 bits, without sign extension into a
    // wider MPARAM: -1 travels as 0xFFFFFFFF.
    WinSendMsg(state.hwndBar, SBM_SETPOS32, static_cast<MPARAM>(static_cast<uint32_t>(lNew)), 0);
    Repaint();
}

// Moves or sizes the box on the desktop with WinTrackRect.
void TrackBox(uint16_t fs)
{
    SWP swp;
    WinQueryWindowPos(state.hwndBox, &swp);
    TRACKINFO ti;
    ti.fs = static_cast<uint16_t>(fs | TF_PARTINBOUNDARY);
    WinSetRectFromPosSize(&ti.rcTrack, swp.x, swp.y, swp.cx, swp.cy);
    WinQueryWindowRect(state.hwndDesktop, &ti.rcBoundary);
    ti.cxMinTrack = 4;
    ti.cyMinTrack = 2;
    ti.cxGrid = ti.cyGrid = 1;
    ti.cxKeepRight = ti.cyKeepBottom = ti.cxKeepLeft = ti.cyKeepTop = 1;
    // Returns only when tracking has ended. On FALSE the box is not touched and keeps its old
    // place and size.
    if (!WinTrackRect(state.hwndDesktop, nullptr, &ti)) {
        state.szTrack = "cancelled";
    } else {
        state.szTrack = "accepted";
        // The right and bottom edges belong to the rectangle, hence the + 1: columns 10 to 21 make
        // a width of 21 - 10 + 1 = 12.
        WinSetWindowPos(state.hwndBox, nullptr, ti.rcTrack.xLeft, ti.rcTrack.yTop,
                        static_cast<int16_t>(ti.rcTrack.xRight - ti.rcTrack.xLeft + 1),
                        static_cast<int16_t>(ti.rcTrack.yBottom - ti.rcTrack.yTop + 1), SWP_MOVE | SWP_SIZE);
    }
    Repaint();
}

void OnChar(HWND hwnd, MPARAM mp1, MPARAM mp2)
{
    // Releases are dropped, or letting go of "m" or "s" could start tracking a second time.
    if (KeyFlagsFromMp(mp1) & KC_KEYUP)
        return;
    const uint16_t ch = CharFromMp(mp2);
    // WM_QUIT makes WinGetMsg return FALSE, which ends the loop in main.
    if (VirtualKeyFromMp(mp2) == VK_ESC)
        WinPostMsg(hwnd, WM_QUIT, 0, 0);
    else if (ch == 'm')
        TrackBox(TF_MOVE | TF_SETPOINTERPOS);
    else if (ch == 's')
        TrackBox(TF_SETPOINTERPOS);
}

MRESULT DesktopProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_PAINT:
        PaintDesktop(hwnd, PVOIDFROMMP<PS>(mp1), static_cast<int16_t>(SHORT1FROMMP(mp2)),
                     static_cast<int16_t>(SHORT2FROMMP(mp2)));
        return TRUE;
    case WM_HSCROLL:
        // The 32-bit position arrives in halves, the high one in mp1 and the low one beside the
        // command in mp2: 1 and 2 give 0x10002, or 65538. Widening to unsigned before the shift
        // keeps a high half with its top bit set from overflowing an int.
        Scroll(SHORT2FROMMP(mp2),
               static_cast<int32_t>((static_cast<uint32_t>(SHORT2FROMMP(mp1)) << 16) | SHORT1FROMMP(mp2)));
        return 0;
    case WM_CHAR:
        OnChar(hwnd, mp1, mp2);
        return TRUE;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

MRESULT BoxProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_PAINT:
        PsDrawBox(PVOIDFROMMP<PS>(mp1), nullptr, "\xDA\xBF\xC0\xD9\xC4\xC4\xB3\xB3", kBox | ' ', PSO_FILL | PSO_BORDER);
        WinInvalidateRect(hwnd, nullptr, FALSE);
        return TRUE;
    case WM_BUTTON1DOWN:
        // Unlike the keys, a click needs no TF_SETPOINTERPOS: the pointer is already on the box.
        TrackBox(TF_MOVE);
        return TRUE;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

}  // namespace

int main()
{
    if (!VioOpen()) {
        std::fprintf(stderr, "kwt-scroll: %s\n", VioQueryOpenError());
        return 1;
    }
    InpSetDevice(&TheTerminalInput());
    WinProvideControlClasses();
    // The chain stops at the first step that fails.
    if (!WinInitialize(0) || !WinCreateMsgQueue(nullptr, 32) || !WinRegisterClass(kDesktopClass, DesktopProc, 0, 0) ||
        !WinRegisterClass(kBoxClass, BoxProc, 0, 0)) {
        // The display is closed before the message is printed, so the text goes to the ordinary
        // screen.
        VioClose();
        std::fprintf(stderr, "kwt-scroll: the window system did not start\n");
        return 1;
    }
    // WS_CLIPCHILDREN keeps the desktop's fill from painting over the bar and the box.
    state.hwndDesktop =
        WinCreateWindow(nullptr, kDesktopClass, nullptr, WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                        WinQuerySysValue(SV_CXSCREEN), WinQuerySysValue(SV_CYSCREEN), nullptr, HWND_BOTTOM, 0, nullptr);
    if (state.hwndDesktop) {
        // The desktop is owner as well as parent, so the bar's WM_HSCROLL messages come to
        // DesktopProc.
        state.hwndBar = WinCreateWindow(state.hwndDesktop, "#SBAR", nullptr, WS_VISIBLE | SBS_HORZ, 2, 5, 22, 1,
                                        state.hwndDesktop, HWND_TOP, kBarId, nullptr);
        state.hwndBox = WinCreateWindow(state.hwndDesktop, kBoxClass, nullptr, WS_VISIBLE, 10, 10, 12, 4, nullptr,
                                        HWND_TOP, 2, nullptr);
        // Keys go to the window with the focus, and DesktopProc is the one that handles them.
        WinSetFocus(state.hwndDesktop);
        WinSetHook(HookProc(InputHook), HK_INPUT);
        Repaint();
    }
    QMSG qmsg;
    // Without a desktop the loop is skipped and the cleanup below still runs.
    while (state.hwndDesktop && WinGetMsg(&qmsg, nullptr, 0, 0))
        WinDispatchMsg(&qmsg);
    // Released before the desktop is destroyed, because the hook repaints through its handle.
    WinReleaseHook(HookProc(InputHook), HK_INPUT);
    if (state.hwndDesktop)
        WinDestroyWindow(state.hwndDesktop);
    WinDestroyMsgQueue();
    WinTerminate(0);
    VioClose();
    InpSetDevice(nullptr);
    std::printf("kwt-scroll ended\n");
    return 0;
}
