// The start-up and shutdown steps that rest on pieces of the system built later
// (screen, window classes, resource file, desktop, help). Each is one named call here,
// so the order of start-up stays in one place while its pieces arrive.
#pragma once

#include <cstdint>

#include "app/options.h"

// The video mode in force now (0 when it cannot be read).
uint16_t QueryCurrentVideoMode();
// Applies usVideoMode and usFontHeight; failures are ignored.
void ApplyVideoModeAndFont();
// Sets usSavedMode back after a run that changed the mode or font.
void RestoreVideoMode();
// WinInitialize(usOptions); FALSE when the screen cannot be started.
bool StartWindowSystem(uint16_t usOptions);
// WinTerminate(usOptions).
void StopWindowSystem(uint16_t usOptions);
void ShowPointer(bool fShow);
void ApplyColourMap(ColourMap map);
// The /!K and /!M bits of the input options (system value 44).
void ApplyWindowSystemOptions(const DeviceOptions &opts);
// Registers "#MLEF", "#HEXD", "#TREE", "#HELP" and the application's classes in that
// order, stopping at the first failure.
bool RegisterPrivateClasses();
// Loads string 0 of DeskResFile(): nullopt-like FALSE when it cannot be loaded; the text
// otherwise.
bool LoadResourceTitle(char *pszBuffer, uint16_t cchBuffer);
// Creates the desktop window and sizes it to the whole screen; FALSE on failure.
bool CreateDesktop();
void DestroyDesktop();
void InstallHelpHook();
void RemoveHelpHook();
// The error box "Can't locate file:" with the name.
void ShowLocateError(const char *pszName);
// Posts the Open File command to the desktop.
void PostOpenCommand();
