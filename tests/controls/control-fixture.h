// What the button, entry field, list box and combo box tests share: the toolkit's
// control classes on a headless screen, an owner window that writes down every
// notification and command, key messages built as the keyboard sends them, and a
// control's cells read back as text.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/track-fixture.h"
#include "kw-text/controls/controls.h"
#include "kw-text/core/painting/ps.h"
#include "tests/core/ps-rows.h"

struct Notice {
    uint16_t id;
    uint16_t usCode;
    friend bool operator==(const Notice &, const Notice &) = default;
};

inline std::ostream &operator<<(std::ostream &os, const Notice &n)
{
    return os << "{id " << n.id << " code " << n.usCode << "}";
}

class ControlTest : public ToolkitTest {
public:
    static ControlTest *pCurrent;

protected:
    HWND hwndOwner = nullptr;
    std::vector<Notice> notices;                        // WM_CONTROL
    std::vector<std::pair<uint16_t, MPARAM>> commands;  // message and mp1 of posted commands

    void ProvideClasses() override { WinProvideControlClasses(); }

    void SetUp() override
    {
        pCurrent = this;
        ToolkitTest::SetUp();
        ASSERT_TRUE(WinRegisterClass("TCtlOwner", OwnerProc, 0, 0));
        hwndOwner = WinCreateWindow(hwndDesktop, "TCtlOwner", nullptr, 0, 0, 0, 0, 0, nullptr, HWND_TOP, 1, nullptr);
        ASSERT_TRUE(hwndOwner);
    }

    void TearDown() override
    {
        ToolkitTest::TearDown();
        pCurrent = nullptr;
    }

    // A visible control on the desktop (or hwndParent), owned by the owner window.
    HWND Make(const char *pszClass, const char *pszText, uint32_t flStyle, int16_t x, int16_t y, int16_t cx, int16_t cy,
              void *pCtlData = nullptr, uint16_t id = 7, HWND hwndParent = nullptr)
    {
        HWND hwnd = WinCreateWindow(hwndParent ? hwndParent : hwndDesktop, pszClass, pszText, WS_VISIBLE | flStyle, x,
                                    y, cx, cy, hwndOwner, HWND_TOP, id, pCtlData);
        Idle();
        return hwnd;
    }

public:
    static MRESULT Key(HWND hwnd, uint16_t vk, uint16_t fs = 0, uint16_t usChar = 0)
    {
        return WinSendMsg(hwnd, WM_CHAR, CharMsgMp1(static_cast<uint16_t>(KC_VIRTUALKEY | fs), 1, 0),
                          CharMsgMp2(usChar, vk));
    }
    static MRESULT Char(HWND hwnd, char ch, uint16_t fs = 0)
    {
        return WinSendMsg(hwnd, WM_CHAR, CharMsgMp1(static_cast<uint16_t>(KC_CHAR | fs), 1, 0),
                          CharMsgMp2(static_cast<uint8_t>(ch), 0));
    }
    static void Type(HWND hwnd, const std::string &s)
    {
        for (char ch : s)
            Char(hwnd, ch);
    }

protected:
    static MPARAM Pt(int16_t x, int16_t y) { return MPFROM2SHORT(static_cast<uint16_t>(x), static_cast<uint16_t>(y)); }

    // The window's cells as text rows (0 shows as a blank).
    static std::vector<std::string> Rows(HWND hwnd) { return PsRows(hwnd); }
    static uint8_t Attr(HWND hwnd, int x, int y) { return static_cast<uint8_t>(WinQueryWindowPS(hwnd)->At(x, y) >> 8); }

    std::vector<uint16_t> Codes() const
    {
        std::vector<uint16_t> aus;
        for (const Notice &n : notices)
            aus.push_back(n.usCode);
        return aus;
    }

    static MRESULT OwnerProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
    {
        ControlTest *pt = pCurrent;
        switch (msg) {
        case WM_CONTROL:
            pt->notices.push_back(Notice{SHORT1FROMMP(mp1), SHORT2FROMMP(mp1)});
            return 0;
        case WM_COMMAND:
        case WM_HELP:
        case WM_SYSCOMMAND:
            pt->commands.emplace_back(msg, mp1);
            return 0;
        }
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
};

inline ControlTest *ControlTest::pCurrent = nullptr;
