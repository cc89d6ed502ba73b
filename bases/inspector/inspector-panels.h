// The inspector's panels: field tables that print a decoded record into the dialog's
// value controls, the reset of a panel, and the marking of the values a check names.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "bases/readers/findings.h"
#include "kw-text/kw-text.h"

// How a table entry prints its value. Code: the format's own code fills the control;
// the entry belongs to the panel for the reset only.
enum class FieldFormat : uint8_t { U16, Hex16, S16, U32, Hex32, Code };

std::string FormatField(FieldFormat fmt, uint32_t ulValue);

// One row of a field table: the value control, how its value is printed, and where the
// value comes from in the decoded record.
template <class Record>
struct FieldEntry {
    uint16_t idControl;
    FieldFormat fmt;
    uint32_t (*pfnValue)(const Record &);
};

// A panel: its group control and fixed title, and its value controls in display order.
struct PanelInfo {
    uint16_t idGroup;
    const char *pszTitle;  // shown while the panel holds no record
};

// Every value control of the panel emptied and unmarked; it, its label and the group
// enabled or disabled; the group shows its fixed title.
void ResetPanel(HWND hwndDlg, const PanelInfo &panel, std::span<const uint16_t> aidControls, BOOL fEnable);
// The panel reset enabled, its group titled.
void EnablePanel(HWND hwndDlg, const PanelInfo &panel, std::span<const uint16_t> aidControls,
                 const std::string &szTitle);
// A read panel: enabled, its group titled, and each entry with a format printed.
template <class Record>
void FillPanel(HWND hwndDlg, const PanelInfo &panel, std::span<const uint16_t> aidControls, const std::string &szTitle,
               std::span<const FieldEntry<Record>> entries, const Record &rec)
{
    EnablePanel(hwndDlg, panel, aidControls, szTitle);
    for (const FieldEntry<Record> &entry : entries)
        if (entry.fmt != FieldFormat::Code)
            WinSetDlgItemText(hwndDlg, entry.idControl, FormatField(entry.fmt, entry.pfnValue(rec)).c_str());
}

// The control ids of a field table, for the reset.
template <class Record, size_t N>
constexpr std::array<uint16_t, N> ControlIds(const FieldEntry<Record> (&entries)[N])
{
    std::array<uint16_t, N> aid{};
    for (size_t i = 0; i < N; ++i)
        aid[i] = entries[i].idControl;
    return aid;
}

// The value control is drawn in the marked colour.
void MarkControl(HWND hwndDlg, uint16_t idControl);
// Each check's control marked (checks that name no control mark nothing).
void MarkChecks(HWND hwndDlg, const std::vector<Mark> &marks);
