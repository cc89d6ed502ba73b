// The helpers the controls share (control-util.h).
#include "kw-text/controls/control-util.h"
#include "kw-text/core/input/input.h"
#include "kw-text/core/painting/painting.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "kw-text/support/chartab.h"

// Does the small jobs the controls have in common and keeps no state of its own: what must last
// sits in the control's window words, the capture or the text cursor. Several helpers send a
// message to the owner or parent, whose handler may destroy the control, so CtlSetPointer and
// CtlLoadColors ask WinIsWindow afterwards and answer FALSE if it is gone; a caller must then
// leave the window alone. A press ends through CtlEndDrag, and CtlLoseFocus reaches the control's
// release handling by sending it WM_BUTTON1UP.
void CtlNotify(HWND hwnd, uint16_t usCode)
{
    const HWND hwndOwner = WinQueryWindow(hwnd, QW_OWNER);
    if (hwndOwner && WinIsWindow(hwndOwner))
        WinSendMsg(hwndOwner, WM_CONTROL, MPFROM2SHORT(WinQueryWindowUShort(hwnd, QWS_ID), usCode), MPFROMHWND(hwnd));
}

bool CtlPointInWindow(HWND hwnd, POINTL ptl)
{
    RECTL rcl;
    WinQueryWindowRect(hwnd, &rcl);
    return WinPtInRect(&rcl, &ptl);
}

void CtlShowCursor(HWND hwnd, int16_t x, int16_t y, int16_t svShape, const RECTL *prclClip)
{
    const auto usShape = static_cast<uint16_t>(WinQuerySysValue(svShape));
    if (WinCreateCursor(hwnd, x, y, static_cast<int16_t>(usShape >> 8), static_cast<int16_t>(usShape & 0xFF), 0,
                        prclClip))
        WinShowCursor(hwnd, TRUE);
}

void CtlRecreateCursor(HWND hwnd, int16_t x, int16_t y, int16_t svShape, const RECTL *prclClip)
{
    const auto usShape = static_cast<uint16_t>(WinQuerySysValue(svShape));
    if (WinCreateCursor(hwnd, x, y, static_cast<int16_t>(usShape >> 8), static_cast<int16_t>(usShape & 0xFF), 0,
                        prclClip) &&
        WinQuerySysValue(SV_CURSORLEVEL) < 0)
        WinShowCursor(hwnd, TRUE);
}

void CtlMoveCursor(HWND hwnd, int16_t x, int16_t y)
{
    CURSORINFO ci;
    if (WinQueryCursorInfo(&ci) == hwnd)
        WinCreateCursor(hwnd, x, y, 0, 0, CURSOR_SETPOS, nullptr);
}

char *CtlCopyText(const char *pch, size_t cch)
{
    // The extra byte holds the terminator, so zero characters still give a valid empty string; the
    // caller frees the copy with delete[].
    auto *psz = new (std::nothrow) char[cch + 1];
    if (!psz)
        return nullptr;
    if (cch)
        std::memcpy(psz, pch, cch);
    psz[cch] = '\0';
    return psz;
}

bool CtlMatchMnemonic(const char *pszText, char ch)
{
    const char *pszTilde = pszText ? std::strchr(pszText, '~') : nullptr;
    // Only the first tilde counts, and one that ends the text matches nothing: "E~xit" answers to
    // x and X, "Exit~" to no key.
    return pszTilde && pszTilde[1] != '\0' && UpperChar(pszTilde[1]) == UpperChar(ch);
}

bool CtlSetPointer(HWND hwnd)
{
    MRESULT mrPointer = 0;
    if (const HWND hwndOwner = WinQueryWindow(hwnd, QW_OWNER))
        mrPointer = WinSendMsg(hwndOwner, WM_CONTROLPOINTER, MPFROMSHORT(WinQueryWindowUShort(hwnd, QWS_ID)), 0);
    WinSetPointer(static_cast<uint16_t>(mrPointer));
    return WinIsWindow(hwnd);
}

bool CtlLoadColors(HWND hwnd, MPARAM mp1, MPARAM mp2, uint16_t usCode, int16_t qwsColors,
                   std::span<const CtlDefaultColor> defaults)
{
    std::vector<uint16_t> aus(defaults.size());
    if (const auto *pcells = PVOIDFROMMP<const uint16_t>(mp2)) {
        if (SHORT2FROMMP(mp1) != usCode)
            return false;
        std::copy_n(pcells, aus.size(), aus.begin());
    } else {
        for (size_t i = 0; i < aus.size(); ++i)
            aus[i] = static_cast<uint16_t>(WinQuerySysColor(defaults[i].sysColor) | defaults[i].usOr);
        if (const HWND hwndParent = WinQueryWindow(hwnd, QW_PARENT))
            WinSendMsg(hwndParent, WM_QUERYCOLORS, MPFROM2SHORT(WinQueryWindowUShort(hwnd, QWS_ID), usCode),
                       MPFROMP(aus.data()));
        if (!WinIsWindow(hwnd))
            return false;
    }
    // Cells lie two bytes apart, so with qwsColors 32 the third goes to offset 36. Storing comes
    // last, so a call that answers FALSE leaves the old colours whole.
    for (size_t i = 0; i < aus.size(); ++i)
        WinSetWindowUShort(hwnd, static_cast<int16_t>(qwsColors + 2 * i), aus[i]);
    return true;
}

HWND CtlGroupFirst(HWND hwnd)
{
    HWND hwndFirst = hwnd;
    // Going through QW_NEXT walks back in creation order. When no window on the way has WS_GROUP,
    // the last one reached is taken as the first of the group.
    for (HWND h = hwnd; h; h = WinQueryWindow(h, QW_NEXT)) {
        hwndFirst = h;
        if (CtlStyle(h) & WS_GROUP)
            break;
    }
    return hwndFirst;
}

HWND CtlGroupNext(HWND hwnd)
{
    const HWND hwndNext = WinQueryWindow(hwnd, QW_PREV);
    if (!hwndNext || (CtlStyle(hwndNext) & WS_GROUP))
        return CtlGroupFirst(hwnd);
    return hwndNext;
}

MRESULT CtlQueryText(MPARAM mp1, const char *pszText, uint16_t cchText)
{
    if (auto *pwprm = PVOIDFROMMP<WNDPARAMS>(mp1)) {
        if (pwprm->fsStatus & WPM_TEXT)
            pwprm->pszText = pszText;
        if (pwprm->fsStatus & WPM_CCHTEXT)
            pwprm->cchText = cchText;
    }
    return TRUE;
}

bool CtlEndDrag(HWND hwnd, uint16_t idTimer)
{
    // The capture marks a press in progress, so a release that belongs to no press leaves the
    // timer alone.
    if (WinQueryCapture() != hwnd)
        return false;
    WinSetCapture(nullptr);
    WinStopTimer(hwnd, idTimer);
    return true;
}

void CtlLoseFocus(HWND hwnd)
{
    WinDestroyCursor(hwnd);
    if (WinQueryCapture() == hwnd)
        WinSendMsg(hwnd, WM_BUTTON1UP, CtlPointMp(-1, -1), 0);
}
