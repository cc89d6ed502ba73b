// The message view's line colouring: the control has painted its rows; each row whose
// hard line is a kludge or a SEEN-BY line takes the kludge colour where it shows plain
// text. The rows are walked the way the control lays them out, from its first line.
#include "bases/windows/view-colouring.h"

#include <array>
#include <string>

#include "bases/windows/base-window-kind.h"
#include "kw-text/core/painting/ps.h"

namespace {

constexpr char kKludgeMark = '\x01';
constexpr std::string_view kSeenBy = "SEEN-BY: ";
constexpr char kLineFeed = '\n';
constexpr char kSoftBreak = '\r';

// The control's characters from ipt, as they are stored (soft breaks included), at most
// cch of them. The control's own import and export buffer is put back afterwards.
std::string ReadText(HWND hwnd, IPT ipt, uint32_t cch)
{
    void *pvSaved = nullptr;
    uint32_t cbSaved = 0;
    WinSendMsg(hwnd, MLM_QUERYIMPORTEXPORT, MPFROMP(&pvSaved), MPFROMP(&cbSaved));
    // Export stops three bytes short of the buffer's end.
    std::string sz(cch + 3, '\0');
    WinSendMsg(hwnd, MLM_SETIMPORTEXPORT, MPFROMP(sz.data()), MPFROMLONG(static_cast<uint32_t>(sz.size())));
    WinSendMsg(hwnd, MLM_FORMAT, MPFROMSHORT(MLFIE_NOTRANS), 0);
    uint32_t cbWanted = cch;
    const auto cb = static_cast<uint32_t>(WinSendMsg(hwnd, MLM_EXPORT, MPFROMP(&ipt), MPFROMP(&cbWanted)));
    WinSendMsg(hwnd, MLM_SETIMPORTEXPORT, MPFROMP(pvSaved), MPFROMLONG(cbSaved));
    sz.resize(std::min<size_t>(cb, cch));
    return sz;
}

// The first characters of the hard line that starts at ipt, without soft breaks: as
// many as the test needs, even where word wrap has broken the line into narrow rows.
std::string LineStart(HWND hwnd, IPT ipt, IPT cchText)
{
    std::string szStart;
    while (szStart.size() < kSeenBy.size() && ipt < cchText) {
        const std::string sz = ReadText(hwnd, ipt, 32);
        if (sz.empty())
            break;
        ipt += static_cast<IPT>(sz.size());
        for (const char ch : sz) {
            if (ch == kLineFeed)
                return szStart;
            if (ch != kSoftBreak)
                szStart += ch;
        }
    }
    return szStart;
}

bool StartsHardLine(HWND hwnd, IPT ipt) { return ipt == 0 || ReadText(hwnd, ipt - 1, 1) == "\n"; }

// Whether the hard line holding ipt is control information.
bool IsControlLineAt(HWND hwnd, IPT ipt, IPT cchText)
{
    // A negative start counts hard lines only: the start of the line feed's line.
    const auto iptLine =
        ipt == 0 ? IPT{0}
                 : static_cast<IPT>(WinSendMsg(hwnd, MLM_CHARFROMLINE, 0,
                                               MPFROMLONG(static_cast<uint32_t>(-static_cast<int32_t>(ipt)))));
    return ViewIsControlLine(LineStart(hwnd, iptLine, cchText));
}

IPT NextRow(HWND hwnd, IPT ipt)
{
    // From the text's start the line is counted from there; from elsewhere it is a step.
    return static_cast<IPT>(WinSendMsg(hwnd, MLM_CHARFROMLINE, 1, static_cast<MPARAM>(ipt)));
}

void Recolour(PS &ps, int y, uint16_t usFrom, uint16_t usTo)
{
    for (int x = 0; x < ps.cx; ++x) {
        uint16_t &usCell = ps.At(x, y);
        if ((usCell & 0xFF00) == usFrom)
            usCell = static_cast<uint16_t>((usCell & 0x00FF) | usTo);
    }
}

}  // namespace

bool ViewIsControlLine(std::string_view svLineStart)
{
    return (!svLineStart.empty() && svLineStart.front() == kKludgeMark) || svLineStart.starts_with(kSeenBy);
}

void ViewColourLines(HWND hwnd, PS *pps)
{
    const auto cchText = static_cast<IPT>(WinSendMsg(hwnd, MLM_QUERYTEXTLENGTH, 0, 0));
    if (!pps || cchText == 0)
        return;
    const uint16_t usNormal = BaseWindowColor(4);
    const uint16_t usKludge = BaseWindowColor(7);
    if (usNormal == usKludge)
        return;
    auto ipt = static_cast<IPT>(WinSendMsg(hwnd, MLM_QUERYFIRSTCHAR, MPFROMSHORT(TRUE), 0));
    // The top row may continue a hard line that began above the view.
    bool fColoured = IsControlLineAt(hwnd, ipt, cchText);
    bool fChanged = false;
    for (int y = 0; y < pps->cy && ipt < cchText; ++y) {
        if (y > 0 && StartsHardLine(hwnd, ipt))
            fColoured = ViewIsControlLine(LineStart(hwnd, ipt, cchText));
        if (fColoured) {
            Recolour(*pps, y, usNormal, usKludge);
            fChanged = true;
        }
        const IPT iptNext = NextRow(hwnd, ipt);
        if (iptNext <= ipt)
            break;
        ipt = iptNext;
    }
    if (fChanged)
        WinInvalidateRect(hwnd, nullptr, FALSE);
}
