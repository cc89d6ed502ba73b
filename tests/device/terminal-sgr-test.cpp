// The escape sequences of the terminal display: colours of every attribute byte, the
// shortest colour changes, cursor moves and cursor styles, byte for byte.
#include <gtest/gtest.h>

#include "kw-text/device/terminal/terminal-sgr.h"

namespace {

// SGR codes of the PC colours, written out: PC order blue 1, green 2, cyan 3, red 4,
// magenta 5, brown 6, grey 7; ANSI order red 1, green 2, yellow 3, blue 4, magenta 5,
// cyan 6, white 7.
constexpr int kForeground[16] = {30, 34, 32, 36, 31, 35, 33, 37, 90, 94, 92, 96, 91, 95, 93, 97};
// Each entry is the foreground code plus 10, bright colours included: 30 becomes 40 and 97 becomes
// 107.
constexpr int kBackground[16] = {40, 44, 42, 46, 41, 45, 43, 47, 100, 104, 102, 106, 101, 105, 103, 107};

TEST(TerminalSgr, EveryAttributeByteHasItsExactSgr)
{
    // The counter is an int because a uint8_t would wrap from 255 to 0 and never end the loop.
    // Example: 0x1F has foreground 15 and background 1, giving ESC[0;97;44m.
    for (int b = 0; b < 256; ++b) {
        const std::string szExpected =
            "\x1b[0;" + std::to_string(kForeground[b & 15]) + ";" + std::to_string(kBackground[b >> 4]) + "m";
        std::string sz;
        AppendAttributeSgr(sz, uint8_t(b), ColourDialect::Ansi);
        EXPECT_EQ(sz, szExpected) << "attribute " << std::hex << b;
    }
}

TEST(TerminalSgr, TheLinuxConsoleGetsBrightBackgroundsThroughBlink)
{
    for (int b = 0; b < 256; ++b) {
        // Only three background bits choose the colour; the top bit is sent as blink. Example:
        // 0x97 has foreground 7 and background 9, and 9 & 7 is 1, so the result is ESC[0;37;44;5m.
        std::string szExpected =
            "\x1b[0;" + std::to_string(kForeground[b & 15]) + ";" + std::to_string(kBackground[(b >> 4) & 7]);
        if (b & 0x80)
            szExpected += ";5";
        szExpected += "m";
        std::string sz;
        AppendAttributeSgr(sz, uint8_t(b), ColourDialect::LinuxConsole);
        EXPECT_EQ(sz, szExpected) << "attribute " << std::hex << b;
    }
}

TEST(TerminalSgr, ChangesSendOnlyWhatDiffers)
{
    struct Case {
        uint8_t bFrom, bTo;
        ColourDialect dialect;
        const char *pszExpected;
    };
    // From 0x07 to 0xF4 both halves change: foreground 4 is 31 and background 15 is 107. On the
    // Linux console 0x17 to 0x97 differs in the top bit alone, so only blink is sent, and 25 takes
    // it off again.
    constexpr Case kCases[] = {
        {0x1F, 0x1F, ColourDialect::Ansi, ""},
        {0x1F, 0x1E, ColourDialect::Ansi, "\x1b[93m"},
        {0x1F, 0x7F, ColourDialect::Ansi, "\x1b[47m"},
        {0x07, 0xF4, ColourDialect::Ansi, "\x1b[31;107m"},
        {0x17, 0x97, ColourDialect::LinuxConsole, "\x1b[5m"},
        {0x97, 0x17, ColourDialect::LinuxConsole, "\x1b[25m"},
        {0x97, 0x30, ColourDialect::LinuxConsole, "\x1b[30;46;25m"},
    };
    for (const Case &c : kCases) {
        std::string sz;
        AppendAttributeChange(sz, c.bFrom, c.bTo, c.dialect);
        EXPECT_EQ(sz, c.pszExpected) << std::hex << int(c.bFrom) << " -> " << int(c.bTo);
    }
}

TEST(TerminalSgr, CursorMovesTakeTheShortestForm)
{
    struct Case {
        TermPos posFrom;
        int x, y;
        const char *pszExpected;
    };
    // Positions count from 0 but the sequences from 1, as column, row against row;column: 9,4
    // becomes 5;10. A start marked false is not relied on, so even 0,0 to 0,0 sends a full move.
    // From a start marked true, a move along one axis is relative: column 5 to 17 is 12 to the
    // right.
    const Case kCases[] = {
        {{0, 0, false}, 0, 0, "\x1b[H"},
        {{0, 0, false}, 0, 4, "\x1b[5H"},
        {{0, 0, false}, 9, 4, "\x1b[5;10H"},
        {{5, 4, true}, 5, 4, ""},
        {{5, 4, true}, 0, 4, "\r"},
        {{5, 4, true}, 4, 4, "\b"},
        {{5, 4, true}, 6, 4, "\x1b[C"},
        {{5, 4, true}, 17, 4, "\x1b[12C"},
        {{15, 4, true}, 5, 4, "\x1b[10D"},
        {{5, 4, true}, 5, 5, "\x1b[B"},
        {{5, 4, true}, 5, 1, "\x1b[3A"},
        {{5, 4, true}, 0, 5, "\r\n"},
        {{5, 4, true}, 70, 20, "\x1b[21;71H"},
        {{120, 4, true}, 120, 90, "\x1b[86B"},
    };
    for (const Case &c : kCases) {
        std::string sz;
        AppendCursorMove(sz, c.posFrom, c.x, c.y);
        EXPECT_EQ(sz, c.pszExpected) << c.x << "," << c.y;
    }
}

TEST(TerminalSgr, CursorStyles)
{
    struct Case {
        CursorStyle style;
        ColourDialect dialect;
        const char *pszExpected;
    };
    // Block and HalfBlock share one sequence in the Ansi dialect but differ on the Linux console.
    // Hidden adds no style sequence.
    constexpr Case kCases[] = {
        {CursorStyle::Block, ColourDialect::Ansi, "\x1b[1 q"},
        {CursorStyle::HalfBlock, ColourDialect::Ansi, "\x1b[1 q"},
        {CursorStyle::Underline, ColourDialect::Ansi, "\x1b[3 q"},
        {CursorStyle::Hidden, ColourDialect::Ansi, ""},
        {CursorStyle::Block, ColourDialect::LinuxConsole, "\x1b[?6c"},
        {CursorStyle::HalfBlock, ColourDialect::LinuxConsole, "\x1b[?4c"},
        {CursorStyle::Underline, ColourDialect::LinuxConsole, "\x1b[?2c"},
    };
    for (const Case &c : kCases) {
        std::string sz;
        AppendCursorStyle(sz, c.style, c.dialect);
        EXPECT_EQ(sz, c.pszExpected);
    }
}

}  // namespace
