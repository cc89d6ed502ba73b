// What the "#MENU" class's files share: the item and menu records, the layout, the
// selection and the menu mode that moves the capture and focus between menus.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "kw-text/core/menus/menus.h"
#include "kw-text/core/painting/painting.h"

// One item. rcl is where the last layout put it, in menu coordinates.
struct MenuItem {
    uint16_t id = 0;
    uint16_t afStyle = 0;
    uint16_t afAttribute = 0;
    uint16_t cchDisplay = 0;          // the text's length, less 1 when it has a mnemonic
    std::optional<std::string> text;  // the menu's own copy; none when given null
    HWND hwndSubMenu = nullptr;
    uintptr_t hItem = 0;
    RECTL rcl;
};

// A menu window's record, reached through its window words.
struct MenuData {
    HWND hwnd = nullptr;
    std::vector<MenuItem> aItems;
    bool fShown = false;            // set by WM_SHOW TRUE; only a shown menu paints
    bool fModalTaken = false;       // it made itself the system-modal window
    HWND hwndSavedModal = nullptr;  // the system-modal window it replaced
    std::array<uint16_t, MCC_COUNT> acolors{};
};

inline constexpr uint16_t kMenuWindowWords = 26;
inline constexpr int16_t QWP_MENUDATA = 0;

// The record of a live menu window of this class; null for any other window.
MenuData *MenuDataOf(HWND hwnd);
// Makes and frees the record (WM_CREATE, WM_DESTROY).
MenuData *MenuCreateData(HWND hwnd);
void MenuFreeData(HWND hwnd);

// ---------------------------------------------------------------------------------
// Texts and layout (menu-layout.cpp): pure, no window calls.

// An item text split for drawing. The mnemonic is the character after the first "~"
// that stands before any tab; in a pull-down a tab separates the accelerator text.
struct MenuTextParts {
    std::string szLabel;  // without the "~"
    std::string szAccel;  // empty in a bar or without a tab
    int iMnemonic = -1;   // column of the mnemonic inside szLabel
    char chMnemonic = 0;
};
MenuTextParts SplitMenuText(const std::string &szText, bool fBar);
uint16_t MenuDisplayLength(const std::string &szText);

// Places the items of a bar (rows 0 to cyBar - 1, the first separator taking up the
// free space of a bar cxBar wide) or of a pull-down (one row each from row 1, from
// column 2). A pull-down's size comes back; a bar keeps its own.
void LayoutMenuBar(std::span<MenuItem> aItems, int16_t cxBar, int16_t cyBar);
SIZEL LayoutPullDown(std::span<MenuItem> aItems);

// ---------------------------------------------------------------------------------
// The window's view of its items (menu-items.cpp).

bool MenuIsBar(HWND hwnd);
// The items placed for the menu's current style and size.
void MenuLayout(HWND hwnd);
// The item under a point in menu coordinates, or -1.
int MenuItemFromPoint(HWND hwnd, POINTL ptl);
// The selected item's position, or -1.
int MenuSelectedIndex(HWND hwnd);
bool MenuIsSelectable(const MenuItem &item);
// Repaints a shown menu after its items changed; a shown pull-down takes its new size.
void MenuItemsChanged(HWND hwnd);
// The MM_* item messages.
MRESULT MenuItemMessage(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2);
// Destroys every item with its submenu (WM_DESTROY).
void MenuDeleteAllItems(HWND hwnd);

// ---------------------------------------------------------------------------------
// Painting and colours (menu-paint.cpp).

void MenuPaint(HWND hwnd, PS *pps);
uint16_t MenuColorCode(HWND hwnd);
MRESULT MenuSetColors(HWND hwnd, MPARAM mp1, MPARAM mp2);

// ---------------------------------------------------------------------------------
// Selection and choosing (menu-select.cpp).

// The menu that owns this one, when its owner is a menu; null for a root menu.
HWND MenuOwnerMenu(HWND hwnd);
bool MenuIsMenu(HWND hwnd);
HWND MenuRootOf(HWND hwnd);
// Sends a notification on to the owner (the default procedure when there is none).
MRESULT MenuSendToOwner(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2);
// Tells the owner that item id is selected (or, with fChosen, about to be chosen).
MRESULT MenuNotifySelect(HWND hwnd, uint16_t id, bool fChosen);

// Selects item i (clearing the old selection first); -1, a separator or a static item
// leaves no selection. With fOpen the item's submenu is shown.
void MenuSelect(HWND hwnd, int i, bool fOpen);
// The next (or previous) selectable item after (before) i, wrapping; -1 if none.
int MenuNextSelectable(HWND hwnd, int i, bool fBackward);
// Moves the selection one selectable item on; past the end the owner is asked for
// another menu (WM_NEXTMENU), else the selection wraps around.
void MenuMoveSelection(HWND hwnd, bool fBackward, bool fOpen);
// Chooses item i: a submenu is entered, anything else is posted to the root's owner.
void MenuChoose(HWND hwnd, int i);
// Shows or hides the submenu of item i.
void MenuShowSubMenu(HWND hwnd, int i, bool fShow);

// ---------------------------------------------------------------------------------
// Menu mode (menu-mode.cpp).

// The focus change flags of menu mode (0x7C): no activation, no selection messages,
// nothing brought to the top.
inline constexpr uint16_t kMenuFocusFlags =
    FC_NOSETACTIVE | FC_NOLOSEACTIVE | FC_NOSETSELECTION | FC_NOLOSESELECTION | FC_NOBRINGTOTOP;

struct MenuModeState {
    HWND hwndRoot = nullptr;           // null while no menu mode runs
    HWND hwndFocusSave = nullptr;      // the focus when it started
    bool fMouse = false;               // the mouse is operating the menu
    int cEnding = 0;                   // nesting counter of the end
    HWND hwndLastRoot = nullptr;       // the root of the mode that ended last
    HWND hwndLastFocusSave = nullptr;  // and the focus it gave back (or would have)
};
MenuModeState &MenuMode();

// TRUE while hwnd belongs to the hierarchy in menu mode.
bool MenuInMode(HWND hwnd);
// The menu that holds the capture in menu mode, or null.
HWND MenuCurrent();
// A root menu gained the focus (hwndLost had it): menu mode starts when it can.
void MenuStartMode(HWND hwnd, HWND hwndLost);
// Ends the mode; with fRestoreFocus the focus goes back where it was.
void MenuEndMode(bool fRestoreFocus);
// The capture and focus pass from the current menu to hwndTo; with fHideFrom the menu
// left is hidden (a pull-down being left).
void MenuMoveCapture(HWND hwndTo, bool fHideFrom);
// Enters the submenu of item i: it is shown, gets the capture and selects its first
// selectable item.
void MenuEnterSubMenu(HWND hwnd, int i);
// The mode leaves for another menu hierarchy (WM_NEXTMENU).
void MenuSwitchMode(HWND hwndOther);
// A menu window is going away while it takes part in menu mode.
void MenuForgetWindow(HWND hwnd);

// ---------------------------------------------------------------------------------
// Input (menu-keys.cpp, menu-mouse.cpp).

MRESULT MenuChar(HWND hwnd, MPARAM mp1, MPARAM mp2);
// WM_MATCHMNEMONIC: the position of the first item with that mnemonic, or -1.
MRESULT MenuMatchMnemonic(HWND hwnd, MPARAM mp1);
MRESULT MenuMouse(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2);
