// What the tracking and scroll bar tests share: an input device that plays a script of
// user actions (keys, pointer moves, buttons, waits) one step per look at the queue,
// with a manual clock; and a fixture with the window system on a small headless screen
// whose desktop paints itself with '.'.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "kw-text/core/windows/wnd.h"
#include "kw-text/device/display/display.h"
#include "kw-text/device/headless/headless-display.h"
#include "kw-text/device/input/input-device.h"
#include "kw-text/device/input/keys.h"
#include "kw-text/kw-text.h"
#include "tests/core/stub-input.h"
#include "tests/core/toolkit-fixture.h"

// One thing the user does.
// kBurst makes the next usValue steps arrive in one read, as keys typed ahead (or a
// terminal's write of several keys at once) do; kChar is a key record given whole.
struct UserStep {
    enum Kind { kKey, kMove, kButton, kWait, kBurst, kChar } kind = kKey;
    uint16_t usValue = 0;  // the virtual key, the button message, the milliseconds, the count
    POINTL ptl;            // where the pointer goes (desktop coordinates)
    MPARAM mp1 = 0;        // kChar's WM_CHAR parameters
    MPARAM mp2 = 0;
};

class ScriptedDevice final : public StubInputDevice {
public:
    uint32_t ulNow = 1000;
    POINTL ptlPointer{0, 0};
    uint32_t ulPointerMoved = 0;
    PFNINPUTSINK pfnSink = nullptr;
    std::deque<UserStep> script;
    int cIdleAfterScript = 0;

    uint32_t QueryTime() override { return ulNow; }
    POINTL QueryPointer() override { return ptlPointer; }
    uint32_t QueryPointerMoveTime() override { return ulPointerMoved; }
    void SetPointer(POINTL ptl) override
    {
        ptlPointer = ptl;
        ulPointerMoved = ulNow;
    }
    void Start(PFNINPUTSINK pfn) override { pfnSink = pfn; }
    void Stop() override { pfnSink = nullptr; }

    // Each look at the queue takes the next step, so the window system sees the steps
    // one at a time, in order.
    void Poll() override
    {
        if (script.empty() || !pfnSink)
            return;
        if (script.front().kind == UserStep::kBurst) {
            size_t cSteps = script.front().usValue;
            script.pop_front();
            while (cSteps-- > 0 && !script.empty())
                TakeStep();
            return;
        }
        TakeStep();
    }

    // Sleeping runs the clock on to the deadline. A loop still waiting once the script
    // is used up would wait for ever: it gets an Escape, and the test fails; one that
    // still waits after that (input reaches no window) is sent WM_QUIT now and then, so
    // the test ends.
    void Idle(uint32_t msTimeout) override
    {
        if (!script.empty())
            return;
        if (msTimeout != UINT32_MAX) {
            ulNow += msTimeout;
            return;
        }
        if (++cIdleAfterScript == 50) {
            ADD_FAILURE() << "the message loop still waits after the script ended";
            script.push_back(UserStep{UserStep::kKey, VK_ESC, {}});
        } else if (cIdleAfterScript > 50 && cIdleAfterScript % 50 == 0) {
            WinPostMsg(nullptr, WM_QUIT, 0, 0);
        }
    }

private:
    void TakeStep()
    {
        const UserStep step = script.front();
        script.pop_front();
        switch (step.kind) {
        case UserStep::kKey:
            Deliver(WM_CHAR, CharMsgMp1(KC_VIRTUALKEY | KC_SCANCODE, 1, 0), CharMsgMp2(0, step.usValue));
            break;
        case UserStep::kMove:
            SetPointer(step.ptl);
            break;
        case UserStep::kButton:
            SetPointer(step.ptl);
            Deliver(step.usValue, 0, 0);
            break;
        case UserStep::kWait:
            ulNow += step.usValue;
            break;
        case UserStep::kChar:
            Deliver(WM_CHAR, step.mp1, step.mp2);
            break;
        case UserStep::kBurst:
            break;
        }
    }

    void Deliver(uint16_t msg, MPARAM mp1, MPARAM mp2)
    {
        QMSG qmsg;
        qmsg.hwnd = HWND_INPUT;
        qmsg.msg = msg;
        qmsg.mp1 = mp1;
        qmsg.mp2 = mp2;
        qmsg.time = ulNow;
        qmsg.ptl = ptlPointer;
        pfnSink(qmsg);
    }
};

