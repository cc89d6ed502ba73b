// The mouse pointer the window system draws: the inverted cell (or the shape's
// character) over what the windows show, moved with the pointer, hidden by the show
// counter and before the terminal has told where the pointer is; the windows' own
// cells stay as they were.
#include <gtest/gtest.h>

#include "kw-text/core/painting/ps.h"
#include "kw-text/core/win.h"
#include "kw-text/core/windows/wnd.h"
#include "kw-text/device/display.h"
#include "kw-text/device/headless-display.h"
#include "kw-text/device/input-device.h"
#include "tests/core/stub-input.h"

namespace {

class PointerDevice final : public StubInputDevice {
public:
    POINTL ptl{0, 0};
    bool fKnown = false;

    POINTL QueryPointer() override { return ptl; }
    uint32_t QueryPointerMoveTime() override { return 1000; }
    void SetPointer(POINTL ptlNew) override { ptl = ptlNew; }
    bool IsPointerKnown() override { return fKnown; }
    uint16_t QueryMouseButtons() override { return 3; }
};

MRESULT FillProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    if (msg == WM_PAINT) {
        // Every cell 'a' in white on blue.
        PsDrawBox(PVOIDFROMMP<PS>(mp1), nullptr, nullptr, 0x1761, PSO_FILL);
        return TRUE;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

class Pointer : public ::testing::Test {
protected:
    PointerDevice dev;
    HeadlessDisplay display{ScreenSize{10, 3}};
    HWND hwndDesktop = nullptr;

    void SetUp() override
    {
        InpSetDevice(&dev);
        VioSetDevice(&display);
        ASSERT_TRUE(VioOpen());
        ASSERT_TRUE(WinInitialize(0x08));
        ASSERT_TRUE(WinCreateMsgQueue(nullptr, 32));
        ASSERT_TRUE(WinRegisterClass("Fill", FillProc, 0, 0));
        hwndDesktop = WinCreateWindow(nullptr, "Fill", nullptr, WS_VISIBLE, 0, 0, 10, 3, nullptr, HWND_BOTTOM, 0,
                                      nullptr);
        ASSERT_TRUE(hwndDesktop);
        Pump();
    }

    void TearDown() override
    {
        WinDestroyWindow(hwndDesktop);
        WinDestroyMsgQueue();
        WinTerminate(0x08);
        VioClose();
        VioSetDevice(nullptr);
        InpSetDevice(nullptr);
    }

    static void Pump()
    {
        QMSG qmsg;
        while (WinPeekMsg(&qmsg, nullptr, 0, 0, PM_REMOVE))
            WinDispatchMsg(&qmsg);
        WinUpdateScreen(nullptr, TRUE);
        // One more look lets the pointer follow the device.
        WinPeekMsg(&qmsg, nullptr, 0, 0, PM_NOREMOVE);
    }
};

TEST_F(Pointer, DrawnWhereTheTerminalPutItWithTheShapesMasks)
{
    // A mouse answered: the pointer is shown, but not before its place is known.
    EXPECT_TRUE(WinIsPointerVisible());
    EXPECT_EQ(display.Cell(0, 0), 0x1761);

    dev.fKnown = true;
    dev.ptl = {3, 1};
    Pump();
    EXPECT_EQ(display.Cell(3, 1), 0x6061);          // colours inverted, intensity gone
    EXPECT_EQ(display.Cell(2, 1), 0x1761);
    EXPECT_EQ(WinQueryScreenPS()->At(3, 1), 0x1761);  // the screen buffer keeps the cell

    dev.ptl = {9, 2};
    Pump();
    EXPECT_EQ(display.Cell(3, 1), 0x1761);
    EXPECT_EQ(display.Cell(9, 2), 0x6061);

    // A character shape replaces the character as well.
    WinSetPointer(SPTR_MODALBLOCK);
    EXPECT_EQ(display.Cell(9, 2), 0x6058);

    // Hidden while the counter is negative, back when it is not.
    WinShowPointer(FALSE);
    EXPECT_EQ(display.Cell(9, 2), 0x1761);
    WinShowPointer(TRUE);
    EXPECT_EQ(display.Cell(9, 2), 0x6058);

    // A pointer off the screen (a report from before the terminal shrank) is not
    // drawn anywhere.
    dev.ptl = {40, 40};
    Pump();
    for (int y = 0; y < 3; ++y)
        EXPECT_EQ(display.RowAttributes(y), display.RowAttributes(0));
}

}  // namespace
