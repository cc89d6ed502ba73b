// The fatal-error exit, the toolkit version, the build environment's name and the
// device-name test.
#include "kw-text/support/aux-util.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// Ends the program on a fatal error and answers a few queries about the toolkit and names. The
// fatal path undoes the layers above only through the two pointers kept here, so until they are
// registered it just prints and exits. The queries share no state with it.
void (*pfnFatalRestoreScreen)() = nullptr;
BOOL (*pfnFatalDestroyQueue)() = nullptr;
bool fInFatalError = false;

std::string CompilerName()
{
#if defined(__clang__)
    return "clang++ " + std::to_string(__clang_major__) + "." + std::to_string(__clang_minor__) + "." +
           std::to_string(__clang_patchlevel__);
#elif defined(__GNUC__)
    return "g++ " + std::to_string(__GNUC__) + "." + std::to_string(__GNUC_MINOR__) + "." +
           std::to_string(__GNUC_PATCHLEVEL__);
#else
    return "C++";
#endif
}

#if defined(__linux__)
constexpr const char kSystem[] = "Linux";
#elif defined(__APPLE__)
constexpr const char kSystem[] = "macOS";
#elif defined(__FreeBSD__)
constexpr const char kSystem[] = "FreeBSD";
#else
constexpr const char kSystem[] = "POSIX";
#endif

// The names DOS kept for its character devices.
constexpr std::string_view kDeviceNames[] = {
    "NUL", "CON", "AUX", "PRN", "COM1", "COM2", "COM3", "COM4", "LPT1", "LPT2", "LPT3", "LPT4",
};

}  // namespace

void AuxSetFatalCallbacks(void (*pfnRestoreScreen)(), BOOL (*pfnDestroyQueue)())
{
    pfnFatalRestoreScreen = pfnRestoreScreen;
    pfnFatalDestroyQueue = pfnDestroyQueue;
}

void AuxRestoreScreen()
{
    if (pfnFatalRestoreScreen)
        pfnFatalRestoreScreen();
}

void WinFatalError(const char *pszModule, uint16_t usLine, const char *pszMessage)
{
    // A second call (from inside the first, say from a device handler) only exits.
    if (fInFatalError)
        std::_Exit(255);
    // Set before either callback runs and never cleared, so a fatal error raised inside one cannot
    // recurse.
    fInFatalError = true;
    AuxRestoreScreen();
    std::printf("\r\nABORT AT %s(%u) %s\a\r\n", pszModule ? pszModule : "", usLine, pszMessage ? pszMessage : "");
    // Flushed before the queue goes: a nested fatal error there leaves through _Exit, which need
    // not write out buffered output.
    std::fflush(stdout);
    if (pfnFatalDestroyQueue)
        pfnFatalDestroyQueue();
    std::exit(255);
}

const char *AuxBuildEnvironment()
{
    // Built on the first call and kept, so the returned pointer stays valid after the return.
    static const std::string szName = CompilerName() + ", " + kSystem;
    return szName.c_str();
}

// Packed as 0x00610303, which the log header prints as v3.03a.
uint32_t WinQueryVersion() { return kToolkitVersion; }

BOOL IsDeviceName(const char *pszName)
{
    if (!pszName)
        return FALSE;
    // The whole name must match: "com1" does, "COM5" and "nul.txt" do not.
    for (std::string_view svDevice : kDeviceNames)
        if (EqualNoCase(pszName, svDevice))
            return TRUE;
    return FALSE;
}
