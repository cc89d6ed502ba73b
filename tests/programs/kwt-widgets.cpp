// kwt-widgets: one control of each kind on a toolkit desktop, for the end-to-end tests:
// a push button, a check box, two radio buttons, an entry field, a list box and a drop-
// down combo box. The desktop owns them all; Tab moves the focus from one to the next.
// Rows 0 to 3 report the last notice or command and what the controls hold; Esc ends it.
#include <cstdio>
#include <string>

#include "kw-text/controls/button.h"
#include "kw-text/controls/combobox.h"
#include "kw-text/controls/controls.h"
#include "kw-text/controls/entryfield.h"
#include "kw-text/controls/listbox.h"
#include "kw-text/device/display/display.h"
#include "kw-text/device/input/terminal-input.h"
#include "kw-text/kw-text.h"

namespace {

constexpr const char *kDesktopClass = "KwtWidgets";
constexpr uint16_t kText = 0x1F00;  // bright white on blue

enum : uint16_t { kPush = 10, kCheck = 11, kRadio1 = 12, kRadio2 = 13, kEntry = 14, kList = 15, kCombo = 16 };
// The Tab order, which MoveFocus walks by index; a control missing here could not be reached with
// Tab.
constexpr uint16_t kIds[] = {kPush, kCheck, kRadio1, kRadio2, kEntry, kList, kCombo};

constexpr const char *kItems[] = {"alpha", "bravo", "charlie", "delta",   "echo", "foxtrot",
                                  "golf",  "hotel", "india",   "juliett", "kilo", "lima"};

struct ControlsState {
    HWND hwndDesktop = nullptr;
    std::string szLast = "none";
    int cPressed = 0;
};
ControlsState state;

// Looks the control up by its id at each call, so no handles but the desktop's are kept; that one
// must be stored before the first call.
HWND Ctl(uint16_t id) { return WinWindowFromID(state.hwndDesktop, id); }

std::string TextOf(uint16_t id)
{
    const char *psz = WinQueryWindowTextPtr(Ctl(id));
    // A null text pointer becomes an empty string, since building a std::string from null is
    // undefined.
    return psz ? psz : "";
}

void PaintRow(PS *pps, int16_t y, int16_t cx, const std::string &sz)
{
    PsWriteTextField(pps, 0, y, sz.c_str(), -1, cx, kText | ' ', 0);
}

void PaintDesktop(HWND hwnd, PS *pps, int16_t cx)
{
    PsDrawBox(pps, nullptr, nullptr, 0x0700 | ' ', PSO_FILL);
    PaintRow(pps, 0, cx, "kwt-widgets: Tab moves; Esc ends");
    PaintRow(pps, 1, cx, "last: " + state.szLast + " pressed: " + std::to_string(state.cPressed));
    // The cast to a signed type lets a negative answer print as a negative number.
    const auto iSel = static_cast<int32_t>(WinSendMsg(Ctl(kList), LM_QUERYSELECTION, MPFROMITEM(LIT_FIRST), 0));
    // The first radio button is asked on behalf of its group. Its answer is cut to 16 signed bits,
    // so 0xFFFF prints as -1 and not as 65535.
    PaintRow(pps, 2, cx,
             "check: " + std::to_string(WinSendMsg(Ctl(kCheck), BM_QUERYCHECK, 0, 0)) +
                 " radio: " + std::to_string(static_cast<int16_t>(WinSendMsg(Ctl(kRadio1), BM_QUERYCHECKINDEX, 0, 0))) +
                 " list: " + std::to_string(iSel));
    PaintRow(pps, 3, cx, "entry: <" + TextOf(kEntry) + "> combo: <" + TextOf(kCombo) + ">");
    WinInvalidateRect(hwnd, nullptr, FALSE);
}

void Repaint() { WinInvalidateWindow(state.hwndDesktop, FALSE); }

// Tab and Backtab go round the controls in their order.
void MoveFocus(bool fBack)
{
    const HWND hwndFocus = WinQueryFocus();
    // When none of the controls has the focus, i stays 0 and the move counts from the push button:
    // Tab then goes to the check box and Backtab to the combo box.
    size_t i = 0;
    for (size_t k = 0; k < std::size(kIds); ++k)
        if (Ctl(kIds[k]) == hwndFocus)
            i = k;
    // Going back adds 6 instead of taking 1 away, because i is unsigned and would wrap below zero.
    // From index 0 Backtab gives (0 + 6) % 7 = 6, and from index 6 Tab gives (6 + 1) % 7 = 0.
    i = (i + (fBack ? std::size(kIds) - 1 : 1)) % std::size(kIds);
    WinSetFocus(Ctl(kIds[i]));
}

MRESULT DesktopProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_PAINT:
        PaintDesktop(hwnd, PVOIDFROMMP<PS>(mp1), static_cast<int16_t>(SHORT1FROMMP(mp2)));
        return TRUE;
    case WM_CONTROL:
        // Control id, then notice code: code 1 from the list box reads "control 15/1". No notice
        // is filtered, so those caused by moving the focus replace the text too.
        state.szLast = "control " + std::to_string(SHORT1FROMMP(mp1)) + "/" + std::to_string(SHORT2FROMMP(mp1));
        Repaint();
        return 0;
    case WM_COMMAND:
        state.szLast = "command " + std::to_string(SHORT1FROMMP(mp1));
        // Counting the commands lets a test tell a second press from the first, as the text
        // "command 10" stays the same.
        ++state.cPressed;
        Repaint();
        return 0;
    case WM_CHAR:
        // Key releases are taken but do nothing, otherwise each Tab would move the focus twice.
        if (!(KeyFlagsFromMp(mp1) & KC_KEYUP)) {
            const uint16_t vk = VirtualKeyFromMp(mp2);
            if (vk == VK_ESC)
                WinPostMsg(hwnd, WM_QUIT, 0, 0);
            else if (vk == VK_TAB || vk == VK_BACKTAB)
                MoveFocus(vk == VK_BACKTAB);
        }
        return TRUE;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// Makes each control a visible child of the desktop and also owned by it, so that notices and
// commands arrive in DesktopProc. The handle is not returned; Ctl finds the control again by its
// id.
void Make(const char *pszClass, const char *pszText, uint32_t flStyle, int16_t x, int16_t y, int16_t cx, int16_t cy,
          uint16_t id)
{
    WinCreateWindow(state.hwndDesktop, pszClass, pszText, WS_VISIBLE | flStyle, x, y, cx, cy, state.hwndDesktop,
                    HWND_TOP, id, nullptr);
}

void Build()
{
    Make("#BTTN", "~Press", 0, 2, 5, 10, 1, kPush);
    Make("#BTTN", "~Check", BS_AUTOCHECKBOX, 2, 7, 12, 1, kCheck);
    // WS_GROUP starts the radio group here; the next button goes without it and so belongs to the
    // same group, where checking one clears the other.
    Make("#BTTN", "~One", BS_AUTORADIOBUTTON | WS_GROUP, 2, 8, 12, 1, kRadio1);
    Make("#BTTN", "~Two", BS_AUTORADIOBUTTON, 2, 9, 12, 1, kRadio2);
    Make("#EFLD", "edit me", ES_AUTOSCROLL, 2, 11, 16, 1, kEntry);
    Make("#LBOX", "~List", 0, 22, 5, 16, 8, kList);
    Make("#CBOX", "", CBS_DROPDOWN | ES_AUTOSCROLL, 42, 5, 20, 8, kCombo);
    // The names stand in alphabetical order, so appending keeps the list box running from alpha to
    // lima, while the descending insert turns the combo box round, with lima first.
    for (const char *psz : kItems) {
        WinSendMsg(Ctl(kList), LM_INSERTITEM, MPFROMITEM(LIT_END), MPFROMP(psz));
        WinSendMsg(Ctl(kCombo), LM_INSERTITEM, MPFROMITEM(LIT_SORTDESCENDING), MPFROMP(psz));
    }
    // Starts at index 0 of kIds, so the first Tab leads to the check box.
    WinSetFocus(Ctl(kPush));
}

}  // namespace

