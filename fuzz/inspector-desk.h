// What the inspector fuzz targets share: the window system on an in-memory screen
// with the base windows, as start-up makes it; a base folder held in memory that each
// input replaces; error boxes counted and closed as they open; and the walk of an open
// inspector with its three windows through a list of commands, the index lines chosen
// and the dump moved far into its range, trapping on a lost inspector or a run of boxes.
#pragma once

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <span>

#include "bases/inspector/inspector-files.h"
#include "bases/inspector/inspector-messages.h"
#include "bases/inspector/inspector.h"
#include "bases/windows/base-windows.h"
#include "desk/desk.h"
#include "fuzz/base-input.h"
#include "kw-text/controls/controls.h"
#include "kw-text/device/headless/headless-display.h"
#include "kw-text/device/headless/headless-input.h"
#include "kw-text/kw-text.h"

// The input's files, held for the whole input: a file opened from a folder in memory
// reads the folder's bytes, so the folder the inspector is handed only forwards to it.
inline std::unique_ptr<MemoryBaseDir> pdirNow;
class ForwardingDir final : public BaseDir {
public:
    std::unique_ptr<BaseFile> Open(std::string_view name) override { return pdirNow->Open(name); }
    std::optional<std::string> Find(std::string_view name) override { return pdirNow->Find(name); }
};
inline void SetInputFiles(MemoryBaseDir::Files files) { pdirNow = std::make_unique<MemoryBaseDir>(std::move(files)); }
inline int cBoxes = 0;

inline MRESULT FuzzWorkAreaProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// Every box is counted and closed at once.
inline BOOL CloseBoxes(QMSG *, uint16_t usCode)
{
    if (usCode == MSGF_MESSAGEBOX) {
        ++cBoxes;
        WinDismissDlg(WinQueryWindow(WinQueryFocus(), QW_PARENT), MBID_OK);
    }
    return FALSE;
}

inline std::unique_ptr<BaseDir> MemoryDir(const std::string &) { return std::make_unique<ForwardingDir>(); }

// The resource file beside the orx program of this build.
inline std::string FuzzResourceFile()
{
    char sz[PATH_MAX] = {};
    if (::readlink("/proc/self/exe", sz, sizeof sz - 1) <= 0)
        return {};
    return (std::filesystem::path(sz).parent_path().parent_path() / "app" / "orx.RES").string();
}

inline void Pump()
{
    QMSG qmsg;
    for (int i = 0; i < 64 && WinPeekMsg(&qmsg, nullptr, 0, 0, PM_REMOVE); ++i)
        WinDispatchMsg(&qmsg);
}

// The desk, made once for the whole run, with the inspectors' folders in memory.
inline void FuzzInspectorDesk()
{
    static HeadlessDisplay display(ScreenSize{80, 25});
    static HeadlessInput input;
    InpSetDevice(&input);
    VioSetDevice(&display);
    DeskSetResFile(FuzzResourceFile());
    if (!VioOpen() || !WinCreateMsgQueue(nullptr, 32))
        std::abort();
    WinProvideFrameClasses();
    WinProvideMenuClass();
    WinProvideControlClasses();
    if (!WinInitialize(0x08) || !WinRegisterClass("WorkArea", FuzzWorkAreaProc, 0, 0) || !RegisterBaseWindows())
        std::abort();
    DeskSetWorkArea(
        WinCreateWindow(nullptr, "WorkArea", nullptr, WS_VISIBLE, 0, 0, 80, 25, nullptr, HWND_TOP, 0, nullptr));
    if (!DeskWorkArea())
        std::abort();
    WinStartTimer(DeskWorkArea(), 1, 55);  // a box's loop gets a message to close it on
    WinSetHook(HookProc(&CloseBoxes), HK_MSGFILTER);
    SetInspectorWindowMakers({.pfnView = ViewCreate, .pfnDump = DumpCreate, .pfnIndex = IndxCreate});
    SetInspectorBaseDirMaker(MemoryDir);
    // The desk is taken down at exit, so the leak check finds only what inputs left.
    std::atexit([] {
        WinReleaseHook(HookProc(&CloseBoxes), HK_MSGFILTER);
        SetInspectorWindowMakers({});
        SetInspectorBaseDirMaker(nullptr);
        WinDestroyWindow(DeskWorkArea());
        DeskSetWorkArea(nullptr);
        WinDestroyMsgQueue();
        WinTerminate(0x08);
        VioClose();
        pdirNow.reset();
    });
}

// The inspector just opened, walked with the commands (every other one as from its
// keys), then closed; it must end with no window left in the work area.
inline void FuzzWalk(HWND hwndDlg, std::span<const uint16_t> aidCommands)
{
    if (!hwndDlg || cBoxes > 1)
        __builtin_trap();
    for (size_t i = 0; i < aidCommands.size(); ++i) {
        cBoxes = 0;
        WinSendMsg(hwndDlg, WM_COMMAND, MPFROMSHORT(aidCommands[i]), MPFROM2SHORT(i % 2 ? CMDSRC_ACCELERATOR : 2, 0));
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
}
