// The critical-error box's text and its on/off switch.
#include "kw-text/support/crit-err.h"

#include <iterator>
#include <string_view>

namespace {

// Indexed by the critical-error code.
constexpr const char *apszDeviceErrors[] = {
    "Write-protected diskette",  // 0
    "Unknown unit",              // 1
    "Drive not ready",           // 2
    "Unknown command",           // 3
    "Data (bad CRC)",            // 4
    "Bad request",               // 5
    "Seek failed",               // 6
    "Unknown media type",        // 7
    "Sector not found",          // 8
    "Printer out of paper",      // 9
    "Write fault",               // 10
    "Read fault",                // 11
    "General failure",           // 12
};

// Stays null until AuxSetCritErrBoxProc stores a callback. AuxCritErr tests for null before
// calling, so passing null there takes the box away again.
PFNCRITERRBOX pfnCritErrBox = nullptr;
// Starts off, so installing a callback is not enough: WinSetCritErrBox(0) must also run before
// AuxCritErr calls it.
bool fCritErrBoxOn = false;

std::string DeviceName(uint16_t fsFlags, std::span<const char, 8> achDevName)
{
    if (fsFlags & CEF_CHARDEVICE) {
        std::string_view sv(achDevName.data(), achDevName.size());
        // The explicit length 2 keeps the zero byte in the search set. With neither character
        // present the search yields npos and all eight characters are taken, so the name needs no
        // terminator.
        return std::string(sv.substr(0, sv.find_first_of(std::string_view(" \0", 2))));
    }
    // Drive numbers past Z: cannot be named by a letter.
    const unsigned uDrive = fsFlags & 0xFF;
    // Drive 2 gives "C:", and 26 or more gives "?:".
    return std::string(1, uDrive < 26 ? char('A' + uDrive) : '?') + ":";
}

}  // namespace

const char *CritErrDeviceText(uint16_t usCode)
{
    return usCode < std::size(apszDeviceErrors) ? apszDeviceErrors[usCode] : "Unknown";
}

std::string CritErrText(uint16_t usCode, uint16_t fsFlags, std::span<const char, 8> achDevName)
{
    // Code 2 with CEF_WRITING on drive 0 builds "Drive not ready error writing drive A:".
    std::string str = CritErrDeviceText(usCode);
    str += " error ";
    str += (fsFlags & CEF_WRITING) ? "writing" : "reading";
    str += (fsFlags & CEF_CHARDEVICE) ? " device " : " drive ";
    str += DeviceName(fsFlags, achDevName);
    return str;
}

void AuxSetCritErrBoxProc(PFNCRITERRBOX pfnBox) { pfnCritErrBox = pfnBox; }

BOOL WinSetCritErrBox(uint16_t usAction)
{
    if (usAction > 1)
        return FALSE;
    fCritErrBoxOn = usAction == 0;
    return TRUE;
}

// The text handed to the box is a temporary that lives only until the callback returns, so a box
// that needs it longer must copy it.
uint16_t AuxCritErr(uint16_t usCode, uint16_t fsFlags, std::span<const char, 8> achDevName)
{
    if (!fCritErrBoxOn || !pfnCritErrBox)
        return CEA_FAIL;
    // Only a retry is passed on; anything else fails the call.
    return pfnCritErrBox(CritErrText(usCode, fsFlags, achDevName).c_str(), fsFlags) == CEA_RETRY ? CEA_RETRY : CEA_FAIL;
}
