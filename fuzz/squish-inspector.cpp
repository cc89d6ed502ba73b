// Fuzz target: arbitrary base files opened in an inspector on an in-memory screen, with
// its view, dump and index windows open, walked with every navigation command, the
// index lines chosen and the dump scrolled. An input that begins with 'H' is a Hudson
// base (its five files follow), one that begins with 'J' a JAM base's .JHR, .JDX and
// .JDT, any other a Squish base's .SQD and .SQI. It must end,
// keep the inspector and its windows alive, and show at most one error box per step.
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <span>

#include "bases/hudson/hudson-inspector.h"
#include "bases/inspector/inspector-files.h"
#include "bases/inspector/inspector-messages.h"
#include "bases/jam/jam-inspector.h"
#include "bases/squish/squish-inspector.h"
#include "bases/windows/base-windows.h"
#include "desk/desk.h"
#include "fuzz/base-input.h"
#include "kw-text/controls/controls.h"
#include "kw-text/controls/listbox.h"
#include "kw-text/device/headless/headless-display.h"
#include "kw-text/device/headless/headless-input.h"
#include "kw-text/kw-text.h"
#include "res/orx-ids.h"

namespace {

MemoryBaseDir::Files filesNow;
int cBoxes = 0;

MRESULT WorkAreaProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2) { return WinDefWindowProc(hwnd, msg, mp1, mp2); }

// Every box is counted and closed at once.
BOOL CloseBoxes(QMSG *, uint16_t usCode)
{
    if (usCode == MSGF_MESSAGEBOX) {
        ++cBoxes;
        WinDismissDlg(WinQueryWindow(WinQueryFocus(), QW_PARENT), MBID_OK);
    }
    return FALSE;
}

std::unique_ptr<BaseDir> MemoryDir(const std::string &) { return std::make_unique<MemoryBaseDir>(filesNow); }

// The resource file beside the orx program of this build.
std::string ResourceFile()
{
    char sz[PATH_MAX] = {};
    if (::readlink("/proc/self/exe", sz, sizeof sz - 1) <= 0)
        return {};
    return (std::filesystem::path(sz).parent_path().parent_path() / "app" / "orx.RES").string();
}

void Pump()
{
    QMSG qmsg;
    for (int i = 0; i < 64 && WinPeekMsg(&qmsg, nullptr, 0, 0, PM_REMOVE); ++i)
        WinDispatchMsg(&qmsg);
}

