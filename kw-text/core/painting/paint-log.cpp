// The debug log's lines on the desktop: each line scrolls the desktop's characters up
// one row and is written on the bottom row, keeping the attributes, and reaches the
// screen at once.
#include <cstring>

#include "kw-text/core/painting/paint-internal.h"
#include "kw-text/core/windows/wnd.h"
#include "kw-text/support/aux-util.h"

namespace {

// The characters of every row move up one row; the attributes stay where they are and
// the bottom row's characters become 0.
void ScrollCharactersUp(PS &ps)
{
    for (int y = 0; y + 1 < ps.cy; ++y)
        for (int x = 0; x < ps.cx; ++x)
            ps.At(x, y) = static_cast<uint16_t>((ps.At(x, y) & 0xFF00) | (ps.At(x, y + 1) & 0x00FF));
    for (int x = 0; x < ps.cx; ++x)
        ps.At(x, ps.cy - 1) &= 0xFF00;
}

BOOL DesktopHasLogRow()
{
    const HWND hwndDesktop = WinSystemState().hwndDesktop;
    return hwndDesktop && hwndDesktop->pps ? TRUE : FALSE;
}

BOOL ShowLogLine(const char *pszLine)
{
    if (!DesktopHasLogRow() || !pszLine)
        return FALSE;
    const HWND hwndDesktop = WinSystemState().hwndDesktop;
    PS &ps = *hwndDesktop->pps;
    ScrollCharactersUp(ps);
    const auto cch = static_cast<int16_t>(std::min<size_t>(std::strlen(pszLine), 32767));
    PsWriteText(&ps, 0, static_cast<int16_t>(ps.rclBounds.yBottom - ps.rclBounds.yTop), pszLine, cch, 0, PSO_CHARONLY);
    // Composed at once, whatever the desktop's own WS_SYNCPAINT says.
    const uint32_t flSync = hwndDesktop->flStyle & WS_SYNCPAINT;
    hwndDesktop->flStyle |= WS_SYNCPAINT;
    WinInvalidateRect(hwndDesktop, nullptr, FALSE);
    if (WinIsWindow(hwndDesktop))
        hwndDesktop->flStyle = (hwndDesktop->flStyle & ~WS_SYNCPAINT) | flSync;
    return TRUE;
}

}  // namespace

// Installed with the screen for the whole run of the window system. A line shows only
// while the desktop has its cell buffer: before the desktop has a size and after it is
// gone the callback shows nothing.
void PaintInstallLogDisplay(bool fInstall)
{
    if (fInstall)
        AuxSetLogDisplay(DesktopHasLogRow, ShowLogLine);
    else
        AuxSetLogDisplay(nullptr, nullptr);
}
