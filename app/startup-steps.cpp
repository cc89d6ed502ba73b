// The start-up and shutdown steps, each one named call, so that the order of start-up
// stays in one place. Steps whose pieces (video modes, the help window, the document
// windows) are not part of this program yet do nothing, or give the error beep where
// the user asked for something.
#include "app/startup-steps.h"

#include <optional>
#include <string>
#include <utility>

#include "app/app-state.h"
#include "app/orx-dtop.h"
#include "app/status.h"
#include "bases/hudson/hudson-inspector.h"
#include "bases/inspector/inspector.h"
#include "bases/jam/jam-inspector.h"
#include "bases/squish/squish-inspector.h"
#include "bases/windows/base-windows.h"
#include "desk/boxes.h"
#include "kw-text/controls/controls.h"
#include "kw-text/controls/static.h"
#include "kw-text/core/resources/resource.h"
#include "kw-text/device/display/display.h"
#include "kw-text/device/display/video-mode.h"
#include "kw-text/device/input/terminal-input.h"
#include "kw-text/dialogs/help.h"
#include "kw-text/kw-text.h"
#include "kw-text/support/aux-util.h"
#include "tools/binary-window.h"
#include "tools/help-window.h"
#include "tools/screen-image.h"
#include "tools/screen-window.h"
#include "tools/text-window.h"

namespace {

// The private classes in their order of registration, each with the call that
// registers it. The classes still to be written register nothing yet:
// "#HELP" before "=Main" and "=Help" after "=Dtop" ("=View" stands for the three
// windows of the inspectors, registered together).
struct PrivateClass {
    const char *pszName;
    bool (*pfnRegister)();
};

// The inspectors' view, dump and index windows, and the inspectors told how to make them.
bool RegisterInspectorWindows()
{
    SetInspectorWindowMakers({.pfnView = ViewCreate, .pfnDump = DumpCreate, .pfnIndex = IndxCreate});
    return RegisterBaseWindows();
}

constexpr PrivateClass kPrivateClasses[] = {
    {"=Main", MainRegisterClass},
    {"=Stat", StatusRegisterClass},
    {"=Dtop", DesktopRegisterClass},
    {"=View", RegisterInspectorWindows},
    {"=Text", RegisterTextWindow},
    {"=File", RegisterBinaryWindow},
    {"=Scrn", RegisterScreenWindow},
    {"=Help", RegisterHelpWindow},
    {"Squish inspector",
     [] {
         RegisterSquishInspector();
         return true;
     }},
    {"JAM inspector",
     [] {
         RegisterJamInspector();
         return true;
     }},
    {"Hudson inspector",
     [] {
         RegisterHudsonInspector();
         return true;
     }},
};

// The desktop's frame: the menu bar and the accelerator table, both resource 1.
constexpr uint32_t kDesktopFrameFlags = FCF_MENU | FCF_ACCELTABLE;

}  // namespace

uint16_t QueryCurrentVideoMode()
{
    uint16_t usMode = 0;
    if (VioVesaGetMode(&usMode))
        return usMode;
    return VioGetMode(&usMode) ? usMode : 0;
}

// A mode or font the terminal refuses is ignored, as one the card refused was.
void ApplyVideoModeAndFont()
{
    if (usVideoMode >= 0x100)
        VioVesaSetMode(usVideoMode);
    else if (usVideoMode)
        VioSetMode(usVideoMode);
    if (usFontHeight)
        VioLoadRomFont(usFontHeight, 0, TRUE);
}

void RestoreVideoMode()
{
    if (usSavedMode >= 0x100)
        VioVesaSetMode(usSavedMode);
    else if (usSavedMode)
        VioSetMode(usSavedMode);
}

