// The process-wide settings that only start-up and the desktop use; what the documents
// share with the desktop is in desk/desk-state.h.
#pragma once

#include <cstdint>

#include "desk/desk-state.h"

inline constexpr const char *kProgramTitle = "Orxan v1.05a/DPMI";

// The command line given to the entry point; option scanning and file opening walk
// entries 1 .. argcSaved-1.
extern int argcSaved;
extern char **argvSaved;

extern uint16_t usVideoMode;   // /VM; 0 = no change
extern uint16_t usFontHeight;  // /VF (8, 14 or 16); 0 = no change
extern uint16_t usSavedMode;   // the mode found at start-up
