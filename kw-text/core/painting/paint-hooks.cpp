// The window manager's buffer seams (a window's cell buffer is made and freed, a window
// goes away), and how painting sees a window: shown or not, and where on the screen.
#include "kw-text/core/painting/paint-hooks.h"
#include "kw-text/core/input/input.h"

#include "kw-text/core/painting/paint-internal.h"
#include "kw-text/core/windows/wnd.h"

PS *PaintCreateWindowPS(int16_t cx, int16_t cy)
{
    if (cx <= 0 || cy <= 0)
        return nullptr;
    const SIZEL sizl{cx, cy};
    return PsCreate(nullptr, &sizl, nullptr, PSF_DIRTYMAP | PSF_ALLCLEAN);
}

void PaintDestroyWindowPS(PS *pps) { PsDestroy(pps); }

void PaintForgetWindow(HWND hwnd)
{
    PaintDiscardBits(hwnd);
    WinDestroyCursor(hwnd);
}

void PaintSetDefaultPointer() { WinSetPointer(SPTR_DEFAULT); }

bool PaintIsShown(HWND hwnd)
{
    if (!WinIsWindow(hwnd))
        return false;
    for (; hwnd; hwnd = hwnd->hwndParent)
        if (!WndHasStyle(hwnd, WS_VISIBLE))
            return false;
    return true;
}

CellRect PaintWindowRect(HWND hwnd) { return {0, 0, WndWidth(hwnd) - 1, WndHeight(hwnd) - 1}; }

CellRect PaintScreenRect(HWND hwnd)
{
    return PaintWindowRect(hwnd).Offset(static_cast<int>(hwnd->lxOrigin), static_cast<int>(hwnd->lyOrigin));
}
