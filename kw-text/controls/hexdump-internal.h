// What the hex dump's files share: its state record (the window words point to it),
// the line layout, and the steps that keys, mouse and messages use.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kw-text/controls/framed-control.h"
#include "kw-text/controls/hexdump.h"
#include "kw-text/core/windows/window-manager.h"

// State bits.
enum : uint16_t {
    HF_FRAMEDRAWN = 0x0001,  // border and title painted since the last size, enable or colour change
    HF_MNEMONIC = 0x0002,    // the title has a "~"
    HF_BUSY = 0x0004,        // a block request is on, or the control is being destroyed
    HF_NIBBLE = 0x0008,      // Left and Right step over the two digits of a byte
    HF_SHOWSEL = 0x0010,
    HF_CHARCOL = 0x0020,  // the cursor is in the character column
    HF_LOWNIBBLE = 0x0040,
    HF_SHIFTSEL = 0x0080,  // a Shift+key selection is being extended
    HF_DRAGHEX = 0x0100,
    HF_DRAGCHAR = 0x0200,
    HF_LEFTOF = 0x1000,  // during a drag: where the pointer is beside the dump area
    HF_RIGHTOF = 0x2000,
    HF_ABOVE = 0x4000,
    HF_BELOW = 0x8000,
};
inline constexpr uint16_t HF_DRAGCOLUMNS = HF_DRAGHEX | HF_DRAGCHAR;
inline constexpr uint16_t HF_DIRECTIONS = HF_LEFTOF | HF_RIGHTOF | HF_ABOVE | HF_BELOW;

// Flags of the vertical and horizontal scroll steps.
enum : uint16_t {
    HSF_ABSOLUTE = 0x01,
    HSF_FORWARD = 0x02,   // down or right
    HSF_BACKWARD = 0x04,  // up or left
    HSF_NOREPAINT = 0x10,
    HSF_NOCURSOR = 0x20,
    HSF_NONOTIFY = 0x40,
};

// The window words after the scroll bar handles: the state record and the colour cells.
enum : int16_t { QWP_HDSTATE = 16, QWS_HDCOLORS = 24 };

// Where the columns of a line stand, from the style and the range's end (the address
// column widens past eight digits only for offsets that need more).
struct HdColumns {
    int cxAddr = 0;  // address column, its separator included
    bool fHex = true;
    bool fChar = true;
    int cxGap = 2;
    int iAddrDigits = 8;

    static HdColumns For(uint32_t flStyle, int64_t lMax);
    int HexStart() const { return cxAddr; }
    int HexWidth(int cBytes) const { return fHex ? 3 * cBytes : 0; }
    int CharStart(int cBytes) const { return cxAddr + HexWidth(cBytes) + cxGap; }
    int Width(int cBytes) const { return CharStart(cBytes) + (fChar ? cBytes : 0); }
    // Bytes a line of cx columns holds: 1 to 256, 0 with neither hex nor characters.
    int BytesPerLine(int cx) const;
    // The address text of an offset, as wide as cxAddr.
    std::string Address(uint32_t flStyle, int64_t lOff) const;
};

// One block the owner handed over; the control reads it and gives it back.
struct HdBlock {
    int64_t lOff = 0;
    const uint8_t *pData = nullptr;
    uint16_t cb = 0;
};

struct HdState {
    RECTL rcDump{0, 0, -1, -1};
    uint16_t fs = 0;
    uint16_t cbLine = 0;
    uint32_t cbPainted = 0;
    int16_t xScroll = 0;
    int16_t cxMax = 0;
    int64_t lBlockOff = 0;
    int64_t lMin = 0;
    int64_t lMax = 0;
    int64_t lTop = 0;
    int64_t lCursor = 0;
    int64_t lSelStart = -1;
    int64_t lSelEnd = -1;
    int64_t lAnchor = 0;
    // The blocks held, in order and without gaps from lBlockOff: a page taller than one
    // block is asked for in as many blocks as it needs.
    std::vector<HdBlock> blocks;
    uint32_t cRequests = 0;  // requests made so far, answered or not
    std::string title;
    uintptr_t lUser = 0;
    std::vector<HDMARK> marks;
    CtlBarScale vertScale;  // the bar's positions may stand for groups of lines

