// The process-wide application settings.
#include "app/util/app-state.h"

// Defines the shared settings with their values before start-up: zero, empty or null, meaning
// nothing chosen or created yet.
int argcSaved = 0;
char **argvSaved = nullptr;
std::string szResFile;
std::string szStartDir;
uint16_t fsAppOptions = 0;
uint16_t fsViewOptions = 0;
uint16_t usVideoMode = 0;
uint16_t usFontHeight = 0;
uint16_t usSavedMode = 0;
WND *hwndMain = nullptr;
WND *hwndStatus = nullptr;
WND *hwndActive = nullptr;
uint16_t fsActiveKind = 0;
