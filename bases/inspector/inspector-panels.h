// The inspector's panels: a record's field table printed into the dialog's value
// controls, the reset of a panel, and the marking of the values a check names.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bases/readers/field-table.h"
#include "bases/readers/findings.h"
#include "kw-text/kw-text.h"

// A panel: its group control and the title it has while it holds no record.
struct PanelInfo {
    uint16_t idGroup;
    const char *pszTitle;
};

// Every value control of the table emptied and unmarked; it, its label and the group
// enabled or disabled; the group shows its fixed title.
void ResetPanel(HWND hwndDlg, const PanelInfo &panel, FieldTable table, BOOL fEnable);
// A panel whose record was read: enabled, its group titled, and each field the table
// formats printed from the record's bytes.
void FillPanel(HWND hwndDlg, const PanelInfo &panel, FieldTable table, ByteSpan rec, const std::string &szTitle);

// The value control is drawn in the marked colour.
void MarkControl(HWND hwndDlg, uint16_t idControl);
// The controls of each check marked (checks that name no control mark nothing).
void MarkChecks(HWND hwndDlg, const std::vector<Mark> &marks);
