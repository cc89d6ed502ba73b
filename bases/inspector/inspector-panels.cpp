// Panel reset, fill and marking, and the printf formats of the field tables.
#include "bases/inspector/inspector-panels.h"

#include <cstdio>

#include "kw-text/controls/static.h"

namespace {

// The style bit a static control draws in its marked colour with.
constexpr uint32_t kMarkedStyle = SS_HALFTONE;

void EnableItem(HWND hwnd, BOOL fEnable)
{
    if (hwnd)
        WinEnableWindow(hwnd, fEnable);
}

// The control after a value control in the dialog's order is its label.
HWND LabelOf(HWND hwndValue) { return WinQueryWindow(hwndValue, QW_PREV); }

}  // namespace

std::string FormatField(FieldFormat fmt, uint32_t ulValue)
{
    char sz[16] = "";
    switch (fmt) {
    case FieldFormat::U16:
        std::snprintf(sz, sizeof sz, "%u", unsigned(ulValue & 0xFFFF));
        break;
    case FieldFormat::Hex16:
        std::snprintf(sz, sizeof sz, "%04x", unsigned(ulValue & 0xFFFF));
        break;
    case FieldFormat::S16:
        std::snprintf(sz, sizeof sz, "%d", int(int16_t(ulValue & 0xFFFF)));
        break;
    case FieldFormat::U32:
        std::snprintf(sz, sizeof sz, "%lu", static_cast<unsigned long>(ulValue));
        break;
    case FieldFormat::Hex32:
        std::snprintf(sz, sizeof sz, "%08lx", static_cast<unsigned long>(ulValue));
        break;
    case FieldFormat::Code:
        break;
    }
    return sz;
}

void ResetPanel(HWND hwndDlg, const PanelInfo &panel, std::span<const uint16_t> aidControls, BOOL fEnable)
{
    const HWND hwndGroup = WinWindowFromID(hwndDlg, panel.idGroup);
    if (hwndGroup) {
        WinSetWindowText(hwndGroup, panel.pszTitle);
        WinEnableWindow(hwndGroup, fEnable);
    }
    for (const uint16_t id : aidControls) {
        const HWND hwnd = WinWindowFromID(hwndDlg, id);
        if (!hwnd)
            continue;
        if (WinSendMsg(hwnd, WM_QUERYDLGCODE, 0, 0) & DLGC_STATIC)
            WinSetWindowBits(hwnd, QWL_STYLE, 0, kMarkedStyle);
        WinSetWindowText(hwnd, nullptr);
        EnableItem(hwnd, fEnable);
        EnableItem(LabelOf(hwnd), fEnable);
    }
}

void EnablePanel(HWND hwndDlg, const PanelInfo &panel, std::span<const uint16_t> aidControls,
                 const std::string &szTitle)
{
    ResetPanel(hwndDlg, panel, aidControls, TRUE);
    WinSetDlgItemText(hwndDlg, panel.idGroup, szTitle.c_str());
}

void MarkControl(HWND hwndDlg, uint16_t idControl)
{
    const HWND hwnd = WinWindowFromID(hwndDlg, idControl);
    if (!hwnd)
        return;
    WinSetWindowBits(hwnd, QWL_STYLE, kMarkedStyle, kMarkedStyle);
    WinInvalidateWindow(hwnd, FALSE);
}

void MarkChecks(HWND hwndDlg, const std::vector<Mark> &marks)
{
    for (const Mark &mark : marks)
        if (const uint16_t id = InfoOf(mark.check).idControl)
            MarkControl(hwndDlg, id);
}
