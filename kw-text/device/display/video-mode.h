// Video modes and fonts on a terminal: a mode with a known text size asks the terminal
// to take that size (CSI 8 ; rows ; columns t), and the size found before the first
// change is asked back when the saved mode is set again. Fonts and the VESA services
// do not exist here and answer FALSE. A terminal that ignores the request is no error,
// as a card that refused a mode was none.
#pragma once

#include <optional>
#include <string>

#include "kw-text/device/display/display.h"

// The mode number VioGetMode gives for a terminal size that no known mode has; setting
// it asks for that size back.
inline constexpr uint16_t kModeTerminalSize = 0xFF;

// The text size of a BIOS text mode or a VESA text mode; nullopt for graphics modes and
// numbers no card had.
std::optional<ScreenSize> TextSizeOfMode(uint16_t usMode);

// The request for a terminal size: CSI 8 ; rows ; columns t.
std::string ResizeRequest(ScreenSize size);

// The current mode: the known mode of the terminal's size, else kModeTerminalSize. The
// first call remembers the size, which kModeTerminalSize stands for from then on.
BOOL VioGetMode(uint16_t *pusMode);
// Asks the terminal for the text size of the mode (BIOS numbers, or kModeTerminalSize);
// FALSE for a mode without a known text size.
BOOL VioSetMode(uint16_t usMode);

// The VESA services: a VESA text mode is asked for as VioSetMode does; everything else
// answers FALSE.
BOOL VioVesaPresent();
BOOL VioVesaGetMode(uint16_t *pusMode);
BOOL VioVesaSetMode(uint16_t usMode);
// A terminal's font belongs to the terminal.
BOOL VioLoadRomFont(uint16_t usHeight, uint16_t usBlock, BOOL fRecalculate);

// For tests: where the requests are written (the terminal when -1).
void VioSetModeTarget(int fd);
