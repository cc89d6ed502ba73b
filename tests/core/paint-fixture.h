// What the painting tests share: a headless display of a small size, windows whose
// WM_PAINT fills them with one cell, and screens read back as rows of text and
// attributes so that a failure shows the two screens side by side.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "kw-text/core/painting/paint-refresh.h"
#include "kw-text/core/painting/ps.h"
#include "kw-text/core/windows/wnd.h"
#include "kw-text/device/display/display.h"
#include "kw-text/device/headless/headless-display.h"
#include "kw-text/device/input/input-device.h"
#include "kw-text/kw-text.h"
#include "tests/core/ps-rows.h"
#include "tests/core/stub-input.h"
#include "tests/core/toolkit-fixture.h"

class PaintTestDevice final : public StubInputDevice {
public:
    POINTL QueryPointer() override { return POINTL{-1, -1}; }
};

inline constexpr const char *kPaintClass = "PWin";
inline constexpr ScreenSize kPaintScreen{20, 6};

class PaintTest : public ToolkitFixture {
public:
    static PaintTest *pCurrent;

protected:
    PaintTestDevice input;
    HeadlessDisplay display{kPaintScreen};
    std::map<HWND, uint16_t> fill;  // the cell each window paints itself with
    std::map<HWND, int> cPaints;    // WM_PAINT received
    // A window's own answers, asked first; nullopt leaves the message to the class.
    std::map<HWND, std::function<std::optional<MRESULT>(HWND, uint16_t, MPARAM, MPARAM)>> handlers;

    void SetUp() override
    {
        pCurrent = this;
        UseDevices(input, &display);
        StartToolkit();
        ASSERT_TRUE(WinRegisterClass(kPaintClass, Proc, 0, 0));
        hwndDesktop = Window(nullptr, '.', 0x07, WS_VISIBLE, 0, 0, kPaintScreen.cx, kPaintScreen.cy);
        ASSERT_TRUE(hwndDesktop);
        Idle();
    }

    void TearDown() override
    {
        ToolkitFixture::TearDown();
        pCurrent = nullptr;
    }

    // A window that paints itself with the character and attribute.
    HWND Window(HWND hwndParent, char ch, uint8_t bAttr, uint32_t flStyle, int16_t x, int16_t y, int16_t cx, int16_t cy,
                HWND hwndInsertBehind = HWND_TOP)
    {
        // The cell must be known before the first WM_PAINT, which comes during creation.
        nextFill = static_cast<uint16_t>((bAttr << 8) | static_cast<uint8_t>(ch));
        return WinCreateWindow(hwndParent ? hwndParent : hwndDesktop, kPaintClass, nullptr, flStyle, x, y, cx, cy,
                               nullptr, hwndInsertBehind, 0, nullptr);
    }

    // Paints the window with another cell now (WM_PAINT through WinInvalidateWindow).
    void Repaint(HWND hwnd, char ch, uint8_t bAttr)
    {
        fill[hwnd] = static_cast<uint16_t>((bAttr << 8) | static_cast<uint8_t>(ch));
        WinInvalidateWindow(hwnd, FALSE);
    }

    // The queue runs dry: the deferred refresh composes the screen.
    static void Idle()
    {
        QMSG qmsg;
        while (WinPeekMsg(&qmsg, nullptr, 0, 0, PM_REMOVE))
            WinDispatchMsg(&qmsg);
    }

    // What the display shows, one string per row; character 0 shows as a blank.
    std::vector<std::string> Screen() const
    {
        std::vector<std::string> rows;
        const ScreenSize size = display.ShownSize();
        for (int y = 0; y < size.cy; ++y) {
            std::string row;
            for (int x = 0; x < size.cx; ++x) {
                const uint8_t ch = CellChar(display.Cell(x, y));
                row += ch == 0 ? ' ' : static_cast<char>(ch);
            }
            rows.push_back(row);
        }
        return rows;
    }

    std::vector<std::string> Attributes() const
    {
        std::vector<std::string> rows;
        for (int y = 0; y < display.ShownSize().cy; ++y)
            rows.push_back(display.RowAttributes(y));
        return rows;
    }

    static std::vector<std::string> Rows(const PS &ps) { return PsRows(ps); }

    static MRESULT Proc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
    {
        PaintTest *pt = pCurrent;
        if (auto it = pt->handlers.find(hwnd); it != pt->handlers.end()) {
            auto handler = it->second;
            if (std::optional<MRESULT> mr = handler(hwnd, msg, mp1, mp2))
                return *mr;
        }
        switch (msg) {
        case WM_CREATE:
            pt->fill[hwnd] = pt->nextFill;
            return 0;
        case WM_PAINT: {
            ++pt->cPaints[hwnd];
            PS *pps = PVOIDFROMMP<PS>(mp1);
            std::fill(pps->cells.begin(), pps->cells.end(), pt->fill[hwnd]);
            WinInvalidateRect(hwnd, nullptr, FALSE);
            return TRUE;
        }
        }
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }

private:
    uint16_t nextFill = 0x0720;
};

inline PaintTest *PaintTest::pCurrent = nullptr;

// The clipping styles the toolkit's own classes carry.
inline constexpr uint32_t kClipAll = WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_PARENTCLIP;
