// The message view as the inspectors fill it: emptied, or given a message's converted
// text (with redrawing off while it is imported) and told the text's range; and the
// dump emptied.
#pragma once

#include "bases/readers/view-text.h"
#include "kw-text/kw-text.h"

// WM_VIEWTEXTRANGE (0, 0) and every line deleted.
void InspectorClearView(HWND hwndView);
// The text imported as it is (a byte 10 ends a line), then WM_VIEWTEXTRANGE with the
// range; a cut text ends with its notice.
void InspectorShowViewText(HWND hwndView, const ViewText &view, const ByteRange &range);

// WM_DUMPRANGE (0, 0), no marks, and the control reloaded while fShown (the format's
// "a record is shown") is held false, so that its request finds nothing to serve.
void InspectorClearDump(HWND hwndDump, bool &fShown);
