// The help control "#HELP": hypertext topics from a compressed help file, with links
// across topics and files, a history, a topic list and a history dialog. Its styles,
// commands, creation record, colour cells, window words and dialog ids. It shows
// message boxes and dialogs, so it lives one floor above the plain controls.
#pragma once

#include <cstdint>

#include "kw-text/core/queue/messages.h"

// Styles (low word of the window style).
inline constexpr uint32_t HLS_BORDER = 0x0001;
inline constexpr uint32_t HLS_VSCROLL = 0x0002;
inline constexpr uint32_t HLS_HSCROLL = 0x0004;
inline constexpr uint32_t HLS_ALWAYSSEL = 0x0008;
inline constexpr uint32_t HLS_VTRACK = 0x0010;
inline constexpr uint32_t HLS_HTRACK = 0x0020;
inline constexpr uint32_t HLS_VTHUMB = 0x0040;
inline constexpr uint32_t HLS_HTHUMB = 0x0080;
inline constexpr uint32_t HLS_DLGTAB = 0x0100;

// The help commands (WM_COMMAND), also the items of the parent's menu.
enum : uint16_t {
    HCMD_CONTENTS = 0x8001,
    HCMD_TOPICLIST = 0x8002,
    HCMD_HISTORY = 0x8003,
    HCMD_BACK = 0x8004,
    HCMD_PREVTOPIC = 0x8005,
    HCMD_NEXTTOPIC = 0x8006,
};

// Messages: mp1; mp2; result.
enum : uint16_t {
    HLM_COPY = 0x0250,           // -; -; TRUE when the selection went to the clipboard
    HLM_QUERYSELECTED = 0x0251,  // -; -; TRUE while something is selected
};

// The dialogs, loaded from the resource file the creation record names.
enum : uint16_t {
    IDD_HELP_TOPICS = 0x830A,
    IDC_HELP_FILTER = 0x830B,
    IDC_HELP_TOPICLIST = 0x830C,
    IDC_HELP_TOPICINFO = 0x830D,
    IDD_HELP_HISTORY = 0x8314,
    IDC_HELP_HISTORYLIST = 0x8315,
    IDC_HELP_HISTORYFILE = 0x8316,
};

// The pointer over a link; the owner may give another through WM_CONTROLPOINTER.
inline constexpr uint16_t SPTR_LINK = 105;
// WM_QUERYDLGCODE's answer.
inline constexpr MRESULT DLGC_HELP = 0x1000;

// The creation record: either name may be null.
struct HELPCTLDATA {
    uint16_t cb = sizeof(HELPCTLDATA);
    uint8_t abReserved[8] = {};
    const char *pszResFile = nullptr;
    const char *pszHelpFile = nullptr;
    const char *pszContext = nullptr;
};

// The colour cells, in their order.
enum : int {
    HLC_TEXT = 0,
    HLC_COLOR1 = 1,
    HLC_COLOR2 = 2,
    HLC_COLOR3 = 3,
    HLC_SELECTED = 4,
    HLC_BORDER = 5,
    HLC_MNEMONIC = 6,
    HLC_DISABLED = 7,
    HLC_COUNT = 8
};

// The window words a subclass may use: the scroll bars the control drives (a frame's
// own may be put here), and the size of the control's data.
enum : int16_t { QWP_HLVSCROLL = 0, QWP_HLHSCROLL = 8 };
inline constexpr uint16_t kHelpWindowData = 24 + 2 * HLC_COUNT;

MRESULT WinHelpWndProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2);
// Hands "#HELP" to the window manager; call before WinInitialize.
void WinProvideHelpClass();
// The one help control while it lives, else null.
HWND WinQueryHelpControl();