int main()
{
    if (!VioOpen()) {
        std::fprintf(stderr, "kwt-widgets: %s\n", VioQueryOpenError());
        return 1;
    }
    InpSetDevice(&TheTerminalInput());
    WinProvideControlClasses();
    if (!WinInitialize(0) || !WinCreateMsgQueue(nullptr, 32) || !WinRegisterClass(kDesktopClass, DesktopProc, 0, 0)) {
        // Leaves the toolkit's screen first, so the message can be read on the terminal.
        VioClose();
        std::fprintf(stderr, "kwt-widgets: the window system did not start\n");
        return 1;
    }
    WinSetSystemOptions(WSO_HOSTCLIPBOARD, WSO_HOSTCLIPBOARD);
    // The handle has to be in state before Build runs, because Make uses it as parent and owner
    // and Ctl searches under it.
    state.hwndDesktop =
        WinCreateWindow(nullptr, kDesktopClass, nullptr, WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                        WinQuerySysValue(SV_CXSCREEN), WinQuerySysValue(SV_CYSCREEN), nullptr, HWND_BOTTOM, 0, nullptr);
    if (state.hwndDesktop) {
        Build();
        // Asked for after Build, so the report rows show the controls as they stand once filled.
        Repaint();
    }
    QMSG qmsg;
    // Runs until Esc has DesktopProc post WM_QUIT; without a desktop the loop is skipped, as
    // nothing could end it.
    while (state.hwndDesktop && WinGetMsg(&qmsg, nullptr, 0, 0))
        WinDispatchMsg(&qmsg);
    if (state.hwndDesktop)
        WinDestroyWindow(state.hwndDesktop);
    WinDestroyMsgQueue();
    WinTerminate(0);
    VioClose();
    InpSetDevice(nullptr);
    return 0;
}
