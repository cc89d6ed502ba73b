// The escape sequences the terminal display writes: colours for a cell attribute, cursor
// moves, cursor styles. Pure functions that append bytes; no system calls.
#pragma once

#include <cstdint>
#include <string>

#include "kw-text/device/display/cursor-shapes.h"

// How a terminal takes colours. The Linux console has no bright backgrounds through SGR
// 100-107; its blink attribute (SGR 5) is drawn as a bright background instead.
enum class ColourDialect : uint8_t { Ansi, LinuxConsole };

// The PC colour order (blue 1, red 4) to the ANSI order (red 1, blue 4).
constexpr uint8_t PcToAnsiColour(uint8_t bPc)
{
    constexpr uint8_t kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    return uint8_t(kAnsi[bPc & 7] | (bPc & 8));
}

// The full SGR for an attribute byte (background * 16 + foreground), starting from a
// reset, so it is right whatever the terminal had: "\e[0;fg;bgm".
void AppendAttributeSgr(std::string &sz, uint8_t bAttr, ColourDialect dialect);

// The shortest SGR that changes bFrom into bTo (nothing when they are equal).
void AppendAttributeChange(std::string &sz, uint8_t bFrom, uint8_t bTo, ColourDialect dialect);

// Where the terminal's cursor is, as far as the writer knows.
struct TermPos {
    int x = 0;
    int y = 0;
    bool fKnown = false;
};

// The shortest sequence that moves the cursor from where it is to (x, y), 0-based.
void AppendCursorMove(std::string &sz, const TermPos &posFrom, int x, int y);

// The cursor style (not its visibility): DECSCUSR, or the Linux console's own sequence,
// which also has a half block. Nothing for CursorStyle::Hidden.
void AppendCursorStyle(std::string &sz, CursorStyle style, ColourDialect dialect);

// Appends a decimal number.
void AppendDecimal(std::string &sz, unsigned u);

// Sequences the display uses as they are.
namespace seq {
inline constexpr const char *kShowCursor = "\x1b[?25h";
inline constexpr const char *kHideCursor = "\x1b[?25l";
inline constexpr const char *kResetSgr = "\x1b[0m";
inline constexpr const char *kClearScreen = "\x1b[2J";
inline constexpr const char *kBeginSync = "\x1b[?2026h";
inline constexpr const char *kEndSync = "\x1b[?2026l";
inline constexpr const char *kEnterAltScreen = "\x1b[?1049h";
inline constexpr const char *kLeaveAltScreen = "\x1b[?1049l";
inline constexpr const char *kAutowrapOff = "\x1b[?7l";
inline constexpr const char *kAutowrapOn = "\x1b[?7h";
inline constexpr const char *kDefaultCursorStyle = "\x1b[0 q";
inline constexpr const char *kLinuxDefaultCursor = "\x1b[?0c";
inline constexpr const char *kBell = "\a";
// Taking the terminal back from whatever a shell program left: a string left open (DCS,
// OSC, APC) is ended (CAN, then ST), then insert mode, origin mode and scroll margins
// are switched off, both character sets are ASCII with the first in use, and the
// colours are the terminal's own. The frame after it is drawn whole.
inline constexpr const char *kTakeBack = "\x18\x1b\\\x1b[4l\x1b[?6l\x1b[r\x1b(B\x1b)B\x0f\x1b[0m";
// The display's own modes as found, asked before it sets them (DECRQM for autowrap and
// the cursor's visibility); the answers come back with the input's start-up query.
inline constexpr const char *kDisplayModeQuery = "\x1b[?7$p\x1b[?25$p";
}  // namespace seq
