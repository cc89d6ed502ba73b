// The scroll bar class "#SBAR": creation with its control data, the setting and query
// messages in their 16- and 32-bit forms, colours, size and enable changes; painting
// and input are handed to their own files.
#include "kw-text/controls/scrollbar.h"
#include "kw-text/core/dialogs/dialogs.h"
#include "kw-text/core/painting/painting.h"
#include "kw-text/core/queue/queue.h"

#include <algorithm>
#include <array>

#include "kw-text/controls/ctldata.h"
#include "kw-text/controls/scrollbar-internal.h"
#include "kw-text/core/windows/wnd.h"

namespace {

// A 16-bit message word is signed and widens with its sign.
int32_t LowSigned(MPARAM mp) { return static_cast<int16_t>(SHORT1FROMMP(mp)); }
int32_t HighSigned(MPARAM mp) { return static_cast<int16_t>(SHORT2FROMMP(mp)); }
int32_t Signed32(MPARAM mp) { return static_cast<int32_t>(LONGFROMMP(mp)); }

uint16_t AttributeOf(uint16_t usCell) { return static_cast<uint16_t>(usCell & 0xFF00); }

// The setting messages never notify the owner; they change the range and repaint.
// A change that leaves the drawn thumb where it is needs no paint (a list box filling
// up changes the range with every item while its thumb stays at the top).
template <typename Change>
MRESULT ChangeRange(HWND hwnd, Change change)
{
    SbRecord rec = SbLoad(hwnd);
    change(rec.range);
    SbStore(hwnd, rec);
    constexpr uint16_t fsDrawn = SBF_ARROWSDRAWN | SBF_THUMBDRAWN;
    const RECTL rclThumb = SbThumbForPosition(hwnd, rec);
    if ((rec.fsState & (fsDrawn | SBF_DRAGGING)) != fsDrawn || !WinEqualRect(&rclThumb, &rec.rclThumbDrawn))
        WinInvalidateWindow(hwnd, FALSE);
    return TRUE;
}

MRESULT SetRangeAndPosition(HWND hwnd, int32_t lMin, int32_t lMax, int32_t lPos)
{
    return ChangeRange(hwnd, [&](SbRange &range) {
        SbSetRange(range, lMin, lMax);
        range.lPos = SbClampPosition(lPos, range.lMin, range.lMax);
    });
}

MRESULT SetRange(HWND hwnd, int32_t lMin, int32_t lMax)
{
    return ChangeRange(hwnd, [&](SbRange &range) { SbSetRange(range, lMin, lMax); });
}

MRESULT SetPosition(HWND hwnd, int32_t lPos)
{
    return ChangeRange(hwnd, [&](SbRange &range) { range.lPos = SbClampPosition(lPos, range.lMin, range.lMax); });
}

MRESULT SetThumbSize(HWND hwnd, int32_t lVisible, int32_t lTotal)
{
    return ChangeRange(hwnd, [&](SbRange &range) { SbSetThumbSize(range, lVisible, lTotal); });
}

// The creation data, field by field in its byte layout (cb, first, last, thumb,
// visible, total; 16 bits each): a short record may carry only the range.
SBCDATA ReadCreationData(MPARAM mp1, MPARAM mp2)
{
    SBCDATA cdata;
    const CtlDataReader rd(mp1, mp2, kScrollBarCDataSize);
    cdata.posFirst = rd.S16(2, cdata.posFirst);
    cdata.posLast = rd.S16(4, cdata.posLast);
    cdata.posThumb = rd.S16(6, cdata.posThumb);
    cdata.cVisible = rd.S16(8, cdata.cVisible);
    cdata.cTotal = rd.S16(10, cdata.cTotal);
    return cdata;
}

MRESULT Create(HWND hwnd, MPARAM mp1, MPARAM mp2)
{
    SbStore(hwnd, SbRecord{});
    WinSendMsg(hwnd, WM_SETCOLORS, MPFROM2SHORT(FALSE, CSC_SCROLLBAR), 0);
    const SBCDATA cdata = ReadCreationData(mp1, mp2);
    WinSendMsg(hwnd, SBM_SETTHUMBSIZE,
               MPFROM2SHORT(static_cast<uint16_t>(cdata.cVisible), static_cast<uint16_t>(cdata.cTotal)), 0);
    WinSendMsg(hwnd, SBM_SETSCROLLBAR, MPFROMSHORT(static_cast<uint16_t>(cdata.posThumb)),
               MPFROM2SHORT(static_cast<uint16_t>(cdata.posFirst), static_cast<uint16_t>(cdata.posLast)));
    return 0;
}

// Colour cells given with the scroll bar's own code are taken; without cells the
// defaults come from the system colours and the parent may change them.
MRESULT SetColors(HWND hwnd, MPARAM mp1, const uint16_t *pausCells)
{
    std::array<uint16_t, 2> ausColors{};
    if (pausCells) {
        if (SHORT2FROMMP(mp1) != CSC_SCROLLBAR)
            return 0;
        ausColors = {pausCells[SBC_NORMAL], pausCells[SBC_DISABLED]};
    } else {
        ausColors = {AttributeOf(WinQuerySysColor(SYSCLR_CONTROLNORMAL)),
                     AttributeOf(WinQuerySysColor(SYSCLR_CONTROLDISABLED))};
        if (HWND hwndParent = WinQueryWindow(hwnd, QW_PARENT))
            WinSendMsg(hwndParent, WM_QUERYCOLORS, MPFROM2SHORT(WinQueryWindowUShort(hwnd, QWS_ID), CSC_SCROLLBAR),
                       MPFROMP(ausColors.data()));
        if (!WinIsWindow(hwnd))
            return 0;
    }
    SbRecord rec = SbLoad(hwnd);
    rec.ausColors = ausColors;
    rec.fsState &= static_cast<uint16_t>(~SBF_ARROWSDRAWN);
    SbStore(hwnd, rec);
    if (SHORT1FROMMP(mp1))
        WinInvalidateWindow(hwnd, FALSE);
    return TRUE;
}

// A new size: the track and thumb are worked out again and the next paint draws the
// whole bar.
MRESULT Resize(HWND hwnd)
{
    const bool fVert = SbIsVertical(hwnd);
    RECTL rclWindow;
    WinQueryWindowRect(hwnd, &rclWindow);
    SbRecord rec = SbLoad(hwnd);
    rec.rclTrack = SbTrackRect(rclWindow, fVert, WinQuerySysValue(fVert ? SV_CYVSCROLLARROW : SV_CXHSCROLLARROW));
    rec.rclThumbDrawn = SbThumbForPosition(hwnd, rec);
    rec.fsState &= static_cast<uint16_t>(~(SBF_ARROWSDRAWN | SBF_THUMBDRAWN));
    SbStore(hwnd, rec);
    SbPlaceCursor(hwnd, rec.rclThumbDrawn);
    return 0;
}

MRESULT Enable(HWND hwnd)
{
    SbRecord rec = SbLoad(hwnd);
    rec.fsState &= static_cast<uint16_t>(~(SBF_ARROWSDRAWN | SBF_THUMBDRAWN));
    SbStore(hwnd, rec);
    WinInvalidateWindow(hwnd, FALSE);
    return TRUE;
}

}  // namespace

