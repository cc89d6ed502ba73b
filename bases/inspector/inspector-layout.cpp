// The inspector dialog laid out for the work area, when it opens and whenever the area
// changes size, and its child windows kept over its lower part.
#include "bases/inspector/inspector-layout.h"

#include <algorithm>
#include <climits>
#include <span>
#include <vector>

#include "desk/desk.h"

namespace {

// What the fields can use in width: a wider area leaves the dialog at this.
constexpr int16_t kMostWidth = 160;

struct Size {
    int16_t cx = 0, cy = 0;
};

bool IsIcon(HWND hwnd) { return (WinQueryWindowULong(hwnd, QWL_STYLE) & WS_MINIMIZED) != 0; }
bool IsMaximized(HWND hwnd) { return (WinQueryWindowULong(hwnd, QWL_STYLE) & WS_MAXIMIZED) != 0; }

Size AreaSize()
{
    RECTL rcl{};
    if (!DeskWorkArea() || !WinQueryWindowRect(DeskWorkArea(), &rcl))
        return {};
    return {int16_t(rcl.xRight - rcl.xLeft + 1), int16_t(rcl.yBottom - rcl.yTop + 1)};
}

// The dialog's size in an area of this size: the area's, as wide as the fields can use,
// never smaller than the template.
Size FittedSize(const InspectorLayout &lay, Size area)
{
    return {std::max(lay.cxTemplate, std::min(area.cx, kMostWidth)), std::max(lay.cyTemplate, area.cy)};
}

int16_t TallRows(const InspectorFormat &fmt, const InspectorLayout &lay, int16_t cy)
{
    const auto cyGained = int16_t(cy - lay.cyTemplate);
    return fmt.pfnTallRows ? fmt.pfnTallRows(cyGained) : cyGained;
}

void Grow(HWND hwndDlg, std::span<const uint16_t> aid, int16_t dx, int16_t dy)
{
    if (dx == 0 && dy == 0)
        return;
    for (const uint16_t id : aid) {
        SWP swp{};
        const HWND hwnd = WinWindowFromID(hwndDlg, id);
        if (hwnd && WinQueryWindowPos(hwnd, &swp))
            WinSetWindowPos(hwnd, nullptr, 0, 0, int16_t(swp.cx + dx), int16_t(swp.cy + dy), SWP_SIZE);
    }
}

bool IsFrameControl(HWND hwnd)
{
    const uint16_t id = WinQueryWindowUShort(hwnd, QWS_ID);
    return id >= FID_SYSMENU && id <= FID_CLIENT;
}

// Every control that starts below the tall ones (labels too, which have no id of their
// own) moves down by the rows they gain.
void MoveBelow(HWND hwndDlg, std::span<const uint16_t> aidTall, int16_t dy)
{
    int iBelow = INT32_MAX;
    for (const uint16_t id : aidTall) {
        SWP swp{};
        if (const HWND hwnd = WinWindowFromID(hwndDlg, id); hwnd && WinQueryWindowPos(hwnd, &swp))
            iBelow = std::min(iBelow, swp.y + swp.cy);
    }
    std::vector<HWND> ahwnd;
    for (HWND hwnd = WinQueryWindow(hwndDlg, QW_TOP); hwnd; hwnd = WinQueryWindow(hwnd, QW_NEXT)) {
        SWP swp{};
        if (!IsFrameControl(hwnd) && WinQueryWindowPos(hwnd, &swp) && swp.y >= iBelow)
            ahwnd.push_back(hwnd);
    }
    for (const HWND hwnd : ahwnd) {
        SWP swp{};
        if (WinQueryWindowPos(hwnd, &swp))
            WinSetWindowPos(hwnd, nullptr, swp.x, int16_t(swp.y + dy), 0, 0, SWP_MOVE);
    }
}

// The controls laid out for a dialog of the new size: the wide fields take the columns
// it gains or loses, the tall ones their rows and the controls below them move with
// them. The dialog itself is sized by the caller.
void LayOutControls(HWND hwndDlg, Inspector &spy, Size size)
{
    const InspectorFormat &fmt = spy.Format();
    InspectorLayout &lay = spy.layout;
    const auto dx = int16_t(size.cx - lay.cx);
    const auto dyTall = int16_t(TallRows(fmt, lay, size.cy) - TallRows(fmt, lay, lay.cy));
    Grow(hwndDlg, fmt.aidWide, dx, 0);
    if (dyTall != 0) {
        MoveBelow(hwndDlg, fmt.aidTall, dyTall);
        Grow(hwndDlg, fmt.aidTall, 0, dyTall);
    }
    lay.cx = size.cx;
    lay.cy = size.cy;
}

// An edge moved back so that the length fits the area where it can; never before its
// start.
int16_t PulledIn(int16_t x, int16_t cx, int16_t cxArea)
{
    return int16_t(std::clamp<int>(x, 0, std::max(0, cxArea - cx)));
}

ChildPlace RestorePlace(HWND hwndFrame)
{
    return {int16_t(WinQueryWindowUShort(hwndFrame, QWS_XRESTORE)),
            int16_t(WinQueryWindowUShort(hwndFrame, QWS_YRESTORE)),
            int16_t(WinQueryWindowUShort(hwndFrame, QWS_CXRESTORE)),
            int16_t(WinQueryWindowUShort(hwndFrame, QWS_CYRESTORE))};
}

// A child window where the dialog put it (or, maximised, to go back there) moves with
// it to its new place; one the user moved stays where it is, for the work area to pull
// back into view.
void FollowDialog(HWND hwndClient, const ChildPlace &before, const ChildPlace &after)
{
    if (!hwndClient || !WinIsWindow(hwndClient))
        return;
    const HWND hwndFrame = WinQueryWindow(hwndClient, QW_PARENT);
    if (IsIcon(hwndFrame))
        return;
    if (IsMaximized(hwndFrame)) {
        if (RestorePlace(hwndFrame) == before)
            InspectorSetRestorePlace(hwndFrame, after);
        return;
    }
    SWP swp{};
    if (WinQueryWindowPos(hwndFrame, &swp) && ChildPlace{swp.x, swp.y, swp.cx, swp.cy} == before)
        WinSetWindowPos(hwndFrame, nullptr, after.x, after.y, after.cx, after.cy, SWP_MOVE | SWP_SIZE);
}

}  // namespace

