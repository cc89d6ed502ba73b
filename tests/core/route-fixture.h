// What the input routing tests share: the headless input device and display, an
// 80 x 25 desktop, two test classes (one with CS_HITTEST) whose procedure writes down
// the input messages and lets a test answer for a window, and helpers that take routed
// messages from the queue and describe them by window name.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "kw-text/core/input/route-playback.h"
#include "kw-text/core/resources/resource.h"
#include "kw-text/core/windows/wnd.h"
#include "kw-text/device/display/display.h"
#include "kw-text/device/headless/headless-display.h"
#include "kw-text/device/headless/headless-input.h"
#include "kw-text/kw-text.h"
#include "tests/core/toolkit-fixture.h"

inline constexpr const char *kRoutePlain = "RPlain";
inline constexpr const char *kRouteHitTest = "RHit";

using RouteHandler = std::function<std::optional<MRESULT>(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)>;

class RouteTest : public ToolkitFixture {
public:
    static RouteTest *pCurrent;

protected:
    HeadlessInput dev;
    HeadlessDisplay display{ScreenSize{80, 25}};
    std::map<HWND, std::string> names;
    std::map<HWND, RouteHandler> handlers;
    std::vector<QMSG> received;  // the input messages windows received, in order

    void SetUp() override
    {
        pCurrent = this;
        UseDevices(dev, &display);
        // The window system first: the queue starting the device then sets the mouse's
        // system values, which WinInitialize would reset.
        ASSERT_TRUE(WinInitialize(fsInitialize));
        ASSERT_TRUE(WinCreateMsgQueue(nullptr, 32));
        ASSERT_TRUE(WinRegisterClass(kRoutePlain, Proc, 0, 0));
        ASSERT_TRUE(WinRegisterClass(kRouteHitTest, Proc, CS_HITTEST, 0));
        hwndDesktop = Window("desktop", nullptr, 0, 0, 80, 25);
        ASSERT_TRUE(hwndDesktop);
        Pump();
        received.clear();
    }

    void TearDown() override
    {
        InpStopScript();
        handlers.clear();
        WinSetCapture(nullptr);
        WinEnableInput(nullptr, TRUE);
        ToolkitFixture::TearDown();
        pCurrent = nullptr;
    }

    // A visible window of the class, named for the traces.
    HWND Window(const char *pszName, HWND hwndParent, int16_t x, int16_t y, int16_t cx, int16_t cy,
                const char *pszClass = kRoutePlain, uint32_t flStyle = WS_VISIBLE)
    {
        HWND hwnd =
            WinCreateWindow(hwndParent, pszClass, pszName, flStyle, x, y, cx, cy, nullptr, HWND_TOP, 0, nullptr);
        if (hwnd)
            names[hwnd] = pszName;
        return hwnd;
    }

    // Every message the queue has now, routed, without dispatching them. A discarded
    // input message makes WinPeekMsg answer FALSE although more may wait, so the ring
    // (31 messages at most) is asked more often than it can hold messages.
    std::vector<QMSG> Take()
    {
        std::vector<QMSG> aqmsg;
        QMSG qmsg;
        for (int i = 0; i < 64; ++i)
            if (WinPeekMsg(&qmsg, nullptr, 0, 0, PM_REMOVE))
                aqmsg.push_back(qmsg);
        return aqmsg;
    }

    // Retrieves and dispatches until nothing more is waiting.
    static void Pump()
    {
        QMSG qmsg;
        while (WinPeekMsg(&qmsg, nullptr, 0, 0, PM_REMOVE))
            WinDispatchMsg(&qmsg);
    }