bool SbIsVertical(HWND hwnd) { return (WinQueryWindowULong(hwnd, QWL_STYLE) & SBS_VERT) != 0; }

SbMetrics SbMeasure(HWND hwnd, const SbRecord &rec)
{
    const bool fVert = SbIsVertical(hwnd);
    SbMetrics metrics;
    metrics.lTrack = SbTrackLength(rec.rclTrack, fVert);
    metrics.lThumb = SbThumbLength(metrics.lTrack, rec.range, WinQuerySysValue(fVert ? SV_CYVSLIDER : SV_CXHSLIDER));
    return metrics;
}

RECTL SbThumbForPosition(HWND hwnd, const SbRecord &rec)
{
    const SbMetrics metrics = SbMeasure(hwnd, rec);
    return SbThumbRect(rec.rclTrack, SbIsVertical(hwnd), SbThumbOffset(rec.range, metrics.lTrack, metrics.lThumb),
                       metrics.lThumb);
}

void SbNotify(HWND hwnd, uint16_t usCmd, int32_t lPosArg)
{
    const HWND hwndOwner = WinQueryWindow(hwnd, QW_OWNER);
    if (!hwndOwner || !WinIsWindow(hwndOwner))
        return;
    const auto ulPos = static_cast<uint32_t>(lPosArg);
    WinSendMsg(hwndOwner, SbIsVertical(hwnd) ? WM_VSCROLL : WM_HSCROLL,
               MPFROM2SHORT(WinQueryWindowUShort(hwnd, QWS_ID), static_cast<uint16_t>(ulPos >> 16)),
               MPFROM2SHORT(static_cast<uint16_t>(ulPos), usCmd));
}

