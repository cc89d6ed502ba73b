// What the list box's files share: its state, kept in one record that the window
// words point to, and the steps the keys and the mouse use.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kw-text/controls/listbox.h"

struct LbItem {
    std::string text;
    bool fSelected = false;
    uintptr_t hItem = 0;
};

enum : uint16_t {
    LF_FRAMEDRAWN = 0x0001,
    LF_MNEMONIC = 0x0002,
    LF_TIMER = 0x0008,
    LF_ABOVE = 0x0010,
    LF_BELOW = 0x0020,
    LF_LEFTOF = 0x0040,
    LF_RIGHTOF = 0x0080,
};

struct LbState {
    HWND hwndVert = nullptr;
    HWND hwndHorz = nullptr;
    // The items by index. Whether they stand in ascending or descending order is kept
    // up to date so that sorted insertion can search by halves.
    std::vector<std::unique_ptr<LbItem>> items;
    bool fAscending = true;
    bool fDescending = true;
    RECTL rclArea{0, 0, -1, -1};
    uint16_t fs = 0;
    int iTop = 0;
    int iCursor = 0;
    int cchWidest = 0;
    int iLeft = 0;
    std::string title;
    std::string szTyped;   // the letters typed so far to find an item
    uint32_t msTyped = 0;  // when the last of them came
    std::array<uint16_t, LCC_COUNT> colors{};

    int Count() const { return static_cast<int>(items.size()); }
    int Rows() const { return rclArea.yBottom >= rclArea.yTop ? rclArea.yBottom - rclArea.yTop + 1 : 0; }
    int Columns() const { return rclArea.xRight >= rclArea.xLeft ? rclArea.xRight - rclArea.xLeft + 1 : 0; }
    // The item at an index (-1: the last), or null.
    LbItem *At(int i) const
    {
        if (i == -1)
            i = Count() - 1;
        return i >= 0 && i < Count() ? items[static_cast<size_t>(i)].get() : nullptr;
    }
};

LbState *LbGet(HWND hwnd);

void LbUpdateVert(HWND hwnd);
void LbPlaceCursor(HWND hwnd);
void LbSetCursor(HWND hwnd, int i);
// Scrolls so that the cursor item shows (to the top when it lies outside).
void LbShowCursorItem(HWND hwnd);
void LbRepaintItem(HWND hwnd, int i);

// Keys, mouse, timer and focus (listbox-input.cpp).
MRESULT LbChar(HWND hwnd, MPARAM mp1, MPARAM mp2);
MRESULT LbButtonDown(HWND hwnd, POINTL ptl);
MRESULT LbButtonDblClk(HWND hwnd, POINTL ptl);
MRESULT LbMouseMove(HWND hwnd, POINTL ptl);
MRESULT LbButtonUp(HWND hwnd);
MRESULT LbTimer(HWND hwnd);
void LbFocus(HWND hwnd, bool fGaining);
