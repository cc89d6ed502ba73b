// kwt-tree: a tree control filling a toolkit desktop below three report rows, for the
// end-to-end tests: groups of a hundred records (each tenth with a reply under it),
// with the expand marks, lines, both bars and multiple selection when asked. Rows 0
// to 2 report the last notice, the top and cursor items and the selection; Esc ends it.
// Usage: kwt-tree [items] [multi]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "kw-text/controls/controls.h"
#include "kw-text/controls/tree.h"
#include "kw-text/device/display/display.h"
#include "kw-text/device/input/terminal-input.h"
#include "kw-text/kw-text.h"

namespace {

constexpr const char *kDesktopClass = "KwtTree";
constexpr uint16_t kText = 0x1F00;  // bright white on blue
constexpr uint16_t kTreeId = 20;

constexpr const char *kNoticeNames[] = {"", "enter", "select", "expand", "scroll", "hscroll", "setfocus", "killfocus"};

// Shared by the painting code and the window procedure: main stores the two handles as it makes
// the windows, DesktopProc rewrites szLast on a notice, and PaintDesktop shows it. The other
// figures on the report rows are not kept here but asked of the tree at each paint.
struct TreeState {
    HWND hwndDesktop = nullptr;
    HWND hwndTree = nullptr;
    std::string szLast = "none";
};
TreeState state;

void PaintRow(PS *pps, int16_t y, int16_t cx, const std::string &sz)
{
    // The attribute sits in the high byte and the blank in the low one, so the row is filled to cx
    // columns and a shorter text leaves nothing of a longer one behind.
    PsWriteTextField(pps, 0, y, sz.c_str(), -1, cx, kText | ' ', 0);
}

// Walks the selection by asking for the next selected item from one past the last answer, until
// the answer is negative. At most six indexes are listed, so the row stays short: items 3 and 7
// give "3,7", and a seventh selected item is left out.
std::string Selection()
{
    std::string s;
    int c = 0;
    for (auto i = static_cast<int32_t>(WinSendMsg(state.hwndTree, TM_QUERYSELECTION, MPFROMITEM(-1), 0));
         i >= 0 && c < 6; i = static_cast<int32_t>(WinSendMsg(state.hwndTree, TM_QUERYSELECTION, MPFROMITEM(i + 1), 0)))
        s += (c++ ? "," : "") + std::to_string(i);
    return s.empty() ? "none" : s;
}

void PaintDesktop(HWND hwnd, PS *pps, int16_t cx)
{
    // The fill has to come before the rows, as it would wipe them out afterwards.
    PsDrawBox(pps, nullptr, nullptr, 0x0700 | ' ', PSO_FILL);
    PaintRow(pps, 0, cx, "kwt-tree: keys, mouse, +/- expand; Esc ends. last: " + state.szLast);
    PaintRow(pps, 1, cx,
             "top: " + std::to_string(WinSendMsg(state.hwndTree, TM_QUERYTOPINDEX, 0, 0)) +
                 " count: " + std::to_string(WinSendMsg(state.hwndTree, TM_QUERYCOUNT, 0, 0)) +
                 " hscroll: " + std::to_string(WinSendMsg(state.hwndTree, TM_QUERYHSCROLL, 0, 0)));
    PaintRow(pps, 2, cx, "selected: " + Selection());
    WinInvalidateRect(hwnd, nullptr, FALSE);
}

void Repaint() { WinInvalidateWindow(state.hwndDesktop, FALSE); }

MRESULT DesktopProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_PAINT:
        PaintDesktop(hwnd, PVOIDFROMMP<PS>(mp1), static_cast<int16_t>(SHORT1FROMMP(mp2)));
        return TRUE;
    case WM_CONTROL: {
        const uint16_t usCode = SHORT2FROMMP(mp1);
        // Focus notices are dropped before szLast is touched, so the row keeps the last notice
        // that tells of an item, and the first WinSetFocus in main leaves it at "none".
        if (usCode == TN_SETFOCUS || usCode == TN_KILLFOCUS)
            return 0;
        // The code is the index into kNoticeNames, whose order must therefore follow the TN_
        // values; a code of 8 or more shows as "?". Code 3 with item 100 and a high part of 0
        // reads "expand 100 0".
        state.szLast = std::string(usCode < std::size(kNoticeNames) ? kNoticeNames[usCode] : "?") + " " +
                       std::to_string(ITEMFROMMP(mp2)) + " " + std::to_string(ITEMHIGHFROMMP(mp2));
        Repaint();
        return 0;
    }
    case WM_CHAR:
        // Only the key going down counts, so one press of Esc posts one WM_QUIT, which makes
        // WinGetMsg return false and ends the loop in main.
        if (!(KeyFlagsFromMp(mp1) & KC_KEYUP) && VirtualKeyFromMp(mp2) == VK_ESC)
            WinPostMsg(hwnd, WM_QUIT, 0, 0);
        return TRUE;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

void Fill(int32_t cItems)
{
    // Refresh stays off until all items are in and their states are set, so the tree need not
    // redraw for each one.
    WinSendMsg(state.hwndTree, TM_DISABLEREFRESH, 0, 0);
    TREEITEM ti;
    for (int32_t i = 0, iLevel = 0; i < cItems; ++i) {
        std::string s;
        if (i % 100 == 0) {
            iLevel = 0;
            s = "Group " + std::to_string(i / 100);
        } else if (i % 10 == 1 && i % 100 != 1) {
            iLevel = 2;
            s = "Re: record " + std::to_string(i - 1) +
                " (a reply long enough to scroll the view sideways past its right edge)";
        } else {
            iLevel = 1;
            s = "Record " + std::to_string(i);
        }
        ti.pszText = s.c_str();
        // Index -1 appends, so items go in from top to bottom and the level alone says what an
        // item hangs under. The text pointer is good only for this pass of the loop, as s is made
        // anew in the next.
        WinSendMsg(state.hwndTree, TM_INSERTITEM, MPFROMITEM(-1, static_cast<uint16_t>(iLevel)), MPFROMP(&ti));
    }
    WinSendMsg(state.hwndTree, TM_SETITEMSTATE, MPFROMITEM(0), MPFROM2SHORT(TIS_CURRENT, TIS_CURRENT));
    WinSendMsg(state.hwndTree, TM_SETITEMSTATE, MPFROMITEM(3), MPFROM2SHORT(TIS_GREY, TIS_GREY));
    WinSendMsg(state.hwndTree, TM_ENABLEREFRESH, 0, 0);
}

}  // namespace