MRESULT WinScrollBarWndProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_CREATE:
        return Create(hwnd, mp1, mp2);
    case WM_DESTROY:
        // The window manager leaves timers running; a repeat tick for a window that is
        // gone would be a message to a dead handle.
        WinStopTimer(hwnd, TID_AUTOREPEAT);
        break;
    case WM_ENABLE:
        return Enable(hwnd);
    case WM_SIZE:
        return Resize(hwnd);
    case WM_HITTEST:
        return WinIsWindowEnabled(hwnd) ? HT_NORMAL : HT_TRANSPARENT;
    case WM_SETFOCUS:
        SbFocus(hwnd, SHORT1FROMMP(mp2) != 0);
        return TRUE;
    case WM_SETCOLORS:
        return SetColors(hwnd, mp1, PVOIDFROMMP<const uint16_t>(mp2));
    case WM_PAINT:
        SbPaint(hwnd, PVOIDFROMMP<PS>(mp1));
        WinInvalidateRect(hwnd, nullptr, FALSE);
        return TRUE;
    case WM_TIMER:
        if (SHORT1FROMMP(mp1) == TID_AUTOREPEAT)
            return SbRepeatTick(hwnd);
        break;
    case WM_MOUSEMOVE:
        return SbMouseMove(hwnd, PointFromMP(mp1));
    case WM_BUTTON1DOWN:
    case WM_BUTTON1DBLCLK:
        return SbButtonDown(hwnd, PointFromMP(mp1));
    case WM_BUTTON1UP:
        return SbButtonUp(hwnd, PointFromMP(mp1));
    case WM_CHAR:
        if (MRESULT mr = SbChar(hwnd, mp1, mp2))
            return mr;
        break;
    case WM_QUERYDLGCODE:
        return DLGC_SCROLLBAR;

    case SBM_SETSCROLLBAR:
        return SetRangeAndPosition(hwnd, LowSigned(mp2), HighSigned(mp2), LowSigned(mp1));
    case SBM_SETPOS:
        return SetPosition(hwnd, LowSigned(mp1));
    case SBM_QUERYPOS:
        return static_cast<uint16_t>(SbLoad(hwnd).range.lPos);  // the low word only
    case SBM_QUERYRANGE: {
        const SbRange range = SbLoad(hwnd).range;
        return MRFROM2SHORT(static_cast<uint16_t>(range.lMin), static_cast<uint16_t>(range.lMax));
    }
    case SBM_SETTHUMBSIZE:
        return SetThumbSize(hwnd, LowSigned(mp1), HighSigned(mp1));
    case SBM_SETRANGE32:
        return SetRange(hwnd, Signed32(mp1), Signed32(mp2));
    case SBM_SETPOS32:
        return SetPosition(hwnd, Signed32(mp1));
    case SBM_QUERYPOS32:
        return MRFROMLONG(SbLoad(hwnd).range.lPos);
    case SBM_QUERYRANGE32: {
        const SbRange range = SbLoad(hwnd).range;
        return MRFROMLONG(mp1 ? range.lMin : range.lMax);
    }
    case SBM_SETTHUMBSIZE32:
        return SetThumbSize(hwnd, Signed32(mp1), Signed32(mp2));
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

void WinProvideScrollBarClass() { WinProvideToolkitClass("#SBAR", WinScrollBarWndProc, kScrollBarWindowData); }
