// The critical-error box: the text that tells the user which device failed and how, and
// the switch the desktop turns it on and off with. This system reports failed calls
// through errno and never raises device-error prompts, so the box waits for a caller.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "kw-text/support/kw-types.h"

// Bits of the critical-error flags word.
inline constexpr uint16_t CEF_WRITING = 0x0100;  // the failed operation was a write
inline constexpr uint16_t CEF_RETRYALLOWED = 0x1000;
inline constexpr uint16_t CEF_CHARDEVICE = 0x8000;  // else a disk; the low byte is its drive

// The answers the box gives the interrupted operation.
inline constexpr uint16_t CEA_RETRY = 1;
inline constexpr uint16_t CEA_FAIL = 3;

// The device-error text of a critical-error code ("Unknown" from 13 on).
const char *CritErrDeviceText(uint16_t usCode);

// "%s error %s %s %s": the error, "writing" or "reading", "device" or "drive", and the
// name: for a character device its 8-character header name cut at the first blank (or
// zero), for a disk "A:" advanced by the drive number ("?:" past Z:).
std::string CritErrText(uint16_t usCode, uint16_t fsFlags, std::span<const char, 8> achDevName);

// The box itself: shows the text (with Retry and Cancel when fsFlags allows a retry,
// else OK) and answers CEA_RETRY or CEA_FAIL. Nothing installs one in ORX: its system
// calls report failures through errno and never raise a device-error prompt, so
// AuxCritErr fails every call until a layer that does sets a box here.
using PFNCRITERRBOX = uint16_t (*)(const char *pszText, uint16_t fsFlags);
void AuxSetCritErrBoxProc(PFNCRITERRBOX pfnBox);

// 0 turns the box on, 1 turns it off: TRUE; any other value changes nothing: FALSE.
BOOL WinSetCritErrBox(uint16_t usAction);

// A device error reported to the toolkit: the box's answer while it is on and installed,
// CEA_FAIL otherwise (the operation fails and the program goes on).
uint16_t AuxCritErr(uint16_t usCode, uint16_t fsFlags, std::span<const char, 8> achDevName);
