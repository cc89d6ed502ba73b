// The combo box class "#CBOX": an entry field with a list box and, in the drop-down
// kind, a button that opens the list; its styles, messages and notifications. Its
// style is an entry field's (entryfield.h) plus the CBS_* bits.
#pragma once

#include "kw-text/core/windows/window-manager.h"

inline constexpr uint32_t CBS_DROPDOWN = 0x0004;
inline constexpr uint32_t CBS_AUTOCOPY = 0x0008;

enum : uint16_t {
    CBM_SHOWLIST = 0x01B0,  // TRUE/FALSE; -; TRUE
    CBM_HILITE = 0x01B1,    // TRUE/FALSE; -; TRUE when the button's state changed
    CBM_ISLISTSHOWING = 0x01B2,
    CBM_QUERYBUTTON = 0x01B3,
    CBM_QUERYLIST = 0x01B4,
};

// Notification codes beside the entry field's 1 to 8.
enum : uint16_t {
    CBN_EFCHANGE = 3,
    CBN_SHOWLIST = 9,
    CBN_LBSELECT = 10,
    CBN_LBSCROLL = 11,
    CBN_ENTER = 12,
};

// The ids of the combo box's parts.
inline constexpr uint16_t kComboButtonId = 0x800A;
inline constexpr uint16_t kComboListId = 0x800B;

MRESULT WinComboBoxWndProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2);
// Hands "#CBOX" to the window manager; call before WinInitialize.
void WinProvideComboBoxClass();
