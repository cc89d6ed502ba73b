// Fuzz target: any message text in the message view's text control, wrapped or not, at
// any width and scrolled to any line, then the kludge and SEEN-BY colouring. Nothing may
// crash or hang, and each painted row takes the kludge colour exactly when its hard line
// (the text from the last line feed, soft breaks left out) begins with 0x01 or
// "SEEN-BY: ", which this target works out from the whole text on its own.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "bases/windows/base-window-kind.h"
#include "bases/windows/view-colouring.h"
#include "kw-text/controls/controls.h"
#include "kw-text/core/painting/ps.h"
#include "kw-text/device/headless/headless-display.h"
#include "kw-text/kw-text.h"

namespace {

constexpr ScreenSize kScreen{80, 25};

// The parent gives the control the view's colours: text and border in slot 4, the
// selection in slot 6.
MRESULT ParentProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    if (msg == WM_QUERYCOLORS && SHORT2FROMMP(mp1) == CSC_MLE && mp2) {
        auto *pcells = PVOIDFROMMP<uint16_t>(mp2);
        pcells[0] = pcells[2] = BaseWindowColor(4);
        pcells[1] = BaseWindowColor(6);
        return 1;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

HWND Parent()
{
    static HeadlessDisplay display(kScreen);
    static HWND hwndParent = [] {
        VioSetDevice(&display);
        VioOpen();
        WinCreateMsgQueue(nullptr, 32);
        WinProvideFrameClasses();
        WinProvideMenuClass();
        WinProvideControlClasses();
        WinInitialize(0x08);
        WinRegisterClass("FuzzParent", ParentProc, 0, 0);
        const HWND hwnd = WinCreateWindow(nullptr, "FuzzParent", nullptr, WS_VISIBLE, 0, 0, kScreen.cx, kScreen.cy,
                                          nullptr, HWND_TOP, 0, nullptr);
        // The window system goes when the fuzzer ends (before the statics it was made
        // with), so nothing is left over.
        std::atexit([] {
            WinDestroyWindow(Parent());
            WinDestroyMsgQueue();
            WinTerminate(0x08);
            VioClose();
        });
        return hwnd;
    }();
    return hwndParent;
}

void Dispatch()
{
    QMSG qmsg;
    while (WinPeekMsg(&qmsg, nullptr, 0, 0, PM_REMOVE))
        WinDispatchMsg(&qmsg);
}

std::string Export(HWND hwnd)
{
    const auto cch = static_cast<uint32_t>(WinSendMsg(hwnd, MLM_QUERYTEXTLENGTH, 0, 0));
    std::string sz(cch + 3, '\0');
    WinSendMsg(hwnd, MLM_SETIMPORTEXPORT, MPFROMP(sz.data()), MPFROMLONG(static_cast<uint32_t>(sz.size())));
    WinSendMsg(hwnd, MLM_FORMAT, MPFROMSHORT(MLFIE_NOTRANS), 0);
    IPT ipt = 0;
    uint32_t cbWanted = cch;
    const auto cb = static_cast<size_t>(WinSendMsg(hwnd, MLM_EXPORT, MPFROMP(&ipt), MPFROMP(&cbWanted)));
    WinSendMsg(hwnd, MLM_SETIMPORTEXPORT, 0, 0);
    sz.resize(std::min<size_t>(cb, cch));
    return sz;
}

// Whether the hard line holding position i is a kludge or a SEEN-BY line.
bool ExpectedControl(const std::string &szText, size_t i)
{
    const size_t iLf = i == 0 ? std::string::npos : szText.rfind('\n', i - 1);
    std::string szStart;
    for (size_t j = iLf == std::string::npos ? 0 : iLf + 1; j < szText.size() && szStart.size() < 9; ++j) {
        if (szText[j] == '\n')
            break;
        if (szText[j] != '\r')
            szStart += szText[j];
    }
    return (!szStart.empty() && szStart[0] == '\x01') || std::string_view(szStart).starts_with("SEEN-BY: ");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pb, size_t cb)
{
    if (cb < 4)
        return 0;
    const HWND hwndParent = Parent();
    // Width, height, wrapping and the line to scroll to come first, the text after them.
    const auto cx = static_cast<int16_t>(1 + pb[0] % kScreen.cx);
    const auto cy = static_cast<int16_t>(1 + pb[1] % kScreen.cy);
    const bool fWrap = (pb[2] & 1) != 0;
    const uint8_t bLine = pb[3];
    const std::string szIn(reinterpret_cast<const char *>(pb + 4), std::min<size_t>(cb - 4, 4096));

    MLECTLDATA mlecd;
    const HWND hwnd =
        WinCreateWindow(hwndParent, "#MLEF", nullptr, WS_VISIBLE | MLS_READONLY | (fWrap ? MLS_WORDWRAP : 0), 0, 0, cx,
                        cy, hwndParent, HWND_TOP, 1, &mlecd);
    if (!hwnd)
        __builtin_trap();
    WinSendMsg(hwnd, MLM_FORMAT, MPFROMSHORT(MLFIE_NOTRANS), 0);
    WinSendMsg(hwnd, MLM_SETIMPORTEXPORT, MPFROMP(szIn.data()), MPFROMLONG(static_cast<uint32_t>(szIn.size())));
    IPT iptImport = 0;
    WinSendMsg(hwnd, MLM_IMPORT, MPFROMP(&iptImport), MPFROMLONG(static_cast<uint32_t>(szIn.size())));
    WinSendMsg(hwnd, MLM_SETIMPORTEXPORT, 0, 0);
    WinSendMsg(hwnd, MLM_SETFIRSTCHAR, WinSendMsg(hwnd, MLM_CHARFROMLINE, bLine, 0), 0);
    WinInvalidateWindow(hwnd, FALSE);
    Dispatch();

    PS *pps = WinQueryWindowPS(hwnd);
    if (!pps)
        __builtin_trap();
    ViewColourLines(hwnd, pps);

    // The rows as the control lays them out: each line feed or soft break ends one.
    const std::string szText = Export(hwnd);
    size_t i = static_cast<size_t>(WinSendMsg(hwnd, MLM_QUERYFIRSTCHAR, MPFROMSHORT(TRUE), 0));
    const uint16_t usNormal = BaseWindowColor(4);
    const uint16_t usKludge = BaseWindowColor(7);
    for (int y = 0; y < pps->cy; ++y) {
        const bool fText = i < szText.size();
        const uint16_t usExpected = fText && ExpectedControl(szText, i) ? usKludge : usNormal;
        for (const int x : {0, pps->cx - 1})
            if ((pps->At(x, y) & 0xFF00) != usExpected)
                __builtin_trap();
        const size_t iEnd = szText.find_first_of("\r\n", i);
        i = iEnd == std::string::npos ? szText.size() : iEnd + 1;
    }
    WinDestroyWindow(hwnd);
    return 0;
}
