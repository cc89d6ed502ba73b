// What the window manager tests share: a device with a movable pointer and an alarm
// log, test classes whose procedure writes down every message (one of them a small
// frame that keeps the focus and the active flag in its window words), per-window
// answers, and a fixture that starts the window system with an 80 x 25 desktop.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kw-text/core/painting/ps.h"
#include "kw-text/core/queue/msgq-internal.h"
#include "kw-text/core/windows/wnd.h"
#include "kw-text/device/input/input-device.h"
#include "kw-text/kw-text.h"
#include "tests/core/frame-focus-stub.h"
#include "tests/core/stub-input.h"
#include "tests/core/toolkit-fixture.h"

class WmTestDevice final : public StubInputDevice {
public:
    uint32_t ulNow = 1000;
    POINTL ptlPointer{200, 200};                         // off the desktop unless a test moves it
    std::vector<std::pair<uint16_t, uint16_t>> aAlarms;  // frequency, duration

    uint32_t QueryTime() override { return ulNow; }
    POINTL QueryPointer() override { return ptlPointer; }
    uint32_t QueryPointerMoveTime() override { return ulNow; }
    void SetPointer(POINTL ptl) override { ptlPointer = ptl; }
    void Alarm(uint16_t usFrequency, uint16_t msDuration) override { aAlarms.emplace_back(usFrequency, msDuration); }
    void Idle(uint32_t msTimeout) override { ulNow += msTimeout == UINT32_MAX ? 1000 : msTimeout; }
};

struct LoggedMsg {
    HWND hwnd;
    uint16_t msg;
    MPARAM mp1;
    MPARAM mp2;
};

// A window's own answer to a message; nullopt leaves it to the class.
using WindowHandler = std::function<std::optional<MRESULT>(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)>;

inline constexpr const char *kPlainClass = "TWin";        // no class style
inline constexpr const char *kMoveClass = "TMove";        // CS_MOVENOTIFY
inline constexpr const char *kFrameClass = "TFrame";      // CS_FRAME, a frame's window words
inline constexpr uint32_t kPlainClassStyle = 0x30000100;  // two merged style bits and a class bit
inline constexpr uint16_t kPlainWords = 16;
inline constexpr uint16_t kFrameWords = 24;

class WmTest : public ToolkitFixture {
public:
    static WmTest *pCurrent;

protected:
    WmTestDevice dev;
    std::vector<LoggedMsg> log;
    std::map<HWND, WindowHandler> handlers;
    WindowHandler anyHandler;  // asked first, for every window (also one being created)
    std::map<HWND, std::string> names;

    void SetUp() override
    {
        pCurrent = this;
        UseDevices(dev);
        StartToolkit();
        ASSERT_TRUE(WinRegisterClass(kPlainClass, Proc, kPlainClassStyle, kPlainWords));
        ASSERT_TRUE(WinRegisterClass(kMoveClass, Proc, CS_MOVENOTIFY, kPlainWords));
        ASSERT_TRUE(WinRegisterClass(kFrameClass, Proc, CS_FRAME | CS_HITTEST, kFrameWords));
        hwndDesktop = Create(nullptr, kPlainClass, "desktop", WS_VISIBLE, 0, 0, 80, 25);
        ASSERT_TRUE(hwndDesktop);
        log.clear();
    }

    void TearDown() override
    {
        handlers.clear();
        anyHandler = nullptr;
        if (WinIsWindow(hwndDesktop)) {
            EXPECT_TRUE(WinDestroyWindow(hwndDesktop));
        }
        EXPECT_EQ(WinQueryDesktopWindow(), nullptr);
        ToolkitFixture::TearDown();
        pCurrent = nullptr;
    }

    HWND Create(HWND hwndParent, const char *pszClass, const char *pszName, uint32_t flStyle, int16_t x, int16_t y,
                int16_t cx, int16_t cy, HWND hwndOwner = nullptr, HWND hwndInsertBehind = HWND_TOP, uint16_t id = 0)
    {
        // The window text is its name in the traces (the procedure notes it at WM_CREATE).
        return WinCreateWindow(hwndParent, pszClass, pszName, flStyle, x, y, cx, cy, hwndOwner, hwndInsertBehind, id,
                               nullptr);
    }

    // A visible child of the desktop, or of hwndParent.
    HWND Child(const char *pszName, int16_t x, int16_t y, int16_t cx, int16_t cy, HWND hwndParent = nullptr,
               const char *pszClass = kPlainClass, uint32_t flStyle = WS_VISIBLE)
    {
        return Create(hwndParent ? hwndParent : hwndDesktop, pszClass, pszName, flStyle, x, y, cx, cy);
    }

