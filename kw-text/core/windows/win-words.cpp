// Window words (byte offsets into the class's window data, or the negative indexes of
// the record's own fields), subclassing, and the window text through the
// window-parameter messages. An offset that runs past the window data reads 0 and is
// not written, so a wrong index cannot reach memory outside the window.
#include <cstring>

#include "kw-text/core/queue/queue.h"
#include "kw-text/core/windows/wnd.h"

namespace {

template <typename T>
T ReadWord(HWND hwnd, int16_t index)
{
    T value{};
    if (index >= 0 && static_cast<size_t>(index) + sizeof(T) <= hwnd->abWords.size())
        std::memcpy(&value, hwnd->abWords.data() + index, sizeof(T));
    return value;
}

template <typename T>
BOOL WriteWord(HWND hwnd, int16_t index, T value)
{
    if (index < 0 || static_cast<size_t>(index) + sizeof(T) > hwnd->abWords.size())
        return FALSE;
    std::memcpy(hwnd->abWords.data() + index, &value, sizeof(T));
    return TRUE;
}

}  // namespace

uint32_t WinQueryWindowULong(HWND hwnd, int16_t index)
{
    if (!WinIsWindow(hwnd))
        return 0;
    return index == QWL_STYLE ? hwnd->flStyle : ReadWord<uint32_t>(hwnd, index);
}

uint16_t WinQueryWindowUShort(HWND hwnd, int16_t index)
{
    if (!WinIsWindow(hwnd))
        return 0;
    switch (index) {
    case QWS_ID:
        return hwnd->id;
    case QWS_DEPTH:
        return hwnd->usDepth;
    }
    return ReadWord<uint16_t>(hwnd, index);
}

void *WinQueryWindowPtr(HWND hwnd, int16_t index)
{
    if (!WinIsWindow(hwnd))
        return nullptr;
    switch (index) {
    case QWP_PFNWP:
        return reinterpret_cast<void *>(hwnd->pfnwp);
    case QWP_PS:
        return hwnd->pps;
    }
    return ReadWord<void *>(hwnd, index);
}

BOOL WinSetWindowULong(HWND hwnd, int16_t index, uint32_t ul)
{
    if (!WinIsWindow(hwnd))
        return FALSE;
    if (index == QWL_STYLE) {
        hwnd->flStyle = ul;
        return TRUE;
    }
    return WriteWord(hwnd, index, ul);
}

BOOL WinSetWindowUShort(HWND hwnd, int16_t index, uint16_t us)
{
    if (!WinIsWindow(hwnd))
        return FALSE;
    if (index == QWS_ID) {
        hwnd->id = us;
        return TRUE;
    }
    return WriteWord(hwnd, index, us);
}

BOOL WinSetWindowPtr(HWND hwnd, int16_t index, void *p)
{
    if (!WinIsWindow(hwnd))
        return FALSE;
    switch (index) {
    case QWP_PFNWP:
        return WinSubclassWindow(hwnd, reinterpret_cast<PFNWP>(p)) ? TRUE : FALSE;
    case QWP_PS:
        hwnd->pps = static_cast<PS *>(p);
        return TRUE;
    }
    return WriteWord(hwnd, index, p);
}

BOOL WinSetWindowBits(HWND hwnd, int16_t index, uint32_t flData, uint32_t flMask)
{
    if (!WinIsWindow(hwnd))
        return FALSE;
    const uint32_t flOld = WinQueryWindowULong(hwnd, index);
    return WinSetWindowULong(hwnd, index, (flOld & ~flMask) | (flData & flMask));
}

// A window without a procedure would end the program at its next message, so a null
// procedure is refused.
PFNWP WinSubclassWindow(HWND hwnd, PFNWP pfnwpNew)
{
    if (!WinIsWindow(hwnd) || !pfnwpNew)
        return nullptr;
    PFNWP pfnwpOld = hwnd->pfnwp;
    hwnd->pfnwp = pfnwpNew;
    return pfnwpOld;
}

BOOL WinSetWindowText(HWND hwnd, const char *pszText)
{
    if (!WinIsWindow(hwnd))
        return FALSE;
    WNDPARAMS wprm;
    wprm.fsStatus = WPM_TEXT;
    wprm.cchText = static_cast<uint16_t>(pszText ? std::strlen(pszText) : 0);
    wprm.pszText = pszText;
    return WinSendMsg(hwnd, WM_SETWINDOWPARAMS, MPFROMP(&wprm), 0) ? TRUE : FALSE;
}

const char *WinQueryWindowTextPtr(HWND hwnd)
{
    if (!WinIsWindow(hwnd))
        return nullptr;
    WNDPARAMS wprm;
    wprm.fsStatus = WPM_TEXT;
    WinSendMsg(hwnd, WM_QUERYWINDOWPARAMS, MPFROMP(&wprm), 0);
    return wprm.pszText;
}

uint16_t WinQueryWindowTextLength(HWND hwnd)
{
    if (!WinIsWindow(hwnd))
        return 0;
    WNDPARAMS wprm;
    wprm.fsStatus = WPM_CCHTEXT;
    WinSendMsg(hwnd, WM_QUERYWINDOWPARAMS, MPFROMP(&wprm), 0);
    return wprm.cchText;
}
