// The help window "=Help": a document frame whose client is the help control, showing
// orx.hlp and whatever help files its links lead to; context-sensitive help reaches it
// through the help hook and the resource file's help tables.
#pragma once

#include <cstdint>
#include <string>

#include "kw-text/kw-text.h"

inline constexpr const char *kHelpClass = "=Help";
inline constexpr const char *kHelpFileName = "orx.hlp";
inline constexpr const char *kHelpIconTitle = " Help ";
// The help table of the windows and dialogs (entries by the frame's id); a menu's
// table has the menu's id.
inline constexpr uint16_t kWindowHelpTable = 1;

// Registers "=Help" on the help control and the help window as the opener of help
// documents; call once at start-up, after the controls exist.
bool RegisterHelpWindow();

// Opens (or finds again) the help window and shows the context of the named file; a
// bare name is looked for beside the program, then in ../share/orx from there.
BOOL OpenHelp(const char *pszFile, const char *pszContext);

// Where a bare help file name is found (as the resource file is); a name with a
// directory is taken as it stands.
std::string HelpFilePath(const char *pszFile);

// The context string for a help request (mode -1 window, -2 frame, -3 menu; the topic
// and subtopic ids as the toolkit gives them), from the resource file's help tables;
// empty when there is none.
std::string HelpContextFor(int16_t sMode, uint16_t idTopic, uint16_t idSubtopic);

// The window help table's entry for F1 in the frame of that id which holds the focus:
// the help id of its document kind when the kind has one, else the frame's id.
uint16_t HelpWindowEntry(uint16_t idFrame);

// The help hook the toolkit calls for F1; installed at start-up, removed at exit.
BOOL HelpHook(uint16_t usMode, uint16_t idTopic, uint16_t idSubtopic, uint16_t usX, uint16_t usY);
void HelpInstallHook();
void HelpRemoveHook();

// "Viewing topic ...", "Viewing help ..." or "Viewing context sensitive help".
std::string HelpStatusText(HWND hwndClient);