    // "name MESSAGE x,y hit" for mouse messages, "name WM_CHAR" / "name WM_COMMAND id"
    // for the others.
    std::string Describe(const QMSG &qmsg) const
    {
        std::string sz = NameOf(qmsg.hwnd) + " " + MessageName(qmsg.msg);
        char szMore[64];
        if (qmsg.msg >= WM_MOUSEFIRST && qmsg.msg <= WM_MOUSELAST) {
            std::snprintf(szMore, sizeof szMore, " %d,%d %d", static_cast<int16_t>(SHORT1FROMMP(qmsg.mp1)),
                          static_cast<int16_t>(SHORT2FROMMP(qmsg.mp1)), static_cast<int16_t>(SHORT1FROMMP(qmsg.mp2)));
            sz += szMore;
        } else if (qmsg.msg == WM_COMMAND || qmsg.msg == WM_SYSCOMMAND || qmsg.msg == WM_HELP) {
            std::snprintf(szMore, sizeof szMore, " %#x src %u", SHORT1FROMMP(qmsg.mp1), SHORT1FROMMP(qmsg.mp2));
            sz += szMore;
        }
        return sz;
    }

    std::vector<std::string> Describe(const std::vector<QMSG> &aqmsg) const
    {
        std::vector<std::string> lines;
        for (const QMSG &qmsg : aqmsg)
            lines.push_back(Describe(qmsg));
        return lines;
    }

    // The routed messages now waiting, described; moves left out unless asked for.
    std::vector<std::string> TakeDescribed(bool fMoves = false)
    {
        std::vector<std::string> lines;
        for (const QMSG &qmsg : Take())
            if (fMoves || qmsg.msg != WM_MOUSEMOVE)
                lines.push_back(Describe(qmsg));
        return lines;
    }

    std::string NameOf(HWND hwnd) const
    {
        if (!hwnd)
            return "null";
        auto it = names.find(hwnd);
        return it != names.end() ? it->second : "?";
    }

    static std::string MessageName(uint16_t msg)
    {
        static const std::map<uint16_t, const char *> kNames = {
            {WM_MOUSEMOVE, "WM_MOUSEMOVE"},
            {WM_BUTTON1DOWN, "WM_BUTTON1DOWN"},
            {WM_BUTTON1UP, "WM_BUTTON1UP"},
            {WM_BUTTON1DBLCLK, "WM_BUTTON1DBLCLK"},
            {WM_BUTTON2DOWN, "WM_BUTTON2DOWN"},
            {WM_BUTTON2UP, "WM_BUTTON2UP"},
            {WM_BUTTON2DBLCLK, "WM_BUTTON2DBLCLK"},
            {WM_BUTTON3DOWN, "WM_BUTTON3DOWN"},
            {WM_BUTTON3UP, "WM_BUTTON3UP"},
            {WM_CHAR, "WM_CHAR"},
            {WM_COMMAND, "WM_COMMAND"},
            {WM_SYSCOMMAND, "WM_SYSCOMMAND"},
            {WM_HELP, "WM_HELP"},
            {WM_HITTEST, "WM_HITTEST"},
            {WM_TRANSLATEACCEL, "WM_TRANSLATEACCEL"},
            {WM_SCREENCHANGED, "WM_SCREENCHANGED"},
            {WM_QUIT, "WM_QUIT"},
        };
        auto it = kNames.find(msg);
        if (it != kNames.end())
            return it->second;
        char sz[16];
        std::snprintf(sz, sizeof sz, "msg %#x", msg);
        return sz;
    }

    static MRESULT Proc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
    {
        RouteTest *pt = pCurrent;
        const bool fInput = (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST) || msg == WM_CHAR || msg == WM_COMMAND ||
                            msg == WM_SYSCOMMAND || msg == WM_SCREENCHANGED || msg == WM_HITTEST;
        if (fInput) {
            QMSG qmsg;
            qmsg.hwnd = hwnd;
            qmsg.msg = msg;
            qmsg.mp1 = mp1;
            qmsg.mp2 = mp2;
            pt->received.push_back(qmsg);
        }
        auto it = pt->handlers.find(hwnd);
        if (it != pt->handlers.end()) {
            RouteHandler handler = it->second;
            if (std::optional<MRESULT> mr = handler(hwnd, msg, mp1, mp2))
                return *mr;
        }
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
};

inline RouteTest *RouteTest::pCurrent = nullptr;
