// The mouse pointer: the terminal shows its own, so the window system draws no cell for
// it; the shape is passed on to the display and the show counter stays its state.
#include <gtest/gtest.h>

#include "kw-text/core/painting/ps.h"
#include "kw-text/core/windows/wnd.h"
#include "kw-text/device/display/display.h"
#include "kw-text/device/headless/headless-display.h"
#include "kw-text/device/input/input-device.h"
#include "kw-text/kw-text.h"
#include "tests/core/stub-input.h"
#include "tests/core/toolkit-fixture.h"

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

class Pointer : public ToolkitFixture {
protected:
    PointerDevice dev;
    HeadlessDisplay display{ScreenSize{10, 3}};

    void SetUp() override
    {
        UseDevices(dev, &display);
        // The window system first: the queue starting the device then sets the mouse's
        // system values, which WinInitialize would reset.
        ASSERT_TRUE(WinInitialize(fsInitialize));
        ASSERT_TRUE(WinCreateMsgQueue(nullptr, 32));
        ASSERT_TRUE(WinRegisterClass("Fill", FillProc, 0, 0));
        hwndDesktop =
            WinCreateWindow(nullptr, "Fill", nullptr, WS_VISIBLE, 0, 0, 10, 3, nullptr, HWND_BOTTOM, 0, nullptr);
        ASSERT_TRUE(hwndDesktop);
        Pump();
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

TEST_F(Pointer, NoCellIsDrawnAndTheShapeGoesToTheDisplay)
{
    // The terminal shows its own pointer: wherever the pointer is, whatever its shape
    // and show counter, the screen keeps the windows' cells.
    EXPECT_TRUE(WinIsPointerVisible());
    dev.fKnown = true;
    dev.ptl = {3, 1};
    Pump();
    EXPECT_EQ(display.Cell(3, 1), 0x1761);
    WinSetPointer(SPTR_MODALBLOCK);
    Pump();
    EXPECT_EQ(display.Cell(3, 1), 0x1761);
    for (int y = 0; y < 3; ++y)
        EXPECT_EQ(display.RowText(y), "aaaaaaaaaa");

    // The shape and the counter stay the toolkit's state; the display hears of the shape.
    EXPECT_EQ(WinQueryPointer(), SPTR_MODALBLOCK);
    EXPECT_EQ(display.PointerShape(), SPTR_MODALBLOCK);
    WinShowPointer(FALSE);
    EXPECT_FALSE(WinIsPointerVisible());
    WinShowPointer(TRUE);
    WinSetPointer(SPTR_DEFAULT);
    EXPECT_EQ(display.PointerShape(), SPTR_DEFAULT);
    EXPECT_EQ(display.Cell(3, 1), 0x1761);
}

}  // namespace