// The terminal is opened first, so the window system finds its screen; a terminal that
// cannot be opened or put in raw mode ends start-up with the reason.
bool StartWindowSystem(uint16_t usOptions)
{
    WinProvideFrameClasses();
    WinProvideMenuClass();
    WinProvideControlClasses();
    WinProvideHelpClass();
    WinProvideStaticClass();
    if (!VioOpen()) {
        const std::string sz = std::string("Can't start the screen:\n\n") + VioQueryOpenError() + "\n";
        WinFatalError("orx.c", __LINE__, sz.c_str());
    }
    InpSetDevice(&TheTerminalInput());
    // A console without an alternate screen gets the screen from before back at the end.
    if (const CellImage *pimg = ScreenImage())
        VioSetScreenBack(*pimg);
    if (!WinInitialize(usOptions))
        return false;
    // Text put on the clipboard also reaches the terminal's own clipboard.
    WinSetSystemOptions(WSO_HOSTCLIPBOARD, WSO_HOSTCLIPBOARD);
    return true;
}

void StopWindowSystem(uint16_t usOptions)
{
    WinTerminate(usOptions);
    VioClose();
    InpSetDevice(nullptr);
}

void ShowPointer(bool fShow) { WinShowPointer(fShow ? TRUE : FALSE); }

void ApplyColourMap(ColourMap map)
{
    for (const ColourMapEntry &entry : ColourMapEntries(map))
        WinSetSysColor(entry.bIndex, entry.usCell);
}

// The input options' bits that the device layer reads when the queue starts it.
void ApplyWindowSystemOptions(const DeviceOptions &opts)
{
    uint16_t fsInput = static_cast<uint16_t>(WinQuerySysValue(SV_INPUTOPTIONS));
    if (opts.fNoKeyboardHooks)
        fsInput |= 0x8000;
    if (opts.fNoMouseHandler)
        fsInput |= 0x4000;
    WinSetSysValue(SV_INPUTOPTIONS, static_cast<int16_t>(fsInput));
}

bool RegisterPrivateClasses()
{
    for (const PrivateClass &pc : kPrivateClasses)
        if (!pc.pfnRegister())
            return false;
    return true;
}

// String 0 of the resource file. A failed load leaves the buffer as it was, so a
// marker in its first byte tells an empty string 0 (a wrong version) from no string.
bool LoadResourceTitle(char *pszBuffer, uint16_t cchBuffer)
{
    if (!pszBuffer || cchBuffer == 0)
        return false;
    pszBuffer[0] = '\x01';
    if (WinLoadString(DeskResFile(), 0, cchBuffer, pszBuffer) == 0 && pszBuffer[0] != '\0')
        return false;
    return true;
}

bool CreateDesktop()
{
    FRAMECDATA fcd{kFrameCDataSize, kDesktopFrameFlags, IDR_DESKTOP, DeskResFile()};
    HWND hwndDesktop =
        WinCreateWindow(nullptr, "=Dtop", nullptr, WS_VISIBLE, 0, 0, 0, 0, nullptr, HWND_BOTTOM, 0, &fcd);
    if (!hwndDesktop)
        return false;
    WinSetWindowPos(hwndDesktop, nullptr, 0, 0, WinQuerySysValue(SV_CXSCREEN), WinQuerySysValue(SV_CYSCREEN), SWP_SIZE);
    return true;
}

void DestroyDesktop()
{
    if (HWND hwndDesktop = WinQueryDesktopWindow())
        WinDestroyWindow(hwndDesktop);
}

void InstallHelpHook() { HelpInstallHook(); }

void RemoveHelpHook() { HelpRemoveHook(); }

// The error box and the document windows are not part of this program yet: a file
// named on the command line gives the error beep.
void ShowLocateError(const char *pszName)
{
    ErrorBox("Can't locate file:", EscapedHostName(pszName ? pszName : "").c_str(), nullptr, MB_OK);
}

void PostOpenCommand() { WinPostMsg(WinQueryDesktopWindow(), WM_COMMAND, MPFROMSHORT(IDM_OPEN_FILE), 0); }