// Script builders.
inline UserStep Key(uint16_t vk) { return UserStep{UserStep::kKey, vk, {}}; }
inline UserStep MoveTo(int16_t x, int16_t y) { return UserStep{UserStep::kMove, 0, POINTL{x, y}}; }
inline UserStep Button(uint16_t msg, int16_t x, int16_t y) { return UserStep{UserStep::kButton, msg, POINTL{x, y}}; }
inline UserStep Wait(uint16_t ms) { return UserStep{UserStep::kWait, ms, {}}; }
inline UserStep Burst(uint16_t cSteps) { return UserStep{UserStep::kBurst, cSteps, {}}; }
inline UserStep CharStep(MPARAM mp1, MPARAM mp2) { return UserStep{UserStep::kChar, 0, {}, mp1, mp2}; }
// A character typed (no virtual key).
inline UserStep Typed(char ch) { return CharStep(CharMsgMp1(KC_CHAR, 1, 0), CharMsgMp2(static_cast<uint8_t>(ch), 0)); }
// The steps of pasting a text, one per character, as the terminal's decoder gives
// them: a line end is Enter, a tab is Tab, the others are characters; the first one
// starts the paste.
inline std::vector<UserStep> Pasted(std::string_view sv)
{
    std::vector<UserStep> a;
    for (const char ch : sv) {
        if (ch == '\n' || ch == '\r')
            a.push_back(
                CharStep(CharMsgMp1(KC_CHAR | KC_VIRTUALKEY, 1, 0x1C) | kInpKeyPasted, CharMsgMp2(0x0D, VK_NEWLINE)));
        else if (ch == '\t')
            a.push_back(
                CharStep(CharMsgMp1(KC_CHAR | KC_VIRTUALKEY, 1, 0x0F) | kInpKeyPasted, CharMsgMp2(0x09, VK_TAB)));
        else
            a.push_back(CharStep(CharMsgMp1(KC_CHAR, 1, 0) | kInpKeyPasted, CharMsgMp2(static_cast<uint8_t>(ch), 0)));
    }
    if (!a.empty())
        a.front().mp1 |= kInpKeyPasteStart;
    return a;
}

inline constexpr const char *kDesktopClass = "TDesk";
inline constexpr ScreenSize kToolkitScreen{40, 12};

class ToolkitTest : public ToolkitFixture {
protected:
    ScriptedDevice input;
    HeadlessDisplay display{kToolkitScreen};

    void SetUp() override
    {
        UseDevices(input, &display);
        StartToolkit();
        ASSERT_TRUE(WinRegisterClass(kDesktopClass, DesktopProc, 0, 0));
        hwndDesktop = WinCreateWindow(nullptr, kDesktopClass, nullptr, WS_VISIBLE, 0, 0, kToolkitScreen.cx,
                                      kToolkitScreen.cy, nullptr, HWND_TOP, 0, nullptr);
        ASSERT_TRUE(hwndDesktop);
        Idle();
    }

    // Everything the queue holds now is dispatched; then the deferred refresh composes
    // the screen.
    static void Idle()
    {
        QMSG qmsg;
        while (WinPeekMsg(&qmsg, nullptr, 0, 0, PM_REMOVE))
            WinDispatchMsg(&qmsg);
    }

    // The script runs through the main loop until it is used up.
    void Play(std::initializer_list<UserStep> steps)
    {
        input.script.insert(input.script.end(), steps);
        QMSG qmsg;
        while (!input.script.empty() || WinPeekMsg(&qmsg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (WinPeekMsg(&qmsg, nullptr, 0, 0, PM_REMOVE))
                WinDispatchMsg(&qmsg);
        }
    }

    // One screen row as the display shows it, each cell's character as a byte.
    std::string Row(int y, int x = 0, int cx = -1) const
    {
        if (cx < 0)
            cx = display.ShownSize().cx - x;
        std::string row;
        for (int i = 0; i < cx; ++i) {
            const uint8_t ch = CellChar(display.Cell(x + i, y));
            row += ch == 0 ? ' ' : static_cast<char>(ch);
        }
        return row;
    }

    std::vector<std::string> Screen() const
    {
        std::vector<std::string> rows;
        for (int y = 0; y < display.ShownSize().cy; ++y)
            rows.push_back(Row(y));
        return rows;
    }

    static MRESULT DesktopProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
    {
        if (msg == WM_SCREENCHANGED) {
            // What the frame procedure does for a desktop: the new buffer and size.
            WinRenewScreenPS();
            WinSetWindowPos(hwnd, nullptr, 0, 0, static_cast<int16_t>(SHORT1FROMMP(mp1)),
                            static_cast<int16_t>(SHORT2FROMMP(mp1)), SWP_SIZE);
            return 0;
        }
        if (msg == WM_PAINT) {
            PsDrawBox(PVOIDFROMMP<PS>(mp1), nullptr, nullptr, 0x072E, PSO_FILL);
            WinInvalidateRect(hwnd, nullptr, FALSE);
            return TRUE;
        }
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
};
