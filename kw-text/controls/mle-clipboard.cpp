// The multi-line entry field and the clipboard: copying the selection (the clipboard
// hands CF_TEXT on to the host's clipboard too) and pasting its text.
#include <cstdlib>
#include <string>

#include "kw-text/controls/mle-internal.h"
#include "kw-text/core/input/input.h"

MRESULT MleCopy(HWND hwnd)
{
    const MleRecord &r = *Mle(hwnd);
    const IPT cch = r.iptSelMax - r.iptSelMin;
    if (cch == 0)
        return 0;
    if (cch >= 0x10000) {
        MleNotify(hwnd, MLN_CLPBDFAIL, MLCLPBD_TOOMUCHTEXT);
        return 0;
    }
    const std::string s = r.text.Text(r.iptSelMin, cch);
    // The clipboard's text ends at its first NUL: a copy would be cut short there.
    if (s.find('\0') != std::string::npos) {
        MleNotify(hwnd, MLN_CLPBDFAIL, MLCLPBD_NULBYTE);
        return 0;
    }
    char *psz = WinAllocClipbrdText(s.data(), s.size());
    if (!psz) {
        MleNotify(hwnd, MLN_CLPBDFAIL, MLCLPBD_ERROR);
        return 0;
    }
    if (!WinOpenClipbrd()) {
        std::free(psz);
        MleNotify(hwnd, MLN_CLPBDFAIL, MLCLPBD_ERROR);
        return 0;
    }
    WinEmptyClipbrd();
    WinSetClipbrdData(psz, CF_TEXT, CFI_CLIPBRDFREE);
    WinCloseClipbrd();
    return static_cast<MRESULT>(cch);
}

MRESULT MlePaste(HWND hwnd)
{
    if (MleReadOnly(hwnd))
        return FALSE;
    if (!WinOpenClipbrd()) {
        MleNotify(hwnd, MLN_CLPBDFAIL, MLCLPBD_ERROR);
        return 0;
    }
    // The text is copied while the clipboard is open, and the clipboard is closed before
    // MLM_INSERT runs other code.
    std::string s;
    if (const auto *psz = static_cast<const char *>(WinQueryClipbrdData(CF_TEXT)))
        s = psz;
    WinCloseClipbrd();
    if (!s.empty() && WinIsWindow(hwnd))
        WinSendMsg(hwnd, MLM_INSERT, MPFROMP(s.c_str()), 0);
    return static_cast<MRESULT>(s.size());
}
