// The start-up and shutdown steps that rest on pieces of the system built later. Until
// a piece exists its step either does nothing (where the program can do without it)
// or fails, so start-up ends through the fatal path with a message naming what is
// missing.
#include "app/startup-steps.h"

#include <string>

#include "app/app-state.h"
#include "kw-text/core/resource.h"
#include "kw-text/core/win.h"
#include "kw-text/device/display.h"
#include "kw-text/support/aux-util.h"

namespace {

// A step whose piece is not in this build yet ends start-up and says which piece.
[[noreturn]] void MissingPiece(const char *pszStep, const char *pszPiece)
{
    std::string sz = std::string(pszStep) + ":\n\nThis build does not have " + pszPiece + " yet.\n";
    WinFatalError("orx.c", __LINE__, sz.c_str());
}

}  // namespace

void CaptureStartupScreen() {}              // no screen layer yet: no image

uint16_t QueryCurrentVideoMode() { return 0; }

void ApplyVideoModeAndFont() {}

void RestoreVideoMode() {}

// The terminal is opened first, so the window system finds its screen; a terminal that
// cannot be opened or put in raw mode ends start-up with the reason.
bool StartWindowSystem(uint16_t usOptions)
{
    if (!VioOpen()) {
        const std::string sz = std::string("Can't start the screen:\n\n") + VioQueryOpenError() + "\n";
        WinFatalError("orx.c", __LINE__, sz.c_str());
    }
    return WinInitialize(usOptions) != FALSE;
}

void StopWindowSystem(uint16_t usOptions)
{
    WinTerminate(usOptions);
    VioClose();
}

void ShowPointer(bool) {}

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
    MissingPiece("Can't register private window classes", "the application's window classes");
}

// String 0 of the resource file. A failed load leaves the buffer as it was, so a
// marker in its first byte tells an empty string 0 (a wrong version) from no string.
bool LoadResourceTitle(char *pszBuffer, uint16_t cchBuffer)
{
    if (!pszBuffer || cchBuffer == 0)
        return false;
    pszBuffer[0] = '\x01';
    if (WinLoadString(szResFile.c_str(), 0, cchBuffer, pszBuffer) == 0 && pszBuffer[0] != '\0')
        return false;
    return true;
}

bool CreateDesktop() { return false; }

void DestroyDesktop() {}

void InstallHelpHook() {}

void RemoveHelpHook() {}

void ShowLocateError(const char *) {}

void OpenFileByType(const char *) {}

void PostOpenCommand() {}
