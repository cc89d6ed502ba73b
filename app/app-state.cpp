// The process-wide settings of start-up and the desktop.
#include "app/app-state.h"

int argcSaved = 0;
char **argvSaved = nullptr;
uint16_t usVideoMode = 0;
uint16_t usFontHeight = 0;
uint16_t usSavedMode = 0;
