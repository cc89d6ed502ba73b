// The inspector dialog's layout for the work area: the size it takes there, its fields
// widened and its lists heightened to match, and the place of its child windows over
// its lower part. A dialog laid out again after the area changed size looks as one
// opened at the new size.
#pragma once

#include <cstdint>
#include <optional>

#include "bases/inspector/inspector.h"

// Where a child window goes over the dialog, in the work area's coordinates.
struct ChildPlace {
    int16_t x = 0, y = 0, cx = 0, cy = 0;
    bool operator==(const ChildPlace &) const = default;
};
// The dialog's left and right edges, from the row below the anchor control down to the
// dialog's bottom row; nothing while the dialog is an icon or has no row below it.
std::optional<ChildPlace> InspectorChildPlace(HWND hwndDlg, const InspectorFormat &fmt);
// The frame goes to the place when it is restored.
void InspectorSetRestorePlace(HWND hwndFrame, const ChildPlace &place);

// The dialog just loaded takes the work area's size (never less than its template) at
// the area's top left corner.
void InspectorFitOnOpen(HWND hwndDlg, Inspector &spy);
// After the work area changed size: the dialog is laid out for it again, pulled back as
// far as it must to be seen whole, and the child windows still where it put them
// follow it; what holds the focus, the texts and the lists' places stay.
void InspectorRefit(HWND hwndDlg, Inspector &spy);
