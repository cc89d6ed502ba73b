// The part of a frame that the focus protocol relies on, for the test frames that stand
// in for "#FWIN": the focus chain ends at the frame, activation sets the frame's active
// flag, and the saved focus is kept. Empty for every other message.
#pragma once

#include <optional>

#include "kw-text/kw-text.h"

inline std::optional<MRESULT> FrameFocusAnswer(HWND hwnd, uint16_t msg, MPARAM mp1)
{
    switch (msg) {
    case WM_QUERYFOCUSCHAIN:
        if (SHORT1FROMMP(mp1) == QFC_NEXTINCHAIN)
            return MRFROMP(WinQueryWindow(hwnd, QW_PARENT));
        return MRFROMP(hwnd);
    case WM_ACTIVATE: {
        const uint16_t fs = WinQueryWindowUShort(hwnd, QWS_FRAMEFLAGS);
        WinSetWindowUShort(hwnd, QWS_FRAMEFLAGS,
                           static_cast<uint16_t>(SHORT1FROMMP(mp1) ? fs | FF_ACTIVE : fs & ~FF_ACTIVE));
        return TRUE;
    }
    case WM_FOCUSCHANGE:
        WinSetWindowPtr(hwnd, QWP_FOCUSSAVE, HWNDFROMMP(mp1));
        return TRUE;
    }
    return std::nullopt;
}