int main(int argc, char **argv)
{
    // Text that is not a number counts as 0 and leaves the tree empty, so "multi" works only as
    // the second argument, after a count.
    const int32_t cItems = argc > 1 ? static_cast<int32_t>(std::strtol(argv[1], nullptr, 10)) : 1000;
    const bool fMultiple = argc > 2 && std::strcmp(argv[2], "multi") == 0;
    if (!VioOpen()) {
        std::fprintf(stderr, "kwt-tree: %s\n", VioQueryOpenError());
        return 1;
    }
    InpSetDevice(&TheTerminalInput());
    WinProvideControlClasses();
    if (!WinInitialize(0) || !WinCreateMsgQueue(nullptr, 32) || !WinRegisterClass(kDesktopClass, DesktopProc, 0, 0)) {
        // The display is closed before the message is printed, so that it lands on the ordinary
        // terminal and not on the screen being given up.
        VioClose();
        std::fprintf(stderr, "kwt-tree: the window system did not start\n");
        return 1;
    }
    const int16_t cx = WinQuerySysValue(SV_CXSCREEN);
    const int16_t cy = WinQuerySysValue(SV_CYSCREEN);
    state.hwndDesktop = WinCreateWindow(nullptr, kDesktopClass, nullptr, WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, cx, cy,
                                        nullptr, HWND_BOTTOM, 0, nullptr);
    if (state.hwndDesktop) {
        const uint32_t flTree = WS_VISIBLE | TS_BORDER | TS_VSCROLL | TS_HSCROLL | TS_BUTTONS | TS_VTHUMB | TS_VTRACK |
                                TS_ALWAYSSEL | (fMultiple ? TS_MULTIPLESEL : 0);
        // Rows 0 to 2 stay free for the reports: on a screen of 25 rows the tree takes the 22 from
        // row 3 down. The desktop is parent and owner, and as owner it gets the tree's WM_CONTROL
        // notices.
        state.hwndTree = WinCreateWindow(state.hwndDesktop, "#TREE", "~Index", flTree, 0, 3, cx,
                                         static_cast<int16_t>(cy - 3), state.hwndDesktop, HWND_TOP, kTreeId, nullptr);
        if (state.hwndTree) {
            Fill(cItems);
            WinSetFocus(state.hwndTree);
        }
        Repaint();
    }
    QMSG qmsg;
    while (state.hwndDesktop && WinGetMsg(&qmsg, nullptr, 0, 0))
        WinDispatchMsg(&qmsg);
    // Taken down in the reverse of the start: window, queue, window system, then display and input
    // device.
    if (state.hwndDesktop)
        WinDestroyWindow(state.hwndDesktop);
    WinDestroyMsgQueue();
    WinTerminate(0);
    VioClose();
    InpSetDevice(nullptr);
    return 0;
}
