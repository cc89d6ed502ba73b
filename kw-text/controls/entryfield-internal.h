// What the entry field's files share: its record in the window words and the editing
// steps the keys, the mouse and the messages are made of.
#pragma once

#include <cstdint>

#include "kw-text/controls/entryfield.h"

enum : int16_t {
    QWP_EFTEXT = 0,
    QWS_EFLENGTH = 8,
    QWS_EFLIMIT = 10,
    QWS_EFFIRST = 12,
    QWS_EFCURSOR = 14,
    QWS_EFANCHOR = 16,
    QWS_EFSELSTART = 18,
    QWS_EFSELEND = 20,
    QWS_EFFLAGS = 22,
    QWS_EFAREA = 24,  // RECTL, inclusive
    QWS_EFCOLORS = 32,
};

enum : uint16_t {
    EF_CHANGED = 0x0001,
    EF_SELSHOWN = 0x0002,
    EF_FRAMEDRAWN = 0x0004,
    EF_TIMER = 0x0008,
    EF_LEFTOF = 0x0010,
    EF_RIGHTOF = 0x0020,
    EF_PASTECUT = 0x0040,  // a pasted line end came: the rest of that paste is dropped
};

inline uint16_t EfGet(HWND hwnd, int16_t off) { return WinQueryWindowUShort(hwnd, off); }
inline void EfSet(HWND hwnd, int16_t off, int v) { WinSetWindowUShort(hwnd, off, static_cast<uint16_t>(v)); }
inline char *EfText(HWND hwnd) { return static_cast<char *>(WinQueryWindowPtr(hwnd, QWP_EFTEXT)); }
inline void EfSetFlag(HWND hwnd, uint16_t fs, bool fOn)
{
    const uint16_t fsNow = EfGet(hwnd, QWS_EFFLAGS);
    EfSet(hwnd, QWS_EFFLAGS, fOn ? fsNow | fs : fsNow & ~fs);
}
RECTL EfArea(HWND hwnd);

int EfColumnOf(HWND hwnd, int i);
int EfIndexOf(HWND hwnd, int x);

bool EfInsert(HWND hwnd, int i, const char *pch, int n);
bool EfDelete(HWND hwnd, int i, int n);
bool EfClear(HWND hwnd);
void EfMoveToColumn(HWND hwnd, int x);
void EfStep(HWND hwnd, int n);
void EfSetSel(HWND hwnd, int iStart, int iEnd);

// Keys, mouse, timer and focus (entryfield-input.cpp).
MRESULT EfChar(HWND hwnd, MPARAM mp1, MPARAM mp2);
MRESULT EfButtonDown(HWND hwnd, POINTL ptl);
MRESULT EfMouseMove(HWND hwnd, POINTL ptl);
MRESULT EfButtonUp(HWND hwnd);
MRESULT EfTimer(HWND hwnd);
void EfFocus(HWND hwnd, bool fGaining);
MRESULT EfCopy(HWND hwnd);
MRESULT EfPaste(HWND hwnd);
