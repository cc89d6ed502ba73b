// Panel reset, fill and marking.
#include "bases/inspector/inspector-panels.h"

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

void ResetPanel(HWND hwndDlg, const PanelInfo &panel, FieldTable table, BOOL fEnable)
{
    if (const HWND hwndGroup = WinWindowFromID(hwndDlg, panel.idGroup)) {
        WinSetWindowText(hwndGroup, panel.pszTitle);
        WinEnableWindow(hwndGroup, fEnable);
    }
    for (const FieldDesc &field : table) {
        const HWND hwnd = field.idControl ? WinWindowFromID(hwndDlg, field.idControl) : nullptr;
        if (!hwnd)
            continue;
        if (WinSendMsg(hwnd, WM_QUERYDLGCODE, 0, 0) & DLGC_STATIC)
            WinSetWindowBits(hwnd, QWL_STYLE, 0, kMarkedStyle);
        WinSetWindowText(hwnd, nullptr);
        EnableItem(hwnd, fEnable);
        EnableItem(LabelOf(hwnd), fEnable);
    }
}

void FillPanel(HWND hwndDlg, const PanelInfo &panel, FieldTable table, ByteSpan rec, const std::string &szTitle)
{
    ResetPanel(hwndDlg, panel, table, TRUE);
    // A path in the title comes escaped (EscapedHostName): a line feed in it is a glyph.
    if (const HWND hwndGroup = WinWindowFromID(hwndDlg, panel.idGroup))
        WinSetWindowBits(hwndGroup, QWL_STYLE, DT_ESCAPED, DT_ESCAPED);
    WinSetDlgItemText(hwndDlg, panel.idGroup, szTitle.c_str());
    for (const FieldDesc &field : table)
        if (field.idControl && field.format != FieldFormat::None)
            WinSetDlgItemText(hwndDlg, field.idControl, FormatField(field, rec).c_str());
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
        for (const uint16_t id : InfoOf(mark.check).aidControl)
            if (id)
                MarkControl(hwndDlg, id);
}
