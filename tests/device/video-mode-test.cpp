// Video modes on a terminal: the known text modes ask the terminal for their size, the
// size found first is asked back, and graphics modes, fonts and VESA queries answer
// FALSE without writing anything.
#include <gtest/gtest.h>

#include "kw-text/device/display/video-mode.h"
#include "pty-pair.h"

namespace {

TEST(VideoMode, KnownTextModesAskTheTerminalForTheirSize)
{
    PtyPair pty(80, 25);
    ASSERT_TRUE(pty.Ok());
    VioSetModeTarget(pty.Slave());
    uint16_t usFound = 0;
    ASSERT_TRUE(VioGetMode(&usFound));
    pty.ReadWritten();

    struct Case {
        uint16_t usMode;
        bool fVesa;
        BOOL fResult;
        const char *pszWritten;
    };
    const Case kCases[] = {
        {0x03, false, TRUE, "\x1b[8;25;80t"},
        {0x01, false, TRUE, "\x1b[8;25;40t"},
        {0x108, true, TRUE, "\x1b[8;60;80t"},
        {0x10C, true, TRUE, "\x1b[8;60;132t"},
        {0x13, false, FALSE, ""},
        {0x101, true, FALSE, ""},   // graphics
        {0x108, false, FALSE, ""},  // a VESA number is no BIOS mode
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.usMode);
        EXPECT_EQ(c.fVesa ? VioVesaSetMode(c.usMode) : VioSetMode(c.usMode), c.fResult);
        EXPECT_EQ(pty.ReadWritten(), c.pszWritten);
    }

    // The mode found at start brings back the size it stood for.
    ASSERT_TRUE(VioSetMode(usFound));
    const std::string szBack = pty.ReadWritten();
    EXPECT_TRUE(szBack.starts_with("\x1b[8;") && szBack.ends_with("t")) << szBack;
    if (const std::optional<ScreenSize> size = TextSizeOfMode(usFound)) {
        EXPECT_EQ(szBack, ResizeRequest(*size));
    }

    EXPECT_FALSE(VioVesaPresent());
    uint16_t usVesa = 0;
    EXPECT_FALSE(VioVesaGetMode(&usVesa));
    EXPECT_FALSE(VioLoadRomFont(16, 0, TRUE));
    EXPECT_EQ(pty.ReadWritten(), "");
    VioSetModeTarget(-1);
}

}  // namespace
