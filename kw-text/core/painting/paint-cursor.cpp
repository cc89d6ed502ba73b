// The text cursor: one for the whole system, owned by a window (normally the focus
// control), shown while its show counter (system value 47) is not negative and no
// other window covers its cell.
#include "kw-text/core/painting/paint-hooks.h"
#include "kw-text/core/painting/paint-internal.h"
#include "kw-text/core/windows/wnd.h"
#include "kw-text/device/display/display.h"

namespace {

constexpr uint16_t kHiddenByPosition = 0x4000;

CURSORINFO cursor;  // hwnd null: there is no cursor

int16_t ShowCount() { return WinQuerySysValue(SV_CURSORLEVEL); }
void SetShowCount(int16_t c) { WinSetSysValue(SV_CURSORLEVEL, c); }

void ShowHiddenShape()
{
    const auto usHidden = static_cast<uint16_t>(WinQuerySysValue(SV_CURSORHIDDEN));
    VioSetCursorShape(static_cast<uint8_t>(usHidden >> 8), static_cast<uint8_t>(usHidden));
}

// The display cursor gets the cursor's shape while it may show, else the hidden shape.
void ApplyShape()
{
    if (cursor.hwnd && ShowCount() >= 0 && !(cursor.fs & kHiddenByPosition))
        VioSetCursorShape(static_cast<uint8_t>(cursor.cx), static_cast<uint8_t>(cursor.cy));
    else
        ShowHiddenShape();
}

// Places the cursor at (x, y) of its owner. It hides when the point is outside its clip
// rectangle or another window is the topmost one on that screen cell.
void MoveTo(int16_t x, int16_t y)
{
    cursor.x = x;
    cursor.y = y;
    const HWND hwnd = cursor.hwnd;
    const POINTL ptl{x, y};
    bool fHidden = !WinPtInRect(&cursor.rclClip, &ptl);
    const int xScreen = static_cast<int>(hwnd->lxOrigin) + x;
    const int yScreen = static_cast<int>(hwnd->lyOrigin) + y;
    const bool fOnScreenGrid = xScreen >= -32768 && xScreen <= 32767 && yScreen >= -32768 && yScreen <= 32767;
    if (!fHidden) {
        POINTL ptlScreen{static_cast<int16_t>(xScreen), static_cast<int16_t>(yScreen)};
        fHidden = !fOnScreenGrid || WinWindowFromPoint(WinSystemState().hwndDesktop, &ptlScreen, TRUE) != hwnd;
    }
    cursor.fs = static_cast<uint16_t>(fHidden ? cursor.fs | kHiddenByPosition : cursor.fs & ~kHiddenByPosition);
    if (fOnScreenGrid)
        VioSetCursorPos(static_cast<int16_t>(xScreen), static_cast<int16_t>(yScreen));
    ApplyShape();
}

}  // namespace

void PaintResetCursor()
{
    cursor = CURSORINFO{};
    SetShowCount(-1);
    ShowHiddenShape();
}

void PaintReplaceCursor()
{
    if (!cursor.hwnd)
        return;
    if (!WinIsWindow(cursor.hwnd)) {
        PaintResetCursor();
        return;
    }
    MoveTo(cursor.x, cursor.y);
}

BOOL WinCreateCursor(HWND hwnd, int16_t x, int16_t y, int16_t cx, int16_t cy, uint16_t fs, const RECTL *prclClip)
{
    if (!WinIsWindow(hwnd))
        return FALSE;
    if (fs & CURSOR_SETPOS) {
        if (cursor.hwnd != hwnd)
            return FALSE;
        MoveTo(x, y);
        return TRUE;
    }
    // The display's own cursor blinks; there is no flashing of a window's own.
    if (fs & CURSOR_FLASH)
        return FALSE;
    if (cursor.hwnd && cursor.hwnd != hwnd)
        return FALSE;
    // A window that re-creates its own cursor (a new shape for insert mode) keeps it
    // shown or hidden as it was; a new cursor starts hidden.
    const int16_t cShow = cursor.hwnd == hwnd ? ShowCount() : int16_t(-1);
    WinDestroyCursor(hwnd);
    SetShowCount(cShow);
    cursor.hwnd = hwnd;
    cursor.cx = cx;
    cursor.cy = cy;
    cursor.fs = 0;
    if (prclClip)
        cursor.rclClip = *prclClip;
    else
        WinQueryWindowRect(hwnd, &cursor.rclClip);
    MoveTo(x, y);
    return TRUE;
}

BOOL WinDestroyCursor(HWND hwnd)
{
    if (!hwnd || cursor.hwnd != hwnd)
        return FALSE;
    PaintResetCursor();
    return TRUE;
}

BOOL WinShowCursor(HWND hwnd, BOOL fShow)
{
    if (!hwnd || cursor.hwnd != hwnd)
        return FALSE;
    SetShowCount(static_cast<int16_t>(ShowCount() + (fShow ? 1 : -1)));
    ApplyShape();
    return TRUE;
}

HWND WinQueryCursorInfo(CURSORINFO *pcsri)
{
    if (pcsri) {
        if (cursor.hwnd) {
            *pcsri = cursor;
        } else {
            *pcsri = CURSORINFO{};
            pcsri->rclClip = RECTL{0, 0, 0, 0};
        }
    }
    return cursor.hwnd;
}