    // The logged messages of the given numbers as "name MESSAGE" lines, in order.
    std::vector<std::string> Trace(std::initializer_list<uint16_t> amsg) const
    {
        std::vector<std::string> lines;
        for (const LoggedMsg &m : log)
            for (uint16_t msg : amsg)
                if (m.msg == msg)
                    lines.push_back(NameOf(m.hwnd) + " " + MessageName(m.msg));
        return lines;
    }

    // The same with the parameters that the focus protocol defines: windows by name,
    // numbers in hexadecimal.
    std::vector<std::string> TraceWithParams(std::initializer_list<uint16_t> amsg) const
    {
        std::vector<std::string> lines;
        for (const LoggedMsg &m : log) {
            for (uint16_t msg : amsg) {
                if (m.msg != msg)
                    continue;
                std::string line = NameOf(m.hwnd) + " " + MessageName(m.msg) + "(";
                const bool fHandle1 = msg == WM_FOCUSCHANGE || msg == WM_SETFOCUS;
                line += fHandle1 ? NameOf(HWNDFROMMP(m.mp1)) : Hex(m.mp1);
                line += ", ";
                line += msg == WM_ACTIVATE ? NameOf(HWNDFROMMP(m.mp2)) : Hex(m.mp2);
                lines.push_back(line + ")");
            }
        }
        return lines;
    }

    std::vector<LoggedMsg> LogOf(HWND hwnd, uint16_t msg) const
    {
        std::vector<LoggedMsg> found;
        for (const LoggedMsg &m : log)
            if (m.hwnd == hwnd && m.msg == msg)
                found.push_back(m);
        return found;
    }

    std::string NameOf(HWND hwnd) const
    {
        if (!hwnd)
            return "null";
        auto it = names.find(hwnd);
        return it != names.end() ? it->second : "?";
    }

    // The live window of that name.
    HWND Named(const std::string &name) const
    {
        for (const auto &[hwnd, nameOf] : names)
            if (nameOf == name && WinIsWindow(hwnd))
                return hwnd;
        return nullptr;
    }

    static std::string Hex(MPARAM mp)
    {
        char sz[20];
        std::snprintf(sz, sizeof sz, "%lx", static_cast<unsigned long>(mp));
        return sz;
    }

    static RECTL RectOf(HWND hwnd) { return hwnd->rcl; }

    static MRESULT Proc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
    {
        WmTest *pt = pCurrent;
        pt->log.push_back(LoggedMsg{hwnd, msg, mp1, mp2});
        if (msg == WM_CREATE) {
            const char *pszText = PVOIDFROMMP<CREATESTRUCT>(mp2)->pszText;
            pt->names[hwnd] = pszText ? pszText : "?";
        }
        if (pt->anyHandler) {
            WindowHandler handler = pt->anyHandler;
            if (std::optional<MRESULT> mr = handler(hwnd, msg, mp1, mp2))
                return *mr;
        }
        auto it = pt->handlers.find(hwnd);
        if (it != pt->handlers.end()) {
            // Copied: the handler may replace itself while it runs.
            WindowHandler handler = it->second;
            if (std::optional<MRESULT> mr = handler(hwnd, msg, mp1, mp2))
                return *mr;
        }
        if (hwnd->flClassStyle & CS_FRAME)
            return FrameProc(hwnd, msg, mp1, mp2);
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }

    // The part of a frame that the focus protocol relies on.
    static MRESULT FrameProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
    {
        if (const auto mr = FrameFocusAnswer(hwnd, msg, mp1))
            return *mr;
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }

    static std::string MessageName(uint16_t msg)
    {
        static const std::map<uint16_t, const char *> kNames = {
            {WM_CREATE, "WM_CREATE"},
            {WM_DESTROY, "WM_DESTROY"},
            {WM_ENABLE, "WM_ENABLE"},
            {WM_SHOW, "WM_SHOW"},
            {WM_MOVE, "WM_MOVE"},
            {WM_SIZE, "WM_SIZE"},
            {WM_ADJUSTWINDOWPOS, "WM_ADJUSTWINDOWPOS"},
            {WM_ACTIVATE, "WM_ACTIVATE"},
            {WM_SETFOCUS, "WM_SETFOCUS"},
            {WM_SETSELECTION, "WM_SETSELECTION"},
            {WM_PAINT, "WM_PAINT"},
            {WM_FOCUSCHANGE, "WM_FOCUSCHANGE"},
            {WM_MINMAXFRAME, "WM_MINMAXFRAME"},
            {WM_QUERYFOCUSCHAIN, "WM_QUERYFOCUSCHAIN"},
        };
        auto it = kNames.find(msg);
        return it != kNames.end() ? it->second : "msg " + Hex(msg);
    }
};

inline WmTest *WmTest::pCurrent = nullptr;
