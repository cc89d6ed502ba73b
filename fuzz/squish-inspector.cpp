// Fuzz target: arbitrary .SQD and .SQI bytes opened in the Squish inspector on an
// in-memory screen, with its view, dump and index windows open, walked with every
// navigation command, the index lines chosen and the dump scrolled. It must end, keep
// the inspector and its windows alive, and show at most one error box per step.
#include "bases/squish/squish-inspector.h"
#include "fuzz/inspector-desk.h"
#include "res/orx-ids.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzInspectorDesk();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pb, size_t cb)
{
    SetInputFiles(SplitIntoFiles(pb, cb, {"B.SQD", "B.SQI"}));
    cBoxes = 0;
    constexpr uint16_t kCommands[] = {
        IDM_VIEW_DUMP,     IDM_VIEW_INDEX,     IDM_DUMP_VIEW,    IDM_VIEW_NEXT,      IDM_VIEW_NEXT,
        IDM_DUMP_PREV,     IDM_VIEW_LAST,      IDM_INDX_PREV,    IDM_DUMP_FIRSTFREE, IDC_SQ_NEXT,
        IDM_DUMP_LASTFREE, IDC_SQ_PREV,        IDM_INDX_FIRST,   IDM_INDX_REFRESH,   IDC_SQ_LAST_FRAME,
        IDC_SQ_FREE_FRAME, IDC_SQ_BEGIN_FRAME, IDC_SQ_LAST_FREE, IDM_VIEW_REFRESH,   IDM_DUMP_NEXT,
    };
    FuzzWalk(InspectorOpen(std::make_unique<SquishInspector>(SquishDataPath("B.SQD"))), kCommands);
    return 0;
}