void InspectorSetRestorePlace(HWND hwndFrame, const ChildPlace &place)
{
    WinSetWindowUShort(hwndFrame, QWS_XRESTORE, uint16_t(place.x));
    WinSetWindowUShort(hwndFrame, QWS_YRESTORE, uint16_t(place.y));
    WinSetWindowUShort(hwndFrame, QWS_CXRESTORE, uint16_t(place.cx));
    WinSetWindowUShort(hwndFrame, QWS_CYRESTORE, uint16_t(place.cy));
}

std::optional<ChildPlace> InspectorChildPlace(HWND hwndDlg, const InspectorFormat &fmt)
{
    if (IsIcon(hwndDlg))
        return std::nullopt;
    const HWND hwndRe = WinWindowFromID(hwndDlg, fmt.idAnchor);
    if (!hwndRe)
        return std::nullopt;
    RECTL rclDlg{}, rclAnchor{};
    WinQueryWindowRect(hwndDlg, &rclDlg);
    WinQueryWindowRect(hwndRe, &rclAnchor);
    WinMapWindowPoints(hwndDlg, DeskWorkArea(), &rclDlg, 2);
    WinMapWindowPoints(hwndRe, DeskWorkArea(), &rclAnchor, 2);
    ChildPlace place;
    place.x = int16_t(rclDlg.xLeft);
    place.y = int16_t(rclAnchor.yBottom + 1);
    place.cx = int16_t(rclDlg.xRight - rclDlg.xLeft + 1);
    place.cy = int16_t(rclDlg.yBottom - place.y + 1);
    if (place.cy <= 0)
        return std::nullopt;
    return place;
}

void InspectorFitOnOpen(HWND hwndDlg, Inspector &spy)
{
    SWP swp{};
    if (!WinQueryWindowPos(hwndDlg, &swp))
        return;
    spy.layout = {swp.cx, swp.cy, swp.cx, swp.cy};
    const Size size = FittedSize(spy.layout, AreaSize());
    LayOutControls(hwndDlg, spy, size);
    WinSetWindowPos(hwndDlg, nullptr, 0, 0, size.cx, size.cy, SWP_MOVE | SWP_SIZE);
}

void InspectorRefit(HWND hwndDlg, Inspector &spy)
{
    if (spy.layout.cxTemplate <= 0)
        return;
    const Size area = AreaSize();
    const Size size = FittedSize(spy.layout, area);
    const InspectorFormat &fmt = spy.Format();
    const std::optional<ChildPlace> before = InspectorChildPlace(hwndDlg, fmt);
    LayOutControls(hwndDlg, spy, size);
    if (IsIcon(hwndDlg)) {
        // The icon is kept in view by the work area; the dialog it stands for comes back
        // at its new size, whole in the area.
        ChildPlace restore = RestorePlace(hwndDlg);
        restore = {PulledIn(restore.x, size.cx, area.cx), PulledIn(restore.y, size.cy, area.cy), size.cx, size.cy};
        InspectorSetRestorePlace(hwndDlg, restore);
        return;
    }
    SWP swp{};
    if (!WinQueryWindowPos(hwndDlg, &swp))
        return;
    WinSetWindowPos(hwndDlg, nullptr, PulledIn(swp.x, size.cx, area.cx), PulledIn(swp.y, size.cy, area.cy), size.cx,
                    size.cy, SWP_MOVE | SWP_SIZE);
    const std::optional<ChildPlace> after = InspectorChildPlace(hwndDlg, fmt);
    if (!before || !after || *before == *after)
        return;
    for (const HWND hwndClient : {spy.hwndView, spy.hwndDump, spy.hwndIndx})
        FollowDialog(hwndClient, *before, *after);
}
