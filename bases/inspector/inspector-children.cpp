// The inspector's child windows: made or raised on demand and placed over the lower
// part of the dialog, and the dump's data requests answered from the base file.
#include <algorithm>
#include <cinttypes>
#include <cstdarg>
#include <cstdint>
#include <cstdio>

#include "bases/inspector/inspector-layout.h"
#include "bases/inspector/inspector-messages.h"
#include "bases/inspector/inspector.h"
#include "bases/readers/base-file.h"
#include "desk/desk.h"
#include "desk/dump-blocks.h"

namespace {

InspectorWindowMakers &Makers()
{
    static InspectorWindowMakers makers;
    return makers;
}

void Assert(bool f, const char *pszExpression, int iLine)
{
    if (!f)
        AppAssert(pszExpression, "inspector-children", iLine);
}

// The child's frame over the dialog, below its anchor control. A child that came up
// maximised (the documents open so, or it took the state over from a maximised sibling
// as it was activated) keeps the whole work area and goes there when it is restored.
void PlaceBelowAnchor(HWND hwndDlg, const InspectorFormat &fmt, HWND hwndClient)
{
    if (WinQueryWindowULong(hwndDlg, QWL_STYLE) & WS_MINIMIZED)
        return;
    Assert(WinWindowFromID(hwndDlg, fmt.idAnchor) != nullptr, "hwndRe != NULL", __LINE__);
    const std::optional<ChildPlace> place = InspectorChildPlace(hwndDlg, fmt);
    if (!place)
        return;
    const HWND hwndFrame = WinQueryWindow(hwndClient, QW_PARENT);
    if (WinQueryWindowULong(hwndFrame, QWL_STYLE) & WS_MAXIMIZED) {
        InspectorSetRestorePlace(hwndFrame, *place);
        return;
    }
    WinSetWindowPos(hwndFrame, HWND_TOP, place->x, place->y, place->cx, place->cy, SWP_MOVE | SWP_SIZE | SWP_ZORDER);
}

}  // namespace

std::string InspectorPrintf(const char *pszFormat, ...)
{
    char sz[256];
    va_list args;
    va_start(args, pszFormat);
    std::vsnprintf(sz, sizeof sz, pszFormat, args);
    va_end(args);
    return sz;
}

void SetInspectorWindowMakers(const InspectorWindowMakers &makers) { Makers() = makers; }

void InspectorOpenChild(HWND hwndDlg, Inspector &spy, HWND Inspector::*phwnd)
{
    if (const HWND hwnd = spy.*phwnd) {
        const bool fWindow = WinIsWindow(hwnd);
        Assert(fWindow,
               phwnd == &Inspector::hwndView   ? "WinIsWindow(pspy->hwndView)"
               : phwnd == &Inspector::hwndDump ? "WinIsWindow(pspy->hwndDump)"
                                               : "WinIsWindow(pspy->hwndIndx)",
               __LINE__);
        if (fWindow) {
            DocRaise(hwnd, TRUE);
            return;
        }
        spy.*phwnd = nullptr;
    }
    if (phwnd == &Inspector::hwndIndx && !spy.IndexOffered()) {
        ErrorBeep();
        return;
    }
    const InspectorWindowMakers &makers = Makers();
    const InspectorWindowMaker pfnMake = phwnd == &Inspector::hwndView   ? makers.pfnView
                                         : phwnd == &Inspector::hwndDump ? makers.pfnDump
                                                                         : makers.pfnIndex;
    const std::string szPath = phwnd == &Inspector::hwndIndx   ? spy.IndexPath()
                               : phwnd == &Inspector::hwndView ? spy.ViewPath()
                                                               : spy.Path();
    const HWND hwnd = pfnMake ? pfnMake(hwndDlg, szPath.c_str()) : nullptr;
    if (!hwnd) {
        ErrorBeep();
        return;
    }
    spy.*phwnd = hwnd;
    PlaceBelowAnchor(hwndDlg, spy.Format(), hwnd);
    spy.BeginStep();  // what the new window cannot get is told afresh
    if (phwnd == &Inspector::hwndView)
        spy.FillView(hwndDlg);
    else if (phwnd == &Inspector::hwndDump)
        spy.FillDump(hwndDlg);
    else
        spy.FillIndex(hwndDlg);
}

MRESULT InspectorServeBlock(Inspector &spy, BaseFile &file, const DumpSource &src, HDB *phdb)
{
    if (!phdb)
        return 0;
    const int64_t loffEnd = src.off + src.cb;
    if (phdb->lOff != 0) {
        Assert(phdb->lOff >= src.off, "phdb->lOff >= loff", __LINE__);
        Assert(phdb->lOff < loffEnd, src.pszBeforeEndAssertion, __LINE__);
        if (phdb->lOff < src.off || phdb->lOff >= loffEnd)
            return 0;
    }
    const int64_t lAt = phdb->lOff == 0 ? src.off : phdb->lOff;
    // A seek fails only where a signed 32-bit file position cannot reach; past the end
    // of the file it succeeds, and the read there is what fails.
    if (lAt > int64_t(INT32_MAX)) {
        spy.Report(InspectorPrintf("%s %08lx", src.pszSeekError, static_cast<unsigned long>(lAt)));
        return 0;
    }
    // The block never passes the area; a file cut short since shows what it still holds.
    if (!ServeDumpBlock(*phdb, file, src.off, src.cb)) {
        const int64_t cbBlock = std::min<int64_t>(kHexDumpMaxBlock, loffEnd - lAt);
        spy.Report(InspectorPrintf("%s %08lx, %u byte(s)", src.pszReadError, static_cast<unsigned long>(lAt),
                                   unsigned(cbBlock)));
        return 0;
    }
    Assert(phdb->lOff >= phdb->lMin, "phdb->lOff >= phdb->lMin", __LINE__);
    Assert(phdb->lOff + phdb->cbData <= phdb->lMax, "phdb->lOff + cbData <= phdb->lMax", __LINE__);
    Assert(phdb->lOff + phdb->cbData <= src.lEnd, src.pszEndAssertion, __LINE__);
    if (spy.hwndDump)
        WinSendMsg(spy.hwndDump, WM_DUMPRANGE, MPARAM(src.off), MPARAM(src.cb));
    return 1;
}