// The window system goes at exit, so that nothing of it counts as leaked.
void Shutdown()
{
    WinReleaseHook(HookProc(&CloseBoxes), HK_MSGFILTER);
    WinDestroyWindow(DeskWorkArea());
    DeskSetWorkArea(nullptr);
    WinDestroyMsgQueue();
    WinTerminate(0x08);
    VioClose();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    static HeadlessDisplay display(ScreenSize{80, 25});
    static HeadlessInput input;
    InpSetDevice(&input);
    VioSetDevice(&display);
    DeskSetResFile(ResourceFile());
    if (!VioOpen() || !WinCreateMsgQueue(nullptr, 32))
        std::abort();
    WinProvideFrameClasses();
    WinProvideMenuClass();
    WinProvideControlClasses();
    if (!WinInitialize(0x08) || !WinRegisterClass("WorkArea", WorkAreaProc, 0, 0) || !RegisterBaseWindows())
        std::abort();
    DeskSetWorkArea(
        WinCreateWindow(nullptr, "WorkArea", nullptr, WS_VISIBLE, 0, 0, 80, 25, nullptr, HWND_TOP, 0, nullptr));
    if (!DeskWorkArea())
        std::abort();
    WinStartTimer(DeskWorkArea(), 1, 55);  // a box's loop gets a message to close it on
    WinSetHook(HookProc(&CloseBoxes), HK_MSGFILTER);
    SetInspectorWindowMakers({.pfnView = ViewCreate, .pfnDump = DumpCreate, .pfnIndex = IndxCreate});
    SetSquishBaseDirMaker(MemoryDir);
    SetInspectorBaseDirMaker(MemoryDir);
    std::atexit(Shutdown);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pb, size_t cb)
{
    constexpr uint8_t kHudsonMark = 'H';
    constexpr uint8_t kJamMark = 'J';
    const bool fHudson = cb > 0 && pb[0] == kHudsonMark;
    const bool fJam = cb > 0 && pb[0] == kJamMark;
    if (fHudson)
        filesNow =
            SplitIntoFiles(pb + 1, cb - 1, {"MSGINFO.BBS", "MSGHDR.BBS", "MSGIDX.BBS", "MSGTOIDX.BBS", "MSGTXT.BBS"});
    else if (fJam)
        filesNow = SplitIntoFiles(pb + 1, cb - 1, {"B.JHR", "B.JDX", "B.JDT"});
    else
        filesNow = SplitIntoFiles(pb, cb, {"B.SQD", "B.SQI"});
    cBoxes = 0;
    const HWND hwndDlg = fHudson ? InspectorOpen(std::make_unique<HudsonInspector>(""))
                         : fJam  ? InspectorOpen(std::make_unique<JamInspector>(JamHeaderPath("B.JHR")))
                                 : InspectorOpen(std::make_unique<SquishInspector>(SquishDataPath("B.SQD")));
    if (!hwndDlg || cBoxes > 1)
        __builtin_trap();
    // A JAM subfield line chosen titles the list from its handle.
    if (fJam)
        WinSendDlgItemMsg(hwndDlg, IDC_JAM_SUBFIELDS, LM_SELECTITEM, MPFROMSHORT(1), MPFROMSHORT(TRUE));
    constexpr uint16_t kSquishCommands[] = {
        IDM_VIEW_DUMP,     IDM_VIEW_INDEX,     IDM_DUMP_VIEW,    IDM_VIEW_NEXT,      IDM_VIEW_NEXT,
        IDM_DUMP_PREV,     IDM_VIEW_LAST,      IDM_INDX_PREV,    IDM_DUMP_FIRSTFREE, IDC_SQ_NEXT,
        IDM_DUMP_LASTFREE, IDC_SQ_PREV,        IDM_INDX_FIRST,   IDM_INDX_REFRESH,   IDC_SQ_LAST_FRAME,
        IDC_SQ_FREE_FRAME, IDC_SQ_BEGIN_FRAME, IDC_SQ_LAST_FREE, IDM_VIEW_REFRESH,   IDM_DUMP_NEXT,
    };
    constexpr uint16_t kHudsonCommands[] = {
        IDM_VIEW_DUMP, IDM_VIEW_INDEX, IDM_DUMP_VIEW, IDM_VIEW_NEXT,  IDM_VIEW_NEXT,    IDM_DUMP_PREV,    IDM_VIEW_LAST,
        IDM_INDX_PREV, IDC_HU_NEXT,    IDC_HU_PREV,   IDM_INDX_FIRST, IDC_HU_LAST,      IDM_INDX_REFRESH, IDC_HU_FIRST,
        IDM_INDX_LAST, IDC_HU_NEXT,    IDM_DUMP_LAST, IDC_HU_REFRESH, IDM_VIEW_REFRESH, IDM_DUMP_NEXT,
    };
    // The searches for previous and last walk the .JHR from its first header.
    constexpr uint16_t kJamCommands[] = {
        IDM_VIEW_DUMP,  IDM_VIEW_INDEX,   IDM_DUMP_VIEW, IDM_VIEW_NEXT,     IDM_VIEW_NEXT,
        IDM_DUMP_PREV,  IDM_VIEW_LAST,    IDM_INDX_PREV, IDC_JAM_NEXT,      IDC_JAM_PREV,
        IDM_INDX_FIRST, IDM_INDX_REFRESH, IDC_JAM_LAST,  IDM_DUMP_LASTFREE, IDC_JAM_FIRST,
        IDC_JAM_NEXT,   IDM_VIEW_REFRESH, IDM_DUMP_NEXT, IDM_INDX_LAST,     IDC_JAM_REFRESH,
    };
    const std::span<const uint16_t> commands = fHudson ? std::span<const uint16_t>(kHudsonCommands)
                                               : fJam  ? std::span<const uint16_t>(kJamCommands)
                                                       : kSquishCommands;
    for (size_t i = 0; i < commands.size(); ++i) {
        cBoxes = 0;
        WinSendMsg(hwndDlg, WM_COMMAND, MPFROMSHORT(commands[i]), MPFROM2SHORT(i % 2 ? CMDSRC_ACCELERATOR : 2, 0));
        Inspector *pspy = InspectorOf(hwndDlg);
        if (!WinIsWindow(hwndDlg) || !pspy)
            __builtin_trap();
        // A line of the index chosen, and the dump moved far into its range.
        if (pspy->hwndIndx) {
            WinSendMsg(pspy->hwndIndx, TM_SELECTITEM, MPFROMITEM(int32_t(i % 4), TRUE), 0);
            WinSendMsg(hwndDlg, WM_INDXSELECT, MPFROM2SHORT(FID_CLIENT, 1), 0);
        }
        if (pspy->hwndDump)
            WinSendMsg(pspy->hwndDump, HDM_SETCURSOR, MPARAM(int64_t(i) * 0x3000), 0);
        Pump();
        if (cBoxes > 3)  // the step, the index line's step and the dump's request
            __builtin_trap();
    }
    WinSendMsg(hwndDlg, WM_CLOSE, 0, 0);
    if (WinIsWindow(hwndDlg) || WinQueryWindow(DeskWorkArea(), QW_TOP))
        __builtin_trap();
    return 0;
}