    int Rows() const { return rcDump.yBottom >= rcDump.yTop ? rcDump.yBottom - rcDump.yTop + 1 : 0; }
    int Columns() const { return rcDump.xRight >= rcDump.xLeft ? rcDump.xRight - rcDump.xLeft + 1 : 0; }
    int64_t Lines() const { return cbLine && lMax > lMin ? (lMax - lMin + cbLine - 1) / cbLine : 0; }
    int64_t LineOf(int64_t lOff) const { return cbLine ? (lOff - lMin) / cbLine : 0; }
    int64_t LineStart(int64_t iLine) const { return lMin + iLine * cbLine; }
    int64_t Page() const { return int64_t{Rows()} * cbLine; }
    // An offset pulled into the range: the last byte when past it, 0 when it is empty.
    int64_t Clamp(int64_t lOff) const
    {
        if (lOff < lMin)
            return lMin;
        if (lOff >= lMax)
            return lMax > 0 ? lMax - 1 : 0;
        return lOff;
    }
    bool HasBlock() const { return !blocks.empty(); }
    // The end of the bytes held (lBlockOff when none are).
    int64_t BlockEnd() const { return blocks.empty() ? lBlockOff : blocks.back().lOff + blocks.back().cb; }
    bool Holds(int64_t lOff, int64_t cb) const { return HasBlock() && lOff >= lBlockOff && lOff + cb <= BlockEnd(); }
    // Copies the held bytes from lOff on into pb, at most cb of them; the count copied
    // (0 when lOff is not held).
    size_t CopyHeld(int64_t lOff, uint8_t *pb, size_t cb) const;
    int64_t PageEnd() const { return lTop + Page(); }
    bool InView(int64_t lOff) const { return lOff >= lTop && lOff < PageEnd(); }
    bool Selected(int64_t lOff) const { return lSelStart >= 0 && lOff >= lSelStart && lOff <= lSelEnd; }
    // The mark holding an offset, or null.
    const HDMARK *MarkAt(int64_t lOff) const;
};

HdState *HdGet(HWND hwnd);
HdColumns HdColumnsOf(HWND hwnd);
HWND HdBar(HWND hwnd, bool fVert);

// Data (hexdump-blocks.cpp): blocks holding [lOff, lOff + cb) unless those held do
// already. FALSE when the owner gave none.
bool HdEnsure(HWND hwnd, int64_t lOff, int64_t cb);
// Asks for [lOff, lOff + cb) whatever is held; the old blocks go back once new ones came.
bool HdRequestBlocks(HWND hwnd, int64_t lOff, int64_t cb);
// Every held block goes back to the owner.
void HdFreeBlocks(HWND hwnd);
// WM_CONTROL to the owner with the code and mp2.
void HdNotifyOwner(HWND hwnd, uint16_t usCode, const void *pv);
void HdRecomputeLine(HWND hwnd);

bool HdScrollV(HWND hwnd, int64_t n, uint16_t fs);
bool HdScrollH(HWND hwnd, int n, uint16_t fs);
void HdUpdateBars(HWND hwnd);
void HdRepaint(HWND hwnd, bool fBars);
// Brings the cursor into view; repaints when asked even if nothing scrolled.
void HdShowCursor(HWND hwnd, bool fRepaint);
void HdPlaceCursor(HWND hwnd);
void HdSetCursor(HWND hwnd, int64_t lOff);
bool HdSetSel(HWND hwnd, int64_t lStart, int64_t lEnd);
// With HDS_BROWSE the cursor stays in what is shown: one that scrolled out is brought
// to the same column of the nearest row, so a Shift+key selects where the user looks.
void HdFollowView(HWND hwnd);
// Gives every block back and asks again for the page shown, so that a changed range or
// changed bytes show; the cursor, the selection and the marks stay (clamped).
void HdReload(HWND hwnd);

void HdPaint(HWND hwnd, PS *pps);

// Keys, mouse, timer and focus (hexdump-input.cpp).
MRESULT HdChar(HWND hwnd, MPARAM mp1, MPARAM mp2);
MRESULT HdButtonDown(HWND hwnd, POINTL ptl);
MRESULT HdMouseMove(HWND hwnd, POINTL ptl);
MRESULT HdButtonUp(HWND hwnd);
MRESULT HdDoubleClick(HWND hwnd, POINTL ptl);
MRESULT HdTimer(HWND hwnd);
void HdFocus(HWND hwnd, bool fGaining);
uint16_t HdQueryColumn(HWND hwnd, POINTL ptl);
