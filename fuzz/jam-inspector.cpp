// Fuzz target: arbitrary .JHR, .JDX and .JDT bytes opened in the JAM inspector on an
// in-memory screen, with its view, dump and index windows open, walked with every
// navigation command (the searches for previous and last among them), the subfield
// lines chosen, the index lines chosen and the dump scrolled. It must end, keep the
// inspector and its windows alive, and show at most one error box per step.
#include "bases/jam/jam-inspector.h"
#include "fuzz/inspector-desk.h"
#include "kw-text/controls/listbox.h"
#include "res/orx-ids.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzInspectorDesk();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pb, size_t cb)
{
    SetInputFiles(SplitIntoFiles(pb, cb, {"B.JHR", "B.JDX", "B.JDT"}));
    cBoxes = 0;
    const HWND hwndDlg = InspectorOpen(std::make_unique<JamInspector>(JamHeaderPath("B.JHR")));
    // A subfield line chosen titles the list from its handle.
    if (const HWND hwndList = hwndDlg ? WinWindowFromID(hwndDlg, IDC_JAM_SUBFIELDS) : nullptr)
        WinSendMsg(hwndList, LM_SELECTITEM, MPFROMSHORT(1), MPFROMSHORT(TRUE));
    constexpr uint16_t kCommands[] = {
        IDM_VIEW_DUMP,  IDM_VIEW_INDEX,   IDM_DUMP_VIEW, IDM_VIEW_NEXT,     IDM_VIEW_NEXT,
        IDM_DUMP_PREV,  IDM_VIEW_LAST,    IDM_INDX_PREV, IDC_JAM_NEXT,      IDC_JAM_PREV,
        IDM_INDX_FIRST, IDM_INDX_REFRESH, IDC_JAM_LAST,  IDM_DUMP_LASTFREE, IDC_JAM_FIRST,
        IDC_JAM_NEXT,   IDM_VIEW_REFRESH, IDM_DUMP_NEXT, IDM_INDX_LAST,     IDC_JAM_REFRESH,
    };
    FuzzWalk(hwndDlg, kCommands);
    return 0;
}
