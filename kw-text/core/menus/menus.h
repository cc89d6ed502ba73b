// Menus: the "#MENU" class's styles and messages, its colour cells and pop-up menus.
// The item record MENUITEM, the MIS_* styles, the MIA_* attributes, MS_ACTIONBAR and
// MM_INSERTITEM stand with the menu templates in resource.h.
#pragma once

#include <cstdint>

#include "kw-text/core/windows/window-manager.h"

// Menu styles (the low word of a menu window's style) beside MS_ACTIONBAR. Plain
// constants, so they combine with the enumerated flags of other families.
inline constexpr uint32_t MS_NOSAVEBITS = 0x0002;    // WS_SAVEBITS is removed at creation (frame controls)
inline constexpr uint32_t MS_POPUP = 0x0004;         // shown on the desktop, destroyed when its menu mode ends
inline constexpr uint32_t MS_SHOWMNEMONIC = 0x0010;  // mnemonic characters are always highlighted
inline constexpr uint32_t MS_AUTOOPEN = 0x0020;      // selecting by mouse or arrow key opens the submenu

// Item style bits beside the MIS_* of resource.h.
inline constexpr uint16_t MIS_NODRAW = 0x0008;        // nothing is drawn for the item; it keeps its place
inline constexpr uint16_t MIS_BARSEPARATOR = 0x0800;  // set by a bar on every separator after its first

// The item messages. (id, include) means mp1 = the item id in the low word and, in
// the high word, TRUE to search the submenus too (depth first).
enum : uint16_t {
    MM_DELETEITEM = 0x0181,           // (id, include); -; TRUE if found, its submenu is destroyed
    MM_QUERYITEM = 0x0182,            // (id, include); MENUITEM * to fill; TRUE if found
    MM_SETITEM = 0x0183,              // (-, include); MENUITEM *; TRUE if found
    MM_QUERYITEMCOUNT = 0x0184,       // -; -; number of items
    MM_STARTMENUMODE = 0x0185,        // -; -; a root menu enters menu mode (as if it gained the focus)
    MM_ENDMENUMODE = 0x0186,          // -; -; the menu mode of this menu's hierarchy ends
    MM_PARKMENU = 0x0188,             // posted by a hidden pull-down to itself: back under its owner
    MM_SELECTITEM = 0x0189,           // (id, include); lo = TRUE to choose it too; TRUE if found
    MM_QUERYSELITEMID = 0x018A,       // -; -; id of the selected item or -1
    MM_QUERYITEMTEXT = 0x018B,        // (id, include); -; the menu's copy of the text or null
    MM_QUERYITEMTEXTLENGTH = 0x018C,  // (id, include); -; length of the text, 0 if none
    MM_SETITEMHANDLE = 0x018D,        // (id, include); handle; TRUE if found
    MM_SETITEMTEXT = 0x018E,          // (id, include); text or null; TRUE if found and copied
    MM_ITEMPOSITIONFROMID = 0x018F,   // (id, include); -; position in its own menu or -1
    MM_ITEMIDFROMPOSITION = 0x0190,   // position; -; id or -1
    MM_QUERYITEMATTR = 0x0191,        // (id, include); mask; attribute AND mask, 0 if not found
    MM_SETITEMATTR = 0x0192,          // (id, include); (mask, value); TRUE if found
};

// Positions and MM_INSERTITEM's answers.
enum : int16_t {
    MIT_END = -1,       // MENUITEM.iPosition: append
    MIT_NONE = -1,      // no item (MM_QUERYSELITEMID, MM_ITEMIDFROMPOSITION, ...)
    MIT_ERROR = -1,     // MM_INSERTITEM: no such position
    MIT_MEMERROR = -2,  // MM_INSERTITEM: no memory
};

// The seven cells of a menu's colour set (WM_SETCOLORS with CSC_MENUBAR for a bar,
// CSC_PULLDOWN for a pull-down or pop-up), in their order.
enum : uint16_t {
    MCC_BACKGROUND = 0,  // background and border
    MCC_TEXT = 1,
    MCC_SELTEXT = 2,  // text of the selected item
    MCC_DISABLED = 3,
    MCC_SELDISABLED = 4,  // a disabled item that is selected
    MCC_MNEMONIC = 5,
    MCC_SELMNEMONIC = 6,  // the mnemonic character of the selected item
    MCC_COUNT = 7,
};

// Loads menu idMenu of the resource file as a pop-up owned by hwndOwner, at the point
// (in hwndOwner's coordinates, kept on the screen), and starts its menu mode. The menu
// destroys itself when the mode ends; null when it cannot be loaded or opened.
HWND WinPopupMenu(HWND hwndOwner, const char *pszResFile, uint16_t idMenu, const POINTL *pptl);

// Hands "#MENU" to the window manager; call before WinInitialize.
void WinProvideMenuClass();
MRESULT WinMenuWndProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2);
